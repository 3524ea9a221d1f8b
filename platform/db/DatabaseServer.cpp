// The database server engine's connection and catalogue: the set-up of an empty database at
// the first connect, physical tables and indexes in the server's types, the AutoInc counters
// as sequences and the locks as session-level advisory locks.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <algorithm>
#include <utility>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Sql.h"
#include "platform/db/sql/Portable.h"

namespace fvdb {

namespace db_server_detail {

// The layout of the program's own tables on the server; a database set up by a later
// release (a higher number) is refused.
constexpr int kLayout = 1;

// One setup at a time: the key of the transaction lock the first connects take.
constexpr qint64 kSetupLockKey = 0x46563230313501LL;

// Whole-number kinds, Boolean and Currency included, share BIGINT, and dates are kept as floating
// numbers, so a column's server type does not tell which field type it holds; that comes from the
// def text in _fv_physical. The C collation makes text compare by its bytes, whatever locale the
// server was set up with.
QString serverType(FieldType t) {
  switch (t) {
    case FieldType::String:
    case FieldType::Memo:
      return QStringLiteral("TEXT COLLATE \"C\"");
    case FieldType::Boolean:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Currency:
      return QStringLiteral("BIGINT");
    case FieldType::Float:
    case FieldType::Date:
    case FieldType::DateTime:
      return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Blob:
      return QStringLiteral("BYTEA");
  }
  // Reached only by a value outside the enum. The switch has no default, so that a compiler can
  // warn when a new field type is left out.
  return QStringLiteral("BYTEA");
}

// 32-bit FNV-1a of a lock's name: the first key of an advisory lock.
qint32 lockKey(const QString& space) {
  // Lower case first, so that spellings differing only in case take the same lock.
  const QByteArray b = space.toLower().toUtf8();
  // Unsigned arithmetic, because the multiplication is meant to wrap at 32 bits. "D" is hashed as
  // "d" and gives 0xE10C2473.
  quint32 h = 2166136261u;
  for (char c : b) {
    h ^= quint8(c);
    h *= 16777619u;
  }
  // The two-key advisory functions take signed 32-bit numbers: 0xE10C2473 goes out as -519297933.
  // Two names with the same hash would share a lock.
  return qint32(h);
}

// Run in this order by ensureServerCatalog(), inside one transaction. The unique index on
// lower(name) forbids two logical names that differ only in case, and serves the lookups by
// lower(name). fv_digits gives 42 for ' 42 ' and 0 for '4x'; its limit of 18 digits keeps the cast
// within BIGINT. The substr bodies name pg_catalog so that they reach the built-in function and
// not themselves.
const char* kCatalogSql[] = {
    "CREATE TABLE _fv_meta(key TEXT COLLATE \"C\" PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE _fv_physical(physical TEXT COLLATE \"C\" PRIMARY KEY, kind TEXT NOT NULL, "
    "prefix TEXT, def TEXT NOT NULL)",
    "CREATE TABLE _fv_catalog(name TEXT COLLATE \"C\" NOT NULL, kind TEXT NOT NULL, prefix TEXT, "
    "client TEXT, physical TEXT NOT NULL, seq TEXT NOT NULL)",
    "CREATE UNIQUE INDEX _fv_catalog_name ON _fv_catalog(lower(name))",
    "CREATE SEQUENCE _fv_counters",
    // The whole number a text holds (see the embedded engine's function of the same name).
    "CREATE FUNCTION fv_digits(x TEXT) RETURNS BIGINT LANGUAGE sql IMMUTABLE AS $f$ "
    "SELECT CASE WHEN btrim(x, E' \\t\\n\\r\\013\\f') ~ '^([0-9]{1,18}|[+-][0-9]{1,18})$' "
    "THEN CAST(btrim(x, E' \\t\\n\\r\\013\\f') AS BIGINT) ELSE 0 END $f$",
    // Positions and lengths of whole-number columns (BIGINT) are taken as the file takes them.
    "CREATE FUNCTION substr(x TEXT, f BIGINT, n BIGINT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$f$ SELECT pg_catalog.substr(x, CAST(f AS INTEGER), CAST(n AS INTEGER)) $f$",
    "CREATE FUNCTION substr(x TEXT, f BIGINT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$f$ SELECT pg_catalog.substr(x, CAST(f AS INTEGER)) $f$",
};

}  // namespace db_server_detail

using namespace db_server_detail;

// Opens a private SQLite database in memory and attaches a second one under the name mem. SQLite
// does no locking of its own on this connection, so two threads must not use it at the same time.
void Database::Impl::openMemoryOnly() {
  const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                      SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can hand back a handle even when the open fails, so it is released before the throw.
    close();
    throw DbError(ErrorCode::General, QStringLiteral("The scratch database could not be opened"));
  }
  sqlite3_extended_result_codes(db, 1);
  exec("ATTACH DATABASE ':memory:' AS mem");
}

