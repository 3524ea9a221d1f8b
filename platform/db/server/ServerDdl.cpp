// The server driver's DDL: the catalogue's tables generated from their one definition, the
// set-up of an empty database at the first connect (the program's schema and its catalogue),
// the move of a database an earlier release set up in public into that schema, and the
// physical tables and indexes of the logical tables in the server's types, with the order the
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
// function's body is read with the caller's search path: every name in it is qualified. Totals
// calls it for every return: a text of digits only (a TIN as stored) is told by ltrim() and
// cast as it is, and only another text is trimmed and matched; a pattern with an alternative
// costs ten times that. Marked safe for the server's parallel workers, so that a sum over a
// large table is shared out as the same sum without it would be.
QString digitsBody() {
  return QStringLiteral(
      "SELECT CASE WHEN pg_catalog.ltrim(x, '0123456789') OPERATOR(pg_catalog.=) '' THEN CASE "
      "WHEN pg_catalog.length(x) OPERATOR(pg_catalog.>=) 1 AND pg_catalog.length(x) "
      "OPERATOR(pg_catalog.<=) 18 THEN CAST(x AS BIGINT) ELSE 0 END WHEN pg_catalog.btrim(x, "
      "E' \\t\\n\\r\\013\\f') OPERATOR(pg_catalog.~) '^[+-]?[0-9]{1,18}$' THEN "
      "CAST(pg_catalog.btrim(x, E' \\t\\n\\r\\013\\f') AS BIGINT) ELSE 0 END");
}

QString digitsFunction(const char* create) {
  return QString::fromLatin1(create) + u' ' + inSchema(QStringLiteral("fv_digits")) +
         QStringLiteral("(x TEXT) RETURNS BIGINT LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ ") +
         digitsBody() + QStringLiteral(" $f$");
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

// The table of the outcomes of saves (pg::Conn::Told): a save's token, the rows a statement
// changed and the row it inserted, and when, so that a token a session that died left behind
// can go.
static QString outcomesDdl() {
  return QStringLiteral(
             "CREATE TABLE %1(token TEXT COLLATE \"C\" PRIMARY KEY, changes BIGINT, rid BIGINT, "
             "made TIMESTAMPTZ NOT NULL DEFAULT pg_catalog.now())")
      .arg(QLatin1StringView(kOutcomes));
}

QStringList catalogueDdl() {
  QStringList out;
  for (const driver::CatalogueTable& t : driver::catalogueTables()) out += catalogueTableDdl(t);
  out << outcomesDdl();
  // The numbers of the counters' sequences, and the function the portable form relies on that
  // the server lacks.
  out << QStringLiteral("CREATE SEQUENCE ") + inSchema(QStringLiteral("_fv_counters"));
  out << digitsFunction("CREATE FUNCTION");
  return out;
}

void ServerConnection::ddl(const QString& sql, const QString& context) {
  if (ownerRole_.isEmpty()) {
    conn_->exec(sql, context);
    return;
  }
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
           QStringLiteral("SELECT schemaname, tablename FROM pg_catalog.pg_tables WHERE tablename "
                          "IN ('_fv_meta', '_fv_outcomes') AND schemaname IN ('public', '%1')")
               .arg(QLatin1StringView(kSchema)))) {
    const bool ours = r.value(0).toString() == QLatin1StringView(kSchema);
    if (r.value(1).toString() == QLatin1String("_fv_outcomes"))
      at.outcomes = at.outcomes || ours;
    else if (ours)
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
  movingBusy_ = false;
  MetaAt at = metaAt(*conn_);
  if (!at.ours || !at.outcomes) {
    const QString context = QStringLiteral("setting up the database");
    conn_->exec(QStringLiteral("BEGIN"), context);
    try {
      conn_->exec(QStringLiteral("SELECT pg_catalog.pg_advisory_xact_lock(%1)").arg(kSetupLockKey),
                  context);
      at = metaAt(*conn_);  // (another session may have done it meanwhile)
      if (!at.ours && at.earlier)
        moveIntoSchema();
      else if (!at.ours)
        setUp();
      // (a database this program set up before it kept the outcomes of saves gets the table)
      if (!metaAt(*conn_).outcomes &&
          layoutIn(*conn_, inSchema(QStringLiteral("_fv_meta"))) <= kLayout)
        ddl(outcomesDdl(), context);
      conn_->exec(QStringLiteral("COMMIT"), context);
    } catch (const DbError& e) {
      conn_->noteWrite();
      PQclear(PQexec(conn_->handle(), "ROLLBACK"));
      if (e.code() == ErrorCode::TableLocked && movingBusy_) throw inUse(e);
      throw;
    }
  }
  if (layoutIn(*conn_, inSchema(QStringLiteral("_fv_meta"))) > kLayout) throw laterRelease();
  hasCatalogue_ = true;
  refreshDigitsFunction();
  conn_->setOutcomesKept(true);
  // The tokens of saves a session that died left behind (a live one drops its own); tidying
  // only, which waits for no standby.
  conn_->exec(QStringLiteral("BEGIN; SET LOCAL synchronous_commit = local; DELETE FROM %1 WHERE "
                             "made < pg_catalog.now() - INTERVAL '7 days'; COMMIT")
                  .arg(QLatin1StringView(kOutcomes)),
              QStringLiteral("setting up the database"));
}

