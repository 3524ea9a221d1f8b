// Tests of the 1099-R e-file run and its IRSTAX import: the transmittal written by the window for
// a fixture client in the combined federal/state program (a return with every amount code, the
// distribution code, box 2b marks and 45 percent; a negative gross from an IRA at 100 percent; an
// IRA distribution at 0 percent; a foreign payee; a CORR (G), a void and one not marked for
// e-filing), read position by position with the independent FIRE reader, then read back through
// the window's IRSTAX import into another client with the same TIN.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099r/fmR.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace refiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

const Values kFiledPayee = {{"TINType", "SSN"},
                            {"TIN", "123456789"},
                            {"Name1", "JOHN SMITH"},
                            {"Street", "1 MAIN ST"},
                            {"City", "SPRINGFIELD"},
                            {"State", "IL"},
                            {"Zip", "62701"},
                            {"ZipExt", "1234"},
                            {"Account", "ACC-1"},
                            {"NameControl", "SMIT"},
                            {"DistCode", "7"},
                            {"Summary", true},
                            {"Mag", true}};

// The amount codes of Form 1099-R, typed from the record layout: code, the box's column, and
// the amount the first fixture return holds there with the twelve positions written.
struct RSlot {
  char code;
  const char* column;  // empty: the code is not used by the form
  const char* amount;
  const char* cents;
};
const RSlot kSlots[] = {
    {'1', "Gross", "1001.01", "000000100101"},
    {'2', "Taxable", "900.02", "000000090002"},
    {'3', "Capital", "303.03", "000000030303"},
    {'4', "Federal", "44.04", "000000004404"},
    {'5', "Employee", "5.05", "000000000505"},
    {'6', "NetUnreal", "6.06", "000000000606"},
    {'7', "", "", "000000000000"},
    {'8', "Other", "808.08", "000000080808"},
    {'9', "TotalEmployee", "9.09", "000000000909"},
    {'A', "", "", "000000000000"},  // not from an IRA: nothing
    {'B', "InRothRollover", "11.11", "000000001111"},
    {'C', "", "", "000000000000"},
    {'D', "", "", "000000000000"},
    {'E', "", "", "000000000000"},
    {'F', "", "", "000000000000"},
    {'G', "", "", "000000000000"},
};

class REFileTest : public formtest::FormFilesTest<TfvR, &fvR, fi1099R> {
 protected:
  void SetUp() override {
    FormFilesTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString("CA");
    csid.fieldByName("StateID").setAsString("CA-7777");
    csid.post();
  }

