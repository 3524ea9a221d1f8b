// The server driver's session in the field: a connect that does not wait without end, the
// probes of an idle connection, a save reported done only once the server has it, a database
// in another encoding refused by name, a text the server would cut short refused, and a
// table's statements that follow a reconnect.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "platform/db/Database.h"
#include "platform/db/ServerCheck.h"
#include "platform/db/Table.h"
#include "platform/db/server/Session.h"
#include "tests/platform/db/db_engines.h"

namespace {

using fvdb::Database;
using fvdb::DbError;
using fvdb::Engine;

// The value libpq holds for a connection option.
QString optionOf(const fvdb::pg::Conn& conn, const char* keyword) {
  QString out;
  PQconninfoOption* opts = PQconninfo(conn.handle());
  for (PQconninfoOption* o = opts; o && o->keyword; ++o)
    if (std::strcmp(o->keyword, keyword) == 0 && o->val) out = QString::fromUtf8(o->val);
  PQconninfoFree(opts);
  return out;
}

// Where the session's own setting came from (pg_settings.source): "session" once it is set.
QString settingSource(fvdb::pg::Conn& conn, const char* name) {
  return conn
      .query(QStringLiteral("SELECT source FROM pg_settings WHERE name = ?"),
             {QString::fromLatin1(name)})
      .value(0)
      .value(0)
      .toString();
}

TEST(DbServerSession, ConnectTimeoutAndKeepalivesUnlessTheSettingsChooseTheirOwn) {
  dbengines::ServerDatabase server;
  ASSERT_TRUE(server.create());
  struct Case {
    QString extra;
    const char* timeout;
    const char* idle;
    const char* sessionSource;  // of tcp_keepalives_idle
  };
  const Case cases[] = {
      {QString(), "10", "30", "session"},
      {QStringLiteral(" connect_timeout=3"), "3", "30", "session"},
      {QStringLiteral(" keepalives_idle=120"), "10", "120", "default"},
  };
  for (const Case& c : cases) {
    fvdb::pg::Conn conn;
    QString password;
    const fvdb::pg::ConnectFailure f = conn.open(server.conninfo() + c.extra, password, {});
    ASSERT_EQ(f.kind, fvdb::pg::ConnectFailure::None) << f.message.toStdString();
    EXPECT_EQ(optionOf(conn, "connect_timeout"), c.timeout) << c.extra.toStdString();
    EXPECT_EQ(optionOf(conn, "keepalives_idle"), c.idle) << c.extra.toStdString();
    EXPECT_EQ(settingSource(conn, "tcp_keepalives_idle"), c.sessionSource) << c.extra.toStdString();
    EXPECT_EQ(settingSource(conn, "tcp_keepalives_count"), c.sessionSource) << c.extra.toStdString();
  }
}

// A save is reported done only once the server has it (and its synchronous standby, where it
// has one): a weaker synchronous_commit chosen by the string's options or the role's own
// settings is raised to on for the session; a stronger one is kept.
TEST(DbServerSession, ASaveIsDoneOnlyOnceTheServerHasItWhateverTheSettingsSay) {
  dbengines::ServerDatabase server;
  ASSERT_TRUE(server.create());
  struct Case {
    const char* what;
    const char* options;      // in the connection string
    const char* roleSetting;  // ALTER ROLE fvuser IN DATABASE ... SET synchronous_commit
    const char* inForce;
  };
  const Case cases[] = {
      {"the server's own", "", nullptr, "on"},
      {"off in the string", " options=-csynchronous_commit=off", nullptr, "on"},
      {"remote_write in the string", " options=-csynchronous_commit=remote_write", nullptr, "on"},
      {"local for the role", "", "local", "on"},
      {"off for the role", "", "off", "on"},
      {"remote_apply for the role", "", "remote_apply", "remote_apply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(dbengines::adminExec(
        c.roleSetting
            ? QStringLiteral("ALTER ROLE fvuser IN DATABASE %1 SET synchronous_commit = %2")
                  .arg(server.name(), QLatin1String(c.roleSetting))
            : QStringLiteral("ALTER ROLE fvuser IN DATABASE %1 RESET synchronous_commit")
                  .arg(server.name())));
    fvdb::pg::Conn conn;
    QString password;
    const fvdb::pg::ConnectFailure f = conn.open(
        server.conninfo(QStringLiteral("fvuser")) + QLatin1String(c.options), password, {});
    ASSERT_EQ(f.kind, fvdb::pg::ConnectFailure::None) << f.message.toStdString();
    EXPECT_EQ(conn.query(QStringLiteral("SELECT current_setting('synchronous_commit')"))
                  .value(0)
                  .value(0)
                  .toString(),
              c.inForce);
  }
}

