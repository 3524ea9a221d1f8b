// Tests of the 5498-SA e-file run and its IRSTAX import: the transmittal written by the window
// for a fixture client in the Combined Federal/State program (boxes 1 to 5 in amount codes 1 to
// 5, the kinds of account at 547-549, no combined filing, no program code, no K record), checked
// position by position with the independent FIRE reader, then read back through the window's
// IRSTAX import into another client with the same TIN, with and without payment information.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/5498sa/fm5498SA.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_window_fixture.h"

namespace msaefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kParticipant = {{"TINType", "SSN"},
                             {"TIN", "123456789"},
                             {"Name1", "PAT PARTICIPANT"},
                             {"Street", "1 PARK AVE"},
                             {"City", "SPRINGFIELD"},
                             {"State", "NJ"},
                             {"Zip", "07001"},
                             {"Account", "HSA-1"},
                             {"NameControl", "PART"},
                             {"Summary", true},
                             {"Mag", true}};

class MSAEFileTest : public formtest::FormWindowTest<Tfv5498MSA, &fv5498MSA, fi5498SA> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetTrustee();
  }

  static void SetTrustee() {
    SetClient({{"Name1", "FIRST HSA BANK"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "FIRS"},
               {"TaxYear", "2015"},
               {"Street1", "1 Bank Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
  }

  void RunEFile(Tfv5498MSA* w) {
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

  // Imports the transmittal into client XYZ (same TIN as ABC) with or without payment amounts.
  Tfv5498MSA* ImportBack(bool amounts) {
    CloseWindow();
    formtest::EnsureClient("XYZ");
    ::ActiveClientId = "XYZ";
    SetTrustee();
    Tfv5498MSA* back = OpenWindow();
    if (!back) return nullptr;
    const QString path = out + "/IRSTAX";
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
    script.answerDialog(
        QDialog::Accepted,
        [amounts](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(amounts); },
        "TfmIRSTAX");
    back->muMainFileImportIRSTAXClick();
    script.verify();
    return back;
  }

  QString out;
};

// The fixture: every mix of the kinds of account the flags can take that the writer must keep
// apart, and a void return that is not filed.
void AddFixtureReturns() {
  formtest::AddReturnsTo("T00K", {With(kParticipant, {{"Box1", "1234.56"},
                                                      {"Box2", "200.00"},
                                                      {"Box3", "30.03"},
                                                      {"Box4", "44.40"},
                                                      {"Box5", "5000.01"},
                                                      {"Box6HSA", true}}),
                                  With(kParticipant, {{"TIN", "222333444"},
                                                      {"Name1", "ARCHER AND MA"},
                                                      {"Box2", "10.00"},
                                                      {"Box6Archer", true},
                                                      {"Box6MSA", true}}),
                                  With(kParticipant, {{"TIN", "333444555"}, {"Void", true}})});
}

TEST_F(MSAEFileTest, BoxesAndKindsOfAccountGoToTheirPositionsWithoutStateFiling) {
  AddFixtureReturns();
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBCF");  // no K record although the client is in the program
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // never a combined federal/state filer
  EXPECT_EQ(Field(a, 26, 27), "K ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "12345");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 2);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  EXPECT_EQ(Field(b, 21, 40), QByteArray("HSA-1").leftJustified(20, ' '));
  const char* cents[] = {"000000123456", "000000020000", "000000003003", "000000004440",
                         "000000500001"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), cents[i]) << "amount code " << i + 1;
  for (int i = 5; i < 16; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), "000000000000") << "amount slot " << i + 1;
  // 547 MA MSA, 548 HSA, 549 Archer MSA.
  const std::pair<const QByteArray*, QByteArray> flags[] = {{&bs[0], " 1 "}, {&bs[1], "1 1"}};
  for (const auto& [rec, expected] : flags) EXPECT_EQ(Field(*rec, 547, 549), expected);
  // Nothing else of the form at 544-748: no special data, no state tax, no program code.
  for (const QByteArray& r : bs) {
    EXPECT_EQ(Field(r, 544, 546), "   ");
    EXPECT_EQ(Field(r, 550, 748), QByteArray(199, ' '));
  }
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Field(c, 2, 9), "00000002");
  EXPECT_EQ(Field(c, 16, 33), "000000000000123456");
  EXPECT_EQ(Field(c, 34, 51), "000000000000021000");

  // Read back with payment information: the boxes and the kinds of account.
  Tfv5498MSA* back = ImportBack(true);
  ASSERT_TRUE(back);
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "PAT PARTICIPANT");
  EXPECT_EQ(t.fieldByName("Account").asString(), "HSA-1");
  const Values amounts = {{"Box1", "1234.56"},
                          {"Box2", "200.00"},
                          {"Box3", "30.03"},
                          {"Box4", "44.40"},
                          {"Box5", "5000.01"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  EXPECT_TRUE(t.fieldByName("Box6HSA").asBoolean());
  EXPECT_FALSE(t.fieldByName("Box6Archer").asBoolean());
  EXPECT_FALSE(t.fieldByName("Box6MSA").asBoolean());
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_FALSE(t.fieldByName("Box6HSA").asBoolean());
  EXPECT_TRUE(t.fieldByName("Box6Archer").asBoolean());
  EXPECT_TRUE(t.fieldByName("Box6MSA").asBoolean());
}

TEST_F(MSAEFileTest, WithoutPaymentInformationTheKindsOfAccountAreNotRead) {
  AddFixtureReturns();
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  Tfv5498MSA* back = ImportBack(false);
  ASSERT_TRUE(back);
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  for (const char* f : {"Box6HSA", "Box6Archer", "Box6MSA"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().stored(), 0);
}

}  // namespace
}  // namespace msaefiletest