// Brings up the scratch database, the server connection, the catalogue and the shared lock, in
// that order. A failure at any step closes what was opened, so the caller gets either a complete
// connection or a closed one.
void Database::Impl::openServer() {
  close();
  openMemoryOnly();
  pg = std::make_unique<pg::Conn>();
  const pg::ConnectFailure f = pg->open(server, serverPassword, q->onServerPasswordRequest);
  // A failed connect is reported by value, not thrown; f is a local copy, so its message outlives
  // the close().
  if (f.kind != pg::ConnectFailure::None) {
    close();
    throw DbError(ErrorCode::General, f.message);
  }
  readOnly = false;
  try {
    // Set before the catalogue is touched, so that the waits during set-up are limited too. The
    // server reads a bare number as milliseconds.
    pg->exec(QStringLiteral("SET lock_timeout = %1").arg(busyMs));
    // The group role that owns the database owns what the program creates, so that every
    // member works with it; without one, the user's own role does.
    const QVector<Row> owner = pg->query(QStringLiteral(
        "SELECT pg_get_userbyid(d.datdba), pg_has_role(current_user, d.datdba, 'MEMBER'), "
        "d.datdba = (SELECT oid FROM pg_roles WHERE rolname = current_user) "
        "FROM pg_database d WHERE d.datname = current_database()"));
    // The role may be left from an earlier connection. It is set only for a member of the owning
    // role who is not that role: with a database owned by the group "office", the user "desk1" in
    // it gets "office", while "office" itself gets an empty role and needs no switch.
    ownerRole.clear();
    if (!owner.isEmpty() && owner[0].value(1).toLongLong() && !owner[0].value(2).toLongLong())
      ownerRole = owner[0].value(0).toString();
    ensureServerCatalog();
    // Each session holds this lock shared, so sessions do not hinder each other, but one holding
    // it exclusively makes the attempt fail at once instead of waiting. It is a session lock and
    // stays until it is released or the connection ends.
    if (!serverLock("pg_try_advisory_lock_shared", QStringLiteral("D"), 0)) {
      close();
      throw DbError(ErrorCode::TableLocked,
                    QStringLiteral("The database is in exclusive use by another session"));
    }
  } catch (...) {
    close();
    throw;
  }
}

// Runs one statement as the owning role and then returns to the user's own, so that tables,
// indexes and sequences belong to the group whichever member creates them.
void Database::Impl::serverDdl(const QString& sql, const QString& context) {
  if (ownerRole.isEmpty()) return pg->exec(sql, context);
  pg->exec(QStringLiteral("SET ROLE ") + sql::quoteIdent(ownerRole), context);
  try {
    pg->exec(sql, context);
  } catch (...) {
    // In a failed transaction the server refuses everything but a rollback, and the rollback also
    // undoes the SET ROLE, so the reset is skipped there. Elsewhere it goes straight through
    // libpq, whose failure raises no exception that could replace the one being passed on.
    if (!pg->inTransaction() || PQtransactionStatus(pg->handle()) != PQTRANS_INERROR)
      PQclear(PQexec(pg->handle(), "RESET ROLE"));
    throw;
  }
  pg->exec(QStringLiteral("RESET ROLE"), context);
}