  static void SetPayer() {
    SetClient({{"Name1", "FIRST PLAN"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "FIRS"},
               {"TaxYear", "2015"},
               {"Street1", "1 Plan Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
  }

  static void AddFixtureReturns() {
    Values first = With(kFiledPayee, {{"TaxableNotDetermined", true},
                                      {"TotalDist", true},
                                      {"YourPct", 45},
                                      {"OtherPct", 12},
                                      {"RothDate", "2010"},
                                      {"CFSP", "CA"},
                                      {"State1", "CA"},
                                      {"State1Tax", "12.00"},
                                      {"State1Dist", "100.00"},
                                      {"Local1", "LA"},
                                      {"Local1Tax", "2.50"},
                                      {"State2", "AZ"},
                                      {"State2Tax", "1.25"},
                                      {"Local2Tax", "0.50"}});
    for (const RSlot& s : kSlots)
      if (*s.column) first[s.column] = s.amount;
    AddReturns({first,
                // A negative gross distribution from an IRA, all of it (100 percent).
                With(kFiledPayee, {{"TIN", "222000111"},
                                   {"Name1", "NEGATIVE IRA"},
                                   {"Account", "ACC-2"},
                                   {"DistCode", "G"},
                                   {"IRASEP", true},
                                   {"YourPct", 100},
                                   {"Gross", "-100.00"}}),
                // A positive IRA distribution at 0 percent: code A repeats the gross.
                With(kFiledPayee, {{"TIN", "222000222"},
                                   {"Name1", "PLAIN IRA"},
                                   {"Account", "ACC-3"},
                                   {"DistCode", "4G"},
                                   {"IRASEP", true},
                                   {"Gross", "250.00"}}),
                With(kFiledPayee, {{"TIN", "222333444"},
                                   {"TINType", "EIN"},
                                   {"Name1", "PIERRE DUPONT"},
                                   {"NameControl", "DUPO"},
                                   {"Foreign", true},
                                   {"City", ""},
                                   {"State", ""},
                                   {"Zip", ""},
                                   {"ZipExt", ""},
                                   {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                                   {"CFSP", "CA"},
                                   {"Account", "ACC-4"},
                                   {"Gross", "75.00"}}),
                With(kFiledPayee, {{"TIN", "333444555"},
                                   {"Name1", "CORRECTED ONE"},
                                   {"CorrectedG", true},
                                   {"Gross", "10.00"},
                                   {"Taxable", "10.00"}}),
                With(kFiledPayee, {{"TIN", "444555666"}, {"Void", true}, {"Gross", "999.00"}}),
                With(kFiledPayee, {{"TIN", "555666777"}, {"Mag", false}, {"Gross", "888.00"}})});
  }

  void AnswerOptions(int typeOfFile) {
    script.answerDialog(
        QDialog::Accepted,
        [this, typeOfFile](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(typeOfFile);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }

  void RunEFile(TfvR* w) {
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }

  TfvR* ImportInto(const QString& client, bool amounts = true) {
    CloseWindow();
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    SetPayer();
    TfvR* w = OpenWindow();
    if (!w) return nullptr;
    ReadIrstax(w, out + "/IRSTAX", amounts);
    return w;
  }

  QString out;
};

TEST_F(REFileTest, OriginalsCarryTheAmountCodesAndTheFormsOwnPositions) {
  AddFixtureReturns();
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBBBCKF");
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), "1");
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "9 ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "12345689AB");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 4);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 6, 6), " ");
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), kSlots[i].cents)
        << "amount code " << kSlots[i].code;
  // 544-748: blank, the code, box 2b's two marks, no IRA, 45 percent, the first Roth year,
  // blanks, the state trailer of the first state, both states' and both localities' tax, and
  // California's program code.
  EXPECT_EQ(Field(b, 544, 544), " ");
  EXPECT_EQ(Field(b, 545, 546), "7 ");
  EXPECT_EQ(Field(b, 547, 549), "1 1");
  EXPECT_EQ(Field(b, 550, 551), "45");
  EXPECT_EQ(Field(b, 552, 555), "2010");
  EXPECT_EQ(Field(b, 556, 662), QByteArray(107, ' '));
  EXPECT_EQ(Field(b, 663, 722), QByteArray("CA-7777").leftJustified(60, ' '));
  EXPECT_EQ(Field(b, 723, 734), "000000001325");
  EXPECT_EQ(Field(b, 735, 746), "000000000300");
  EXPECT_EQ(Field(b, 747, 748), "06");

  // The negative gross from an IRA: codes 1 and A both zero; 100 percent leaves 550-551 blank.
  const QByteArray& n = bs[1];
  EXPECT_EQ(Field(n, 12, 20), "222000111");
  EXPECT_EQ(Field(n, 55, 66), "000000000000");
  EXPECT_EQ(Field(n, 163, 174), "000000000000");
  EXPECT_EQ(Field(n, 545, 546), "G ");
  EXPECT_EQ(Field(n, 547, 549), " 1 ");
  EXPECT_EQ(Field(n, 550, 551), "  ");
  EXPECT_EQ(Field(n, 747, 748), "  ");  // no CFSP code on the return

  // An IRA distribution at 0 percent: code A repeats code 1; 550-551 blank.
  const QByteArray& p = bs[2];
  EXPECT_EQ(Field(p, 55, 66), "000000025000");
  EXPECT_EQ(Field(p, 163, 174), "000000025000");
  EXPECT_EQ(Field(p, 545, 546), "4G");
  EXPECT_EQ(Field(p, 550, 551), "  ");

  // The foreign payee: no program code, no state totals.
  const QByteArray& f = bs[3];
  EXPECT_EQ(Field(f, 247, 247), "1");
  EXPECT_EQ(Field(f, 448, 487), QByteArray("TORONTO ON M5V 2T6 CANADA").leftJustified(40, ' '));
  EXPECT_EQ(Field(f, 747, 748), "  ");

  // The state totals of California: the one domestic payee with its code.
  const auto ks = OfKind(file, 'K');
  ASSERT_EQ(ks.size(), 1);
  EXPECT_EQ(Field(ks[0], 747, 748), "06");
  EXPECT_EQ(firetest::Num(ks[0], 2, 9), 1);
  EXPECT_EQ(firetest::Num(ks[0], 707, 724), 1325);
  EXPECT_EQ(firetest::Num(ks[0], 725, 742), 300);

  // Read back into another client with the payer's TIN.
  TfvR* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 4);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values same = {{"Name1", "JOHN SMITH"}, {"Account", "ACC-1"}, {"CFSP", "CA"},
                       {"State1", "CA"},        {"RothDate", "2010"}, {"Zip", "62701"},
                       {"ZipExt", "1234"}};
  for (const auto& [column, value] : same)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  EXPECT_EQ(t.fieldByName("DistCode").asString().trimmed(), "7");
  EXPECT_TRUE(t.fieldByName("TaxableNotDetermined").asBoolean());
  EXPECT_TRUE(t.fieldByName("TotalDist").asBoolean());
  EXPECT_FALSE(t.fieldByName("IRASEP").asBoolean());
  EXPECT_EQ(t.fieldByName("YourPct").asInteger(), 45);
  for (const RSlot& s : kSlots)
    if (*s.column) {
      EXPECT_EQ(t.fieldByName(s.column).asCurrency(), *fvdb::Currency::parse(s.amount)) << s.column;
    }
  // The file holds one state and one local tax: both lines come back on the first.
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency().toFixed(2), "13.25");
  EXPECT_EQ(t.fieldByName("Local1Tax").asCurrency().toFixed(2), "3.00");
  EXPECT_EQ(t.fieldByName("State2").asString(), "");
  EXPECT_EQ(t.fieldByName("OtherPct").asInteger(), 0);  // not in the file
  ASSERT_TRUE(t.locate("TIN", {"222000111"}));
  EXPECT_TRUE(t.fieldByName("IRASEP").asBoolean());
  EXPECT_EQ(t.fieldByName("Gross").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("YourPct").asInteger(), 0);
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
  EXPECT_EQ(t.fieldByName("State1").asString(), "");
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
}

