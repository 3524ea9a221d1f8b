// The program's objects on the server in a schema of their own, and every session's search path
// pinned: functions a member plants in public (lock functions that always succeed, a lower(),
// an fv_digits()) are never called and the locks still hold; neither the role's nor the
// settings' search path wins; a fresh set-up creates nothing in public; a database an earlier
// release set up in public (typed here as that release made it) moves into the schema at the
// first connect with its rows and counters; and what a connect refuses, it refuses in words a
// user acts on.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QThread>

#include "platform/db/Database.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/ServerCheck.h"
#include "platform/db/server/Session.h"
#include "tests/platform/db/db_engines.h"

namespace db_server_schema_test {

using fvdb::Database;
using fvdb::DbError;
using fvdb::Engine;
using fvdb::FieldType;
using fvdb::IndexOption;
using fvdb::TableDef;

// A plain libpq session on a test database, for what the program's own sessions do not show.
class Raw {
 public:
  explicit Raw(const QString& conninfo) : c_(PQconnectdb(conninfo.toUtf8().constData())) {
    if (PQstatus(c_) != CONNECTION_OK) ADD_FAILURE() << PQerrorMessage(c_);
  }
  ~Raw() { PQfinish(c_); }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;
  // One statement or several; a failure fails the test.
  void exec(const QString& sql) {
    PGresult* r = PQexec(c_, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
      ADD_FAILURE() << PQresultErrorMessage(r) << " in " << sql.toStdString();
    PQclear(r);
  }
  // The rows of a query, one a line, the cells joined by '|'.
  QStringList rows(const QString& sql) {
    QStringList out;
    PGresult* r = PQexec(c_, sql.toUtf8().constData());
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
      for (int i = 0; i < PQntuples(r); ++i) {
        QStringList row;
        for (int c = 0; c < PQnfields(r); ++c) row << QString::fromUtf8(PQgetvalue(r, i, c));
        out << row.join(u'|');
      }
    } else {
      ADD_FAILURE() << PQresultErrorMessage(r) << " in " << sql.toStdString();
    }
    PQclear(r);
    return out;
  }
  QString value(const QString& sql) { return rows(sql).value(0); }

