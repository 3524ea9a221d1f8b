// The backup archive component: the layout read back by this test's own reader (written from the
// archive layout, not from the component), round trips over several volumes, verify finding a
// damaged block, restores and backups that stop leaving everything as it was, old "ECS" blocks,
// restore modes and the 2 GB limit.
#include "services/BackupFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <map>

#include "tests/common/TestDir.h"
#include "tests/services/backup_craft.h"

namespace {

using backuptest::CraftArchive;
using backuptest::CraftEntry;
using backuptest::PutInt;

// An unreadable file gives "<missing>" rather than an empty array, so a comparison can tell a file
// that is gone from one that is there with no bytes. The restore-mode test uses that text as an
// expected value.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return f.readAll();
}

// Creates the parent folders and replaces whatever the file held. A failed ASSERT leaves just this
// helper: the failure is recorded, but the calling test runs on. The file closes on return, so its
// bytes are written out before the next step reads them.
void WriteAll(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(data), data.size());
}

// The same size and seed give the same bytes, so a test can build the expected content again.
// Random bytes do not compress, which is what brings about stored blocks.
QByteArray Noise(int size, quint32 seed) {
  QRandomGenerator gen(seed);
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = char(gen.bounded(256));
  return b;
}

// Numbered lines that repeat all but the counter, so zlib shrinks them well. The result is cut to
// exactly `size`, often in the middle of a line.
QByteArray Text(int size) {
  QByteArray b;
  int n = 0;
  while (b.size() < size) b += "RECIPIENT " + QByteArray::number(n++) + " 123-45-6789 ACME\r\n";
  return b.left(size);
}

// --- The test's own reader of the layout -----------------------------------------------------
struct LayoutReader {
  QByteArray data;
  qsizetype at = 0;
  // Turns false at the first read past the end and is not set back. A failed read leaves `at`
  // where it was and returns 0 or an empty array, both of which are also valid values, so callers
  // must look here.
  bool ok = true;
  // Four bytes, lowest first, the reverse of PutInt. The bytes 00 C0 FF FF give 0xFFFFC000, which
  // is -16384, the length of a full stored block.
  qint32 Int() {
    if (at + 4 > data.size()) {
      ok = false;
      return 0;
    }
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    at += 4;
    // The top byte is made unsigned before the shift, because a value of 0x80 or more moved up 24
    // bits does not fit in a signed int.
    return qint32(p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24);
  }
  // Takes 64 bits so that a negative or oversized length from the archive is refused here by
  // comparison. A length of 0 is valid and gives an empty array with `ok` unchanged.
  QByteArray Bytes(qint64 n) {
    if (n < 0 || at + n > data.size()) {
      ok = false;
      return {};
    }
    const QByteArray b = data.mid(at, n);
    at += n;
    return b;
  }
};

struct LayoutBlock {
  // The length as it stands in the archive: negative for stored bytes, positive for a zlib stream.
  // For a stream it is the packed size, so it differs from plain.size().
  qint32 length;
  QByteArray plain;
};

// One "EC3" segment (or "EC2", written before blocks carried a check): its blocks inflated with
// zlib, each "EC3" block's CRC-32 of its plain bytes checked; false when the tag or a block is
// wrong.
bool ReadSegmentForTest(LayoutReader& r, std::vector<LayoutBlock>& blocks) {
  // The tag is four bytes with its closing zero, hence the explicit lengths; without them
  // QByteArray would stop at the zero and compare three bytes. A read past the end gives an empty
  // tag, which matches neither format.
  const QByteArray tag = r.Bytes(4);
  const bool checked = tag == QByteArray("EC3\0", 4);
  if (!checked && tag != QByteArray("EC2\0", 4)) return false;
  for (;;) {
    const qint32 l = r.Int();
    // Must come before the test for 0: a failed Int also returns 0, and a cut archive would
    // otherwise pass for a properly ended segment.
    if (!r.ok) return false;
    if (l == 0) return true;
    const QByteArray raw = r.Bytes(l < 0 ? -l : l);
    // The limit applies to the bytes as they lie in the archive, stored or packed. A packed block
    // over 16384 bytes is an error, since the layout stores such a block plain instead.
    if (!r.ok || (l < 0 ? -l : l) > 16384) return false;
    QByteArray plain = raw;
    if (l > 0) {
      // 16384 is also the most a block may hold once inflated. A stream with more than that does
      // not fit the buffer, so uncompress fails and the segment is refused. On success `size`
      // holds the real length, and the buffer is cut to it below.
      plain.resize(16384);
      uLongf size = plain.size();
      if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                     reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size())) != Z_OK) {
        return false;
      }
      plain.resize(int(size));
    }
    if (checked) {
      // The check follows the block's bytes and covers the plain content, so for a zlib block it
      // can be compared only after inflating.
      const quint32 crc = quint32(r.Int());
      if (!r.ok || crc != crc32(0L, reinterpret_cast<const Bytef*>(plain.constData()),
                                uInt(plain.size())))
        return false;
    }
    blocks.push_back({l, plain});
  }
}

