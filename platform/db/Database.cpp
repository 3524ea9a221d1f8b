// Public face of the database engine: connection settings, the logical-table catalogue,
// transactions, bound SQL, locks and the error mapping. Names from callers are checked
// against fixed patterns before they reach SQL; values are always bound.
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <optional>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Sql.h"
#include "platform/db/Values.h"

namespace fvdb {

namespace {

// The name patterns, compiled once.
const QRegularExpression& tablePattern() {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  return re;
}
const QRegularExpression& anyNamePattern() {  // memory tables, index names, lookups
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  return re;
}
const QRegularExpression& prefixPattern() {
  static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{4}$"));
  return re;
}
const QRegularExpression& clientIdPattern() {
  static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{1,8}$"));
  return re;
}
bool matches(const QRegularExpression& re, const QString& s) { return re.match(s).hasMatch(); }

bool isReserved(const QString& name) {
  return name.startsWith(QLatin1String("_fv"), Qt::CaseInsensitive) ||
         name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

[[noreturn]] void fail(const QString& message) { throw DbError(ErrorCode::General, message); }

// Checks a definition and returns it with the index columns spelled as the fields are.
TableDef normalizedDef(const QString& table, const TableDef& def) {
  if (def.fields.isEmpty()) fail(QStringLiteral("Table %1 has no columns").arg(table));
  TableDef out = def;
  QSet<QString> names;
  for (const FieldDef& f : def.fields) {
    // Column names may begin with a digit (Client's 1098TInstructions); they are always
    // quoted in SQL.
    if (!matches(anyNamePattern(), f.name) ||
        f.name.compare(QLatin1String("_rid"), Qt::CaseInsensitive) == 0 ||
        f.name.compare(QLatin1String("_part"), Qt::CaseInsensitive) == 0 || isReserved(f.name))
      fail(QStringLiteral("Invalid column name \"%1\" in table %2").arg(f.name.left(70), table));
    if (names.contains(f.name.toLower()))
      fail(QStringLiteral("Column %1 appears twice in table %2").arg(f.name, table));
    names.insert(f.name.toLower());
  }
  QSet<QString> indexNames;
  int primaries = 0;
  for (IndexDef& ix : out.indexes) {
    if (!matches(anyNamePattern(), ix.name))
      fail(QStringLiteral("Invalid index name \"%1\" in table %2").arg(ix.name.left(70), table));
    if (indexNames.contains(ix.name.toLower()))
      fail(QStringLiteral("Index %1 appears twice in table %2").arg(ix.name, table));
    indexNames.insert(ix.name.toLower());
    if (ix.option == IndexOption::Primary && ++primaries > 1)
      fail(QStringLiteral("Table %1 has more than one primary index").arg(table));
    QStringList cols;
    for (const QString& c : ix.columnList()) {
      const int fi = def.fieldIndex(c);
      if (fi < 0)
        fail(QStringLiteral("Index %1 of table %2 names the unknown column \"%3\"")
                 .arg(ix.name, table, c.left(70)));
      cols << def.fields[fi].name;
    }
    if (cols.isEmpty())
      fail(QStringLiteral("Index %1 of table %2 has no columns").arg(ix.name, table));
    ix.columns = cols.join(u';');
  }
  return out;
}

}  // namespace

// --- errors and stored values

DbError::DbError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

// The conversions themselves live with the value types (Values.h); these are the forms
// statements bind.
qint64 currencyToStored(double amount) {
  const std::optional<Currency> c = Currency::fromDouble(amount);
  if (!c) throw DbError(ErrorCode::ValueRefused, QStringLiteral("Amount out of range"));
  return c->stored();
}

double currencyFromStored(qint64 stored) { return Currency::fromStored(stored).toDouble(); }

double dateToStored(const QDate& date) {
  return date.isValid() ? daysFromDate(date) : std::nan("");
}

double dateTimeToStored(const QDateTime& dateTime) {
  return dateTime.isValid() ? daysFromDateTime(dateTime) : std::nan("");
}

QDate dateFromStored(double dayNumber) { return dateFromDays(dayNumber); }

QDateTime dateTimeFromStored(double dayNumber) { return dateTimeFromDays(dayNumber); }

// --- Statement

Statement::Statement(Statement&& o) noexcept : stmt_(o.stmt_), internal_(std::move(o.internal_)) {
  o.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
  std::swap(stmt_, o.stmt_);
  std::swap(internal_, o.internal_);
  return *this;
}

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

bool Statement::step() {
  if (!stmt_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const QString msg = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
  sqlite3_reset(stmt_);
  throw sql::makeError(rc, msg, QString());
}

void Statement::reset() {
  if (stmt_) sqlite3_reset(stmt_);
}

void Statement::rebind(const QVariantMap& params) {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  sql::bindAll(stmt_, params, internal_);
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QString Statement::columnName(int i) const {
  return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, i)) : QString();
}

QVariant Statement::value(int i) const { return stmt_ ? sql::columnValue(stmt_, i) : QVariant(); }

Row Statement::row() const {
  Row r;
  const int n = columnCount();
  r.reserve(n);
  for (int i = 0; i < n; ++i) r.push_back(value(i));
  return r;
}

// --- connection

Database::Database() : d(std::make_unique<Impl>(this)) {}
Database::~Database() = default;

void Database::setFileName(const QString& path) { d->fileName = path; }
QString Database::fileName() const { return d->fileName; }
void Database::setPassword(const QString& password) { d->password = password; }
QString Database::password() const { return d->password; }
void Database::setSessionId(const QString& sessionId) { d->sessionId = sessionId; }
QString Database::sessionId() const { return d->sessionId; }
void Database::setReadOnly(bool readOnly) { d->wantReadOnly = readOnly; }

void Database::setBusyTimeout(int milliseconds) {
  d->busyMs = qMax(0, milliseconds);
  if (d->db) sqlite3_busy_timeout(d->db, d->busyMs);
}

int Database::busyTimeout() const { return d->busyMs; }

void Database::setEngine(Engine engine) { d->engine = engine; }
Engine Database::engine() const { return d->engine; }
void Database::setServer(const QString& connectionString) { d->server = connectionString; }
QString Database::server() const { return d->server; }

ServerCheck Database::checkServer(const QString& connectionString,
                                  const std::function<bool(QString& password)>& passwordRequest) {
  (void)connectionString;
  (void)passwordRequest;
  ServerCheck out;
  out.message = QStringLiteral("This program was built without the database server engine.");
  return out;
}

void Database::connect(bool createIfMissing) {
  if (d->engine == Engine::Server)
    throw DbError(ErrorCode::General,
                  QStringLiteral("This program was built without the database server engine."));
  d->open(createIfMissing);
}
void Database::disconnect() { d->close(); }
bool Database::isConnected() const { return d->db != nullptr; }
bool Database::isReadOnly() const { return d->db && d->readOnly; }

qint64 Database::fileSize() const {
  const QFileInfo fi(d->fileName);
  return fi.exists() ? fi.size() : 0;
}

QString Database::engineVersion() const {
  QString v = QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
  if (d->db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(d->db, "PRAGMA cipher_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      v += QStringLiteral(" / SQLCipher ") + sql::columnValue(st, 0).toString();
    sqlite3_finalize(st);
  }
  return v;
}

// --- catalogue

bool Database::isValidTableName(const QString& name) {
  return matches(tablePattern(), name) && !isReserved(name);
}

bool Database::isValidPrefix(const QString& prefix) { return matches(prefixPattern(), prefix); }

bool Database::isValidClientId(const QString& clientId) {
  return clientId.isEmpty() || matches(clientIdPattern(), clientId);
}

QStringList Database::tableNames() const {
  d->requireConnected();
  QStringList out;
  if (!d->hasCatalog) return out;
  CachedUse st(d.get(), "SELECT name FROM _fv_catalog");
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
    out << sql::columnValue(st.get(), 0).toString();
  if (rc != SQLITE_DONE) raiseSqlite(rc, QStringLiteral("reading the table list"));
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return out;
}

QStringList Database::memoryTableNames() const {
  QStringList out;
  for (const auto& m : d->memory) out << m.name;  // the map is ordered by lower-case name
  return out;
}

bool Database::tableExists(const QString& name) const {
  d->requireConnected();
  if (!matches(anyNamePattern(), name)) return false;
  if (d->findMemory(name)) return true;
  return d->findLogical(name, nullptr);
}

void Database::createTable(const QString& name, const TableDef& def) {
  d->requireConnected();
  if (!isValidTableName(name)) fail(QStringLiteral("Invalid table name \"%1\"").arg(name.left(70)));
  const TableDef norm = normalizedDef(name, def);
  if (!d->hasCatalog) d->ensureCatalog();
  WriteScope ws(*this);
  if (d->findMemory(name) || d->findLogical(name, nullptr))
    fail(QStringLiteral("Table %1 already exists").arg(name));
  d->pendingAutoInc.remove(name.toLower());  // a new table counts from its own row
  d->createPhysical(name, QStringLiteral("main"), false, norm);
  {
    CachedUse st(
        d.get(),
        "INSERT INTO _fv_physical(physical, kind, prefix, def) VALUES(?1, 'plain', NULL, ?2)");
    sql::bindValue(st.get(), 1, name);
    sql::bindValue(st.get(), 2, serializeTableDef(norm));
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) raiseSqlite(rc, name);
  }
  {
    CachedUse st(d.get(),
                 "INSERT INTO _fv_catalog(name, kind, prefix, client, physical, autoinc) "
                 "VALUES(?1, 'plain', NULL, NULL, ?1, 0)");
    sql::bindValue(st.get(), 1, name);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) raiseSqlite(rc, name);
  }
  ws.commit();
}

void Database::createClientTable(const QString& prefix, const QString& clientId,
                                 const TableDef& def) {
  d->requireConnected();
  if (!isValidPrefix(prefix))
    fail(QStringLiteral("Invalid table prefix \"%1\"").arg(prefix.left(70)));
  if (!isValidClientId(clientId))
    fail(QStringLiteral("Invalid client id \"%1\" in a table name").arg(clientId.left(70)));
  const QString logical = prefix + clientId;
  const QString physical = QStringLiteral("_fvp_") + prefix;
  const TableDef norm = normalizedDef(prefix, def);
  const QString text = serializeTableDef(norm);
  if (!d->hasCatalog) d->ensureCatalog();
  WriteScope ws(*this);
  if (d->findMemory(logical) || d->findLogical(logical, nullptr))
    fail(QStringLiteral("Table %1 already exists").arg(logical));
  d->pendingAutoInc.remove(logical.toLower());  // a new table counts from its own row
  QVariant stored;
  {
    CachedUse st(d.get(), "SELECT def FROM _fv_physical WHERE physical = ?1");
    sql::bindValue(st.get(), 1, physical);
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW)
      stored = sql::columnValue(st.get(), 0);
    else if (rc != SQLITE_DONE)
      raiseSqlite(rc, logical);
  }
  if (stored.isValid()) {
    const TableDef old = d->parsedDef(stored.toString());
    if (!(old == norm)) {
      // A layout that only adds indexes to the one on file (a newer release's): the shared
      // physical table gets them, and every table of the prefix has them from now on.
      bool addsIndexesOnly = old.fields == norm.fields;
      for (const IndexDef& ix : old.indexes) {
        const IndexDef* now = norm.findIndex(ix.name);
        addsIndexesOnly = addsIndexesOnly && now && *now == ix;
      }
      if (!addsIndexesOnly)
        fail(QStringLiteral("The tables of prefix %1 already have another layout").arg(prefix));
      for (const IndexDef& ix : norm.indexes)
        if (!old.findIndex(ix.name)) d->createIndex(physical, QStringLiteral("main"), true, norm, ix);
      CachedUse st(d.get(), "UPDATE _fv_physical SET def = ?2 WHERE physical = ?1");
      sql::bindValue(st.get(), 1, physical);
      sql::bindValue(st.get(), 2, text);
      const int rc = sqlite3_step(st.get());
      if (rc != SQLITE_DONE) raiseSqlite(rc, logical);
    }
  } else {
    d->createPhysical(physical, QStringLiteral("main"), true, norm);
    CachedUse st(
        d.get(),
        "INSERT INTO _fv_physical(physical, kind, prefix, def) VALUES(?1, 'client', ?2, ?3)");
    sql::bindValue(st.get(), 1, physical);
    sql::bindValue(st.get(), 2, prefix);
    sql::bindValue(st.get(), 3, text);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) raiseSqlite(rc, logical);
  }
  {
    CachedUse st(d.get(),
                 "INSERT INTO _fv_catalog(name, kind, prefix, client, physical, autoinc) "
                 "VALUES(?1, 'client', ?2, ?3, ?4, 0)");
    sql::bindValue(st.get(), 1, logical);
    sql::bindValue(st.get(), 2, prefix);
    sql::bindValue(st.get(), 3, clientId);
    sql::bindValue(st.get(), 4, physical);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) raiseSqlite(rc, logical);
  }
  ws.commit();
}

