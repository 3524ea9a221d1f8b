// Public face of the database engine: connection settings, the logical-table catalogue,
// transactions, bound SQL, locks and the error mapping. Names from callers are checked
// against fixed patterns before they reach SQL; values are always bound.
#include "platform/db/Database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <optional>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Pg.h"
#include "platform/db/sql/Portable.h"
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

// The AutoInc number a file's catalogue holds for a table.
qint64 selectValueOfCatalog(Database::Impl* d, const QString& logical) {
  CachedUse st(d, "SELECT autoinc FROM _fv_catalog WHERE name = ?1");
  sql::bindValue(st.get(), 1, logical);
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) return sqlite3_column_int64(st.get(), 0);
  if (rc != SQLITE_DONE) d->q->raiseSqlite(rc, logical);
  return 0;
}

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

Statement::Statement() = default;

Statement::Statement(sqlite3_stmt* stmt, const QVariantMap& internal)
    : stmt_(stmt), internal_(internal) {}

Statement::Statement(std::unique_ptr<pg::Stmt> stmt, const QVariantMap& internal)
    : pg_(std::move(stmt)), internal_(internal) {}

Statement::Statement(Statement&& o) noexcept
    : stmt_(o.stmt_), pg_(std::move(o.pg_)), internal_(std::move(o.internal_)) {
  o.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
  std::swap(stmt_, o.stmt_);
  std::swap(pg_, o.pg_);
  std::swap(internal_, o.internal_);
  return *this;
}

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

namespace db_statement_detail {

// The value bound to each parameter of a server statement (see sql::bindAll).
void bindServer(pg::Stmt& st, const QVariantMap& params, const QVariantMap& internal,
                bool requireAll) {
  const QStringList& names = st.paramNames();
  for (int i = 0; i < names.size(); ++i) {
    const QString& name = names[i];
    if (name.startsWith(QLatin1String("__p"))) {
      st.bind(i + 1, internal.value(name));
      continue;
    }
    const QString key = name.startsWith(QLatin1String("__q")) ? name.mid(3)
                        : name.isEmpty()                      ? QString::number(i + 1)
                                                              : name;
    auto it = params.constFind(key);
    if (it == params.constEnd()) {
      for (auto j = params.constBegin(); j != params.constEnd(); ++j) {
        if (j.key().compare(key, Qt::CaseInsensitive) == 0) {
          it = j;
          break;
        }
      }
    }
    if (it == params.constEnd()) {
      if (!requireAll) continue;
      const QString shown = name.startsWith(QLatin1String("__q")) || name.isEmpty()
                                ? u'?' + key
                                : u':' + key;
      throw DbError(ErrorCode::General,
                    QStringLiteral("No value given for parameter %1").arg(shown));
    }
    st.bind(i + 1, it.value());
  }
}

}  // namespace db_statement_detail

bool Statement::step() {
  if (pg_) return pg_->step();
  if (!stmt_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const QString msg = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
  sqlite3_reset(stmt_);
  throw sql::makeError(rc, msg, QString());
}

void Statement::reset() {
  if (pg_) pg_->reset();
  if (stmt_) sqlite3_reset(stmt_);
}

void Statement::rebind(const QVariantMap& params) {
  if (pg_) {
    pg_->reset();
    pg_->clearBindings();
    db_statement_detail::bindServer(*pg_, params, internal_, true);
    return;
  }
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  sql::bindAll(stmt_, params, internal_);
}

int Statement::columnCount() const {
  if (pg_) return pg_->columnCount();
  return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString Statement::columnName(int i) const {
  if (pg_) return pg_->columnName(i);
  return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, i)) : QString();
}

QVariant Statement::value(int i) const {
  if (pg_) return pg_->value(i);
  return stmt_ ? sql::columnValue(stmt_, i) : QVariant();
}

bool Statement::isNull(int i) const {
  if (pg_) return pg_->isNull(i);
  return !stmt_ || sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}

qint64 Statement::columnInt64(int i) const {
  if (pg_) return pg_->int64(i);
  return stmt_ ? sqlite3_column_int64(stmt_, i) : 0;
}

double Statement::columnDouble(int i) const {
  if (pg_) return pg_->real(i);
  return stmt_ ? sqlite3_column_double(stmt_, i) : 0.0;
}

QByteArrayView Statement::columnText(int i) const {
  if (pg_) return pg_->text(i);
  if (!stmt_) return {};
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  return p ? QByteArrayView(p, sqlite3_column_bytes(stmt_, i)) : QByteArrayView();
}

