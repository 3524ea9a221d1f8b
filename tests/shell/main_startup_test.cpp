// Start-up: a first start in an empty program folder, a second start against what it made,
// ADS.INI entries that name missing files, and a second copy started while the first runs.
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include "core/fvdm/DatabaseKey.h"
#include "core/vexmo/ResStrings.h"
#include "core/vexmo/Files.h"
#include "shell/MenuImages.h"
#include "platform/db/Database.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsStore.h"
#include "tests/shell/main_fixture.h"

namespace shelltest {
namespace {

// Drives whole program runs through the ShellTest fixture and checks what each leaves behind:
// folders, the database, ADS.INI, the key file, recorded prompts and globals such as fvMain, FVDM
// and DatabasePath. Files outlive a run, so a test can prepare them before Start, or call Stop and
// Start again to see how a later run treats them. Prompts pile up in script until it is cleared.
// The second-copy check needs two processes, so one test relaunches this executable with a filter
// that selects the child test, and the child reports through its exit code.
const char* const kWorkFolders[] = {"2015DATA",  "BACKUP",    "PDF",       "EXPORT",  "PMAIL",
                                    "TEMP",      "USERGUIDE", "RESOURCES", "IRS",     "AIR",
                                    "SCENARIOS", "SSA_W2",    "SSA_W2C",   "BULK_TIN"};

// A file that cannot be opened reads as an empty array, so a file that had content and then
// vanished shows up as a difference.
QByteArray ReadAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file and folder under root, relative, sorted.
QStringList Tree(const QString& root) {
  QStringList entries;
  // Hidden entries are included so that a dot file left by a run counts as a change too.
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) entries << QDir(root).relativeFilePath(it.next());
  // QDirIterator promises no order; without the sort, two equal trees could compare as different.
  entries.sort();
  return entries;
}

// Matches the start of a prompt at any position in the recorded list, so a test need not fix the
// order of the prompts or repeat a long text in full.
bool Asked(const fvui::ScriptedPrompter& script, const QString& textStart) {
  for (const QString& t : script.texts()) {
    if (t.startsWith(textStart)) return true;
  }
  return false;
}

// Row counts of the seeded shared tables while a run is up.
std::map<QString, int> SeededCounts() {
  // Needs a run between Start and Stop, because it reads through FVDM. Tables found closed are
  // opened and stay open. ActiveUsers is counted with the seeded tables, so a comparison between
  // runs also covers session rows.
  std::map<QString, int> counts;
  for (fvdb::Table* t : {&FVDM->Country, &FVDM->States, &FVDM->CFSPPS, &FVDM->Indicia,
                         &FVDM->Transmitter, &FVDM->ACATransmitter, &FVDM->ActiveUsers}) {
    if (!t->active()) t->open();
    counts[t->tableName()] = t->recordCount();
  }
  return counts;
}

using StartupTest = ShellTest;

TEST_F(StartupTest, FirstStartMakesTheFoldersDatabaseKeyAdsIniAndSeededTables) {
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);

  for (const char* name : kWorkFolders) EXPECT_TRUE(QFileInfo(Prog(name)).isDir()) << name;
  // canonicalFilePath gives an empty string for a file that does not exist, so the check below
  // also proves that the database was made.
  const QString db = QFileInfo(Prog("2015DATA/FV2015.abs")).canonicalFilePath();
  ASSERT_FALSE(db.isEmpty());
  EXPECT_EQ(DatabasePath, db);

