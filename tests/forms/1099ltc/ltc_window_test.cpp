// Tests of the 1099-LTC window: what differs from 1099-MISC (its table and boxes, the insured
// person and his address, the type of payment and the status of illness, totals and verify).
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099ltc/fmLTC.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "tests/forms/common/form_window_fixture.h"

namespace ltctest {
namespace {

using formtest::Values;
using formtest::With;

// A complete domestic policyholder and insured.
const Values kGood = {
    {"TINType", "SSN"},         {"TIN", "123456789"},      {"Name1", "JOHN SMITH"},
    {"Street", "1 MAIN ST"},    {"City", "SPRINGFIELD"},   {"State", "IL"},
    {"Zip", "62701"},           {"Summary", true},         {"InsTIN", "987654321"},
    {"InsName1", "JANE SMITH"}, {"InsStreet", "2 ELM ST"}, {"InsCity", "PEORIA"},
    {"InsState", "IL"},         {"InsZip", "616020001"}};

using LTCWindowTest = formtest::FormWindowTest<TfvLTC, &fvLTC, fi1099LTC>;

// Refreshes the Forms menu, triggers the action and processes the pending events before the global
// fvLTC is read. FormActivate is then called directly, so the record label and the caption can be
// checked whether or not an activation event has arrived.
TEST_F(LTCWindowTest, FormsMenuOpensTheWindowOnANewTableShowingFileIsEmpty) {
  fvMain->muMainFormsClick();
  QAction* item = fvMain->FormAction(fi1099LTC);
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(fvLTC);
  fvLTC->FormActivate();
  // Built from T, the type T padded with zeros to 00T, and the code ABC, which also ends the
  // window title.
  EXPECT_EQ(fvLTC->txForm->tableName(), "T00TABC");
  EXPECT_TRUE(fvLTC->txForm->active());
  EXPECT_EQ(ReturnCount(), 0);
  EXPECT_EQ(fvLTC->lbRecNo->text(), "File is empty");
  EXPECT_EQ(fvLTC->FormName, "1099-LTC");
  EXPECT_EQ(fvLTC->TypeOfReturn, "T");
  EXPECT_EQ(fvLTC->RecipientNoun, "policyholder");
  EXPECT_EQ(fvLTC->windowTitle(), "1099-LTC - ABC");
  EXPECT_EQ(fvLTC->FormPasswordColumn(), "PasswordT");
  EXPECT_EQ(fvLTC->Box("pnTIN")->Caption(), "POLICYHOLDER'S ID Number");
  // No CFSP, FATCA, second TIN notice or payer state boxes on this form.
  for (const char* n : {"coCFSP", "chFATCA", "chSecondTINNotice", "lbPayerState1Number"})
    EXPECT_EQ(fvLTC->Control(n), nullptr) << n;
  // The sort menu has to use this form's noun, policyholder, in place of a general word for the
  // recipient.
  QStringList order;
  for (QAction* a : fvLTC->muMainOrderBy->actions()) order << a->text();
  EXPECT_TRUE(order.contains("Policyholder Name"));
}

// One attempt to save a new return: the values entered and the message expected, if there is one.
struct SaveCase {
  const char* name;
  Values values;
  QString message;  // empty: saved without a message
};

class LTCSaveTest : public LTCWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// Enters a new return and saves it. A success must be silent, store one return and end in Browse.
// A refusal must store nothing and leave the table in Insert, so the user can complete the entry.
TEST_P(LTCSaveTest, InsuredFieldsAreRequired) {
  const SaveCase& c = GetParam();
  // With AutoInsert off a successful save ends in Browse state, which the check below depends on.
  fvMain->Settings().AutoInsert = false;
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  NewAndSave(w, c.values);
  const QStringList texts = script.texts();
  if (c.message.isEmpty()) {
    // Reports each unexpected message with its text, which tells more than a failed count would.
    for (const QString& t : texts) ADD_FAILURE() << "unexpected message: " << t.toStdString();
    EXPECT_EQ(ReturnCount(), 1);
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  } else {
    // Guards last(), which must not be called on an empty list.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), c.message);
    EXPECT_EQ(ReturnCount(), 0);
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  }
}

// The Order cases blank two required fields and expect the message for the one that is checked
// earlier: Street before InsTIN, InsStreet before State, State before InsState. A foreign address
// lifts the requirement from both states at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, LTCSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, ""},
        SaveCase{"InsuredTin", With(kGood, {{"InsTIN", ""}}),
                 "Field \"Insured's Social Security\" requires input."},
        SaveCase{"InsuredName", With(kGood, {{"InsName1", ""}}),
                 "Field \"Insured's Name Line 1\" requires input."},
        SaveCase{"InsuredStreet", With(kGood, {{"InsStreet", ""}}),
                 "Field \"Insured's Street Address\" requires input."},
        SaveCase{"InsuredState", With(kGood, {{"InsState", ""}}),
                 "Field \"Insured's State\" requires input."},
        // The policyholder's fields come first, then the insured's, then the two states.
        SaveCase{"OrderStreetBeforeInsured", With(kGood, {{"Street", ""}, {"InsTIN", ""}}),
                 "Field \"Street Address\" requires input."},
        SaveCase{"OrderInsuredBeforeState", With(kGood, {{"State", ""}, {"InsStreet", ""}}),
                 "Field \"Insured's Street Address\" requires input."},
        SaveCase{"OrderStateBeforeInsuredState", With(kGood, {{"State", ""}, {"InsState", ""}}),
                 "Field \"State\" requires input."},
        SaveCase{"ForeignNeedsNeitherState",
                 With(kGood, {{"State", ""}, {"InsState", ""}, {"Foreign", true}}), ""}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The return on file has three of its marks set, yet the new one must start with them cleared. A
// copy of the last return would therefore fail here.
TEST_F(LTCWindowTest, ANewReturnGetsTheDefaults) {
  AddReturns({With(kGood, {{"Qualified", true}, {"PerDiem", true}, {"Chronic", true}})});
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : {"Qualified", "PerDiem", "Reimbursed", "Chronic", "Terminal", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // The amounts must hold a stored zero and not a null, so both conditions are checked.
  for (const char* f : {"Box1", "Box2"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  // The insured is not carried over.
  EXPECT_TRUE(t.fieldByName("InsName1").asString().isEmpty());
  // The date has no default: it stays null until the user enters one.
  EXPECT_TRUE(t.fieldByName("Certified").isNull());
  // Drops the unsaved return, so the test does not end with the table in Insert state.
  t.cancel();
}

// Digits alone are accepted, without blank or dash; the dashes of the printed number come from the
// calculated field InsuredSSN. A partial entry such as "98765" has to pass, or the user could not
// type the number digit by digit.
TEST_F(LTCWindowTest, TheInsuredTinTakesNineDigitsOnly) {
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* e = qobject_cast<QLineEdit*>(w->Control("edInsTIN"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->maxLength(), 9);
  for (const auto& [text, ok] : std::vector<std::pair<QString, bool>>{
           {"987654321", true}, {"98765", true}, {"987 65", false}, {"98-765", false}}) {
    // validate() may change the text and the position it is given, so it gets a copy of the case's
    // text.
    QString t = text;
    int pos = t.size();
    EXPECT_EQ(e->validator()->validate(t, pos) != QValidator::Invalid, ok) << text.toStdString();
  }
}

TEST_F(LTCWindowTest, PaymentAndIllnessBoxesExcludeEachOther) {
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  // The ASSERT inside returns from this lambda alone and not from the test, so a missing button is
  // reported while the lines after the call still run.
  auto click = [w](const char* name) {
    auto* b = qobject_cast<QAbstractButton*>(w->Control(name));
    ASSERT_TRUE(b) << name;
    b->click();
  };
  // In each pair the two boxes are clicked one after the other, so the second click must both set
  // its own field and clear the first one's.
  click("chChronic");
  click("chTerminal");
  EXPECT_TRUE(w->txForm->fieldByName("Terminal").asBoolean());
  EXPECT_FALSE(w->txForm->fieldByName("Chronic").asBoolean());
  click("chReimbursed");
  click("chPerDiem");
  EXPECT_TRUE(w->txForm->fieldByName("PerDiem").asBoolean());
  EXPECT_FALSE(w->txForm->fieldByName("Reimbursed").asBoolean());
  // The two pairs are independent.
  EXPECT_TRUE(w->txForm->fieldByName("Terminal").asBoolean());
  w->txForm->cancel();
}

// One combination of the four marks and the two codes expected from them; an empty code means that
// neither mark of the pair is set.
struct CodeCase {
  const char* name;
  bool perDiem, reimbursed, chronic, terminal;
  const char* payment;
  const char* illness;
};

class LTCCodeTest : public LTCWindowTest, public ::testing::WithParamInterface<CodeCase> {};

// The marks are stored directly in the return, past the buttons that would keep a pair exclusive.
// The codes are then read as calculated fields of the current record, which is why the table is
// moved to its first return beforehand.
TEST_P(LTCCodeTest, CalculatedCodes) {
  const CodeCase& c = GetParam();
  // Both boxes of a pair can be set by an import: the later one wins.
  AddReturns({With(kGood, {{"PerDiem", c.perDiem},
                           {"Reimbursed", c.reimbursed},
                           {"Chronic", c.chronic},
                           {"Terminal", c.terminal}})});
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("TypeOfPayment").asString(), c.payment);
  EXPECT_EQ(w->txForm->fieldByName("TypeOfIllness").asString(), c.illness);
  // The stored nine digits are split 3-2-4: 987654321 becomes 987-65-4321.
  EXPECT_EQ(w->txForm->fieldByName("InsuredSSN").asString(), "987-65-4321");
}

// Within each pair the first mark gives "1" and the second "2". With both set the result is "2",
// so Reimbursed prevails over PerDiem and Terminal over Chronic.
INSTANTIATE_TEST_SUITE_P(
    Cases, LTCCodeTest,
    ::testing::Values(CodeCase{"None", false, false, false, false, "", ""},
                      CodeCase{"PerDiemChronic", true, false, true, false, "1", "1"},
                      CodeCase{"ReimbursedTerminal", false, true, false, true, "2", "2"},
                      CodeCase{"BothSetLaterWins", true, true, true, true, "2", "2"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// Fields that differ from kGood and the address lines expected from them, listed without the empty
// ones at the end.
struct AddressCase {
  const char* name;
  Values values;
  std::vector<QString> lines;
};

class LTCAddressTest : public LTCWindowTest, public ::testing::WithParamInterface<AddressCase> {};

// BuildInsuredAddress works on the current return and leaves its result in InsuredAddress, which
// lives outside the window. The table must therefore stand on the right return before the call.
TEST_P(LTCAddressTest, InsuredAddressLines) {
  const AddressCase& c = GetParam();
  AddReturns({With(kGood, c.values)});
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  w->BuildInsuredAddress();
  // Goes through six lines, more than a case lists, and expects the rest to be empty. Text left
  // over from a longer address would be caught here.
  for (int i = 0; i < 6; ++i) {
    const QString want = i < static_cast<int>(c.lines.size()) ? c.lines[i] : QString();
    EXPECT_EQ(InsuredAddress.Lines[i], want) << "line " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LTCAddressTest,
    ::testing::Values(AddressCase{"NineDigitZipIsSplit",
                                  {{"InsName2", "C/O JOHN"}, {"InsStreet2", "APT 4"}},
                                  {"JANE SMITH", "C/O JOHN", "2 ELM ST", "APT 4",
                                   "PEORIA IL 61602-0001"}},
                      AddressCase{"FiveDigitZipHasNoDash",
                                  {{"InsZip", "61602"}},
                                  {"JANE SMITH", "2 ELM ST", "PEORIA IL 61602"}},
                      AddressCase{"ForeignUsesTheForeignLine",
                                  {{"Foreign", true}, {"InsStreet3", " PARIS 75001 FRANCE "}},
                                  {"JANE SMITH", "2 ELM ST", "PARIS 75001 FRANCE"}}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

// "Date certified" has its calendar beside it: its years run from ten years before the
// reporting year (2005) to 2015, and the day picked is the return's date.
TEST_F(LTCWindowTest, TheDateCertifiedCalendarOffersTheYears2005To2015) {
  AddReturns({kGood});
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The button is looked up by object name inside the box of the date, so both the name and the
  // parent matter.
  auto* picker = w->Box("pnCertified")->findChild<fvui::DbDatePickerButton*>("edCertifiedPicker");
  ASSERT_TRUE(picker);
  // The calendar is asked for after the click that opens it, and its pointer is checked before
  // use.
  picker->click();
  ASSERT_TRUE(picker->calendar());
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2005, 1, 1));
  EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2015, 12, 31));
  picker->pick(QDate(2010, 6, 15));
  // The table was not put into Edit by the test: picking a day does that itself before it writes
  // the field.
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  EXPECT_EQ(w->txForm->fieldByName("Certified").asDate(), QDate(2010, 6, 15));
  // The edit shows the new value at once, with a two-digit year, while the field holds the full
  // date.
  EXPECT_EQ(static_cast<QLineEdit*>(w->Control("edCertified"))->text(), "06/15/10");
  w->txForm->cancel();
}

TEST_F(LTCWindowTest, TheForeignSwitchMovesTheInsuredCityToItsForeignLine) {
  AddReturns({kGood});
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The designed caption; the switch writes its own.
  for (const fvform::TBoxDescription& b : LTCDescription().Boxes)
    if (b.Name == "pnInsCity") {
      // The designed caption has a small c in "city" and the one written by the switch a capital
      // C. That difference lets the last caption check tell which of the two is showing.
      EXPECT_EQ(b.Caption, "INSURED'S city");
    }
  w->txForm->first();
  // A field can be set only while the record is being edited, so edit() comes before the
  // assignment.
  w->txForm->edit();
  w->txForm->fieldByName("Foreign").setAsBoolean(true);
  // Setting the field in code is not a click on the check box, so its handler is called by hand to
  // rearrange the boxes.
  w->chForeignClick();
  auto* city = qobject_cast<fvui::DbEdit*>(w->Control("edInsCity"));
  ASSERT_TRUE(city);
  // The same edit control is kept and bound to another field, so the pointer taken above stays
  // usable after switching back.
  EXPECT_EQ(city->dataField(), "InsStreet3");
  // isHidden() reports whether the box itself was hidden. isVisible() would also be false when a
  // parent window is not shown, which would say nothing about the switch.
  EXPECT_TRUE(w->Box("pnInsState")->isHidden());
  EXPECT_TRUE(w->Box("pnInsZip")->isHidden());
  w->txForm->fieldByName("Foreign").setAsBoolean(false);
  w->chForeignClick();
  EXPECT_EQ(city->dataField(), "InsCity");
  EXPECT_EQ(w->Box("pnInsCity")->Caption(), "INSURED'S City");
  EXPECT_FALSE(w->Box("pnInsState")->isHidden());
  w->txForm->cancel();
}

// Calls the key handler directly while the table is browsing. The handler has to start the edit,
// set Foreign and rebind the city edit, which the previous test did in separate steps.
TEST_F(LTCWindowTest, F6InTheInsuredCityFlipsTheForeignAddress) {
  AddReturns({kGood});
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  w->edInsCityKeyDown();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  EXPECT_TRUE(w->txForm->fieldByName("Foreign").asBoolean());
  EXPECT_EQ(qobject_cast<fvui::DbEdit*>(w->Control("edInsCity"))->dataField(), "InsStreet3");
  w->txForm->cancel();
}

class LTCTotalsTest : public LTCWindowTest {
 protected:
  // The base SetUp runs first, then the client and five returns are stored. The second return is
  // left out of the summary, the third is void and lacks the insured's name, the fourth has a
  // negative amount and gaps in the insured's address, and the fifth is foreign with no insured
  // city, state or zip.
  void SetUp() override {
    LTCWindowTest::SetUp();
    formtest::SetClient({{"TIN", "123456789"},
                         {"TINType", "EIN"},
                         {"Name1", "INSURER"},
                         {"Street1", "1 INSURER RD"},
                         {"City", "TOWN"},
                         {"State", "NY"},
                         {"Zip", "10001"}});
    AddReturns({
        With(kGood,
             {{"TIN", "100000001"}, {"Box1", "1000"}, {"Box2", "250.25"}, {"Account", "A1"}}),
        With(kGood, {{"TIN", "100000002"}, {"Box1", "500"}, {"Account", "A2"}, {"Summary", false}}),
        With(kGood, {{"TIN", "100000003"}, {"Box1", "7777"}, {"Void", true}, {"InsName1", ""}}),
        With(kGood, {{"TIN", "100000004"},
                     {"Box2", "-1"},
                     {"Account", "A4"},
                     {"InsName1", ""},
                     {"InsCity", ""},
                     {"InsZip", ""}}),
        With(kGood, {{"TIN", "100000005"},
                     {"Account", "A5"},
                     {"Foreign", true},
                     {"Street3", "LONDON UK"},
                     {"InsCity", ""},
                     {"InsState", ""},
                     {"InsZip", ""}}),
    });
  }
};

// The four returns that are not void give a TIN hash of 100000001 + 100000002 + 100000004 +
// 100000005 = 400000012. Box2 is 250.25 - 1 = 249.25, so a negative amount lowers the total and is
// not skipped. The summary amount is the sum of both boxes, 1500.00 + 249.25 = 1749.25.
TEST_F(LTCTotalsTest, TotalsOfBothBoxesAndNoTaxWithheld) {
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 4);
  EXPECT_EQ(w->TinHash, 400000012);
  EXPECT_EQ(w->TotalsByColumn.value("Box1").toFixed(2), "1500.00");
  EXPECT_EQ(w->TotalsByColumn.value("Box2").toFixed(2), "249.25");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1749.25");
  EXPECT_EQ(ReturnCount(), 5);

  // Quiet totals also leave out the second return, which has no Summary mark, so its 500 is
  // missing: 1749.25 - 500 = 1249.25. The sums start again from zero in this second run.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1249.25");
  script.verify();
}

// ID 3 draws no line despite its missing insured name, because it is void. ID 5 draws none either:
// for a foreign return the insured's city, state and zip may be empty.
TEST_F(LTCTotalsTest, VerifyChecksTheInsuredAfterTheNegativeAmounts) {
  formtest::SetClient({{"CFSP", true}});  // no CFSP check on this form
  TfvLTC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // The four lines come from one return, so their order is the order of the checks: amounts, then
  // name, city and zip. The insured's state draws no line, since ID 4 keeps the one from kGood.
  const QStringList expected = {
      "ID # 4: Field \"Box2\" must not be negative",
      "ID # 4: Insured name line 1 required",
      "ID # 4: Insured city required",
      "ID # 4: Insured zip code required",
  };
  EXPECT_EQ(w->VerifyLines(), expected);
  // Counts the returns that are not void, whether or not they drew a complaint: five less the void
  // one.
  EXPECT_EQ(w->VerifyNonVoidCount, 4);
  script.verify();
}

}  // namespace
}  // namespace ltctest
