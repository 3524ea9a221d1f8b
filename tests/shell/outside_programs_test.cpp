// Outside programs and shortcuts: desktop-entry commands split by the entry rules (and read
// back from what the shortcut writer writes), the program shortcuts created and removed as
// .desktop files in the three places, the service-pack update shortcut, the wage-file checker's
// shortcut names, the import-mapping utility's questions, the calculator started once, and the
// PDF driver's settings reset.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <map>

#include "platform/settings/IniFile.h"
#include "shell/MainSettings.h"
#include "shell/common/ShellLnk.h"
#include "tests/shell/module_fixture.h"

namespace {

using moduletest::ModuleTest;

// Each row pairs a raw Exec value with the arguments expected from it. In the second row the
// double space makes no empty argument and %U is dropped, since no file is passed, leaving two
// items. In the third %% becomes a single percent sign and \" a plain quote. The fourth shows that
// an empty pair of quotes still counts as an argument.
TEST(DesktopEntryCommand, ExecLinesSplitByTheEntryRules) {
  const std::pair<QString, QStringList> cases[] = {
      {"calc", {"calc"}},
      {"/opt/x/tool --fast  %U", {"/opt/x/tool", "--fast"}},
      {"\"/opt/my tools/tool\" \"a \\\"quoted\\\" word\" 100%%",
       {"/opt/my tools/tool", "a \"quoted\" word", "100%"}},
      {"\"\" x", {"", "x"}},
      {"tool \"a;b|c&d\" $HOME", {"tool", "a;b|c&d", "$HOME"}},  // no shell: all literal
  };
  for (const auto& [exec, expected] : cases) {
    EXPECT_EQ(fvoutside::SplitExecLine(exec), expected) << exec.toStdString();
  }
}

// The target path holds a quote, a space and a dollar sign, the characters that need quoting or
// escaping in an Exec line. Expecting a one-item list proves that the path comes back whole and
// unsplit. The working folder is returned through the optional second parameter, and a missing
// entry gives an empty list.
TEST(DesktopEntryCommand, ReadsBackWhatTheShortcutWriterWrote) {
  fvtest::TestDir dir;
  const QString target = dir.file("my \"odd\" folder/Form vale$1");
  const QString link = dir.file("x.desktop");
  ASSERT_TRUE(CreateShellLink("Formvale 2015", target, dir.file("work dir"), "", target, link));
  QString folder;
  EXPECT_EQ(fvoutside::DesktopEntryCommand(link, &folder), QStringList{target});
  EXPECT_EQ(folder, dir.file("work dir"));
  EXPECT_TRUE(fvoutside::DesktopEntryCommand(dir.file("missing.desktop")).isEmpty());
}

// Gives the three special folders directories inside the test directory, so shortcuts land there
// and not on the real desktop. Tests change the map to stand for a machine that lacks one of the
// places.
class OutsideProgramsTest : public ModuleTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because programs() goes through main, which this class
    // does not create itself.
    ModuleTest::SetUp();
    folders = {{CSIDL_DESKTOPDIRECTORY, dir.file("home/Desktop")},
               {CSIDL_PROGRAMS, dir.file("home/applications")},
               {CSIDL_STARTMENU, dir.file("home/startmenu")}};
    for (const auto& [id, f] : folders) QDir().mkpath(f);
    // The map is looked up at each call, not copied, so a test that erases an entry makes the
    // folder unavailable from then on. An unknown id leaves the path empty and returns false.
    programs().SpecialFolder = [this](QString& path, int id) {
      auto it = folders.find(id);
      path = it == folders.end() ? QString() : it->second;
      return !path.isEmpty();
    };
    // The program shortcuts point at this file; the tests compare it with the command read back
    // from the entry.
    programs().ProgramFile = Prog("FV2015");
  }
  TOutsidePrograms& programs() { return main->OutsidePrograms(); }
  // A desktop entry that starts `program`.
  void Shortcut(const QString& file, const QString& program) {
    // A failed assertion leaves just this helper, so the calling test would carry on and fail
    // later where the shortcut is used.
    ASSERT_TRUE(CreateShellLink("x", program, QString(), QString(), program, file));
  }
  std::map<int, QString> folders;
};