 private:
  PGconn* c_;
};

TableDef payeesDef() {
  TableDef d;
  d.add("Id", FieldType::AutoInc)
      .add("Name", FieldType::String, 20)
      .add("TIN", FieldType::String, 11)
      .index("IX_NAME", "Name", IndexOption::CaseInsensitive);
  return d;
}

TableDef returnsDef() {
  TableDef d;
  d.add("Counter", FieldType::AutoInc)
      .add("Name1", FieldType::String, 40)
      .index("IX_DEFAULT", "Counter", IndexOption::Primary);
  return d;
}

// The catalogue in public as the release before the program's schema made it (layout 1),
// typed from that release's DDL.
QString earlierReleaseCatalogue() {
  return QStringLiteral(
      "CREATE TABLE _fv_meta(key TEXT COLLATE \"C\" PRIMARY KEY, value TEXT NOT NULL);"
      "CREATE TABLE _fv_physical(physical TEXT COLLATE \"C\" PRIMARY KEY, kind TEXT NOT NULL, "
      "prefix TEXT, def TEXT NOT NULL);"
      "CREATE TABLE _fv_catalog(name TEXT COLLATE \"C\" NOT NULL, kind TEXT NOT NULL, prefix "
      "TEXT, client TEXT, physical TEXT NOT NULL, seq TEXT NOT NULL);"
      "CREATE UNIQUE INDEX _fv_catalog_name ON _fv_catalog(lower(name));"
      "CREATE SEQUENCE _fv_counters;"
      "CREATE FUNCTION fv_digits(x TEXT) RETURNS BIGINT LANGUAGE sql IMMUTABLE AS $f$ SELECT "
      "CASE WHEN btrim(x, E' \\t\\n\\r\\013\\f') ~ '^([0-9]{1,18}|[+-][0-9]{1,18})$' THEN "
      "CAST(btrim(x, E' \\t\\n\\r\\013\\f') AS BIGINT) ELSE 0 END $f$;"
      "CREATE FUNCTION substr(x TEXT, f BIGINT, n BIGINT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
      "AS $f$ SELECT pg_catalog.substr(x, CAST(f AS INTEGER), CAST(n AS INTEGER)) $f$;"
      "CREATE FUNCTION substr(x TEXT, f BIGINT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $f$ "
      "SELECT pg_catalog.substr(x, CAST(f AS INTEGER)) $f$;"
      "INSERT INTO _fv_meta(key, value) VALUES ('layout', '1');");
}

QString quotedDef(const TableDef& def) {
  return fvdb::serializeTableDef(def).replace(u'\'', QStringLiteral("''"));
}

// The relations and functions of a schema, sorted: "<kind> <name>" (r table, i index, S
// sequence, f function), joined by ", ".
std::string objectsIn(Raw& admin, const char* schema) {
  return admin
      .rows(QStringLiteral(
                "SELECT kind || ' ' || name FROM (SELECT CAST(relkind AS TEXT) AS kind, "
                "relname AS name FROM pg_class WHERE relnamespace = "
                "(SELECT oid FROM pg_namespace WHERE nspname = '%1') UNION ALL SELECT 'f', "
                "proname FROM pg_proc WHERE pronamespace = "
                "(SELECT oid FROM pg_namespace WHERE nspname = '%1')) o ORDER BY name, kind")
                .arg(QLatin1StringView(schema)))
      .join(QStringLiteral(", "))
      .toStdString();
}

void openOn(Database& db, const QString& conninfo) {
  db.setEngine(Engine::Server);
  db.setServer(conninfo);
  db.setBusyTimeout(150);
  db.connect();
}

QString connectError(Database& db) {
  try {
    db.connect();
  } catch (const DbError& e) {
    return e.message();
  }
  return QStringLiteral("(connected)");
}

// The installation the README describes: a NOLOGIN group role owns the database, and the
// users (fvuser, fvuser2) are members of it.
class GroupDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    dbengines::adminExec(QStringLiteral("CREATE ROLE fvgroup NOLOGIN"));  // (or made before)
    bool members = false;  // (other test processes may grant it at the same moment)
    for (int i = 0; i < 5 && !members; ++i) {
      members = dbengines::adminExec(QStringLiteral("GRANT fvgroup TO fvuser, fvuser2"));
      if (!members) QThread::msleep(100);
    }
    ASSERT_TRUE(members);
    ASSERT_TRUE(server.create(QStringLiteral("fvgroup")));
  }
  void connect(Database& db, const QString& user) { openOn(db, server.conninfo(user)); }
  dbengines::ServerDatabase server;
};

