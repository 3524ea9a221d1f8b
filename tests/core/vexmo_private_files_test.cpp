// Files that carry TINs: created readable by their owner only, or by the installation's group
// where the program folder is set up for a group; an existing file is made private before it is
// written; a file replaced as a whole leaves no new copy behind and, on failure, the old file.
// And the import checks of lines and values (control characters, over-long lines).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "core/vexmo/ImportLines.h"
#include "core/vexmo/PrivateCopies.h"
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

// The journal of copies in progress: a copy made in any folder is named by an entry in the
// program's own folder for as long as its run holds it; the entry goes when the copy is in place
// or dropped. The sweep of the journal removes the copies of ended runs wherever they are, and
// never follows an entry to a file that is not a copy, a link or a copy still held.
class CopyJournalTest : public PrivateFilesTest {
 protected:
  QString journal() const { return Vexmo::CopyJournalFolders().value(0); }
  QStringList entries() const { return QDir(journal()).entryList(QDir::Files | QDir::Hidden); }
  // An entry written as a run that died would have left it (its lock free).
  void deadEntry(const QString& name, const QByteArray& copyPath) {
    QDir().mkpath(journal());
    QFile f(journal() + "/" + name + ".copy");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(copyPath + "\n");
  }
  static void put(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
};

TEST_F(CopyJournalTest, ACopyIsInTheJournalWhileItsRunHoldsIt) {
  ASSERT_EQ(journal(), program() + "/TEMP/COPIES");
  const QString target = output() + "/picked/export.csv";
  QDir().mkpath(output() + "/picked");
  QByteArray name;
  const int fd = Vexmo::CreatePrivateCopy(target, name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "123456789", 9), 9);
  ASSERT_EQ(entries().size(), 1);
  QFile entry(journal() + "/" + entries().value(0));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  EXPECT_EQ(entry.readAll().trimmed(), name);
  // Neither sweep touches it: its entry's lock is held even when its own is let go (the moment
  // a run has made the copy and not yet locked it).
  ::flock(fd, LOCK_UN);
  EXPECT_EQ(Vexmo::SweepJournaledCopies(), 0);
  EXPECT_EQ(Vexmo::SweepPrivateCopies(output() + "/picked"), 0);
  EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(name)));
  ASSERT_EQ(::rename(name.constData(), QFile::encodeName(target).constData()), 0);
  Vexmo::FinishPrivateCopy(name);
  ::close(fd);
  EXPECT_EQ(entries(), QStringList());
  // The writers end their entries themselves, whether they commit or drop the copy.
  ASSERT_TRUE(Vexmo::ReplacePrivateFile(target, "again"));
  {
    Vexmo::PrivateFileWriter dropped(target);
    ASSERT_TRUE(dropped.IsOpen());
    EXPECT_EQ(entries().size(), 1);
  }
  EXPECT_EQ(entries(), QStringList());
  EXPECT_EQ(QDir(output() + "/picked").entryList(QDir::Files | QDir::Hidden),
            QStringList{"export.csv"});
}

TEST_F(CopyJournalTest, TheSweepRemovesOnlyDeadCopiesTheEntriesName) {
  const QString picked = output() + "/picked";
  QDir().mkpath(picked);
  const QString dead = picked + "/T00AABC.CSV.fvtmp-Dead01";
  const QString notACopy = picked + "/notes.txt";
  const QString target = picked + "/victim.txt";
  const QString link = picked + "/link.fvtmp-Link01";
  const QString held = picked + "/held.pdf.fvtmp-Held01";
  for (const QString& f : {dead, notACopy, target, held}) put(f, "123456789");
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
            0);
  const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  const struct {
    const char* entry;
    QString names;
    bool copyGone, entryGone;
  } cases[] = {
      {"dead", dead, true, true},             // a killed run's copy
      {"gone", picked + "/x.fvtmp-Gone01", false, true},  // already put in place
      {"plain", notACopy, false, true},       // not a copy's name: never removed
      {"link", link, false, true},            // a link is not followed
      {"held", held, false, false},           // a live run still holds the copy
      {"relative", "picked/y.fvtmp-Rel001", false, true},
  };
  for (const auto& c : cases) deadEntry(QString::fromLatin1(c.entry), QFile::encodeName(c.names));
  EXPECT_EQ(Vexmo::SweepJournaledCopies(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    if (QString(c.entry) != "gone" && QString(c.entry) != "relative") {
      EXPECT_EQ(QFileInfo(c.names).exists() || QFileInfo(c.names).isSymLink(), !c.copyGone);
    }
    EXPECT_EQ(QFileInfo::exists(journal() + "/" + c.entry + ".copy"), !c.entryGone);
  }
  EXPECT_TRUE(QFileInfo::exists(target));
  ::close(holder);
  EXPECT_EQ(Vexmo::SweepJournaledCopies(), 1);  // its run has ended now
  EXPECT_FALSE(QFileInfo::exists(held));
  EXPECT_EQ(entries(), QStringList());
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
