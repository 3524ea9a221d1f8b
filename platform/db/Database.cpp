// Public face of the database engine: connection settings, the logical-table catalogue,
// transactions, bound SQL and locks, on the driver of the engine chosen (driver/Driver.h).
// Names from callers are checked against fixed patterns before they reach SQL; values are
// always bound.
#include "platform/db/Database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <optional>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/ServerCheck.h"
#include "platform/db/Sql.h"
#include "platform/db/Values.h"
#include "platform/db/sql/Resolve.h"

namespace fvdb {

namespace {

// The name patterns, compiled once.
const QRegularExpression& tablePattern() {
  // At most 64 characters: a letter or underscore, then up to 63 letters, digits or underscores.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  return re;
}
const QRegularExpression& anyNamePattern() {  // memory tables, index names, lookups
  // Looser than the table pattern in one way: the name may begin with a digit.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  return re;
}
const QRegularExpression& prefixPattern() {
  // Exactly four capitals or digits, such as T00W.
  static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{4}$"));
  return re;
}
const QRegularExpression& clientIdPattern() {
  static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{1,8}$"));
  return re;
}
bool matches(const QRegularExpression& re, const QString& s) { return re.match(s).hasMatch(); }

// Keeps callers away from the engine's own names, such as the "_fvp_" physical tables of
// createClientTable, and from the "sqlite_" names that SQLite reserves for itself. Case is
// ignored, as it is in SQL names.
bool isReserved(const QString& name) {
  return name.startsWith(QLatin1String("_fv"), Qt::CaseInsensitive) ||
         name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

[[noreturn]] void fail(const QString& message) { throw DbError(ErrorCode::General, message); }

// Checks a definition and returns it with the index columns spelled as the fields are.
TableDef normalizedDef(const QString& table, const TableDef& def) {
  if (def.fields.isEmpty()) fail(QStringLiteral("Table %1 has no columns").arg(table));
  TableDef out = def;
  // Holds lower-case names, so "Name" and "NAME" count as the same column. The names _rid and
  // _part are refused below because the layer uses them itself: _rid closes the sort keys of
  // indexKeys, and _part tells the clients' rows apart in a shared table.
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
    // The count goes up only for a primary index, so the second one fails and other kinds never
    // count.
    if (ix.option == IndexOption::Primary && ++primaries > 1)
      fail(QStringLiteral("Table %1 has more than one primary index").arg(table));
    QStringList cols;
    for (const QString& c : ix.columnList()) {
      const int fi = def.fieldIndex(c);
      if (fi < 0)
        fail(QStringLiteral("Index %1 of table %2 names the unknown column \"%3\"")
                 .arg(ix.name, table, c.left(70)));
      // Takes the field's own spelling in place of the caller's, so that two definitions differing
      // only in how an index spells its columns serialize and compare as equal in
      // createClientTable.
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
  // An amount that Currency cannot hold is refused with its own error code instead of being stored
  // as some other number.
  if (!c) throw DbError(ErrorCode::ValueRefused, QStringLiteral("Amount out of range"));
  return c->stored();
}

double currencyFromStored(qint64 stored) { return Currency::fromStored(stored).toDouble(); }

double dateToStored(const QDate& date) {
  // An invalid date has no day number, so NaN is returned in its place; dateTimeToStored follows
  // the same rule.
  return date.isValid() ? daysFromDate(date) : std::nan("");
}

double dateTimeToStored(const QDateTime& dateTime) {
  return dateTime.isValid() ? daysFromDateTime(dateTime) : std::nan("");
}

QDate dateFromStored(double dayNumber) { return dateFromDays(dayNumber); }

QDateTime dateTimeFromStored(double dayNumber) { return dateTimeFromDays(dayNumber); }

// --- Statement: the driver's cursor

Statement::Statement() = default;

// The internal values are those the resolver added to the statement. They are kept because rebind
// clears every binding and has to supply them again.
Statement::Statement(std::unique_ptr<driver::Cursor> cursor, const QVariantMap& internal)
    : cursor_(std::move(cursor)), internal_(internal) {}

// A moved-from statement has no cursor. The methods below test for that and then do nothing or
// return an empty result.
Statement::Statement(Statement&& o) noexcept = default;
Statement& Statement::operator=(Statement&& o) noexcept = default;
Statement::~Statement() = default;

bool Statement::step() { return cursor_ && cursor_->step(); }

void Statement::reset() {
  if (cursor_) cursor_->reset();
}

void Statement::rebind(const QVariantMap& params) {
  if (!cursor_) return;
  // The cursor is reset and its old bindings cleared before the new values go in, so a parameter
  // missing from params cannot keep its value from the previous run.
  cursor_->reset();
  cursor_->clearBindings();
  driver::bindAll(*cursor_, params, internal_, true);
}

int Statement::columnCount() const { return cursor_ ? cursor_->columnCount() : 0; }

QString Statement::columnName(int i) const { return cursor_ ? cursor_->columnName(i) : QString(); }

QVariant Statement::value(int i) const { return cursor_ ? cursor_->value(i) : QVariant(); }

// Without a cursor a column counts as null, which agrees with the invalid QVariant that value()
// returns.
bool Statement::isNull(int i) const { return !cursor_ || cursor_->isNull(i); }

qint64 Statement::columnInt64(int i) const { return cursor_ ? cursor_->int64(i) : 0; }

double Statement::columnDouble(int i) const { return cursor_ ? cursor_->real(i) : 0.0; }

QByteArrayView Statement::columnText(int i) const {
  return cursor_ ? cursor_->text(i) : QByteArrayView();
}

// Drops the leading mark of the name: ":code" is looked up as "code", while "?2" becomes "__q2".
// Returns 0 when there is no cursor.
int Statement::parameterIndex(const QString& name) const {
  if (!cursor_) return 0;
  // The engine's own names of positional parameters (?N is :__qN).
  const QString own = name.startsWith(u'?') ? QStringLiteral("__q") + name.mid(1) : name.mid(1);
  return cursor_->paramIndex(own);
}

int Statement::parameterCount() const { return cursor_ ? cursor_->paramCount() : 0; }

void Statement::bind(int index, const QVariant& value) {
  if (cursor_) cursor_->bind(index, value);
}

void Statement::bindInt64(int index, qint64 value) {
  if (cursor_) cursor_->bindInt64(index, value);
}

void Statement::bindDouble(int index, double value) {
  if (cursor_) cursor_->bindDouble(index, value);
}

void Statement::bindText(int index, QByteArrayView utf8) {
  if (cursor_) cursor_->bindText(index, utf8);
}

void Statement::bindNull(int index) {
  if (cursor_) cursor_->bindNull(index);
}

void Statement::clearBindings() {
  if (cursor_) cursor_->clearBindings();
}

qint64 Statement::run() {
  if (!cursor_) return 0;
  // The reset lets a statement that has already run be run again, for instance after a new bind().
  cursor_->reset();
  cursor_->run();
  return cursor_->changes();
}

bool Statement::columnOrigin(int i, QString* table, QString* column) const {
  return cursor_ && cursor_->columnOrigin(i, table, column);
}

// Copies the current row out of the cursor, so the result outlives the next step(). It is meant to
// be called after a step() that returned true.
Row Statement::row() const {
  Row r;
  const int n = columnCount();
  r.reserve(n);
  for (int i = 0; i < n; ++i) r.push_back(value(i));
  return r;
}

// --- the state behind a Database

void Database::Impl::close() {
  // The catalogue was built on a reference to the connection, so it goes first. The list of memory
  // tables is emptied last, since the scratch tables it describes belong to the connection just
  // closed.
  catalogue.reset();
  if (conn) conn->close();  // rolls back an open transaction; the session's locks go with it
  conn.reset();
  memory.clear();
}

void Database::Impl::requireConnected() const {
  if (!conn || !conn->isOpen())
    throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
}

driver::Connection& Database::Impl::store() const {
  requireConnected();
  return *conn;
}

// Where the MEMORY tables live. The driver decides whether this is the main connection or another
// one, and prepareBound compares the two for that reason.
driver::Connection& Database::Impl::scratch() const {
  requireConnected();
  return conn->scratch();
}

// Answers false, without an error, while the database has no catalogue yet. Callers that only ask
// whether a table exists pass null for out.
bool Database::Impl::findLogical(const QString& name, layer::Resolved* out) const {
  if (!conn || !conn->hasCatalogue() || !catalogue) return false;
  return catalogue->find(name, out);
}

// Keys are lower-case names, so the lookup ignores case. The pointer leads into the map itself and
// must not be kept across an insert or a remove.
const Database::Impl::MemTable* Database::Impl::findMemory(const QString& name) const {
  auto it = memory.constFind(name.toLower());
  return it == memory.constEnd() ? nullptr : &it.value();
}

// --- connection

Database::Database() : d(std::make_unique<Impl>(this)) {}
Database::~Database() = default;

// These setters only record the value; connect() reads the settings when it opens, so a change
// does not reach a connection already open. The busy timeout below is the exception.
void Database::setFileName(const QString& path) { d->settings.fileName = path; }
QString Database::fileName() const { return d->settings.fileName; }
void Database::setPassword(const QString& password) { d->settings.password = password; }
QString Database::password() const { return d->settings.password; }
void Database::setSessionId(const QString& sessionId) { d->sessionId = sessionId; }
QString Database::sessionId() const { return d->sessionId; }
void Database::setReadOnly(bool readOnly) { d->settings.readOnly = readOnly; }

void Database::setBusyTimeout(int milliseconds) {
  // A negative time counts as 0. The value is kept for the next connect() and also given to a
  // connection that is open now.
  d->settings.busyMs = qMax(0, milliseconds);
  if (d->conn && d->conn->isOpen()) d->conn->setBusyTimeout(d->settings.busyMs);
}

int Database::busyTimeout() const { return d->settings.busyMs; }

void Database::setEngine(Engine engine) { d->engine = engine; }
Engine Database::engine() const { return d->engine; }
void Database::setServer(const QString& connectionString) { d->settings.server = connectionString; }
QString Database::server() const { return d->settings.server; }

ServerCheck Database::checkServer(const QString& connectionString,
                                  const std::function<bool(QString& password)>& passwordRequest) {
  return driver::checkServer(connectionString, passwordRequest);
}

void Database::connect(bool createIfMissing) {
  // The old connection is closed before the new one is tried, so a failed open leaves the database
  // disconnected. The callbacks are copied into the settings here, so one assigned later takes
  // part only from the next connect().
  d->close();
  d->settings.passwordRequest = onPasswordRequest;
  d->settings.serverPasswordRequest = onServerPasswordRequest;
  d->settings.connectionRestored = onConnectionRestored;
  d->settings.repairRequest = onNeedRepair;
  d->settings.repaired = onAfterRepair;
  d->conn = driver::open(d->engine, d->settings, createIfMissing);
  // Must follow the open, because the catalogue holds on to the connection and asks it for the
  // counter column.
  d->catalogue = std::make_unique<driver::Catalogue>(*d->conn, d->conn->counterColumn());
}

void Database::disconnect() { d->close(); }
bool Database::isConnected() const { return d->conn && d->conn->isOpen(); }
// Tells about the open connection, not the setting: it is false while disconnected, even after
// setReadOnly(true).
bool Database::isReadOnly() const { return isConnected() && d->conn->isReadOnly(); }

qint64 Database::fileSize() const {
  if (isConnected()) return d->conn->storageSize();
  const QFileInfo fi(d->settings.fileName);  // the file named, when one is
  return !d->settings.fileName.isEmpty() && fi.exists() ? fi.size() : 0;
}

QString Database::engineVersion() const {
  if (isConnected()) return d->conn->engineVersion();
  return QString();
}

// Returns null when disconnected where store() would throw. The WriteScope destructor relies on
// this, as it must not throw.
driver::Connection* Database::Impl::connection(bool scratch) const {
  if (!conn || !conn->isOpen()) return nullptr;
  return scratch ? &conn->scratch() : conn.get();
}

// --- catalogue

bool Database::isValidTableName(const QString& name) {
  return matches(tablePattern(), name) && !isReserved(name);
}

bool Database::isValidPrefix(const QString& prefix) { return matches(prefixPattern(), prefix); }

bool Database::isValidClientId(const QString& clientId) {
  // An empty id is valid and gives a table named by the prefix alone.
  return clientId.isEmpty() || matches(clientIdPattern(), clientId);
}

QStringList Database::tableNames() const {
  d->requireConnected();
  if (!d->conn->hasCatalogue()) return {};
  return d->catalogue->names();
}

QStringList Database::memoryTableNames() const {
  QStringList out;
  for (const auto& m : d->memory) out << m.name;  // the map is ordered by lower-case name
  return out;
}

// A malformed name is simply a table that does not exist; only a missing connection raises an
// error.
bool Database::tableExists(const QString& name) const {
  d->requireConnected();
  if (!matches(anyNamePattern(), name)) return false;
  if (d->findMemory(name)) return true;
  return d->findLogical(name, nullptr);
}

void Database::createTable(const QString& name, const TableDef& def) {
  driver::Connection& c = d->store();
  if (!isValidTableName(name)) fail(QStringLiteral("Invalid table name \"%1\"").arg(name.left(70)));
  const TableDef norm = normalizedDef(name, def);
  // The catalogue is made before the write scope opens, so it is not part of what an abandoned
  // scope undoes.
  if (!c.hasCatalogue()) c.ensureCatalogue();
  // The physical table, its two catalogue entries and the counter succeed or fail together: any
  // exception before ws.commit() makes the scope's destructor abandon them.
  WriteScope ws(*this);
  if (d->findMemory(name) || d->findLogical(name, nullptr))
    fail(QStringLiteral("Table %1 already exists").arg(name));
  c.createPhysical(name, false, false, norm);
  d->catalogue->addPhysical(name, QStringLiteral("plain"), QString(), serializeTableDef(norm));
  d->catalogue->addLogical(name, QStringLiteral("plain"), QString(), QString(), name,
                           c.newCounter(name));
  ws.commit();
}

void Database::createClientTable(const QString& prefix, const QString& clientId,
                                 const TableDef& def) {
  driver::Connection& c = d->store();
  if (!isValidPrefix(prefix))
    fail(QStringLiteral("Invalid table prefix \"%1\"").arg(prefix.left(70)));
  if (!isValidClientId(clientId))
    fail(QStringLiteral("Invalid client id \"%1\" in a table name").arg(clientId.left(70)));
  // Clients share one physical table per prefix: prefix T00W with client AB1 gives the logical
  // table T00WAB1, whose rows are kept in _fvp_T00W.
  const QString logical = prefix + clientId;
  const QString physical = QStringLiteral("_fvp_") + prefix;
  const TableDef norm = normalizedDef(prefix, def);
  const QString text = serializeTableDef(norm);
  if (!c.hasCatalogue()) c.ensureCatalogue();
  WriteScope ws(*this);
  if (d->findMemory(logical) || d->findLogical(logical, nullptr))
    fail(QStringLiteral("Table %1 already exists").arg(logical));
  // An invalid value means that no client has a table of this prefix yet, so the shared one is
  // created below; otherwise its layout on file must agree with the one asked for.
  const QVariant stored = d->catalogue->physicalDef(physical);
  if (stored.isValid()) {
    const TableDef old = d->catalogue->parsedDef(stored.toString());
    if (!(old == norm)) {
      // A layout that only adds indexes to the one on file (a newer release's): the shared
      // physical table gets them, and every table of the prefix has them from now on.
      bool addsIndexesOnly = old.fields == norm.fields;
      for (const IndexDef& ix : old.indexes) {
        const IndexDef* now = norm.findIndex(ix.name);
        addsIndexesOnly = addsIndexesOnly && now && *now == ix;
      }
      // The fields must be equal and each index on file must be present unchanged. With indexes A
      // and B on file, asking for A, B and C adds C, but asking for A alone is refused because B
      // is gone.
      if (!addsIndexesOnly)
        fail(QStringLiteral("The tables of prefix %1 already have another layout").arg(prefix));
      for (const IndexDef& ix : norm.indexes) {
        if (old.findIndex(ix.name)) continue;
        c.createIndex(physical, true, norm, ix);
      }
      // Without the new text on file, the next client's call would compare with the old layout and
      // try to create the same indexes again.
      d->catalogue->setPhysicalDef(physical, text);
    }
  } else {
    c.createPhysical(physical, true, false, norm);
    d->catalogue->addPhysical(physical, QStringLiteral("client"), prefix, text);
  }
  // Each logical table gets a counter of its own, so clients sharing the physical table do not
  // share their numbering.
  d->catalogue->addLogical(logical, QStringLiteral("client"), prefix, clientId, physical,
                           c.newCounter(logical));
  ws.commit();
}

void Database::createMemoryTable(const QString& name, const TableDef& def) {
  d->requireConnected();
  // Memory tables may begin with a digit, which createTable does not allow, but reserved names are
  // refused here too.
  if (!matches(anyNamePattern(), name) || isReserved(name))
    fail(QStringLiteral("Invalid table name \"%1\"").arg(name.left(70)));
  const TableDef norm = normalizedDef(name, def);
  if (d->findMemory(name) || d->findLogical(name, nullptr))
    fail(QStringLiteral("Table %1 already exists").arg(name));
  d->scratch().createPhysical(name, false, true, norm);
  // Listed only after the table was created, so a failed creation leaves no entry behind. The
  // counter starts at 0 and the first nextAutoInc returns 1.
  d->memory.insert(name.toLower(), Impl::MemTable{name, norm, 0});
}

void Database::dropTable(const QString& name) {
  const layer::Resolved r = d->resolve(name);
  if (r.memory) {
    d->scratch().execDdl(QStringLiteral("DROP TABLE %1").arg(r.physical), name);
    d->memory.remove(name.toLower());
    return;
  }
  driver::Connection& c = d->store();
  WriteScope ws(*this);
  c.forgetCounter(r.logical);
  // Read now because the counter is found through the logical entry, which dropLogical removes
  // further down.
  const QVariant counter = d->catalogue->counterOf(r.logical);
  // A client's table is only a share of the physical one, so its rows are deleted by partition and
  // the physical table stays for the other clients, even when no rows are left.
  if (r.partitioned) {
    Statement del = layer::preparePhysical(
        *this, QStringLiteral("DELETE FROM %1 WHERE \"_part\" = ?").arg(r.physical));
    del.bind(1, r.partition);
    del.run();
  } else {
    c.execDdl(QStringLiteral("DROP TABLE %1").arg(r.physical), name);
    d->catalogue->dropPhysical(r.logical);
  }
  if (counter.isValid()) c.dropCounter(counter);
  d->catalogue->dropLogical(r.logical);
  ws.commit();
}

void Database::emptyTable(const QString& name) {
  // Resolving first turns an unknown name into the "does not exist" error. The braces make the
  // resolver put the physical table in the statement; the table's counter is not touched here.
  const layer::Resolved r = d->resolve(name);
  execSql(QStringLiteral("DELETE FROM {%1}").arg(r.logical));
}

TableDef Database::tableDef(const QString& name) const { return d->resolve(name).def; }

layer::Resolved Database::Impl::resolve(const QString& logicalName) const {
  requireConnected();
  layer::Resolved r;
  if (matches(anyNamePattern(), logicalName)) {
    // Memory tables are looked up first. The create methods refuse a name already used on either
    // side, so the order settles no conflict among tables made through them.
    if (const Impl::MemTable* m = findMemory(logicalName)) {
      r.logical = m->name;
      r.physical = QStringLiteral("\"mem\".") + sql::quoteIdent(m->name);
      r.memory = true;
      r.def = m->def;
      return r;
    }
    if (findLogical(logicalName, &r)) return r;
  }
  throw DbError(ErrorCode::General,
                QStringLiteral("Table %1 does not exist").arg(logicalName.left(70)));
}

// --- the layer's own access (LayerAccess.h)

namespace layer {

// The one way by which the free functions of this namespace reach the state behind a Database and
// build a Statement from a bare cursor. The internal values are empty because SQL on physical
// names does not pass through the resolver.
struct Access {
  static const Database::Impl& impl(const Database& db) { return *db.d; }
  static Statement statement(std::unique_ptr<driver::Cursor> cursor) {
    return Statement(std::move(cursor), {});
  }
};

Resolved resolve(const Database& db, const QString& logicalName) {
  return Access::impl(db).resolve(logicalName);
}

driver::Connection* connection(const Database& db, bool scratch) {
  return Access::impl(db).connection(scratch);
}

// Skips the resolver, so the text must already carry quoted physical names and, for a shared
// table, its own _part condition, as in dropTable.
Statement preparePhysical(const Database& db, const QString& sqlText) {
  return Access::statement(Access::impl(db).store().prepareOwn(sqlText));
}

QVector<IndexKey> indexKeys(const Resolved& table, const QString& indexName) {
  const IndexDef* ix = table.def.findIndex(indexName);
  if (!ix) fail(QStringLiteral("Table %1 has no index %2").arg(table.logical, indexName.left(70)));
  QVector<IndexKey> keys;
  const bool desc = ix->option == IndexOption::Descending;
  for (const QString& c : ix->columnList()) {
    const int fi = table.def.fieldIndex(c);
    if (fi < 0) fail(QStringLiteral("Index %1 names the unknown column %2").arg(ix->name, c));
    const FieldDef& f = table.def.fields[fi];
    const bool text = f.type == FieldType::String || f.type == FieldType::Memo;
    // Text keys ignore case except in a primary index, and an ORDER BY must repeat that choice to
    // match the index.
    keys.push_back({f.name, text && ix->option != IndexOption::Primary, desc});
  }
  // Rows with equal keys would otherwise come in no fixed order; the row id settles it and runs in
  // the index's own direction.
  keys.push_back({QStringLiteral("_rid"), false, desc});
  return keys;
}

QString orderByText(const QVector<IndexKey>& keys, bool reverse) {
  QStringList parts;
  for (const IndexKey& k : keys) {
    // The two flags cancel out: a descending key read in reverse is ascending. Reversing an
    // ascending, case-blind Name gives "Name" COLLATE NOCASE DESC.
    const bool desc = k.descending != reverse;
    parts << sql::quoteIdent(k.column) +
                 (k.noCase ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                 (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  }
  return parts.join(QLatin1String(", "));
}

}  // namespace layer

// --- counters

qint64 Database::nextAutoInc(const QString& logicalName) {
  d->requireConnected();
  // A memory table's counter lives in the map and is raised before it is returned, so 4 gives 5.
  // The lookup comes first because operator[] would otherwise add an entry for an unknown name.
  if (d->findMemory(logicalName)) return ++d->memory[logicalName.toLower()].autoinc;
  return d->conn->nextAutoInc(logicalName);
}

qint64 Database::autoIncValue(const QString& logicalName) {
  const layer::Resolved r = d->resolve(logicalName);
  if (r.memory) return d->memory[r.logical.toLower()].autoinc;
  return d->conn->autoIncValue(r.logical);
}

void Database::setAutoIncValue(const QString& logicalName, qint64 value) {
  const layer::Resolved r = d->resolve(logicalName);
  if (r.memory) {
    // Sets the last number used, not the next: after 10, nextAutoInc returns 11.
    d->memory[r.logical.toLower()].autoinc = value;
    return;
  }
  d->conn->setAutoIncValue(r.logical, value);
}

void Database::finishCopiedRowIds() { d->store().finishCopiedRowIds(); }

// --- transactions

void Database::startTransaction() { d->store().begin(); }

void Database::commit() {
  // Does nothing when disconnected, as does rollback, whereas startTransaction throws through
  // store().
  if (d->conn) d->conn->commit();
}

void Database::rollback() {
  if (d->conn) d->conn->rollback();
}

void Database::waitForSentAhead() {
  if (d->conn) d->conn->waitForSentAhead();
}

bool Database::inTransaction() const { return d->conn && d->conn->inTransaction(); }

// --- SQL

Statement Database::prepare(const QString& sqlText, const QVariantMap& params) const {
  // Parameters may still be unbound here, since the caller can bind them by index afterwards;
  // execSql and the select methods ask for all of them.
  return prepareBound(sqlText, params, false);
}

Statement Database::prepareBound(const QString& sqlText, const QVariantMap& params,
                                 bool requireAll) const {
  d->requireConnected();
  // Parsed once, here: the tree, resolved, is what the driver prepares.
  const portable::ResolvedStatement s =
      portable::resolveStatement(sqlText, [this](const QString& name) { return d->resolve(name); });
  // A single memory table in the statement sends all of it to the scratch connection. That works
  // alongside stored tables only when both are the same connection, which the next check makes
  // sure of.
  driver::Connection& c = s.memory ? d->conn->scratch() : *d->conn;
  // The scratch tables live beside the stored ones only where the engine is embedded.
  if (s.memory && s.stored && &c != d->conn.get())
    fail(QStringLiteral("A statement cannot join the scratch (MEMORY) tables with the tables "
                        "stored on the database server"));
  std::unique_ptr<driver::Cursor> cursor = c.prepare(s.tree);
  // Besides the caller's params, this binds the values that the resolver put into the statement;
  // the Statement keeps them for rebind.
  driver::bindAll(*cursor, params, s.internal, requireAll);
  return Statement(std::move(cursor), s.internal);
}

int Database::execSql(const QString& sqlText, const QVariantMap& params) {
  Statement s = prepareBound(sqlText, params, true);
  return int(s.run());
}

// Reads the whole result into memory before returning, so the rows do not depend on the cursor.
QVector<Row> Database::select(const QString& sqlText, const QVariantMap& params) {
  Statement s = prepareBound(sqlText, params, true);
  QVector<Row> rows;
  while (s.step()) rows.push_back(s.row());
  return rows;
}

QVariant Database::selectValue(const QString& sqlText, const QVariantMap& params) {
  Statement s = prepareBound(sqlText, params, true);
  // An invalid QVariant means there was no row; further rows are not read.
  return s.step() && s.columnCount() > 0 ? s.value(0) : QVariant();
}

// --- locks

bool Database::tryLockRow(const QString& logicalName, qint64 rid) {
  // Taking a lock needs a connection and throws without one. Releasing one while disconnected does
  // nothing, because closing the connection already gave up the session's locks.
  return d->store().tryLockRow(logicalName, rid);
}

void Database::unlockRow(const QString& logicalName, qint64 rid) {
  if (d->conn) d->conn->unlockRow(logicalName, rid);
}

bool Database::holdsRowLock(const QString& logicalName, qint64 rid) const {
  return d->conn && d->conn->holdsRowLock(logicalName, rid);
}

// The flag tells exclusive (true) from shared (false), and the unlock call must pass the same one
// as the lock it releases.
bool Database::tryLockExclusive(const QString& what) { return d->store().tryLockName(what, true); }

void Database::unlockExclusive(const QString& what) {
  if (d->conn) d->conn->unlockName(what, true);
}

bool Database::tryLockShared(const QString& what) { return d->store().tryLockName(what, false); }

void Database::unlockShared(const QString& what) {
  if (d->conn) d->conn->unlockName(what, false);
}

// --- WriteScope

WriteScope::WriteScope(Database& db) : db_(db) {
  driver::Connection* c = layer::connection(db);
  if (!c) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
  // The driver's answer identifies this scope and must go back to it unchanged in commitScope or
  // abandonScope.
  savepoint_ = c->beginScope();
}

WriteScope::~WriteScope() {
  // Leaving the block without commit(), by an early return or an exception, abandons the work. If
  // the database was closed meanwhile there is nothing left to undo, as closing rolled it back.
  if (done_) return;
  if (driver::Connection* c = layer::connection(db_)) c->abandonScope(savepoint_);
}

void WriteScope::commit() {
  driver::Connection* c = layer::connection(db_);
  if (!c) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
  c->commitScope(savepoint_);
  // Set only after the driver has committed; if commitScope throws, the destructor still abandons
  // the scope.
  done_ = true;
}

}  // namespace fvdb
