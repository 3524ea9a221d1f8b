// The database server going away under a form window's file command: the server is stopped
// (pg_ctl -m immediate) while the command writes, on a PostgreSQL cluster of the test's own
// (never the shared one other tests use). The program must go on: one box saying the
// connection to the database server was lost, the window out of its busy state (controls back,
// no import flag, no hourglass), and nothing of the run kept on the server once it is back.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>

#include "core/schema/Schema.h"
#include "efile/MagWriters.h"
#include "platform/db/Database.h"
#include "platform/ui/DataSource.h"
#include "taxchild/ImportDialogs.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/own_cluster.h"
#include "tests/forms/1099misc/fire_fixture.h"

namespace enginetest {
namespace lost_server_detail {

using fvui::DialogResult;

// Enough returns that the run still writes when the meter has moved a few times (the IRSTAX
// import writes fastest).
constexpr int kReturns = 6000;
constexpr int kFireReturns = 20000;

class LostServerTest;

// One file command of the 1099-MISC window of client ABC, the server stopped while it writes.
struct RunCase {
  const char* name;
  const char* caption;  // its item under the window's File menu
  // Puts the files and returns it needs in place, with the server up, before the window opens
  // (the windows it opens it closes again).
  std::function<void(LostServerTest&)> setup;
  // Scripts the command's questions.
  std::function<void(LostServerTest&, fvform::TFormWindow&)> answers;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class LostServerTest : public ServerProgramTest,
                       public ::testing::WithParamInterface<RunCase> {
 public:
  // What the cases' own steps use of the fixtures.
  using apptest::AssembledProgramTest::Click;
  using apptest::AssembledProgramTest::CloseFormWindows;
  using apptest::AssembledProgramTest::dir;
  using apptest::AssembledProgramTest::OpenForm;
  using apptest::AssembledProgramTest::script;
  using apptest::AssembledProgramTest::ScriptOpenFile;
  using ::testing::Test::HasFatalFailure;

 protected:
  void SetUp() override {
    const QString error = cluster.Start();
    ASSERT_TRUE(error.isEmpty()) << "the test's own cluster did not start: " << error.toStdString();
    // What was committed before the server went must still be there after it is back: the
    // test clusters' script turns synchronous commits off for speed, and an immediate stop
    // would then lose the last commits.
    for (const char* sql : {"ALTER SYSTEM SET synchronous_commit = on", "SELECT pg_reload_conf()",
                            "CREATE DATABASE fvlost"}) {
      const QString failed = RunOnCluster(cluster.Admin(), QLatin1String(sql));
      ASSERT_TRUE(failed.isEmpty()) << sql << ": " << failed.toStdString();
    }
    connection = WithDatabase(cluster.Admin(), QStringLiteral("fvlost"));
    StartOnServer(connection);
  }
  void TearDown() override {
    apptest::AssembledProgramTest::TearDown();
    cluster.Remove();
  }

 public:
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QStringList ErrorTexts() const { return BoxTexts(script, fvui::MessageKind::Error); }
  // The answers of File > Import > ASCII Text File... for `file` of `count` lines.
  void AnswerTextImport(const QString& file, int count) {
    ScriptOpenFile(file);
    script.answerDialog(QDialog::Accepted, {}, "ASCImportDialog");
    script.answer(DialogResult::Yes, QStringLiteral("contains %1 record(s)").arg(count));
    script.answerDialog(QDialog::Accepted, {}, "TwoPass");
  }
  // Imports `count` returns into the window through its text import, with the server up.
  void ImportReturns(int count, const QString& clientId) {
    script.clear();
    AnswerTextImport(WriteFile("returns-" + clientId + ".txt", MiscLines(count, clientId)), count);
    Click("File", "ASCII Text File...");
    ASSERT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    ASSERT_TRUE(ErrorTexts().isEmpty()) << ErrorTexts().join(" | ").toStdString();
  }
  // The returns of the client's 1099-MISC table as the server has them, through a connection
  // of its own (-1 when it cannot be read).
  int ReturnsOnServer(const QString& clientId) {
    fvdb::Database db;
    db.setEngine(fvdb::Engine::Server);
    db.setServer(connection);
    try {
      db.connect(false);
      const auto rows = db.select("SELECT COUNT(*) FROM {T00A" + clientId + "}");
      return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      return -1;
    }
  }

  OwnCluster cluster;
  QString connection;
  QString fireFile, backupFile, priorFile;  // the files a case's setup wrote
};

TEST_P(LostServerTest, ServerStoppedDuringAFileCommandEndsItWithOneBoxAndTheProgramGoesOn) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  const RunCase& c = GetParam();
  if (c.setup) c.setup(*this);
  ASSERT_FALSE(HasFatalFailure());
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  script.clear();
  c.answers(*this, *w);
  ASSERT_FALSE(HasFatalFailure());
  const int before = formtest::ReturnCountOf("T00A");

