// Tests of the 1099-PATR e-file run and its IRSTAX import: the transmittal written by the window
// for a fixture client (originals with every amount code of the form, a foreign payee, a CORR
// (G), a void, a return not marked for e-filing, a return of a combined federal/state program
// state), each amount slot and B positions 544-748 read with the independent FIRE reader, the
// file read back through the window's IRSTAX import, and a negative amount refused with the
// return's ID and nothing written.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099patr/fmPATR.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace patrefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kFiledPayee = {
    {"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
    {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
    {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "ACC-1"},
    {"NameControl", "SMIT"}, {"Summary", true},       {"Mag", true}};

// The amount codes of Form 1099-PATR with the box each one reports, typed from the record
// layout: code, column, and the cents the first fixture return holds there.
struct PatrSlot {
  char code;
  const char* column;  // empty: the code is not used by the form
  const char* amount;
  const char* cents;  // the twelve positions written
};
const PatrSlot kSlots[] = {
    {'1', "Patronage", "1001.01", "000000100101"},
    {'2', "NonPatronage", "2.02", "000000000202"},
    {'3', "PerUnitRetain", "303.03", "000000030303"},
    {'4', "Federal", "44.04", "000000004404"},
    {'5', "Redemption", "5.05", "000000000505"},
    {'6', "DomesticDeduction", "6.06", "000000000606"},
    {'7', "InvestmentCredit", "7.07", "000000000707"},
    {'8', "WorkOpportunityCredit", "808.08", "000000080808"},
    {'9', "PatronAMTAdjustment", "9.09", "000000000909"},
    {'A', "Box10", "10.10", "000000001010"},
    {'B', "", "", "000000000000"},
    {'C', "", "", "000000000000"},
    {'D', "", "", "000000000000"},
    {'E', "", "", "000000000000"},
    {'F', "", "", "000000000000"},
    {'G', "", "", "000000000000"},
};

class PatrEFileTest : public formtest::FormFilesTest<TfvPATR, &fvPATR, fi1099PATR> {
 protected:
  void SetUp() override {
    FormFilesTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }

  static void SetPayer() {
    SetClient({{"Name1", "FARM CO-OP"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "FARM"},
               {"TaxYear", "2015"},
               {"Street1", "1 Grain Rd"},
               {"City", "Ames"},
               {"State", "IA"},
               {"Zip", "50010"},
               {"TelephoneForQuestions", "(515) 555-0101"},
               {"CFSP", true}});
  }

  // Originals: every amount code, a program state, the second TIN notice; a foreign payee;
  // then a CORR (G), a void and one not marked for e-filing, none of them in an originals file.
  static void AddFixtureReturns() {
    Values first = With(kFiledPayee,
                        {{"SecondTINNotice", true}, {"CFSP", "AZ"}, {"Box10Type", "FUEL CREDIT"}});
    for (const PatrSlot& s : kSlots)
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
                            {"Patronage", "75.00"}}),
         With(kFiledPayee, {{"TIN", "333444555"},
                            {"Name1", "CORRECTED ONE"},
                            {"CorrectedG", true},
                            {"Redemption", "10.00"}}),
         With(kFiledPayee, {{"TIN", "444555666"}, {"Void", true}, {"Patronage", "999.00"}}),
         With(kFiledPayee, {{"TIN", "555666777"}, {"Mag", false}, {"Patronage", "888.00"}})});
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

  static void RunEFile(TfvPATR* w) {
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }

  // Reads the file into client `client` (which carries the payer's TIN) through the window's
  // IRSTAX import.
  TfvPATR* ImportInto(const QString& client, bool amounts = true) {
    CloseWindow();
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    SetPayer();
    TfvPATR* w = OpenWindow();
    if (!w) return nullptr;
    ReadIrstax(w, out + "/IRSTAX", amounts);
    return w;
  }

  QString out;
};