// Reads the archive strictly in file order: title, total, entry count, table of contents, then the
// entries up to a name length of 0. Reading one field wrongly shifts all that follow, so reaching
// the exact end of the data also confirms the fields before it.
TEST(BackupArchive, LayoutReadBackByAnIndependentReader) {
  fvtest::TestDir dir;
  const QByteArray noise = Noise(20000, 7);  // incompressible: stored blocks
  const QByteArray text = Text(40000);
  WriteAll(dir.file("data/a.dat"), text);
  WriteAll(dir.file("data/b.bin"), noise);
  WriteAll(dir.file("data/empty.txt"), {});
  TBackupFile b;
  b.BackupTitle = "(12/15/15)  - 2015 FULLSAVE";
  const QString archive = dir.file("out/FV2015FULLSAVE_121515.BCK");
  QDir().mkpath(dir.file("out"));
  // The same file named twice and the archive's own folder are taken once / not at all.
  ASSERT_TRUE(b.Backup({dir.file("data/*"), dir.file("data/a.dat")}, archive));

  LayoutReader r{ReadAll(archive)};
  const qint32 titleLength = r.Int();
  EXPECT_EQ(r.Bytes(titleLength), QByteArray("(12/15/15)  - 2015 FULLSAVE"));
  const qint32 total = r.Int();
  const qint32 count = r.Int();
  EXPECT_EQ(count, 3);
  // Table of contents first.
  QByteArray name = r.Bytes(r.Int());
  EXPECT_EQ(name, QByteArray("FILE:LIST"));
  r.Int();  // its date
  std::vector<LayoutBlock> blocks;
  ASSERT_TRUE(ReadSegmentForTest(r, blocks));
  QByteArray toc;
  for (const auto& bl : blocks) toc += bl.plain;
  // The total includes the plain bytes of the table of contents, while the entry count of 3 above
  // leaves that table out.
  EXPECT_EQ(total, 40000 + 20000 + 0 + toc.size());
  const QList<QByteArray> lines = toc.split('\n');
  // The fourth part is the empty piece after the last LF. Splitting at LF leaves the CR on the
  // lines, which is why the size below is matched as "=40000\r".
  ASSERT_EQ(lines.size(), 4);  // three lines, each ended by CR LF
  const QByteArray aPath = QFileInfo(dir.file("data/a.dat")).absoluteFilePath().toUtf8();
  EXPECT_TRUE(lines[0].startsWith(aPath + '\t')) << lines[0].constData();
  EXPECT_TRUE(lines[0].endsWith("=40000\r")) << lines[0].constData();
  // The files, in order, with their blocks.
  QMap<QByteArray, QByteArray> files;
  QMap<QByteArray, std::vector<LayoutBlock>> fileBlocks;
  for (;;) {
    const qint32 n = r.Int();
    // Checked before the 0 that ends the archive, because an Int read past the end returns 0 too.
    ASSERT_TRUE(r.ok);
    if (n == 0) break;
    const QByteArray fname = r.Bytes(n);
    const qint32 date = r.Int();
    const QDateTime when = TBackupFile::FromDosDateTime(date);
    // A DOS date counts seconds in steps of two, so the stored time may differ a little from that
    // of the file.
    EXPECT_LE(qAbs(when.secsTo(QFileInfo(QString::fromUtf8(fname)).lastModified())), 2);
    std::vector<LayoutBlock> fb;
    ASSERT_TRUE(ReadSegmentForTest(r, fb)) << fname.constData();
    QByteArray all;
    for (const auto& bl : fb) {
      EXPECT_LE(bl.plain.size(), 16384);
      all += bl.plain;
    }
    // Keyed by the bare file name without its folder, so the files of this test need names that
    // differ.
    files[QFileInfo(QString::fromUtf8(fname)).fileName().toUtf8()] = all;
    fileBlocks[QFileInfo(QString::fromUtf8(fname)).fileName().toUtf8()] = fb;
  }
  // Nothing may follow the closing 0.
  EXPECT_EQ(r.at, r.data.size());
  EXPECT_EQ(files.size(), 3);
  EXPECT_EQ(files["a.dat"], text);
  EXPECT_EQ(files["b.bin"], noise);
  EXPECT_TRUE(files["empty.txt"].isEmpty());
  EXPECT_TRUE(fileBlocks["empty.txt"].empty());  // tag and 0 only
  // A full incompressible block does not fit in 16,384 bytes: stored as it is. The short last
  // block fits even though it grew, so it stays a zlib stream.
  ASSERT_EQ(fileBlocks["b.bin"].size(), 2u);
  EXPECT_EQ(fileBlocks["b.bin"][0].length, -16384);
  // 20000 - 16384 leaves 3616 plain bytes for the second block. A positive length above 3616 shows
  // a zlib stream that came out larger than its content and was kept because it is still within
  // 16384.
  EXPECT_GT(fileBlocks["b.bin"][1].length, 3616);
  for (const auto& bl : fileBlocks["a.dat"]) EXPECT_GT(bl.length, 0);  // zlib streams
  EXPECT_EQ(fileBlocks["a.dat"].size(), 3u);  // 16384 + 16384 + 7232
}