  // The key file: readable by its owner only.
  const QFileInfo key(Prog(fvdm::kDatabaseKeyFileName));
  ASSERT_TRUE(key.exists());
  EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);

  fvsettings::IniFile ads(Prog("ADS.INI"));
  EXPECT_EQ(ads.readString("databases", "FV2015"), db);
  EXPECT_FALSE(ads.valueExists("databases", "VO2014"));

  EXPECT_TRUE(Asked(script, "Welcome to \r\n\r\nFORMVALE - Tax Form Preparation for 2015"));
  EXPECT_FALSE(fvMain->WelcomePending);
  EXPECT_TRUE(fvMain->StartupComplete);
  EXPECT_EQ(fvMain->windowTitle(), Vexmo::LoadResString(Vexmo::ResApplicationTitle));
  EXPECT_TRUE(fvMain->isVisible());
  // The program's own icon for its windows (without it a form window shows the toolkit's logo).
  EXPECT_FALSE(fvMain->windowIcon().pixmap(16).isNull());
  // Equal cache keys mean that the window carries the application's icon itself, not a separately
  // loaded one that looks the same.
  EXPECT_EQ(fvMain->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  EXPECT_EQ(SessionId.size(), 38);

  ASSERT_NE(FVDM, nullptr);
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
  const auto counts = SeededCounts();
  EXPECT_GT(counts.at("Country"), 100);
  EXPECT_GT(counts.at("States"), 50);
  // The one row belongs to this run's own session.
  EXPECT_EQ(counts.at("ActiveUsers"), 1);
  EXPECT_TRUE(fvMain->Timer1->isActive());  // the data module enabled it
  EXPECT_EQ(run->CreatedWindows(), (QStringList{"TfvMain", "TfmGetPasswordDlg", "TFVDM"}));
  script.verify();
}

TEST_F(StartupTest, SecondStartChangesNothing) {
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  const auto firstCounts = SeededCounts();
  // Both snapshots are taken after Stop, so files that exist only while a run is up do not disturb
  // the comparison.
  Stop();
  const QStringList firstTree = Tree(Prog());
  const QByteArray ads = ReadAll(Prog("ADS.INI"));
  const QByteArray key = ReadAll(Prog(fvdm::kDatabaseKeyFileName));
  script.clear();

  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" / ").toStdString();
  // Includes ActiveUsers: had the first run left its session row behind, the count here would be 2
  // instead of 1.
  EXPECT_EQ(SeededCounts(), firstCounts);
  Stop();
  // The tree compares names only, which is why the contents of ADS.INI and the key file are
  // compared separately.
  EXPECT_EQ(Tree(Prog()), firstTree);
  EXPECT_EQ(ReadAll(Prog("ADS.INI")), ads);
  EXPECT_EQ(ReadAll(Prog(fvdm::kDatabaseKeyFileName)), key);
}

TEST_F(StartupTest, AdsIniNamingAMissingDatabaseFallsBackToTheDefaultFile) {
  const QString gone = Prog("elsewhere/FV2015.abs");
  fvsettings::IniFile(Prog("ADS.INI")).writeString("databases", "FV2015", gone);

  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  const QString db = QFileInfo(Prog("2015DATA/FV2015.abs")).canonicalFilePath();
  // Guards the indexed reads below. The first prompt names the missing path, the second the file
  // used in its place, and the welcome may come anywhere after them.
  ASSERT_GE(script.prompts().size(), 3);
  EXPECT_EQ(script.prompts()[0].caption, "Database Not Found");
  EXPECT_EQ(script.prompts()[0].text, "FV2015: " + gone);
  EXPECT_EQ(script.prompts()[0].kind, fvui::MessageKind::Warning);
  EXPECT_EQ(script.prompts()[1].caption, "Re-allocating Database");
  EXPECT_EQ(script.prompts()[1].text,
            db + "\r\n(see the \"Re-allocate\" selection on the \"Module\" menu)");
  EXPECT_TRUE(Asked(script, "Welcome to "));  // the entry counted as missing
  EXPECT_EQ(DatabasePath, db);
  EXPECT_EQ(fvsettings::IniFile(Prog("ADS.INI")).readString("databases", "FV2015"), db);
}

