// Tests of the 1099-OID e-file run and its IRSTAX import: the transmittal written by the window
// for a fixture client (originals with every amount code of the form, the box 7 description, a
// foreign payee, a CORR (G), a void, a return not marked for e-filing, a state of the combined
// federal/state program), each amount slot and B positions 544-748 read with the independent
// FIRE reader, then the file read back through the window's IRSTAX import into another client
// with the same TIN; a negative amount stops the run naming the return.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <functional>

#include "efile/SelDrive.h"
#include "forms/1099oid/fmOID.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace oidefiletest {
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

// The amount codes of Form 1099-OID with the box each one reports, typed from the record
// layout: code, column, and the cents the first fixture return holds there.
struct OidSlot {
  char code;
  const char* column;  // empty: the code is not used by the form
  const char* amount;
  const char* cents;  // the twelve positions written
};
const OidSlot kSlots[] = {
    {'1', "Original", "1001.01", "000000100101"},
    {'2', "Other", "2.02", "000000000202"},
    {'3', "Early", "303.03", "000000030303"},
    {'4', "Federal", "44.04", "000000004404"},
    {'5', "", "", "000000000000"},
    {'6', "OriginalUS", "6.06", "000000000606"},
    {'7', "Investment", "7.07", "000000000707"},
    {'8', "", "", "000000000000"},
    {'9', "", "", "000000000000"},
    {'A', "MarketDiscount", "10.10", "000000001010"},
    {'B', "AcquisitionPremium", "11.11", "000000001111"},
    {'C', "", "", "000000000000"},
    {'D', "", "", "000000000000"},
    {'E', "", "", "000000000000"},
    {'F', "", "", "000000000000"},
    {'G', "", "", "000000000000"},
};

class OidEFileTest : public formtest::FormFilesTest<TfvOID, &fvOID, fi1099OID> {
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

  // Originals: every amount code, the description, a program state; a foreign payee; then a
  // CORR (G), a void and one not marked for e-filing, none of them in an originals file.
  static void AddFixtureReturns() {
    Values first = With(kFiledPayee, {{"SecondTINNotice", true},
                                      {"FATCA", true},
                                      {"Description1", "ZERO COUPON TREASURY BOND"},
                                      {"Description2", ""},
                                      {"Description3", "SERIES 2030 AB"},
                                      {"CFSP", "AZ"},
                                      {"State1", "AZ"},
                                      {"State1Tax", "12.00"},
                                      {"State2", "CA"},
                                      {"State2Tax", "1.25"}});
    for (const OidSlot& s : kSlots)
      if (*s.column) first[s.column] = s.amount;
    AddReturns({first,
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
                                   {"Original", "75.00"}}),
                With(kFiledPayee, {{"TIN", "333444555"},
                                   {"Name1", "CORRECTED ONE"},
                                   {"CorrectedG", true},
                                   {"Investment", "10.00"}}),
                With(kFiledPayee, {{"TIN", "444555666"}, {"Void", true}, {"Original", "999.00"}}),
                With(kFiledPayee, {{"TIN", "555666777"}, {"Mag", false}, {"Original", "888.00"}})});
  }

  void AnswerOptions(const QString& folder, int typeOfFile,
                     std::function<void(TfmSelectDrive&)> more = {}) {
    script.answerDialog(
        QDialog::Accepted,
        [folder, typeOfFile, more](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(folder);
          o.SetItemIndex(typeOfFile);
          if (more) more(o);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }

  void RunEFile(TfvOID* w) {
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }

  // Reads the file into client `client` (which must carry the payer's TIN) through the window's
  // IRSTAX import, with or without the payment amounts.
  TfvOID* ImportInto(const QString& client, bool amounts = true) {
    CloseWindow();
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    SetPayer();
    TfvOID* w = OpenWindow();
    if (!w) return nullptr;
    ReadIrstax(w, out + "/IRSTAX", amounts);
    return w;
  }

  QString out;
};

TEST_F(OidEFileTest, OriginalsCarryEveryAmountCodeAndTheFormsOwnPositions) {
  AddFixtureReturns();
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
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
  EXPECT_EQ(Field(a, 26, 27), "D ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "123467AB");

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
  // Positions 544-748: second TIN notice, two blanks, the box 7 lines joined by one blank each
  // (the empty middle line leaves two) and cut to 39, FATCA, blanks, the state trailer of the
  // first state, the tax of both states, no local tax, the program code of Arizona.
  EXPECT_EQ(Field(b, 544, 544), "2");
  EXPECT_EQ(Field(b, 545, 546), "  ");
  EXPECT_EQ(Field(b, 547, 585), "ZERO COUPON TREASURY BOND  SERIES 2030 ");
  EXPECT_EQ(Field(b, 586, 586), "1");
  EXPECT_EQ(Field(b, 587, 662), QByteArray(76, ' '));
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
  EXPECT_EQ(Field(f, 544, 662), QByteArray(119, ' '));
  EXPECT_EQ(Field(f, 723, 734), "000000000000");
  EXPECT_EQ(Field(f, 747, 748), "  ");

  // The state totals of Arizona: one payee, its tax withheld.
  const QByteArray k = OfKind(file, 'K').first();
  EXPECT_EQ(Field(k, 747, 748), "04");
  EXPECT_EQ(firetest::Num(k, 2, 9), 1);
  EXPECT_EQ(firetest::Num(k, 707, 724), 1325);

  // Read back into another client with the payer's TIN: the same returns, the 39 description
  // positions split into the first line (26) and the second (13).
  TfvOID* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values same = {{"TINType", "SSN"},
                       {"Name1", "JOHN SMITH"},
                       {"NameControl", "SMIT"},
                       {"Street", "1 MAIN ST"},
                       {"City", "SPRINGFIELD"},
                       {"State", "IL"},
                       {"Zip", "62701"},
                       {"ZipExt", "1234"},
                       {"Account", "ACC-1"},
                       {"CFSP", "AZ"},
                       {"State1", "AZ"},
                       {"Description1", "ZERO COUPON TREASURY BOND"},
                       {"Description2", "SERIES 2030"},
                       {"Description3", ""}};
  for (const auto& [column, value] : same)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  for (const char* flag : {"SecondTINNotice", "FATCA"})
    EXPECT_TRUE(t.fieldByName(flag).asBoolean()) << flag;
  EXPECT_FALSE(t.fieldByName("Foreign").asBoolean());
  for (const OidSlot& s : kSlots) {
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
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
  EXPECT_EQ(t.fieldByName("Original").asCurrency().toFixed(2), "75.00");
  EXPECT_FALSE(t.fieldByName("FATCA").asBoolean());
}

TEST_F(OidEFileTest, ACorrectionFileHoldsOnlyTheCorrGReturnAndReadsBack) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 1);
  RunEFile(w);
  script.verify();
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333444555");
  EXPECT_EQ(Field(bs[0], 127, 138), "000000001000");  // investment expenses, code 7
  EXPECT_EQ(Field(bs[0], 544, 722), QByteArray(179, ' '));
  EXPECT_EQ(Field(bs[0], 723, 746), QByteArray(24, '0'));
  EXPECT_EQ(Field(bs[0], 747, 748), "  ");

  TfvOID* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  ASSERT_EQ(back->txForm->recordCount(), 1);
  back->txForm->first();
  EXPECT_EQ(back->txForm->fieldByName("Name1").asString(), "CORRECTED ONE");
  EXPECT_EQ(back->txForm->fieldByName("Investment").asCurrency().toFixed(2), "10.00");
}

TEST_F(OidEFileTest, WithoutPaymentInformationOnlyTheRecipientsComeBack) {
  AddFixtureReturns();
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  RunEFile(w);
  script.verify();
  TfvOID* back = ImportInto("XYZ", false);
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "AZ");
  EXPECT_TRUE(t.fieldByName("FATCA").asBoolean());
  EXPECT_TRUE(t.fieldByName("SecondTINNotice").asBoolean());
  EXPECT_EQ(t.fieldByName("Original").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("State1").asString(), "");
  EXPECT_EQ(t.fieldByName("Description1").asString(), "");
}