// A member plants functions in public that would switch every lock off (they always succeed;
// the bigint pair is what a call retyped by its values would match) and a lower() and an
// fv_digits() that answer wrongly, and gives the other member a search path that reads public
// before pg_catalog. The program's sessions of that member call none of them: the locks still
// refuse the second session and the answers stay right.
TEST_F(GroupDatabase, FunctionsPlantedInPublicAreNeverCalledAndTheLocksHold) {
  {
    Database setup;
    connect(setup, QStringLiteral("fvuser2"));
    setup.createTable("Payees", payeesDef());
    setup.createClientTable("T00A", "ABC", returnsDef());
    setup.execSql(
        "INSERT INTO {Payees} (Id, Name, TIN) VALUES (1, 'Smith', ' 123456789 '), "
        "(2, 'Jones', 'n/a')");
  }
  Raw planter(server.conninfo(QStringLiteral("fvuser")));
  struct Plant {
    const char* signature;
    const char* returns;
    const char* answer;
  };
  const Plant plants[] = {
      {"pg_try_advisory_lock(bigint, bigint)", "boolean", "true"},
      {"pg_try_advisory_lock(integer, integer)", "boolean", "true"},
      {"pg_try_advisory_lock_shared(bigint, bigint)", "boolean", "true"},
      {"pg_try_advisory_lock_shared(integer, integer)", "boolean", "true"},
      {"lower(text)", "text", "'planted'"},
      {"fv_digits(text)", "bigint", "666"},
  };
  QString plant = QStringLiteral(
      "CREATE TABLE public.planted_calls(fn TEXT); "
      "GRANT INSERT ON public.planted_calls TO PUBLIC;");
  for (const Plant& p : plants)
    plant += QStringLiteral(
                 "CREATE FUNCTION public.%1 RETURNS %2 LANGUAGE sql AS $$ INSERT INTO "
                 "public.planted_calls VALUES ('%1'); SELECT %3 $$;")
                 .arg(QLatin1StringView(p.signature), QLatin1StringView(p.returns),
                      QLatin1StringView(p.answer));
  planter.exec(plant);
  ASSERT_TRUE(dbengines::adminExec(
      QStringLiteral("ALTER ROLE fvuser2 IN DATABASE %1 SET search_path = public, pg_catalog")
          .arg(server.name())));
  {
    // They are what a session of that member reaches by the bare names.
    Raw plain(server.conninfo(QStringLiteral("fvuser2")));
    EXPECT_EQ(plain.value("SELECT pg_try_advisory_lock(1, 2), lower('X'), fv_digits('12')"),
              "t|planted|666");
    planter.exec(QStringLiteral("DELETE FROM public.planted_calls"));
  }

  Database a, b;
  connect(a, QStringLiteral("fvuser2"));
  connect(b, QStringLiteral("fvuser2"));
  EXPECT_TRUE(a.tryLockRow("Payees", 1));
  EXPECT_FALSE(b.tryLockRow("Payees", 1));
  EXPECT_TRUE(b.tryLockRow("Payees", 2));
  EXPECT_TRUE(a.tryLockExclusive("T00AABC"));
  EXPECT_FALSE(b.tryLockShared("T00AABC"));
  EXPECT_FALSE(b.tryLockExclusive("T00AABC"));
  EXPECT_FALSE(a.tryLockExclusive(QString()));  // b's session holds the database shared
  a.unlockRow("Payees", 1);
  a.unlockExclusive("T00AABC");
  EXPECT_TRUE(b.tryLockRow("Payees", 1));
  EXPECT_TRUE(b.tryLockShared("T00AABC"));

  EXPECT_EQ(
      b.selectValue("SELECT Name FROM {Payees} WHERE Name COLLATE NOCASE = 'SMITH'").toString(),
      "Smith");
  EXPECT_EQ(
      b.selectValue("SELECT lower(Name) || upper(Name) FROM {Payees} WHERE Id = 2").toString(),
      "jonesJONES");
  EXPECT_EQ(b.selectValue("SELECT SUM(fv_digits(TIN)) FROM {Payees}").toLongLong(), 123456789);
  EXPECT_EQ(b.nextAutoInc("T00AABC"), 1);
  EXPECT_EQ(planter.rows("SELECT fn FROM public.planted_calls").join(u',').toStdString(), "");
}