TEST_F(StartupTest, PriorYearPathFromTheSettingsGoesIntoAdsIniAndAMissingOneIsDropped) {
  // A prior-year database under the installation's key, known only from the settings.
  const QString prior = Prog("VO2014.abs");
  {
    fvdb::Database db;
    db.setFileName(prior);
    // The key is made here, ahead of the first start, so the run finds the same key and can use it
    // on this file.
    db.setPassword(fvdm::LoadOrCreateInstallationKey(Prog()));
    db.connect(true);
    db.disconnect();
  }
  fvsettings::SettingsStore(options.Main.SettingsPath).writeString("Database", "VO2014", prior);
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  // Leaves the whole test, so the second half with the removed file is skipped as well.
  if (!SettingsSave()) GTEST_SKIP() << "the settings block does not load and save yet";
  EXPECT_EQ(fvMain->PriorYearDatabasePath, prior);
  EXPECT_EQ(fvsettings::IniFile(Prog("ADS.INI")).readString("databases", "VO2014"), prior);
  Stop();

  // A prior-year entry of ADS.INI whose file is gone is ignored and not written back.
  QFile::remove(prior);
  // Blanking the setting leaves the ADS.INI entry as the only source of a prior-year path.
  fvsettings::SettingsStore(options.Main.SettingsPath).writeString("Database", "VO2014", "");
  const QString gone = Prog("gone/VO2014.abs");
  fvsettings::IniFile(Prog("ADS.INI")).writeString("databases", "VO2014", gone);
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  EXPECT_TRUE(fvMain->PriorYearDatabasePath.isEmpty());
  // The entry still holds the path written above: unlike a missing FV2015 entry, it is neither
  // replaced nor cleared.
  EXPECT_EQ(fvsettings::IniFile(Prog("ADS.INI")).readString("databases", "VO2014"), gone);
}

