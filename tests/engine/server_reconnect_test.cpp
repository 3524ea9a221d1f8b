// The engine after the database server went away and came back, on a cluster of the test's own
// (stopped with pg_ctl -m immediate, as a crash or a pulled cable leaves it): the next statement
// makes the link again by itself, a table open across it reads on at its record, the locks of
// the old session are taken again (or, when another user took one meanwhile, reported and not
// written over), a transaction that was open is never half kept, and a commit or a post whose
// answer was lost with the link is told saved or not from what the server holds of it, and a
// post that was saved is never made twice.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/own_cluster.h"

namespace enginetest {
namespace server_reconnect_detail {

using fvdb::Database;
using fvdb::DbError;


const QString kUnsaved = QStringLiteral("Nothing of the changes in progress was saved");

// The error a step raises (a default DbError when it raises none).
template <typename F>
DbError ErrorOf(F&& step) {
  try {
    step();
  } catch (const DbError& e) {
    return e;
  }
  return DbError(0, QString());
}

class ServerReconnectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cluster = new OwnCluster;
    startError = cluster->Start();
    // What was committed must survive an immediate stop.
    if (startError.isEmpty())
      for (const char* sql :
           {"ALTER SYSTEM SET synchronous_commit = on", "SELECT pg_reload_conf()"})
        if (startError.isEmpty()) startError = RunOnCluster(cluster->Admin(), QLatin1String(sql));
  }
  static void TearDownTestSuite() {
    delete cluster;
    cluster = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(startError.isEmpty()) << "the test's own cluster: " << startError.toStdString();
    name = QStringLiteral("fvre_%1").arg(++databases);
    ASSERT_EQ(RunOnCluster(cluster->Admin(), QStringLiteral("CREATE DATABASE ") + name), "");
    connection = WithDatabase(cluster->Admin(), name);
    Open(a, noticesA);
    fvdb::TableDef def;
    def.add("Id", fvdb::FieldType::AutoInc)
        .add("Name", fvdb::FieldType::String, 20)
        .index("PK", "Id", fvdb::IndexOption::Primary);
    a.createTable("Payees", def);
    for (const char* n : {"Ann", "Bob", "Cid", "Dee", "Eve"})
      a.execSql("INSERT INTO {Payees} (Id, Name) VALUES (:i, :n)",
                {{"i", ++rows}, {"n", QString::fromLatin1(n)}});
  }
  void TearDown() override {
    fvdb::closeDatasets(a);
    a.disconnect();
    fvdb::closeDatasets(b);
    b.disconnect();
    if (cluster) {
      cluster->StartAgain();  // (running already: an error nobody needs)
      // (a test that failed while commits waited for a standby would leave them waiting)
      RunOnCluster(cluster->Admin(), QStringLiteral("ALTER SYSTEM RESET synchronous_standby_names"));
      RunOnCluster(cluster->Admin(), QStringLiteral("SELECT pg_reload_conf()"));
      RunOnCluster(cluster->Admin(),
                   QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }
  }

  void Open(Database& db, QStringList& notices) {
    db.setEngine(fvdb::Engine::Server);
    db.setServer(connection);
    db.onConnectionRestored = [&notices](const QString& text) { notices << text; };
    db.connect();
  }
  // The server gone and back while nothing ran: the program's sessions find out at their next
  // statement.
  void Restart() {
    ASSERT_EQ(cluster->StopNow(), "");
    ASSERT_EQ(cluster->StartAgain(), "");
  }
  int Count(Database& db) { return db.selectValue("SELECT COUNT(*) FROM {Payees}").toInt(); }
  // The standbys every commit waits for ('' for none), in force for new sessions once this
  // returns (the program's session takes it at its next statement).
  void SetStandbyNames(const QString& names) {
    Admin(names.isEmpty() ? QStringLiteral("ALTER SYSTEM RESET synchronous_standby_names")
                          : QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = '%1'")
                                .arg(names));
    Admin(QStringLiteral("SELECT pg_reload_conf()"));
    for (int i = 0; i < 200; ++i) {
      PGconn* c = PQconnectdb(cluster->Admin().toUtf8().constData());
      PGresult* r = PQexec(c, "SHOW synchronous_standby_names");
      const QString now = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
      PQclear(r);
      PQfinish(c);
      if (now == names) return;
      QThread::msleep(10);
    }
    ADD_FAILURE() << "synchronous_standby_names did not become '" << names.toStdString() << "'";
  }
  void Admin(const QString& sql) { ASSERT_EQ(RunOnCluster(connection, sql), "") << sql.toStdString(); }

  static OwnCluster* cluster;
  static QString startError;
  static int databases;
  QString name, connection;
  Database a, b;  // two users' sessions
  QStringList noticesA, noticesB;
  int rows = 0;
};

OwnCluster* ServerReconnectTest::cluster = nullptr;
QString ServerReconnectTest::startError;
int ServerReconnectTest::databases = 0;

TEST_F(ServerReconnectTest, ATableOpenAcrossALostServerReadsOnAtItsRecordAfterOneNotice) {
  fvdb::Table t(a);
  t.setTableName("Payees");
  t.setIndexName("PK");
  t.open();
  t.next();
  ASSERT_EQ(t.fieldByName("Name").asString(), "Bob");

  // While the server is away every statement says so, as the loss of the link, and the
  // database stays connected from the program's side.
  ASSERT_EQ(cluster->StopNow(), "");
  for (int i = 0; i < 2; ++i) {
    const DbError e = ErrorOf([&] { Count(a); });
    EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
    EXPECT_TRUE(e.message().startsWith(kLost)) << e.message().toStdString();
  }
  EXPECT_TRUE(a.isConnected());
  EXPECT_TRUE(noticesA.isEmpty());

  // Back: the next move reads on from the record shown, after one notice.
  ASSERT_EQ(cluster->StartAgain(), "");
  t.next();
  EXPECT_EQ(t.fieldByName("Name").asString(), "Cid");
  t.first();
  EXPECT_EQ(t.fieldByName("Name").asString(), "Ann");
  EXPECT_EQ(t.recordCount(), 5);
  EXPECT_EQ(Count(a), 5);
  ASSERT_EQ(noticesA.size(), 1) << noticesA.join(" | ").toStdString();
  EXPECT_TRUE(noticesA.first().startsWith(kRestored)) << noticesA.first().toStdString();
  EXPECT_FALSE(noticesA.first().contains(QLatin1String("Another user")));

  // A server that restarted with nothing to tell: the first statement finds out, runs again on
  // the new session, and the user is told once.
  Restart();
  EXPECT_EQ(Count(a), 5);
  EXPECT_EQ(noticesA.size(), 2);
}

TEST_F(ServerReconnectTest, TheLocksOfTheLostSessionAreTakenAgainOrReportedAndNotWrittenOver) {
  Open(b, noticesB);
  fvdb::Table ta(a), tb(b);
  for (fvdb::Table* t : {&ta, &tb}) {
    t->setTableName("Payees");
    t->setIndexName("PK");
  }
  ta.open();
  ta.edit();
  ta.fieldByName("Name").setAsString("Ann 2");

  // Nobody took them meanwhile: the new session holds them as the old one did.
  Restart();
  EXPECT_EQ(Count(a), 5);  // (the next statement of the user)
  ASSERT_EQ(noticesA.size(), 1);
  EXPECT_FALSE(noticesA.first().contains(QLatin1String("Another user")))
      << noticesA.first().toStdString();
  EXPECT_FALSE(b.tryLockExclusive("Payees"));  // the table is in use
  tb.open();
  EXPECT_EQ(ErrorOf([&] { tb.edit(); }).code(), fvdb::ErrorCode::RecordLocked);
  tb.close();
  ta.post();
  EXPECT_EQ(a.selectValue("SELECT Name FROM {Payees} WHERE Id = 1").toString(), "Ann 2");

  // Another user took the record being edited while this session was away: it is reported,
  // and the edit is refused until that user lets go of it, then saved.
  ta.edit();
  ta.fieldByName("Name").setAsString("Ann 3");
  ASSERT_EQ(cluster->StopNow(), "");
  ASSERT_EQ(cluster->StartAgain(), "");
  EXPECT_EQ(Count(b), 5);  // b's next statement: b is back first
  tb.open();
  tb.edit();
  tb.fieldByName("Name").setAsString("Ann by B");
  EXPECT_EQ(Count(a), 5);
  ASSERT_EQ(noticesA.size(), 2);
  EXPECT_TRUE(noticesA[1].startsWith(kRestored));
  EXPECT_TRUE(noticesA[1].contains(QLatin1String("Another user took the record of Payees")))
      << noticesA[1].toStdString();
  EXPECT_EQ(ErrorOf([&] { ta.post(); }).code(), fvdb::ErrorCode::RecordLocked);
  EXPECT_EQ(ta.state(), fvdb::DatasetState::Edit);
  tb.cancel();
  ta.post();
  EXPECT_EQ(a.selectValue("SELECT Name FROM {Payees} WHERE Id = 1").toString(), "Ann 3");
  // Its lock is given back: the other user may edit the record now.
  tb.refresh();
  tb.edit();
  EXPECT_EQ(tb.fieldByName("Name").asString(), "Ann 3");
  tb.cancel();
}

TEST_F(ServerReconnectTest, ATransactionOpenWhenTheServerWentIsNeverHalfKept) {
  a.startTransaction();
  a.execSql("INSERT INTO {Payees} (Id, Name) VALUES (6, 'Fay'), (7, 'Gus')");
  Restart();
  // The statement that finds the link gone, and every one after it until the caller ends the
  // transaction, says that nothing of it was saved; none runs on a new session.
  for (int i = 0; i < 2; ++i) {
    const DbError e = ErrorOf([&] { a.execSql("INSERT INTO {Payees} (Id, Name) VALUES (8, 'Hal')"); });
    EXPECT_TRUE(e.connectionLost());
    EXPECT_TRUE(e.message().startsWith(kLost) && e.message().contains(kUnsaved))
        << e.message().toStdString();
  }
  EXPECT_TRUE(noticesA.isEmpty());
  a.rollback();  // never throws for a transaction the server already ended
  EXPECT_EQ(Count(a), 5);
  EXPECT_EQ(noticesA.size(), 1);
  // The same for a commit that finds the link gone.
  a.startTransaction();
  a.execSql("INSERT INTO {Payees} (Id, Name) VALUES (6, 'Fay')");
  Restart();
  const DbError e = ErrorOf([&] { a.commit(); });
  EXPECT_TRUE(e.connectionLost() && e.message().contains(kUnsaved)) << e.message().toStdString();
  EXPECT_FALSE(a.inTransaction());
  EXPECT_EQ(Count(a), 5);
}

TEST_F(ServerReconnectTest, ACommitWhoseAnswerWasLostIsToldSavedOrNotFromTheServersRecord) {
  // Saved: the commit was made on the server, its answer never came (the session ended while
  // the commit waited for a standby). The commit returns as made, after one notice.
  SetStandbyNames("nobody");
  EXPECT_EQ(Count(a), 5);
  {
    a.startTransaction();
    a.execSql("INSERT INTO {Payees} (Id, Name) VALUES (6, 'Fay')");
    CommitWaiter waiter(cluster->Admin(), false, cluster);
    const DbError e = ErrorOf([&] { a.commit(); });
    waiter.Join();
    ASSERT_TRUE(waiter.ended()) << "the commit did not wait";
    EXPECT_EQ(e.code(), 0) << e.message().toStdString();
  }
  EXPECT_EQ(Count(a), 6);
  ASSERT_EQ(noticesA.size(), 1);
  EXPECT_TRUE(noticesA[0].startsWith(kRestored));

  // Not told yet: the server itself went while the commit waited. The commit says so; once the
  // server is back the notice tells that the changes were saved (the server had made the
  // commit before it went).
  {
    a.startTransaction();
    a.execSql("INSERT INTO {Payees} (Id, Name) VALUES (7, 'Gus')");
    CommitWaiter waiter(cluster->Admin(), true, cluster);
    const DbError e = ErrorOf([&] { a.commit(); });
    waiter.Join();
    ASSERT_TRUE(waiter.ended() && waiter.error().isEmpty()) << waiter.error().toStdString();
    EXPECT_TRUE(e.connectionLost());
    EXPECT_TRUE(e.message().contains(QLatin1String("Whether they were saved is told once the "
                                                   "connection is back")))
        << e.message().toStdString();
  }
  ASSERT_EQ(cluster->StartAgain(), "");
  SetStandbyNames(QString());
  EXPECT_EQ(Count(a), 7);
  ASSERT_EQ(noticesA.size(), 2);
  EXPECT_TRUE(noticesA[1].contains(
      QLatin1String("The changes that were being saved when it was lost were saved.")))
      << noticesA[1].toStdString();

  // Not saved: the server ended the session in the middle of the commit (a deferred check
  // that ends its own session). The commit says nothing was saved.
  Admin(QStringLiteral(
      "SET search_path = fv2015, public; "
      "CREATE FUNCTION fvtest_end_session() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NULL; END $$; "
      "CREATE CONSTRAINT TRIGGER fvtest_end AFTER INSERT ON \"Payees\" DEFERRABLE INITIALLY "
      "DEFERRED FOR EACH ROW WHEN (NEW.\"Name\" = 'end') EXECUTE FUNCTION fvtest_end_session()"));
  a.startTransaction();
  a.execSql("INSERT INTO {Payees} (Id, Name) VALUES (8, 'end')");
  const DbError e = ErrorOf([&] { a.commit(); });
  EXPECT_TRUE(e.connectionLost() && e.message().contains(kUnsaved)) << e.message().toStdString();
  EXPECT_EQ(Count(a), 7);
}

}  // namespace server_reconnect_detail
}  // namespace enginetest