void Database::createMemoryTable(const QString& name, const TableDef& def) {
  d->requireConnected();
  if (!matches(anyNamePattern(), name) || isReserved(name))
    fail(QStringLiteral("Invalid table name \"%1\"").arg(name.left(70)));
  const TableDef norm = normalizedDef(name, def);
  if (d->findMemory(name) || d->findLogical(name, nullptr))
    fail(QStringLiteral("Table %1 already exists").arg(name));
  d->createPhysical(name, QStringLiteral("mem"), false, norm);
  d->memory.insert(name.toLower(), Impl::MemTable{name, norm, 0});
}

void Database::dropTable(const QString& name) {
  const Resolved r = resolve(name);
  if (r.memory) {
    d->exec(QStringLiteral("DROP TABLE %1").arg(r.physical).toUtf8().constData(), name);
    d->memory.remove(name.toLower());
    return;
  }
  WriteScope ws(*this);
  d->pendingAutoInc.remove(r.logical.toLower());
  if (r.partitioned) {
    execSql(QStringLiteral("DELETE FROM {%1}").arg(r.logical));
  } else {
    d->exec(QStringLiteral("DROP TABLE %1").arg(r.physical).toUtf8().constData(), name);
    CachedUse st(d.get(), "DELETE FROM _fv_physical WHERE physical = ?1");
    sql::bindValue(st.get(), 1, r.logical);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) raiseSqlite(rc, name);
  }
  {
    CachedUse st(d.get(), "DELETE FROM _fv_catalog WHERE name = ?1");
    sql::bindValue(st.get(), 1, r.logical);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) raiseSqlite(rc, name);
  }
  ws.commit();
}