// Runs the same life cycle for each place: create, create again, delete, delete again. The folder
// and the wording of the messages differ from place to place, so both come from the table.
TEST_F(OutsideProgramsTest, ProgramShortcutsAreCreatedAndRemovedAsDesktopFiles) {
  using P = TOutsidePrograms;
  struct Case {
    P::TShortcutPlace place;
    int folder;
    QString text;
  };
  const Case cases[] = {{P::spDesktop, CSIDL_DESKTOPDIRECTORY, "your desktop"},
                        {P::spStartMenu, CSIDL_STARTMENU, "your start menu"},
                        {P::spPrograms, CSIDL_PROGRAMS, "your programs menu"}};
  for (const Case& c : cases) {
    const QString link = folders[c.folder] + "/Formvale 2015.desktop";
    // Prompts of the previous place are dropped first, so the last box belongs to the current one.
    script.clear();
    ASSERT_TRUE(Run([&] { programs().CreateProgramShortcut(c.place); }));
    ASSERT_TRUE(Run([&] { programs().CreateProgramShortcut(c.place); }));  // overwrites
    ASSERT_TRUE(QFileInfo::exists(link)) << c.text.toStdString();
    const QByteArray entry = Read(link);
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]"));
    EXPECT_TRUE(entry.contains("Name=Formvale 2015\n"));
    EXPECT_EQ(fvoutside::DesktopEntryCommand(link), QStringList{Prog("FV2015")});
    EXPECT_EQ(Boxes().last(), "Shortcut successfully created on " + c.text + ".");
    EXPECT_EQ(script.prompts().last().caption, "Shortcut to Formvale 2015");
    // After two creations the folder still holds one file, which proves that the second call
    // replaced the entry and did not write a numbered copy.
    EXPECT_EQ(QDir(folders[c.folder]).entryList(QDir::Files).size(), 1);

    ASSERT_TRUE(Run([&] { programs().DeleteProgramShortcut(c.place); }));
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_EQ(Boxes().last(), "Shortcut successfully deleted from " + c.text + ".");
    // The file is already gone, so this deletion shows an error box. The action itself still
    // completes, hence ASSERT_TRUE around it.
    ASSERT_TRUE(Run([&] { programs().DeleteProgramShortcut(c.place); }));
    EXPECT_EQ(Boxes().last(), "Unable to delete the shortcut from " + c.text + ".");
    EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
  }
  // With the start menu's folder unknown, creation is broken off: Run returns false, unlike the
  // failed deletion above, which is merely reported.
  folders.erase(CSIDL_STARTMENU);
  EXPECT_FALSE(Run([&] { programs().CreateProgramShortcut(P::spStartMenu); }));
  EXPECT_EQ(Boxes().last(), "Unable to locate the folder for your start menu.");
}

TEST_F(OutsideProgramsTest, UpdateShortcutOnTheDesktopAndItsRemoval) {
  // The setup lies in a temporary folder below the program's own, and the shortcut must start that
  // file, not the installed program.
  const QString setup = Prog("TEMP/sp3/setup");
  Write(setup, "x");
  ASSERT_TRUE(Run([&] { programs().MakeUpdateShortcut(setup, "2015.3.0"); }));
  const QString link = folders[CSIDL_DESKTOPDIRECTORY] + "/Update Formvale 2015.desktop";
  ASSERT_TRUE(QFileInfo::exists(link));
  EXPECT_EQ(fvoutside::DesktopEntryCommand(link), QStringList{setup});
  // The start and the end of the message are checked separately: the shortcut's name comes first
  // and the version passed in comes last.
  EXPECT_TRUE(Boxes().last().startsWith(
      "The following shortcut has been created on your Desktop\r\n\r\n\"Update Formvale 2015\""));
  EXPECT_TRUE(Boxes().last().endsWith("2015.3.0"));
  programs().DeleteUpdateShortcut();
  EXPECT_FALSE(QFileInfo::exists(link));
  programs().DeleteUpdateShortcut();  // errors ignored

  // No desktop: nothing written, nothing shown.
  folders.erase(CSIDL_DESKTOPDIRECTORY);
  // Clearing the script makes the empty prompt list below speak for this call alone. A missing
  // desktop is passed over silently here, whereas CreateProgramShortcut stops with a message.
  script.clear();
  ASSERT_TRUE(Run([&] { programs().MakeUpdateShortcut(setup, "2015.3.0"); }));
  EXPECT_TRUE(script.prompts().isEmpty());
}