// A state left out of the run leaves out every return whose first state is that state or none;
// the second state plays no part.
TEST_F(OidEFileTest, OnlyTheFirstStateDecidesWhetherAReturnIsLeftOut) {
  AddReturns({With(kFiledPayee, {{"TIN", "100000001"}, {"State1", "AZ"}, {"State2", "CA"}}),
              With(kFiledPayee, {{"TIN", "100000002"}, {"State1", ""}, {"State2", "AZ"}}),
              With(kFiledPayee, {{"TIN", "100000003"}, {"State1", "CA"}, {"State2", "AZ"}})});
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0, [](TfmSelectDrive& o) { o.SetStateExcluded("CA", true); });
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 12, 20), "100000001");
}

// A negative amount is never written as its absolute value: the run names the return and its
// column and writes nothing.
TEST_F(OidEFileTest, ANegativeAmountStopsTheRunNamingTheReturn) {
  struct Case {
    const char* column;
    const char* amount;
  } cases[] = {{"Original", "-12.50"},
               {"Early", "-0.01"},
               {"MarketDiscount", "-3.00"},
               {"AcquisitionPremium", "-1.00"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const QString folder = out + "/" + QString::number(n++);
    QDir().mkpath(folder);
    CloseWindow();
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    ASSERT_TRUE(FVDM->EnsureFormTable("T00D", ::ActiveClientId));
    t.setTableName("T00D" + ::ActiveClientId);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
      t.edit();
      t.fieldByName("Mag").setAsBoolean(false);
      t.post();
    }
    t.close();
    AddReturns({With(kFiledPayee, {{"Original", "5.00"}}),
                With(kFiledPayee, {{"TIN", "987654321"}, {c.column, c.amount}})});
    t.open();
    t.last();
    const int id = t.fieldByName("Counter").asInteger();
    t.close();
    TfvOID* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    script.setAcceptNotices(true);
    // The run's count step names the return first; going on, the writer refuses it.
    script.answer(fvui::DialogResult::Yes, "holds values the IRS electronic file cannot carry");
    AnswerOptions(folder, 0);
    RunEFile(w);
    script.verify();
    const QString shown = script.texts().join("|");
    EXPECT_EQ(shown.count(QString("ID # %1: Field \"%2\" must not be negative")
                              .arg(id)
                              .arg(QString::fromLatin1(c.column))),
              2)
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString("ID # %1: Field \"%2\" must not be negative")
                                   .arg(id)
                                   .arg(QString::fromLatin1(c.column))))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("successfully written")) << shown.toStdString();
    const QString path = folder + "/IRSTAX";
    const bool written = QFile::exists(path) && !OfKind(firetest::ReadFire(path), 'B').isEmpty();
    EXPECT_FALSE(written);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  }
}

}  // namespace
}  // namespace oidefiletest
