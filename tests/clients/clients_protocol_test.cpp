// The active-client protocol: selecting writes this run's ActiveUsers row and ActiveClientId,
// releasing clears both, refusals leave the run as it was, the stations of a client are counted
// and listed from every run's row; and across processes, a client whose row another run holds
// cannot be selected until that run lets go or dies.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>
#include <string>

#include "tests/clients/clients_fixture.h"

namespace clienttest {
namespace {

TEST_F(ClientTest, SelectWritesOwnRowAndReleaseClearsIt) {
  AddClient("ACME");
  TfvLocateClient& l = List();
  l.SelectClient("ACME");
  EXPECT_EQ(::ActiveClientId, "ACME");
  EXPECT_EQ(OwnRowClient().toString(), "ACME");
  EXPECT_TRUE(l.IsClientSelectedHere("ACME"));
  EXPECT_EQ(dm->Client.state(), fvdb::DatasetState::Browse);  // the lock was only held meanwhile
  l.ReleaseClient();
  EXPECT_TRUE(::ActiveClientId.isEmpty());
  EXPECT_EQ(OwnRowClient().toString(), "");
  EXPECT_FALSE(l.IsClientSelectedHere("ACME"));
}

// A refused selection leaves ActiveClientId and the run's row as they were.
TEST_F(ClientTest, RefusedSelectionsChangeNothing) {
  AddClient("OLD", "Inactive payer", /*inactive=*/true);
  AddClient("NEXT", "Next year", false, "2016");
  AddClient("BLANKYR", "No year", false, "");
  TfvLocateClient& l = List();
  struct Case {
    const char* id;
    const char* box;  // the error box shown, or "" for a silent refusal
    bool selected;
  };
  const Case cases[] = {
      {"MISSING", "", false},
      {"OLD", "", false},
      {"NEXT", "Cannot open client \"NEXT\" with this version of Formvale", false},
      {"BLANKYR", "", true},  // a year that cannot be read is not later than ours
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ::ActiveClientId = "PREV";
    script.clear();
    if (*c.box) script.answer(fvui::DialogResult::Ok, c.box);
    bool aborted = false;
    try {
      l.SelectClient(c.id);
    } catch (const fvui::SilentAbort&) {
      aborted = true;
    }
    EXPECT_NO_THROW(script.verify());
    EXPECT_EQ(aborted, !c.selected);
    EXPECT_EQ(::ActiveClientId, c.selected ? QString(c.id) : QString("PREV"));
    EXPECT_EQ(dm->Client.state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(l.Client.indexName(), "CLIENT");
  }
  ::ActiveClientId = "PREV";
  l.SelectClient("");  // an empty id does nothing
  EXPECT_EQ(::ActiveClientId, "PREV");
}

TEST_F(ClientTest, SelectKeepsTheListOrder) {
  AddClient("B1", "Zeta");
  AddClient("A1", "Alpha");
  TfvLocateClient& l = List();
  l.ClientGridTitleButtonClick("Name1");
  ASSERT_EQ(l.Client.indexName(), "IX_NAME");
  l.SelectClient("B1");
  EXPECT_EQ(l.Client.indexName(), "IX_NAME");
  EXPECT_EQ(dm->Client.indexName(), "CLIENT");
  EXPECT_EQ(l.lbLocate->text(), "Client Name:");
}

TEST_F(ClientTest, StationsOfAClientComeFromEveryRun) {
  AddClient("ACME");
  TfvLocateClient& l = List();
  EXPECT_EQ(l.CountClientStations("ACME"), 0);
  EXPECT_EQ(l.ListClientStations("ACME"), "");
  AddStation("bob", "ACME");
  AddStation("mary jane", "ACME ");
  AddStation("carl", "OTHER");
  AddStation("", "ACME");  // a row without a user does not count
  EXPECT_EQ(l.CountClientStations("ACME"), 2);
  EXPECT_EQ(l.ListClientStations("ACME"), "bob,\"mary jane\"");
  l.SelectClient("ACME");
  EXPECT_EQ(l.CountClientStations("ACME"), 3);
}

TEST_F(ClientTest, ReleaseAfterOwnRowWasRemovedAppendsOne) {
  AddClient("ACME");
  TfvLocateClient& l = List();
  l.SelectClient("ACME");
  dm->ZADOVeroDoreBase.execSql("DELETE FROM {ActiveUsers} WHERE MyGuid = :g",
                               {{"g", settings.SessionId}});
  dm->ActiveUsers.refresh();
  l.ReleaseClient();
  EXPECT_EQ(OwnRowClient().toString(), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {ActiveUsers} WHERE UserID = :id", "alice"), 1);
}

// ---------------------------------------------------------------- two processes

// The other run: selects the client through its own client list, then holds the client's row
// in edit (as its client window does) until a line arrives on its input or it is killed.
TEST(ClientProtocolChild, SelectAndHold) {
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains("FVCLIENT_CHILD_PROGRAM")) GTEST_SKIP() << "runs only as a child process";
  fvdm::TFVDMSettings s;
  s.ProgramFolder = env.value("FVCLIENT_CHILD_PROGRAM");
  s.DatabasePath = env.value("FVCLIENT_CHILD_DATABASE");
  s.WindowsUserName = "bob";
  s.SessionId = fvdmtest::NewSessionId();
  s.DatabasePassword = fvdm::LoadOrCreateInstallationKey(s.ProgramFolder);
  fvdb::raiseSilentAbort = [] { throw fvui::SilentAbort(); };
  fvui::ScriptedPrompter script;
  script.setAcceptNotices(true);
  fvui::ScopedPrompter use(script);
  fvdmtest::RecordingMain main;
  TFVDM fv(s, &main);
  fv.FVDMCreate();
  TLocateClientEnvironment e;
  e.ScreenSize = [] { return QSize(1280, 1024); };
  e.ScaleFactor = 1;
  e.FormWindowCount = [] { return 0; };
  TfvLocateClient list(e);
  list.SelectClient(env.value("FVCLIENT_CHILD_CLIENT"));
  ASSERT_EQ(::ActiveClientId, env.value("FVCLIENT_CHILD_CLIENT"));
  ASSERT_TRUE(fv.Client.findKey({::ActiveClientId}));
  fv.Client.edit();
  std::printf("READY\n");
  std::fflush(stdout);
  char line[16];
  if (std::fgets(line, sizeof line, stdin)) {
    fv.Client.cancel();
    std::printf("RELEASED\n");
    std::fflush(stdout);
  }
  for (int i = 0; i < 600 && std::fgets(line, sizeof line, stdin); ++i) {
  }
}

class TwoProcessTest : public ClientTest {
 protected:
  void TearDown() override {
    if (child.state() != QProcess::NotRunning) {
      child.kill();
      child.waitForFinished(5000);
    }
    ClientTest::TearDown();
  }
  void SetUp() override {
    ClientTest::SetUp();
    dm->ZADOVeroDoreBase.setBusyTimeout(200);
  }
  // The child's next line that is one of its own words (the test runner prints others).
  QString ReadLine(int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      while (child.canReadLine()) {
        const QString line = QString::fromUtf8(child.readLine()).trimmed();
        if (line == "READY" || line == "RELEASED") return line;
      }
      if (child.state() == QProcess::NotRunning) break;
      child.waitForReadyRead(100);
    }
    return QString();
  }
  void StartChild(const QString& clientId) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FVCLIENT_CHILD_PROGRAM", settings.ProgramFolder);
    env.insert("FVCLIENT_CHILD_DATABASE", settings.DatabasePath);
    env.insert("FVCLIENT_CHILD_CLIENT", clientId);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ClientProtocolChild.SelectAndHold"});
    ASSERT_TRUE(child.waitForStarted(5000));
    ASSERT_EQ(ReadLine(), "READY");
    dm->ActiveUsers.refresh();
  }
  // This run's selection while the other run holds the row: the data module's lock box is
  // answered Cancel; the selection ends without a client.
  void ExpectRefused(const QString& id) {
    script.clear();
    script.answer(fvui::DialogResult::Cancel, "Record is locked by another user!");
    EXPECT_THROW(List().SelectClient(id), fvui::SilentAbort);
    EXPECT_NO_THROW(script.verify());
    EXPECT_TRUE(::ActiveClientId.isEmpty());
    EXPECT_EQ(OwnRowClient().toString(), "");
  }
  QProcess child;
};

TEST_F(TwoProcessTest, SecondRunRefusedWhileFirstHoldsThenSucceedsAfterRelease) {
  AddClient("ACME");
  StartChild("ACME");
  TfvLocateClient& l = List();
  EXPECT_EQ(l.ListClientStations("ACME"), "bob");
  ExpectRefused("ACME");
  child.write("release\n");
  ASSERT_EQ(ReadLine(), "RELEASED");
  l.SelectClient("ACME");
  EXPECT_EQ(::ActiveClientId, "ACME");
  EXPECT_EQ(OwnRowClient().toString(), "ACME");
  EXPECT_EQ(l.CountClientStations("ACME"), 2);  // nothing stops two runs on one client
}

TEST_F(TwoProcessTest, SecondRunSucceedsAfterFirstDies) {
  AddClient("ACME");
  StartChild("ACME");
  ExpectRefused("ACME");
  child.kill();  // no clean-up of any kind: the lock dies with the process
  child.waitForFinished(5000);
  List().SelectClient("ACME");
  EXPECT_EQ(::ActiveClientId, "ACME");
}

TEST_F(TwoProcessTest, DeletionRefusedWhileAnotherStationHasTheClient) {
  AddClient("ACME", "Acme Corp");
  StartChild("ACME");
  child.write("release\n");  // the row is free; the station still has the client
  ASSERT_EQ(ReadLine(), "RELEASED");
  TfvLocateClient& l = List();
  ASSERT_TRUE(l.Client.findKey({"ACME"}));
  script.answer(fvui::DialogResult::Ok, "Client \"ACME\" is currently active on bob's station");
  EXPECT_THROW(l.ActionDeleteClientExecute(), fvui::SilentAbort);
  EXPECT_NO_THROW(script.verify());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Id = :id", "ACME"), 1);
}

}  // namespace
}  // namespace clienttest