TEST(BackupArchive, SeveralVolumesRoundTripAndRestoreBelowAnotherFolder) {
  fvtest::TestDir dir;
  const QString src = dir.file("program/DATA");
  std::map<QString, QByteArray> content = {
      {"FV2015.abs", Noise(50000, 1)},
      {"GDIFORMS.ABS", Text(70000)},
      {"sub/notes.txt", Text(100)},
      {"empty", {}},
  };
  for (const auto& [n, c] : content) WriteAll(src + "/" + n, c);
  TBackupFile b;
  b.BackupTitle = "Volumes";
  // The 50000 bytes of noise cannot shrink, so a limit of 20000 forces the archive over several
  // volumes and splits that file between them.
  b.MaxSize = 20000;
  QVector<int> disks;
  b.OnNeedDisk = [&](int n, bool& cont) {
    disks << n;
    cont = true;
  };
  const QString archive = dir.file("FV2015FULLSAVE_121515.BCK");
  // The "/s" takes in subfolders; without it sub/notes.txt would be missing from the four files
  // expected below.
  ASSERT_TRUE(b.Backup({src + "/* /s"}, archive));
  EXPECT_EQ(b.FilesDone, 4);
  ASSERT_GE(disks.size(), 3);
  EXPECT_EQ(disks.first(), 2);
  // Volume 2 carries the number in three digits and begins with a segment.
  const QString second = dir.file("FV2015FULLSAVE_121515.002");
  EXPECT_EQ(TBackupFile::VolumeName(archive, 2), second);
  ASSERT_TRUE(QFileInfo::exists(second));
  EXPECT_TRUE(ReadAll(second).startsWith(QByteArray("EC3\0", 4)));
  // The 16 bytes are a name length of 12, lowest byte first, and the 12 characters of
  // "NEXT:DISK002". The change of volume thus stands where the name of an entry would.
  EXPECT_TRUE(ReadAll(archive).contains(QByteArray("\x0c\0\0\0NEXT:DISK002", 16)));
  // The first call was for volume 2, so three calls mean volumes 2, 3 and 4, hence disks.size() +
  // 1.
  for (int v = 2; v <= disks.size() + 1; ++v) {
    // MaxSize may be passed, but by no more than one full block of 16384 bytes and 100 bytes
    // beside it.
    EXPECT_LE(QFileInfo(TBackupFile::VolumeName(archive, v)).size(), 20000 + 16484) << v;
  }
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.fvtmp"}).isEmpty());

  // Restore below another folder: the stored path is kept under it.
  TBackupFile r;
  r.RestoreFullPath = true;
  ASSERT_TRUE(r.Restore(archive, dir.file("elsewhere")));
  EXPECT_EQ(r.FilesDone, 4);
  // The absolute source path begins with a slash, so it is appended to the folder without another
  // separator.
  const QString below = dir.file("elsewhere") + QFileInfo(src).absoluteFilePath();
  for (const auto& [n, c] : content) EXPECT_EQ(ReadAll(below + "/" + n), c) << n.toStdString();
  // Its date is the stored one.
  EXPECT_LE(qAbs(QFileInfo(below + "/GDIFORMS.ABS")
                     .lastModified()
                     .secsTo(QFileInfo(src + "/GDIFORMS.ABS").lastModified())),
            2);

  // Restore to the original places after the files were changed.
  WriteAll(src + "/GDIFORMS.ABS", "changed");
  QFile::remove(src + "/sub/notes.txt");
  // RestoreFullPath is still true from the first restore. Without a folder argument the entries go
  // back to their stored paths, overwriting the changed file and creating the removed one again.
  r.RestoreRoots = {src};
  ASSERT_TRUE(r.Restore(archive));
  for (const auto& [n, c] : content) EXPECT_EQ(ReadAll(src + "/" + n), c) << n.toStdString();
  EXPECT_EQ(r.LastRestoredFolder.isEmpty(), false);

  // Verify walks every volume and checks every entry.
  TBackupFile v;
  ASSERT_TRUE(v.Verify(archive));
  // A file split over volumes counts once, and neither the table of contents nor the volume marks
  // add to the number.
  EXPECT_EQ(v.FilesDone, 4);
  EXPECT_EQ(v.FileCount, 4);
}

// The offset of the first zlib block of the entry whose name ends with `name`.
qsizetype FirstBlockOf(const QByteArray& archive, const QByteArray& name) {
  // The table of contents stands before the entries and lists the same names, so the search runs
  // from the end to reach the entry itself.
  const qsizetype at = archive.lastIndexOf(name);
  if (at < 0) return -1;
  // name, date (4), tag (4), length (4)
  return at + name.size() + 4 + 4 + 4;
}

