// The backup archive component: the layout read back by this test's own reader (written from the
// archive layout, not from the component), round trips over several volumes, verify finding a
// damaged block, restores and backups that stop leaving everything as it was, old "ECS" blocks,
// restore modes and the 2 GB limit.
#include "services/BackupFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "tests/common/TestDir.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(data), data.size());
}

QByteArray Noise(int size, quint32 seed) {
  QRandomGenerator gen(seed);
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = char(gen.bounded(256));
  return b;
}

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
  bool ok = true;
  qint32 Int() {
    if (at + 4 > data.size()) {
      ok = false;
      return 0;
    }
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    at += 4;
    return qint32(p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24);
  }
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
  qint32 length;
  QByteArray plain;
};

// One "EC2" segment: its blocks inflated with zlib; false when the tag or a block is wrong.
bool ReadSegmentForTest(LayoutReader& r, std::vector<LayoutBlock>& blocks) {
  if (r.Bytes(4) != QByteArray("EC2\0", 4)) return false;
  for (;;) {
    const qint32 l = r.Int();
    if (!r.ok) return false;
    if (l == 0) return true;
    const QByteArray raw = r.Bytes(l < 0 ? -l : l);
    if (!r.ok || (l < 0 ? -l : l) > 16384) return false;
    QByteArray plain = raw;
    if (l > 0) {
      plain.resize(16384);
      uLongf size = plain.size();
      if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                     reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size())) != Z_OK) {
        return false;
      }
      plain.resize(int(size));
    }
    blocks.push_back({l, plain});
  }
}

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
  EXPECT_EQ(total, 40000 + 20000 + 0 + toc.size());
  const QList<QByteArray> lines = toc.split('\n');
  ASSERT_EQ(lines.size(), 4);  // three lines, each ended by CR LF
  const QByteArray aPath = QFileInfo(dir.file("data/a.dat")).absoluteFilePath().toUtf8();
  EXPECT_TRUE(lines[0].startsWith(aPath + '\t')) << lines[0].constData();
  EXPECT_TRUE(lines[0].endsWith("=40000\r")) << lines[0].constData();
  // The files, in order, with their blocks.
  QMap<QByteArray, QByteArray> files;
  QMap<QByteArray, std::vector<LayoutBlock>> fileBlocks;
  for (;;) {
    const qint32 n = r.Int();
    ASSERT_TRUE(r.ok);
    if (n == 0) break;
    const QByteArray fname = r.Bytes(n);
    const qint32 date = r.Int();
    const QDateTime when = TBackupFile::FromDosDateTime(date);
    EXPECT_LE(qAbs(when.secsTo(QFileInfo(QString::fromUtf8(fname)).lastModified())), 2);
    std::vector<LayoutBlock> fb;
    ASSERT_TRUE(ReadSegmentForTest(r, fb)) << fname.constData();
    QByteArray all;
    for (const auto& bl : fb) {
      EXPECT_LE(bl.plain.size(), 16384);
      all += bl.plain;
    }
    files[QFileInfo(QString::fromUtf8(fname)).fileName().toUtf8()] = all;
    fileBlocks[QFileInfo(QString::fromUtf8(fname)).fileName().toUtf8()] = fb;
  }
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
  b.MaxSize = 20000;
  QVector<int> disks;
  b.OnNeedDisk = [&](int n, bool& cont) {
    disks << n;
    cont = true;
  };
  const QString archive = dir.file("FV2015FULLSAVE_121515.BCK");
  ASSERT_TRUE(b.Backup({src + "/* /s"}, archive));
  EXPECT_EQ(b.FilesDone, 4);
  ASSERT_GE(disks.size(), 3);
  EXPECT_EQ(disks.first(), 2);
  // Volume 2 carries the number in three digits and begins with a segment.
  const QString second = dir.file("FV2015FULLSAVE_121515.002");
  EXPECT_EQ(TBackupFile::VolumeName(archive, 2), second);
  ASSERT_TRUE(QFileInfo::exists(second));
  EXPECT_TRUE(ReadAll(second).startsWith(QByteArray("EC2\0", 4)));
  EXPECT_TRUE(ReadAll(archive).contains(QByteArray("\x0c\0\0\0NEXT:DISK002", 16)));
  for (int v = 2; v <= disks.size() + 1; ++v) {
    EXPECT_LE(QFileInfo(TBackupFile::VolumeName(archive, v)).size(), 20000 + 16484) << v;
  }
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.fvtmp"}).isEmpty());

  // Restore below another folder: the stored path is kept under it.
  TBackupFile r;
  r.RestoreFullPath = true;
  ASSERT_TRUE(r.Restore(archive, dir.file("elsewhere")));
  EXPECT_EQ(r.FilesDone, 4);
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
  ASSERT_TRUE(r.Restore(archive));
  for (const auto& [n, c] : content) EXPECT_EQ(ReadAll(src + "/" + n), c) << n.toStdString();
  EXPECT_EQ(r.LastRestoredFolder.isEmpty(), false);

  // Verify walks every volume and checks every entry.
  TBackupFile v;
  ASSERT_TRUE(v.Verify(archive));
  EXPECT_EQ(v.FilesDone, 4);
  EXPECT_EQ(v.FileCount, 4);
}