// Both shortcuts exist, so the order of the candidates decides which one is started: the Java 7
// entry comes first. The two entries start different programs, which makes a wrong choice visible.
TEST_F(OutsideProgramsTest, AccuWagePrefersTheJava7ShortcutAndPutsTheWageFolderOnTheClipboard) {
  const QStringList candidates = programs().AccuWageCandidates();
  ASSERT_EQ(candidates.size(), 2);
  EXPECT_EQ(candidates[0],
            folders[CSIDL_PROGRAMS] + "/AccuWage 2015 Java 7/AccuWage 2015 Java 7.desktop");
  EXPECT_EQ(candidates[1], folders[CSIDL_PROGRAMS] + "/AccuWage 2015/AccuWage 2015.desktop");
  QDir().mkpath(QFileInfo(candidates[0]).absolutePath());
  QDir().mkpath(QFileInfo(candidates[1]).absolutePath());
  Shortcut(candidates[0], "/opt/accuwage7/run");
  Shortcut(candidates[1], "/opt/accuwage/run");
  ASSERT_TRUE(Run([&] { programs().AccuWage(true); }));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Program, "/opt/accuwage7/run");
  EXPECT_FALSE(started[0].Watch);
  // The setting keeps the path of the shortcut, not of the program that the shortcut starts.
  EXPECT_EQ(main->Settings().AccuwagePath, candidates[0]);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), SsaW2cFolder + "/");
}

// The stored path names a file that does not exist, and the test creates neither candidate, so the
// search ends in the download question. No stops the action and opens nothing; Yes opens the page,
// still without starting a program.
TEST_F(OutsideProgramsTest, AccuWageGoneOffersItsPage) {
  main->Settings().AccuwagePath = dir.file("deleted.desktop");
  script.answer(fvui::DialogResult::No, "Do you want to download?");
  EXPECT_FALSE(Run([&] { programs().AccuWage(false); }));
  // The stale path is cleared even though the answer was No, so the second call begins without one
  // and reaches the same question.
  EXPECT_TRUE(main->Settings().AccuwagePath.isEmpty());
  EXPECT_TRUE(opened.isEmpty());
  script.answer(fvui::DialogResult::Yes, "Do you want to download?");
  ASSERT_TRUE(Run([&] { programs().AccuWage(false); }));
  script.verify();
  EXPECT_EQ(script.prompts().last().caption, "SSA AccuWage Utility for 2015");
  EXPECT_EQ(opened, QStringList{"https://www.ssa.gov/employer/accuwage/"});
  EXPECT_TRUE(started.empty());
}

// A stored path whose file is gone is forgotten and the installation question asked again. The
// answer No ends the action, but leaves the Import folder in ExploreFolder and names it in the
// message.
TEST_F(OutsideProgramsTest, ImportMappingMovedAsksAgainAndNoPointsToTheSetup) {
  main->Settings().ImportMappingPath = Prog("Import/gone/ImportMapping");
  script.answer(fvui::DialogResult::No, "Have you installed the Import Mapping Utility");
  EXPECT_FALSE(Run([&] { programs().ImportMapping(); }));
  script.verify();
  EXPECT_TRUE(main->Settings().ImportMappingPath.isEmpty());
  EXPECT_EQ(main->ExploreFolder, ProgramFolder + "/Import");
  EXPECT_TRUE(Boxes().last().endsWith("you will find the \"setup.exe\" in folder\r\n" +
                                      ProgramFolder + "/Import"));
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(programs().ImportMappingItemEnabled());
}

// Yes leads to a file dialog, and the chosen file goes into the settings and their key before it
// is started. The start is watched, in contrast to the one of AccuWage.
TEST_F(OutsideProgramsTest, ImportMappingLocatedIsStoredAndStartedWatched) {
  const QString utility = Prog("Import/ImportMapping");
  Write(utility, "x");
  script.answer(fvui::DialogResult::Yes, "Have you installed the Import Mapping Utility");
  // The cast is unchecked, so the next dialog shown must be a QFileDialog; a different one would
  // make this undefined behaviour.
  script.answerDialog(QDialog::Accepted,
                      [utility](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(utility); });
  ASSERT_TRUE(Run([&] { programs().ImportMapping(); }));
  script.verify();
  EXPECT_EQ(main->Settings().ImportMappingPath, utility);
  EXPECT_EQ(main->SettingsKey().readString("Import", "FV2015"), utility);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Program, utility);
  EXPECT_TRUE(started[0].Watch);
  EXPECT_TRUE(programs().ImportMappingItemEnabled());
  // The next start asks nothing.
  ASSERT_TRUE(Run([&] { programs().ImportMapping(); }));
  // The first start has not been reported as finished, yet a second one goes ahead: the
  // single-instance rule tested for the calculator does not apply here.
  EXPECT_EQ(started.size(), 2u);
}

