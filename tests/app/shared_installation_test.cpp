// A shared installation: two OS users of one group run the program from one set-group-id
// program folder, each under the usual umask 022. The first start creates the database, its lock
// file and the work folders for the group; the second user starts the program (not refused as
// read-only), opens the first user's client and posts a return beside the first one's. And an
// encrypted per-recipient PDF run killed part way leaves no readable page, and the next start
// removes its run folder.
//
// The users are run as children of this test program (fork, the other uid and gid, exec of this
// same program on one test): possible only where the test runs as root; skipped elsewhere.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/RunFolders.h"
#include "platform/db/Table.h"
#include "printing/RecipientPdf.h"
#include "tests/app/app_fixture.h"

// The library's headers without the old PointerHolder compatibility.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>

namespace apptest {
namespace {

constexpr const char* kRoleVar = "FV_SHARED_TEST_ROLE";
constexpr const char* kRootVar = "FV_SHARED_TEST_ROOT";
// The two users and their group: numbers no account of the test machine is expected to use.
constexpr uid_t kFirstUser = 47101, kSecondUser = 47102;
constexpr gid_t kGroup = 47100;

QString Role() { return QString::fromLocal8Bit(qgetenv(kRoleVar)); }
QString Root() { return QString::fromLocal8Bit(qgetenv(kRootVar)); }

struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

// Runs one test of this program as `uid` of `gid` under umask 022, with its own home and
// runtime folder (under `root`); its exit status. With `started`, does not wait: the child's
// pid goes there.
int RunAs(uid_t uid, const QString& test, const QString& role, const QString& root,
          pid_t* started = nullptr) {
  const QString home = root + "/home-" + QString::number(uid);
  QDir().mkpath(home + "/run");
  QDir().mkpath(home + "/tmp");
  for (const QString& d : {home, home + "/run", home + "/tmp"}) {
    ::chown(QFile::encodeName(d).constData(), uid, kGroup);
    ::chmod(QFile::encodeName(d).constData(), 0700);
  }
  const std::string self = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
  const std::string filter = "--gtest_filter=" + test.toStdString();
  std::vector<std::string> env = {
      std::string(kRoleVar) + "=" + role.toStdString(),
      std::string(kRootVar) + "=" + root.toStdString(),
      "HOME=" + home.toStdString(),
      "XDG_CONFIG_HOME=" + (home + "/config").toStdString(),
      "XDG_RUNTIME_DIR=" + (home + "/run").toStdString(),
      "TMPDIR=" + (home + "/tmp").toStdString(),
      "QT_QPA_PLATFORM=offscreen",
      "PATH=/usr/bin:/bin",
  };
  if (const char* ld = std::getenv("LD_LIBRARY_PATH")) env.push_back(std::string("LD_LIBRARY_PATH=") + ld);
  std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()),
                             nullptr};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const gid_t groups[] = {kGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(kGroup) != 0 || ::setuid(uid) != 0) ::_exit(126);
    ::umask(022);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (started) {
    *started = pid;
    return 0;
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A program folder other users may reach: its parents open to them, the folder itself the
// group's (set-group-id, as the install section of the README sets it up).
QString MakeSharedProgramFolder(const QString& root) {
  ::chmod(QFile::encodeName(root).constData(), 0755);
  const QString prog = root + "/prog";
  QDir().mkpath(prog);
  const QByteArray p = QFile::encodeName(prog);
  EXPECT_EQ(::chown(p.constData(), 0, kGroup), 0);
  EXPECT_EQ(::chmod(p.constData(), 02770), 0);
  return prog;
}

// Skips unless this process may become other users, and the test program is reachable by them.
bool CanRunAsOthers(std::string* why) {
  if (::geteuid() != 0) {
    *why = "needs root to run a child as another user";
    return false;
  }
  for (QString at = QCoreApplication::applicationFilePath(); at != "/"; at = QFileInfo(at).path()) {
    const struct stat st = StatOf(at);
    if (!(st.st_mode & S_IXOTH)) {
      *why = "the test program is not reachable by other users: " + at.toStdString();
      return false;
    }
  }
  return true;
}

// --- the users' side: the assembled program on the shared folder ----------------------------

class SharedInstallationUser : public AssembledProgramTest {
 protected:
  void SetUp() override {
    if (Role().isEmpty()) GTEST_SKIP() << "run as another user by SharedInstallation tests";
    // The program folder of the installation, the user's own settings.
    shelltest::ShellTest::SetUp();
    options.Main.ProgramFolder = Root() + "/prog";
    options.Main.SettingsPath = QDir::homePath() + "/FORMVALE.ini";
    options.Main.ApplicationEntryFolders = {QDir::homePath() + "/entries"};
    options.Main.OpenUrl = [this](const QString& url) { webPages << url; };
    AssembleFV2015(options);
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    script.clear();
    script.setAcceptNotices(true);
  }

  void TearDown() override {
    if (HasFailure())
      ADD_FAILURE() << "boxes: " << script.texts().join(" | ").toStdString()
                    << " unscripted: " << script.failures().join(" | ").toStdString();
    AssembledProgramTest::TearDown();
  }

  // Posts a return in the 1099-MISC window of payer ABC (made by the first user).
  void PostReturn(const QString& tin, const QString& name) {
    if (Role() == "first") {
      SelectPayer();
    } else {
      ASSERT_TRUE(fvLocateClient);
      fvLocateClient->SelectClient("ABC");
      ASSERT_EQ(::ActiveClientId, "ABC");
    }
    fvform::TFormWindow* w = OpenForm("1099-MISC");
    ASSERT_TRUE(w);
    fvdb::Table& t = *w->txForm;
    t.append();
    t.fieldByName("TINType").setAsString("SSN");
    t.fieldByName("TIN").setAsString(tin);
    t.fieldByName("Name1").setAsString(name);
    t.fieldByName("Street").setAsString("5 ELM ST");
    t.fieldByName("City").setAsString("SPRINGFIELD");
    t.fieldByName("State").setAsString("IL");
    t.fieldByName("Zip").setAsString("62704");
    t.fieldByName("Rents").setAsString("100.00");
    t.post();
  }
};

TEST_F(SharedInstallationUser, StartsAndPostsAReturn) {
  if (Role() == "first") {
    PostReturn("111223333", "FIRST USER RETURN");
  } else {
    PostReturn("444556666", "SECOND USER RETURN");
  }
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName("T00AABC");
  t.open();
  QStringList names;
  for (t.first(); !t.eof(); t.next()) names << t.fieldByName("Name1").asString().trimmed();
  names.sort();
  if (Role() == "second")
    EXPECT_EQ(names, QStringList({"FIRST USER RETURN", "SECOND USER RETURN"}));
  else
    EXPECT_EQ(names, QStringList({"FIRST USER RETURN"}));
}

// An encrypted per-recipient run that never ends: it draws one recipient after another (the
// parent kills it part way).
TEST_F(SharedInstallationUser, EncryptedPerRecipientRunUntilKilled) {
  if (Role() != "pdf-run") GTEST_SKIP() << "only for the killed run";
  const QString out = Root() + "/pdf-out";
  fvprint::TRecipientPdfOutput pdfs(out, false, true, "open sesame");
  for (int i = 0;; ++i) {
    fvprint::TPageTarget& page =
        pdfs.Begin(QString("R%1").arg(i), QString("SSN:%1").arg(100000000 + i), {});
    page.Painter().drawText(QPointF(300, 300), QString("RECIPIENT PAGE %1").arg(i));
    QThread::msleep(20);
  }
}

// --- the test machine's side ------------------------------------------------------------------

TEST(SharedInstallation, ASecondUserOfTheGroupStartsAndPostsOnTheFirstUsersDatabase) {
  if (!Role().isEmpty()) GTEST_SKIP() << "a user's run";
  std::string why;
  if (!CanRunAsOthers(&why)) GTEST_SKIP() << why;
  fvtest::TestDir dir;
  const QString prog = MakeSharedProgramFolder(dir.path());
  ASSERT_EQ(RunAs(kFirstUser, "SharedInstallationUser.StartsAndPostsAReturn", "first", dir.path()),
            0)
      << "the first user's start";
  // What the first start made is the group's: the database, its lock file, the work folders.
  struct Expect {
    QString path;
    unsigned mode;
  } made[] = {
      {prog + "/2015DATA", 02770}, {prog + "/TEMP", 02770},   {prog + "/PDF", 02770},
      {prog + "/EXPORT", 02770},   {prog + "/BACKUP", 02770}, {prog + "/2015DATA/FV2015.abs", 0660},
      {prog + "/2015DATA/FV2015.abs.lck", 0660}, {prog + "/ADS.INI", 0660},
      {prog + "/FORMS/2015", 02770},        {prog + "/FORMS/2015/GDIFORMS.ABS", 0660},
  };
  for (const Expect& e : made) {
    const struct stat st = StatOf(e.path);
    EXPECT_EQ(st.st_mode & 07777, e.mode) << e.path.toStdString();
    EXPECT_EQ(st.st_gid, kGroup) << e.path.toStdString();
    EXPECT_EQ(st.st_uid, kFirstUser) << e.path.toStdString();
  }
  ASSERT_EQ(
      RunAs(kSecondUser, "SharedInstallationUser.StartsAndPostsAReturn", "second", dir.path()), 0)
      << "the second user's start";
}

// Whether a PDF file opens without a password (its pages readable by anyone holding the file).
bool OpensWithoutPassword(const QString& file) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(file).constData());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

class KilledRecipientRunTest : public shelltest::ShellTest {};

TEST_F(KilledRecipientRunTest, LeavesNoReadablePageAndTheNextStartRemovesItsRunFolder) {
  if (!Role().isEmpty()) GTEST_SKIP() << "a user's run";
  std::string why;
  if (!CanRunAsOthers(&why)) GTEST_SKIP() << why;
  const QString root = dir.path();
  const QString prog = MakeSharedProgramFolder(root);
  ASSERT_TRUE(QDir().mkpath(prog + "/TEMP"));
  ::chown(QFile::encodeName(prog + "/TEMP").constData(), kFirstUser, kGroup);
  ::chmod(QFile::encodeName(prog + "/TEMP").constData(), 02770);
  const QString out = root + "/pdf-out";
  ASSERT_TRUE(QDir().mkpath(out));
  ::chown(QFile::encodeName(out).constData(), kFirstUser, kGroup);
  pid_t child = 0;
  ASSERT_EQ(RunAs(kFirstUser, "SharedInstallationUser.EncryptedPerRecipientRunUntilKilled",
                  "pdf-run", root, &child),
            0);
  // Killed once some recipients' pages wait in its run folder.
  auto parts = [&] {
    QStringList found;
    QDirIterator it(prog + "/TEMP", {"part*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    return found;
  };
  QElapsedTimer waited;
  waited.start();
  int status = 0;
  bool ended = false;
  while (parts().size() < 5 && waited.elapsed() < 60000 && !ended) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    QThread::msleep(20);
  }
  ASSERT_FALSE(ended) << "the run ended by itself";
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  ASSERT_GE(parts().size(), 5) << "the run drew no pages";

  // Every file it left anywhere, pages or not, opens only with the password.
  int files = 0;
  for (const QString& folder : {prog, root + "/pdf-out", root + "/home-47101/tmp"}) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      QFile in(f);
      if (!in.open(QIODevice::ReadOnly) || !in.read(5).startsWith("%PDF")) continue;
      ++files;
      EXPECT_FALSE(OpensWithoutPassword(f)) << f.toStdString();
      EXPECT_EQ(StatOf(f).st_mode & 0777, 0660u) << f.toStdString();
    }
  }
  EXPECT_GE(files, 5);

  // The next start (here, as root, a member of every group) removes the dead run's folder.
  options.Main.ProgramFolder = prog;
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  EXPECT_TRUE(QDir(prog + "/TEMP").entryList({"FVRUN-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace apptest
