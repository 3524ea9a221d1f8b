// Tests of the database server engine where it differs from the file or has parts of its
// own: several sessions (a second process, fv_db_child, holds a row lock, an "in use" lock or
// an open write transaction; killed, it leaves nothing behind), readers and writers that do
// not wait for each other, the server check's reasons, passwords, a group's shared
// tables, statements mixing scratch and stored tables, and the copy between engines.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "platform/db/Dataset.h"
#include "platform/db/ServerCheck.h"
#include "platform/db/Table.h"
#include "platform/db/Transfer.h"
#include "tests/platform/db/db_engines.h"

using namespace fvdb;

namespace db_server_test {

TableDef usersDef() {
  TableDef d;
  d.add("UserID", FieldType::String, 32)
      .add("MyGuid", FieldType::String, 38)
      .index("IX_USERID", "UserID", IndexOption::CaseInsensitive);
  return d;
}

TableDef returnsDef() {
  TableDef d;
  d.add("Counter", FieldType::AutoInc)
      .add("Name1", FieldType::String, 40)
      .add("Void", FieldType::Boolean)
      .add("Box1", FieldType::Currency)
      .add("B1Date", FieldType::Date)
      .add("Stamp", FieldType::DateTime)
      .add("Rate", FieldType::Float)
      .add("Notes", FieldType::Memo)
      .add("Pic", FieldType::Blob)
      .index("IX_DEFAULT", "Counter", IndexOption::Primary)
      .index("IX_NAME1", "Name1;Counter", IndexOption::CaseInsensitive);
  return d;
}

// The other session, on the test's server database.
class Child {
 public:
  Child(const QString& conninfo, const QStringList& command) {
    proc_.setProgram(QStringLiteral(FV_DB_CHILD));
    proc_.setArguments(QStringList{QStringLiteral("server:") + conninfo, QString()} + command);
    proc_.start();
    if (!proc_.waitForStarted(5000)) return;
    QElapsedTimer t;
    t.start();
    while (!proc_.canReadLine() && t.elapsed() < 10000) proc_.waitForReadyRead(100);
    answer_ = QString::fromUtf8(proc_.readLine()).trimmed();
  }
  ~Child() {
    if (proc_.state() != QProcess::NotRunning) {
      proc_.kill();
      proc_.waitForFinished(5000);
    }
  }
  QString answer() const { return answer_; }
  void release() {
    proc_.write("\n");
    proc_.closeWriteChannel();
    proc_.waitForFinished(5000);
  }
  void kill() {  // SIGKILL: the server sees the connection drop, nothing more
    proc_.kill();
    proc_.waitForFinished(5000);
  }

 private:
  QProcess proc_;
  QString answer_;
};

// The server ends a killed client's session when it sees the connection gone: true once
// `what` holds, within a few seconds.
bool soon(const std::function<bool()>& what) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    if (what()) return true;
    QThread::msleep(20);
  }
  return false;
}

int errorCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const DbError& e) {
    return e.code();
  }
  return 0;
}

class ServerSessions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.create());
    open(db);
    db.createTable("ActiveUsers", usersDef());
    db.createClientTable("T00A", "ABC", usersDef());
    db.execSql("INSERT INTO {ActiveUsers} (UserID, MyGuid) VALUES ('ann', '{1}')");
  }
  void open(Database& d) {
    d.setEngine(Engine::Server);
    d.setServer(server.conninfo());
    d.setBusyTimeout(150);
    d.connect();
  }
  dbengines::ServerDatabase server;
  Database db;
};

TEST_F(ServerSessions, RowLockedByAnotherSessionUntilReleasedOrKilled) {
  for (bool kill : {false, true}) {
    Child child(server.conninfo(), {"row", "T00AABC", "7"});
    ASSERT_EQ(child.answer(), "READY");
    EXPECT_FALSE(db.tryLockRow("T00AABC", 7));
    EXPECT_FALSE(db.tryLockRow("t00aabc", 7));  // logical names ignore case
    EXPECT_TRUE(db.tryLockRow("T00AABC", 8));
    EXPECT_TRUE(db.tryLockRow("T00AXYZ", 7));
    db.unlockRow("T00AABC", 8);
    db.unlockRow("T00AXYZ", 7);
    if (kill)
      child.kill();
    else
      child.release();
    EXPECT_TRUE(soon([&] { return db.tryLockRow("T00AABC", 7); }))
        << (kill ? "after kill" : "after release");
    db.unlockRow("T00AABC", 7);
  }
  // Counted: locked twice by this session, it needs two unlocks.
  ASSERT_TRUE(db.tryLockRow("ActiveUsers", 1));
  ASSERT_TRUE(db.tryLockRow("ActiveUsers", 1));
  db.unlockRow("ActiveUsers", 1);
  {
    Child child(server.conninfo(), {"row", "ActiveUsers", "1"});
    EXPECT_EQ(child.answer(), "REFUSED");
  }
  db.unlockRow("ActiveUsers", 1);
  Child child(server.conninfo(), {"row", "ActiveUsers", "1"});
  EXPECT_EQ(child.answer(), "READY");
}