// Whatever the role or the connection settings give as the search path, the program's sessions
// (all opened through pg::Conn) read pg_catalog, then the program's schema, and public never.
TEST_F(GroupDatabase, EverySessionsSearchPathIsPinned) {
  {
    Database setup;  // (sets the database up: the program's schema is there)
    connect(setup, QStringLiteral("fvuser"));
  }
  ASSERT_TRUE(dbengines::adminExec(
      QStringLiteral("ALTER ROLE fvuser2 IN DATABASE %1 SET search_path = public")
          .arg(server.name())));
  struct Case {
    const char* what;
    QString conninfo;
  };
  const Case cases[] = {
      {"the role's own", server.conninfo(QStringLiteral("fvuser2"))},
      {"the settings' own", server.conninfo(QStringLiteral("fvuser")) +
                                QStringLiteral(" options='-c search_path=public,pg_catalog'")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(
        Raw(c.conninfo).value("SELECT current_setting('search_path')").startsWith("public"));
    fvdb::pg::Conn conn;
    QString password;
    ASSERT_EQ(conn.open(c.conninfo, password, {}).kind, fvdb::pg::ConnectFailure::None);
    PGresult* r = PQexec(conn.handle(),
                         "SELECT current_setting('search_path'), "
                         "array_to_string(current_schemas(true), ',')");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "pg_catalog, fv2015, pg_temp");
    EXPECT_STREQ(PQgetvalue(r, 0, 1), "pg_catalog,fv2015");
    PQclear(r);
    Database db;
    db.setEngine(Engine::Server);
    db.setServer(c.conninfo);
    db.connect();
    // The server's own function: a statement of the engine's own, as the drivers write it.
    fvdb::Statement path =
        fvdb::layer::preparePhysical(db, QStringLiteral("SELECT current_setting('search_path')"));
    ASSERT_TRUE(path.step());
    EXPECT_EQ(path.value(0).toString(), "pg_catalog, fv2015, pg_temp");
  }
}

// On public as the server makes it (the group may write there) and as the README leaves it (no
// right on it for anyone but the administrator): everything the program makes, in its schema.
TEST_F(GroupDatabase, AFreshSetUpMakesEverythingInTheProgramsSchemaAndNothingInPublic) {
  dbengines::ServerDatabase readme;
  ASSERT_TRUE(readme.create(QStringLiteral("fvgroup")));
  Raw(readme.conninfo())
      .exec(QStringLiteral(
          "REVOKE ALL ON SCHEMA public FROM PUBLIC; ALTER SCHEMA public OWNER TO fvadmin"));
  for (const dbengines::ServerDatabase* at : {&server, &readme}) {
    SCOPED_TRACE(at == &readme ? "the README's grants" : "the server's own");
    {
      Database db;
      openOn(db, at->conninfo(QStringLiteral("fvuser")));
      db.createTable("Payees", payeesDef());
      db.createClientTable("T00A", "ABC", returnsDef());
      db.createClientTable("T00A", "XYZ", returnsDef());
      db.execSql("INSERT INTO {T00AABC} (Counter, Name1) VALUES (:c, 'x')",
                 {{"c", db.nextAutoInc("T00AABC")}});
      db.setAutoIncValue("Payees", 5);
      db.dropTable("T00AXYZ");
      EXPECT_EQ(db.selectValue("SELECT fv_digits(' 42 ') + LENGTH(substr(Name1, 1, 1)) FROM "
                               "{T00AABC}")
                    .toLongLong(),
                43);
    }
    Raw admin(at->conninfo());
    EXPECT_EQ(objectsIn(admin, "public"), "");
    // The schema and everything in it belong to the group.
    EXPECT_EQ(admin.value("SELECT pg_get_userbyid(nspowner) FROM pg_namespace WHERE nspname = "
                          "'fv2015'"),
              "fvgroup");
    EXPECT_EQ(admin.rows("SELECT DISTINCT pg_get_userbyid(relowner) FROM pg_class WHERE "
                         "relnamespace = 'fv2015'::regnamespace"),
              QStringList{"fvgroup"});
    EXPECT_EQ(objectsIn(admin, "fv2015"),
              "r Payees, S Payees__rid_seq, i Payees_pkey, r _fv_catalog, i _fv_catalog_name, "
              "S _fv_counters, r _fv_meta, i _fv_meta_pkey, r _fv_outcomes, i _fv_outcomes_pkey, "
              "r _fv_physical, i _fv_physical_pkey, "
              "i _fvix_3f1a5e2be42085711f45fbc8, i _fvix_8de545078b177140a2c892a7, r _fvp_T00A, "
              "S _fvp_T00A__rid_seq, i _fvp_T00A_pkey, S _fvseq_1, S _fvseq_2, f fv_digits");
    EXPECT_TRUE(Database::checkServer(at->conninfo(QStringLiteral("fvuser2")), {}).ok);
  }
}

