// One engine connection: opening the file with its key and the connection settings,
// the catalogue tables kept inside the database, and physical table creation.
#include "platform/db/DatabaseImpl.h"

#include <sqlite3.h>

#include <QFileInfo>

#include "platform/db/FileAccess.h"
#include "platform/db/Preopen.h"
#include "platform/db/Sql.h"

namespace fvdb {

namespace {

// The catalogue: one row per physical table (its definition), one per logical table.
constexpr const char* kCreatePhysical =
    "CREATE TABLE IF NOT EXISTS _fv_physical(physical TEXT PRIMARY KEY, kind TEXT NOT NULL, "
    "prefix TEXT, def TEXT NOT NULL)";
constexpr const char* kCreateCatalog =
    "CREATE TABLE IF NOT EXISTS _fv_catalog(name TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
    "kind TEXT NOT NULL, prefix TEXT, client TEXT, physical TEXT NOT NULL, "
    "autoinc INTEGER NOT NULL DEFAULT 0)";

QString columnType(FieldType t) {
  switch (t) {
    case FieldType::String:
    case FieldType::Memo:
      return QStringLiteral("TEXT");
    case FieldType::Boolean:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Currency:
      return QStringLiteral("INTEGER");
    case FieldType::Float:
    case FieldType::Date:
    case FieldType::DateTime:
      return QStringLiteral("REAL");
    case FieldType::Blob:
      return QStringLiteral("BLOB");
  }
  return QStringLiteral("BLOB");
}

// fv_digits(x): the whole number a text holds when, white space trimmed from both ends, it is
// 1 to 18 digits with an optional leading sign; else 0 (NULL too). One pass over the text: the
// sums of Totals call it for every row.
void DigitsValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const unsigned char* p = sqlite3_value_text(argv[0]);
  if (!p) {
    sqlite3_result_int64(ctx, 0);
    return;
  }
  const int n = sqlite3_value_bytes(argv[0]);
  const auto space = [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); };
  int from = 0, to = n;
  while (from < to && space(p[from])) ++from;
  while (to > from && space(p[to - 1])) --to;
  bool negative = false;
  if (to - from >= 2 && (p[from] == '+' || p[from] == '-')) negative = p[from++] == '-';
  const int digits = to - from;
  sqlite3_int64 v = 0;
  if (digits < 1 || digits > 18) {
    sqlite3_result_int64(ctx, 0);
    return;
  }
  for (int i = from; i < to; ++i) {
    if (p[i] < '0' || p[i] > '9') {
      sqlite3_result_int64(ctx, 0);
      return;
    }
    v = v * 10 + (p[i] - '0');
  }
  sqlite3_result_int64(ctx, negative ? -v : v);
}

}  // namespace

Database::Impl::~Impl() { close(); }

CachedUse::~CachedUse() {
  if (stmt_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
}

void Database::Impl::requireConnected() const {
  if (!db) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
}

void Database::Impl::exec(const char* sql, const QString& context) const {
  requireConnected();
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw sql::makeError(rc, QString::fromUtf8(sqlite3_errmsg(db)), context);
}

sqlite3_stmt* Database::Impl::cached(const char* sql) const {
  requireConnected();
  const QByteArray key(sql);
  auto it = statements.constFind(key);
  if (it != statements.constEnd()) return it.value();
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) throw sql::makeError(rc, QString::fromUtf8(sqlite3_errmsg(db)), QString());
  statements.insert(key, stmt);
  return stmt;
}