// Looks for the catalogue without a lock first, as it normally exists, and looks again under the
// set-up lock before creating it. Creation is one transaction, so other sessions see all of the
// catalogue or none of it.
void Database::Impl::ensureServerCatalog() {
  // Must be called only once _fv_meta is known to exist, since a query naming a missing table is
  // an error. A missing layout row gives 0.
  auto layout = [this]() -> int {
    const QVector<Row> r = pg->query(QStringLiteral(
        "SELECT value FROM _fv_meta WHERE key = 'layout' AND to_regclass('_fv_meta') IS NOT NULL"));
    return r.isEmpty() ? 0 : r[0].value(0).toInt();
  };
  // to_regclass gives null for an unknown name where a cast to regclass would raise an error.
  const QVector<Row> exists =
      pg->query(QStringLiteral("SELECT to_regclass('_fv_meta') IS NOT NULL"));
  int have = exists.value(0).value(0).toLongLong() ? layout() : 0;
  if (have == 0) {
    pg->exec(QStringLiteral("BEGIN"), QStringLiteral("setting up the database"));
    try {
      // Held until the COMMIT or ROLLBACK below, with no unlock call. Its single 64-bit key cannot
      // clash with the two-key locks of serverLock(), which the server keeps in a separate key
      // space.
      pg->exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSetupLockKey));
      // Another session may have finished the set-up while this one waited for the lock; its
      // tables are then found here and creation is skipped.
      const QVector<Row> again =
          pg->query(QStringLiteral("SELECT to_regclass('_fv_meta') IS NOT NULL"));
      if (!again.value(0).value(0).toLongLong()) {
        // Only an empty database is set up: tables of anything else there mean it is not a
        // database made for this program, and nothing of ours is written into it.
        const QVector<Row> other = pg->query(QStringLiteral(
            "SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema()"));
        if (other.value(0).value(0).toLongLong() > 0)
          throw DbError(ErrorCode::General,
                        QStringLiteral("The database on the server holds tables of another "
                                       "program; this program needs an empty database of its "
                                       "own."));
        for (const char* stmt : kCatalogSql)
          serverDdl(QString::fromUtf8(stmt), QStringLiteral("setting up the database"));
        pg->query(QStringLiteral("INSERT INTO _fv_meta(key, value) VALUES ('layout', ?)"),
                  {QString::number(kLayout)});
      }
      pg->exec(QStringLiteral("COMMIT"), QStringLiteral("setting up the database"));
    } catch (...) {
      pg->noteWrite();
      // Sent directly, so that a failing rollback cannot hide the error that led here.
      PQclear(PQexec(pg->handle(), "ROLLBACK"));
      throw;
    }
    // Read back, not assumed to be kLayout: the session that won the race may have written another
    // number.
    have = layout();
  }
  // With kLayout at 1, a stored 1 is accepted and a stored 2 is refused.
  if (have > kLayout)
    throw DbError(ErrorCode::General,
                  QStringLiteral("The database on the server was set up by a later release of "
                                 "this program; update the program to use it."));
  hasCatalog = true;
}

// Finds a logical name without regard to case. A null out only asks whether the table exists.
// Because of the join, a catalogue entry without its row in _fv_physical counts as not found.
bool Database::Impl::findServerLogical(const QString& name, Resolved* out) const {
  const QVector<Row> rows = pg->query(
      QStringLiteral("SELECT c.name, c.kind, c.client, c.physical, p.def FROM _fv_catalog c "
                     "JOIN _fv_physical p ON p.physical = c.physical WHERE lower(c.name) = lower(?)"),
      {name});
  if (rows.isEmpty()) return false;
  if (out) {
    const Row& r = rows[0];
    out->logical = r[0].toString();
    // Tables of kind "client" can share one physical table, where the _part column tells their
    // rows apart; the client's id is the value to look for there.
    out->partitioned = r[1].toString() == QLatin1String("client");
    out->memory = false;
    out->partition = out->partitioned ? r[2].toString() : QString();
    // Quoted already, so callers put it into SQL text as it stands and must not quote it again.
    out->physical = sql::quoteIdent(r[3].toString());
    out->def = parsedDef(r[4].toString());
  }
  return true;
}

QStringList Database::Impl::serverTableNames() const {
  QStringList out;
  for (const Row& r : pg->query(QStringLiteral("SELECT name FROM _fv_catalog")))
    out << r.value(0).toString();
  // Sorted here because the name column compares by bytes, which would put "Zeta" before "alpha".
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return out;
}

