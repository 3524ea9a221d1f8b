// The Module menu: the items' state when the menu opens, the transmittal path items, checking
// and renaming transmittals, the transmitter window's start page, the laser-font queue, and
// the two database-location tools that rewrite ADS.INI (locating the prior-year database with
// its connectivity test, moving the current-year database).
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

#include "core/fvdm/DatabaseKey.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "platform/db/Database.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/HintText.h"
#include "shell/MainSettings.h"
#include "shell/ModuleMenu.h"
#include "tests/shell/main_fixture.h"
#include "tests/shell/module_fixture.h"

namespace {

using moduletest::ModuleTest;

// The state is worked out from plain inputs, so no window or database is needed. The laser item is
// enabled for kind "L" with automatic download, and checked while the fonts are not queued. Notes
// made up of blanks and line breaks count as none: "  \r\n " keeps "Notes...", while " call Ann "
// gives "See Notes...".
TEST(ModuleMenuState, FollowsPrinterFormsUsersDatabaseAndNotes) {
  struct Case {
    const char* name;
    TModuleMenuInputs in;
    bool laserEnabled, laserChecked, backup, logged, bulkTin;
    QString notes;
  };
  // Fills the inputs by position, so each table row stays on a line or two. The three flags in the
  // middle are easily swapped: queued fonts, then, after the form count, users and database.
  auto in = [](QString kind, bool autoDl, bool queued, int forms, bool users, bool db,
               QString notes) {
    TModuleMenuInputs i;
    i.PrinterKind = kind;
    i.AutoDownload = autoDl;
    i.LaserFontsQueued = queued;
    i.FormWindowCount = forms;
    i.ActiveUsersOpen = users;
    i.DatabaseConnected = db;
    i.TransmitterNotes = notes;
    return i;
  };
  const Case cases[] = {
      {"GDI printer", in("G", true, false, 0, true, true, ""), false, false, true, true, true,
       "Notes..."},
      {"laser without auto download", in("L", false, false, 0, true, true, ""), false, false, true,
       true, true, "Notes..."},
      {"laser, fonts sent", in("L", true, false, 0, true, true, ""), true, true, true, true, true,
       "Notes..."},
      {"laser, fonts queued", in("L", true, true, 0, true, true, ""), true, false, true, true, true,
       "Notes..."},
      {"a form window open", in("D", true, false, 1, false, false, "  \r\n "), false, false, false,
       false, false, "Notes..."},
      {"notes", in("G", true, false, 0, true, true, " call Ann "), false, false, true, true, true,
       "See Notes..."},
  };
  for (const Case& c : cases) {
    const TModuleMenuState s = ModuleMenuState(c.in);
    EXPECT_EQ(s.PrepareLaserEnabled, c.laserEnabled) << c.name;
    EXPECT_EQ(s.PrepareLaserChecked, c.laserChecked) << c.name;
    EXPECT_EQ(s.BackupEnabled, c.backup) << c.name;
    // The hint is empty whenever the backup item is disabled, so it follows the same flag.
    EXPECT_EQ(s.BackupHint, c.backup ? "Backup/Restore Utility" : "") << c.name;
    EXPECT_EQ(s.LoggedUsersEnabled, c.logged) << c.name;
    EXPECT_EQ(s.BulkTinEnabled, c.bulkTin) << c.name;
    EXPECT_EQ(s.NotesCaption, c.notes) << c.name;
    // The image goes with the caption: 14 without notes, 86 with them.
    EXPECT_EQ(s.NotesImage, c.notes == "Notes..." ? 14 : 86) << c.name;
  }
}

class ModuleMenuTest : public ModuleTest {
 protected:
  // The next open dialog chooses `path`.
  void Choose(const QString& path) {
    // The cast assumes that the next dialog is a file dialog. Queue the choice in the order in
    // which the dialogs open, before any question that follows it.
    script.answerDialog(QDialog::Accepted,
                        [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); });
  }
  QString AdsValue(const QString& name) const {
    // Opens the file anew for each call, so the value comes from the disk and not from anything
    // the menu still holds.
    fvsettings::IniFile ads(main->AdsIniPath());
    return ads.readString("databases", name);
  }
  TModuleMenu& menu() { return main->ModuleMenu(); }
};