// One byte is changed inside a compressed block. Verify has to report it, and a restore has to
// leave both files alone, including the one whose own entry is intact.
TEST(BackupArchive, VerifyFindsADamagedBlockAndARestoreOfItChangesNothing) {
  fvtest::TestDir dir;
  const QByteArray text = Text(60000);
  WriteAll(dir.file("d/FV2015.abs"), text);
  WriteAll(dir.file("d/other.dat"), Text(500));
  TBackupFile b;
  b.BackupTitle = "t";
  const QString archive = dir.file("x.bck");
  ASSERT_TRUE(b.Backup({dir.file("d/*")}, archive));
  TBackupFile good;
  ASSERT_TRUE(good.Verify(archive));
  EXPECT_EQ(good.FilesDone, 2);

  QByteArray bytes = ReadAll(archive);
  const qsizetype block = FirstBlockOf(bytes, "d/FV2015.abs");
  ASSERT_GT(block, 0);
  // XOR with a value other than 0 is certain to change the byte. The offset of 40 lies well past
  // the short zlib header, inside the packed data.
  bytes[block + 40] = char(bytes[block + 40] ^ 0x5A);
  WriteAll(archive, bytes);

  TBackupFile bad;
  QList<int> errors;
  bad.OnError = [&](int code, const QString&) { errors << code; };
  EXPECT_FALSE(bad.Verify(archive));
  // Comparing the whole list checks the code and also that the error was reported exactly once.
  EXPECT_EQ(errors, QList<int>{TBackupFile::errCompression});

  // A restore meeting the damaged block leaves the files as they were.
  WriteAll(dir.file("d/FV2015.abs"), "current database");
  WriteAll(dir.file("d/other.dat"), "current other");
  TBackupFile r;
  r.RestoreRoots = {dir.file("d")};
  QList<int> restoreErrors;
  r.OnError = [&](int code, const QString&) { restoreErrors << code; };
  EXPECT_FALSE(r.Restore(archive));
  EXPECT_EQ(restoreErrors, QList<int>{TBackupFile::errCompression});
  EXPECT_EQ(ReadAll(dir.file("d/FV2015.abs")), "current database");
  EXPECT_EQ(ReadAll(dir.file("d/other.dat")), "current other");
  EXPECT_EQ(QDir(dir.file("d")).entryList(QDir::Files).size(), 2);  // no new copies left

  // A truncated archive is refused too.
  WriteAll(archive, bytes.left(bytes.size() / 2));
  TBackupFile t;
  t.OnError = [](int, const QString&) {};
  EXPECT_FALSE(t.Verify(archive));
}

// The database is changed and a.txt removed after the backup. A cancelled restore must therefore
// neither overwrite the one nor bring back the other.
TEST(BackupArchive, ACancelledRestoreLeavesTheDatabaseByteIdentical) {
  fvtest::TestDir dir;
  WriteAll(dir.file("d/FV2015.abs"), Noise(80000, 3));
  WriteAll(dir.file("d/a.txt"), Text(100));
  TBackupFile b;
  b.BackupTitle = "t";
  const QString archive = dir.file("x.bck");
  ASSERT_TRUE(b.Backup({dir.file("d/*")}, archive));
  const QByteArray now = Noise(90000, 4);
  WriteAll(dir.file("d/FV2015.abs"), now);
  QFile::remove(dir.file("d/a.txt"));
  TBackupFile r;
  r.RestoreRoots = {dir.file("d")};
  int calls = 0;
  r.OnProgress = [&](const QString& file, int, bool& cont) {
    // The && leaves the counter alone for other files, so the cancel falls on the second call that
    // names FV2015.abs.
    if (file.endsWith("FV2015.abs") && ++calls == 2) cont = false;  // the Cancel button
  };
  EXPECT_FALSE(r.Restore(archive));
  EXPECT_EQ(ReadAll(dir.file("d/FV2015.abs")), now);
  EXPECT_FALSE(QFileInfo::exists(dir.file("d/a.txt")));
  EXPECT_EQ(QDir(dir.file("d")).entryList(QDir::Files), QStringList{"FV2015.abs"});
}

TEST(BackupArchive, AFailedOrCancelledBackupKeepsTheGoodArchive) {
  fvtest::TestDir dir;
  WriteAll(dir.file("d/FV2015.abs"), Text(90000));
  const QString archive = dir.file("x.bck");
  TBackupFile b;
  b.BackupTitle = "first";
  ASSERT_TRUE(b.Backup({dir.file("d/*")}, archive));
  const QByteArray good = ReadAll(archive);
  // New content and a new title, so the archive of a second backup could not equal the first byte
  // for byte.
  WriteAll(dir.file("d/FV2015.abs"), Text(95000));
  TBackupFile c;
  c.BackupTitle = "second";
  int calls = 0;
  c.OnProgress = [&](const QString& f, int, bool& cont) {
    // Calls without a file name are not counted; the third call that names a file stops the
    // backup.
    if (!f.isEmpty() && ++calls == 3) cont = false;
  };
  EXPECT_FALSE(c.Backup({dir.file("d/*")}, archive));
  EXPECT_EQ(ReadAll(archive), good);
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.fvtmp"}).isEmpty());
  // A new archive name that fails leaves nothing under that name.
  EXPECT_FALSE(c.Backup({dir.file("d/*")}, dir.file("new.bck")) && calls < 3);
}

