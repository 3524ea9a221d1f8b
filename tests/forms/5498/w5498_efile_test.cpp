// Tests of the 5498 e-file run and its IRSTAX import: the transmittal written by the window for
// a fixture client in the combined federal/state program (a Colorado return with every amount
// code, the kinds of IRA, the RMD mark and date and the codes of boxes 13b to 15b; a New Jersey
// return without an RMD date; a foreign payee and a return without a program state), read
// position by position with the independent FIRE reader (K records per state, C totals), then
// read back through the window's IRSTAX import into another client with the same TIN.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/5498/fm5498.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w5498efiletest {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kPayee = {{"TINType", "SSN"},      {"TIN", "123456789"}, {"Name1", "JOHN SMITH"},
                       {"Street", "1 MAIN ST"}, {"City", "DENVER"},   {"State", "CO"},
                       {"Zip", "80201"},        {"Account", "ACC-1"}, {"NameControl", "SMIT"},
                       {"Summary", true},       {"Mag", true}};

// The amount codes of Form 5498, typed from the record layout: code, column, the first return's
// amount and its twelve positions.
struct Slot5498 {
  char code;
  const char* column;  // empty: not used by the form
  const char* amount;
  const char* cents;
};
const Slot5498 kSlots[] = {
    {'1', "IRA", "1001.01", "000000100101"},
    {'2', "Rollover", "2002.02", "000000200202"},
    {'3', "RothIRAConversion", "303.03", "000000030303"},
    {'4', "Rechar", "44.04", "000000004404"},
    {'5', "FairMarket", "50000.05", "000005000005"},
    {'6', "LifeInsurance", "6.06", "000000000606"},
    {'7', "Box15a", "707.07", "000000070707"},
    {'8', "SEP", "8.08", "000000000808"},
    {'9', "SIMPLE", "9.09", "000000000909"},
    {'A', "RothIRA", "10.10", "000000001010"},
    {'B', "Box12b", "1200.00", "000000120000"},
    {'C', "Box13a", "12.12", "000000001212"},
    {'D', "Box14a", "13.13", "000000001313"},
    {'E', "", "", "000000000000"},
    {'F', "", "", "000000000000"},
    {'G', "", "", "000000000000"},
};

class W5498EFileTest : public formtest::FormWindowTest<Tfv5498, &fv5498, fi5498> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer(true);
  }

  static void SetPayer(bool cfsp) {
    SetClient({{"Name1", "FIRST TRUST"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "FIRS"},
               {"TaxYear", "2015"},
               {"Street1", "1 Trust Rd"},
               {"City", "Denver"},
               {"State", "CO"},
               {"Zip", "80202"},
               {"TelephoneForQuestions", "(303) 555-0101"},
               {"CFSP", cfsp}});
  }

  static void AddFixtureReturns() {
    Values first = With(kPayee, {{"CFSP", "CO"},
                                 {"IRAInd", true},
                                 {"RothIRAInd", true},
                                 {"RMDInd", true},
                                 {"Box12a", QDate(2016, 12, 31)},
                                 {"Box13b", "2014"},
                                 {"Box13c", "FD"},
                                 {"Box14b", "QR"},
                                 {"Box15b", "AB"}});
    for (const Slot5498& s : kSlots)
      if (*s.column) first[s.column] = s.amount;
    AddReturns({first,
                With(kPayee, {{"TIN", "222000111"},
                              {"Name1", "NEW JERSEY ONE"},
                              {"State", "NJ"},
                              {"Zip", "07001"},
                              {"CFSP", "NJ"},
                              {"SEPInd", true},
                              {"SEP", "100.00"},
                              {"FairMarket", "900.00"},
                              // as a new return gets it: day 0, no date
                              {"Box12a", QDate(1899, 12, 30)}}),
                With(kPayee, {{"TIN", "222333444"},
                              {"Name1", "PIERRE DUPONT"},
                              {"Foreign", true},
                              {"City", ""},
                              {"State", ""},
                              {"Zip", ""},
                              {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                              {"CFSP", "NJ"},
                              {"IRA", "75.00"}}),
                With(kPayee, {{"TIN", "333444555"}, {"Name1", "NO STATE"}, {"IRA", "5.00"}}),
                With(kPayee, {{"TIN", "444555666"}, {"Void", true}, {"IRA", "999.00"}})});
  }

  void RunEFile(Tfv5498* w) {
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
  }

  Tfv5498* ImportInto(const QString& client, bool amounts) {
    CloseWindow();
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    SetPayer(true);
    Tfv5498* w = OpenWindow();
    if (!w) return nullptr;
    const QString file = out + "/IRSTAX";
    script.answerDialog(
        QDialog::Accepted, [file](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(file); },
        "QFileDialog");
    script.answerDialog(
        QDialog::Accepted,
        [amounts](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(amounts); },
        "TfmIRSTAX");
    w->muMainFileImportIRSTAXClick();
    return w;
  }

  QString out;
};