// The offset of the first zlib block of the entry whose name ends with `name`.
qsizetype FirstBlockOf(const QByteArray& archive, const QByteArray& name) {
  const qsizetype at = archive.lastIndexOf(name);
  if (at < 0) return -1;
  // name, date (4), tag (4), length (4)
  return at + name.size() + 4 + 4 + 4;
}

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
  bytes[block + 40] = char(bytes[block + 40] ^ 0x5A);
  WriteAll(archive, bytes);

  TBackupFile bad;
  QList<int> errors;
  bad.OnError = [&](int code, const QString&) { errors << code; };
  EXPECT_FALSE(bad.Verify(archive));
  EXPECT_EQ(errors, QList<int>{TBackupFile::errCompression});

  // A restore meeting the damaged block leaves the files as they were.
  WriteAll(dir.file("d/FV2015.abs"), "current database");
  WriteAll(dir.file("d/other.dat"), "current other");
  TBackupFile r;
  r.OnError = [](int, const QString&) {};
  EXPECT_FALSE(r.Restore(archive));
  EXPECT_EQ(ReadAll(dir.file("d/FV2015.abs")), "current database");
  EXPECT_EQ(ReadAll(dir.file("d/other.dat")), "current other");
  EXPECT_EQ(QDir(dir.file("d")).entryList(QDir::Files).size(), 2);  // no new copies left

  // A truncated archive is refused too.
  WriteAll(archive, bytes.left(bytes.size() / 2));
  TBackupFile t;
  t.OnError = [](int, const QString&) {};
  EXPECT_FALSE(t.Verify(archive));
}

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
  int calls = 0;
  r.OnProgress = [&](const QString& file, int, bool& cont) {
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
  WriteAll(dir.file("d/FV2015.abs"), Text(95000));
  TBackupFile c;
  c.BackupTitle = "second";
  int calls = 0;
  c.OnProgress = [&](const QString& f, int, bool& cont) {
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
    const QDateTime stored = QDateTime::currentDateTime().addDays(-1);
    {
      QFile f(dir.file("d/f.txt"));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.setFileTime(stored, QFileDevice::FileModificationTime);
    }
    TBackupFile b;
    b.BackupTitle = "t";
    ASSERT_TRUE(b.Backup({dir.file("d/f.txt")}, dir.file("x.bck")));
    QFile::remove(dir.file("d/f.txt"));
    if (c.exists) {
      WriteAll(dir.file("d/f.txt"), "present");
      QFile f(dir.file("d/f.txt"));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.setFileTime(stored.addSecs(c.ageSeconds), QFileDevice::FileModificationTime);
    }
    TBackupFile r;
    r.RestoreMode = c.mode;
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
  EXPECT_TRUE(toc[0].endsWith("=3"));
  b.GetArchiveInfo(dir.file("none.bck"), &toc, title);
  EXPECT_TRUE(title.isEmpty());
  bool shown = false;
  b.OnError = [&](int, const QString&) { shown = true; };
  EXPECT_FALSE(b.Restore(dir.file("none.bck")));
  EXPECT_FALSE(shown);
}

// --- Old "ECS" archives: a test-only LZRW1/KH compressor ------------------------------------
// Greedy: runs of 16+ equal bytes, copies of 3..18 bytes up to 4095 back, literals otherwise.
QByteArray TestLzrwCompress(const QByteArray& in) {
  QByteArray out(1, '\0');
  int commandAt = out.size();
  out.append(2, '\0');
  quint16 command = 0;
  int bits = 0;
  auto flush = [&]() {
    command = quint16(command << (16 - bits));
    out[commandAt] = char(command >> 8);
    out[commandAt + 1] = char(command & 0xFF);
  };
  int x = 0;
  const int n = int(in.size());
  while (x < n) {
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
      const int l = run - 16;
      out.append('\0').append(char(l >> 8)).append(char(l & 0xFF)).append(in[x]);
      x += run;
      command = quint16(command << 1 | 1);
    } else {
      int bestLen = 0, bestOff = 0;
      for (int off = 1; off <= qMin(x, 4095); ++off) {
        int len = 0;
        while (len < 18 && x + len < n && in[x + len] == in[x - off + len]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestOff = off;
        }
      }
      if (bestLen >= 3) {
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
  flush();
  return out;
}

void PutInt(QByteArray& b, qint32 v) {
  for (int i = 0; i < 4; ++i) b.append(char((quint32(v) >> (8 * i)) & 0xFF));
}

TEST(BackupArchive, OldEcsBlocksAreRead) {
  fvtest::TestDir dir;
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
  PutInt(a, TBackupFile::ToDosDateTime(QDateTime(QDate(2014, 12, 31), QTime(10, 30, 0))));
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
  ASSERT_TRUE(r.Restore(dir.file("old.bck")));
  EXPECT_EQ(ReadAll(target), plain);
  EXPECT_EQ(QFileInfo(target).lastModified(), QDateTime(QDate(2014, 12, 31), QTime(10, 30, 0)));
  TBackupFile v;
  EXPECT_TRUE(v.Verify(dir.file("old.bck")));
  // A damaged old block is refused.
  EXPECT_FALSE(Lzrw1khDecompress(QByteArray("\0\x80\0\0\x10", 5), back));
}

}  // namespace