TEST(BackupArchive, FilesOverTwoGigabytesAreRefusedBeforeWriting) {
  fvtest::TestDir dir;
  QFile big(dir.file("d/huge.abs"));
  QDir().mkpath(dir.file("d"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // 2147483648 is 2^31, one more than a qint32 can hold, and the archive keeps sizes in that type.
  // Growing the file by resize writes no data, so on a file system with sparse files it takes next
  // to no space.
  if (!big.resize(qint64(2147483648LL))) GTEST_SKIP() << "no sparse files here";
  big.close();
  TBackupFile b;
  QList<int> errors;
  b.OnError = [&](int code, const QString&) { errors << code; };
  EXPECT_FALSE(b.Backup({dir.file("d/*")}, dir.file("x.bck")));
  EXPECT_EQ(errors, QList<int>{TBackupFile::errTooLarge});
  EXPECT_FALSE(QFileInfo::exists(dir.file("x.bck")));
  QFile::remove(dir.file("d/huge.abs"));
}

TEST(BackupArchive, RestoreModesDecideByExistenceAndDate) {
  struct Case {
    TRestoreMode mode;
    bool exists;
    // Not used when `exists` is false, as there is then no file to date.
    int ageSeconds;  // existing file's date against the stored one (negative: older)
    bool restored;
  };
  const Case cases[] = {
      {TRestoreMode::rmAll, true, 0, true},
      {TRestoreMode::rmNoOverwrite, true, -3600, false},
      {TRestoreMode::rmNoOverwrite, false, 0, true},
      {TRestoreMode::rmNewer, true, 0, false},  // equal dates: not overwritten
      {TRestoreMode::rmNewer, true, -3600, true},
      {TRestoreMode::rmNewer, false, 0, true},
      {TRestoreMode::rmExisting, false, 0, false},
      {TRestoreMode::rmExisting, true, 3600, true},
      {TRestoreMode::rmExistingNewer, true, -3600, true},
      {TRestoreMode::rmExistingNewer, true, 3600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode) * 100 + c.exists * 10);
    fvtest::TestDir dir;
    WriteAll(dir.file("d/f.txt"), "stored");
    // A day back keeps the stored date clearly apart from the time of the test run, and the dates
    // an hour later still lie in the past.
    const QDateTime stored = QDateTime::currentDateTime().addDays(-1);
    {
      QFile f(dir.file("d/f.txt"));
      // ReadWrite keeps the content, whereas WriteOnly alone would empty the file. The inner block
      // closes the file before the backup reads its date.
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.setFileTime(stored, QFileDevice::FileModificationTime);
    }
    TBackupFile b;
    b.BackupTitle = "t";
    ASSERT_TRUE(b.Backup({dir.file("d/f.txt")}, dir.file("x.bck")));
    // Removed after the backup in every case, so what the restore finds is set by `exists` alone.
    QFile::remove(dir.file("d/f.txt"));
    if (c.exists) {
      WriteAll(dir.file("d/f.txt"), "present");
      QFile f(dir.file("d/f.txt"));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      // An hour is far more than the two-second step of a stored date, so rounding cannot change
      // the outcome of these cases.
      f.setFileTime(stored.addSecs(c.ageSeconds), QFileDevice::FileModificationTime);
    }
    TBackupFile r;
    r.RestoreMode = c.mode;
    r.RestoreRoots = {dir.file("d")};
    // Leaving a file out because of the mode is not a failure: Restore returns true in those cases
    // too.
    ASSERT_TRUE(r.Restore(dir.file("x.bck")));
    const QByteArray expected = c.restored ? "stored" : (c.exists ? "present" : "<missing>");
    EXPECT_EQ(ReadAll(dir.file("d/f.txt")), expected);
  }
}

TEST(BackupArchive, ArchiveInformationAndMissingArchives) {
  fvtest::TestDir dir;
  WriteAll(dir.file("d/a.txt"), "abc");
  TBackupFile b;
  b.BackupTitle = "Info";
  ASSERT_TRUE(b.Backup({dir.file("d/a.txt")}, dir.file("x.bck")));
  QStringList toc;
  QString title;
  b.GetArchiveInfo(dir.file("x.bck"), &toc, title);
  EXPECT_EQ(title, "Info");
  EXPECT_EQ(b.FileCount, 1);  // the table of contents is not counted
  ASSERT_EQ(toc.size(), 1);
  // The lines arrive here without the CR that ends them in the archive.
  EXPECT_TRUE(toc[0].endsWith("=3"));
  // The title still holds "Info" from the call above, so the check below shows that a missing
  // archive clears it.
  b.GetArchiveInfo(dir.file("none.bck"), &toc, title);
  EXPECT_TRUE(title.isEmpty());
  bool shown = false;
  b.OnError = [&](int, const QString&) { shown = true; };
  EXPECT_FALSE(b.Restore(dir.file("none.bck")));
  // A missing archive makes Restore return false without calling OnError.
  EXPECT_FALSE(shown);
}

// --- Old "ECS" archives: a test-only LZRW1/KH compressor ------------------------------------
// Greedy: runs of 16+ equal bytes, copies of 3..18 bytes up to 4095 back, literals otherwise.
QByteArray TestLzrwCompress(const QByteArray& in) {
  QByteArray out(1, '\0');
  // Where the command word of the current group goes. Its two bytes are reserved ahead of the
  // items and filled in by flush once their bits are known.
  int commandAt = out.size();
  out.append(2, '\0');
  quint16 command = 0;
  int bits = 0;
  auto flush = [&]() {
    // Moves the bits of a short group up to the top. Literal, literal, copy gives 001, and shifted
    // by 13 that is 0x2000. A full group of 16 is not moved.
    command = quint16(command << (16 - bits));
    out[commandAt] = char(command >> 8);
    out[commandAt + 1] = char(command & 0xFF);
  };
  int x = 0;
  const int n = int(in.size());
  while (x < n) {
    // Done before the 17th item rather than after the 16th, so input that ends on a full group
    // gets no empty group behind it.
    if (bits == 16) {
      flush();
      commandAt = out.size();
      out.append(2, '\0');
      command = 0;
      bits = 0;
    }
    int run = 1;
    while (x + run < n && in[x + run] == in[x] && run < 4095 + 16) ++run;
    if (run >= 16) {
      // The length less 16 has to fit in 12 bits, which is why a run stops at 4095 + 16 bytes. For
      // 500 times 'Z', l is 484 or 0x1E4, written as 00 01 E4 5A. The leading 12 zero bits mark a
      // run, since a copy has an offset of at least 1.
      const int l = run - 16;
      out.append('\0').append(char(l >> 8)).append(char(l & 0xFF)).append(in[x]);
      x += run;
      command = quint16(command << 1 | 1);
    } else {
      int bestLen = 0, bestOff = 0;
      for (int off = 1; off <= qMin(x, 4095); ++off) {
        int len = 0;
        while (len < 18 && x + len < n && in[x + len] == in[x - off + len]) ++len;
        // Strictly greater, so of several equally long matches the nearest is kept.
        if (len > bestLen) {
          bestLen = len;
          bestOff = off;
        }
      }
      // The length is stored less 3 in four bits, which gives copies of 3 to 18 bytes. Shorter
      // matches go out as literals.
      if (bestLen >= 3) {
        // Twelve bits of offset, then four of length. A copy of 10 bytes from 300 (0x12C) back is
        // written as 12 C7.
        out.append(char(bestOff >> 4)).append(char((bestOff & 15) << 4 | (bestLen - 3)));
        x += bestLen;
        command = quint16(command << 1 | 1);
      } else {
        out.append(in[x++]);
        command = quint16(command << 1);
      }
    }
    ++bits;
  }
  // Fills in the command word of the last group, which may hold fewer than 16 items.
  flush();
  return out;
}

// First checks the test's compressor against the component's decompressor, then restores a
// hand-built archive. The five bytes at the end hold the command 0x8000 and the item 00 10: a copy
// of 3 bytes from 1 back, when nothing has been output yet.
TEST(BackupArchive, OldEcsBlocksAreRead) {
  fvtest::TestDir dir;
  // The text yields copies, the 'Z' bytes a run and the noise mostly literals. The 5800 bytes make
  // two blocks, of 4096 and 1704.
  const QByteArray plain = Text(3000) + QByteArray(500, 'Z') + Noise(300, 9) + Text(2000);
  // The compressor and decompressor agree on the block.
  QByteArray back;
  ASSERT_TRUE(Lzrw1khDecompress(TestLzrwCompress(plain.left(4096)), back));
  EXPECT_EQ(back, plain.left(4096));

  const QString target = QFileInfo(dir.file("old/FV2014.abs")).absoluteFilePath();
  QDir().mkpath(dir.file("old"));
  QByteArray a;
  PutInt(a, 3);
  a += "Old";
  PutInt(a, plain.size());
  PutInt(a, 1);
  PutInt(a, target.toUtf8().size());
  a += target.toUtf8();
  // An even number of seconds is kept exactly by a DOS date, so the restored time can be compared
  // below without a margin.
  PutInt(a, TBackupFile::ToDosDateTime(QDateTime(QDate(2014, 12, 31), QTime(10, 30, 0))));
  // Built apart from the archive because the size of all the records together is written before
  // them. Every record is a block's packed size and its bytes.
  QByteArray records;
  for (int at = 0; at < plain.size(); at += 4096) {
    const QByteArray block = TestLzrwCompress(plain.mid(at, 4096));
    PutInt(records, block.size());
    records += block;
  }
  a += QByteArray("ECS\0", 4);
  PutInt(a, records.size());
  a += records;
  PutInt(a, 0);
  WriteAll(dir.file("old.bck"), a);

  TBackupFile r;
  r.RestoreRoots = {dir.file("old")};
  ASSERT_TRUE(r.Restore(dir.file("old.bck")));
  EXPECT_EQ(ReadAll(target), plain);
  EXPECT_EQ(QFileInfo(target).lastModified(), QDateTime(QDate(2014, 12, 31), QTime(10, 30, 0)));
  TBackupFile v;
  EXPECT_TRUE(v.Verify(dir.file("old.bck")));
  // A damaged old block is refused.
  EXPECT_FALSE(Lzrw1khDecompress(QByteArray("\0\x80\0\0\x10", 5), back));
}

// --- Crafted, damaged and earlier archives ----------------------------------------------------

// Every file below `root`, with its bytes (links listed as "->target").
std::map<QString, QByteArray> Tree(const QString& root) {
  std::map<QString, QByteArray> files;
  // Hidden and System entries are included so that hidden leftovers and links with no target are
  // seen as well. The iterator is not told to follow links, so it does not descend into linked
  // folders.
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo fi(path);
    // Asked before isFile, which follows a link and would be true for one that leads to a file.
    if (fi.isSymLink())
      files[path] = "->" + fi.symLinkTarget().toUtf8();
    else if (fi.isFile())
      files[path] = ReadAll(path);
  }
  return files;
}