// Creates the table and its indexes only. The row in _fv_physical, without which
// findServerLogical() does not see the table, is left to the caller.
void Database::Impl::createServerPhysical(const QString& physical, bool partitioned,
                                          const TableDef& def) {
  // BY DEFAULT lets an insert bring its own row id, which the numbers from takeServerNumbers()
  // depend on; leaving the column out draws from the same sequence.
  QStringList cols{QStringLiteral("\"_rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")};
  if (partitioned) cols << QStringLiteral("\"_part\" TEXT COLLATE \"C\" NOT NULL");
  for (const FieldDef& f : def.fields) cols << sql::quoteIdent(f.name) + u' ' + serverType(f.type);
  serverDdl(QStringLiteral("CREATE TABLE %1(%2)")
                .arg(sql::quoteIdent(physical), cols.join(QLatin1String(", "))),
            physical);
  for (const IndexDef& ix : def.indexes) createServerIndex(physical, partitioned, def, ix);
  // Each declared index of a partitioned table begins with _part, so a separate index on it is
  // needed only when none is declared.
  if (partitioned && def.indexes.isEmpty()) {
    serverDdl(QStringLiteral("CREATE INDEX %1 ON %2(\"_part\")")
                  .arg(sql::quoteIdent(QStringLiteral("_fvix_") + physical + QStringLiteral("__part")),
                       sql::quoteIdent(physical)),
              physical);
  }
}

