// The server driver's DDL: the catalogue's tables generated from their one definition, the
// set-up of an empty database at the first connect, and the physical tables and indexes of the
// logical tables in the server's types, with the order the cursors read in.
#include <libpq-fe.h>

#include <QCryptographicHash>

#include "platform/db/Sql.h"
#include "platform/db/driver/Catalogue.h"
#include "platform/db/server/ServerConnection.h"

namespace fvdb::server {

namespace server_ddl_detail {

// The layout of the program's own tables on the server; a database set up by a later
// release (a higher number) is refused.
constexpr int kLayout = 1;

// One setup at a time: the key of the transaction lock the first connects take.
constexpr qint64 kSetupLockKey = 0x46563230313501LL;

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
  return QStringLiteral("BYTEA");
}

// The functions the portable form relies on that the server lacks.
const char* kFunctions[] = {
    "CREATE SEQUENCE _fv_counters",
    // The whole number a text holds (see the file driver's function of the same name).
    "CREATE FUNCTION fv_digits(x TEXT) RETURNS BIGINT LANGUAGE sql IMMUTABLE AS $f$ "
    "SELECT CASE WHEN btrim(x, E' \\t\\n\\r\\013\\f') ~ '^([0-9]{1,18}|[+-][0-9]{1,18})$' "
    "THEN CAST(btrim(x, E' \\t\\n\\r\\013\\f') AS BIGINT) ELSE 0 END $f$",
    // Positions and lengths of whole-number columns (BIGINT) are taken as the file takes them.
    "CREATE FUNCTION substr(x TEXT, f BIGINT, n BIGINT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$f$ SELECT pg_catalog.substr(x, CAST(f AS INTEGER), CAST(n AS INTEGER)) $f$",
    "CREATE FUNCTION substr(x TEXT, f BIGINT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$f$ SELECT pg_catalog.substr(x, CAST(f AS INTEGER)) $f$",
};

}  // namespace server_ddl_detail

using namespace server_ddl_detail;

// Text keys compare byte by byte ("C"); a key that ignores case is unique by its lower() form
// through an index of its own; the counter is the name of the table's sequence.
QStringList catalogueDdl() {
  QStringList out;
  for (const driver::CatalogueTable& t : driver::catalogueTables()) {
    QStringList cols, after;
    for (const driver::CatalogueColumn& c : t.columns) {
      if (c.kind == driver::CatalogueColumn::Counter) {
        cols << ServerConnection::counterColumnName() + QStringLiteral(" TEXT NOT NULL");
        continue;
      }
      cols << c.name + QStringLiteral(" TEXT") +
                  (c.key || c.caseless ? QStringLiteral(" COLLATE \"C\"") : QString()) +
                  (c.notNull ? QStringLiteral(" NOT NULL") : QString()) +
                  (c.key && !c.caseless ? QStringLiteral(" PRIMARY KEY") : QString());
      if (c.key && c.caseless)
        after << QStringLiteral("CREATE UNIQUE INDEX %1_%2 ON %1(lower(%2))").arg(t.name, c.name);
    }
    out << QStringLiteral("CREATE TABLE %1(%2)").arg(t.name, cols.join(QStringLiteral(", ")));
    out += after;
  }
  for (const char* f : kFunctions) out << QString::fromUtf8(f);
  return out;
}

void ServerConnection::ddl(const QString& sql, const QString& context) {
  if (ownerRole_.isEmpty()) return conn_->exec(sql, context);
  conn_->exec(QStringLiteral("SET ROLE ") + sql::quoteIdent(ownerRole_), context);
  try {
    conn_->exec(sql, context);
  } catch (...) {
    if (!conn_->inTransaction() || PQtransactionStatus(conn_->handle()) != PQTRANS_INERROR)
      PQclear(PQexec(conn_->handle(), "RESET ROLE"));
    throw;
  }
  conn_->exec(QStringLiteral("RESET ROLE"), context);
}