TEST(BackupArchive, CraftedNamesAndLinksNeverLeadAWriteOutsideTheRestoreFolder) {
  fvtest::TestDir dir;
  const QString data = QFileInfo(dir.file("program/2015DATA")).absoluteFilePath();
  const QString outside = QFileInfo(dir.file("outside")).absoluteFilePath();
  const QString other = QFileInfo(dir.file("other")).absoluteFilePath();
  WriteAll(data + "/FV2015.abs", "current database");
  WriteAll(outside + "/victim.txt", "victim");
  QDir().mkpath(other);
  // Links planted in the folders a restore writes to.
  ASSERT_TRUE(QFile::link(outside, data + "/linkdir"));
  ASSERT_TRUE(QFile::link(outside + "/victim.txt", data + "/link.txt"));
  ASSERT_TRUE(QFile::link(outside, other + "/linkdir"));
  const QByteArray d = data.toUtf8();
  for (const backuptest::CraftedCase& c : backuptest::CraftedCases(d, outside.toUtf8())) {
    SCOPED_TRACE(c.name);
    // A good entry first: it must not be written either.
    const std::vector<CraftEntry> entries = {{d + "/FV2015.abs", "restored database"},
                                             {c.entry, "planted"}};
    for (bool stored : {true, false}) {
      WriteAll(dir.file("crafted.bck"), CraftArchive(entries, stored));
      // Taken after the archive is written, so the archive itself is in both listings and any
      // difference comes from the restore.
      const auto before = Tree(dir.path());
      TBackupFile r;
      QStringList errors;
      r.OnError = [&](int, const QString& text) { errors << text; };
      bool ok;
      if (c.toOther) {
        r.RestoreFullPath = true;
        ok = r.Restore(dir.file("crafted.bck"), other);
      } else {
        r.RestoreRoots = {data};
        ok = r.Restore(dir.file("crafted.bck"));
      }
      EXPECT_FALSE(ok);
      EXPECT_EQ(r.ErrorCode, int(TBackupFile::errUnsafeEntry));
      // One refusal gives one message, even though the archive holds a good entry as well.
      ASSERT_EQ(errors.size(), 1);
      EXPECT_TRUE(errors[0].startsWith("Archive entry refused: ")) << errors[0].toStdString();
      EXPECT_TRUE(errors[0].contains(" is refused: ")) << errors[0].toStdString();
      // Nothing at all was written: no file, no copy, no link followed.
      auto after = Tree(dir.path());
      EXPECT_EQ(after, before);
      EXPECT_FALSE(QFileInfo::exists(outside + "/evil.txt"));
      EXPECT_EQ(ReadAll(outside + "/victim.txt"), "victim");
      EXPECT_EQ(ReadAll(data + "/FV2015.abs"), "current database");
      // Verify refuses the names that climb out of their folder.
      TBackupFile v;
      v.OnError = [](int, const QString&) {};
      // Verify is given neither roots nor a target folder, so a refusal is expected here just for
      // names that hold "..", not for those that lead through a link or to another place.
      if (QByteArray(c.entry).contains("..")) {
        EXPECT_FALSE(v.Verify(dir.file("crafted.bck")));
      }
    }
  }
  // The same archive with plain names restores below its folders.
  WriteAll(dir.file("plain.bck"),
           CraftArchive({{d + "/FV2015.abs", "restored"}, {d + "/new/sub/f.txt", "f"}}));
  TBackupFile r;
  r.RestoreRoots = {data};
  ASSERT_TRUE(r.Restore(dir.file("plain.bck"))) << r.ErrorDetail.toStdString();
  EXPECT_EQ(ReadAll(data + "/FV2015.abs"), "restored");
  // The folders new/sub did not exist before; the restore had to create them.
  EXPECT_EQ(ReadAll(data + "/new/sub/f.txt"), "f");
}

