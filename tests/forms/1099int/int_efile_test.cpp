// Tests of the 1099-INT e-file run and its IRSTAX import: the transmittal written by the window
// for a fixture client (originals with every amount code of the form, a foreign payee, a CORR (G),
// a void, a return not marked for e-filing, two states of the combined federal/state program),
// each amount slot and B positions 544-748 read with the independent FIRE reader, then the file
// read back through the window's IRSTAX import into another client with the same TIN.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099int/fmINT.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_window_fixture.h"

namespace intefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

const Values kFiledPayee = {
    {"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
    {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
    {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "ACC-1"},
    {"NameControl", "SMIT"}, {"Summary", true},       {"Mag", true}};

// The amount codes of Form 1099-INT with the box each one reports, typed from the record
// layout: code, column, and the cents the first fixture return holds there.
struct IntSlot {
  char code;
  const char* column;  // empty: the code is not used by the form
  const char* amount;
  const char* cents;  // the twelve positions written
};
const IntSlot kSlots[] = {
    {'1', "InterestIncome", "1001.01", "000000100101"},
    {'2', "Early", "2.02", "000000000202"},
    {'3', "InterestOnBonds", "303.03", "000000030303"},
    {'4', "Federal", "44.04", "000000004404"},
    {'5', "Investment", "5.05", "000000000505"},
    {'6', "ForeignTax", "6.06", "000000000606"},
    {'7', "", "", "000000000000"},
    {'8', "TaxExempt", "808.08", "000000080808"},
    {'9', "PrivateActivity", "9.09", "000000000909"},
    {'A', "MarketDiscount", "10.10", "000000001010"},
    {'B', "BondPremium", "11.11", "000000001111"},
    {'C', "", "", "000000000000"},
    {'D', "BondPremiumOnExemptBond", "13.13", "000000001313"},
    {'E', "", "", "000000000000"},
    {'F', "", "", "000000000000"},
    {'G', "", "", "000000000000"},
};

class IntEFileTest : public formtest::FormWindowTest<TfvINT, &fvINT, fi1099INT> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString("AZ");
    csid.fieldByName("StateID").setAsString("AZ-12345");
    csid.post();
  }

  static void SetPayer() {
    SetClient({{"Name1", "FIRST BANK"},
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

  // Originals: every amount code, both program states, the form's own boxes; a foreign payee;
  // then a CORR (G), a void and one not marked for e-filing, none of them in an originals file.
  static void AddFixtureReturns() {
    Values first = With(kFiledPayee, {{"SecondTINNotice", true},
                                      {"ForeignCountry", "CANADA"},
                                      {"CUSIP", "912828XY1"},
                                      {"FATCA", true},
                                      {"CFSP", "AZ"},
                                      {"State1", "AZ"},
                                      {"State1Tax", "12.00"},
                                      {"State2", "CA"},
                                      {"State2Tax", "1.25"}});
    for (const IntSlot& s : kSlots)
      if (*s.column) first[s.column] = s.amount;
    AddReturns(
        {first,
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
                            {"CFSP", "AZ"},
                            {"Account", "ACC-2"},
                            {"InterestIncome", "75.00"}}),
         With(kFiledPayee, {{"TIN", "333444555"},
                            {"Name1", "CORRECTED ONE"},
                            {"CorrectedG", true},
                            {"TaxExempt", "10.00"}}),
         With(kFiledPayee, {{"TIN", "444555666"}, {"Void", true}, {"InterestIncome", "999.00"}}),
         With(kFiledPayee, {{"TIN", "555666777"}, {"Mag", false}, {"InterestIncome", "888.00"}})});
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

  void RunEFile(TfvINT* w) {
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }

  // Reads the file into client `client` (which must carry the payer's TIN) through the window's
  // IRSTAX import with the payment amounts.
  TfvINT* ImportInto(const QString& client, bool amounts = true, QString file = {}) {
    CloseWindow();
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    SetPayer();
    TfvINT* w = OpenWindow();
    if (!w) return nullptr;
    if (file.isEmpty()) file = out + "/IRSTAX";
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

TEST_F(IntEFileTest, OriginalsCarryEveryAmountCodeAndTheFormsOwnPositions) {
  AddFixtureReturns();
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBCKF");
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), "1");  // combined federal/state filer
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "6 ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "12345689ABD");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 2);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 6, 6), " ");
  EXPECT_EQ(Field(b, 7, 10), "SMIT");
  EXPECT_EQ(Field(b, 11, 11), "2");
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  EXPECT_EQ(Field(b, 21, 40), "ACC-1               ");
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), kSlots[i].cents)
        << "amount code " << kSlots[i].code;
  EXPECT_EQ(Field(b, 247, 247), " ");
  // Positions 544-748: second TIN notice, two blanks, the foreign country in 40, the CUSIP
  // number right-justified in 13, FATCA, blanks, the state trailer (the payer's state id of the
  // first state), the tax of both states, no local tax, the program code of Arizona.
  EXPECT_EQ(Field(b, 544, 544), "2");
  EXPECT_EQ(Field(b, 545, 546), "  ");
  EXPECT_EQ(Field(b, 547, 586), QByteArray("CANADA").leftJustified(40, ' '));
  EXPECT_EQ(Field(b, 587, 599), "    912828XY1");
  EXPECT_EQ(Field(b, 600, 600), "1");
  EXPECT_EQ(Field(b, 601, 662), QByteArray(62, ' '));
  EXPECT_EQ(Field(b, 663, 722), QByteArray("AZ-12345").leftJustified(60, ' '));
  EXPECT_EQ(Field(b, 723, 734), "000000001325");
  EXPECT_EQ(Field(b, 735, 746), "000000000000");
  EXPECT_EQ(Field(b, 747, 748), "04");

  // The foreign payee: its one address line and no program code.
  const QByteArray& f = bs[1];
  EXPECT_EQ(Field(f, 11, 11), "1");
  EXPECT_EQ(Field(f, 247, 247), "1");
  EXPECT_EQ(Field(f, 448, 487), QByteArray("TORONTO ON M5V 2T6 CANADA").leftJustified(40, ' '));
  EXPECT_EQ(Field(f, 55, 66), "000000007500");
  EXPECT_EQ(Field(f, 544, 544), " ");
  EXPECT_EQ(Field(f, 547, 600), QByteArray(54, ' '));
  EXPECT_EQ(Field(f, 723, 734), "000000000000");
  EXPECT_EQ(Field(f, 747, 748), "  ");

  // The state totals of Arizona: one payee, its tax withheld.
  const QByteArray k = OfKind(file, 'K').first();
  EXPECT_EQ(Field(k, 747, 748), "04");
  EXPECT_EQ(firetest::Num(k, 2, 9), 1);
  EXPECT_EQ(firetest::Num(k, 707, 724), 1325);

  // Read back into another client with the payer's TIN: the same returns.
  TfvINT* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values same = {
      {"TINType", "SSN"},      {"Name1", "JOHN SMITH"},      {"NameControl", "SMIT"},
      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"},      {"State", "IL"},
      {"Zip", "62701"},        {"ZipExt", "1234"},           {"Account", "ACC-1"},
      {"CFSP", "AZ"},          {"ForeignCountry", "CANADA"}, {"CUSIP", "912828XY1"},
      {"State1", "AZ"}};
  for (const auto& [column, value] : same)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  for (const char* flag : {"SecondTINNotice", "FATCA"})
    EXPECT_TRUE(t.fieldByName(flag).asBoolean());
  EXPECT_FALSE(t.fieldByName("Foreign").asBoolean());
  for (const IntSlot& s : kSlots) {
    if (*s.column) {
      EXPECT_EQ(t.fieldByName(s.column).asCurrency(), *fvdb::Currency::parse(s.amount)) << s.column;
    }
  }
  // The file holds one state tax: both states' tax comes back as the first state's.
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency().toFixed(2), "13.25");
  EXPECT_EQ(t.fieldByName("State2Tax").asCurrency().toFixed(2), "0.00");
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
  EXPECT_EQ(t.fieldByName("City").asString(), "");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
  EXPECT_EQ(t.fieldByName("InterestIncome").asCurrency().toFixed(2), "75.00");
  EXPECT_FALSE(t.fieldByName("SecondTINNotice").asBoolean());
}