  // The server goes while the run writes.
  {
    DuringImport stop(*w, [this] { return cluster.StopNow(); });
    Click("File", c.caption);
    ASSERT_TRUE(stop.done()) << "the run ended before the server was stopped: "
                             << script.texts().join(" | ").toStdString() << " pending "
                             << script.pending() << " returns " << formtest::ReturnCountOf("T00A");
    ASSERT_TRUE(stop.error().isEmpty()) << stop.error().toStdString();
  }

  // One box, the engine's words for the lost connection; every scripted step was taken.
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  ASSERT_EQ(ErrorTexts().size(), 1) << ErrorTexts().mid(0, 3).join(" | ").toStdString();
  EXPECT_TRUE(ErrorTexts().first().startsWith(kLost)) << ErrorTexts().first().toStdString();
  // The window is out of its busy state.
  EXPECT_FALSE(w->Importing);
  ASSERT_TRUE(w->DataSource);
  EXPECT_TRUE(w->DataSource->enabled());
  EXPECT_FALSE(w->txForm->controlsDisabled());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // The program answers what the user does next: the window's menu and the main window's
  // (what needs the server may fail again, with the same words).
  script.clear();
  EXPECT_TRUE(MenuItem("File", "New"));
  EXPECT_TRUE(MenuItem("Forms", "1099-MISC"));
  for (const QString& e : ErrorTexts()) EXPECT_TRUE(e.startsWith(kLost)) << e.toStdString();