TEST_F(ModuleMenuTest, PathItemsShowTheFolderAndNeedTheirFile) {
  // A folder stored in the settings takes the place of the default; the IRS and W2c items below
  // have none stored and keep theirs.
  main->SettingsKey().writeString("Efile\\FV2015", "W2REPORTDIR", Prog("wages"));
  Write(Prog("wages/W2REPORT"), "RA");
  Write(BulkTinFolder + "/bulktin_01.txt", "x");  // matched regardless of case
  const std::vector<TTransmittalPathItem> items = TransmittalPathItems(*main);
  // The order is fixed: IRS, W2, W2c, bulk TIN. Checking the size first keeps the indexes below
  // within the list.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Folder, IrsFolder);  // the default when none is set
  EXPECT_FALSE(items[0].Enabled);         // no IRSTAX in it
  EXPECT_EQ(items[1].Folder, Prog("wages"));
  EXPECT_TRUE(items[1].Enabled);
  EXPECT_EQ(items[2].Folder, SsaW2cFolder);
  EXPECT_FALSE(items[2].Enabled);
  EXPECT_TRUE(items[3].Enabled);

  // What is copied is the folder without the file name, and the user is told by a notice instead
  // of a box.
  ASSERT_TRUE(Run([&] { menu().CopyTransmittalPath(TTransmittalKind::W2); }));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Prog("wages"));
  EXPECT_EQ(main->CurrentNotice().Title, "Copied to Clipboard");
}

// Only the last part of the path is judged. "/x/irstax" passes as IRSTAX, but "IRSTAX.TXT" fails
// because the extension counts as part of the name. The W2c kind expects the name W2REPORT too, as
// its message shows.
TEST_F(ModuleMenuTest, TransmittalNamesAreCheckedAfterTrimmingAndUpperCasing) {
  const std::tuple<TTransmittalKind, QString, QString> cases[] = {
      {TTransmittalKind::Irs, "/x/irstax", ""},
      {TTransmittalKind::Irs, "/x/IRSTAX.TXT", "IRSTAX.TXT is not an \"IRSTAX\" transmittal."},
      {TTransmittalKind::W2, "/x/w2report", ""},
      {TTransmittalKind::W2c, "/x/W2REPORT.OLD", "W2REPORT.OLD is not a \"W2REPORT\" transmittal."},
  };
  for (const auto& [kind, file, error] : cases) {
    // Clears the boxes of the row before, so the count of one below belongs to this row alone.
    script.clear();
    const bool ok = Run([&] { TModuleMenu::CheckTransmittalName(kind, file); });
    EXPECT_EQ(ok, error.isEmpty()) << file.toStdString();
    if (!error.isEmpty()) {
      ASSERT_EQ(Boxes().size(), 1);
      EXPECT_EQ(Boxes()[0], error);
    }
  }
}

TEST_F(ModuleMenuTest, ViewDeleteHandsTheFolderOfACheckedTransmittalToTheFilerList) {
  std::vector<std::pair<TTransmittalKind, QString>> managed;
  // Stands in for the filer list and records what it is given. The lambda refers to a local list,
  // so it has to be removed before the test ends.
  TModuleMenu::SetTransmittalManager(
      [&](TTransmittalKind k, const QString& folder) { managed.emplace_back(k, folder); });
  Write(IrsFolder + "/IRSTAX.TXT", "T");
  Choose(IrsFolder + "/IRSTAX.TXT");
  // The wrong name ends the handler in an abort, before the manager is called.
  EXPECT_FALSE(Run([&] { menu().ViewDeleteFilers(TTransmittalKind::Irs); }));
  EXPECT_TRUE(managed.empty());
  Write(IrsFolder + "/IRSTAX", "T");
  Choose(IrsFolder + "/IRSTAX");
  ASSERT_TRUE(Run([&] { menu().ViewDeleteFilers(TTransmittalKind::Irs); }));
  ASSERT_EQ(managed.size(), 1u);
  // The manager receives the folder that holds the chosen file, as an absolute path, and not the
  // file itself.
  EXPECT_EQ(managed[0].second, QFileInfo(IrsFolder).absoluteFilePath());
  TModuleMenu::SetTransmittalManager({});
}