void Database::emptyTable(const QString& name) {
  const Resolved r = resolve(name);
  execSql(QStringLiteral("DELETE FROM {%1}").arg(r.logical));
}

TableDef Database::tableDef(const QString& name) const { return resolve(name).def; }

Database::Resolved Database::resolve(const QString& logicalName) const {
  d->requireConnected();
  Resolved r;
  if (matches(anyNamePattern(), logicalName)) {
    if (const Impl::MemTable* m = d->findMemory(logicalName)) {
      r.logical = m->name;
      r.physical = QStringLiteral("\"mem\".") + sql::quoteIdent(m->name);
      r.memory = true;
      r.def = m->def;
      return r;
    }
    if (d->findLogical(logicalName, &r)) return r;
  }
  throw DbError(ErrorCode::General,
                QStringLiteral("Table %1 does not exist").arg(logicalName.left(70)));
}

QVector<Database::IndexKey> Database::indexKeys(const Resolved& table,
                                                const QString& indexName) const {
  const IndexDef* ix = table.def.findIndex(indexName);
  if (!ix) fail(QStringLiteral("Table %1 has no index %2").arg(table.logical, indexName.left(70)));
  QVector<IndexKey> keys;
  const bool desc = ix->option == IndexOption::Descending;
  for (const QString& c : ix->columnList()) {
    const int fi = table.def.fieldIndex(c);
    if (fi < 0) fail(QStringLiteral("Index %1 names the unknown column %2").arg(ix->name, c));
    const FieldDef& f = table.def.fields[fi];
    const bool text = f.type == FieldType::String || f.type == FieldType::Memo;
    keys.push_back({f.name, text && ix->option != IndexOption::Primary, desc});
  }
  keys.push_back({QStringLiteral("_rid"), false, desc});
  return keys;
}

