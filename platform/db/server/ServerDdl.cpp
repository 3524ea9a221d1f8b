// The server driver's DDL: the catalogue's tables generated from their one definition, the
// set-up of an empty database at the first connect (the program's schema and its catalogue),
// and the physical tables and indexes of the logical tables in the server's types, with the order the
// cursors read in. Everything is created named with the program's schema (kSchema).
#include <libpq-fe.h>

#include <QCryptographicHash>

#include "platform/db/Sql.h"
#include "platform/db/driver/Catalogue.h"
#include "platform/db/server/Schema.h"
#include "platform/db/server/ServerConnection.h"

namespace fvdb::server {

namespace server_ddl_detail {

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

// The whole number a text holds (see the file driver's function of the same name). A SQL
// function's body is read with the caller's search path: every name in it is qualified.
QString digitsFunction(const char* create) {
  return QString::fromLatin1(create) + u' ' + inSchema(QStringLiteral("fv_digits")) +
         QStringLiteral(
             "(x TEXT) RETURNS BIGINT LANGUAGE sql IMMUTABLE AS $f$ SELECT CASE WHEN "
             "pg_catalog.btrim(x, E' \\t\\n\\r\\013\\f') OPERATOR(pg_catalog.~) "
             "'^([0-9]{1,18}|[+-][0-9]{1,18})$' THEN CAST(pg_catalog.btrim(x, "
             "E' \\t\\n\\r\\013\\f') AS BIGINT) ELSE 0 END $f$");
}

DbError laterRelease() {
  return DbError(ErrorCode::General,
                 QStringLiteral("The database on the server was set up by a later release of "
                                "this program; update the program to use it."));
}

// One catalogue table: text keys compare byte by byte ("C"); a key that ignores case is unique
// by its lower() form through an index of its own; the counter is the name of the table's
// sequence.
QStringList catalogueTableDdl(const driver::CatalogueTable& t) {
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
      after << QStringLiteral("CREATE UNIQUE INDEX %1_%2 ON %3(pg_catalog.lower(%2))")
                   .arg(t.name, c.name, inSchema(t.name));
  }
  return QStringList{QStringLiteral("CREATE TABLE %1(%2)")
                         .arg(inSchema(t.name), cols.join(QStringLiteral(", ")))} +
         after;
}

}  // namespace server_ddl_detail

using namespace server_ddl_detail;

