// Tests of the streamed transmittal: the records of a run go into the private new copy as they
// are made (the old file untouched meanwhile), the counts of the first record are patched in at
// the end however much was written after it, the copy becomes the file only when the run
// finishes and is removed by every other ending; and the write-as-you-go file underneath
// (TFilingFile) patches bytes still buffered or already on disk alike.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "efile/FilingFile.h"
#include "efile/MagWriters.h"
#include "efile/TransmittalLock.h"
#include "tests/common/TestDir.h"
#include "tests/efile/FireReader.h"
#include "tests/efile/transmitter_sample.h"

using namespace firetest;

namespace {

QByteArray StreamedReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

unsigned StreamedMode(const QString& path) {
  struct stat st{};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0xFFFF;
  return st.st_mode & 0777;
}

void StreamedPayer(TMagBase& w, const QString& tin) {
  w.APaymentYear = "2015";
  w.APayerTIN = tin;
  w.ANameControl = "ACME";
  w.APayerName = "ACME WIDGETS";
  w.AShippingAddress = "12 OAK AVE";
  w.ACity = "SPRINGFIELD";
  w.AState = "IL";
  w.AZip = "62701";
}

void StreamedPayee(TMagBase& w, int i, Currency amount) {
  w.BPaymentYear = "2015";
  w.BTINType = "SSN";
  w.BPayeeTIN = QString::number(100000000 + i);
  w.BNameControl = "PAYE";
  w.BPayeeName = QString("Payee %1").arg(i);
  w.BMailingAddress = "5 Elm St";
  w.BCity = "Peoria";
  w.BState = "IL";
  w.BZip = "61602";
  w.BReturnId = i;
  w.BAmount = {};
  w.BAmount[0] = amount;
}

// How a run ends.
enum class Ending { Finished, Refused, NoPayees, Dropped };

// A run of `payees` returns appended to the transmittal in `folder`; `during` is called after
// the last payee, before the run ends.
void StreamedRun(const QString& folder, const QString& payerTin, int payees, Ending ending,
                 const std::function<void(TMagForm&)>& during = {}) {
  TMagForm w("1099-MISC");
  w.OnExisting = [](const QString&, const QList<TFilerListItem>&, bool) {
    return TMagBase::ExistingChoice{TMagBase::ExistingChoice::Append, 0};
  };
  w.SetFileName(folder);
  ASSERT_TRUE(w.Open());
  FillSampleTransmitter(w);
  StreamedPayer(w, payerTin);
  w.WritePayer();
  for (int i = 1; i <= payees; ++i) {
    StreamedPayee(w, i, *Currency::fromDouble(ending == Ending::Refused && i == payees ? -1 : i));
    w.WritePayee();
  }
  if (during) during(w);
  if (ending == Ending::Dropped) return;  // the writer goes without finishing
  w.WriteEndOfPayer();
  w.WriteStateTotals();
  if (ending == Ending::Finished) {
    w.FinishTransmittal();
  } else {
    EXPECT_THROW(w.FinishTransmittal(), TMagError);
  }
  w.CloseFile();
}

TEST(StreamedTransmittal, RecordsGoToThePrivateCopyAsTheyAreMadeAndTheCountsArePatchedLast) {
  fvtest::TestDir dir;
  const QString file = dir.path() + "/IRSTAX";
  StreamedRun(dir.path(), "111111111", 3, Ending::Finished);
  const QByteArray old = StreamedReadAll(file);
  ASSERT_EQ(old.size(), 7 * 750);  // T A B B B C F
  // 4000 more returns: several write buffers' worth before the first record is patched.
  constexpr int kMany = 4000;
  StreamedRun(dir.path(), "222222222", kMany, Ending::Finished, [&](TMagForm&) {
    const QStringList copies = QDir(dir.path()).entryList({"IRSTAX.fvtmp-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = dir.path() + "/" + copies.first();
    // Written as they went: all but the last write buffer is in the copy already ...
    EXPECT_GT(QFile(copy).size(), qint64(6 * 750 + kMany * 750 - 256 * 1024));
    EXPECT_EQ(StreamedMode(copy), 0600u);
    // ... while the file is what it was.
    EXPECT_EQ(StreamedReadAll(file), old);
  });
  EXPECT_TRUE(QDir(dir.path()).entryList({"IRSTAX.fvtmp*"}, QDir::Files).isEmpty());
  EXPECT_EQ(StreamedMode(file), 0600u);
  const FireFile f = ReadFire(file);
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  ASSERT_EQ(f.records.size(), 6 + 1 + kMany + 2);  // old groups, A, B..., C, F
  // The old groups come first, unchanged but for the first record's count.
  EXPECT_EQ(f.records.first().left(295), old.left(295));
  EXPECT_EQ(Num(f.records.first(), 296, 303), 3 + kMany);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(f.records[i], old.mid(i * 750, 748)) << i;
  for (int i = 0; i < f.records.size(); ++i) ASSERT_EQ(Num(f.records[i], 500, 507), i + 1) << i;
  EXPECT_EQ(Field(f.records[6], 12, 20), "222222222");
  EXPECT_EQ(Num(f.records.last(), 2, 9), 2);
  EXPECT_EQ(Num(f.records.last(), 50, 57), 3 + kMany);
  const QList<QByteArray> cs = OfKind(f, 'C');
  ASSERT_EQ(cs.size(), 2);
  EXPECT_EQ(Num(cs[1], 2, 9), kMany);
  EXPECT_EQ(Num(cs[1], 16, 33), qint64(kMany) * (kMany + 1) / 2 * 100);
}

TEST(StreamedTransmittal, EveryOtherEndingRemovesTheCopyAndLeavesTheFile) {
  const Ending endings[] = {Ending::Refused, Ending::NoPayees, Ending::Dropped};
  for (const Ending ending : endings) {
    SCOPED_TRACE(int(ending));
    fvtest::TestDir dir;
    const QString file = dir.path() + "/IRSTAX";
    StreamedRun(dir.path(), "111111111", 2, Ending::Finished);
    const QByteArray old = StreamedReadAll(file);
    StreamedRun(dir.path(), "222222222", ending == Ending::NoPayees ? 0 : 1500, ending);
    EXPECT_EQ(StreamedReadAll(file), old);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.fvtmp*"}, QDir::Files), QStringList());
  }
}

TEST(FilingFile, PatchesBytesBufferedOrOnDiskAndCommitsOnlyWhole) {
  fvtest::TestDir dir;
  const QString path = dir.path() + "/OUT";
  QByteArray expected;
  {
    TFilingFile out(path);
    ASSERT_TRUE(out.Begin());
    for (int i = 0; i < 1000; ++i) {  // 750,000 bytes: most of it flushed, the rest buffered
      const QByteArray rec = QByteArray(749, char('a' + i % 26)) + '\n';
      out.Append(rec);
      expected += rec;
    }
    EXPECT_EQ(out.Size(), expected.size());
    EXPECT_TRUE(out.Patch(0, "HEAD"));                     // on disk
    EXPECT_TRUE(out.Patch(expected.size() - 4, "TAIL"));  // still buffered
    EXPECT_FALSE(out.Patch(expected.size() - 2, "PAST"));  // not written yet
    expected.replace(0, 4, "HEAD");
    expected.replace(expected.size() - 4, 4, "TAIL");
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(out.Commit());
  }
  EXPECT_EQ(StreamedReadAll(path), expected);
  EXPECT_EQ(StreamedMode(path), 0600u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"OUT"});
  // A copy that cannot be put in place (its folder is gone) is removed; nothing else changes.
  {
    const QString gone = dir.path() + "/gone";
    QDir().mkpath(gone);
    TFilingFile out(gone + "/X", path + ".fvtmp");
    ASSERT_TRUE(out.Begin());
    out.Append("data");
    QDir(gone).removeRecursively();
    EXPECT_FALSE(out.Commit());
  }
  EXPECT_EQ(StreamedReadAll(path), expected);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"OUT"});
}

}  // namespace