TEST_F(IntEFileTest, ACorrectionFileHoldsOnlyTheCorrGReturnAndReadsBack) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333444555");
  EXPECT_EQ(Field(bs[0], 139, 150), "000000001000");  // tax-exempt interest, code 8
  // No state of the return: blank form positions, no state trailer, no tax, no program code.
  EXPECT_EQ(Field(bs[0], 544, 722), QByteArray(179, ' '));
  EXPECT_EQ(Field(bs[0], 723, 746), QByteArray(24, '0'));
  EXPECT_EQ(Field(bs[0], 747, 748), "  ");

  TfvINT* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  ASSERT_EQ(back->txForm->recordCount(), 1);
  back->txForm->first();
  EXPECT_EQ(back->txForm->fieldByName("Name1").asString(), "CORRECTED ONE");
  EXPECT_EQ(back->txForm->fieldByName("TaxExempt").asCurrency().toFixed(2), "10.00");
}

TEST_F(IntEFileTest, AmountsComeOnlyWhenAskedForAndOfThePriorOrCurrentYear) {
  AddFixtureReturns();
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  RunEFile(w);
  script.verify();
  // Without payment information: the recipients and the form's own boxes, no amount and no
  // state of the state tax.
  TfvINT* back = ImportInto("XYZ", false);
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("ForeignCountry").asString(), "CANADA");
  EXPECT_EQ(t.fieldByName("CUSIP").asString(), "912828XY1");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "AZ");
  EXPECT_TRUE(t.fieldByName("FATCA").asBoolean());
  EXPECT_EQ(t.fieldByName("InterestIncome").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("State1").asString(), "");

  // A payee record of another payment year keeps its recipient but brings no amounts.
  QFile f(out + "/IRSTAX");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  const qsizetype firstB = bytes.indexOf("\r\nB") + 2;
  ASSERT_GT(firstB, 2);
  bytes.replace(firstB + 1, 4, "2013");
  const QString older = dir.path() + "/older/IRSTAX";
  QDir().mkpath(dir.path() + "/older");
  QFile o(older);
  ASSERT_TRUE(o.open(QIODevice::WriteOnly));
  o.write(bytes);
  o.close();
  back = ImportInto("QRS", true, older);
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& q = *back->txForm;
  ASSERT_EQ(q.recordCount(), 2);
  ASSERT_TRUE(q.locate("TIN", {"123456789"}));
  EXPECT_EQ(q.fieldByName("Name1").asString(), "JOHN SMITH");
  EXPECT_EQ(q.fieldByName("InterestIncome").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(q.fieldByName("CUSIP").asString(), "912828XY1");
  ASSERT_TRUE(q.locate("TIN", {"222333444"}));
  EXPECT_EQ(q.fieldByName("InterestIncome").asCurrency().toFixed(2), "75.00");
}

}  // namespace
}  // namespace intefiletest