QString Database::orderByText(const QVector<IndexKey>& keys, bool reverse) {
  QStringList parts;
  for (const IndexKey& k : keys) {
    const bool desc = k.descending != reverse;
    parts << sql::quoteIdent(k.column) +
                 (k.noCase ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                 (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  }
  return parts.join(QLatin1String(", "));
}

qint64 Database::nextAutoInc(const QString& logicalName) {
  d->requireConnected();
  if (d->findMemory(logicalName)) return ++d->memory[logicalName.toLower()].autoinc;
  // In the caller's transaction (an import, a roll forward) the numbers after the first are
  // counted in memory: one catalogue write per table and transaction, not one per row. The
  // write lock is held from the first number to the commit, so no other session can take one.
  const bool counted = inTransaction();
  if (counted) {
    const auto it = d->pendingAutoInc.find(logicalName.toLower());
    if (it != d->pendingAutoInc.end()) return ++*it;
  }
  // Inside a transaction the write lock is held already and the two statements cannot be
  // split by another session; outside one they need their own.
  std::optional<WriteScope> ws;
  if (sqlite3_get_autocommit(d->db)) ws.emplace(*this);
  {
    CachedUse st(d.get(), "UPDATE _fv_catalog SET autoinc = autoinc + 1 WHERE name = ?1");
    sql::bindValue(st.get(), 1, logicalName);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) raiseSqlite(rc, logicalName);
  }
  if (sqlite3_changes(d->db) != 1 || !d->hasCatalog)
    fail(QStringLiteral("Table %1 does not exist").arg(logicalName.left(70)));
  qint64 value = 0;
  {
    CachedUse st(d.get(), "SELECT autoinc FROM _fv_catalog WHERE name = ?1");
    sql::bindValue(st.get(), 1, logicalName);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) raiseSqlite(rc, logicalName);
    value = sqlite3_column_int64(st.get(), 0);
  }
  if (ws) ws->commit();
  if (counted) d->pendingAutoInc.insert(logicalName.toLower(), value);
  return value;
}

