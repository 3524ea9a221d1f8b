// The main window's settings: the defaults of a new user, every group's values saved and read
// back, stored values out of range or not numbers brought back to their rules, the offsets of
// the forms, what each group writes and leaves alone, and the window following the settings.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "tests/common/TestDir.h"

namespace {

// Gives each test a settings file of its own and fixed values for the global folders, from which
// several defaults are derived. Tests reach the settings on two routes: S() is the window's copy
// in memory, Stored and Store go to the file, and only LoadSettings and SaveSettings connect the
// two.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(true);
    ::ProgramFolder = dir.file("prog");
    ::BackupFolder = ::ProgramFolder + "/BACKUP";
    ::PdfFolder = ::ProgramFolder + "/PDF";
    ::DatabasePath = ::ProgramFolder + "/2015DATA/FV2015.abs";
    ::SessionId = "{11111111-2222-3333-4444-555555555555}";
    ::ActiveClientId.clear();
    // The hooks are process-wide, and one test installs lambdas that refer to its own local
    // variables. Resetting them before and after each test keeps those out of the next one.
    ClientListHooks = {};
    NewMain();
  }
  void TearDown() override {
    main.reset();
    ClientListHooks = {};
    ::ActiveClientId.clear();
  }
  // A main window as a new run makes it (nothing loaded yet).
  void NewMain() {
    // The old window is destroyed before its successor is built, so there are never two at once
    // over the same file. What the new one knows after LoadSettings can then only come from that
    // file.
    main.reset();
    TfvMainEnvironment env;
    env.SettingsPath = SettingsPath();
    env.TrayCanShowBalloons = [] { return false; };
    main = std::make_unique<TfvMain>(env);
    // Fixed printers make the results independent of the machine. "Laser 4" is the selected one
    // and so the default; "Dot 9" exists without being selected; any other name counts as not
    // installed.
    main->SystemPrinterNames = [] { return QStringList{"Laser 4", "Dot 9"}; };
    main->SelectedPrinterName = [] { return QString("Laser 4"); };
  }
  QString SettingsPath() const { return dir.file("home/FORMVALE.ini"); }
  // The settings key as another reader sees it now.
  QString Stored(const QString& section, const QString& name) const {
    return fvsettings::SettingsStore(SettingsPath()).readString(section, name, "<none>");
  }
  bool StoredExists(const QString& section, const QString& name) const {
    return fvsettings::SettingsStore(SettingsPath()).valueExists(section, name);
  }
  // Writes past the main window: its settings don't change until the next LoadSettings.
  void Store(const QString& section, const QString& name, const QString& text) {
    fvsettings::SettingsStore(SettingsPath()).writeString(section, name, text);
  }
  // The reference belongs to the current window. NewMain destroys that window, so call S() again
  // afterwards instead of keeping the result.
  TfvSettings& S() { return main->Settings(); }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  std::unique_ptr<TfvMain> main;
};

// One value: how to read it from the loaded settings (as text, for comparing).
using Reader = std::function<QString(const TfvSettings&)>;
// These three turn values into text so that settings of different types fit in one table with one
// expected column. Colours come out as "#rrggbb".
QString B(bool v) { return v ? "true" : "false"; }
QString N(int v) { return QString::number(v); }
QString C(const QColor& c) { return c.name(); }