// The typed name is trimmed and upper-cased before it is compared: "irstax " is the present name
// and " ia1234 " becomes IA1234. An unchanged or empty name is no error and shows no box. A taken
// name or one with a path aborts with a message and leaves the file where it was.
TEST_F(ModuleMenuTest, RenameKeepsTheFolderAndRefusesClashesAndPaths) {
  const QString irstax = IrsFolder + "/IRSTAX";
  Write(irstax, "T");
  Write(IrsFolder + "/TAKEN", "other");
  struct Case {
    const char* name;
    QString typed;
    bool ok;
    QString existsAfter;
    QString box;  // start of the box shown, if any
  };
  const Case cases[] = {
      {"same name after trim and upper case", "irstax ", true, irstax, ""},
      {"empty answer", "   ", true, irstax, ""},
      {"name taken", "taken", false, irstax, IrsFolder + "/TAKEN already exists"},
      {"a path", "../moved", false, irstax, "../MOVED is not a valid file name"},
      {"renamed", " ia1234 ", true, IrsFolder + "/IA1234", "IRSTAX renamed to IA1234"},
  };
  // The rows work on one file in turn, so the successful rename has to come last; after it IRSTAX
  // is gone.
  for (const Case& c : cases) {
    script.clear();
    const bool ok = Run([&] { menu().RenameTransmittalFile(irstax, c.typed); });
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_TRUE(QFileInfo::exists(c.existsAfter)) << c.name;
    // The file already holding the wanted name must keep its content, which would be lost if the
    // rename replaced it.
    EXPECT_EQ(Read(IrsFolder + "/TAKEN"), QByteArray("other")) << c.name;
    if (c.box.isEmpty()) {
      EXPECT_TRUE(Boxes().isEmpty()) << c.name;
    } else {
      ASSERT_EQ(Boxes().size(), 1) << c.name;
      EXPECT_TRUE(Boxes()[0].startsWith(c.box)) << c.name << ": " << Boxes()[0].toStdString();
    }
  }
  EXPECT_FALSE(QFileInfo::exists(Prog("moved")));
}

TEST_F(ModuleMenuTest, RenameItemAsksForTheNewNameWithTheKindsPrompt) {
  Write(SsaW2Folder + "/W2REPORT", "RA");
  Choose(SsaW2Folder + "/W2REPORT");
  // Typed in lower case, the name reaches the disk as WFID77. The prompt text is checked too, as
  // it differs by kind of transmittal.
  script.answerInput(QStringLiteral("wfid77"), "Enter the WAGE FILE IDENTIFIER (WFID):");
  ASSERT_TRUE(Run([&] { menu().RenameTransmittal(TTransmittalKind::W2); }));
  script.verify();
  EXPECT_TRUE(QFileInfo::exists(SsaW2Folder + "/WFID77"));
  // Prompts are listed in the order shown: the file dialog first, then the question with the
  // present name offered as its default.
  const auto& prompts = script.prompts();
  EXPECT_EQ(prompts[0].caption, "Locate the W2REPORT transmittal to be renamed...");
  EXPECT_EQ(prompts[1].caption, "Rename W2REPORT");
  EXPECT_EQ(prompts[1].defaultText, "W2REPORT");
}

TEST_F(ModuleMenuTest, TransmitterStartsAtTheControlCodeOnceAndAtTheSendersPage) {
  std::vector<TTransmitterStart> shown;
  TModuleMenu::SetTransmitterWindowRunner([&](const TTransmitterStart& s) { shown.push_back(s); });
  // A request for a single opening: the first click takes it and clears it, so the second starts
  // without it. The third click names a field of the sender's page and sets that start instead.
  main->TransmitterAtTCC = true;
  main->muMainModuleTransmitterClick();
  main->muMainModuleTransmitterClick();
  main->muMainModuleTransmitterClick("bEditSubmitterContact");
  // Removed before the checks, because a failing ASSERT leaves the test at once and the runner
  // would still refer to the local list.
  TModuleMenu::SetTransmitterWindowRunner({});
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[0].AtTCC);
  EXPECT_FALSE(shown[1].AtTCC);
  EXPECT_TRUE(shown[2].AtSubmitterContact);
  EXPECT_FALSE(shown[2].AtSubmitter || shown[2].AtCompany || shown[2].AtTCC);
}

