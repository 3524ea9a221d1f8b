// Shutdown: the exit question when "OkayToExit" is on, the settings saved only when the user
// goes on, the client list released, and the backup reminder only when this is the only
// session and at most one form window is open.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QUuid>

#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsStore.h"
#include "tests/shell/main_fixture.h"

namespace shelltest {
namespace {

const QString kReminder = "BACKUP REMINDER!\r\n\r\nDo you want to backup your 2015 database?";

class ShutdownTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    TfvMain::SetBackupWindowRunner(
        [this](QWidget* owner, const QString& year, const QString& file, bool pageOnly) {
          backups << QStringList{owner == fvMain ? "main" : "other", year, file,
                                 pageOnly ? "backup page" : "both pages"};
          connectedDuringBackup = FVDM->ZADOVeroDoreBase.isConnected();
        });
  }
  void StartWith(std::initializer_list<std::pair<QString, bool>> settings) {
    fvsettings::SettingsStore store(options.Main.SettingsPath);
    for (const auto& [path, value] : settings) {
      store.writeBool(path.section('/', 0, 0), path.section('/', 1), value);
    }
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    script.clear();
  }
  bool CloseQuery() {
    bool canClose = true;
    fvMain->FormCloseQuery(canClose);
    return canClose;
  }
  bool WindowsSettingsSaved() const {
    return fvsettings::SettingsStore(options.Main.SettingsPath)
        .valueExists("Windows", "OkayToExit");
  }
  // The "Windows" group is saved (checked once the settings block saves).
  void ExpectWindowsSettingsSaved(bool saves) {
    if (saves) {
      EXPECT_TRUE(WindowsSettingsSaved());
    }
  }
  // A second session row, as another workstation's run would leave it.
  void AnotherUserLoggedOn() {
    fvdb::Table& users = FVDM->ActiveUsers;
    if (!users.active()) users.open();
    users.append();
    users.fieldByName("UserID").setAsString("OTHER");
    users.fieldByName("MyGuid").setAsString(QUuid::createUuid().toString());
    users.post();
  }

  QList<QStringList> backups;
  bool connectedDuringBackup = true;
};

TEST_F(ShutdownTest, DecliningTheExitQuestionKeepsTheProgramRunningWithNothingSaved) {
  StartWith({});
  script.answerDialog(int(fvui::DialogResult::No), {}, "fmOkayToExit");
  EXPECT_FALSE(CloseQuery());
  EXPECT_FALSE(WindowsSettingsSaved());
  EXPECT_TRUE(fvMain->Timer1->isActive());
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
  script.verify();
}

TEST_F(ShutdownTest, ClosingTheWindowAsksThenSavesAndOffersTheBackup) {
  StartWith({});
  const bool saves = SettingsSave();
  script.answerDialog(int(fvui::DialogResult::Yes), {}, "fmOkayToExit");
  script.answer(fvui::DialogResult::Yes, kReminder);
  fvMain->close();
  EXPECT_FALSE(fvMain->isVisible());
  ExpectWindowsSettingsSaved(saves);
  EXPECT_FALSE(fvMain->Timer1->isActive());
  ASSERT_EQ(backups.size(), 1);
  EXPECT_EQ(backups[0], (QStringList{"main", "2015", DatabasePath, "backup page"}));
  // The databases were closed so that the file could be copied.
  EXPECT_FALSE(connectedDuringBackup);
  script.verify();
}

// No quit starts while a run works: the hourglass of a run, a modal window of one (a box of the
// backup's), a run's loop. The close is refused without a question; once the run is over, the
// same close goes through. Nor does the program end because its last visible window closed
// (the backup window hides the main window).
TEST_F(ShutdownTest, NoQuitWhileARunWorks) {
  StartWith({{"Windows/OkayToExit", false}});
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  fvMain->close();
  QGuiApplication::restoreOverrideCursor();
  EXPECT_TRUE(fvMain->isVisible()) << "closed under a run's hourglass";
  EXPECT_TRUE(script.prompts().isEmpty());
  bool closedInLoop = true;
  QEventLoop program, run;  // the program's loop, and a run's own inside it (a modal window's)
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      closedInLoop = fvMain->close();
      run.exit();
    });
    run.exec();
    program.exit();
  });
  program.exec();
  EXPECT_FALSE(closedInLoop) << "closed inside a run's loop";
  EXPECT_TRUE(fvMain->isVisible());
  script.answer(fvui::DialogResult::No, kReminder);
  EXPECT_TRUE(fvMain->close());
  script.verify();
}