TEST(DbServerSession, ADatabaseInAnotherEncodingIsRefusedByName) {
  if (qEnvironmentVariableIsEmpty("FV_TEST_PG")) GTEST_FAIL() << "FV_TEST_PG is not set";
  const QString name = QStringLiteral("fvt_latin1_%1").arg(::getpid());
  std::string error;
  ASSERT_TRUE(dbengines::adminExec(
      QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' "
                     "LC_CTYPE 'C'")
          .arg(name),
      &error))
      << error;
  Database db;
  db.setEngine(Engine::Server);
  db.setServer(QString::fromLocal8Bit(qgetenv("FV_TEST_PG")) + QStringLiteral(" dbname=") + name);
  try {
    db.connect();
    ADD_FAILURE() << "connected to a LATIN1 database";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().contains(QLatin1String("LATIN1"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QLatin1String("UTF8"))) << e.message().toStdString();
  }
  EXPECT_FALSE(db.isConnected());
  const fvdb::ServerCheck check = Database::checkServer(
      QString::fromLocal8Bit(qgetenv("FV_TEST_PG")) + QStringLiteral(" dbname=") + name, {});
  EXPECT_FALSE(check.ok);
  EXPECT_TRUE(check.message.contains(QLatin1String("LATIN1"))) << check.message.toStdString();
  dbengines::adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