// The same item works in both directions, depending on the answer. Yes puts the fonts in the
// queue, and No at the second call takes them out again; each ends with a box saying what was
// done.
TEST_F(ModuleMenuTest, PrepareLaserQueuesOrRemovesTheFonts) {
  ::LaserFontsQueued = false;
  script.answer(fvui::DialogResult::Yes, "Do you want to queue Vexmo fonts for downloading?");
  ASSERT_TRUE(Run([&] { menu().PrepareLaser(); }));
  EXPECT_TRUE(::LaserFontsQueued);
  EXPECT_EQ(Boxes().last(), "Vexmo fonts have been queued for downloading.");
  script.answer(fvui::DialogResult::No);
  ASSERT_TRUE(Run([&] { menu().PrepareLaser(); }));
  EXPECT_FALSE(::LaserFontsQueued);
  EXPECT_EQ(Boxes().last(), "Vexmo fonts have been removed from the download queue.");
}

TEST_F(ModuleMenuTest, ExploreOpensTheRequestedFolderOnceThenTheProgramFolder) {
  // Holds for one call. The first Explore uses this folder and clears it, so the second falls back
  // to the program folder.
  main->SetExploreFolder(Prog("Import"));
  ASSERT_TRUE(Run([&] { menu().Explore(); }));
  ASSERT_TRUE(Run([&] { menu().Explore(); }));
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].Arguments, QStringList{Prog("Import")});
  EXPECT_EQ(started[1].Arguments, QStringList{ProgramFolder});
  EXPECT_TRUE(main->ExploreFolder.isEmpty());
}

TEST_F(ModuleMenuTest, OpeningTheMenuSetsItsItemsAndItemsRunTheirWork) {
  auto action = [this](const char* name) {
    // Finds the item by its object name, so renaming an action breaks this test when it runs, not
    // when it is compiled.
    QAction* a = main->findChild<QAction*>(QLatin1String(name));
    // ASSERT cannot be used in a lambda that returns a value, so a missing item is reported here
    // and the test is stopped by the check that follows.
    EXPECT_NE(a, nullptr) << name;
    return a;
  };
  QAction* laser = action("muMainModulePrepareLaser");
  QAction* backup = action("muMainModuleBackup");
  QAction* notes = action("muMainModuleTransmitterNotes");
  ASSERT_TRUE(laser && backup && notes);
  main->Settings().ConfigLGD = "L";
  main->Settings().AutoDownload = true;
  ::LaserFontsQueued = false;
  // Calls the menu's opening handler directly. Kind "L" with automatic download and no queued
  // fonts gives an enabled and checked laser item; changing the kind to "G" takes effect at the
  // next opening.
  main->muMainModuleClick();
  EXPECT_TRUE(laser->isEnabled());
  EXPECT_TRUE(laser->isChecked());
  EXPECT_TRUE(backup->isEnabled());
  EXPECT_EQ(notes->text(), "Notes...");
  main->Settings().ConfigLGD = "G";
  main->muMainModuleClick();
  EXPECT_FALSE(laser->isEnabled());

  // The path submenu: hints are the folders, the item needs its file.
  Write(IrsFolder + "/IRSTAX", "T");
  main->muMainModuleCopyPathClick();
  EXPECT_TRUE(action("muMainModuleCopyPathIRSTAX")->isEnabled());
  // No W2REPORT was written, so the item is off, yet its hint still tells the user which folder
  // was looked in.
  EXPECT_FALSE(action("muMainModuleCopyPathW2REPORT")->isEnabled());
  EXPECT_EQ(fvui::hintOf(action("muMainModuleCopyPathW2REPORT")), SsaW2Folder);

  // An item runs its work through the guard.
  action("muMainModuleLaunchExplorer")->trigger();
  // The trigger goes the whole way from action to launch request; the fixture records the request
  // and nothing is started.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Program, "xdg-open");
  EXPECT_EQ(started[0].Arguments, QStringList{ProgramFolder});
}

