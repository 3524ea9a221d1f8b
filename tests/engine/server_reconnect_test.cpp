// The engine after the database server went away and came back, on a cluster of the test's own
// (stopped with pg_ctl -m immediate, as a crash or a pulled cable leaves it): the next statement
// makes the link again by itself, a table open across it reads on at its record, the locks of
// the old session are taken again (or, when another user took one meanwhile, reported and not
// written over), a transaction that was open is never half kept, and a commit whose answer was
// lost with the link is told saved or not from the server's own record of it.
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

// The server's backend of the session that waits in its commit (for a synchronous standby that
// never comes), found and ended by another session; or the server stopped at that moment.
class CommitWaiter {
 public:
  CommitWaiter(const QString& admin, bool stopServer, OwnCluster* cluster)
      : thread_([this, admin, stopServer, cluster] {
          PGconn* c = PQconnectdb(admin.toUtf8().constData());
          QElapsedTimer waited;
          waited.start();
          while (PQstatus(c) == CONNECTION_OK && waited.elapsed() < 20000) {
            PGresult* r = PQexec(c,
                                 "SELECT pid FROM pg_stat_activity WHERE wait_event = 'SyncRep'");
            const bool found = PQntuples(r) > 0;
            const QByteArray pid = found ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
            PQclear(r);
            if (found) {
              if (stopServer) {
                PQfinish(c);
                c = nullptr;
                error_ = cluster->StopNow();
              } else {
                PQclear(PQexec(c, ("SELECT pg_terminate_backend(" + pid + ")").constData()));
              }
              ended_ = true;
              break;
            }
            QThread::msleep(20);
          }
          if (c) PQfinish(c);
        }) {}
  ~CommitWaiter() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool ended() const { return ended_; }
  QString error() const { return error_; }

 private:
  std::atomic<bool> ended_{false};
  QString error_;
  std::thread thread_;
};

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
