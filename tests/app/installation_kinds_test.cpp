// The installation as every user of it sees it. The install step writes the installation record
// into the program folder; a user other than the one who installed (a home of their own, nothing
// in it) who starts the program from that folder on this machine sees the server installation
// and gets help without the bad-installation box. Where the program folder is reached from
// another machine (the record names that one), the workstation's entry that the set-up program
// writes into the user's applications folder makes it the concurrent-user installation, and
// without it the installation is bad. An entry in the system's application folders counts for
// every user.
//
// Each user runs in a child of this test program (this same program on one test) with the home
// and data folders of its own.
#include <QProcess>
#include <string>

#include "shell/common/Installation.h"
#include "tests/app/app_fixture.h"

namespace installkinds {
namespace {

constexpr const char* kKindImageVar = "FV_INSTALL_KIND_IMAGE";
constexpr const char* kKindRootVar = "FV_INSTALL_KIND_ROOT";

QString KindRoot() { return QString::fromLocal8Bit(qgetenv(kKindRootVar)); }

// --- the user's side: the assembled program on the installation's folder ---------------------

class InstallationKindUser : public apptest::AssembledProgramTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kKindImageVar))
      GTEST_SKIP() << "run by the InstallationKinds tests in a child process";
    shelltest::ShellTest::SetUp();
    options.Main.ProgramFolder = KindRoot() + "/prog";
    options.Main.SettingsPath = QDir::homePath() + "/FORMVALE.ini";
    options.Main.ApplicationEntryFolders.clear();  // the user's and the system's own folders
    options.Main.OpenUrl = [this](const QString& url) { webPages << url; };
    AssembleFV2015(options);
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    QDir().mkpath(::UserGuideFolder);
    QFile map(::UserGuideFolder + "/HELPMAP.INI");
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("[Contents]\nDocument=index.html\n");
    map.close();
    QFile index(::UserGuideFolder + "/index.html");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<html></html>");
    index.close();
    ResetHelpMapper(::UserGuideFolder, [this](const QUrl& url) {
      helpDocuments << url.fileName();
      return true;
    });
    script.clear();
    script.setAcceptNotices(true);
  }
};

TEST_F(InstallationKindUser, SeesItsInstallation) {
  const int image = qEnvironmentVariableIntValue(kKindImageVar);
  const QString hint = image == 72   ? "Installation|Server installation"
                       : image == 71 ? "Installation|Concurrent user installation"
                                     : "(Bad Installation)|Formvale is not installed correctly";
  EXPECT_EQ(InstallationRecognised, image != 82);
  EXPECT_EQ(fvMain->InstallationImage, image);
  EXPECT_EQ(fvMain->InstallationHint, hint);
  // Help: the bad-installation box comes first only where the installation is not known.
  Click("Help", "Help Topics");
  bool explained = false;
  for (const fvui::PromptRecord& p : script.prompts())
    if (p.caption == "Unable to load HTML Help!") explained = true;
  EXPECT_EQ(explained, image == 82);
  EXPECT_EQ(helpDocuments, QStringList{"index.html"});
}

// --- the installation and its users ------------------------------------------------------------

// Runs the user's side as a child with a home of its own; its output, empty when it passed.
std::string RunUser(const QString& root, const QString& name, int image) {
  const QString home = root + "/home-" + name;
  QDir().mkpath(home);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kKindImageVar, QString::number(image));
  env.insert(kKindRootVar, root);
  env.insert("HOME", home);
  env.insert("XDG_DATA_HOME", home + "/.local/share");
  env.insert("XDG_CONFIG_HOME", home + "/.config");
  env.insert("XDG_DATA_DIRS", root + "/system");  // the system's folders of this test
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=InstallationKindUser.SeesItsInstallation"});
  if (!child.waitForStarted()) return "not started";
  if (!child.waitForFinished(90000)) {
    child.kill();
    child.waitForFinished();
    return "did not end";
  }
  const QString output = QString::fromLocal8Bit(child.readAll());
  const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                      output.contains("[  PASSED  ] 1 test");
  return passed ? std::string() : output.toStdString();
}

TEST(InstallationKinds, EveryUserOfTheInstallationSeesIt) {
  if (!qEnvironmentVariableIsEmpty(kKindImageVar)) GTEST_SKIP();
  fvtest::TestDir dir;
  const QString root = dir.path();
  const QString prog = root + "/prog";
  QDir().mkpath(root + "/system");
  // The install step's record.
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(FV_CMAKE_COMMAND, {"--install", FV_BUILD_DIR, "--prefix", prog, "--component",
                                   "installation_record"});
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
  const QString record = prog + "/fv2015-installation.desktop";
  ASSERT_TRUE(QFile::exists(record));
  EXPECT_EQ(fvinstall::DesktopEntryName(record), "Formvale 2015 Tax Form Preparation");
  QFile file(record);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray installed = file.readAll();
  file.close();
  EXPECT_TRUE(installed.contains("\nX-Formvale-Machine=" + fvinstall::ThisMachine().toUtf8() + "\n"))
      << installed.toStdString();

  // Another user of this machine.
  EXPECT_EQ(RunUser(root, "server", 72), "");

  // The folder as a workstation reaches it: the record names the machine it was installed on.
  QByteArray elsewhere = installed;
  elsewhere.replace(fvinstall::ThisMachine().toUtf8(), "the-file-server");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(elsewhere);
  file.close();
  EXPECT_EQ(RunUser(root, "bad", 82), "");
  // The workstation's user after the set-up program wrote the user's entry.
  ASSERT_TRUE(fvinstall::WriteWorkstationEntry(root + "/home-workstation/.local/share/applications",
                                               root + "/prog/FVCS2015"));
  EXPECT_EQ(RunUser(root, "workstation", 71), "");
  // A system's own entry (a package's) counts for every user.
  QDir().mkpath(root + "/system/applications");
  ASSERT_TRUE(QFile::copy(record, root + "/system/applications/fv2015.desktop"));
  EXPECT_EQ(RunUser(root, "system", 72), "");
}

}  // namespace
}  // namespace installkinds