int Statement::parameterIndex(const QString& name) const {
  // The engine's own names of positional parameters (?N is :__qN).
  const QString own = name.startsWith(u'?') ? QStringLiteral("__q") + name.mid(1) : name.mid(1);
  if (pg_) return int(pg_->paramNames().indexOf(own)) + 1;
  if (!stmt_) return 0;
  return sqlite3_bind_parameter_index(stmt_, (u':' + own).toUtf8().constData());
}

int Statement::parameterCount() const {
  if (pg_) return pg_->paramCount();
  return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

void Statement::bind(int index, const QVariant& value) {
  if (pg_) return pg_->bind(index, value);
  if (stmt_) sql::bindValue(stmt_, index, value);
}

void Statement::bindInt64(int index, qint64 value) {
  if (pg_) return pg_->bind(index, QVariant(qlonglong(value)));
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bindDouble(int index, double value) {
  if (pg_) return pg_->bind(index, QVariant(value));
  if (stmt_) sqlite3_bind_double(stmt_, index, value);
}

void Statement::bindText(int index, QByteArrayView utf8) {
  if (pg_) return pg_->bind(index, QVariant(QString::fromUtf8(utf8)));
  if (stmt_)
    sqlite3_bind_text64(stmt_, index, utf8.data() ? utf8.data() : "",
                        static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::bindNull(int index) {
  if (pg_) return pg_->bind(index, QVariant());
  if (stmt_) sqlite3_bind_null(stmt_, index);
}

void Statement::clearBindings() {
  if (pg_) return pg_->clearBindings();
  if (stmt_) sqlite3_clear_bindings(stmt_);
}

qint64 Statement::run() {
  if (pg_) {
    pg_->run();
    return pg_->changes();
  }
  if (!stmt_) return 0;
  while (step()) {
  }
  return sqlite3_changes(sqlite3_db_handle(stmt_));
}

bool Statement::columnOrigin(int i, QString* table, QString* column) const {
  if (pg_) return pg_->columnOrigin(i, table, column);
  if (!stmt_) return false;
  const char* t = sqlite3_column_table_name(stmt_, i);
  const char* c = sqlite3_column_origin_name(stmt_, i);
  if (!t || !c) return false;
  *table = QString::fromUtf8(t);
  *column = QString::fromUtf8(c);
  return true;
}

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
  if (d->pg) {
    d->pg->exec(QStringLiteral("SET lock_timeout = %1").arg(d->busyMs));
    return;
  }
  if (d->db) sqlite3_busy_timeout(d->db, d->busyMs);
}

int Database::busyTimeout() const { return d->busyMs; }

void Database::setEngine(Engine engine) { d->engine = engine; }
Engine Database::engine() const { return d->engine; }
void Database::setServer(const QString& connectionString) { d->server = connectionString; }
QString Database::server() const { return d->server; }

ServerCheck Database::checkServer(const QString& connectionString,
                                  const std::function<bool(QString& password)>& passwordRequest) {
  ServerCheck out;
  pg::Conn conn;
  QString password;
  const pg::ConnectFailure f = conn.open(connectionString, password, passwordRequest);
  if (f.kind != pg::ConnectFailure::None) {
    out.message = f.message;
    return out;
  }
  try {
    const QVector<Row> v = conn.query(QStringLiteral("SELECT current_setting('server_version')"));
    out.version = v.value(0).value(0).toString();
    // A database a later release set up is refused as connect refuses it.
    const QVector<Row> layout = conn.query(QStringLiteral(
        "SELECT to_regclass('_fv_meta') IS NOT NULL"));
    if (layout.value(0).value(0).toLongLong()) {
      const QVector<Row> l =
          conn.query(QStringLiteral("SELECT value FROM _fv_meta WHERE key = 'layout'"));
      if (l.value(0).value(0).toInt() > 1) {
        out.message = QStringLiteral(
            "The database on the server was set up by a later release of this program; update "
            "the program to use it.");
        return out;
      }
    }
  } catch (const DbError& e) {
    out.message = e.message();
    return out;
  }
  out.ok = true;
  out.message = QStringLiteral("The database server is ready (PostgreSQL %1).").arg(out.version);
  return out;
}

void Database::connect(bool createIfMissing) {
  if (d->engine == Engine::Server) return d->openServer();
  d->open(createIfMissing);
}
void Database::disconnect() { d->close(); }
bool Database::isConnected() const { return d->db != nullptr; }
bool Database::isReadOnly() const { return d->db && d->readOnly; }

qint64 Database::fileSize() const {
  if (d->pg) {
    const QVector<Row> r =
        d->pg->query(QStringLiteral("SELECT pg_database_size(current_database())"));
    return r.value(0).value(0).toLongLong();
  }
  const QFileInfo fi(d->fileName);
  return fi.exists() ? fi.size() : 0;
}

QString Database::engineVersion() const {
  if (d->pg)
    return QStringLiteral("PostgreSQL %1 (libpq %2)")
        .arg(QString::fromUtf8(PQparameterStatus(d->pg->handle(), "server_version")))
        .arg(PQlibVersion());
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
  if (d->pg) return d->serverTableNames();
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
  if (d->pg) {
    d->createServerPhysical(name, false, norm);
    d->pg->query(QStringLiteral(
                     "INSERT INTO _fv_physical(physical, kind, prefix, def) VALUES (?, 'plain', NULL, ?)"),
                 {name, serializeTableDef(norm)}, name);
    d->createServerTable(name, QStringLiteral("plain"), QString(), QString(), name, norm);
    ws.commit();
    return;
  }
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
  if (d->pg) {
    const QVector<Row> r = d->pg->query(
        QStringLiteral("SELECT def FROM _fv_physical WHERE physical = ?"), {physical}, logical);
    if (!r.isEmpty()) stored = r[0].value(0);
  } else {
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
      for (const IndexDef& ix : norm.indexes) {
        if (old.findIndex(ix.name)) continue;
        if (d->pg)
          d->createServerIndex(physical, true, norm, ix);
        else
          d->createIndex(physical, QStringLiteral("main"), true, norm, ix);
      }
      if (d->pg) {
        d->pg->query(QStringLiteral("UPDATE _fv_physical SET def = ? WHERE physical = ?"),
                     {text, physical}, logical);
      } else {
      CachedUse st(d.get(), "UPDATE _fv_physical SET def = ?2 WHERE physical = ?1");
      sql::bindValue(st.get(), 1, physical);
      sql::bindValue(st.get(), 2, text);
      const int rc = sqlite3_step(st.get());
      if (rc != SQLITE_DONE) raiseSqlite(rc, logical);
      }
    }
  } else if (d->pg) {
    d->createServerPhysical(physical, true, norm);
    d->pg->query(QStringLiteral("INSERT INTO _fv_physical(physical, kind, prefix, def) "
                                "VALUES (?, 'client', ?, ?)"),
                 {physical, prefix, text}, logical);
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
  if (d->pg) {
    d->createServerTable(logical, QStringLiteral("client"), prefix, clientId, physical, norm);
  } else {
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
  if (d->pg) {
    d->dropServerTable(r);
    ws.commit();
    return;
  }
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
  if (d->pg) return d->nextServerAutoInc(logicalName);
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

qint64 Database::autoIncValue(const QString& logicalName) {
  const Resolved r = resolve(logicalName);
  if (r.memory) return d->memory[r.logical.toLower()].autoinc;
  if (d->pg) {
    const QVector<Row> seq = d->pg->query(
        QStringLiteral("SELECT seq FROM _fv_catalog WHERE lower(name) = lower(?)"), {r.logical});
    const QString name = seq.value(0).value(0).toString();
    if (!name.startsWith(QLatin1String("_fvseq_"))) fail(QStringLiteral("Table %1 has no counter").arg(r.logical));
    const QVector<Row> v = d->pg->query(
        QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %1")
            .arg(sql::quoteIdent(name)));
    return v.value(0).value(0).toLongLong();
  }
  const auto pending = d->pendingAutoInc.constFind(r.logical.toLower());
  if (pending != d->pendingAutoInc.constEnd()) return *pending;
  return selectValueOfCatalog(d.get(), r.logical);
}

void Database::setAutoIncValue(const QString& logicalName, qint64 value) {
  const Resolved r = resolve(logicalName);
  if (r.memory) {
    d->memory[r.logical.toLower()].autoinc = value;
    return;
  }
  if (d->pg) {
    d->numberBlocks.remove(r.logical.toLower());  // numbers taken ahead go with the old count
    if (value > 0)
      d->pg->query(QStringLiteral("SELECT setval(CAST(seq AS regclass), ?, TRUE) FROM _fv_catalog "
                                  "WHERE lower(name) = lower(?)"),
                   {value, r.logical}, r.logical);
    return;
  }
  d->pendingAutoInc.remove(r.logical.toLower());
  CachedUse st(d.get(), "UPDATE _fv_catalog SET autoinc = ?2 WHERE name = ?1");
  sql::bindValue(st.get(), 1, r.logical);
  sql::bindValue(st.get(), 2, value);
  const int rc = sqlite3_step(st.get());
  if (rc != SQLITE_DONE) raiseSqlite(rc, r.logical);
}

void Database::finishCopiedRowIds() {
  if (!d->pg) return;  // the file numbers new rows after the highest id by itself
  for (const Row& r : d->pg->query(QStringLiteral("SELECT physical FROM _fv_physical"))) {
    const QString physical = sql::quoteIdent(r.value(0).toString());
    d->pg->query(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, '_rid'), "
                                "COALESCE((SELECT MAX(\"_rid\") FROM %1), 0) + 1, FALSE)")
                     .arg(physical),
                 {physical});
  }
}

Statement Database::preparePhysical(const QString& sqlText) const {
  d->requireConnected();
  if (d->pg) {
    portable::Compiled c = portable::compileForServer(sqlText);
    return Statement(std::make_unique<pg::Stmt>(d->pg.get(), std::move(c.text), c.names), {});
  }
  const QByteArray text = portable::compileForFile(sqlText).text;
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(d->db, text.constData(), text.size(), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    const QString msg = QString::fromUtf8(sqlite3_errmsg(d->db));
    sqlite3_finalize(stmt);
    throw sql::makeError(rc, msg, QString());
  }
  return Statement(stmt, {});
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
  if (d->pg) {
    if (inTransaction() || d->pg->inTransaction())
      fail(QStringLiteral("Database is already within a transaction"));
    d->rowsSentAhead.clear();
    d->pg->exec(QStringLiteral("BEGIN"), QStringLiteral("starting a transaction"));
    if (sqlite3_get_autocommit(d->db)) d->exec("BEGIN", QStringLiteral("starting a transaction"));
    d->userTxn = true;
    return;
  }
  if (inTransaction() || !sqlite3_get_autocommit(d->db))
    fail(QStringLiteral("Database is already within a transaction"));
  d->exec("BEGIN IMMEDIATE", QStringLiteral("starting a transaction"));
  d->userTxn = true;
  d->pendingAutoInc.clear();
}

void Database::commit() {
  if (d->pg && d->userTxn) {
    d->userTxn = false;
    d->numberBlocks.clear();
    d->pg->dropAnswers();
    // The rows sent ahead are answered first: a refused one ends the transaction.
    try {
      d->pg->settle();
    } catch (...) {
      d->pg->noteWrite();
      PQclear(PQexec(d->pg->handle(), "ROLLBACK"));
      if (!sqlite3_get_autocommit(d->db)) sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    // A statement that failed inside the transaction ended it on the server: nothing is kept.
    const bool lost = PQtransactionStatus(d->pg->handle()) == PQTRANS_INERROR;
    if (!d->pg->inTransaction()) {
      if (!sqlite3_get_autocommit(d->db)) sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
      fail(QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
    }
    if (lost) {
      d->pg->noteWrite();
      PQclear(PQexec(d->pg->handle(), "ROLLBACK"));
      if (!sqlite3_get_autocommit(d->db)) sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
      fail(QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
    }
    try {
      d->pg->exec(QStringLiteral("COMMIT"), QStringLiteral("committing"));
    } catch (...) {
      if (!sqlite3_get_autocommit(d->db)) sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    if (!sqlite3_get_autocommit(d->db)) d->exec("COMMIT", QStringLiteral("committing"));
    d->analyseAfterCommit();
    return;
  }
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
  d->numberBlocks.clear();
  d->rowsSentAhead.clear();
  if (d->pg) d->pg->dropAnswers();
  if (d->pg) {
    const bool open = d->userTxn;
    d->userTxn = false;
    if (!open) return;
    if (d->db && !sqlite3_get_autocommit(d->db))
      sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (d->pg->inTransaction()) d->pg->exec(QStringLiteral("ROLLBACK"), QStringLiteral("rolling back"));
    return;
  }
  if (!inTransaction()) {
    d->userTxn = false;
    return;
  }
  d->userTxn = false;
  d->exec("ROLLBACK", QStringLiteral("rolling back"));
}

void Database::waitForSentAhead() {
  if (d->pg) d->pg->settle();
}

bool Database::inTransaction() const {
  if (d->pg) return d->userTxn && d->pg->inTransaction();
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
  if (d->pg && !t.memory) {
    portable::Compiled c = portable::compileForServer(t.text, t.names, t.flags);
    auto st = std::make_unique<pg::Stmt>(d->pg.get(), std::move(c.text), c.names);
    db_statement_detail::bindServer(*st, params, t.internal, requireAll);
    return Statement(std::move(st), t.internal);
  }
  if (d->pg && t.stored)
    fail(QStringLiteral("A statement cannot join the scratch (MEMORY) tables with the tables "
                        "stored on the database server"));
  const QByteArray text = portable::compileForFile(t.text).text;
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
  return int(s.run());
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
  if (d->pg) return d->serverLock("pg_try_advisory_lock", u'R' + logicalName, rid);
  return d->locks.tryLockRow(logicalName, rid);
}

void Database::unlockRow(const QString& logicalName, qint64 rid) {
  if (d->pg) return d->serverUnlock("pg_advisory_unlock", u'R' + logicalName, rid);
  d->locks.unlockRow(logicalName, rid);
}

// Table names and the database (empty name) share one space; the prefix keeps a table
// called "" apart from the database.
bool Database::tryLockExclusive(const QString& what) {
  d->requireConnected();
  if (d->pg)
    return d->serverLock("pg_try_advisory_lock", what.isEmpty() ? QStringLiteral("D") : u'T' + what, 0);
  return d->locks.tryLockName(what.isEmpty() ? QString() : u'T' + what, true);
}

void Database::unlockExclusive(const QString& what) {
  if (d->pg)
    return d->serverUnlock("pg_advisory_unlock", what.isEmpty() ? QStringLiteral("D") : u'T' + what, 0);
  d->locks.unlockName(what.isEmpty() ? QString() : u'T' + what, true);
}

bool Database::tryLockShared(const QString& what) {
  d->requireConnected();
  if (d->pg)
    return d->serverLock("pg_try_advisory_lock_shared",
                         what.isEmpty() ? QStringLiteral("D") : u'T' + what, 0);
  return d->locks.tryLockName(what.isEmpty() ? QString() : u'T' + what, false);
}

void Database::unlockShared(const QString& what) {
  if (d->pg)
    return d->serverUnlock("pg_advisory_unlock_shared",
                           what.isEmpty() ? QStringLiteral("D") : u'T' + what, 0);
  d->locks.unlockName(what.isEmpty() ? QString() : u'T' + what, false);
}

void Database::raiseSqlite(int rc, const QString& context) const {
  throw sql::makeError(rc, d->db ? QString::fromUtf8(sqlite3_errmsg(d->db)) : QString(), context);
}

sqlite3* Database::handle() const { return d->db; }

// --- WriteScope

WriteScope::WriteScope(Database& db) : db_(db) {
  if (pg::Conn* c = db.impl()->pg.get()) {
    savepoint_ = c->inTransaction();
    c->exec(savepoint_ ? QStringLiteral("SAVEPOINT fv_write") : QStringLiteral("BEGIN"),
            QStringLiteral("writing"));
    return;
  }
  sqlite3* h = db.handle();
  if (!h) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
  savepoint_ = !sqlite3_get_autocommit(h);
  db.impl()->exec(savepoint_ ? "SAVEPOINT fv_write" : "BEGIN IMMEDIATE", QStringLiteral("writing"));
}

WriteScope::~WriteScope() {
  if (done_) return;
  if (pg::Conn* c = db_.impl()->pg.get()) {
    if (!c->isOpen()) return;
    c->settleQuietly(true);  // undone with the rest
    c->noteWrite();
    if (savepoint_)
      PQclear(PQexec(c->handle(), "ROLLBACK TO SAVEPOINT fv_write; RELEASE SAVEPOINT fv_write"));
    else if (c->inTransaction())
      PQclear(PQexec(c->handle(), "ROLLBACK"));
    return;
  }
  sqlite3* h = db_.handle();
  if (!h) return;
  if (savepoint_) {
    sqlite3_exec(h, "ROLLBACK TO fv_write; RELEASE fv_write", nullptr, nullptr, nullptr);
  } else if (!sqlite3_get_autocommit(h)) {
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void WriteScope::commit() {
  if (pg::Conn* c = db_.impl()->pg.get()) {
    c->exec(savepoint_ ? QStringLiteral("RELEASE SAVEPOINT fv_write") : QStringLiteral("COMMIT"),
            QStringLiteral("writing"));
    done_ = true;
    return;
  }
  db_.impl()->exec(savepoint_ ? "RELEASE fv_write" : "COMMIT", QStringLiteral("writing"));
  done_ = true;
}

}  // namespace fvdb