void ServerConnection::ensureCatalogue() {
  auto layout = [this]() -> int {
    const QVector<Row> r = conn_->query(QStringLiteral(
        "SELECT value FROM _fv_meta WHERE key = 'layout' AND to_regclass('_fv_meta') IS NOT NULL"));
    return r.isEmpty() ? 0 : r[0].value(0).toInt();
  };
  const QVector<Row> exists =
      conn_->query(QStringLiteral("SELECT to_regclass('_fv_meta') IS NOT NULL"));
  int have = exists.value(0).value(0).toLongLong() ? layout() : 0;
  if (have == 0) {
    conn_->exec(QStringLiteral("BEGIN"), QStringLiteral("setting up the database"));
    try {
      conn_->exec(QStringLiteral("SELECT pg_catalog.pg_advisory_xact_lock(%1)").arg(kSetupLockKey));
      const QVector<Row> again =
          conn_->query(QStringLiteral("SELECT to_regclass('_fv_meta') IS NOT NULL"));
      if (!again.value(0).value(0).toLongLong()) {
        // Only an empty database is set up: tables of anything else there mean it is not a
        // database made for this program, and nothing of ours is written into it.
        const QVector<Row> other = conn_->query(QStringLiteral(
            "SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema()"));
        if (other.value(0).value(0).toLongLong() > 0)
          throw DbError(ErrorCode::General,
                        QStringLiteral("The database on the server holds tables of another "
                                       "program; this program needs an empty database of its "
                                       "own."));
        for (const QString& stmt : catalogueDdl())
          ddl(stmt, QStringLiteral("setting up the database"));
        conn_->query(QStringLiteral("INSERT INTO _fv_meta(key, value) VALUES ('layout', ?)"),
                     {QString::number(kLayout)});
      }
      conn_->exec(QStringLiteral("COMMIT"), QStringLiteral("setting up the database"));
    } catch (...) {
      conn_->noteWrite();
      PQclear(PQexec(conn_->handle(), "ROLLBACK"));
      throw;
    }
    have = layout();
  }
  if (have > kLayout)
    throw DbError(ErrorCode::General,
                  QStringLiteral("The database on the server was set up by a later release of "
                                 "this program; update the program to use it."));
  hasCatalogue_ = true;
}

void ServerConnection::createPhysical(const QString& physical, bool partitioned, bool memory,
                                      const TableDef& def) {
  if (memory) return scratch_.createPhysical(physical, partitioned, true, def);
  QStringList cols{QStringLiteral("\"_rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")};
  if (partitioned) cols << QStringLiteral("\"_part\" TEXT COLLATE \"C\" NOT NULL");
  for (const FieldDef& f : def.fields) cols << sql::quoteIdent(f.name) + u' ' + serverType(f.type);
  ddl(QStringLiteral("CREATE TABLE %1(%2)")
          .arg(sql::quoteIdent(physical), cols.join(QLatin1String(", "))),
      physical);
  for (const IndexDef& ix : def.indexes) createIndex(physical, partitioned, def, ix);
  if (partitioned && def.indexes.isEmpty()) {
    ddl(QStringLiteral("CREATE INDEX %1 ON %2(\"_part\")")
            .arg(sql::quoteIdent(QStringLiteral("_fvix_") + physical + QStringLiteral("__part")),
                 sql::quoteIdent(physical)),
        physical);
  }
}

void ServerConnection::createIndex(const QString& physical, bool partitioned, const TableDef& def,
                                   const IndexDef& ix) {
  const QVector<driver::IndexKey> keys = Database::indexKeys(
      driver::Resolved{QString(), QString(), partitioned, false, QString(), def}, ix.name);
  // The order the cursors read in: case-insensitive text by lower(), nulls lowest (first
  // going up, last going down), the row id last except in a unique key.
  QStringList parts;
  if (partitioned) parts << QStringLiteral("\"_part\"");
  for (const driver::IndexKey& k : keys) {
    if (ix.option == IndexOption::Primary && k.column == QLatin1String("_rid")) continue;
    const QString col = sql::quoteIdent(k.column);
    parts << (k.noCase ? QStringLiteral("lower(%1)").arg(col) : col) +
                 (k.descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
  }
  // Server names are at most 63 bytes: the index is named by a digest of its full name.
  const QString fullName = QStringLiteral("_fvix_%1_%2_%3").arg(physical.size()).arg(physical, ix.name);
  const QByteArray digest =
      QCryptographicHash::hash(fullName.toUtf8(), QCryptographicHash::Sha1).toHex().left(24);
  ddl(QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
          .arg(ix.option == IndexOption::Primary ? QStringLiteral("UNIQUE ") : QString(),
               sql::quoteIdent(QStringLiteral("_fvix_") + QString::fromLatin1(digest)),
               sql::quoteIdent(physical), parts.join(QLatin1String(", "))),
      physical);
}

}  // namespace fvdb::server