TEST_F(ServerSessions, InUseLocksOfTablesAndOfTheDatabase) {
  {
    Child child(server.conninfo(), {"shared", "ActiveUsers"});
    ASSERT_EQ(child.answer(), "READY");
    EXPECT_FALSE(db.tryLockExclusive("ActiveUsers"));
    EXPECT_TRUE(db.tryLockShared("ActiveUsers"));
    db.unlockShared("ActiveUsers");
  }
  EXPECT_TRUE(soon([&] { return db.tryLockExclusive("ActiveUsers"); }));
  {
    Child child(server.conninfo(), {"shared", "ActiveUsers"});
    EXPECT_EQ(child.answer(), "REFUSED");
  }
  db.unlockExclusive("ActiveUsers");
  // The whole database: every other session gone first; then no one connects.
  {
    Child child(server.conninfo(), {"connect"});
    ASSERT_EQ(child.answer(), "READY");
    EXPECT_FALSE(db.tryLockExclusive(QString()));
    child.kill();
  }
  ASSERT_TRUE(soon([&] { return db.tryLockExclusive(QString()); }));
  Child late(server.conninfo(), {"connect"});
  EXPECT_TRUE(late.answer().startsWith("ERROR -13")) << late.answer().toStdString();
  db.unlockExclusive(QString());
}

// A killed session mid-transaction leaves nothing of its work and none of its locks.
TEST_F(ServerSessions, KilledInATransactionLeavesNothing) {
  Child child(server.conninfo(),
              {"write", "INSERT INTO {T00AABC} (UserID, MyGuid) VALUES ('ghost', '{g}')"});
  ASSERT_EQ(child.answer(), "READY");
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 0);
  child.kill();
  // Its row would have had a key of its own: nothing waits for it now.
  db.execSql("INSERT INTO {T00AABC} (UserID, MyGuid) VALUES ('ghost', '{mine}')");
  EXPECT_EQ(db.select("SELECT MyGuid FROM {T00AABC}"), QVector<Row>({Row{QString("{mine}")}}));
}

// Readers never wait for a writer, and a writer's open transaction (an import) stops no one
// saving elsewhere; only the same row waits, up to the busy timeout (TableLocked).
TEST_F(ServerSessions, AWriterInProgressStopsNoReaderAndNoOtherWriter) {
  Child child(server.conninfo(), {"write", "UPDATE {ActiveUsers} SET MyGuid = '{child}'"});
  ASSERT_EQ(child.answer(), "READY");
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(db.selectValue("SELECT MyGuid FROM {ActiveUsers}").toString(), "{1}");
  db.startTransaction();
  db.execSql("INSERT INTO {T00AABC} (UserID, MyGuid) VALUES ('bob', '{2}')");
  db.execSql("INSERT INTO {ActiveUsers} (UserID, MyGuid) VALUES ('carl', '{3}')");
  EXPECT_GT(db.nextAutoInc("ActiveUsers"), 0);
  db.commit();
  EXPECT_LT(t.elapsed(), 2000);
  Table users(db);
  users.setTableName("ActiveUsers");
  users.open();
  EXPECT_EQ(users.recordCount(), 2);
  // The same row: waits, then TableLocked; after the other session is done, saved.
  users.first();
  ASSERT_EQ(users.fieldByName("UserID").asString(), "ann");
  users.edit();
  users.fieldByName("MyGuid").setAsString("{mine}");
  int calls = 0;
  users.onPostError = [&](Dataset&, DbError& e, ErrorAction& action) {
    EXPECT_EQ(e.code(), ErrorCode::TableLocked);
    if (++calls == 1) child.kill();  // (the server ends its session when it sees it gone)
    if (calls < 100) action = ErrorAction::Retry;
  };
  users.post();
  EXPECT_GE(calls, 1);
  EXPECT_EQ(db.selectValue("SELECT MyGuid FROM {ActiveUsers} WHERE UserID = 'ann'").toString(),
            "{mine}");
}