// Adds a prior-year database opened by this installation's key and names it in both the main
// window and ADS.INI. The tests check both places, because a change of database has to keep them
// in step.
class PriorYearTest : public ModuleMenuTest {
 protected:
  void SetUp() override {
    // Must come first: the folders and the main window used below are set up by it.
    ModuleMenuTest::SetUp();
    fvdm::TFVDMSettings s;
    s.ProgramFolder = ProgramFolder;
    s.DatabasePassword = "installation key";
    dm = std::make_unique<TFVDM>(s);
    old = Prog("2014DATA/VO2014.ABS");
    MakeDatabase(old);
    main->PriorYearDatabasePath = old;
    fvsettings::IniFile(main->AdsIniPath()).writeString("databases", "VO2014", old);
  }
  void TearDown() override {
    // Released before the base class takes away the main window and the program folder.
    dm.reset();
    ModuleMenuTest::TearDown();
  }
  // Makes a real database at the path. The key is set before connecting, so a test can pass
  // another one to get a database that this installation's key does not open. It is disconnected
  // again, leaving the file free for the code under test.
  static void MakeDatabase(const QString& path, const QString& key = "installation key") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database db;
    db.setFileName(path);
    db.setPassword(key);
    db.connect(true);
    db.disconnect();
  }
  std::unique_ptr<TFVDM> dm;
  QString old;
};

TEST_F(PriorYearTest, UnreachableDatabaseRestoresTheOldPathInAdsIni) {
  const QString broken = Prog("elsewhere/VO2014.ABS");
  // The file has the right name, so it passes the name check and fails only when the connection is
  // tried.
  Write(broken, QByteArray(8192, 'x'));  // not a database
  Choose(broken);
  script.answer(fvui::DialogResult::Yes, "Formvale will use 2014 database");
  script.answer(fvui::DialogResult::Yes, "Do you want to verify connectivity to");
  // Not opened by this installation's key: its key is asked for; the prompt is cancelled.
  script.answerDialog(QDialog::Rejected, {}, "TfmGetPasswordDlg");
  // A failed connection is no abort: the handler returns normally and reports through a notice,
  // after putting the old path back in the main window, the database module and ADS.INI.
  ASSERT_TRUE(Run([&] { menu().LocatePriorYearData(); }));
  script.verify();
  EXPECT_EQ(main->CurrentNotice().Title, "ERROR: Connection Failed");
  EXPECT_EQ(main->PriorYearDatabasePath, old);
  EXPECT_EQ(dm->Settings().PriorYearDatabasePath, old);
  EXPECT_EQ(AdsValue("VO2014"), old);
  EXPECT_FALSE(dm->ABSPYearDataBase.isConnected());
}

TEST_F(PriorYearTest, ReachableDatabaseIsKeptAndReported) {
  // The name is accepted in lower case and the path is stored as chosen, not upper-cased.
  const QString other = Prog("elsewhere/vo2014.abs");
  MakeDatabase(other);
  Choose(other);
  script.answer(fvui::DialogResult::Yes, "Formvale will use 2014 database");
  script.answer(fvui::DialogResult::Yes, "Do you want to verify connectivity to");
  // No key prompt is scripted, since this database was made with the installation's own key and
  // opens without asking.
  ASSERT_TRUE(Run([&] { menu().LocatePriorYearData(); }));
  EXPECT_EQ(main->CurrentNotice().Title, "Successful Connection");
  EXPECT_EQ(main->PriorYearDatabasePath, other);
  EXPECT_EQ(AdsValue("VO2014"), other);
  EXPECT_FALSE(dm->ABSPYearDataBase.isConnected());  // only connected for the test
}

// Last year's database of another installation: its key is asked for, the database opens
// with the key typed, and that key is kept as the prior-year key setting (the program folder's
// key file), which the next start reads.
TEST_F(PriorYearTest, AnotherInstallationsDatabaseOpensWithTheKeyTypedWhichIsKept) {
  const QString other = Prog("elsewhere/VO2014.ABS");
  MakeDatabase(other, "last year's key");
  Choose(other);
  script.answer(fvui::DialogResult::Yes, "Formvale will use 2014 database");
  script.answer(fvui::DialogResult::Yes, "Do you want to verify connectivity to");
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        // The cast is valid because the answer is tied to the dialog's name, given below.
        auto& prompt = static_cast<TfmGetPasswordDlg&>(d);
        EXPECT_EQ(prompt.windowTitle(), "Authentication");
        prompt.Password->setText("last year's key");
      },
      "TfmGetPasswordDlg");
  ASSERT_TRUE(Run([&] { menu().LocatePriorYearData(); }));
  script.verify();
  EXPECT_EQ(main->CurrentNotice().Title, "Successful Connection");
  EXPECT_EQ(main->PriorYearDatabasePath, other);
  EXPECT_EQ(dm->Settings().PriorYearPassword, "last year's key");
  // Read back from the program folder, which shows that the key was written to disk as well as
  // held in the settings.
  EXPECT_EQ(fvdm::LoadPriorYearKey(ProgramFolder), "last year's key");
  EXPECT_FALSE(dm->ABSPYearDataBase.isConnected());
}