void Database::Impl::writePendingAutoInc() {
  for (auto it = pendingAutoInc.cbegin(); it != pendingAutoInc.cend(); ++it) {
    CachedUse st(this, "UPDATE _fv_catalog SET autoinc = ?2 WHERE name = ?1 AND autoinc < ?2");
    sql::bindValue(st.get(), 1, it.key());
    sql::bindValue(st.get(), 2, it.value());
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) q->raiseSqlite(rc, it.key());
  }
}

// --- transactions

void Database::startTransaction() {
  d->requireConnected();
  if (inTransaction() || !sqlite3_get_autocommit(d->db))
    fail(QStringLiteral("Database is already within a transaction"));
  d->exec("BEGIN IMMEDIATE", QStringLiteral("starting a transaction"));
  d->userTxn = true;
  d->pendingAutoInc.clear();
}

void Database::commit() {
  if (!inTransaction()) {
    const bool lost = d->userTxn && d->db;  // the engine rolled it back after an error
    d->userTxn = false;
    d->pendingAutoInc.clear();
    if (lost)
      fail(QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
    return;
  }
  d->writePendingAutoInc();  // the last numbers handed out, before the commit makes them durable
  d->exec("COMMIT", QStringLiteral("committing"));  // busy: stays open, the caller may retry
  d->userTxn = false;
  d->pendingAutoInc.clear();
}

void Database::rollback() {
  d->pendingAutoInc.clear();
  if (!inTransaction()) {
    d->userTxn = false;
    return;
  }
  d->userTxn = false;
  d->exec("ROLLBACK", QStringLiteral("rolling back"));
}

bool Database::inTransaction() const {
  return d->userTxn && d->db && !sqlite3_get_autocommit(d->db);
}

// --- SQL

Statement Database::prepare(const QString& sqlText, const QVariantMap& params) const {
  return prepareBound(sqlText, params, false);
}

Statement Database::prepareBound(const QString& sqlText, const QVariantMap& params,
                                 bool requireAll) const {
  d->requireConnected();
  const sql::Translated t =
      sql::translate(sqlText, [this](const QString& name) { return resolve(name); });
  const QByteArray text = t.text.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(d->db, text.constData(), text.size(), &stmt, &tail);
  if (rc != SQLITE_OK) {
    const QString msg = QString::fromUtf8(sqlite3_errmsg(d->db));
    sqlite3_finalize(stmt);
    throw sql::makeError(rc, msg, QString());
  }
  Statement s(stmt, t.internal);
  if (tail && !QByteArray(tail).trimmed().isEmpty())
    fail(QStringLiteral("Only one SQL statement can be run at a time"));
  sql::bindAll(stmt, params, t.internal, requireAll);
  return s;
}

int Database::execSql(const QString& sqlText, const QVariantMap& params) {
  Statement s = prepareBound(sqlText, params, true);
  while (s.step()) {
  }
  return sqlite3_changes(d->db);
}

QVector<Row> Database::select(const QString& sqlText, const QVariantMap& params) {
  Statement s = prepareBound(sqlText, params, true);
  QVector<Row> rows;
  while (s.step()) rows.push_back(s.row());
  return rows;
}

QVariant Database::selectValue(const QString& sqlText, const QVariantMap& params) {
  Statement s = prepareBound(sqlText, params, true);
  return s.step() && s.columnCount() > 0 ? s.value(0) : QVariant();
}

// --- locks

bool Database::tryLockRow(const QString& logicalName, qint64 rid) {
  d->requireConnected();
  return d->locks.tryLockRow(logicalName, rid);
}

void Database::unlockRow(const QString& logicalName, qint64 rid) {
  d->locks.unlockRow(logicalName, rid);
}

// Table names and the database (empty name) share one space; the prefix keeps a table
// called "" apart from the database.
bool Database::tryLockExclusive(const QString& what) {
  d->requireConnected();
  return d->locks.tryLockName(what.isEmpty() ? QString() : u'T' + what, true);
}

void Database::unlockExclusive(const QString& what) {
  d->locks.unlockName(what.isEmpty() ? QString() : u'T' + what, true);
}

bool Database::tryLockShared(const QString& what) {
  d->requireConnected();
  return d->locks.tryLockName(what.isEmpty() ? QString() : u'T' + what, false);
}

void Database::unlockShared(const QString& what) {
  d->locks.unlockName(what.isEmpty() ? QString() : u'T' + what, false);
}

void Database::raiseSqlite(int rc, const QString& context) const {
  throw sql::makeError(rc, d->db ? QString::fromUtf8(sqlite3_errmsg(d->db)) : QString(), context);
}

sqlite3* Database::handle() const { return d->db; }

// --- WriteScope

WriteScope::WriteScope(Database& db) : db_(db) {
  sqlite3* h = db.handle();
  if (!h) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
  savepoint_ = !sqlite3_get_autocommit(h);
  db.impl()->exec(savepoint_ ? "SAVEPOINT fv_write" : "BEGIN IMMEDIATE", QStringLiteral("writing"));
}

WriteScope::~WriteScope() {
  if (done_) return;
  sqlite3* h = db_.handle();
  if (!h) return;
  if (savepoint_) {
    sqlite3_exec(h, "ROLLBACK TO fv_write; RELEASE fv_write", nullptr, nullptr, nullptr);
  } else if (!sqlite3_get_autocommit(h)) {
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void WriteScope::commit() {
  db_.impl()->exec(savepoint_ ? "RELEASE fv_write" : "COMMIT", QStringLiteral("writing"));
  done_ = true;
}

}  // namespace fvdb
