// Files that carry TINs: created readable by their owner only, or by the installation's group
// where the program folder is set up for a group; an existing file is made private before it is
// written; a file replaced as a whole leaves no new copy behind and, on failure, the old file.
// And the import checks of lines and values (control characters, over-long lines).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "core/vexmo/ImportLines.h"
#include "core/vexmo/PrivateFiles.h"
#include "tests/common/TestDir.h"

namespace vexmo_private_files_test {

struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

class PrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(program());
    QDir().mkpath(output());
    Vexmo::SetInstallationFolder(program());
  }
  void TearDown() override { Vexmo::SetInstallationFolder(QString()); }
  QString program() const { return dir.file("prog"); }
  QString output() const { return dir.file("out"); }
  fvtest::TestDir dir;
};

TEST_F(PrivateFilesTest, NewAndExistingFilesBecomeOwnerOnly) {
  const QString fresh = output() + "/export.txt";
  QFile a(fresh);
  ASSERT_TRUE(Vexmo::OpenPrivateFile(a));
  a.write("123456789");
  a.close();
  EXPECT_EQ(StatOf(fresh).st_mode & 0777, 0600u);

  const QString old = output() + "/old.txt";
  QFile b(old);
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  b.write("previous content that is longer");
  b.close();
  ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0666), 0);
  ASSERT_TRUE(Vexmo::OpenPrivateFile(b));
  b.write("new");
  b.close();
  EXPECT_EQ(StatOf(old).st_mode & 0777, 0600u);
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  EXPECT_EQ(b.readAll(), QByteArray("new")) << "truncated";
}

TEST_F(PrivateFilesTest, AGroupSharedProgramFolderGivesItsGroupAccess) {
  ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 02770), 0);
  EXPECT_TRUE(Vexmo::IsGroupSharedFolder(program()));
  EXPECT_EQ(Vexmo::PrivateFileMode(program()), 0660u);
  EXPECT_EQ(Vexmo::PrivateFileMode(output()), 0600u);
  // The output folder itself is set up for no group: the program folder's rule applies.
  const QString file = output() + "/IRS8809";
  ASSERT_TRUE(Vexmo::ReplacePrivateFile(file, "records"));
  const struct stat st = StatOf(file);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
  EXPECT_EQ(st.st_gid, StatOf(program()).st_gid);
}

TEST_F(PrivateFilesTest, AReplacedFileLeavesNoCopyAndAFailureKeepsTheOldOne) {
  const QString file = output() + "/IRSTAX";
  ASSERT_TRUE(Vexmo::ReplacePrivateFile(file, "first"));
  ASSERT_TRUE(Vexmo::ReplacePrivateFile(file, "second", file + ".fvtmp"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("second"));
  f.close();
  EXPECT_EQ(QDir(output()).entryList(QDir::Files | QDir::Hidden), QStringList{"IRSTAX"});
  EXPECT_EQ(StatOf(file).st_mode & 0777, 0600u);
  // The new copy cannot be written (its name is taken by a folder): the old file stays.
  ASSERT_TRUE(QDir().mkpath(file + ".busy/x"));
  EXPECT_FALSE(Vexmo::ReplacePrivateFile(file, "third", file + ".busy"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("second"));
  EXPECT_FALSE(Vexmo::ReplacePrivateFile(dir.file("missing/IRSTAX"), "x"));
}

TEST(ImportLineChecks, ControlCharactersAndLengthAreRefusedWithTheirPlace) {
  struct Case {
    QString line;
    QString reason;
  } cases[] = {
      {"plain, \"quoted\" text \u00e9\u20ac", ""},
      {QString("a") + QChar(0) + "b", "Control character #0 at position 2"},
      {"\tx", "Control character #9 at position 1"},
      {"x\r", "Control character #13 at position 2"},
      {"x\n", "Control character #10 at position 2"},
      {QString("ab") + QChar(0x1f), "Control character #31 at position 3"},
      {QString("a") + QChar(0x7f), "Control character #127 at position 2"},
      {QString("a") + QChar(0x9d), "Control character #157 at position 2"},
      {QString(32768, 'x'), ""},
      {QString(32769, 'x'), "Line longer than 32768 characters"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vexmo::BadImportLineReason(c.line), c.reason) << c.line.left(20).toStdString();
  EXPECT_EQ(Vexmo::BadImportValueReason("Notes", QString("a\r\nb\tc\nd"), true), "");
  EXPECT_EQ(Vexmo::BadImportValueReason("Notes", QString("a") + QChar(0) + "b", true),
            "Control character #0 in Notes");
  EXPECT_EQ(Vexmo::BadImportValueReason("Name1", QString("a\nb")),
            "Control character #10 in Name1");
}

}  // namespace vexmo_private_files_test