TEST_F(PriorYearTest, WrongFileNameIsRefusedAndNothingChanges) {
  const QString wrong = Prog("elsewhere/VO2013.ABS");
  Write(wrong, "x");
  Choose(wrong);
  // The name is checked before any question is asked, so no answers are scripted and neither path
  // is changed.
  EXPECT_FALSE(Run([&] { menu().LocatePriorYearData(); }));
  EXPECT_EQ(Boxes().last(), wrong + " is an invalid 2014 database.");
  EXPECT_EQ(AdsValue("VO2014"), old);
  EXPECT_EQ(main->PriorYearDatabasePath, old);
}

TEST_F(ModuleMenuTest, ReallocateRefusesABadPathAndKeepsTheDatabase) {
  Write(DatabasePath, "db");
  fvsettings::IniFile(main->AdsIniPath()).writeString("databases", "FV2015", DatabasePath);
  // A copy of the value, because DatabasePath is a global that the handler may change.
  const QString current = DatabasePath;
  const QString bad = Prog("elsewhere/FV2014.ABS");
  Write(bad, "db");
  Choose(bad);
  EXPECT_FALSE(Run([&] { menu().ReallocateDatabase(); }));
  EXPECT_EQ(Boxes().last(), bad + " is an invalid 2015 database.");
  EXPECT_EQ(DatabasePath, current);
  EXPECT_EQ(AdsValue("FV2015"), current);
  EXPECT_TRUE(terminated.isEmpty());

  // The database in use: nothing happens and nothing restarts.
  Choose(current);
  // Choosing the database already in use is not an error: the handler returns normally, asks
  // nothing and does not end the program.
  ASSERT_TRUE(Run([&] { menu().ReallocateDatabase(); }));
  EXPECT_TRUE(terminated.isEmpty());
  script.verify();
}

TEST_F(ModuleMenuTest, ReallocateStoresTheNewDatabaseAndEndsTheProgram) {
  Write(DatabasePath, "db");
  const QString moved = Prog("shared/fv2015.abs");
  Write(moved, "db");
  Choose(moved);
  script.answer(fvui::DialogResult::Yes, "Formvale will use database\r\n\r\n" + moved);
  bool ended = false;
  try {
    // Called directly instead of through Run, because the test has to see the ProgramTerminated
    // exception itself. The fixture's Terminate merely records the code 0 and returns, and the
    // exception then leaves the handler.
    menu().ReallocateDatabase();
  } catch (const fvdm::ProgramTerminated&) {
    ended = true;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(terminated, QList<int>{0});
  EXPECT_EQ(DatabasePath, moved);
  // The new path is in both the global and ADS.INI by the time the program ends, so the restart
  // finds the moved database.
  EXPECT_EQ(AdsValue("FV2015"), moved);
  EXPECT_TRUE(Boxes().last().endsWith("It is necessary to restart Formvale!"));
}

// "Backup/Restore..." on a started program: the databases are let go around the backup
// window and opened again; a second logged user refuses it.
class ModuleBackupTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The rest of the set-up uses fvMain and FVDM, which need a started program.
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();  // no tip of the day inside a scripted dialog
    TModuleMenu::SetBackupWindowRunner(
        [this](QWidget*, const QString& year, const QString& file, bool backupOnly) {
          ++runs;
          connectedDuringBackup = FVDM->ZADOVeroDoreBase.isConnected();
          args = {year, file, backupOnly ? "backup only" : "both pages"};
          // The hourglass is read before and after events are processed, so the test can tell the
          // making of the window from its showing.
          busyWhileMade = QGuiApplication::overrideCursor() != nullptr;
          QCoreApplication::processEvents();  // the window's own event loop
          busyWhileShown = QGuiApplication::overrideCursor() != nullptr;
        });
    ClientListHooks.ReleaseClient = [this] { ++released; };
    ClientListHooks.SelectClientAgain = [this](const QString& id) {
      // Marks the client if it is chosen too early. A plain "ABC" in the list therefore proves
      // that the databases were connected again first.
      chosenAgain << id + (FVDM->ZADOVeroDoreBase.isConnected() ? "" : " (not connected)");
    };
  }
  void TearDown() override {
    // The runner and both hooks hold this fixture, so they are removed before it goes away.
    TModuleMenu::SetBackupWindowRunner({});
    ClientListHooks.ReleaseClient = {};
    ClientListHooks.SelectClientAgain = {};
    ShellTest::TearDown();
  }
  int runs = 0, released = 0;
  // The starting values are the opposite of what the test expects, so it cannot pass when the
  // runner was not called.
  bool connectedDuringBackup = true, busyWhileMade = false, busyWhileShown = true;
  QStringList args, chosenAgain;
};