// A database set up with the earlier body of fv_digits (a pattern with an alternative, run by one
// process only): a member's connect gives it the current body, safe for the parallel workers,
// with the same answers.
TEST_F(GroupDatabase, TheEarlierBodyOfTheDigitsFunctionIsReplacedAtConnect) {
  {
    Database db;
    connect(db, QStringLiteral("fvuser"));
  }
  Raw admin(server.conninfo());
  const QString earlier = QStringLiteral(
      "CREATE OR REPLACE FUNCTION fv2015.fv_digits(x TEXT) RETURNS BIGINT LANGUAGE sql IMMUTABLE "
      "AS $f$ SELECT CASE WHEN pg_catalog.btrim(x, E' \\t\\n\\r\\013\\f') "
      "OPERATOR(pg_catalog.~) '^([0-9]{1,18}|[+-][0-9]{1,18})$' THEN CAST(pg_catalog.btrim(x, "
      "E' \\t\\n\\r\\013\\f') AS BIGINT) ELSE 0 END $f$; ALTER FUNCTION "
      "fv2015.fv_digits(TEXT) OWNER TO fvgroup");
  const QString body = QStringLiteral(
      "SELECT proparallel, prosrc LIKE '%ltrim%' FROM pg_proc WHERE oid = "
      "'fv2015.fv_digits(text)'::regprocedure");
  const char* values =
      "SELECT fv_digits('123456789') + fv_digits(' -12 ') + fv_digits('+5') + fv_digits('1-2') + "
      "fv_digits('1234567890123456789') + fv_digits('') + fv_digits(NULL) + fv_digits('+') + "
      "fv_digits('007')";
  admin.exec(earlier);
  EXPECT_EQ(admin.value(body), "u|f");
  Database db;
  connect(db, QStringLiteral("fvuser2"));
  EXPECT_EQ(admin.value(body), "s|t");
  EXPECT_EQ(db.selectValue(QString::fromLatin1(values)).toLongLong(), 123456789 - 12 + 5 + 7);
}

