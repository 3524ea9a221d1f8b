// Session rows of ActiveUsers across processes: the row of a run that crashed (its process
// killed) is reused by the same user's next run, the row of a run still going never is, and
// another user always gets a row of its own. The other run is this test program started again
// as a child that opens the database, says "READY" and waits to be killed.
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>

#include "tests/core/fvdm_fixture.h"

namespace fvdmtest {
namespace {

// The child's part: only when started by a parent below.
TEST(FvdmSessionChild, HoldSession) {
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains("FVDM_CHILD_PROGRAM")) GTEST_SKIP() << "runs only as a child process";
  fvdm::TFVDMSettings s;
  s.ProgramFolder = env.value("FVDM_CHILD_PROGRAM");
  s.DatabasePath = env.value("FVDM_CHILD_DATABASE");
  s.WindowsUserName = env.value("FVDM_CHILD_USER");
  s.SessionId = env.value("FVDM_CHILD_SESSION");
  s.DatabasePassword = fvdm::LoadOrCreateInstallationKey(s.ProgramFolder);
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  RecordingMain main;
  TFVDM fv(s, &main);
  fv.FVDMCreate();
  ASSERT_TRUE(fv.SessionRegistered);
  std::printf("READY\n");
  std::fflush(stdout);
  for (int i = 0; i < 600; ++i) QThread::msleep(100);  // killed long before
}

class SessionTest : public DataModuleTest {
 protected:
  void TearDown() override {
    if (child.state() != QProcess::NotRunning) {
      child.kill();
      child.waitForFinished(5000);
    }
    DataModuleTest::TearDown();
  }

  // Starts another run of `user` with `session` and waits until it has its row.
  void StartChild(const QString& user, const QString& session) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FVDM_CHILD_PROGRAM", settings.ProgramFolder);
    env.insert("FVDM_CHILD_DATABASE", settings.DatabasePath);
    env.insert("FVDM_CHILD_USER", user);
    env.insert("FVDM_CHILD_SESSION", session);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FvdmSessionChild.HoldSession"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("READY")) {
      ASSERT_TRUE(child.waitForReadyRead(20000))
          << "child did not open the database: " << child.readAllStandardError().toStdString();
      out += child.readAllStandardOutput();
    }
  }
  // The child crashes: killed without any clean-up.
  void KillChild() {
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
  }

  QVector<fvdb::Row> Rows() {
    return Peek()->select("SELECT UserID, MyGuid FROM {ActiveUsers} ORDER BY UserID, MyGuid");
  }

  QProcess child;
};

TEST_F(SessionTest, CrashedSessionOfTheSameUserIsReused) {
  const QString crashed = NewSessionId();
  StartChild("alice", crashed);
  KillChild();
  ASSERT_EQ(Rows(), QVector<fvdb::Row>({fvdb::Row({"alice", crashed})})) << "left behind";

  settings.PreviousSessionId = crashed;
  Open();
  EXPECT_EQ(Rows(), QVector<fvdb::Row>({fvdb::Row({"alice", settings.SessionId})}))
      << "the crashed run's row is reused, the table does not grow";
  EXPECT_EQ(main.count("SaveSettings(LastSession)"), 1);
}

TEST_F(SessionTest, LiveSessionOfTheSameUserIsNeverTaken) {
  const QString running = NewSessionId();
  StartChild("alice", running);
  settings.PreviousSessionId = running;  // the other run saved its id as the last session
  Open();
  QVector<fvdb::Row> expected = {fvdb::Row({"alice", running}),
                                 fvdb::Row({"alice", settings.SessionId})};
  std::sort(expected.begin(), expected.end(), [](const fvdb::Row& a, const fvdb::Row& b) {
    return a[1].toString() < b[1].toString();
  });
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(dm->CountLoggedUsers(), 2);
}

TEST_F(SessionTest, AnotherUserGetsARowOfItsOwn) {
  const QString bobs = NewSessionId();
  StartChild("bob", bobs);
  KillChild();
  settings.PreviousSessionId = bobs;
  Open();
  EXPECT_EQ(Rows(), QVector<fvdb::Row>(
                        {fvdb::Row({"alice", settings.SessionId}), fvdb::Row({"bob", bobs})}));
}

TEST_F(SessionTest, SessionEndsWithTheRun) {
  Open();
  const QString first = settings.SessionId;
  EXPECT_EQ(Rows(), QVector<fvdb::Row>({fvdb::Row({"alice", first})}));
  // A backup takes the session off and closes the databases; the reopening registers again.
  dm->SetSessionActive(false);
  EXPECT_FALSE(dm->SessionRegistered);
  EXPECT_TRUE(Rows().isEmpty());
  dm->CloseDatabases();
  EXPECT_FALSE(dm->ZADOVeroDoreBase.isConnected());
  EXPECT_FALSE(dm->Client.active());
  dm->OpenDatabase();
  EXPECT_EQ(Rows(), QVector<fvdb::Row>({fvdb::Row({"alice", first})}));
  dm.reset();
  EXPECT_TRUE(Rows().isEmpty()) << "the destroyed module removes its row";
}

TEST_F(SessionTest, LoggedUsersIgnoreBlankUserIds) {
  Open();
  {
    auto db = Peek();
    db->execSql(
        "INSERT INTO {ActiveUsers} (UserID, MyGuid) VALUES ('   ', '{blank}'), "
        "('carol', '{carol}')");
  }
  dm->ActiveUsers.refresh();
  EXPECT_EQ(dm->CountLoggedUsers(), 2);
}

}  // namespace
}  // namespace fvdmtest