// The move of an earlier release's tables gave up waiting for another session that holds one
// of them: said so, with the sessions the server names (once the move is undone; a role sees
// the others' role and program, not always where they are).
DbError ServerConnection::inUse(const DbError& e) {
  QStringList who;
  // (the server's own catalogue views, read as they are: outside the portable form)
  PGresult* r = PQexec(
      conn_->handle(),
      "SELECT DISTINCT a.usename, COALESCE(a.application_name, ''), "
      "COALESCE(pg_catalog.host(a.client_addr), ''), a.pid FROM pg_catalog.pg_locks l JOIN "
      "pg_catalog.pg_stat_activity a ON a.pid = l.pid WHERE l.pid <> pg_catalog.pg_backend_pid() "
      "AND l.database = (SELECT oid FROM pg_catalog.pg_database WHERE datname = "
      "pg_catalog.current_database()) AND l.relation IN (SELECT c.oid FROM pg_catalog.pg_class c "
      "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public') "
      "ORDER BY 4");
  for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i) {
    QStringList detail;
    if (*PQgetvalue(r, i, 1))
      detail << QStringLiteral("program %1").arg(QString::fromUtf8(PQgetvalue(r, i, 1)));
    if (*PQgetvalue(r, i, 2))
      detail << QStringLiteral("from %1").arg(QString::fromUtf8(PQgetvalue(r, i, 2)));
    detail << QStringLiteral("server process %1").arg(QString::fromUtf8(PQgetvalue(r, i, 3)));
    who << QStringLiteral("the role %1 (%2)")
               .arg(QString::fromUtf8(PQgetvalue(r, i, 0)), detail.join(QStringLiteral(", ")));
  }
  PQclear(r);
  return DbError(ErrorCode::TableLocked,
                 QStringLiteral("The database on the server was set up by an earlier release of "
                                "this program, which kept its tables in the schema public; this "
                                "release moves them into the schema %1 at its first start, but "
                                "the database is in use by %2. Have everyone leave the program "
                                "(the earlier release too) and start it again. (%3)")
                     .arg(QLatin1StringView(kSchema),
                          who.isEmpty() ? QStringLiteral("another session (the server does not "
                                                         "say which)")
                                        : who.join(QStringLiteral(", ")),
                          e.message()));
}