TEST_F(REFileTest, ACorrectionFileHoldsOnlyTheCorrGReturnAndReadsBack) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333444555");
  EXPECT_EQ(Field(bs[0], 55, 66), "000000001000");
  EXPECT_EQ(Field(bs[0], 67, 78), "000000001000");
  EXPECT_TRUE(OfKind(file, 'K').isEmpty());

  TfvR* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  ASSERT_EQ(back->txForm->recordCount(), 1);
  back->txForm->first();
  EXPECT_EQ(back->txForm->fieldByName("Name1").asString(), "CORRECTED ONE");
  EXPECT_EQ(back->txForm->fieldByName("Taxable").asCurrency().toFixed(2), "10.00");
  // The import sets no indicator of its own: the correction mark is the window's to set.
  EXPECT_FALSE(back->txForm->fieldByName("CorrectedG").asBoolean());
}

TEST_F(REFileTest, WithoutPaymentInformationOnlyTheCfspAndRothYearCome) {
  AddFixtureReturns();
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  RunEFile(w);
  script.verify();
  TfvR* back = ImportInto("XYZ", false);
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "CA");
  EXPECT_EQ(t.fieldByName("RothDate").asString(), "2010");
  EXPECT_EQ(t.fieldByName("State1").asString(), "");
  EXPECT_EQ(t.fieldByName("DistCode").asString(), "");
  EXPECT_FALSE(t.fieldByName("TotalDist").asBoolean());
  EXPECT_EQ(t.fieldByName("YourPct").asInteger(), 0);
  EXPECT_EQ(t.fieldByName("Gross").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency().toFixed(2), "0.00");
}

}  // namespace
}  // namespace refiletest