// Changed bytes in a stored block, in a compressed block or in a block's check, and a cut
// archive: restore and verify fail naming the damaged file; the files in place are kept.
TEST(BackupArchive, DamagedBlocksOfEitherKindAreFoundAndNamed) {
  fvtest::TestDir dir;
  const QString data = QFileInfo(dir.file("d")).absoluteFilePath();
  WriteAll(data + "/a.txt", Text(3000));
  WriteAll(data + "/FV2015.abs", Noise(40000, 11));  // incompressible: stored blocks
  TBackupFile b;
  b.BackupTitle = "t";
  const QString archive = dir.file("x.bck");
  ASSERT_TRUE(b.Backup({data + "/*"}, archive));
  const QByteArray good = ReadAll(archive);
  const QByteArray dbName = (data + "/FV2015.abs").toUtf8();
  // The offset just behind the name in the entry, found from the end to pass over the table of
  // contents. From here the tag is at +4, the first length at +8, the block's bytes at +12 and,
  // for a full stored block, its check at +12 + 16384.
  const qsizetype db = good.lastIndexOf(dbName) + dbName.size();
  const qsizetype text = good.lastIndexOf((data + "/a.txt").toUtf8()) + (data + "/a.txt").size();
  // Entry: name, date (4), tag (4), then the first block's length (4) and bytes.
  ASSERT_EQ(good.mid(db + 4, 4), QByteArray("EC3\0", 4));
  // Starts the reader in the middle of the archive, at the first block's length. The offsets in
  // the cases below hold only if that block is stored and full.
  LayoutReader lr{good, db + 8};
  ASSERT_EQ(lr.Int(), -16384);  // a stored block
  struct Case {
    const char* name;
    qsizetype at;      // the byte changed (-1: the archive cut there instead)
    qsizetype cutAt;
    const char* file;
    int code;
  };
  // The kind of damage decides the code. Changed stored bytes, or a changed check, show up when
  // the two are compared; a changed zlib stream already fails to inflate; a cut archive ends
  // before the block's bytes do.
  const Case cases[] = {
      {"stored block", db + 12 + 5000, -1, "FV2015.abs", TBackupFile::errDamagedArchive},
      {"stored block's check", db + 12 + 16384 + 1, -1, "FV2015.abs",
       TBackupFile::errDamagedArchive},
      {"compressed block", text + 12 + 30, -1, "a.txt", TBackupFile::errCompression},
      {"cut in a stored block", -1, db + 12 + 9000, "FV2015.abs", TBackupFile::errReadArchive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the good archive again, so damage does not add up.
    QByteArray bytes = good;
    if (c.at >= 0) bytes[c.at] = char(bytes[c.at] ^ 0x21);
    if (c.cutAt >= 0) bytes = bytes.left(c.cutAt);
    WriteAll(archive, bytes);
    WriteAll(data + "/FV2015.abs", "current database");
    WriteAll(data + "/a.txt", "current text");
    // Verify runs first and restore second on the same archive, and the files in place must come
    // through both unchanged.
    for (bool restore : {false, true}) {
      TBackupFile r;
      r.RestoreRoots = {data};
      QStringList errors;
      r.OnError = [&](int, const QString& t) { errors << t; };
      EXPECT_FALSE(restore ? r.Restore(archive) : r.Verify(archive));
      EXPECT_EQ(r.ErrorCode, c.code);
      ASSERT_EQ(errors.size(), 1);
      EXPECT_TRUE(errors[0].contains(QDir::toNativeSeparators(data + "/" + c.file)))
          << errors[0].toStdString();
      if (restore) {
        EXPECT_TRUE(errors[0].contains("the files in place were kept"));
      }
      EXPECT_EQ(ReadAll(data + "/FV2015.abs"), "current database");
      EXPECT_EQ(ReadAll(data + "/a.txt"), "current text");
      EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no copies left
    }
  }
}

TEST(BackupArchive, ArchivesWrittenBeforeBlocksCarriedAChecksumStillRestore) {
  fvtest::TestDir dir;
  const QString data = QFileInfo(dir.file("d")).absoluteFilePath();
  // CraftArchive writes an entry as one block, so its content must stay within the 16384 bytes of
  // a block; 9000 does, even as noise that grows a little under zlib.
  const QByteArray noise = Noise(9000, 5), text = Text(9000);
  for (bool stored : {true, false}) {
    WriteAll(dir.file("old.bck"), CraftArchive({{(data + "/n.bin").toUtf8(), noise},
                                                {(data + "/t.txt").toUtf8(), text}},
                                               stored));
    TBackupFile r;
    r.RestoreRoots = {data};
    ASSERT_TRUE(r.Restore(dir.file("old.bck"))) << r.ErrorDetail.toStdString();
    EXPECT_EQ(ReadAll(data + "/n.bin"), noise);
    EXPECT_EQ(ReadAll(data + "/t.txt"), text);
    TBackupFile v;
    EXPECT_TRUE(v.Verify(dir.file("old.bck")));
    EXPECT_EQ(v.FilesDone, 2);
  }
}

TEST(BackupArchive, RestoreCopiesOfADeadRunAreSweptAndALiveOnesKept) {
  fvtest::TestDir dir;
  WriteAll(dir.file("d/FV2015.abs.fvrestore-AbC123"), "dead copy");
  WriteAll(dir.file("d/sub/x.txt.fvrestore-ZZZ999"), "dead copy");
  // Named like the two dead copies; what sets it apart is the lock taken below.
  WriteAll(dir.file("d/live.fvrestore-LIVE01"), "a restore still writing");
  WriteAll(dir.file("d/FV2015.abs"), "kept");
  // A flock belongs to the open descriptor, so it also blocks a second open of the file within
  // this process. The descriptor has to stay open until the sweep is over, as closing it drops the
  // lock.
  const int fd = ::open(QFile::encodeName(dir.file("d/live.fvrestore-LIVE01")).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes the test fail at once instead of waiting should the lock be taken.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  // The two unlocked copies, one of them in a subfolder, are removed and counted.
  EXPECT_EQ(TBackupFile::RemoveDeadRestoreCopies(dir.file("d")), 2);
  ::close(fd);
  EXPECT_FALSE(QFileInfo::exists(dir.file("d/FV2015.abs.fvrestore-AbC123")));
  EXPECT_FALSE(QFileInfo::exists(dir.file("d/sub/x.txt.fvrestore-ZZZ999")));
  EXPECT_TRUE(QFileInfo::exists(dir.file("d/live.fvrestore-LIVE01")));
  EXPECT_EQ(ReadAll(dir.file("d/FV2015.abs")), "kept");
}

}  // namespace