TEST_F(PatrEFileTest, OriginalsCarryEveryAmountCodeAndTheFormsOwnPositions) {
  AddFixtureReturns();
  TfvPATR* w = OpenWindow();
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
  EXPECT_EQ(Field(a, 26, 27), "7 ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "123456789A");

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
  // Positions 544-748: the second TIN notice, blanks up to the special data, which is blank
  // too (the type of credit is not in the file), no state or local tax, the program code of
  // Arizona.
  EXPECT_EQ(Field(b, 544, 544), "2");
  EXPECT_EQ(Field(b, 545, 722), QByteArray(178, ' '));
  EXPECT_EQ(Field(b, 723, 734), "000000000000");
  EXPECT_EQ(Field(b, 735, 746), "000000000000");
  EXPECT_EQ(Field(b, 747, 748), "04");

  // The foreign payee: its one address line and no program code.
  const QByteArray& f = bs[1];
  EXPECT_EQ(Field(f, 11, 11), "1");
  EXPECT_EQ(Field(f, 247, 247), "1");
  EXPECT_EQ(Field(f, 448, 487), QByteArray("TORONTO ON M5V 2T6 CANADA").leftJustified(40, ' '));
  EXPECT_EQ(Field(f, 55, 66), "000000007500");
  EXPECT_EQ(Field(f, 544, 544), " ");
  EXPECT_EQ(Field(f, 747, 748), "  ");

  // The state totals of Arizona: one payee.
  const QByteArray k = OfKind(file, 'K').first();
  EXPECT_EQ(Field(k, 747, 748), "04");
  EXPECT_EQ(firetest::Num(k, 2, 9), 1);

  // Read back into another client with the payer's TIN: the same returns.
  TfvPATR* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values same = {{"TINType", "SSN"},      {"Name1", "JOHN SMITH"}, {"NameControl", "SMIT"},
                       {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                       {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "ACC-1"},
                       {"CFSP", "AZ"},          {"Box10Type", ""}};
  for (const auto& [column, value] : same)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  EXPECT_TRUE(t.fieldByName("SecondTINNotice").asBoolean());
  EXPECT_FALSE(t.fieldByName("Foreign").asBoolean());
  for (const PatrSlot& s : kSlots) {
    if (*s.column) {
      EXPECT_EQ(t.fieldByName(s.column).asCurrency(), *fvdb::Currency::parse(s.amount)) << s.column;
    }
  }
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
  EXPECT_EQ(t.fieldByName("Patronage").asCurrency().toFixed(2), "75.00");
  EXPECT_FALSE(t.fieldByName("SecondTINNotice").asBoolean());
}

TEST_F(PatrEFileTest, ACorrectionFileHoldsOnlyTheCorrGReturnAndReadsBack) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333444555");
  EXPECT_EQ(Field(bs[0], 103, 114), "000000001000");  // redemption, code 5
  EXPECT_EQ(Field(bs[0], 544, 722), QByteArray(179, ' '));
  EXPECT_EQ(Field(bs[0], 747, 748), "  ");

  TfvPATR* back = ImportInto("XYZ", false);
  ASSERT_TRUE(back);
  script.verify();
  ASSERT_EQ(back->txForm->recordCount(), 1);
  back->txForm->first();
  EXPECT_EQ(back->txForm->fieldByName("Name1").asString(), "CORRECTED ONE");
  // Without payment information the amounts keep the new return's zero.
  EXPECT_EQ(back->txForm->fieldByName("Redemption").asCurrency().toFixed(2), "0.00");
}

TEST_F(PatrEFileTest, ANegativeAmountIsRefusedWithTheReturnsIdAndNothingIsWritten) {
  struct Case {
    const char* column;
    const char* amount;
  };
  // A box counted in the 1096, the tax withheld and a credit.
  const Case cases[] = {{"NonPatronage", "-2.50"}, {"Federal", "-0.01"}, {"Box10", "-100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    CloseWindow();
    QFile::remove(out + "/IRSTAX");
    formtest::AddReturnsTo("T007", {});
    {
      fvdb::Table t(FVDM->ZADOVeroDoreBase);
      t.setTableName("T007ABC");
      t.open();
      t.emptyTable();
    }
    AddReturns({With(kFiledPayee, {{"Patronage", "5.00"}}),
                With(kFiledPayee, {{"TIN", "987654321"}, {c.column, c.amount}})});
    TfvPATR* w = OpenWindow();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->txForm->locate("TIN", {"987654321"}));
    const qint64 id = w->txForm->fieldByName("Counter").asInteger();
    // The count step names the return before the options; going on, the writer refuses it.
    script.answer(
        fvui::DialogResult::Yes,
        QStringLiteral("ID # %1: Field \"%2\" must not be negative").arg(id).arg(c.column));
    AnswerOptions(0);
    RunEFile(w);
    const QStringList texts = script.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().contains(
        QStringLiteral("ID # %1: Field \"%2\" must not be negative").arg(id).arg(c.column)))
        << texts.last().toStdString();
    // Never written as its absolute value: no file at all.
    EXPECT_FALSE(QFile::exists(out + "/IRSTAX"));
    script.verify();
    script.clear();
    script.setAcceptNotices(true);
  }
}

}  // namespace
}  // namespace patrefiletest
