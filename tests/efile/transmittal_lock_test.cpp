// Tests of the transmittal lock: two processes appending to one IRSTAX file at once both end up
// in it (one T record, an F record that counts both payer groups), a run that cannot get the
// lock in time says who holds it and writes nothing, a new copy left by a run that died is
// removed, and the file is private to its owner.
//
// The second process is this test program itself, started with a filter on the helper test
// below, which does nothing unless FV_IRSTAX_CHILD names the folder to write in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "core/vexmo/PrivateFiles.h"
#include "tests/efile/transmitter_sample.h"
#include "efile/ExtensionOfTime.h"
#include "efile/FilingFile.h"
#include "efile/MagWriters.h"
#include "efile/TransmittalLock.h"
#include "tests/common/TestDir.h"
#include "tests/efile/FireReader.h"

namespace transmittal_lock_test {

using namespace firetest;

constexpr int kPayees = 150;

void FillRun(TMagBase& w, const QString& payerTin) {
  FillSampleTransmitter(w);
  w.APaymentYear = "2015";
  w.APayerTIN = payerTin;
  w.ANameControl = "ACME";
  w.APayerName = "Acme " + payerTin;
  w.AShippingAddress = "12 Oak Ave";
  w.ACity = "Springfield";
  w.AState = "IL";
  w.AZip = "62701";
  w.APhone = "2175551234";
}

// One e-file run of 1099-MISC appending `payees` payees of the payer; `pauseMs` between payees
// keeps the run going long enough for another to start meanwhile.
void RunAppend(const QString& folder, const QString& payerTin, int payees, int pauseMs,
               int lockWaitMs = 30000, QStringList* waits = nullptr) {
  TMagForm w("1099-MISC");
  w.CurrentPayerTIN = payerTin;
  w.LockWaitMs = lockWaitMs;
  w.OnLockWait = [waits](const QString& holder) {
    if (waits) *waits << holder;
  };
  w.OnExisting = [](const QString&, const QList<TFilerListItem>&, bool) {
    return TMagBase::ExistingChoice{TMagBase::ExistingChoice::Append, 0};
  };
  w.SetFileName(folder);
  if (!w.Open()) throw TMagError("cancelled");
  FillRun(w, payerTin);
  w.WritePayer();
  for (int i = 0; i < payees; ++i) {
    w.BPaymentYear = "2015";
    w.BTINType = "SSN";
    w.BPayeeTIN = QString::number(100000000 + i);
    w.BPayeeName = "Payee " + QString::number(i);
    w.BMailingAddress = "5 Elm St";
    w.BCity = "Peoria";
    w.BState = "IL";
    w.BZip = "61602";
    w.BAmount = {};
    w.BAmount[6] = *Currency::fromDouble(100 + i);
    w.WritePayee();
    if (pauseMs > 0) QThread::msleep(pauseMs);
  }
  w.WriteEndOfPayer();
  w.WriteStateTotals();
  w.FinishTransmittal();
  w.CloseFile();
}

// The helper run of the two-process test: appends one payer group and says how it ended.
TEST(TransmittalLockChild, AppendRun) {
  const QString folder = qEnvironmentVariable("FV_IRSTAX_CHILD");
  if (folder.isEmpty()) GTEST_SKIP() << "only run as the child of the two-process test";
  const QString payer = qEnvironmentVariable("FV_IRSTAX_PAYER");
  try {
    RunAppend(folder, payer, kPayees, 2);
    std::printf("WRITTEN %s\n", qPrintable(payer));
  } catch (const TMagError& e) {
    std::printf("REFUSED %s\n", qPrintable(e.text().simplified()));
  }
  std::fflush(stdout);
}

QProcess* StartChild(const QString& folder, const QString& payer, QObject* parent) {
  auto* p = new QProcess(parent);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FV_IRSTAX_CHILD", folder);
  env.insert("FV_IRSTAX_PAYER", payer);
  p->setProcessEnvironment(env);
  p->start(QCoreApplication::applicationFilePath(),
           {"--gtest_filter=TransmittalLockChild.AppendRun"});
  return p;
}

QString ChildAnswer(QProcess* p) {
  EXPECT_TRUE(p->waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(p->readAllStandardOutput());
  for (const QString& line : out.split('\n'))
    if (line.startsWith("WRITTEN") || line.startsWith("REFUSED")) return line.trimmed();
  return "NO ANSWER: " + out.right(400);
}

TEST(TransmittalLock, TwoProcessesAppendingAtOnceKeepBothPayerGroups) {
  fvtest::TestDir dir;
  QObject owner;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const QString folder = dir.file("round" + QString::number(round));
    QDir().mkpath(folder);
    QProcess* a = StartChild(folder, "111111111", &owner);
    QProcess* b = StartChild(folder, "222222222", &owner);
    const QString answerA = ChildAnswer(a);
    const QString answerB = ChildAnswer(b);
    const FireFile f = ReadFire(folder + "/IRSTAX");
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    EXPECT_EQ(OfKind(f, 'T').size(), 1);
    ASSERT_EQ(OfKind(f, 'F').size(), 1);
    EXPECT_EQ(f.records.last().at(0), 'F');
    const QByteArray fRec = OfKind(f, 'F').first();
    const QByteArray tRec = OfKind(f, 'T').first();
    int written = 0;
    for (const QString& answer : {answerA, answerB}) {
      if (answer.startsWith("WRITTEN")) {
        ++written;
        continue;
      }
      // The only acceptable other end: the run says who held the file and wrote nothing.
      EXPECT_TRUE(answer.startsWith("REFUSED") && answer.contains("is being written by"))
          << answer.toStdString();
    }
    ASSERT_GE(written, 1) << answerA.toStdString() << " / " << answerB.toStdString();
    EXPECT_EQ(OfKind(f, 'A').size(), written) << "every run told it was written is in the file";
    EXPECT_EQ(OfKind(f, 'B').size(), written * kPayees);
    EXPECT_EQ(Num(fRec, 2, 9), written) << "F: number of payers";
    EXPECT_EQ(Num(fRec, 50, 57), written * kPayees) << "F: number of payees";
    EXPECT_EQ(Num(tRec, 296, 303), written * kPayees) << "T: total number of payees";
    for (int i = 0; i < f.records.size(); ++i)
      EXPECT_EQ(Num(f.records.at(i), 500, 507), i + 1) << "sequence number of record " << i + 1;
    EXPECT_TRUE(QDir(folder).entryList({"*.fvtmp"}, QDir::Files).isEmpty());
  }
}

TEST(TransmittalLock, ARunThatCannotGetTheLockNamesItsHolderAndWritesNothing) {
  fvtest::TestDir dir;
  RunAppend(dir.path(), "111111111", 3, 0);
  QFile file(dir.file("IRSTAX"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();

  // Another run holds the file: it wrote its user into the lock file.
  TTransmittalLock other(dir.file("IRSTAX"));
  ASSERT_TRUE(other.TryAcquire());
  QFile lockFile(TTransmittalLock::LockFileName(dir.file("IRSTAX")));
  ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
  const QString holder = QString::fromLocal8Bit(lockFile.readAll()).trimmed();
  lockFile.close();
  EXPECT_FALSE(holder.isEmpty());

  QStringList waits;
  try {
    RunAppend(dir.path(), "222222222", 3, 0, 600, &waits);
    ADD_FAILURE() << "the run went on while another held the file";
  } catch (const TMagError& e) {
    EXPECT_TRUE(e.text().contains("is being written by " + holder)) << e.text().toStdString();
    EXPECT_TRUE(e.text().contains("Nothing was written")) << e.text().toStdString();
  }
  ASSERT_FALSE(waits.isEmpty()) << "the waiting run says whom it waits for";
  EXPECT_EQ(waits.first(), holder);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  file.close();

  // Once the other run ends, the next run appends.
  other.Release();
  RunAppend(dir.path(), "222222222", 3, 0, 600);
  EXPECT_EQ(OfKind(ReadFire(dir.file("IRSTAX")), 'A').size(), 2);
}

// The lock file goes when its holder lets go, so none stays beside the transmittal; a run that
// was waiting on the old file takes the lock on the name again, never on the removed file.
TEST(TransmittalLock, TheLockFileGoesWithTheLockAndAWaitingRunNeverHoldsTheRemovedOne) {
  fvtest::TestDir dir;
  RunAppend(dir.path(), "111111111", 3, 0);
  const QString lockName = TTransmittalLock::LockFileName(dir.file("IRSTAX"));
  EXPECT_FALSE(QFileInfo::exists(lockName)) << "left after the run";

  TTransmittalLock first(dir.file("IRSTAX")), waiting(dir.file("IRSTAX")),
      next(dir.file("IRSTAX"));
  ASSERT_TRUE(first.TryAcquire());
  EXPECT_TRUE(QFileInfo::exists(lockName));
  EXPECT_FALSE(waiting.TryAcquire());  // it has the file open, waiting
  first.Release();
  EXPECT_FALSE(QFileInfo::exists(lockName));
  ASSERT_TRUE(next.TryAcquire());
  EXPECT_FALSE(waiting.TryAcquire()) << "two runs held the transmittal at once";
  next.Release();
  EXPECT_TRUE(waiting.TryAcquire());
  waiting.Release();
  EXPECT_FALSE(QFileInfo::exists(lockName));
}

// A run's new copy is a private copy of the file, locked while the run writes it: the next run
// on the folder removes the copies no run holds (those of earlier versions too), and leaves
// alone a copy a live run is writing and files that are not copies.
TEST(TransmittalLock, NewCopiesLeftByDeadRunsAreRemovedOnlyWhenNoRunHoldsThem) {
  fvtest::TestDir dir;
  const auto touch = [](const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half a transmittal");
  };
  touch(dir.file("IRSTAX.fvtmp-Ab12Cd"));  // left by a run on this file that died
  touch(dir.file("IRSTAX.fvtmp"));         // left by an earlier version's run
  touch(dir.file("notes.fvtmp"));          // not one of ours
  touch(dir.file("IRSTAX.bak"));
  // A state file's run still going holds its copy.
  TFilingFile busy(dir.file("IRSTAX_C1_1099-MISC_CA.TXT"));
  ASSERT_TRUE(busy.Begin());
  busy.Append(QByteArray("a state file being written"));
  const QStringList held =
      QDir(dir.path()).entryList({"IRSTAX_C1_1099-MISC_CA.TXT.fvtmp-*"}, QDir::Files);
  ASSERT_EQ(held.size(), 1);

  RunAppend(dir.path(), "111111111", 2, 0);
  EXPECT_FALSE(QFile::exists(dir.file("IRSTAX.fvtmp-Ab12Cd")));
  EXPECT_FALSE(QFile::exists(dir.file("IRSTAX.fvtmp")));
  EXPECT_TRUE(QFile::exists(dir.file(held.first())));
  EXPECT_TRUE(QFile::exists(dir.file("notes.fvtmp")));
  EXPECT_TRUE(QFile::exists(dir.file("IRSTAX.bak")));

  busy.Abandon();  // the state run ends without its file
  EXPECT_FALSE(QFile::exists(dir.file(held.first())));
  EXPECT_TRUE(QFile::exists(dir.file("notes.fvtmp")));
}

TEST(TransmittalLock, FilingFilesAreReadableByTheirOwnerOnly) {
  fvtest::TestDir dir;
  Vexmo::SetInstallationFolder(dir.path());  // a folder set up for no group
  RunAppend(dir.path(), "111111111", 2, 0);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(dir.file("IRSTAX")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // An older file readable by everyone becomes private with the next append.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.file("IRSTAX")).constData(), 0644), 0);
  RunAppend(dir.path(), "222222222", 2, 0);
  ASSERT_EQ(::stat(QFile::encodeName(dir.file("IRSTAX")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A state-only file too.
  {
    TMagForm w("1099-MISC");
    w.SetFileName(dir.path(), "CA", "C1", "1099-MISC");
    ASSERT_TRUE(w.Open());
    FillRun(w, "333333333");
    w.WritePayer();
    w.BPayeeTIN = "123456789";
    w.BPayeeName = "Payee";
    w.BAmount[6] = *Currency::fromDouble(10);
    w.WritePayee();
    w.WriteEndOfPayer();
    w.FinishTransmittal();
    w.CloseFile();
  }
  ASSERT_EQ(::stat(QFile::encodeName(dir.file("IRSTAX_C1_1099-MISC_CA.TXT")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The extension-of-time file.
  TExtensionClient client;
  client.TIN = "123456789";
  client.Name1 = "Acme";
  const QString ext = WriteExtensionFile(dir.path(), "12ABC", {client}, {2}, false);
  ASSERT_EQ(::stat(QFile::encodeName(ext).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(QFileInfo(ext).size(), 200);
  Vexmo::SetInstallationFolder(QString());
}

}  // namespace transmittal_lock_test