void Database::Impl::open(bool createIfMissing) {
  close();
  if (fileName.isEmpty())
    throw DbError(ErrorCode::General, QStringLiteral("No database file name is set"));
  const QFileInfo fi(fileName);
  const bool exists = fi.exists();
  if (!exists && (!createIfMissing || wantReadOnly))
    throw DbError(ErrorCode::General, QStringLiteral("Database file not found: %1").arg(fileName));
  const QFileInfo folder(fi.absolutePath());
  readOnly = wantReadOnly || (exists && !fi.isWritable()) || !folder.isWritable();
  if (!exists && readOnly)
    throw DbError(ErrorCode::General,
                  QStringLiteral("Cannot create the database file %1").arg(fileName));

  const QByteArray path = fi.absoluteFilePath().toUtf8();
  QString key = password;
  // A handle the program's start began opening for this file and key (see Preopen.h).
  if (!readOnly && exists && !key.isEmpty()) db = takePreopened(fi.absoluteFilePath(), key);
  if (db) sqlite3_busy_timeout(db, busyMs);
  while (!db) {
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
      const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
      close();
      throw sql::makeError(rc, msg, fileName);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMs);  // a writer of another session may hold the file
    if (!key.isEmpty()) {
      const QByteArray k = key.toUtf8();
      sqlite3_key(db, k.constData(), k.size());
      exec("PRAGMA cipher_page_size = 4096");
    } else if (!exists) {
      exec("PRAGMA page_size = 4096");
    }
    // The first read tells whether the key fits.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) break;
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    close();
    if ((rc & 0xff) != SQLITE_NOTADB) throw sql::makeError(rc, msg, fileName);
    QString another = key;
    if (!q->onPasswordRequest || !q->onPasswordRequest(another))
      throw DbError(ErrorCode::General,
                    QStringLiteral("The password does not open the database %1").arg(fileName));
    key = another;
  }
  password = key;
  // The file (new, or made by this user before) gets the installation's rule: its users, and
  // no one else, open it. The journal SQLite writes beside it takes the file's mode.
  if (!readOnly) applyFileAccessRule(fi.absoluteFilePath());
  try {
    configure();
  } catch (...) {
    close();
    throw;
  }
}