// The second call finds the first start still running and does nothing, yet counts as completed.
// The guard is tied to the Finished callback, not to the number of calls.
TEST_F(OutsideProgramsTest, CalculatorStartsOnceAndReportsWhenItCannot) {
  ASSERT_TRUE(Run([&] { programs().Calculator(); }));
  ASSERT_TRUE(Run([&] { programs().Calculator(); }));
  ASSERT_EQ(started.size(), 1u);
  // Reporting the end lifts the guard. Without this the third call would stop there, as the second
  // did, and the failing start would not be tried.
  started[0].Finished();
  startSucceeds = false;
  EXPECT_FALSE(Run([&] { programs().Calculator(); }));
  EXPECT_EQ(Boxes().last(), "Calculator not found.");
}

// A calculator or remote-support window already on the screen (here one of the program's own,
// standing for any window the desktop lists) is brought up, minimised or not: nothing starts.
TEST_F(OutsideProgramsTest, AProgramAlreadyOnTheScreenIsBroughtUpNotStartedAgain) {
  // Remote support is listed twice because its window is recognised under either of two titles.
  const struct {
    const char* title;
    std::function<void(TOutsidePrograms&)> item;
  } cases[] = {{"Calculator", [](TOutsidePrograms& p) { p.Calculator(); }},
               {"Help Desk Support", [](TOutsidePrograms& p) { p.RemoteSupport(); }},
               {"TeamViewer", [](TOutsidePrograms& p) { p.RemoteSupport(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The window lives for one round. If it outlasted it, the "Help Desk Support" window would
    // also satisfy the "TeamViewer" case, which calls the same item.
    QWidget window;
    window.setWindowTitle(c.title);
    window.showMinimized();
    // Lets the minimised state take effect before the program searches for the window, so the last
    // check of the round has something to detect.
    QCoreApplication::processEvents();
    started.clear();
    ASSERT_TRUE(Run([&] { c.item(programs()); }));
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(window.windowHandle()->windowState() & Qt::WindowMinimized);
  }
}

// The user agrees to the download, but the settings hold no address, so the action stops. The
// message has to name the setting that supplies one.
TEST_F(OutsideProgramsTest, XmlViewerWithoutADownloadPageSaysSo) {
  script.answer(fvui::DialogResult::Yes, "Do you want to download?");
  EXPECT_FALSE(Run([&] { programs().XmlViewer(); }));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(Boxes().last().startsWith("No download page is set for the XML viewer."));
  EXPECT_TRUE(Boxes().last().contains("\"XmlViewerPage\""));
}

// The first call finds no shortcut and falls back on the page from the settings. Once the shortcut
// exists, the second call starts its program; no further answer is queued, so a repeated question
// would find none.
TEST_F(OutsideProgramsTest, XmlViewerShortcutOrItsDownloadPage) {
  main->SettingsKey().writeString("Programs\\FV2015", "XmlViewerPage",
                                  "https://downloads.example.com/xmlnotepad");
  script.answer(fvui::DialogResult::Yes, "Do you want to download?");
  ASSERT_TRUE(Run([&] { programs().XmlViewer(); }));
  EXPECT_EQ(opened, QStringList{"https://downloads.example.com/xmlnotepad"});
  const QString link = folders[CSIDL_PROGRAMS] + "/XML Notepad 2007/XML Notepad 2007.desktop";
  QDir().mkpath(QFileInfo(link).absolutePath());
  Shortcut(link, "/opt/xmlnotepad/run");
  ASSERT_TRUE(Run([&] { programs().XmlViewer(); }));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Program, "/opt/xmlnotepad/run");
}

// The values written beforehand differ from the reset ones, so a reset that leaves them alone
// fails: Level goes from 3 to 1 and the password from a text to nothing.
TEST_F(OutsideProgramsTest, PdfDriverSettingsAreReset) {
  programs().PdfDriverSettingsPath = dir.file("home/VexmoPDF.ini");
  {
    // The block ends this object's life before the reset, and the checks read through a new one,
    // so they see the file and not values still held in memory.
    fvsettings::IniFile ini(programs().PdfDriverSettingsPath);
    ini.writeString("VexmoPDF", "UserPassword", "secret");
    ini.writeString("VexmoPDF", "Level", "3");
  }
  programs().ResetPdfDriverSettings();
  fvsettings::IniFile ini(programs().PdfDriverSettingsPath);
  // The fallback "?" tells an entry stored as empty from a missing one: had the reset removed the
  // entry, "?" would come back.
  EXPECT_EQ(ini.readString("VexmoPDF", "UserPassword", "?"), "");
  EXPECT_EQ(ini.readString("VexmoPDF", "Level"), "1");
  EXPECT_EQ(ini.readString("VexmoPDF", "BypassSaveAs"), "0");
  EXPECT_EQ(ini.readString("VexmoPDF", "AddSecurity"), "0");
  EXPECT_TRUE(ini.valueExists("VexmoPDF", "Producer"));
}

}  // namespace
