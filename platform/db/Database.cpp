// Public face of the database engine: forwards to the connection implementation.
// Temporary skeleton: every operation raises until the implementation lands.
#include "platform/db/Database.h"

namespace fvdb {

namespace {
[[noreturn]] void notYet() { throw DbError(ErrorCode::General, QStringLiteral("not implemented")); }
}  // namespace

DbError::DbError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

qint64 currencyToStored(double) { notYet(); }
double currencyFromStored(qint64) { notYet(); }
double dateToStored(const QDate&) { notYet(); }
double dateTimeToStored(const QDateTime&) { notYet(); }
QDate dateFromStored(double) { notYet(); }
QDateTime dateTimeFromStored(double) { notYet(); }

Statement::Statement(Statement&& o) noexcept : db_(o.db_), stmt_(o.stmt_) { o.stmt_ = nullptr; }
Statement& Statement::operator=(Statement&& o) noexcept {
  std::swap(db_, o.db_);
  std::swap(stmt_, o.stmt_);
  return *this;
}
Statement::~Statement() {}
bool Statement::step() { notYet(); }
void Statement::reset() { notYet(); }
int Statement::columnCount() const { notYet(); }
QString Statement::columnName(int) const { notYet(); }
QVariant Statement::value(int) const { notYet(); }
Row Statement::row() const { notYet(); }

class Database::Impl {};

Database::Database() : d(std::make_unique<Impl>()) {}
Database::~Database() = default;
void Database::setFileName(const QString&) { notYet(); }
QString Database::fileName() const { notYet(); }
void Database::setPassword(const QString&) { notYet(); }
QString Database::password() const { notYet(); }
void Database::setSessionId(const QString&) { notYet(); }
QString Database::sessionId() const { notYet(); }
void Database::setReadOnly(bool) { notYet(); }
void Database::setBusyTimeout(int) { notYet(); }
int Database::busyTimeout() const { notYet(); }
void Database::connect(bool) { notYet(); }
void Database::disconnect() { notYet(); }
bool Database::isConnected() const { notYet(); }
bool Database::isReadOnly() const { notYet(); }
qint64 Database::fileSize() const { notYet(); }
QString Database::engineVersion() const { notYet(); }
bool Database::isValidTableName(const QString&) { notYet(); }
bool Database::isValidPrefix(const QString&) { notYet(); }
bool Database::isValidClientId(const QString&) { notYet(); }
QStringList Database::tableNames() const { notYet(); }
QStringList Database::memoryTableNames() const { notYet(); }
bool Database::tableExists(const QString&) const { notYet(); }
void Database::createTable(const QString&, const TableDef&) { notYet(); }
void Database::createClientTable(const QString&, const QString&, const TableDef&) { notYet(); }
void Database::createMemoryTable(const QString&, const TableDef&) { notYet(); }
void Database::dropTable(const QString&) { notYet(); }
void Database::emptyTable(const QString&) { notYet(); }
TableDef Database::tableDef(const QString&) const { notYet(); }
void Database::startTransaction() { notYet(); }
void Database::commit() { notYet(); }
void Database::rollback() { notYet(); }
bool Database::inTransaction() const { notYet(); }
int Database::execSql(const QString&, const QVariantMap&) { notYet(); }
QVector<Row> Database::select(const QString&, const QVariantMap&) { notYet(); }
QVariant Database::selectValue(const QString&, const QVariantMap&) { notYet(); }
Statement Database::prepare(const QString&, const QVariantMap&) const { notYet(); }
Database::Resolved Database::resolve(const QString&) const { notYet(); }
QVector<Database::IndexKey> Database::indexKeys(const Resolved&, const QString&) const { notYet(); }
QString Database::orderByText(const QVector<IndexKey>&, bool) { notYet(); }
qint64 Database::nextAutoInc(const QString&) { notYet(); }
bool Database::tryLockRow(const QString&, qint64) { notYet(); }
void Database::unlockRow(const QString&, qint64) { notYet(); }
bool Database::tryLockExclusive(const QString&) { notYet(); }
void Database::unlockExclusive(const QString&) { notYet(); }
bool Database::tryLockShared(const QString&) { notYet(); }
void Database::unlockShared(const QString&) { notYet(); }
void Database::raiseSqlite(int, const QString&) const { notYet(); }
sqlite3* Database::handle() const { notYet(); }

WriteScope::WriteScope(Database& db) : db_(db) {}
WriteScope::~WriteScope() {}
void WriteScope::commit() { notYet(); }

}  // namespace fvdb