namespace enginetest {
namespace server_reconnect_detail {

// A post outside a transaction (a window's save) whose answer was lost after the server made
// it: told at once when the server is there to ask; else the post says so, naming the record,
// and posting it again once the server is back takes the save that was made (no "modified by
// another user", no key violation, no second row). One the server never made says nothing was
// saved.
TEST_F(ServerReconnectTest, APostWhoseAnswerWasLostIsToldSavedOrNotAndNeverMadeTwice) {
  fvdb::Table t(a);
  t.setTableName("Payees");
  t.setIndexName("PK");
  t.open();
  const auto name = [&](int id) {
    return a.selectValue("SELECT Name FROM {Payees} WHERE Id = :i", {{"i", id}}).toString();
  };
  SetStandbyNames("nobody");
  EXPECT_EQ(Count(a), 5);  // (the session takes the new setting)

  struct Case {
    const char* what;
    bool inserting;
    bool stopServer;  // the server goes while the save waits: told once it is back
    const char* value;
  };
  const Case cases[] = {
      {"a change, the session ended", false, false, "Ann 2"},
      {"a change, the server stopped", false, true, "Ann 3"},
      {"a new record, the session ended", true, false, "Fay"},
      {"a new record, the server stopped", true, true, "Gus"},
  };
  int expected = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    noticesA.clear();
    if (c.inserting) {
      t.append();
      // (given: a number drawn from the counter would wait for the standby on its own)
      t.fieldByName("Id").setAsInteger(++rows);
    } else {
      t.first();
      t.edit();
    }
    t.fieldByName("Name").setAsString(QLatin1String(c.value));
    DbError e(0, QString());
    {
      CommitWaiter waiter(cluster->Admin(), c.stopServer, cluster);
      e = ErrorOf([&] { t.post(); });
      waiter.Join();
      ASSERT_TRUE(waiter.ended() && waiter.error().isEmpty()) << waiter.error().toStdString();
    }
    if (c.stopServer) {
      // Not told yet: the post says so, with the record to look at, and stays as it was.
      EXPECT_TRUE(e.connectionLost() && e.outcomeUnknown()) << e.message().toStdString();
      EXPECT_TRUE(
          e.message().contains(QLatin1String("Whether they were saved is told once the "
                                             "connection is back")))
          << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QLatin1String("The record: Payees, Id ")))
          << e.message().toStdString();
      EXPECT_NE(t.state(), fvdb::DatasetState::Browse);
      ASSERT_EQ(cluster->StartAgain(), "");
      SetStandbyNames(QString());
      // Saved again: the save that was made is taken, not made twice.
      e = ErrorOf([&] { t.post(); });
      SetStandbyNames("nobody");
    }
    EXPECT_EQ(e.code(), 0) << e.message().toStdString();
    EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(t.fieldByName("Name").asString(), QLatin1String(c.value));
    if (c.inserting) ++expected;
    EXPECT_EQ(Count(a), expected);
    EXPECT_EQ(name(t.fieldByName("Id").asInteger()), QLatin1String(c.value));
    ASSERT_EQ(noticesA.size(), 1) << noticesA.join(" | ").toStdString();
    EXPECT_TRUE(noticesA[0].contains(
        QLatin1String("The changes that were being saved when it was lost were saved.")))
        << noticesA[0].toStdString();
  }

  // Never made (the server ended the session in the middle of it): nothing was saved, and the
  // record is saved when posted again.
  SetStandbyNames(QString());
  Admin(QStringLiteral(
      "SET search_path = fv2015, public; "
      "CREATE FUNCTION fvtest_end_session() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NULL; END $$; "
      "CREATE CONSTRAINT TRIGGER fvtest_end AFTER UPDATE ON \"Payees\" DEFERRABLE INITIALLY "
      "DEFERRED FOR EACH ROW WHEN (NEW.\"Name\" = 'end') EXECUTE FUNCTION fvtest_end_session()"));
  noticesA.clear();
  t.first();
  t.edit();
  t.fieldByName("Name").setAsString("end");
  const DbError e = ErrorOf([&] { t.post(); });
  EXPECT_TRUE(e.connectionLost() && e.message().contains(kUnsaved)) << e.message().toStdString();
  EXPECT_EQ(name(1), "Ann 3");
  ASSERT_EQ(noticesA.size(), 1);
  EXPECT_TRUE(noticesA[0].contains(
      QLatin1String("The changes that were being saved when it was lost were not saved.")))
      << noticesA[0].toStdString();
  t.fieldByName("Name").setAsString("Ann 4");
  EXPECT_EQ(ErrorOf([&] { t.post(); }).code(), 0);
  EXPECT_EQ(name(1), "Ann 4");
}

}  // namespace server_reconnect_detail
}  // namespace enginetest
