// Tests of the 1099-DIV e-file run and of the IRSTAX import reading its file back: a fixture
// client (originals, a CORR (G), a void, a return not marked for e-filing, a foreign payee and
// two Combined Federal/State states) written by the window, every amount slot and the form's
// B positions 544-748 read with the independent FIRE reader, then the file imported into
// another client of the same payer TIN.
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <map>

#include "core/FormCatalog.h"
#include "efile/SelDrive.h"
#include "forms/1099div/fmDIVI.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_window_fixture.h"

namespace diviefile {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

// The common base of the fixture returns. Mag is on, which marks a return for e-filing, so a row
// that must stay out of the file has to switch it off or be excluded for another reason.
const Values kEFilePayee = {
    {"TINType", "SSN"},      {"TIN", "123456789"}, {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
    {"City", "SPRINGFIELD"}, {"State", "IL"},      {"Zip", "62701"},        {"Mag", true}};

// The amount of each payment code of the first return, in cents, typed from the code table of
// the form: 1 box 1a, 2 box 1b, 3 box 2a, 6-8 boxes 2b-2d, 9 box 3, A-C boxes 4-6, D-G boxes
// 8-11; codes 4 and 5 are not used.
const std::map<QString, qint64> kFirstReturnCents = {
    {"Ordinary", 100001},  {"QualifiedDividends", 90002},
    {"Capital", 50003},    {"S1250", 1004},
    {"S1202", 2005},       {"Collectibles", 3006},
    {"Nondividend", 4007}, {"Federal", 5008},
    {"Investment", 6009},  {"ForeignTax", 7010},
    {"Cash", 8011},        {"NonCash", 9012},
    {"Exempt", 10013},     {"Private", 11014}};
// The index is the amount slot in the B record, in the order of codes 1 to 9 and A to G. The two
// nulls hold the places of codes 4 and 5; removing them would shift the later columns. The names
// must match the keys of kFirstReturnCents, because map::at throws on an unknown one.
const char* const kSlotColumns[16] = {"Ordinary",    "QualifiedDividends",
                                      "Capital",     nullptr,
                                      nullptr,       "S1250",
                                      "S1202",       "Collectibles",
                                      "Nondividend", "Federal",
                                      "Investment",  "ForeignTax",
                                      "Cash",        "NonCash",
                                      "Exempt",      "Private"};

// Works on whole cents to avoid rounding: 100001 gives 1000.01 and 1004 gives 10.04, where the
// padding keeps the zero. It expects amounts of zero or more, since a negative remainder would put
// a second minus sign after the point.
QString Money(qint64 cents) {
  return QString::number(cents / 100) + "." + QString::number(cents % 100).rightJustified(2, '0');
}

// Fills each amount column with a different figure, so two swapped slots cannot go unnoticed. The
// two state taxes, 12.00 and 1.25, are there to be added into the single state amount of the B
// record, 13.25.
Values FirstReturn() {
  Values v = With(kEFilePayee, {{"TIN", "100000001"},
                                {"Name1", "ANN LEE"},
                                {"Account", "ACC-1"},
                                {"SecondTINNotice", true},
                                {"FATCA", true},
                                {"ForeignCountry", "CANADA"},
                                {"State1", "AZ"},
                                {"State1Tax", "12.00"},
                                {"State2", "CA"},
                                {"State2Tax", "1.25"},
                                {"CFSP", "AZ"}});
  for (const auto& [column, cents] : kFirstReturnCents) v[column] = Money(cents);
  return v;
}

class DiviEFileTest : public formtest::FormWindowTest<TfvDIVI, &fvDIVI, fi1099DIV> {
 protected:
  // The output folder, the transmitter and the payer are in place before a test opens the window,
  // so the tests have only returns and dialog answers left to add.
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }

  // Describes a payer that takes part in the Combined Federal/State program and gives it an id for
  // Arizona and for California. Those ids are expected again in positions 663-722 of the B
  // records.
  static void SetPayer() {
    SetClient({{"Name1", "ACME CORP"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "ACME"},
               {"TaxYear", "2015"},
               {"Street1", "1 Factory Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
    fvdb::Table& csid = FVDM->Csid;
    // The table may already be open, so it is opened only when it is not active.
    if (!csid.active()) csid.open();
    for (const auto& [state, id] : {std::pair{"AZ", "AZ-1234567"}, std::pair{"CA", "CA-7654321"}}) {
      csid.append();
      csid.fieldByName("ClientID").setAsString(::ActiveClientId);
      csid.fieldByName("State").setAsString(state);
      csid.fieldByName("StateID").setAsString(id);
      csid.post();
    }
  }

  // Three originals (one with every box, one whose state id comes from its second state, one
  // foreign), a CORR (G), a void and one not marked for e-filing.
  static void AddFixtureReturns() {
    // The rows that must stay out of the originals file have amounts of their own, 9.00, 999.00
    // and 888.00, so a wrong total points to the row that slipped in. The foreign payee names AZ
    // as its program state on purpose, to show that the file leaves it blank.
    AddReturns({
        FirstReturn(),
        With(kEFilePayee, {{"TIN", "200000002"},
                           {"TINType", "EIN"},
                           {"Name1", "BETA LLC"},
                           {"Ordinary", "5.00"},
                           {"Capital", "2.00"},
                           {"State2", "CA"},
                           {"State2Tax", "3.00"},
                           {"CFSP", "CA"}}),
        With(kEFilePayee, {{"TIN", "300000003"},
                           {"Name1", "PIERRE DUPONT"},
                           {"Foreign", true},
                           {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                           {"CFSP", "AZ"},
                           {"Ordinary", "7.00"}}),
        With(kEFilePayee, {{"TIN", "400000004"}, {"CorrectedG", true}, {"Ordinary", "9.00"}}),
        With(kEFilePayee, {{"TIN", "500000005"}, {"Void", true}, {"Ordinary", "999.00"}}),
        With(kEFilePayee, {{"TIN", "600000006"}, {"Mag", false}, {"Ordinary", "888.00"}}),
    });
  }

  // Queues the answer to the drive dialog and so must run before RunEFile. Index 0 is used for the
  // originals and 1 for the corrections. The index is captured by value because the lambda runs
  // later, after this function has returned.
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

  // The command may end by throwing SilentAbort, which is caught here so the test goes on. Whether
  // the run worked is judged afterwards, by script.verify and the file itself.
  void RunEFile(TfvDIVI* w) {
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }

  // The folder chosen in the drive dialog; the run writes IRSTAX into it and the import reads it
  // from there.
  QString out;
};

TEST_F(DiviEFileTest, OriginalsCarryEveryAmountSlotAndTheFormsPositions) {
  AddFixtureReturns();
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  // Joins the first byte of each record, so one comparison checks the kinds, their number and
  // their order.
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  // One K record for each program state: Arizona (04) and California (06).
  EXPECT_EQ(kinds, "TABBBCKKF");
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), "1");
  EXPECT_EQ(Field(a, 26, 27), "1 ");
  // Lists the 14 codes in use, without 4 and 5, followed by two blanks to fill the 16 positions.
  EXPECT_EQ(Field(a, 28, 43), "1236789ABCDEFG  ");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 3);

  // The first return: every amount slot in its place, slots 4 and 5 zero.
  const QByteArray b1 = bs[0];
  EXPECT_EQ(Field(b1, 12, 20), "100000001");
  EXPECT_EQ(Field(b1, 6, 6), " ");
  // A slot is 12 positions wide starting at 55, so slot 0 is 55-66, slot 5 is 115-126 and slot 15
  // is 235-246. A slot without a column must read as zero.
  for (int slot = 0; slot < 16; ++slot) {
    const qint64 cents = kSlotColumns[slot] ? kFirstReturnCents.at(kSlotColumns[slot]) : 0;
    EXPECT_EQ(Num(b1, 55 + 12 * slot, 66 + 12 * slot), cents) << "slot " << slot;
  }
  struct Positions {
    const char* what;
    QByteArray second, country, fatca, special, stateTax, code;
  };
  // The rows follow the order in which the returns were added. The first state tax is 12.00 + 1.25
  // = 13.25, written as 000000001325 cents. The second return has no first state, so its id and
  // its 3.00 come from State2. The foreign payee gets neither an id nor a state code, although its
  // CFSP column says AZ.
  const Positions expected[] = {
      {"every box", "2", "CANADA", "1", "AZ-1234567", "000000001325", "04"},
      {"second state's id", " ", "", " ", "CA-7654321", "000000000300", "06"},
      {"foreign payee", " ", "", " ", "", "000000000000", "  "},
  };
  for (int i = 0; i < 3; ++i) {
    const QByteArray& b = bs[i];
    const Positions& e = expected[i];
    EXPECT_EQ(Field(b, 544, 544), e.second) << e.what;
    EXPECT_EQ(Field(b, 545, 546), "  ") << e.what;
    EXPECT_EQ(Field(b, 547, 586), e.country.leftJustified(40, ' ')) << e.what;
    EXPECT_EQ(Field(b, 587, 587), e.fatca) << e.what;
    EXPECT_EQ(Field(b, 588, 662), QByteArray(75, ' ')) << e.what;
    EXPECT_EQ(Field(b, 663, 722), e.special.leftJustified(60, ' ')) << e.what;
    EXPECT_EQ(Field(b, 723, 734), e.stateTax) << e.what;
    EXPECT_EQ(Field(b, 735, 746), "000000000000") << e.what;
    EXPECT_EQ(Field(b, 747, 748), e.code) << e.what;
  }
  // 5.00 is written as 500 cents in slot 0, and 2.00 as 200 in slot 2, which starts at 55 + 24 =
  // 79.
  EXPECT_EQ(Num(bs[1], 55, 66), 500);
  EXPECT_EQ(Num(bs[1], 79, 90), 200);
  EXPECT_EQ(Field(bs[1], 11, 11), "1");  // EIN
  EXPECT_EQ(Field(bs[2], 247, 247), "1");
  EXPECT_EQ(Field(bs[2], 448, 472), "TORONTO ON M5V 2T6 CANADA");
  EXPECT_EQ(Num(bs[2], 55, 66), 700);
  // The payer's totals add the three returns.
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Num(c, 2, 9), 3);
  // 100001 + 500 + 700 = 101201 cents; the correction, the void and the unmarked return add
  // nothing.
  EXPECT_EQ(Num(c, 16, 33), 100001 + 500 + 700);

  // Read back into another client of the same payer TIN, with the amounts.
  CloseWindow();
  // The import goes to an empty client, so each row found later came from the file. The payer TIN
  // is kept the same, as the file belongs to that payer.
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetClient({{"TIN", "111111111"}, {"Name1", "ACME CORP"}});
  w = OpenWindow();
  ASSERT_TRUE(w);
  // The answers are queued in the order in which the dialogs appear: the file chooser first, then
  // the import options.
  script.answerDialog(
      QDialog::Accepted,
      [this](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(out + "/IRSTAX"); },
      "QFileDialog");
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& options = static_cast<TfmIRSTAX&>(d);
        // Checked inside the dialog, since the count of payees is shown before anything is
        // imported.
        EXPECT_TRUE(options.lbPayeeCount->text().contains("3"));
        options.cbAmounts->setChecked(true);
      },
      "TfmIRSTAX");
  w->muMainFileImportIRSTAXClick();
  script.verify();
  // The reference stays in use for the second import, so the window must remain open until the end
  // of the test.
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);

  // The first return comes back whole; its state tax is the sum the record carries, in the
  // state of its program code.
  ASSERT_TRUE(t.locate("TIN", {"100000001"}));
  // State2 comes back empty because a B record holds one program state and one state tax, not the
  // two states that were entered.
  const std::map<QString, QVariant> back = {{"TINType", "SSN"},      {"Name1", "ANN LEE"},
                                            {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"},
                                            {"State", "IL"},         {"Zip", "62701"},
                                            {"Account", "ACC-1"},    {"ForeignCountry", "CANADA"},
                                            {"CFSP", "AZ"},          {"State1", "AZ"},
                                            {"State2", ""}};
  for (const auto& [column, value] : back)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  EXPECT_TRUE(t.fieldByName("SecondTINNotice").asBoolean());
  EXPECT_TRUE(t.fieldByName("FATCA").asBoolean());
  EXPECT_FALSE(t.fieldByName("Foreign").asBoolean());
  // The stored value counts ten-thousandths, so cents are multiplied by 100: 100001 cents is
  // stored as 10000100.
  for (const auto& [column, cents] : kFirstReturnCents)
    EXPECT_EQ(t.fieldByName(column).asCurrency().stored(), cents * 100) << column.toStdString();
  // Both state taxes return as one sum, 12.00 + 1.25, under the first state; the split is lost in
  // the file.
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency().toFixed(2), "13.25");
  EXPECT_EQ(t.fieldByName("State2Tax").asCurrency().stored(), 0);

  ASSERT_TRUE(t.locate("TIN", {"200000002"}));
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "CA");
  // California was entered as the second state, but the import puts the program state into State1.
  EXPECT_EQ(t.fieldByName("State1").asString(), "CA");
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency().toFixed(2), "3.00");
  EXPECT_EQ(t.fieldByName("Ordinary").asCurrency().toFixed(2), "5.00");
  EXPECT_EQ(t.fieldByName("Capital").asCurrency().toFixed(2), "2.00");
  // The record before this one had both flags on, so these checks also show that they do not carry
  // over to the next return.
  EXPECT_FALSE(t.fieldByName("SecondTINNotice").asBoolean());
  EXPECT_FALSE(t.fieldByName("FATCA").asBoolean());

  ASSERT_TRUE(t.locate("TIN", {"300000003"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
  // AZ was entered for this payee, but the file held a blank state code, so nothing comes back.
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
  EXPECT_EQ(t.fieldByName("State1").asString(), "");
  EXPECT_EQ(t.fieldByName("Ordinary").asCurrency().toFixed(2), "7.00");

  // Without the payment information the flags and the program state are still read, but no
  // amount, no foreign country and no state.
  script.answerDialog(
      QDialog::Accepted,
      [this](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(out + "/IRSTAX"); },
      "QFileDialog");
  // The box is cleared explicitly, so the test does not depend on how the dialog opens after the
  // first import.
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(false); }, "TfmIRSTAX");
  w->muMainFileImportIRSTAXClick();
  script.verify();
  // The second import adds three more returns beside the first three, although the TINs are the
  // same.
  ASSERT_EQ(t.recordCount(), 6);
  // Each TIN is now present twice, so locating by TIN could stop at the earlier import. Going to
  // the last row and back two reaches row 4 of 6, the first return of the second import.
  t.last();
  t.prior();
  t.prior();
  EXPECT_EQ(t.fieldByName("TIN").asString(), "100000001");
  EXPECT_TRUE(t.fieldByName("SecondTINNotice").asBoolean());
  EXPECT_TRUE(t.fieldByName("FATCA").asBoolean());
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "AZ");
  EXPECT_EQ(t.fieldByName("ForeignCountry").asString(), "");
  EXPECT_EQ(t.fieldByName("State1").asString(), "");
  // Amounts that were not imported must be stored as zero, even for columns where the file has a
  // figure.
  for (const auto& [column, cents] : kFirstReturnCents)
    EXPECT_EQ(t.fieldByName(column).asCurrency().stored(), 0) << column.toStdString();
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency().stored(), 0);
}

TEST_F(DiviEFileTest, ACorrectionFileTakesOnlyTheCorrectedReturn) {
  // Makes the payer a corrections client before the window opens. The same six returns are then
  // added, so the difference from the first test lies in this flag and the type of file.
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  const auto bs = OfKind(file, 'B');
  // The originals, the void and the return not marked for e-filing all stay out, leaving the one
  // return with CorrectedG set.
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "400000004");
  // The corrected return's 9.00 appears as 900 cents in the first amount slot.
  EXPECT_EQ(Num(bs[0], 55, 66), 900);
}

}  // namespace
}  // namespace diviefile
