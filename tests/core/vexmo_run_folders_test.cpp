// Folders of the installation (private to its owner, or to its group when the program folder is
// set-group-id) and the run folders of long jobs: a live run's folder stays, one whose process
// died is removed by the next clean-up, one still being set up is left alone for a while.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/RunFolders.h"
#include "tests/common/TestDir.h"

namespace vexmo_run_folders_test {

struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

class InstallationFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(program());
    Vexmo::SetInstallationFolder(program());
  }
  void TearDown() override { Vexmo::SetInstallationFolder(QString()); }
  QString program() const { return dir.file("prog"); }
  // Sets the program folder up for a group: set-group-id, and (as root) another group than
  // the user's own, so that the hand-over shows.
  gid_t ShareProgramFolder() {
    const QByteArray p = QFile::encodeName(program());
    if (::geteuid() == 0) {
      EXPECT_EQ(::chown(p.constData(), uid_t(-1), 4242), 0);
    }
    EXPECT_EQ(::chmod(p.constData(), 02770), 0);
    return StatOf(program()).st_gid;
  }
  fvtest::TestDir dir;
};

TEST_F(InstallationFoldersTest, NewFoldersAreOwnerOnlyOrTheGroupsAndExistingOnesAreLeft) {
  struct Case {
    bool shared;
    QString folder;  // under the test folder
  } cases[] = {
      {false, "prog/2015DATA"},
      {false, "out/ABC_1099-MISC"},  // outside the program folder, with a parent to make
      {true, "prog/PDF"},
      {true, "prog/FORMS/2015"},
      {true, "elsewhere/ABC_W-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    gid_t group = StatOf(program()).st_gid;
    if (c.shared) group = ShareProgramFolder();
    const QString path = dir.file(c.folder);
    ASSERT_TRUE(Vexmo::MakePrivateFolder(path));
    // Every folder the call made (the last one and the parents it had to add).
    for (QString at = path; at != dir.path() && at != program(); at = QFileInfo(at).path()) {
      const struct stat st = StatOf(at);
      EXPECT_EQ(st.st_mode & 07777, c.shared ? 02770u : 0700u) << at.toStdString();
      if (c.shared) {
        EXPECT_EQ(st.st_gid, group) << at.toStdString();
      }
    }
  }
  // A folder that is there already keeps what it has.
  const QString existing = dir.file("open");
  ASSERT_TRUE(QDir().mkdir(existing));
  ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0755), 0);
  EXPECT_TRUE(Vexmo::MakePrivateFolder(existing));
  EXPECT_EQ(StatOf(existing).st_mode & 07777, 0755u);
  // A file in the way is no folder.
  QFile plain(dir.file("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  EXPECT_FALSE(Vexmo::MakePrivateFolder(dir.file("plain/sub")));
}

TEST_F(InstallationFoldersTest, AFileByItsPathFollowsTheRuleOnlyWhenItIsOwnAndRegular) {
  const QString file = dir.file("prog/ADS.INI");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
  EXPECT_TRUE(Vexmo::MakePrivatePath(file));
  EXPECT_EQ(StatOf(file).st_mode & 0777, 0600u);
  const gid_t group = ShareProgramFolder();
  EXPECT_TRUE(Vexmo::MakePrivatePath(file));
  EXPECT_EQ(StatOf(file).st_mode & 0777, 0660u);
  EXPECT_EQ(StatOf(file).st_gid, group);
  // A symbolic link is never followed; a missing file is no success.
  const QString link = dir.file("prog/link");
  ASSERT_EQ(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()),
            0);
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
  EXPECT_FALSE(Vexmo::MakePrivatePath(link));
  EXPECT_EQ(StatOf(file).st_mode & 0777, 0644u);
  EXPECT_FALSE(Vexmo::MakePrivatePath(dir.file("prog/missing")));
}

// The run folders under `root` (their names).
QStringList RunFolders(const QString& root) {
  return QDir(root).entryList({"FVRUN-*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST_F(InstallationFoldersTest, ARunFolderOfADeadRunIsRemovedAndALiveOneStays) {
  const QString root = dir.file("prog/TEMP");
  // A run whose process ended without cleaning up (as when it is killed).
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* run = new Vexmo::TRunFolder(root);
    QFile page(run->FilePath("part1.pdf"));
    const bool ok = run->IsValid() && page.open(QIODevice::WriteOnly) && page.write("x") == 1;
    page.close();
    ::_exit(ok ? 0 : 1);  // no destructor: the folder stays behind
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(RunFolders(root).size(), 1);
  const QString dead = RunFolders(root).first();
  EXPECT_EQ(StatOf(root + "/" + dead).st_mode & 0777, 0700u) << "private to its user";

  {
    Vexmo::TRunFolder live(root);
    ASSERT_TRUE(live.IsValid());
    // One being set up by another start at this moment: no lock file yet.
    ASSERT_TRUE(QDir().mkdir(root + "/FVRUN-fresh1"));
    EXPECT_EQ(Vexmo::RemoveDeadRunFolders(root), 1);
    QStringList left = RunFolders(root);
    QStringList kept = {"FVRUN-fresh1", QFileInfo(live.Path()).fileName()};
    left.sort();
    kept.sort();
    EXPECT_EQ(left, kept);
    EXPECT_FALSE(QFileInfo::exists(root + "/" + dead));
  }
  // A run that ends removes its own folder.
  EXPECT_EQ(RunFolders(root), QStringList({"FVRUN-fresh1"}));
}

}  // namespace vexmo_run_folders_test