TEST_F(W5498EFileTest, ACombinedFederalStateFileCarriesTheCodesAndTheStateTotals) {
  AddFixtureReturns();
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBBBCKKF");
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), "1");
  EXPECT_EQ(Field(a, 26, 27), "L ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "123456789ABCD");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 4);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), kSlots[i].cents)
        << "amount code " << kSlots[i].code;
  // 547-551: IRA, SEP, SIMPLE, Roth IRA, RMD; 552 the year, 556 the postponed code, 564 the
  // repayment code, 566 the RMD date, 574 the specified-asset codes; 747 Colorado's code.
  EXPECT_EQ(Field(b, 547, 551), "1  11");
  EXPECT_EQ(Field(b, 552, 555), "2014");
  EXPECT_EQ(Field(b, 556, 563), "FD      ");
  EXPECT_EQ(Field(b, 564, 565), "QR");
  EXPECT_EQ(Field(b, 566, 573), "20161231");
  EXPECT_EQ(Field(b, 574, 575), "AB");
  EXPECT_EQ(Field(b, 576, 662), QByteArray(87, ' '));
  EXPECT_EQ(Field(b, 663, 722), QByteArray(60, ' '));
  EXPECT_EQ(Field(b, 747, 748), "07");

  // New Jersey: its code, and no RMD date at 566-573 (its date is day 0, the date of none).
  const QByteArray& nj = bs[1];
  EXPECT_EQ(Field(nj, 547, 551), " 1   ");
  EXPECT_EQ(Field(nj, 552, 575), QByteArray(24, ' '));
  EXPECT_EQ(Field(nj, 747, 748), "34");
  // The foreign payee never gets a code; the return without a state neither.
  EXPECT_EQ(Field(bs[2], 247, 247), "1");
  EXPECT_EQ(Field(bs[2], 747, 748), "  ");
  EXPECT_EQ(Field(bs[3], 747, 748), "  ");

  // C: the four payees and the totals of each code.
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Num(c, 2, 9), 4);
  EXPECT_EQ(Num(c, 16, 33), 100101 + 7500 + 500);  // code 1
  EXPECT_EQ(Num(c, 88, 105), 5000005 + 90000);     // code 5
  EXPECT_EQ(Num(c, 142, 159), 808 + 10000);        // code 8
  EXPECT_EQ(Num(c, 196, 213), 120000);             // code B
  // K: one record per program state, in code order, each with its own payees and totals.
  const auto ks = OfKind(file, 'K');
  ASSERT_EQ(ks.size(), 2);
  EXPECT_EQ(Field(ks[0], 747, 748), "07");
  EXPECT_EQ(Num(ks[0], 2, 9), 1);
  EXPECT_EQ(Num(ks[0], 16, 33), 100101);
  EXPECT_EQ(Field(ks[1], 747, 748), "34");
  EXPECT_EQ(Num(ks[1], 2, 9), 1);
  EXPECT_EQ(Num(ks[1], 16, 33), 0);
  EXPECT_EQ(Num(ks[1], 88, 105), 90000);
  EXPECT_EQ(Num(ks[1], 142, 159), 10000);

  // Read back into another client with the payer's TIN.
  Tfv5498* back = ImportInto("XYZ", true);
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 4);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values texts = {{"CFSP", "CO"},   {"Box13b", "2014"}, {"Box13c", "FD"},
                        {"Box14b", "QR"}, {"Box15b", "AB"},   {"Account", "ACC-1"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  EXPECT_EQ(t.fieldByName("Box12a").asDate(), QDate(2016, 12, 31));
  for (const char* f : {"IRAInd", "RothIRAInd", "RMDInd"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean());
  for (const char* f : {"SEPInd", "SIMPLEInd"}) EXPECT_FALSE(t.fieldByName(f).asBoolean());
  for (const Slot5498& s : kSlots)
    if (*s.column) {
      EXPECT_EQ(t.fieldByName(s.column).asCurrency(), *fvdb::Currency::parse(s.amount)) << s.column;
    }
  ASSERT_TRUE(t.locate("TIN", {"222000111"}));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "NJ");
  EXPECT_TRUE(t.fieldByName("SEPInd").asBoolean());
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
}

TEST_F(W5498EFileTest, WithoutPaymentInformationOnlyTheCfspComesBack) {
  AddFixtureReturns();
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  script.verify();
  Tfv5498* back = ImportInto("XYZ", false);
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "CO");
  EXPECT_FALSE(t.fieldByName("RMDInd").asBoolean());
  EXPECT_EQ(t.fieldByName("Box13b").asString(), "");
  EXPECT_TRUE(t.fieldByName("Box12a").isNull() ||
              t.fieldByName("Box12a").asDate() == QDate(1899, 12, 30));
  EXPECT_EQ(t.fieldByName("Box12b").asCurrency().toFixed(2), "0.00");
}