TEST_F(StartupTest, AnInstallationEntryIsRecognisedWhateverItsCase) {
  const struct {
    const char* name;
    int image;
    const char* hint;
  } cases[] = {
      {"formvale 2015 TAX FORM PREPARATION", 72, "Installation|Server installation"},
      {"Formvale 2015 Concurrent User Setup", 71, "Installation|Concurrent user installation"},
      {"Formvale 2014 Tax Form Preparation", 82,
       "(Bad Installation)|Formvale is not installed correctly"},
  };
  // Each pass is a complete run in the same program folder, with an entries folder holding just
  // its own entry. The third name differs from the first in its year as well as its case, and 2014
  // is enough to make it unrecognised.
  for (const auto& c : cases) {
    const QString entries = dir.file("entries");
    QDir(entries).removeRecursively();
    QDir().mkpath(entries);
    QFile entry(entries + "/formvale.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(QByteArray("[Desktop Entry]\nType=Application\nName=") + c.name + "\n");
    entry.close();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    EXPECT_EQ(InstallationRecognised, c.image != 82) << c.name;
    EXPECT_EQ(fvMain->InstallationImage, c.image);
    EXPECT_EQ(fvMain->InstallationHint, c.hint);
    // The pane shows the image (a bad installation its warning sign) and the long part of its
    // hint goes to the Messages pane.
    EXPECT_EQ(fvshell::MenuImageOf(fvMain->pnFVInstalled), c.image) << c.name;
    EXPECT_FALSE(fvMain->pnFVInstalled->pixmap().isNull()) << c.name;
    // section('|', 1) keeps what follows the first bar: "Installation|Server installation" gives
    // "Server installation".
    EXPECT_EQ(fvMain->pnFVInstalled->statusTip(), QString(c.hint).section('|', 1)) << c.name;
    // The user pane: image 55 beside the name; the long part of its hint names the user.
    const QString user = Vexmo::GetWindowsUserName();
    EXPECT_EQ(fvMain->pnCurrentUser->text(), user);
    EXPECT_EQ(fvshell::MenuImageOf(fvMain->pnCurrentUser->findChild<QLabel*>(
                  "pnCurrentUserGlyph")),
              55);
    EXPECT_EQ(fvMain->pnCurrentUser->statusTip(), "Logged User: " + user);
    EXPECT_EQ(fvMain->pnCurrentUser->toolTip(), "Session ID = " + SessionId);
    Stop();
  }
}

TEST_F(StartupTest, ADatabaseFileThatCannotBeCreatedEndsTheProgramAfterSayingWhy) {
  // "2015DATA" is taken by a file, so the folder and the database cannot be made.
  QFile blocker(Prog("2015DATA"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ASSERT_EQ(Start(), TProgramRun::Outcome::Terminated);
  EXPECT_EQ(run->ExitCode(), 1);
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts()[0].kind, fvui::MessageKind::Error);
  EXPECT_EQ(FVDM, nullptr);  // nothing after the main window was made
  EXPECT_EQ(run->CreatedWindows(), QStringList{"TfvMain"});
  // The main window object still exists after the failed start, but it was never left showing.
  EXPECT_FALSE(fvMain->isVisible());
}

TEST_F(StartupTest, LowResolutionNoticeOnceAndTheStartupListInOrder) {
  options.Windows.push_back({"TfmFirst", [] { return new QObject(); }});
  options.Windows.push_back(
      {"TfmFailing", []() -> QObject* { throw std::runtime_error("broken"); }});
  options.Windows.push_back({"TfmLast", [] { return new QObject(); }});
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  // A window whose creation fails is reported and start-up goes on.
  EXPECT_EQ(run->CreatedWindows(), (QStringList{"TfvMain", "TfmGetPasswordDlg", "TFVDM", "TfmFirst",
                                                "TfmFailing", "TfmLast"}));
  // The exception's text "broken" reaches the user with a full stop added. The failing window's
  // name is still in the list above, so CreatedWindows records attempts as well as successes.
  EXPECT_TRUE(script.texts().contains("broken."));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Both sides must be within the limit: 800 x 600 expects the notice, 800 x 800 does not.
  const bool small = screen.width() <= 800 && screen.height() <= 600;
  EXPECT_EQ(Asked(script, "Formvale is best run on a screen resolution of 1024 X 768 pixels."),
            small);
  Stop();
  script.clear();
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  EXPECT_FALSE(Asked(script, "Formvale is best run"));  // once per user
}

// The factor is the DPI divided by 96: 120 gives 1.25 and 108 gives 1.125. 144 would give 1.5 and
// 72 would give 0.75; both are out of range and become 1.
TEST(MainDpi, FactorsOutsideTheRangeCountAsOne) {
  const std::pair<qreal, float> cases[] = {
      {96, 1.0f}, {120, 1.25f}, {144, 1.0f}, {72, 1.0f}, {108, 1.125f}};
  for (const auto& [dpi, factor] : cases) EXPECT_FLOAT_EQ(TfvMain::DpiFactor(dpi), factor) << dpi;
}

// --- a second copy ------------------------------------------------------------------------------

// Runs only as the child of SecondCopyBringsTheFirstForwardAndEnds: 10 when it found the first
// copy and made nothing, 11 when it found it but made something, 20 when it started itself.
TEST(ShellInstanceChild, StartAsSecondCopy) {
  const QString key = qEnvironmentVariable("FV_SHELL_CHILD_KEY");
  const QString root = qEnvironmentVariable("FV_SHELL_CHILD_ROOT");
  if (key.isEmpty()) GTEST_SKIP() << "runs as a child process only";
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TProgramRun run(OptionsFor(root, key));
  const TProgramRun::Outcome outcome = run.Start();
  const bool nothing =
      !fvMain && !FVDM &&
      QDir(root + "/prog").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty() &&
      script.prompts().isEmpty();
  // Exits directly so that the process code carries the result; returning would let the test
  // runner choose its own code.
  std::exit(outcome == TProgramRun::Outcome::AnotherInstance ? (nothing ? 10 : 11) : 20);
}

TEST_F(StartupTest, SecondCopyBringsTheFirstForwardAndEnds) {
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  fvMain->showMinimized();
  QCoreApplication::processEvents();
  ASSERT_TRUE(fvMain->isMinimized());

  // The child gets a folder of its own, so anything it makes there is its own doing. The shared
  // InstanceKey is what lets it find the first copy.
  fvtest::TestDir childRoot;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FV_SHELL_CHILD_KEY", options.InstanceKey);
  env.insert("FV_SHELL_CHILD_ROOT", childRoot.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=ShellInstanceChild.StartAsSecondCopy"});
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitCode(), 10) << child.readAllStandardError().toStdString();
  // The wait for the child blocks this process's event loop, so the window's return is polled for
  // afterwards rather than checked once.
  EXPECT_TRUE(SpinUntil([] { return fvMain && !fvMain->isMinimized(); }));
}

}  // namespace
}  // namespace shelltest