void Database::Impl::createServerIndex(const QString& physical, bool partitioned,
                                       const TableDef& def, const IndexDef& ix) {
  // Only the partition flag and the definition are filled in, as the table has no logical name at
  // this point.
  const QVector<IndexKey> keys =
      q->indexKeys(Resolved{QString(), QString(), partitioned, false, QString(), def}, ix.name);
  // The order the cursors read in: case-insensitive text by lower(), nulls lowest (first
  // going up, last going down), the row id last except in a unique key.
  QStringList parts;
  // First, so that the rows of one partition lie together in the index and in key order.
  if (partitioned) parts << QStringLiteral("\"_part\"");
  for (const IndexKey& k : keys) {
    // The row id differs in each row, so a unique index that included it would never refuse a
    // duplicate key.
    if (ix.option == IndexOption::Primary && k.column == QLatin1String("_rid")) continue;
    const QString col = sql::quoteIdent(k.column);
    // The server's own default is the opposite, nulls last going up and first going down, so it is
    // spelled out. A descending case-insensitive Name becomes lower("Name") DESC NULLS LAST.
    parts << (k.noCase ? QStringLiteral("lower(%1)").arg(col) : col) +
                 (k.descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
  }
  // Server names are at most 63 bytes: the index is named by a digest of its full name.
  const QByteArray digest =
      QCryptographicHash::hash(indexName(physical, ix.name).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(24);
  // The prefix and 24 hexadecimal digits make 30 bytes, however long the table and index names
  // are. Only a primary index enforces uniqueness.
  serverDdl(QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
                .arg(ix.option == IndexOption::Primary ? QStringLiteral("UNIQUE ") : QString(),
                     sql::quoteIdent(QStringLiteral("_fvix_") + QString::fromLatin1(digest)),
                     sql::quoteIdent(physical), parts.join(QLatin1String(", "))),
            physical);
}

// Gives a logical table its counter and its catalogue entry; the physical table is created
// separately. A name already present in another case is refused by the unique index when the entry
// is inserted.
void Database::Impl::createServerTable(const QString& logical, const QString& kind,
                                       const QString& prefix, const QString& clientId,
                                       const QString& physical, const TableDef& def) {
  numberBlocks.remove(logical.toLower());  // numbers of a table of the name dropped before
  // The sequence is named by a running number, such as _fvseq_12, so its name depends on neither
  // the length nor the characters of the table's name and is not used twice.
  const QVector<Row> id = pg->query(QStringLiteral("SELECT nextval('_fv_counters')"));
  const QString seq = QStringLiteral("_fvseq_") + id.value(0).value(0).toString();
  serverDdl(QStringLiteral("CREATE SEQUENCE %1").arg(sql::quoteIdent(seq)), logical);
  (void)def;
  pg->query(QStringLiteral("INSERT INTO _fv_catalog(name, kind, prefix, client, physical, seq) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {logical, kind, prefix.isEmpty() ? QVariant() : QVariant(prefix),
             kind == QLatin1String("client") ? QVariant(clientId) : QVariant(), physical, seq},
            logical);
}

// Removes a logical table. The sequence and the unquoted physical name are read first, since the
// catalogue row holding them is deleted at the end.
void Database::Impl::dropServerTable(const Resolved& r) {
  // Numbers still held for this table must not reach a later table of the same name.
  numberBlocks.remove(r.logical.toLower());
  const QVector<Row> seq = pg->query(
      QStringLiteral("SELECT seq, physical FROM _fv_catalog WHERE lower(name) = lower(?)"),
      {r.logical});
  // Other partitions may still use the physical table, so only this partition's rows go and the
  // table stays.
  if (r.partitioned) {
    pg->query(QStringLiteral("DELETE FROM %1 WHERE \"_part\" = ?").arg(r.physical), {r.partition},
              r.logical);
  } else {
    serverDdl(QStringLiteral("DROP TABLE %1").arg(r.physical), r.logical);
    // r.physical carries quotes and would match no row here, so the plain name from the catalogue
    // is used.
    pg->query(QStringLiteral("DELETE FROM _fv_physical WHERE physical = ?"),
              {seq.value(0).value(1)}, r.logical);
  }
  if (!seq.isEmpty())
    serverDdl(QStringLiteral("DROP SEQUENCE IF EXISTS %1").arg(sql::quoteIdent(seq[0][0].toString())),
              r.logical);
  pg->query(QStringLiteral("DELETE FROM _fv_catalog WHERE lower(name) = lower(?)"), {r.logical},
            r.logical);
}

// Takes a single number straight from the server. It draws on the same sequence as
// takeServerNumbers(), so the two never give the same number, but one taken here can be higher
// than those still waiting in a block.
qint64 Database::Impl::nextServerAutoInc(const QString& logical) {
  // A sequence: numbers are taken outside the caller's transaction, so no insert of another
  // session waits for it; a number of a transaction rolled back is not handed out again.
  const QVector<Row> rows = pg->query(
      QStringLiteral("SELECT nextval(CAST(seq AS regclass)) FROM _fv_catalog WHERE lower(name) = lower(?)"),
      {logical}, logical);
  if (rows.isEmpty())
    throw DbError(ErrorCode::General, QStringLiteral("Table %1 does not exist").arg(logical.left(70)));
  return rows[0].value(0).toLongLong();
}

// Returns a row id and an AutoInc number, the latter 0 when autoInc is false. They come from a
// block held in memory, and the next block is requested before this one runs out, so most inserts
// wait for no round trip. Numbers left in a dropped block become gaps.
std::pair<qint64, qint64> Database::Impl::takeServerNumbers(const QString& logical,
                                                          const QString& physical, bool autoInc) {
  NumberBlock& b = numberBlocks[logical.toLower()];
  // The statement for the next block, each block twice the last (up to 256).
  const auto bindNextBlock = [&b, autoInc] {
    // A block of 64 is followed by 128, then 256, then 256 again: small for a few inserts, large
    // for a long run.
    b.size = qMin(b.size * 2, 256);
    // Positions follow the question marks of the statement, so the count is the third parameter
    // with an AutoInc sequence and the second without one.
    int at = 1;
    b.ask->bind(at++, b.ridSequence);
    if (autoInc) b.ask->bind(at++, b.autoIncSequence);
    b.ask->bind(at++, b.size);
  };
  if (b.next >= b.numbers.size()) {
    // The first use for this table looks up the sequence names and prepares the statement, both
    // kept for later blocks. The statement's shape is fixed by autoInc here, so later calls for
    // the table must pass the same value.
    if (b.ridSequence.isEmpty()) {
      const QVector<Row> rows = pg->query(
          QStringLiteral("SELECT pg_get_serial_sequence(?, '_rid'), "
                         "(SELECT seq FROM _fv_catalog WHERE lower(name) = lower(?))"),
          {physical, logical}, logical);
      if (rows.isEmpty() || rows[0].value(0).isNull() || (autoInc && rows[0].value(1).isNull()))
        throw DbError(ErrorCode::General,
                      QStringLiteral("Table %1 does not exist").arg(logical.left(70)));
      b.ridSequence = rows[0].value(0).toString();
      b.autoIncSequence = rows[0].value(1).toString();
      portable::Compiled c = portable::compileForServer(
          QStringLiteral("SELECT nextval(CAST(? AS regclass)), %1 FROM generate_series(1, ?)")
              .arg(autoInc ? QStringLiteral("nextval(CAST(? AS regclass))") : QStringLiteral("0")));
      b.ask = std::make_shared<pg::Stmt>(pg.get(), std::move(c.text), c.names);
    }
    QVector<Row> rows;
    // 0 means that nothing was sent ahead. The exchange clears the request before the answer is
    // read, so an error there does not leave an old request to be waited for again.
    if (b.request) {
      rows = pg->answerOf(std::exchange(b.request, 0));
    } else {
      bindNextBlock();
      while (b.ask->step()) rows << Row{b.ask->value(0), b.ask->value(1)};
      b.ask->reset();
    }
    b.numbers.clear();
    for (const Row& r : rows)
      b.numbers.push_back({r.value(0).toLongLong(), r.value(1).toLongLong()});
    // In the order taken (each sequence gives rising numbers within the statement).
    std::sort(b.numbers.begin(), b.numbers.end());
    b.next = 0;
    if (b.numbers.isEmpty())
      throw DbError(ErrorCode::General, QStringLiteral("Table %1 gave no numbers").arg(logical.left(70)));
  }
  // With a block of 16 the request goes out while the eighth number is being handed out, leaving
  // eight to use while the server answers. An outstanding request keeps later calls from sending
  // another.
  if (!b.request && 2 * (b.next + 1) >= b.numbers.size()) {
    bindNextBlock();
    b.request = pg->newRequest();
    b.ask->sendAhead(-1, b.request);
  }
  return b.numbers[b.next++];
}

// The text describes which transactions are visible to the statement, so two equal texts mean that
// no other session's commit became visible in between.
QString Database::Impl::serverSnapshot() {
  const QVector<Row> rows = pg->query(QStringLiteral("SELECT CAST(pg_current_snapshot() AS TEXT)"));
  return rows.value(0).value(0).toString();
}

// Refreshes the planner's statistics for tables that received many rows. It goes through
// serverDdl() because the server lets a table's owner analyse it, and it never throws, as the
// commit has already succeeded.
void Database::Impl::analyseAfterCommit() noexcept {
  // The tally is emptied before the work, so a table whose analysis fails is not tried again after
  // the next commit.
  const QHash<QString, SentAhead> sent = std::exchange(rowsSentAhead, {});
  for (auto it = sent.constBegin(); it != sent.constEnd(); ++it) {
    if (it.value().rows < kAnalyseAfterRows) continue;
    try {
      serverDdl(QStringLiteral("ANALYZE ") + it.key() + it.value().columns,
                QStringLiteral("analysing"));
    } catch (...) {
      // the statistics stay as they were until the server's own analysis: slower, not wrong
    }
  }
}

// The function name goes into the SQL text unescaped, so it must be a fixed name from the code.
// The result has a meaning only for functions that return a boolean, such as the pg_try ones. The
// number is cut to its low 32 bits: 4294967297 takes the same lock as 1.
bool Database::Impl::serverLock(const char* fn, const QString& space, qint64 number) const {
  const QVector<Row> r = pg->query(QStringLiteral("SELECT %1(?, ?)").arg(QLatin1String(fn)),
                                   {qlonglong(lockKey(space)), qlonglong(qint32(number))});
  return !r.isEmpty() && r[0].value(0).toLongLong() != 0;
}

// With the connection gone there is nothing to release, since the server drops session locks when
// the session ends. Otherwise space and number must be those used for locking, and a lock taken
// twice needs two releases.
void Database::Impl::serverUnlock(const char* fn, const QString& space, qint64 number) const {
  if (!pg || !pg->isOpen()) return;
  pg->query(QStringLiteral("SELECT %1(?, ?)").arg(QLatin1String(fn)),
            {qlonglong(lockKey(space)), qlonglong(qint32(number))});
}

}  // namespace fvdb