// A B record whose RMD date is no date stops the import, and the returns posted before it are
// rolled back.
TEST_F(W5498EFileTest, AnRmdDateOfMonth13StopsTheImportAndLeavesNoReturn) {
  AddFixtureReturns();
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  script.verify();
  QFile f(out + "/IRSTAX");
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  // The third payee (two are posted before it): its B record's 566-573.
  const qsizetype tinAt = bytes.indexOf("222333444");
  ASSERT_GT(tinAt, 11);
  const qsizetype record = tinAt - 11;
  ASSERT_EQ(bytes.at(record), 'B');
  bytes.replace(record + 565, 8, "20151331");
  f.seek(0);
  f.write(bytes);
  f.close();
  script.setAcceptNotices(true);
  Tfv5498* back = nullptr;
  try {
    back = ImportInto("XYZ", true);
  } catch (const fvui::SilentAbort&) {
    back = fv5498;
  }
  ASSERT_TRUE(back);
  EXPECT_TRUE(script.texts().join('|').contains("20151331"))
      << script.texts().join('|').toStdString();
  back->txForm->refresh();
  EXPECT_EQ(back->txForm->recordCount(), 0);
}

// With the payment information asked for, a B record of another payment year (2-5 other than
// 2014 or 2015) brings none of it: no kind of IRA, no RMD mark or date, no codes, no amounts;
// an RMD date there that is no date is not read, so it stops nothing. The Combined
// Federal/State code still comes.
TEST_F(W5498EFileTest, ABRecordOfAnotherYearBringsNoPaymentInformation) {
  AddFixtureReturns();
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  script.verify();
  QFile f(out + "/IRSTAX");
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  // The first payee's B record: payment year 2013 and an RMD date of month 13.
  qsizetype tinAt = bytes.indexOf("123456789");
  while (tinAt > 11 && bytes.at(tinAt - 11) != 'B') tinAt = bytes.indexOf("123456789", tinAt + 1);
  ASSERT_GT(tinAt, 11);
  const qsizetype record = tinAt - 11;
  ASSERT_EQ(bytes.at(record), 'B');
  bytes.replace(record + 1, 4, "2013");
  bytes.replace(record + 565, 8, "20151331");
  f.seek(0);
  f.write(bytes);
  f.close();
  Tfv5498* back = ImportInto("XYZ", true);
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 4);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "CO");
  for (const char* flag : {"IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd"})
    EXPECT_FALSE(t.fieldByName(flag).asBoolean()) << flag;
  for (const char* code : {"Box13b", "Box13c", "Box14b", "Box15b"})
    EXPECT_EQ(t.fieldByName(code).asString(), "") << code;
  EXPECT_TRUE(t.fieldByName("Box12a").isNull() ||
              t.fieldByName("Box12a").asDate() == QDate(1899, 12, 30));
  for (const Slot5498& slot : kSlots)
    if (*slot.column) {
      EXPECT_EQ(t.fieldByName(slot.column).asCurrency().stored(), 0) << slot.column;
    }
  // A record of the reporting year still brings its payment information.
  ASSERT_TRUE(t.locate("TIN", {"222000111"}));
  EXPECT_TRUE(t.fieldByName("SEPInd").asBoolean());
  EXPECT_EQ(t.fieldByName("SEP").asCurrency().toFixed(2), "100.00");
}

TEST_F(W5498EFileTest, AClientOutsideTheProgramWritesNoCodeAndNoStateTotals) {
  SetPayer(false);
  AddFixtureReturns();
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  EXPECT_EQ(Field(OfKind(file, 'A').first(), 6, 6), " ");
  for (const QByteArray& b : OfKind(file, 'B')) EXPECT_EQ(Field(b, 747, 748), "  ");
  EXPECT_TRUE(OfKind(file, 'K').isEmpty());
}

}  // namespace
}  // namespace w5498efiletest