// A walk through a cursor hands out every row once, in order, whatever the size of its pages:
// walks that end on, next to and past a page's end and past the biggest page, with another
// statement, and a transaction that commits, run on the same connection between pages, and a
// walk left half read then run again from its start.
TEST(DbServerSession, AWalkHandsOutEveryRowOnceWhateverRunsBetweenItsPages) {
  dbengines::ServerDatabase server;
  ASSERT_TRUE(server.create());
  fvdb::pg::Conn conn;
  QString password;
  const fvdb::pg::ConnectFailure f = conn.open(server.conninfo(), password, {});
  ASSERT_EQ(f.kind, fvdb::pg::ConnectFailure::None) << f.message.toStdString();
  conn.exec(QStringLiteral("CREATE TEMP TABLE walked (n INTEGER PRIMARY KEY, t TEXT NOT NULL)"));
  conn.exec(
      QStringLiteral("INSERT INTO pg_temp.walked SELECT n, 'row ' || n FROM "
                     "pg_catalog.generate_series(1, 70001) AS n"));
  conn.exec(QStringLiteral("CREATE TEMP TABLE noted (n INTEGER)"));
  const auto count = [&conn](const char* table) {
    return conn.exec(QStringLiteral("SELECT COUNT(*) FROM pg_temp.%1").arg(QLatin1String(table)))
        .toLongLong();
  };
  // (rows: how many the walk is over; 2000 rows make the first page, the next ones grow.)
  const int sizes[] = {0, 1, 1999, 2000, 2001, 6000, 6001, 14000, 62000, 70001};
  for (const int rows : sizes) {
    SCOPED_TRACE(rows);
    fvdb::pg::Stmt walk(&conn, "SELECT n, t FROM pg_temp.walked WHERE n <= $1 ORDER BY n",
                        {QStringLiteral("last")});
    walk.setPaged(true);
    walk.bind(1, rows);
    int seen = 0;
    bool inOrder = true;
    while (walk.step()) {
      ++seen;
      inOrder = inOrder && walk.int64(0) == seen &&
                walk.text(1) == QByteArray("row " + QByteArray::number(seen));
      if (seen % 1999 == 0) {
        EXPECT_EQ(count("walked"), 70001);
      }
      if (seen % 5003 == 0) {
        conn.exec(QStringLiteral("BEGIN"));
        conn.exec(QStringLiteral("INSERT INTO pg_temp.noted VALUES (%1)").arg(seen));
        conn.exec(QStringLiteral("COMMIT"));
      }
    }
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(seen, rows);
    EXPECT_FALSE(walk.step());  // and stays at its end
  }
  EXPECT_EQ(count("noted"), 13 + 12 + 2 + 1 + 1);  // every commit between pages was kept
  // Left after part of its second page, then run again: from the first row.
  fvdb::pg::Stmt walk(&conn, "SELECT n FROM pg_temp.walked ORDER BY n", {});
  walk.setPaged(true);
  for (int i = 0; i < 2500; ++i) ASSERT_TRUE(walk.step());
  EXPECT_EQ(walk.int64(0), 2500);
  walk.reset();
  EXPECT_EQ(conn.exec(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_cursors")), "0");
  qint64 sum = 0;
  int seen = 0;
  while (walk.step()) sum += walk.int64(0), ++seen;
  EXPECT_EQ(seen, 70001);
  EXPECT_EQ(sum, qint64(70001) * 70002 / 2);
}

class DbSessionTest : public ::testing::TestWithParam<Engine> {
 protected:
  DbSessionTest() : target(GetParam()) {}
  void SetUp() override {
    ASSERT_TRUE(target.prepare());
    target.setUp(db);
    db.connect();
    fvdb::TableDef def;
    def.add("Id", fvdb::FieldType::AutoInc)
        .add("Name", fvdb::FieldType::String, 20)
        .index("PK", "Id", fvdb::IndexOption::Primary);
    db.createTable("Payees", def);
  }
  dbengines::EngineTarget target;
  Database db;
};

// The file keeps a NUL inside a text; the server would end the text there, so it refuses it as
// a refused value instead of storing less than it was given.
TEST_P(DbSessionTest, ATextHoldingANulIsStoredWholeOrRefused) {
  const QString withNul = QString::fromUtf16(u"ab\0cd", 5);
  if (target.server()) {
    try {
      db.execSql("INSERT INTO {Payees} (Id, Name) VALUES (1, :n)", {{"n", withNul}});
      ADD_FAILURE() << "stored a text holding a NUL";
    } catch (const DbError& e) {
      EXPECT_EQ(e.code(), fvdb::ErrorCode::ValueRefused) << e.message().toStdString();
    }
    EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Payees}").toInt(), 0);
    // Not refused as a whole: the same statement with a plain text goes in.
    db.execSql("INSERT INTO {Payees} (Id, Name) VALUES (1, :n)", {{"n", QStringLiteral("abcd")}});
    EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Payees}").toInt(), 1);
  } else {
    db.execSql("INSERT INTO {Payees} (Id, Name) VALUES (1, :n)", {{"n", withNul}});
    EXPECT_EQ(db.selectValue("SELECT LENGTH(Name) FROM {Payees}").toInt(), 2);  // as SQLite counts
  }
}

// A table open across a reconnect reads through the new session, not the statements of the
// closed one (which may have been freed, and a new session may even sit at the same address).
TEST_P(DbSessionTest, AnOpenTableReadsThroughTheSessionAfterAReconnect) {
  db.execSql("INSERT INTO {Payees} (Id, Name) VALUES (1, 'Ann'), (2, 'Bob')");
  fvdb::Table t(db);
  t.setTableName("Payees");
  t.open();
  EXPECT_EQ(t.fieldByName("Name").asString(), "Ann");
  for (int i = 0; i < 3; ++i) {
    db.disconnect();
    db.connect();
    db.execSql("UPDATE {Payees} SET Name = :n WHERE Id = 2", {{"n", QStringLiteral("Bob %1").arg(i)}});
    t.refresh();
    t.last();
    EXPECT_EQ(t.fieldByName("Name").asString(), QStringLiteral("Bob %1").arg(i));
    EXPECT_EQ(t.recordCount(), 2);
  }
  t.close();
}

FV_BOTH_ENGINES(DbSessionTest);

}  // namespace