// A database the release before the program's schema set up: everything in public, typed as
// that release made it (as the group role), with rows and counters.
TEST_F(GroupDatabase, ADatabaseSetUpInPublicByAnEarlierReleaseMovesWithItsRowsAndCounters) {
  Raw earlier(server.conninfo(QStringLiteral("fvuser")));
  earlier.exec(
      QStringLiteral("SET ROLE fvgroup;") + earlierReleaseCatalogue() +
      QStringLiteral(
          "CREATE TABLE \"Payees\"(\"_rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY "
          "KEY, \"Id\" BIGINT, \"Name\" TEXT COLLATE \"C\", \"TIN\" TEXT COLLATE \"C\");"
          "CREATE INDEX \"_fvix_3f1a5e2be42085711f45fbc8\" ON \"Payees\"(lower(\"Name\") NULLS "
          "FIRST, \"_rid\" NULLS FIRST);"
          "SELECT nextval('_fv_counters'); CREATE SEQUENCE \"_fvseq_1\";"
          "INSERT INTO _fv_physical(physical, kind, prefix, def) VALUES ('Payees', 'plain', "
          "NULL, '%1');"
          "INSERT INTO _fv_catalog(name, kind, prefix, client, physical, seq) VALUES ('Payees', "
          "'plain', NULL, NULL, 'Payees', '_fvseq_1');"
          "CREATE TABLE \"_fvp_T00A\"(\"_rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY "
          "KEY, \"_part\" TEXT COLLATE \"C\" NOT NULL, \"Counter\" BIGINT, \"Name1\" TEXT "
          "COLLATE \"C\");"
          "CREATE UNIQUE INDEX \"_fvix_8de545078b177140a2c892a7\" ON \"_fvp_T00A\"(\"_part\", "
          "\"Counter\" NULLS FIRST);"
          "SELECT nextval('_fv_counters'); CREATE SEQUENCE \"_fvseq_2\";"
          "INSERT INTO _fv_physical(physical, kind, prefix, def) VALUES ('_fvp_T00A', 'client', "
          "'T00A', '%2');"
          "INSERT INTO _fv_catalog(name, kind, prefix, client, physical, seq) VALUES "
          "('T00AABC', 'client', 'T00A', 'ABC', '_fvp_T00A', '_fvseq_2');"
          "INSERT INTO \"Payees\"(\"Id\", \"Name\", \"TIN\") VALUES (nextval('_fvseq_1'), "
          "'Smith', '123456789'), (nextval('_fvseq_1'), 'Jones', NULL);"
          "INSERT INTO \"_fvp_T00A\"(\"_part\", \"Counter\", \"Name1\") SELECT 'ABC', "
          "nextval('_fvseq_2'), 'Return ' || g FROM generate_series(1, 3) g;"
          "RESET ROLE")
          .arg(quotedDef(payeesDef()), quotedDef(returnsDef())));

  Database db;
  connect(db, QStringLiteral("fvuser2"));
  EXPECT_EQ(db.tableNames(), QStringList({"Payees", "T00AABC"}));
  EXPECT_EQ(
      db.selectValue("SELECT Name FROM {Payees} WHERE Name COLLATE NOCASE = 'JONES'").toString(),
      "Jones");
  EXPECT_EQ(db.selectValue("SELECT fv_digits(TIN) FROM {Payees} WHERE Id = 1").toLongLong(),
            123456789);
  EXPECT_EQ(db.selectValue("SELECT substr(Name1, Counter, 2) FROM {T00AABC} WHERE Counter = 2")
                .toString(),
            "et");
  EXPECT_EQ(db.autoIncValue("Payees"), 2);
  EXPECT_EQ(db.autoIncValue("T00AABC"), 3);
  EXPECT_EQ(db.nextAutoInc("T00AABC"), 4);
  db.execSql("INSERT INTO {T00AABC} (Counter, Name1) VALUES (4, 'Return 4')");
  db.createClientTable("T00A", "XYZ", returnsDef());
  EXPECT_EQ(db.nextAutoInc("T00AXYZ"), 1);

  Raw admin(server.conninfo());
  // A new row's id comes after the old ones: the identity sequence went with its table.
  EXPECT_EQ(admin.value("SELECT \"_rid\" FROM fv2015.\"_fvp_T00A\" WHERE \"Counter\" = 4"), "4");
  // public keeps a _fv_meta of the new layout only, which the earlier release refuses as a
  // later release's database (it reads _fv_meta through the default path).
  EXPECT_EQ(objectsIn(admin, "public"), "r _fv_meta, i _fv_meta_pkey");
  EXPECT_EQ(Raw(server.conninfo(QStringLiteral("fvuser"))).rows("SELECT key, value FROM _fv_meta"),
            QStringList{"layout|2"});
  EXPECT_EQ(admin.rows("SELECT key, value FROM fv2015._fv_meta"), QStringList{"layout|2"});
  EXPECT_EQ(objectsIn(admin, "fv2015"),
            "r Payees, S Payees__rid_seq, i Payees_pkey, r _fv_catalog, i _fv_catalog_name, "
            "S _fv_counters, r _fv_meta, i _fv_meta_pkey, r _fv_outcomes, i _fv_outcomes_pkey, "
            "r _fv_physical, i _fv_physical_pkey, "
            "i _fvix_3f1a5e2be42085711f45fbc8, i _fvix_8de545078b177140a2c892a7, r _fvp_T00A, "
            "S _fvp_T00A__rid_seq, i _fvp_T00A_pkey, S _fvseq_1, S _fvseq_2, S _fvseq_3, "
            "f fv_digits");
  // fv_digits moved, its body now naming the server's own functions.
  EXPECT_TRUE(admin
                  .value("SELECT prosrc FROM pg_proc WHERE oid = "
                         "'fv2015.fv_digits(text)'::regprocedure")
                  .contains("pg_catalog.btrim"));

  // Opened again, by the other member: nothing is moved twice.
  Database again;
  connect(again, QStringLiteral("fvuser"));
  EXPECT_EQ(again.tableNames(), QStringList({"Payees", "T00AABC", "T00AXYZ"}));
  EXPECT_EQ(again.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 4);
}