// Two sessions entering rows at once into one table: no deadlock, no number twice.
TEST_F(ServerSessions, TwoSessionsEnteringAtOnceNeverShareANumber) {
  Database other;
  open(other);
  db.createClientTable("T00B", "ABC", []() {
    TableDef d;
    d.add("Counter", FieldType::AutoInc).add("Name", FieldType::String, 20);
    d.index("IX_DEFAULT", "Counter", IndexOption::Primary);
    return d;
  }());
  db.startTransaction();
  other.startTransaction();
  for (int i = 0; i < 20; ++i) {
    for (Database* d : {&db, &other}) {
      const qint64 n = d->nextAutoInc("T00BABC");
      d->execSql("INSERT INTO {T00BABC} (Counter, Name) VALUES (:c, :n)",
                 {{"c", n}, {"n", QString::number(i)}});
    }
  }
  other.commit();
  db.commit();
  EXPECT_EQ(db.selectValue("SELECT COUNT(DISTINCT Counter) FROM {T00BABC}").toInt(), 40);
}

// --- connecting: the check's reasons, passwords, a group's tables

TEST(ServerConnect, CheckNamesWhatFailedInWordsAUserActsOn) {
  dbengines::ServerDatabase server;
  ASSERT_TRUE(server.create());
  const QString dir = qEnvironmentVariable("FV_TEST_PG_DIR");
  struct Case {
    QString conninfo;
    bool ok;
    const char* says;
  };
  const Case cases[] = {
      {server.conninfo(), true, "ready"},
      {server.conninfo() + " dbname=fv_no_such_database", false, "no such database"},
      {QStringLiteral("host=/nonexistent/fvpg dbname=x user=fvadmin"), false, "cannot be reached"},
      {server.conninfo() + " user=fv_no_such_role", false, "authentication refused"},
      {server.conninfo() + " password=secret", false, "never kept in the settings"},
      {server.conninfo("fvpw"), false, "authentication refused"},  // asks, none given
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conninfo.toStdString());
    int asked = 0;
    const ServerCheck check = Database::checkServer(c.conninfo, [&](QString&) {
      ++asked;
      return false;
    });
    EXPECT_EQ(check.ok, c.ok);
    EXPECT_TRUE(check.message.contains(QLatin1String(c.says), Qt::CaseInsensitive))
        << check.message.toStdString();
    if (c.ok) {
      EXPECT_FALSE(check.version.isEmpty());
      EXPECT_EQ(asked, 0);
    }
  }
  // The connection refuses the same way.
  Database db;
  db.setEngine(Engine::Server);
  db.setServer(server.conninfo() + " password=secret");
  try {
    db.connect();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().contains("password")) << e.message().toStdString();
  }
  EXPECT_FALSE(db.isConnected());
}

TEST(ServerConnect, APasswordIsAskedOnceAndAWrongOneIsAClearError) {
  dbengines::ServerDatabase server;
  ASSERT_TRUE(server.create());
  ASSERT_TRUE(dbengines::adminExec(
      QStringLiteral("GRANT ALL ON DATABASE %1 TO fvpw").arg(server.name())));
  ASSERT_TRUE(dbengines::adminExec(
      QStringLiteral("ALTER DATABASE %1 OWNER TO fvpw").arg(server.name())));
  for (const char* given : {"fvpw-secret", "wrong"}) {
    SCOPED_TRACE(given);
    Database db;
    db.setEngine(Engine::Server);
    db.setServer(server.conninfo("fvpw"));
    int asked = 0;
    db.onServerPasswordRequest = [&](QString& password) {
      ++asked;
      password = QString::fromLatin1(given);
      return true;
    };
    if (QByteArray(given) == "wrong") {
      try {
        db.connect();
        FAIL();
      } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("authentication refused")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("wrong"));  // the password is never shown
      }
    } else {
      db.connect();
      db.createTable("ActiveUsers", usersDef());
      EXPECT_TRUE(db.tableExists("ActiveUsers"));
    }
    EXPECT_EQ(asked, 1);
  }
}