QStringList catalogueDdl() {
  QStringList out;
  for (const driver::CatalogueTable& t : driver::catalogueTables()) out += catalogueTableDdl(t);
  // The numbers of the counters' sequences, and the function the portable form relies on that
  // the server lacks.
  out << QStringLiteral("CREATE SEQUENCE ") + inSchema(QStringLiteral("_fv_counters"));
  out << digitsFunction("CREATE FUNCTION");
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

// Read from the server's catalogue, which takes no right on either schema.
ServerConnection::MetaAt ServerConnection::metaAt(pg::Conn& conn) {
  MetaAt at;
  for (const Row& r : conn.query(
           QStringLiteral("SELECT schemaname FROM pg_catalog.pg_tables WHERE tablename = "
                          "'_fv_meta' AND schemaname IN ('public', '%1')")
               .arg(QLatin1StringView(kSchema)))) {
    if (r.value(0).toString() == QLatin1StringView(kSchema))
      at.ours = true;
    else
      at.earlier = true;
  }
  return at;
}

// The layout a _fv_meta records (0: none).
int ServerConnection::layoutIn(pg::Conn& conn, const QString& meta) {
  const QVector<Row> r =
      conn.query(QStringLiteral("SELECT value FROM %1 WHERE key = 'layout'").arg(meta));
  return r.isEmpty() ? 0 : r[0].value(0).toInt();
}

void ServerConnection::ensureCatalogue() {
  MetaAt at = metaAt(*conn_);
  if (!at.ours) {
    const QString context = QStringLiteral("setting up the database");
    conn_->exec(QStringLiteral("BEGIN"), context);
    try {
      conn_->exec(QStringLiteral("SELECT pg_catalog.pg_advisory_xact_lock(%1)").arg(kSetupLockKey),
                  context);
      at = metaAt(*conn_);  // (another session may have done it meanwhile)
      if (!at.ours) setUp();
      conn_->exec(QStringLiteral("COMMIT"), context);
    } catch (...) {
      conn_->noteWrite();
      PQclear(PQexec(conn_->handle(), "ROLLBACK"));
      throw;
    }
  }
  if (layoutIn(*conn_, inSchema(QStringLiteral("_fv_meta"))) > kLayout) throw laterRelease();
  hasCatalogue_ = true;
}

// Only an empty database is set up: tables of anything else there (in public or in a schema
// of the program's name made beforehand) mean it is not a database made for this program, and
// nothing of ours is written into it.
void ServerConnection::setUp() {
  const QString context = QStringLiteral("setting up the database");
  const QVector<Row> other = conn_->query(
      QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname IN ('public', "
                     "'%1')")
          .arg(QLatin1StringView(kSchema)));
  if (other.value(0).value(0).toLongLong() > 0)
    throw DbError(ErrorCode::General,
                  QStringLiteral("The database on the server holds tables of another program; "
                                 "this program needs an empty database of its own."));
  createSchema();
  for (const QString& stmt : catalogueDdl()) ddl(stmt, context);
  conn_->query(QStringLiteral("INSERT INTO %1(key, value) VALUES ('layout', ?)")
                   .arg(inSchema(QStringLiteral("_fv_meta"))),
               {QString::number(kLayout)}, context);
}

// The schema, owned by the owner role, unless the administrator made it already (creating one
// takes the right to create in the database, which a member may not have).
void ServerConnection::createSchema() {
  const QVector<Row> have = conn_->query(
      QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = '%1'")
          .arg(QLatin1StringView(kSchema)));
  if (have.value(0).value(0).toLongLong() > 0) return;
  try {
    ddl(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + QLatin1StringView(kSchema),
        QStringLiteral("setting up the database"));
  } catch (const DbError& e) {
    throw DbError(e.code(),
                  QStringLiteral("The program's schema %1 could not be made in the database on "
                                 "the server (%2). Connect once as the role that owns the "
                                 "database or as a member of it, or have the server's "
                                 "administrator make it: CREATE SCHEMA %1 AUTHORIZATION "
                                 "<the role that owns the database>.")
                      .arg(QLatin1StringView(kSchema), e.message()));
  }
}

void ServerConnection::createPhysical(const QString& physical, bool partitioned, bool memory,
                                      const TableDef& def) {
  if (memory) return scratch_.createPhysical(physical, partitioned, true, def);
  QStringList cols{QStringLiteral("\"_rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")};
  if (partitioned) cols << QStringLiteral("\"_part\" TEXT COLLATE \"C\" NOT NULL");
  for (const FieldDef& f : def.fields) cols << sql::quoteIdent(f.name) + u' ' + serverType(f.type);
  ddl(QStringLiteral("CREATE TABLE %1(%2)")
          .arg(inSchema(sql::quoteIdent(physical)), cols.join(QLatin1String(", "))),
      physical);
  for (const IndexDef& ix : def.indexes) createIndex(physical, partitioned, def, ix);
  if (partitioned && def.indexes.isEmpty()) {
    ddl(QStringLiteral("CREATE INDEX %1 ON %2(\"_part\")")
            .arg(sql::quoteIdent(QStringLiteral("_fvix_") + physical + QStringLiteral("__part")),
                 inSchema(sql::quoteIdent(physical))),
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
    parts << (k.noCase ? QStringLiteral("pg_catalog.lower(%1)").arg(col) : col) +
                 (k.descending ? QStringLiteral(" DESC NULLS LAST")
                               : QStringLiteral(" NULLS FIRST"));
  }
  // Server names are at most 63 bytes: the index is named by a digest of its full name.
  const QString fullName = QStringLiteral("_fvix_%1_%2_%3").arg(physical.size()).arg(physical, ix.name);
  const QByteArray digest =
      QCryptographicHash::hash(fullName.toUtf8(), QCryptographicHash::Sha1).toHex().left(24);
  ddl(QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
          .arg(ix.option == IndexOption::Primary ? QStringLiteral("UNIQUE ") : QString(),
               sql::quoteIdent(QStringLiteral("_fvix_") + QString::fromLatin1(digest)),
               inSchema(sql::quoteIdent(physical)), parts.join(QLatin1String(", "))),
      physical);
}

}  // namespace fvdb::server