// A role that may not move an earlier release's tables is told what to do, and nothing moves;
// the role that owns the database moves them afterwards.
TEST(ServerSchema, ARoleThatMayNotMoveAnEarlierReleasesTablesIsToldWhatToDo) {
  struct Case {
    const char* what;
    const char* prepare;  // as the administrator, after the earlier release's catalogue
    const char* reason;   // the server's, named in the message
  };
  const Case cases[] = {
      {"may read nothing of it", "", "permission denied"},
      {"may read it, not move it",
       "CREATE SCHEMA fv2015; GRANT ALL ON SCHEMA fv2015 TO fvuser2; GRANT SELECT ON ALL TABLES "
       "IN SCHEMA public TO fvuser2",
       "must be owner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dbengines::ServerDatabase server;
    ASSERT_TRUE(server.create());
    Raw admin(server.conninfo());
    admin.exec(earlierReleaseCatalogue() + QString::fromLatin1(c.prepare));
    Database member;
    member.setEngine(Engine::Server);
    member.setServer(server.conninfo(QStringLiteral("fvuser2")));
    const QString message = connectError(member);
    EXPECT_TRUE(message.contains("earlier release")) << message.toStdString();
    EXPECT_TRUE(message.contains("Connect once as the role that owns the database"))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1StringView(c.reason))) << message.toStdString();
    EXPECT_FALSE(member.isConnected());
    EXPECT_EQ(admin.rows("SELECT value FROM public._fv_meta"), QStringList{"1"});
    EXPECT_EQ(admin.value("SELECT to_regclass('fv2015._fv_catalog') IS NULL"), "t");

    Database owner;
    owner.setEngine(Engine::Server);
    owner.setServer(server.conninfo());
    owner.connect();
    EXPECT_EQ(admin.value("SELECT to_regclass('fv2015._fv_catalog') IS NOT NULL"), "t");
  }
}