TEST_F(SettingsTest, ANewUserGetsEveryDefault) {
  main->LoadSettings();
  // No settings file exists yet, so each value here is what LoadSettings falls back on. The folder
  // rows expect the globals from SetUp, and the printer row expects the selected printer.
  const struct {
    const char* what;
    Reader read;
    QString expected;
  } cases[] = {
      {"EnterIsTab", [](auto& s) { return B(s.EnterIsTab); }, "true"},
      {"TaskBarMessage8X6", [](auto& s) { return B(s.TaskBarMessage8X6); }, "false"},
      {"MAPIMail", [](auto& s) { return B(s.MAPIMail); }, "false"},
      {"WEBMail", [](auto& s) { return B(s.WEBMail); }, "true"},
      {"RealTimeMode", [](auto& s) { return B(s.RealTimeMode); }, "true"},
      {"SuppressZero", [](auto& s) { return B(s.SuppressZero); }, "true"},
      {"AutoInsert", [](auto& s) { return B(s.AutoInsert); }, "false"},
      {"OkayToExit", [](auto& s) { return B(s.OkayToExit); }, "true"},
      {"CheckForUpdates", [](auto& s) { return B(s.CheckForUpdates); }, "false"},
      {"Hints Corner", [](auto& s) { return N(s.HintCorner); }, "3"},
      {"Hints HideDelay", [](auto& s) { return N(s.HintHideDelay); }, "30"},
      {"Hints FontName", [](auto& s) { return s.HintFontName; }, "MS Sans Serif"},
      {"Hints FontSize", [](auto& s) { return N(s.HintFontSize); }, "8"},
      {"Backup", [](auto& s) { return s.DatabaseBackupFolder; }, ::BackupFolder},
      {"ClientBackup", [](auto& s) { return s.ClientBackupFolder; }, ::BackupFolder},
      {"VexmoPDF", [](auto& s) { return s.PdfOutputFolder; }, ::PdfFolder},
      {"LastSession", [](auto& s) { return s.PreviousSessionId; }, ""},
      {"FocusColors BGColor", [](auto& s) { return C(s.FocusBGColor); }, "#00ffff"},
      {"FocusColors FGColor", [](auto& s) { return C(s.FocusFGColor); }, "#000000"},
      {"ConfigLGD", [](auto& s) { return s.ConfigLGD; }, "G"},
      {"BatchSize", [](auto& s) { return N(s.BatchSize); }, "1"},
      {"W2Width", [](auto& s) { return N(s.W2Width); }, "1"},
      {"W2Offset", [](auto& s) { return N(s.W2Offset); }, "3"},
      {"LaserForm printer", [](auto& s) { return s.Printers[pkLaserForm]; }, "Laser 4"},
      {"SuppressControlNumber", [](auto& s) { return B(s.SuppressControlNumber); }, "true"},
      {"TimeDelay", [](auto& s) { return N(s.TimeDelay); }, "10"},
      {"DOSDirectory", [](auto& s) { return s.DOSDirectory; }, ::ProgramFolder},
      {"TextDirectory", [](auto& s) { return s.TextImportFolder; },
       ::ProgramFolder + "/SCHEMA/2015/"},
      {"Version host", [](auto& s) { return s.VersionHost; }, "https://www.formvale.com"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(S()), c.expected) << c.what;
  EXPECT_EQ(S().LaserRowOffsets[fi1099INT], 0.0);

  // Loading wrote nothing; the first save creates the sections.
  EXPECT_FALSE(QFile::exists(SettingsPath()) && StoredExists("Desktop", "EnterIsTab"));
  // Creates the sections of all three groups in one go. A name such as "Printer\FV2015" is a
  // section in its own right, separate from "Printer".
  main->SaveSettings("*");
  for (const char* section : {"Desktop", "Windows", "Hints", "FocusColors", "Printer",
                              "Printer\\FV2015", "Import", "Backup", "RowOffset"}) {
    EXPECT_TRUE(fvsettings::SettingsStore(SettingsPath()).sectionExists(section)) << section;
  }
}

TEST_F(SettingsTest, EachGroupsValuesAreSavedAsTextAndReadBackEqual) {
  main->LoadSettings();
  // The group passed to SaveSettings is not the section: "Desktop" also writes hints, printers,
  // colours and offsets, and "Import" also writes the backup and PDF folders. Booleans are stored
  // as 0 and 1. Colours are stored with red in the lowest byte, so 0x12, 0x34, 0x56 becomes
  // 0x563412, and pure red is 255. The font style is a sum of bits: 8 and 1 give 9.
  const struct {
    const char* group;
    const char* section;
    const char* name;
    std::function<void(TfvSettings&)> change;
    QString stored;
    Reader read;
  } cases[] = {
      {"Desktop", "Desktop", "EnterIsTab", [](auto& s) { s.EnterIsTab = false; }, "0",
       [](auto& s) { return B(s.EnterIsTab); }},
      {"Desktop", "Desktop", "DupTINAlert", [](auto& s) { s.DupTINAlert = true; }, "1",
       [](auto& s) { return B(s.DupTINAlert); }},
      {"Desktop", "Desktop", "CheckForUpdates", [](auto& s) { s.CheckForUpdates = true; }, "1",
       [](auto& s) { return B(s.CheckForUpdates); }},
      {"Desktop", "Desktop", "FormsDivision2015", [](auto& s) { s.FormsDivision2015 = false; }, "0",
       [](auto& s) { return B(s.FormsDivision2015); }},
      {"Desktop", "Hints", "Enabled", [](auto& s) { s.HintsEnabled = false; }, "0",
       [](auto& s) { return B(s.HintsEnabled); }},
      {"Desktop", "Hints", "Shape", [](auto& s) { s.HintShape = 1; }, "1",
       [](auto& s) { return N(s.HintShape); }},
      {"Desktop", "Hints", "ShowDelay", [](auto& s) { s.HintShowDelay = 255; }, "255",
       [](auto& s) { return N(s.HintShowDelay); }},
      {"Desktop", "Hints", "BColor", [](auto& s) { s.HintColor = QColor(0x12, 0x34, 0x56); },
       QString::number(0x563412), [](auto& s) { return C(s.HintColor); }},
      {"Desktop", "Hints", "FontStyle", [](auto& s) { s.HintFontStyle = 8 | 1; }, "9",
       [](auto& s) { return N(s.HintFontStyle); }},
      {"Desktop", "Accuwage", "FV2015", [](auto& s) { s.AccuwagePath = "/opt/aw/AccuWage"; },
       "/opt/aw/AccuWage", [](auto& s) { return s.AccuwagePath; }},
      {"Desktop", "Import", "FV2015", [](auto& s) { s.ImportMappingPath = "/opt/map"; }, "/opt/map",
       [](auto& s) { return s.ImportMappingPath; }},
      {"Desktop", "FocusColors", "BGColor", [](auto& s) { s.FocusBGColor = QColor(255, 0, 0); },
       "255", [](auto& s) { return C(s.FocusBGColor); }},
      {"Desktop", "FocusColors", "Active", [](auto& s) { s.FocusActive = false; }, "0",
       [](auto& s) { return B(s.FocusActive); }},
      {"Desktop", "Printer", "ConfigLGD", [](auto& s) { s.ConfigLGD = "L"; }, "L",
       [](auto& s) { return s.ConfigLGD; }},
      {"Desktop", "Printer", "VReg", [](auto& s) { s.VReg = 75; }, "75",
       [](auto& s) { return N(s.VReg); }},
      {"Desktop", "Printer", "OVOffset", [](auto& s) { s.OVOffset = -12; }, "-12",
       [](auto& s) { return N(s.OVOffset); }},
      {"Desktop", "Printer\\FV2015", "DotReport",
       [](auto& s) { s.Printers[pkDotReport] = "Dot 9"; }, "Dot 9",
       [](auto& s) { return s.Printers[pkDotReport]; }},
      {"Desktop", "Printer", "AutoDownload", [](auto& s) { s.AutoDownload = false; }, "0",
       [](auto& s) { return B(s.AutoDownload); }},
      {"Desktop", "Printer", "TimeDelay", [](auto& s) { s.TimeDelay = 45; }, "45",
       [](auto& s) { return N(s.TimeDelay); }},
      {"Desktop", "GDIColOffset", "1099-MISC",
       [](auto& s) { s.GDIColOffsets[fi1099MISC] = -0.125; }, "-0.125",
       [](auto& s) { return QString::number(s.GDIColOffsets[fi1099MISC]); }},
      {"Desktop", "RowOffset", "W-2", [](auto& s) { s.LaserRowOffsets[fiW2] = 1.5; }, "1.5",
       [](auto& s) { return QString::number(s.LaserRowOffsets[fiW2]); }},
      {"Windows", "Windows", "OkayToExit", [](auto& s) { s.OkayToExit = false; }, "0",
       [](auto& s) { return B(s.OkayToExit); }},
      {"Import", "Import", "DOSDirectory", [](auto& s) { s.DOSDirectory = "/data/dos"; },
       "/data/dos", [](auto& s) { return s.DOSDirectory; }},
      {"Import", "Import\\FV2015", "TextDirectory",
       [](auto& s) { s.TextImportFolder = "/data/text/"; }, "/data/text/",
       [](auto& s) { return s.TextImportFolder; }},
      {"Import", "Import", "IRSTAXDirectory", [](auto& s) { s.IrstaxImportFolder = "/mnt/a/"; },
       "/mnt/a/", [](auto& s) { return s.IrstaxImportFolder; }},
      {"Import", "Backup", "FV2015", [](auto& s) { s.DatabaseBackupFolder = "/backups"; },
       "/backups", [](auto& s) { return s.DatabaseBackupFolder; }},
      {"Import", "ClientBackup", "FV2015", [](auto& s) { s.ClientBackupFolder = "/cb"; }, "/cb",
       [](auto& s) { return s.ClientBackupFolder; }},
      {"Import", "VexmoPDF", "FV2015", [](auto& s) { s.PdfOutputFolder = "/pdf out"; }, "/pdf out",
       [](auto& s) { return s.PdfOutputFolder; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.name);
    c.change(S());
    // Taken as text now, because NewMain below destroys the settings object it is read from.
    const QString wanted = c.read(S());
    main->SaveSettings(c.group);
    EXPECT_EQ(Stored(c.section, c.name), c.stored);
    // Reading back through a new window proves that the value came from the file. The file is kept
    // from row to row, so earlier changes are loaded again too; this does no harm as each row has
    // its own key.
    NewMain();
    main->LoadSettings();
    EXPECT_EQ(c.read(S()), wanted);
  }
  // "*" writes the three groups.
  S().SuppressDashes = true;
  // The loop left this setting off in the file, so the "1" expected below can only come from the
  // save with "*".
  S().OkayToExit = true;
  S().DOSDirectory = "/all";
  main->SaveSettings("*");
  EXPECT_EQ(Stored("Desktop", "SuppressDashes"), "1");
  EXPECT_EQ(Stored("Windows", "OkayToExit"), "1");
  EXPECT_EQ(Stored("Import", "DOSDirectory"), "/all");
}

// Two kinds of rule meet here. Some numbers are reduced to their low byte: 256 gives 0, 300 gives
// 44 (300 - 256) and 257 gives 1. Others are checked against a range, and what replaces them need
// not be the default: W2Offset 4 becomes 0, though a new user gets 3, while Corner 7 does become
// the default 3.
TEST_F(SettingsTest, StoredValuesOutOfRangeOrNotNumbersFollowTheirRules) {
  // ConfigLGD goes by its first letter, in capitals: "Dot" is taken as D, but "laser" and empty
  // text become G. For booleans "2" counts as true, and "yes", not being a number, leaves the
  // default. Colours below 0 or above 16777215 give the default; 65280 is 0x00FF00, green. A
  // printer that isn't installed is replaced by the selected one.
  const struct {
    const char* section;
    const char* name;
    const char* stored;
    Reader read;
    QString expected;
  } cases[] = {
      {"Hints", "Shape", "256", [](auto& s) { return N(s.HintShape); }, "0"},
      {"Hints", "HideDelay", "300", [](auto& s) { return N(s.HintHideDelay); }, "44"},
      {"Hints", "Corner", "7", [](auto& s) { return N(s.HintCorner); }, "3"},
      {"Hints", "Corner", "x", [](auto& s) { return N(s.HintCorner); }, "3"},
      {"Printer", "W2Offset", "4", [](auto& s) { return N(s.W2Offset); }, "0"},
      {"Printer", "W2Width", "257", [](auto& s) { return N(s.W2Width); }, "1"},
      {"Printer", "VReg", "80", [](auto& s) { return N(s.VReg); }, "0"},
      {"Printer", "VReg", "-1", [](auto& s) { return N(s.VReg); }, "0"},
      {"Printer", "ConfigLGD", "laser", [](auto& s) { return s.ConfigLGD; }, "G"},
      {"Printer", "ConfigLGD", "Dot", [](auto& s) { return s.ConfigLGD; }, "D"},
      {"Printer", "ConfigLGD", "", [](auto& s) { return s.ConfigLGD; }, "G"},
      {"Printer", "BatchSize", "ten", [](auto& s) { return N(s.BatchSize); }, "1"},
      {"Printer\\FV2015", "GDIForm", "Uninstalled 1", [](auto& s) { return s.Printers[pkGDIForm]; },
       "Laser 4"},
      {"Printer\\FV2015", "DotForm", "Dot 9", [](auto& s) { return s.Printers[pkDotForm]; },
       "Dot 9"},
      // The program's PDF output is kept though no queue of the system bears its name.
      {"Printer\\FV2015", "GDIForm", "VexmoPDF", [](auto& s) { return s.Printers[pkGDIForm]; },
       "VexmoPDF"},
      {"Printer\\FV2015", "GDIReport", "VexmoPDF",
       [](auto& s) { return s.Printers[pkGDIReport]; }, "VexmoPDF"},
      {"Desktop", "EnterIsTab", "yes", [](auto& s) { return B(s.EnterIsTab); }, "true"},
      {"Desktop", "AutoInsert", "2", [](auto& s) { return B(s.AutoInsert); }, "true"},
      {"Desktop", "ConfirmDeletes", "0", [](auto& s) { return B(s.ConfirmDeletes); }, "false"},
      {"FocusColors", "BGColor", "-5", [](auto& s) { return C(s.FocusBGColor); }, "#00ffff"},
      {"FocusColors", "FGColor", "16777216", [](auto& s) { return C(s.FocusFGColor); }, "#000000"},
      {"FocusColors", "FGColor", "65280", [](auto& s) { return C(s.FocusFGColor); }, "#00ff00"},
      {"Database", "VO2014", "  /old/VO2014.abs ",
       [this](auto&) { return main->PriorYearDatabasePath; }, "/old/VO2014.abs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.name + " = " + c.stored);
    // Rows add up in one file. Where a key occurs twice, as Corner does with "7" and "x", the
    // later row overwrites the earlier, so each row still tests its own text.
    Store(c.section, c.name, c.stored);
    NewMain();
    main->LoadSettings();
    EXPECT_EQ(c.read(S()), c.expected);
  }
}

TEST_F(SettingsTest, MapiAndWebMailBothOnLoadAsWebMailAlone) {
  Store("Desktop", "MAPIMail", "1");
  Store("Desktop", "WEBMail", "1");
  main->LoadSettings();
  EXPECT_FALSE(S().MAPIMail);
  EXPECT_TRUE(S().WEBMail);
  // Only this key is changed in the file. That MAPIMail then loads as true shows that the first
  // load settled the conflict in memory and left the stored "1" alone.
  Store("Desktop", "WEBMail", "0");
  main->LoadSettings();
  EXPECT_TRUE(S().MAPIMail);
  EXPECT_FALSE(S().WEBMail);
}

TEST_F(SettingsTest, ABadOffsetResetsOnlyTheFourOffsetsOfItsForm) {
  // Both forms start with the same four valid texts, so the one bad text stored below is the only
  // reason for their results to differ.
  for (const char* form : {"1099-INT", "1099-DIV"}) {
    Store("RowOffset", form, "0.25");
    Store("ColOffset", form, "-1.5");
    Store("GDIRowOffset", form, "2");
    Store("GDIColOffset", form, "0.00");
  }
  // One unreadable text costs the form its readable offsets as well: 0.25 and 2 of 1099-INT load
  // as 0, while 1099-DIV keeps 0.25, -1.5 and 2.
  Store("ColOffset", "1099-INT", "1,5");  // not a number with "." as separator
  Store("RowOffset", "W3", "0.75");       // the summary rows go by their catalog names
  main->LoadSettings();
  EXPECT_EQ(S().LaserRowOffsets[fi1099INT], 0.0);
  EXPECT_EQ(S().LaserColOffsets[fi1099INT], 0.0);
  EXPECT_EQ(S().GDIRowOffsets[fi1099INT], 0.0);
  EXPECT_EQ(S().LaserRowOffsets[fi1099DIV], 0.25);
  EXPECT_EQ(S().LaserColOffsets[fi1099DIV], -1.5);
  EXPECT_EQ(S().GDIRowOffsets[fi1099DIV], 2.0);
  EXPECT_EQ(S().LaserRowOffsets[fiW3], 0.75);
  // Nothing was stored for this row, so it has the default. An absent key is not a bad one.
  EXPECT_EQ(S().LaserRowOffsets[fi1096], 0.0);

  // Saved in the general format, "." as separator.
  S().GDIRowOffsets[fi1099DIV] = 1.0 / 3.0;
  // Saving this writes "0" over the unreadable "1,5", so the form's offsets can be read again at
  // the next load.
  S().LaserColOffsets[fi1099INT] = 0.0;
  main->SaveSettings("Desktop");
  // One third is written with 15 significant digits, so a value like this comes back very close
  // but not bit for bit.
  EXPECT_EQ(Stored("GDIRowOffset", "1099-DIV"), "0.333333333333333");
  EXPECT_EQ(Stored("ColOffset", "1099-INT"), "0");
}

TEST_F(SettingsTest, EachGroupWritesOnlyItsOwnValues) {
  main->LoadSettings();
  // "*" leaves "LastSession" alone and "RealTimeMode" is never written.
  main->SaveSettings("*");
  EXPECT_FALSE(StoredExists("LastSession", "FV2015"));
  EXPECT_FALSE(StoredExists("Desktop", "RealTimeMode"));
  // The path of the current database is part of what "*" saves, unlike the session id, which is
  // written only when its group is asked for by name.
  EXPECT_EQ(Stored("Database", "FV2015"), ::DatabasePath);

  main->SaveSettings("LastSession");
  EXPECT_EQ(Stored("LastSession", "FV2015"), ::SessionId);

  // Another section name writes nothing.
  const QByteArray before = [&] {
    // Returns empty bytes if the file can't be opened. The comparison at the end would then fail,
    // since the saves above have put content in the file.
    QFile f(SettingsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // Group names must match exactly: this one differs in case and by a trailing blank. "Printer" is
  // refused too, being a section that the "Desktop" group writes and not a group itself.
  main->SaveSettings("desktop ");
  main->SaveSettings("Printer");
  QFile after(SettingsPath());
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // Comparing the whole file also catches a write to a key that no test names.
  EXPECT_EQ(after.readAll(), before);
}

TEST_F(SettingsTest, WindowsGroupKeepsTheClientListOnlyWhileItExists) {
  main->LoadSettings();
  main->SaveSettings("Windows");
  EXPECT_TRUE(StoredExists("Windows", "OkayToExit"));
  // With no hooks installed there is no client list, so its section must not appear at all. Empty
  // values written here would replace the size and filter kept from an earlier run.
  EXPECT_FALSE(fvsettings::SettingsStore(SettingsPath()).sectionExists("LocateClient"));
  EXPECT_FALSE(StoredExists("LocateClient\\LastForm", "FV2015"));

  QWidget list;
  list.resize(420, 310);
  list.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // A window returned by this hook is what makes the list count as existing. Size and stay-on-top
  // are then read from the widget itself, index and filter from the other two hooks, and the
  // client from the global.
  ClientListHooks.Window = [&list] { return &list; };
  ClientListHooks.IndexName = [] { return QString("ByName"); };
  ClientListHooks.FilterText = [] { return QString("State = 'NY'"); };
  ::ActiveClientId = "ACME01";
  main->SaveSettings("Windows");
  EXPECT_EQ(Stored("LocateClient", "Width"), "420");
  EXPECT_EQ(Stored("LocateClient", "Height"), "310");
  EXPECT_EQ(Stored("LocateClient", "Index"), "ByName");
  EXPECT_EQ(Stored("LocateClient", "ClientOnLine"), "ACME01");
  EXPECT_EQ(Stored("LocateClient", "Filter"), "State = 'NY'");
  EXPECT_EQ(Stored("LocateClient", "StayOnTop"), "1");
  EXPECT_EQ(Stored("LocateClient\\LastForm", "FV2015"), "-1");  // no form window open

  // The last form window in the list of children gives its form index.
  for (int tag : {fi1099MISC, fiW2}) {
    auto* form = new QWidget();
    // The dynamic property "Tag" carries the form index that is saved as the last form. Of the two
    // windows added here the second, W-2, decides the stored number.
    form->setProperty("Tag", tag);
    main->MdiArea()->addSubWindow(form);
  }
  main->SaveSettings("Windows");
  EXPECT_EQ(Stored("LocateClient\\LastForm", "FV2015"), QString::number(fiW2));
}

TEST_F(SettingsTest, ATextImportFolderEqualToTheBackupFolderIsNotSaved) {
  main->LoadSettings();
  // The same folder in three spellings: a slash or backslash at the end must not hide that it is
  // the backup folder. As none of the three is written, the key stays absent through the whole
  // loop.
  for (const QString& folder : {::BackupFolder, ::BackupFolder + "/", ::BackupFolder + "\\"}) {
    SCOPED_TRACE(folder.toStdString());
    S().TextImportFolder = folder;
    main->SaveSettings("Import");
    EXPECT_FALSE(StoredExists("Import\\FV2015", "TextDirectory"));
  }
  // A folder below the backup folder is accepted, so the rule compares whole paths and not just
  // how they begin.
  S().TextImportFolder = ::BackupFolder + "/TEXT";
  main->SaveSettings("Import");
  EXPECT_EQ(Stored("Import\\FV2015", "TextDirectory"), ::BackupFolder + "/TEXT");
}

// A form window that counts the refresh requests it is sent.
class CountingForm : public QWidget {
 public:
  int refreshes = 0;

 protected:
  // Counts the request and then passes it on, so the widget still handles its events as usual.
  bool event(QEvent* e) override {
    if (e->type() == kRefreshHintsEvent) ++refreshes;
    return QWidget::event(e);
  }
};

TEST_F(SettingsTest, TheWindowFollowsTheSettingsAfterEveryLoadAndSave) {
  // A plain object is enough: it is tied to the window only by its parent and its object name, so
  // the picture number must reach it through a search by name. Being a local, it is destroyed
  // before the window and leaves its parent's list of children by itself.
  QObject deleteButton(main.get());
  deleteButton.setObjectName("sbDeleteRecipient");
  QObject newButton(main.get());
  newButton.setObjectName("sbNewRecipient");

  main->LoadSettings();
  // The numbers follow from the defaults just loaded: deletes are confirmed, which gives 1004, and
  // automatic insert is off, which gives 1008.
  EXPECT_EQ(deleteButton.property("GlyphResource").toInt(), 1004);
  EXPECT_EQ(newButton.property("GlyphResource").toInt(), 1008);

  // Added after the load, so the count starts with the save below. The MDI area owns it from the
  // next line on.
  auto* form = new CountingForm();
  main->MdiArea()->addSubWindow(form);
  S().ConfirmDeletes = false;
  S().AutoInsert = true;
  main->SaveSettings("Desktop");
  EXPECT_EQ(deleteButton.property("GlyphResource").toInt(), 1005);
  EXPECT_EQ(newButton.property("GlyphResource").toInt(), 1007);
  // The requests are posted, not delivered at once. This call hands over just those waiting for
  // this form and of this type; a count of exactly 1 means one request for each save.
  QCoreApplication::sendPostedEvents(form, kRefreshHintsEvent);
  EXPECT_EQ(form->refreshes, 1);
  // Even a group that writes nothing refreshes the window.
  main->SaveSettings("Unknown");
  QCoreApplication::sendPostedEvents(form, kRefreshHintsEvent);
  EXPECT_EQ(form->refreshes, 2);
}

// The toolbar's New and Delete buttons change their picture with the settings: Delete shows
// resource 1004 (delete with confirmation) with "ConfirmDeletes" on, 1005 without; New 1007
// (new with automatic insert) with "AutoInsert" on, 1008 without.
TEST_F(SettingsTest, TheNewAndDeleteButtonsPicturesFollowTheSettings) {
  // All four combinations are listed to show that each button depends on its own setting alone:
  // Delete has the same picture whichever way AutoInsert stands, and New likewise with
  // ConfirmDeletes.
  const struct {
    bool confirm, autoInsert;
    int deleteResource, newResource;
  } cases[] = {{true, false, 1004, 1008},
               {false, true, 1005, 1007},
               {true, true, 1004, 1007},
               {false, false, 1005, 1008}};
  for (const auto& c : cases) {
    S().ConfirmDeletes = c.confirm;
    S().AutoInsert = c.autoInsert;
    // Assigning the fields changes nothing on screen; the save is what brings the buttons up to
    // date.
    main->SaveSettings("Desktop");
    EXPECT_EQ(main->sbDeleteRecipient->property("GlyphResource").toInt(), c.deleteResource);
    EXPECT_EQ(main->sbNewRecipient->property("GlyphResource").toInt(), c.newResource);
    const int deleteImage = fvshell::GlyphResourceImage(c.deleteResource);
    const int newImage = fvshell::GlyphResourceImage(c.newResource);
    EXPECT_EQ(fvshell::MenuImageOf(main->sbDeleteRecipient), deleteImage);
    EXPECT_EQ(fvshell::MenuImageOf(main->sbNewRecipient), newImage);
    // Equal cache keys mean that the button holds the shared menu picture itself, not merely one
    // that looks the same. The property and the image number checked above could both be right
    // with the icon left unchanged.
    EXPECT_EQ(main->sbDeleteRecipient->icon().cacheKey(), fvshell::MenuImage(deleteImage).cacheKey());
    EXPECT_EQ(main->sbNewRecipient->icon().cacheKey(), fvshell::MenuImage(newImage).cacheKey());
  }
  // The two states of each button are two pictures.
  EXPECT_NE(fvshell::MenuImage(fvshell::GlyphResourceImage(1004)).cacheKey(),
            fvshell::MenuImage(fvshell::GlyphResourceImage(1005)).cacheKey());
  EXPECT_NE(fvshell::MenuImage(fvshell::GlyphResourceImage(1007)).cacheKey(),
            fvshell::MenuImage(fvshell::GlyphResourceImage(1008)).cacheKey());
}

// The work space's picture is one wash over the whole work space: a part painted again (where
// a window closed) shows the same colours as before, not a wash of its own.
TEST_F(SettingsTest, TheWorkSpacePictureIsOneWashWhateverPartIsPainted) {
  main->resize(800, 600);
  main->show();
  main->ShowBackground(true);
  // Lets the pending show, layout and paint events run, so that the work space has its final size
  // before it is measured and grabbed.
  QCoreApplication::processEvents();
  QWidget* space = main->MdiArea()->viewport();
  const QImage whole = space->grab().toImage();
  ASSERT_FALSE(whole.isNull());
  // Taken from the middle on purpose: a wash started anew for this part would begin here with its
  // first colour, and the difference from the whole picture would show.
  const QRect part(space->width() / 2, space->height() / 2, 120, 90);
  const QImage again = space->grab(part).toImage();
  // Grabbed images are in device pixels, while part is in widget units. At a ratio of 2 an origin
  // of (400, 300) becomes (800, 600); the size needs no scaling because it comes from the second
  // image.
  const QImage before = whole.copy(QRect(part.topLeft() * whole.devicePixelRatio(), again.size()));
  ASSERT_EQ(again.size(), before.size());
  int differ = 0;
  for (int y = 0; y < again.height(); ++y)
    for (int x = 0; x < again.width(); ++x) {
      const QColor a = again.pixelColor(x, y), b = before.pixelColor(x, y);
      // The differences of the three channels are added up, and a sum of up to 6 is allowed for
      // rounding in the gradient: 2 + 2 + 2 passes, 7 counts as a different pixel.
      if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 6)
        ++differ;
    }
  EXPECT_EQ(differ, 0) << "the part painted again is a tile of its own";
  // And it is a wash, not one colour.
  EXPECT_NE(whole.pixelColor(2, 2), whole.pixelColor(whole.width() - 3, whole.height() - 3));
}

TEST_F(SettingsTest, StoredColoursAndRealsConvertBothWays) {
  // 16776960 is 0xFFFF00. With red in the lowest byte this means red 0, green 255, blue 255. The
  // second argument is the fallback, returned for 0x1000000, one above the largest colour, and for
  // negative numbers.
  EXPECT_EQ(ColorFromStored(16776960, Qt::red), QColor(0, 255, 255));
  EXPECT_EQ(StoredFromColor(QColor(0, 255, 255)), 16776960);
  EXPECT_EQ(ColorFromStored(0x1000000, Qt::red), QColor(Qt::red));
  EXPECT_EQ(ColorFromStored(-1, Qt::red), QColor(Qt::red));
  const struct {
    double value;
    const char* text;
  } reals[] = {{0.0, "0"}, {-2.5, "-2.5"}, {0.1, "0.1"}, {123456.789, "123456.789"}};
  for (const auto& r : reals) {
    EXPECT_EQ(StoredFromReal(r.value), r.text);
    // Starts with a value that is in none of the rows, so a conversion that reports success
    // without writing its result is noticed.
    double back = 99;
    ASSERT_TRUE(RealFromStored(r.text, &back));
    EXPECT_EQ(back, r.value);
  }
  double unused = 0;
  // Empty text, a decimal comma and trailing characters are refused, and so are "nan" and "inf",
  // which Qt's own text conversion would accept as numbers.
  for (const char* bad : {"", "1,5", "abc", "1.2.3", "nan", "inf"}) {
    EXPECT_FALSE(RealFromStored(bad, &unused)) << bad;
  }
}

}  // namespace
