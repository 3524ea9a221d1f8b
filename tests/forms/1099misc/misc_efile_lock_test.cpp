// The 1099-MISC window's e-file run and the transmittal lock: while another user's run holds
// the IRSTAX file, the run started from the File menu waits for it and then appends to the file
// as that run left it, so both payer groups are in it under one T record and a correct F record.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "efile/AppendDialog.h"
#include "efile/MagWriters.h"
#include "efile/SelDrive.h"
#include "efile/TransmittalLock.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/1099misc/fire_fixture.h"
#include "tests/forms/1099misc/misc_fixture.h"

namespace misc_efile_lock_test {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;

class MiscEFileLockTest : public misccmd::MiscCommandTest {
 protected:
  void SetUp() override {
    MiscCommandTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    formtest::SetClient({{"Name1", "ACME CORP"},
                         {"TIN", "111111111"},
                         {"TINType", "EIN"},
                         {"NameControl", "ACME"},
                         {"TaxYear", "2015"},
                         {"Street1", "1 Factory Rd"},
                         {"City", "Springfield"},
                         {"State", "IL"},
                         {"Zip", "62701"},
                         {"TelephoneForQuestions", "(217) 555-0101"}});
  }
  void AnswerOptions() {
    script.answerDialog(
        QDialog::Accepted,
        [this](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(0);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }
  QString out;
};

TEST_F(MiscEFileLockTest, TheRunWaitsForAnotherUsersRunAndAppendsToWhatItWrote) {
  misccmd::AddReturns({misccmd::With(misccmd::kGood, {{"Mag", true}, {"Rents", "100.00"}}),
                       misccmd::With(misccmd::kGood, {{"Mag", true}, {"Rents", "200.00"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString irstax = out + "/IRSTAX";
  // Another user's run holds the file; it writes its payer group before it lets go.
  TTransmittalLock other(irstax);
  ASSERT_TRUE(other.TryAcquire());
  bool released = false;
  QTimer::singleShot(800, [&] {
    TMagForm writer("1099-MISC");
    firefixture::WriteFire(writer, out + "/other", "1099-MISC", "555666777",
                           {{"Zed Poe", "777888999", "SSN", {{0, 50}}, false, "IL", 0, 0}});
    QFile::remove(irstax);
    QFile::copy(out + "/other/IRSTAX", irstax);
    other.Release();
    released = true;
  });
  QDir().mkpath(out + "/other");
  AnswerOptions();
  script.answerDialog(TfrmAppend::AppendResult, {}, "frmAppend");
  QElapsedTimer clock;
  clock.start();
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  EXPECT_TRUE(released);
  EXPECT_GE(clock.elapsed(), 700) << "the run waited for the other one";
  EXPECT_TRUE(script.texts().join("|").contains("You can continue appending"));

  const firetest::FireFile file = firetest::ReadFire(irstax);
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  EXPECT_EQ(OfKind(file, 'T').size(), 1);
  ASSERT_EQ(OfKind(file, 'A').size(), 2);
  EXPECT_EQ(Field(OfKind(file, 'A')[0], 12, 20), "555666777");
  EXPECT_EQ(Field(OfKind(file, 'A')[1], 12, 20), "111111111");
  EXPECT_EQ(OfKind(file, 'B').size(), 3);
  EXPECT_EQ(Num(file.records.first(), 296, 303), 3);
  EXPECT_EQ(file.records.last().at(0), 'F');
  EXPECT_EQ(Num(file.records.last(), 2, 9), 2);
  EXPECT_EQ(Num(file.records.last(), 50, 57), 3);
  for (int i = 0; i < file.records.size(); ++i) EXPECT_EQ(Num(file.records[i], 500, 507), i + 1);
}

}  // namespace misc_efile_lock_test
