// Tests of the 5498-ESA e-file run and its IRSTAX import: the transmittal written by the window
// for a fixture client that takes part in the Combined Federal/State Filing Program (the form
// never does: no combined-filer mark in the A record, nothing at B 544-748, no K record), the
// two amounts in codes 1 and 2, checked position by position with the independent FIRE reader,
// then read back through the window's IRSTAX import into another client with the same TIN.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/5498esa/fm5498ESA.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_window_fixture.h"

namespace esaefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kBeneficiary = {
    {"TINType", "SSN"},       {"TIN", "123456789"}, {"Name1", "AMY STUDENT"},
    {"Street", "1 PARK AVE"}, {"City", "TRENTON"},  {"State", "NJ"},
    {"Zip", "08601"},         {"ZipExt", "1234"},   {"Account", "ESA-1"},
    {"NameControl", "STUD"},  {"Summary", true},    {"Mag", true}};

class ESAEFileTest : public formtest::FormWindowTest<Tfv5498ESA, &fv5498ESA, fi5498ESA> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetTrustee();
  }

  static void SetTrustee() {
    SetClient({{"Name1", "FIRST TRUST CO"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "FIRS"},
               {"TaxYear", "2015"},
               {"Street1", "1 Bank Rd"},
               {"City", "Trenton"},
               {"State", "NJ"},
               {"Zip", "08601"},
               {"TelephoneForQuestions", "(609) 555-0101"},
               {"CFSP", true}});
  }

  void RunEFile(Tfv5498ESA* w) {
    script.answerDialog(
        QDialog::Accepted,
        [this](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(0);
          o.bOkay->click();
        },
        "fmSelectDrive");
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
    script.verify();
  }

  QString out;
};

TEST_F(ESAEFileTest, BothBoxesAreFiledWithoutAnyStateCodeAndReadBack) {
  AddReturns({With(kBeneficiary, {{"Box1", "1234.56"}, {"Box2", "200.00"}}),
              With(kBeneficiary, {{"TIN", "222333444"}, {"Name1", "BEN TWO"}, {"Box2", "0.07"}}),
              With(kBeneficiary, {{"TIN", "333444555"}, {"Void", true}, {"Box1", "99.00"}}),
              With(kBeneficiary, {{"TIN", "444555666"}, {"Mag", false}, {"Box1", "5.00"}})});
  Tfv5498ESA* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBCF");  // no K record: the form is not in the program
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // never a combined federal/state filer
  EXPECT_EQ(Field(a, 26, 27), "V ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "12");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 2);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  EXPECT_EQ(Field(b, 21, 40), QByteArray("ESA-1").leftJustified(20, ' '));
  EXPECT_EQ(Field(b, 55, 66), "000000123456");
  EXPECT_EQ(Field(b, 67, 78), "000000020000");
  for (int i = 2; i < 16; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), "000000000000") << "amount slot " << i + 1;
  // Nothing of the form at 544-748: no special data, no state or local tax, no program code.
  EXPECT_EQ(Field(b, 544, 748), QByteArray(205, ' '));
  EXPECT_EQ(Field(bs[1], 67, 78), "000000000007");

  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Field(c, 2, 9), "00000002");
  EXPECT_EQ(Field(c, 16, 33), "000000000000123456");
  EXPECT_EQ(Field(c, 34, 51), "000000000000020007");

  // Read back into another client with the trustee's TIN: both boxes and the account.
  CloseWindow();
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetTrustee();
  Tfv5498ESA* back = OpenWindow();
  ASSERT_TRUE(back);
  const QString path = out + "/IRSTAX";
  script.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      "QFileDialog");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); },
      "TfmIRSTAX");
  back->muMainFileImportIRSTAXClick();
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "AMY STUDENT");
  EXPECT_EQ(t.fieldByName("Account").asString(), "ESA-1");
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "1234.56");
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), "200.00");
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), "0.07");
}

}  // namespace
}  // namespace esaefiletest