// Every user connects as their own role; the tables the program makes belong to the group
// role that owns the database, so every member works with them.
TEST(ServerConnect, TablesOfAGroupsDatabaseServeEveryMember) {
  dbengines::adminExec(QStringLiteral("CREATE ROLE fvgroup NOLOGIN"));
  ASSERT_TRUE(dbengines::adminExec(QStringLiteral("GRANT fvgroup TO fvuser, fvuser2")));
  dbengines::ServerDatabase server;
  ASSERT_TRUE(server.create(QStringLiteral("fvgroup")));
  Database first, second;
  for (Database* d : {&first, &second}) d->setEngine(Engine::Server);
  first.setServer(server.conninfo("fvuser"));
  second.setServer(server.conninfo("fvuser2"));
  first.connect();  // sets the empty database up
  first.createTable("ActiveUsers", usersDef());
  first.createClientTable("T00A", "ABC", returnsDef());
  first.execSql("INSERT INTO {ActiveUsers} (UserID) VALUES ('ann')");
  second.connect();
  second.execSql("INSERT INTO {ActiveUsers} (UserID) VALUES ('bob')");
  second.createClientTable("T00A", "XYZ", returnsDef());
  EXPECT_EQ(second.nextAutoInc("T00AABC"), 1);
  second.dropTable("T00AABC");
  EXPECT_EQ(first.selectValue("SELECT COUNT(*) FROM {ActiveUsers}").toInt(), 2);
  EXPECT_EQ(first.tableNames(), QStringList({"ActiveUsers", "T00AXYZ"}));
}

// Connects db to a new database on the test server; false when the server cannot make one.
bool connectToNew(dbengines::ServerDatabase& server, Database& db) {
  if (!server.create()) return false;
  db.setEngine(Engine::Server);
  db.setServer(server.conninfo());
  db.connect();
  return true;
}

TEST(ServerStatements, ScratchTablesStayBesideTheServerAndAreNotMixedWithIt) {
  dbengines::ServerDatabase server;
  Database db;
  ASSERT_TRUE(connectToNew(server, db));
  db.createTable("ActiveUsers", usersDef());
  db.createMemoryTable("WORK", usersDef());
  db.execSql("INSERT INTO {WORK} (UserID) VALUES ('scratch')");
  db.execSql("INSERT INTO {ActiveUsers} (UserID) VALUES ('stored')");
  EXPECT_EQ(db.selectValue("SELECT UserID FROM {WORK}").toString(), "scratch");
  try {
    db.select("SELECT w.UserID FROM {WORK} w JOIN {ActiveUsers} a ON a.UserID = w.UserID");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().contains("MEMORY")) << e.message().toStdString();
  }
  EXPECT_EQ(errorCode([&] { db.execSql("INSERT INTO {WORK} (UserID) SELECT UserID FROM {ActiveUsers}"); }),
            ErrorCode::General);
}

// The scratch database beside the server goes with the server's transactions: rolled back and
// committed with them, each transaction after a failed commit and a rollback starting anew,
// and gone with the connection.
TEST(ServerStatements, ScratchTablesFollowTheServersTransactionsAndGoWithTheConnection) {
  dbengines::ServerDatabase server;
  Database db;
  ASSERT_TRUE(connectToNew(server, db));
  TableDef keyed;
  keyed.add("Id", FieldType::String, 8).index("IX_PRIMARY", "Id", IndexOption::Primary);
  db.createTable("Keys", keyed);
  db.createMemoryTable("WORK", usersDef());
  const auto work = [&] { return db.selectValue("SELECT COUNT(*) FROM {WORK}").toInt(); };

  struct Case {
    const char* what;
    bool refused;  // a refused stored row ends the server's transaction: the commit fails
    bool commit;
    int kept;  // scratch rows after the transaction
  };
  // clang-format off
  const Case cases[] = {
      {"rolled back",       false, false, 0},
      {"committed",         false, true,  1},
      {"commit refused",    true,  true,  1},
      {"rolled back again", false, false, 1},
      {"committed again",   false, true,  2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.startTransaction();
    db.execSql("INSERT INTO {WORK} (UserID) VALUES ('scratch')");
    if (c.refused) {
      db.execSql("INSERT INTO {Keys} (Id) VALUES ('held')");
      EXPECT_THROW(db.execSql("INSERT INTO {Keys} (Id) VALUES ('held')"), DbError);
    }
    if (c.commit) {
      if (c.refused)
        EXPECT_THROW(db.commit(), DbError);
      else
        db.commit();
    } else {
      db.rollback();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(work(), c.kept);
  }
  db.disconnect();
  db.connect();
  EXPECT_FALSE(db.tableExists("WORK"));
  db.createMemoryTable("WORK", usersDef());
  EXPECT_EQ(work(), 0);
}

// --- the copy between engines

class Copy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(embedded.prepare());
    ASSERT_TRUE(onServer.prepare());
  }
  static void fill(Database& db) {
    db.createTable("ActiveUsers", usersDef());
    db.createClientTable("T00A", "", returnsDef());
    db.createClientTable("T00A", "ABC", returnsDef());
    db.createClientTable("T00A", "XYZ", returnsDef());
    db.execSql("INSERT INTO {ActiveUsers} (UserID, MyGuid) VALUES ('ann', NULL), ('Bob', '')");
    db.startTransaction();
    Statement ins = db.prepare(
        "INSERT INTO {T00AABC} (Counter, Name1, Void, Box1, B1Date, Stamp, Rate, Notes, Pic) "
        "VALUES (:c, :n, :v, :b, :d, :s, :r, :m, :p)");
    for (int i = 1; i <= 250; ++i) {
      ins.rebind({{"c", db.nextAutoInc("T00AABC")},
                  {"n", i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("M\u00fcller %1 'x'").arg(i))},
                  {"v", i % 3 == 0},
                  {"b", currencyToStored(i * 1.0001)},
                  {"d", i % 5 == 0 ? QVariant() : QVariant(QDate(2015, 1 + i % 12, 1 + i % 28))},
                  {"s", QDateTime(QDate(2015, 3, 1), QTime(i % 24, i % 60, 7))},
                  {"r", 1.0 / i},
                  {"m", QString(300, QChar(u'a' + i % 26))},
                  {"p", QByteArray("\0\1\2\xff", 4).repeated(i % 3)}});
      ins.step();
    }
    db.execSql("INSERT INTO {T00AXYZ} (Counter, Name1) VALUES (1, 'only')");
    db.nextAutoInc("T00AXYZ");
    db.nextAutoInc("T00AXYZ");
    db.commit();
  }
  static void connect(dbengines::EngineTarget& t, Database& db) {
    t.setUp(db);
    db.connect();
  }
  static QStringList contents(Database& db) {
    QStringList out;
    for (const QString& name : db.tableNames()) {
      out << name + QStringLiteral(" counter ") + QString::number(db.autoIncValue(name));
      const bool returns = name.startsWith(QLatin1String("T00A"));
      for (const Row& r : db.select(returns ? QStringLiteral("SELECT * FROM {%1} ORDER BY Counter").arg(name)
                                           : QStringLiteral("SELECT * FROM {%1} ORDER BY UserID").arg(name))) {
        QStringList v;
        for (const QVariant& x : r)
          v << (x.isNull() ? QStringLiteral("NULL")
                           : x.typeId() == QMetaType::QByteArray ? QString::fromLatin1(x.toByteArray().toHex())
                                                                  : x.toString());
        out << v.join(u'|');
      }
    }
    return out;
  }
  dbengines::EngineTarget embedded{Engine::Embedded};
  dbengines::EngineTarget onServer{Engine::Server};
};