// A database set up by an earlier build keeps the body of fv_digits it was given: the current
// one takes its place (the answers are the same, only sooner) where this role may replace it;
// where it may not, the earlier body goes on answering.
void ServerConnection::refreshDigitsFunction() {
  const QVector<Row> r =
      conn_->query(QStringLiteral("SELECT prosrc, proparallel FROM pg_catalog.pg_proc WHERE oid = "
                                  "to_regprocedure(?)"),
                   {inSchema(QStringLiteral("fv_digits(text)"))});
  if (r.isEmpty() ||
      (r[0].value(0).toString().trimmed() == digitsBody() && r[0].value(1).toString() == u's'))
    return;
  try {
    ddl(digitsFunction("CREATE OR REPLACE FUNCTION"), QStringLiteral("setting up the database"));
  } catch (const DbError& e) {
    if (e.connectionLost()) throw;
  }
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

// A database an earlier release set up (layout 1) holds the program's objects in public: they
// move into the program's schema, in the set-up transaction and as the owner role, with their
// rows, indexes, identity sequences and counters. public keeps only a _fv_meta of the new
// layout, so that an earlier release refuses the database as a later release's instead of
// setting up a fresh one beside it.
void ServerConnection::moveIntoSchema() {
  const auto refused = [this](const DbError& e) {
    // Another session holds one of the tables (it reads it): the move waited its time and
    // gave up; the database is in use, not out of the role's reach (see inUse).
    if (e.code() == ErrorCode::TableLocked) {
      movingBusy_ = true;
      return e;
    }
    return DbError(e.code(),
                   QStringLiteral("The database on the server was set up by an earlier release "
                                  "of this program, which kept its tables in the schema public; "
                                  "this release keeps them in the schema %1 and moves them there "
                                  "at its first connect, which the role %2 may not do (%3). "
                                  "Connect once as the role that owns the database or as a "
                                  "member of it, the role the tables were made as.")
                       .arg(QLatin1StringView(kSchema), QString::fromUtf8(PQuser(conn_->handle())),
                            e.message()));
  };
  int old = 0;
  try {
    old = layoutIn(*conn_, QStringLiteral("public._fv_meta"));
  } catch (const DbError& e) {
    throw refused(e);
  }
  if (old > kLayout) throw laterRelease();
  if (old != 1)
    throw DbError(ErrorCode::General,
                  QStringLiteral("The database on the server was moved into the schema %1 by "
                                 "this program, but that schema holds none of its tables; "
                                 "restore the database from its backup.")
                      .arg(QLatin1StringView(kSchema)));
  createSchema();
  try {
    const QString to = QStringLiteral(" SET SCHEMA ") + QLatin1StringView(kSchema);
    QStringList steps;
    for (const char* t : {"_fv_physical", "_fv_catalog"})
      steps << QStringLiteral("ALTER TABLE public.%1").arg(QLatin1StringView(t)) + to;
    // Every physical table and every counter the catalogue names (those that exist); a
    // table's indexes and its identity sequence go with it.
    for (const Row& r : conn_->query(QStringLiteral(
             "SELECT tablename FROM pg_catalog.pg_tables WHERE schemaname = 'public' AND "
             "tablename IN (SELECT physical FROM public._fv_physical)")))
      steps << QStringLiteral("ALTER TABLE public.") + sql::quoteIdent(r.value(0).toString()) + to;
    for (const Row& r : conn_->query(
             QStringLiteral("SELECT sequencename FROM pg_catalog.pg_sequences WHERE schemaname = "
                            "'public' AND (sequencename = '_fv_counters' OR sequencename IN "
                            "(SELECT %1 FROM public._fv_catalog))")
                 .arg(counterColumnName())))
      steps << QStringLiteral("ALTER SEQUENCE public.") + sql::quoteIdent(r.value(0).toString()) +
                   to;
    const QVector<Row> fn = conn_->query(
        QStringLiteral("SELECT to_regprocedure('public.fv_digits(text)') IS NOT NULL, "
                       "to_regprocedure('public.substr(text, bigint, bigint)') IS NOT NULL, "
                       "to_regprocedure('public.substr(text, bigint)') IS NOT NULL"));
    if (fn.value(0).value(0).toLongLong()) {
      steps << QStringLiteral("ALTER FUNCTION public.fv_digits(TEXT)") + to;
      steps << digitsFunction("CREATE OR REPLACE FUNCTION");  // the body qualified
    } else {
      steps << digitsFunction("CREATE FUNCTION");
    }
    // The server's own substr serves every call now (the positions narrowed where written).
    if (fn.value(0).value(1).toLongLong())
      steps << QStringLiteral("DROP FUNCTION public.substr(TEXT, BIGINT, BIGINT)");
    if (fn.value(0).value(2).toLongLong())
      steps << QStringLiteral("DROP FUNCTION public.substr(TEXT, BIGINT)");
    for (const driver::CatalogueTable& t : driver::catalogueTables())
      if (t.layoutRecord) steps += catalogueTableDdl(t);
    const QString meta = inSchema(QStringLiteral("_fv_meta"));
    steps << QStringLiteral(
                 "INSERT INTO %1(key, value) SELECT key, value FROM public._fv_meta "
                 "WHERE key <> 'layout'")
                 .arg(meta);
    steps << QStringLiteral("DELETE FROM public._fv_meta");
    for (const QString& at : {meta, QStringLiteral("public._fv_meta")})
      steps << QStringLiteral("INSERT INTO %1(key, value) VALUES ('layout', '%2')")
                   .arg(at)
                   .arg(kLayout);
    ddl(steps.join(QStringLiteral("; ")), QStringLiteral("moving the program's tables"));
  } catch (const DbError& e) {
    throw refused(e);
  }
}

void ServerConnection::createPhysical(const QString& physical, bool partitioned, bool memory,
                                      const TableDef& def) {
  if (memory) return scratch().createPhysical(physical, partitioned, true, def);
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
  const QVector<driver::IndexKey> keys = layer::indexKeys(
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