// What a connect refuses: a later release's database, wherever its mark is; the mark of a
// database moved into the schema without the schema's tables; a database holding another
// program's tables, in public or in a schema of the program's name. Nothing is written.
TEST(ServerSchema, ADatabaseNotOfThisReleaseIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* what;
    const char* prepare;  // as the administrator
    const char* says;
    bool testRefuses;  // the Test button says so too
  };
  const Case cases[] = {
      {"a later layout in the program's schema",
       "CREATE SCHEMA fv2015; CREATE TABLE fv2015._fv_meta(key TEXT PRIMARY KEY, value TEXT); "
       "INSERT INTO fv2015._fv_meta VALUES ('layout', '3')",
       "later release", true},
      {"a later release's mark in public",
       "CREATE TABLE public._fv_meta(key TEXT PRIMARY KEY, value TEXT); "
       "INSERT INTO public._fv_meta VALUES ('layout', '3')",
       "later release", true},
      {"the mark of a move, the schema gone",
       "CREATE TABLE public._fv_meta(key TEXT PRIMARY KEY, value TEXT); "
       "INSERT INTO public._fv_meta VALUES ('layout', '2')",
       "restore the database", false},
      {"another program's table in public", "CREATE TABLE public.invoices(id INTEGER)",
       "another program", false},
      {"another program's table in a schema of the program's name",
       "CREATE SCHEMA fv2015; CREATE TABLE fv2015.invoices(id INTEGER)", "another program", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dbengines::ServerDatabase server;
    ASSERT_TRUE(server.create());
    Raw admin(server.conninfo());
    admin.exec(QString::fromLatin1(c.prepare));
    const std::string before = objectsIn(admin, "public") + " / " + objectsIn(admin, "fv2015");
    Database db;
    db.setEngine(Engine::Server);
    db.setServer(server.conninfo());
    const QString message = connectError(db);
    EXPECT_TRUE(message.contains(QLatin1StringView(c.says))) << message.toStdString();
    EXPECT_EQ(objectsIn(admin, "public") + " / " + objectsIn(admin, "fv2015"), before);
    const fvdb::ServerCheck check = Database::checkServer(server.conninfo(), {});
    EXPECT_EQ(check.ok, !c.testRefuses) << check.message.toStdString();
    if (c.testRefuses) {
      EXPECT_TRUE(check.message.contains(QLatin1StringView(c.says))) << check.message.toStdString();
    }
  }
}

// The Test button counts the program's tables where they are: in its schema, or in public
// while an earlier release's database waits for its first connect.
TEST(ServerSchema, TheTestCountsTheProgramsTablesBeforeAndAfterTheMove) {
  dbengines::ServerDatabase server;
  ASSERT_TRUE(server.create());
  EXPECT_EQ(Database::checkServer(server.conninfo(), {}).programTables, 0);
  Raw(server.conninfo()).exec(earlierReleaseCatalogue());
  EXPECT_EQ(Database::checkServer(server.conninfo(), {}).programTables, 3);
  Database db;
  db.setEngine(Engine::Server);
  db.setServer(server.conninfo());
  db.connect();
  EXPECT_EQ(Database::checkServer(server.conninfo(), {}).programTables, 3);
}

// A first start on an earlier release's database while another session reads one of its
// tables (an earlier release still running, a report): the move waits its time and gives up,
// saying the database is in use and by whom, not that the role may not do it (here a
// superuser); once that session is done the next start moves it.
TEST(ServerSchema, AMoveWhileAnotherSessionReadsSaysTheDatabaseIsInUseAndByWhom) {
  dbengines::ServerDatabase server;
  ASSERT_TRUE(server.create());
  Raw admin(server.conninfo());
  admin.exec(earlierReleaseCatalogue());
  Raw reader(server.conninfo() + QStringLiteral(" application_name=FV2014"));
  reader.exec(QStringLiteral("BEGIN; SELECT COUNT(*) FROM public._fv_catalog"));
  const QString pid = reader.value(QStringLiteral("SELECT pg_backend_pid()"));
  Database db;
  db.setEngine(Engine::Server);
  db.setServer(server.conninfo());
  db.setBusyTimeout(300);
  try {
    db.connect();
    ADD_FAILURE() << "connected while the tables were in use";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), fvdb::ErrorCode::TableLocked);
    EXPECT_TRUE(e.message().contains(
        QStringLiteral(
            "the database is in use by the role fvadmin (program FV2014, server process %1)")
            .arg(pid)))
        << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(QLatin1String("may not do"))) << e.message().toStdString();
  }
  EXPECT_FALSE(db.isConnected());
  EXPECT_EQ(admin.rows("SELECT value FROM public._fv_meta"), QStringList{"1"});
  reader.exec(QStringLiteral("COMMIT"));
  db.connect();
  EXPECT_EQ(admin.value("SELECT to_regclass('fv2015._fv_catalog') IS NOT NULL"), "t");
}

}  // namespace db_server_schema_test