TEST_F(ModuleBackupTest, OneUserBacksUpWithTheDatabasesClosedAndReopened) {
  // The backup is refused with a second user, so the test first makes sure that this session is
  // the only one.
  ASSERT_EQ(FVDM->CountLoggedUsers(), 1);
  ::ActiveClientId = "ABC";
  ASSERT_TRUE(fvui::runGuarded([] { fvMain->ModuleMenu().Backup(); }));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(connectedDuringBackup);
  // "both pages" means that the window was asked for with backupOnly false, so restoring is
  // offered too.
  EXPECT_EQ(args, (QStringList{"2015", DatabasePath, "both pages"}));
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
  EXPECT_EQ(FVDM->CountLoggedUsers(), 1);  // this session's row is back
  // The client of before is chosen again once the databases are back.
  EXPECT_EQ(chosenAgain, QStringList{"ABC"});
  // The hourglass while the window is made, not while it shows.
  EXPECT_TRUE(busyWhileMade);
  EXPECT_FALSE(busyWhileShown);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ModuleBackupTest, SecondLoggedUserRefusesIt) {
  // Adds a row with its own MyGuid, which makes it count as another session beside this one.
  fvdb::Table& users = FVDM->ActiveUsers;
  users.append();
  users.fieldByName("UserID").setAsString("ANOTHER");
  users.fieldByName("MyGuid").setAsString("{00000000-0000-0000-0000-000000000001}");
  users.post();
  EXPECT_FALSE(fvui::runGuarded([] { fvMain->ModuleMenu().Backup(); }));
  EXPECT_EQ(runs, 0);
  // The refusal comes before anything is given up: the client is not released and the database
  // stays connected.
  EXPECT_EQ(released, 0);
  EXPECT_TRUE(
      script.texts().last().startsWith("The Backup/Restore Utility is temporarily unavailable."));
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
}

TEST_F(ModuleBackupTest, NotesOkPostsTheTransmitterRowAndCancelLeavesItUnchanged) {
  fvdb::Table& transmitter = FVDM->Transmitter;
  ASSERT_TRUE(transmitter.active());
  const QString before = transmitter.fieldByName("Notes").asString();
  std::vector<std::pair<QString, bool>> runs;
  bool accept = false;
  // Plays the notes window: it edits the row on both calls and returns the present value of
  // accept, which is captured by reference so the test can change it between calls.
  TModuleMenu::SetNotesRunner([&](const QString& caption, bool readOnly) {
    runs.emplace_back(caption, readOnly);
    transmitter.edit();
    transmitter.fieldByName("Notes").setAsString("call the agent");
    return accept;
  });
  ASSERT_TRUE(fvui::runGuarded([] { fvMain->ModuleMenu().TransmitterNotes(); }));
  // After Cancel the row must be out of edit state with its old text, or the typed note would be
  // stored by a later post.
  EXPECT_EQ(transmitter.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(transmitter.fieldByName("Notes").asString(), before);
  accept = true;
  ASSERT_TRUE(fvui::runGuarded([] { fvMain->ModuleMenu().TransmitterNotes(); }));
  TModuleMenu::SetNotesRunner({});
  EXPECT_EQ(transmitter.state(), fvdb::DatasetState::Browse);
  // Reads the row again from the table, so the text found next was really posted and not just left
  // in the edit buffer.
  transmitter.refresh();
  EXPECT_EQ(transmitter.fieldByName("Notes").asString(), "call the agent");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].first, "Global Notes");
  EXPECT_FALSE(runs[0].second);
}

}  // namespace