void Database::Impl::configure() {
  exec("PRAGMA journal_mode = DELETE");  // never WAL: the file may sit on a network share
  // 512 MB at most (pages are taken as they are read): the returns table and the index a walk
  // follows stay in memory up to about a million returns of the widest forms; past the cache,
  // each page read again from the file is decrypted again.
  exec("PRAGMA cache_size = -524288");
  exec("ATTACH DATABASE ':memory:' AS mem KEY ''");
  sqlite3_create_function_v2(db, "fv_digits", 1,
                             SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                             &DigitsValue, nullptr, nullptr, nullptr);

  {
    CachedUse probe(this,
                    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '_fv_catalog'");
    hasCatalog = sqlite3_step(probe.get()) == SQLITE_ROW;
  }
  if (!hasCatalog && !readOnly) ensureCatalog();

  locks.open(fileName + QStringLiteral(".lck"), fileName);
  if (!locks.tryLockName(QString(), false)) {
    close();
    throw DbError(
        ErrorCode::TableLocked,
        QStringLiteral("The database %1 is in exclusive use by another session").arg(fileName));
  }
}

void Database::Impl::ensureCatalog() {
  exec("BEGIN IMMEDIATE", QStringLiteral("creating the catalogue"));
  try {
    exec(kCreatePhysical);
    exec(kCreateCatalog);
    exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  hasCatalog = true;
}

void Database::Impl::close() {
  for (sqlite3_stmt* s : std::as_const(statements)) sqlite3_finalize(s);
  statements.clear();
  if (db) sqlite3_close_v2(db);  // rolls back an open transaction
  db = nullptr;
  numberBlocks.clear();  // (their statements belong to the connection)
  rowsSentAhead.clear();
  if (pg) pg->close();  // the server ends the session: its locks go with it
  pg.reset();
  userTxn = false;
  hasCatalog = false;
  memory.clear();
  locks.close();
}

TableDef Database::Impl::parsedDef(const QString& text) const {
  auto it = defs.constFind(text);
  if (it != defs.constEnd()) return it.value();
  TableDef def;
  if (!parseTableDef(text, &def))
    throw DbError(ErrorCode::General,
                  QStringLiteral("The catalogue holds a damaged table definition"));
  defs.insert(text, def);
  return def;
}

bool Database::Impl::findLogical(const QString& name, Resolved* out) const {
  if (!hasCatalog) return false;
  if (pg) return findServerLogical(name, out);
  CachedUse st(this,
               "SELECT c.name, c.kind, c.client, c.physical, p.def FROM _fv_catalog c "
               "JOIN _fv_physical p ON p.physical = c.physical WHERE c.name = ?1");
  const QByteArray n = name.toUtf8();
  sqlite3_bind_text(st.get(), 1, n.constData(), n.size(), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) throw sql::makeError(rc, QString::fromUtf8(sqlite3_errmsg(db)), name);
  if (out) {
    out->logical = sql::columnValue(st.get(), 0).toString();
    out->partitioned = sql::columnValue(st.get(), 1).toString() == QLatin1String("client");
    out->memory = false;
    out->partition = out->partitioned ? sql::columnValue(st.get(), 2).toString() : QString();
    out->physical = sql::quoteIdent(sql::columnValue(st.get(), 3).toString());
    out->def = parsedDef(sql::columnValue(st.get(), 4).toString());
  }
  return true;
}

const Database::Impl::MemTable* Database::Impl::findMemory(const QString& name) const {
  auto it = memory.constFind(name.toLower());
  return it == memory.constEnd() ? nullptr : &it.value();
}

void Database::Impl::createPhysical(const QString& physical, const QString& schema,
                                    bool partitioned, const TableDef& def) {
  const QString qschema = sql::quoteIdent(schema);
  QStringList cols{QStringLiteral("\"_rid\" INTEGER PRIMARY KEY")};
  if (partitioned) cols << QStringLiteral("\"_part\" TEXT NOT NULL");
  for (const FieldDef& f : def.fields) cols << sql::quoteIdent(f.name) + u' ' + columnType(f.type);
  const QString create =
      QStringLiteral("CREATE TABLE %1.%2(%3)")
          .arg(qschema, sql::quoteIdent(physical), cols.join(QLatin1String(", ")));
  exec(create.toUtf8().constData(), physical);

  for (const IndexDef& ix : def.indexes) createIndex(physical, schema, partitioned, def, ix);
  if (partitioned && def.indexes.isEmpty()) {
    // Dropping and emptying one client's table must not scan the others' rows.
    const QString stmt = QStringLiteral("CREATE INDEX %1.%2 ON %3(\"_part\")")
                             .arg(qschema, sql::quoteIdent(indexName(physical, QStringLiteral("_part"))),
                                  sql::quoteIdent(physical));
    exec(stmt.toUtf8().constData(), physical);
  }
}

QString Database::Impl::indexName(const QString& physical, const QString& logical) {
  return QStringLiteral("_fvix_%1_%2_%3").arg(physical.size()).arg(physical, logical);
}

void Database::Impl::createIndex(const QString& physical, const QString& schema, bool partitioned,
                                 const TableDef& def, const IndexDef& ix) {
  const QString qschema = sql::quoteIdent(schema);
  const QVector<IndexKey> keys =
      q->indexKeys(Resolved{QString(), QString(), partitioned, false, QString(), def}, ix.name);
  // Every index ends with _rid so that its order is total. A unique index cannot name it
  // (the key would never repeat), but SQLite keeps the rowid after the key in every index
  // entry, so equal keys (several nulls) still follow _rid ascending.
  QStringList parts;
  if (partitioned) parts << QStringLiteral("\"_part\"");
  for (const IndexKey& k : keys) {
    if (ix.option == IndexOption::Primary && k.column == QLatin1String("_rid")) continue;
    parts << sql::quoteIdent(k.column) +
                 (k.noCase ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                 (k.descending ? QStringLiteral(" DESC") : QString());
  }
  const QString stmt =
      QStringLiteral("CREATE %1INDEX %2.%3 ON %4(%5)")
          .arg(ix.option == IndexOption::Primary ? QStringLiteral("UNIQUE ") : QString(), qschema,
               sql::quoteIdent(indexName(physical, ix.name)), sql::quoteIdent(physical),
               parts.join(QLatin1String(", ")));
  exec(stmt.toUtf8().constData(), physical);
}

}  // namespace fvdb