TEST_F(ShutdownTest, WithoutTheExitQuestionTheSettingsAreSavedAndTheReminderDeclined) {
  StartWith({{"Windows/OkayToExit", false}});
  script.answer(fvui::DialogResult::No, kReminder);
  const bool saves = SettingsSave();
  EXPECT_TRUE(CloseQuery());
  ExpectWindowsSettingsSaved(saves);
  EXPECT_TRUE(backups.isEmpty());
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());  // declined: nothing closed
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts()[0].kind, fvui::MessageKind::Confirmation);
  script.verify();
}

TEST_F(ShutdownTest, NoReminderWhenAnotherUserIsLoggedOn) {
  StartWith({{"Windows/OkayToExit", false}});
  AnotherUserLoggedOn();
  EXPECT_FALSE(fvMain->BackupReminderDue());
  EXPECT_TRUE(CloseQuery());
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(ShutdownTest, ReminderWithOneFormWindowButNotWithTwo) {
  StartWith({{"Windows/OkayToExit", false}});
  RegisterFormWindows({fi1099MISC, fi1099DIV});
  AddClient("ACME");
  ::ActiveClientId = "ACME";
  fvMain->muMainForms1099MISCClick();
  ASSERT_EQ(fvMain->FormWindowCount(), 1);
  EXPECT_TRUE(fvMain->BackupReminderDue());
  fvMain->muMainForms1099DIVClick();
  ASSERT_EQ(fvMain->FormWindowCount(), 2);
  EXPECT_FALSE(fvMain->BackupReminderDue());
  EXPECT_TRUE(CloseQuery());
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(ShutdownTest, NoReminderWhenItIsOffOrTheReleaseFailed) {
  StartWith({{"Windows/OkayToExit", false}, {"Desktop/BackupReminder", false}});
  EXPECT_FALSE(fvMain->BackupReminderDue());
  EXPECT_TRUE(CloseQuery());
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(ShutdownTest, AFailingClientReleaseSuppressesTheReminderButNotTheExit) {
  StartWith({{"Windows/OkayToExit", false}});
  QWidget clientList;
  clientList.show();
  int released = 0;
  ClientListHooks.Window = [&clientList]() -> QWidget* { return &clientList; };
  ClientListHooks.ReleaseClient = [&released] {
    ++released;
    throw std::runtime_error("record locked");
  };
  EXPECT_TRUE(CloseQuery());
  ClientListHooks = {};
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(::ReleaseFailed);
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(ShutdownTest, TheClientListIsReleasedStoppedAndClosed) {
  StartWith({{"Windows/OkayToExit", false}, {"Desktop/BackupReminder", false}});
  QWidget clientList;
  clientList.show();
  QStringList calls;
  ClientListHooks.Window = [&clientList]() -> QWidget* { return &clientList; };
  ClientListHooks.ReleaseClient = [&calls] { calls << "release"; };
  ClientListHooks.SetAbortReport = [&calls](bool on) { calls << (on ? "abort" : "go on"); };
  EXPECT_TRUE(CloseQuery());
  ClientListHooks = {};
  EXPECT_EQ(calls, (QStringList{"release", "abort"}));
  EXPECT_FALSE(clientList.isVisible());
  EXPECT_FALSE(::ReleaseFailed);
}

TEST_F(ShutdownTest, WithTheDatabaseClosedThereIsNoReleaseAndNoReminder) {
  StartWith({{"Windows/OkayToExit", false}});
  const bool saves = SettingsSave();
  FVDM->CloseDatabases();
  EXPECT_TRUE(CloseQuery());
  ExpectWindowsSettingsSaved(saves);
  EXPECT_TRUE(script.prompts().isEmpty());
}

// The end of the run puts the PDF driver's values back: a print it left half-way (its own output
// file, bypassed Save-as, a document password) does not carry over to the driver's next print.
TEST_F(ShutdownTest, TheEndOfTheRunResetsThePdfDriversValues) {
  StartWith({{"Windows/OkayToExit", false}});
  const QString driver = dir.path() + "/home/VexmoPDF.ini";
  {
    fvsettings::IniFile ini(driver);
    fvsettings::IniFile::Batch batch(ini);
    ini.writeString("VexmoPDF", "BypassSaveAs", "1");
    ini.writeString("VexmoPDF", "OutputFile", "/tmp/half-done.pdf");
    ini.writeString("VexmoPDF", "AddSecurity", "1");
    ini.writeString("VexmoPDF", "UserPassword", "secret");
    ini.writeString("VexmoPDF", "Level", "3");
    batch.commit();
  }
  Stop();
  fvsettings::IniFile ini(driver);
  const struct {
    const char* name;
    const char* value;
  } reset[] = {{"BypassSaveAs", "0"},
               {"OutputFile", ""},
               {"AddSecurity", "0"},
               {"UserPassword", ""},
               {"Level", "1"}};
  for (const auto& r : reset) {
    EXPECT_EQ(ini.readString("VexmoPDF", r.name, "?"), r.value) << r.name;
  }
}

}  // namespace
}  // namespace shelltest