  // Nothing of the run was kept.
  const QString restarted = cluster.StartAgain();
  ASSERT_TRUE(restarted.isEmpty()) << restarted.toStdString();
  EXPECT_EQ(ReturnsOnServer("ABC"), before);
}

const RunCase kCases[] = {
    {"text import",
     "ASCII Text File...",
     {},
     [](LostServerTest& t, fvform::TFormWindow&) {
       t.AnswerTextImport(t.WriteFile("lost.txt", MiscLines(kReturns, "ABC")), kReturns);
     }},
    {"IRSTAX import", "IRSTAX File...",
     [](LostServerTest& t) {
       QList<firefixture::Payee> payees;
       for (int i = 0; i < kFireReturns; ++i)
         payees.append({QStringLiteral("PAYEE %1").arg(i + 1),
                        QString::number(300000000 + i),
                        "SSN",
                        {{0, 250}},
                        false,
                        "IL",
                        0,
                        0});
       const QString folder = t.dir.file("irs");
       QDir().mkpath(folder);
       TMagForm writer("1099-MISC");
       t.fireFile = firefixture::WriteFire(writer, folder, "1099-MISC", "361234567", payees);
       ASSERT_FALSE(t.fireFile.isEmpty());
     },
     [](LostServerTest& t, fvform::TFormWindow&) {
       t.ScriptOpenFile(t.fireFile);
       t.script.answerDialog(QDialog::Accepted, {}, "TfmIRSTAX");
     }},
    {"another client's returns", "Another Client's Returns...",
     [](LostServerTest& t) {
       // Client XYZ's returns, put there by its own window's text import.
       formtest::EnsureClient("XYZ");
       fvLocateClient->SelectClient("XYZ");
       ASSERT_TRUE(t.OpenForm("1099-MISC"));
       t.ImportReturns(kReturns, "XYZ");
       t.CloseFormWindows();
       fvLocateClient->SelectClient("ABC");
       ASSERT_EQ(::ActiveClientId, "ABC");
     },
     [](LostServerTest& t, fvform::TFormWindow& w) {
       t.script.answerDialog(
           QDialog::Accepted,
           [&w](QDialog&) {
             fvdb::Table& clients = *w.tbFetchClient;
             for (clients.first(); !clients.eof(); clients.next())
               if (clients.fieldByName("Id").asString() == "XYZ") return;
             ADD_FAILURE() << "client XYZ is not offered";
           },
           "Select the client");
       t.script.answer(DialogResult::Yes, "non-void returns");
     }},
    {"roll forward", "Roll Forward Prior Year...",
     [](LostServerTest& t) {
       // Last year's file: an embedded database beside this year's server.
       const QString path = t.dir.file("2014DATA/VO2014.ABS");
       QDir().mkpath(QFileInfo(path).absolutePath());
       fvdb::Database prior;
       prior.setFileName(path);
       prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                             ? FVDM->Settings().DatabasePassword
                             : FVDM->Settings().PriorYearPassword);
       prior.connect(true);
       ASSERT_TRUE(CreateFormTable(prior, "T00A", "ABC"));
       {
         fvdb::Table last(prior);
         last.setTableName("T00AABC");
         last.open();
         prior.startTransaction();
         for (int i = 0; i < kReturns; ++i) {
           last.append();
           last.fieldByName("Id").setAsString("ABC");
           last.fieldByName("TIN").setAsString(QString::number(400000000 + i));
           last.fieldByName("Name1").setAsString(QStringLiteral("CARRIED %1").arg(i + 1));
           last.post();
         }
         prior.commit();
         last.close();
       }
       prior.disconnect();
       t.priorFile = path;
     },
     [](LostServerTest& t, fvform::TFormWindow&) {
       // Named only now: a window opening on an empty table with last year's returns on file
       // would start the roll forward by itself.
       FVDM->Settings().PriorYearDatabasePath = t.priorFile;
       t.script.answerDialog(QDialog::Accepted, {}, "TfvRollForwardDlg");
     }},
    {"restore", "Restore...",
     [](LostServerTest& t) {
       // The client's returns on file and backed up; the restore erases them first.
       ASSERT_TRUE(t.OpenForm("1099-MISC"));
       t.ImportReturns(kReturns, "ABC");
       ASSERT_FALSE(t.HasFatalFailure());
       const QString folder = t.dir.file("backup");
       QDir().mkpath(folder);
       t.script.clear();
       t.ScriptOpenFile(folder);
       t.script.answer(DialogResult::Yes, "will be written to");
       t.Click("File", "Backup...");
       ASSERT_EQ(t.script.pending(), 0) << t.script.texts().join(" | ").toStdString();
       t.backupFile = QDir(folder).filePath("FV2015_ABC_1099-MISC.00A");
       ASSERT_TRUE(QFileInfo::exists(t.backupFile)) << t.script.texts().join(" | ").toStdString();
       t.CloseFormWindows();
     },
     [](LostServerTest& t, fvform::TFormWindow&) {
       t.ScriptOpenFile(t.backupFile);
       t.script.answer(DialogResult::Yes, QStringLiteral("contains %1 return(s).").arg(kReturns));
       t.script.answer(DialogResult::Yes, "erase the existing returns");
     }},
};

INSTANTIATE_TEST_SUITE_P(Runs, LostServerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace lost_server_detail
}  // namespace enginetest