TEST_F(Copy, EveryTableRowAndCounterBothWays) {
  Database file, server, back;
  connect(embedded, file);
  connect(onServer, server);
  fill(file);
  QVector<TransferProgress> seen;
  copyDatabase(file, server, [&](const TransferProgress& p) {
    seen << p;
    return true;
  });
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_EQ(seen.first().tablesTotal, 4);
  EXPECT_EQ(seen.last().tablesDone, 4);
  const QStringList original = contents(file);
  EXPECT_EQ(contents(server), original);
  // New rows and numbers go on after the copied ones.
  EXPECT_EQ(server.nextAutoInc("T00AXYZ"), 3);
  server.execSql("INSERT INTO {T00AXYZ} (Counter, Name1) VALUES (3, 'new')");
  server.execSql("DELETE FROM {T00AXYZ} WHERE Counter = 3");
  server.setAutoIncValue("T00AXYZ", 2);

  // And back into a new file.
  fvtest::TestDir dir;
  back.setFileName(dir.file("back.db"));
  back.setPassword("CD1234CD1234");
  back.connect();
  copyDatabase(server, back);
  EXPECT_EQ(contents(back), original);
}

TEST_F(Copy, ATargetThatIsNotEmptyOrAFailureLeavesTheTargetAsItWas) {
  Database file, server;
  connect(embedded, file);
  connect(onServer, server);
  fill(file);
  server.createTable("Other", usersDef());
  try {
    copyDatabase(file, server);
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().contains("not empty")) << e.message().toStdString();
  }
  server.dropTable("Other");
  // Cancelled half-way: rolled back, nothing there.
  int calls = 0;
  EXPECT_THROW(copyDatabase(file, server, [&](const TransferProgress&) { return ++calls < 3; }),
               DbError);
  EXPECT_TRUE(server.tableNames().isEmpty());
  EXPECT_FALSE(server.inTransaction());
  // A value the server's typed column refuses (the file took text where a number belongs):
  // the reason, and nothing copied.
  file.execSql("UPDATE {T00AABC} SET Box1 = 'n/a' WHERE Counter = 5");
  try {
    copyDatabase(file, server);
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().contains("nothing was copied")) << e.message().toStdString();
  }
  EXPECT_TRUE(server.tableNames().isEmpty());
}

}  // namespace db_server_test
