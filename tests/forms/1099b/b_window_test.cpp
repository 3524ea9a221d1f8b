// Tests of the 1099-B window: opening through the Forms menu, the boxes and their captions, a
// new return's defaults, the save checks with their messages, the exclusive "Reported to IRS"
// boxes, the Form 8949 texts, totals with the 1096 figures and the verify lines of a form whose
// amounts may be losses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099b/fmB.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace bwindowtest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic recipient.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true},       {"Description", "100 XYZ"}};

using BWindowTest = formtest::FormWindowTest<TfvB, &fvB, fi1099B>;

// Goes through the menu action, where the other tests call OpenWindow, so this is the one that
// proves the menu leads here. The global fvB is read only after the ASSERT succeeds, because a
// failed opening could leave no window to inspect.
TEST_F(BWindowTest, FormsMenuOpensTheWindowOnItsOwnTable) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvB->txForm->tableName(), "T00BABC");
  EXPECT_TRUE(fvB->txForm->active());
  // No returns are added in this test, so the record label must show its empty-file text, while
  // the table itself is already open.
  EXPECT_EQ(fvB->lbRecNo->text(), "File is empty");
  EXPECT_EQ(fvB->FormName, "1099-B");
  EXPECT_EQ(fvB->TypeOfReturn, "B");
  EXPECT_EQ(fvB->RecipientNoun, "recipient");
  EXPECT_EQ(fvB->windowTitle(), "1099-B - ABC");
  EXPECT_EQ(fvB->FormPasswordColumn(), "PasswordB");
  // The order-by menu is searched for one entry instead of being compared whole, so further sort
  // orders can be added without breaking this test.
  QStringList order;
  for (QAction* a : fvB->muMainOrderBy->actions()) order << a->text();
  EXPECT_TRUE(order.contains("Recipient Name"));
}

// The captions of the form's own boxes, typed from the form's table of boxes.
TEST_F(BWindowTest, BoxesCarryTheFormsCaptionsAndControls) {
  // ASSERT_TRUE ends the test when no window comes back, since everything below dereferences w.
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    const char* control;
    const char* caption;  // the first line of its box's caption
  };
  // Two controls may share one box and so repeat its caption, as chShortTerm and chLongTerm do for
  // box 2. Trailing blanks, as in "8 Profit or loss realized in ", count, because the comparison
  // is exact.
  const Case cases[] = {{"chSecondTINNotice", "2nd TIN"},
                        {"coCFSP", "CFSP"},
                        {"edDeliveryPoint", "USPS DP"},
                        {"chForeign", "Foreign"},
                        {"edCusip", "CUSIP number"},
                        {"co8949", "Applicable check box on Form 8949"},
                        {"edDescription", "1a Description of property"},
                        {"edAcquired", "1b Date acquired"},
                        {"edDisposed", "1c Date sold or disposed"},
                        {"edProceeds", "1d Proceeds"},
                        {"edCost", "1e Cost or other basis"},
                        {"coCode", "1f Code, if any"},
                        {"edAdjustments", "1g Adjustments"},
                        {"chShortTerm", "2 Type of gain or loss:"},
                        {"chLongTerm", "2 Type of gain or loss:"},
                        {"chBasisReported", "3 Basis reported to IRS"},
                        {"edFederal", "4 Federal income tax withheld"},
                        {"chNoncovered", "5 Noncovered security"},
                        {"chGP", "6 Reported to IRS:"},
                        {"chGPLC", "6 Reported to IRS:"},
                        {"chLossNotAllowed", "7 Loss not allowed based"},
                        {"edProfit", "8 Profit or loss realized in "},
                        {"edUnrealLastYear", "9 Unrealized profit or loss on"},
                        {"edUnrealThisYear", "10 Unrealized profit or loss on"},
                        {"edAggregate", "11 Aggregate profit or loss"},
                        {"edBartering", "13 Bartering"},
                        {"coPayerState1", "14 State # 1"},
                        {"dblbPayerState1ID", "15 State #1 ID number"},
                        {"edState1Tax", "16 State #1 tax withheld"},
                        {"coPayerState2", "14 State # 2"},
                        {"dblbPayerState2ID", "15 State #2 ID number"},
                        {"edState2Tax", "16 State #2 tax withheld"}};
  // The control name is streamed into each check, since the failing line number would be the same
  // for every row of the table.
  for (const Case& c : cases) {
    QWidget* control = w->Control(c.control);
    ASSERT_TRUE(control) << c.control;
    QString caption;
    // Climbs from the control towards the window and stops at the nearest panel whose caption is
    // not empty. Plain widgets and panels without a caption are passed over, so a control may be
    // nested deeper than its box. If no captioned panel is found, caption stays empty and the
    // comparison below fails.
    for (QWidget* p = control->parentWidget(); p && caption.isEmpty(); p = p->parentWidget())
      if (auto* panel = qobject_cast<TTaxPanel*>(p)) caption = panel->Caption();
    // Captions can run over several lines; section with 0, 0 keeps the text before the first line
    // break, or the whole caption if there is none.
    EXPECT_EQ(caption.section('\n', 0, 0), c.caption) << c.control;
  }
  // Lists a combo box's entries in order. A missing control or one that is not a combo box gives
  // an empty list through the null test in the loop condition, so the comparison fails instead of
  // the test crashing.
  auto items = [&](const char* name) {
    QStringList out;
    auto* combo = qobject_cast<QComboBox*>(w->Control(name));
    for (int i = 0; combo && i < combo->count(); ++i) out << combo->itemText(i);
    return out;
  };
  // Both lists begin with an empty entry, which lets the user leave the code blank, and their
  // order is part of the check.
  EXPECT_EQ(items("co8949"), QStringList({"", "A", "B", "D", "E", "X"}));
  EXPECT_EQ(items("coCode"), QStringList({"", "W", "C", "D"}));
  // The hints, typed from the form's list of hints, and the dates shown with four-digit years.
  const std::pair<const char*, const char*> hints[] = {
      {"edCusip",
       "For transactional reporting by brokers, enter the CUSIP (Committee on Uniform Security "
       "Identification Procedures) number of the obligation."},
      {"chGP", "Gross proceeds"},
      {"chGPLC", "Gross proceeds less commissions and option premiums"},
      {"edProfit", "Enter losses as a negative number"},
      {"edAggregate", "Enter losses as a negative number"}};
  // Control() is dereferenced without a null test here; that holds because each of these five
  // names was already asserted in the caption loop. A hint for a control outside that table would
  // need its own check.
  for (const auto& [control, hint] : hints)
    EXPECT_EQ(w->Control(control)->toolTip(), hint) << control;
  // The cast also proves that each date box is a DbDateEdit, which is needed to ask for its
  // display format.
  for (const char* date : {"edAcquired", "edDisposed"}) {
    auto* e = qobject_cast<fvui::DbDateEdit*>(w->Control(date));
    ASSERT_TRUE(e) << date;
    EXPECT_EQ(e->displayFormat(), "MM/DD/YYYY") << date;
  }
  // Gathers the text of every label below the panel, at any depth. One label must equal the OMB
  // text in full; on failure the joined list shows what was there.
  QStringList omb;
  for (QLabel* l : w->pnOMBInformation->findChildren<QLabel*>()) omb << l->text();
  EXPECT_TRUE(omb.contains("OMB No. 1545-0715")) << omb.join('|').toStdString();
}

// Reads the defaults straight from the inserted record, before any control is touched, so they
// come from starting the new return and not from user input.
TEST_F(BWindowTest, ANewReturnHasEveryBoxClearAndEveryAmountZero) {
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  // Null is tested apart from the value, because a field that was never set could also read as
  // false and hide a missing default. The amounts below are treated the same way.
  for (const char* f : {"SecondTINNotice", "ShortTerm", "LongTerm", "Gp", "Gplc", "LossNotAllowed",
                        "Noncovered", "BasisReported", "Foreign", "Void"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  }
  // These are the same eleven amounts that the totals test adds up, so a new amount field belongs
  // in both lists.
  for (const char* f : {"Proceeds", "Cost", "Federal", "Adjustments", "Profit", "UnrealLastYear",
                        "UnrealThisYear", "Aggregate", "Bartering", "State1Tax", "State2Tax"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  EXPECT_TRUE(t.fieldByName("CB8949").asString().isEmpty());
  EXPECT_TRUE(t.fieldByName("Code").asString().isEmpty());
  // An invalid date stands for an empty one: unlike the boxes and amounts, the dates get no
  // default value.
  EXPECT_FALSE(t.fieldByName("Acquisition").asDate().isValid());
  EXPECT_FALSE(t.fieldByName("Disposition").asDate().isValid());
  // Drops the unsaved insert, so the test ends without posting a return.
  t.cancel();
}

TEST_F(BWindowTest, ReportedToIrsAndTypeOfGainBoxesExcludeEachOther) {
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  struct Pair {
    const char* first;
    const char* firstField;
    const char* second;
    const char* secondField;
  };
  // Both pairs run on the same unsaved return, one after the other; each ends with its two boxes
  // clear.
  for (const Pair& p : {Pair{"chGP", "Gp", "chGPLC", "Gplc"},
                        Pair{"chShortTerm", "ShortTerm", "chLongTerm", "LongTerm"}}) {
    auto* a = qobject_cast<QAbstractButton*>(w->Control(p.first));
    auto* b = qobject_cast<QAbstractButton*>(w->Control(p.second));
    ASSERT_TRUE(a && b) << p.first;
    // The clicks run a, b, a, a, and the checks read the table's fields, not the buttons, so each
    // click must reach the record at once. For box 6: Gp is set; then Gplc is set and Gp cleared;
    // then Gp is set again and Gplc cleared; the last click clears Gp and must not bring Gplc
    // back.
    a->click();
    EXPECT_TRUE(w->txForm->fieldByName(p.firstField).asBoolean()) << p.first;
    b->click();
    EXPECT_TRUE(w->txForm->fieldByName(p.secondField).asBoolean()) << p.second;
    EXPECT_FALSE(w->txForm->fieldByName(p.firstField).asBoolean()) << p.first;
    // Repeats the exclusion in the other direction, since clearing the first box from the second
    // does not prove the reverse.
    a->click();
    EXPECT_FALSE(w->txForm->fieldByName(p.secondField).asBoolean()) << p.second;
    // Both may be clear.
    a->click();
    EXPECT_FALSE(w->txForm->fieldByName(p.firstField).asBoolean()) << p.first;
    EXPECT_FALSE(w->txForm->fieldByName(p.secondField).asBoolean()) << p.second;
  }
  w->txForm->cancel();
}

TEST_F(BWindowTest, Form8949TextsFollowTheCode) {
  struct Case {
    const char* code;
    QStringList texts;
  };
  // The three texts are the code itself and two lines of wording. For "X" the last two form one
  // sentence split in half, and an empty code must give three empty texts.
  const Case cases[] = {{"A", {"A", "SHORT-TERM", "REPORTED TO IRS"}},
                        {"B", {"B", "SHORT-TERM", "NOT REPORTED TO IRS"}},
                        {"D", {"D", "LONG-TERM", "REPORTED TO IRS"}},
                        {"E", {"E", "LONG-TERM", "NOT REPORTED TO IRS"}},
                        {"X", {"X", "CANNOT DETERMINE", "THE BOX TO CHECK"}},
                        {"", {"", "", ""}}};
  std::vector<Values> rows;
  // Name1 is set to the code too. For the last case this leaves the name empty, which the window's
  // save check would refuse; it works because the rows are added before the window opens.
  for (const Case& c : cases) rows.push_back(With(kGood, {{"CB8949", c.code}, {"Name1", c.code}}));
  AddReturns(rows);
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  for (const Case& c : cases) {
    // The texts are read from the current record, so each return has to be located first. Every
    // code, the empty one included, occurs in one row only, so the search cannot stop on the wrong
    // return.
    ASSERT_TRUE(t.locate("CB8949", {QString::fromLatin1(c.code)})) << c.code;
    EXPECT_EQ(QStringList({t.fieldByName("CB8949A").asString(), t.fieldByName("CB8949B").asString(),
                           t.fieldByName("CB8949C").asString()}),
              c.texts)
        << c.code;
  }
}

TEST_F(BWindowTest, EditInTheLocateDialogGoesToTheForm8949Box) {
  AddReturns({With(kGood, {{"TIN", "111223333"}}), With(kGood, {{"TIN", "222334444"}})});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is set up before the menu click, because the dialog is opened and handled within
  // that click. The callback presses the dialog's first extra button; its static_cast is unchecked
  // and relies on the dialog being a DbLookupDialog.
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) { static_cast<fvui::DbLookupDialog&>(d).userButton(0)->click(); },
      "LocateDialog");
  w->muMainFileLocateClick();
  script.verify();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  // focusWidget() gives the child that last received focus within the window, so this works even
  // when the window is not the active one, as in a test run without a desktop.
  EXPECT_EQ(w->focusWidget(), w->Control("co8949"));
  w->txForm->cancel();
}

using formtest::SaveCase;

// Adds a SaveCase parameter to the window fixture, so every row of the table below runs as a
// separate test with its own SetUp.
class BSaveTest : public BWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(BSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood, true); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// In these rows 2 with kBrowse goes with a return that was posted, and 1 with kInsert with a
// refused one that stays open for correction. DuplicateTinAbort is the exception: 1 with kBrowse,
// as the new return is dropped. The first flag is true in the corrections cases, the second in the
// duplicate TIN cases, and the answer is kNone unless a question is asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", 2, kBrowse},
        // Losses and an empty description are kept: the form has no check of its own.
        SaveCase{"LossesAndNoDescription",
                 With(kGood, {{"Description", ""},
                              {"Proceeds", "-10.00"},
                              {"Profit", "-250.00"},
                              {"Aggregate", "-1.00"}}),
                 false, false, kNone, "", 2, kBrowse},
        // The window leaves the Form 8949 box, the term boxes and the withholding to the user
        // and to Verify: none of them stops a save.
        SaveCase{"Form8949CodeWithItsTerm",
                 With(kGood, {{"CB8949", "D"}, {"LongTerm", true}, {"BasisReported", true}}), false,
                 false, kNone, "", 2, kBrowse},
        SaveCase{"BothTermBoxesSetElsewhereAreKept",
                 With(kGood, {{"ShortTerm", true}, {"LongTerm", true}, {"CB8949", "X"}}), false,
                 false, kNone, "", 2, kBrowse},
        SaveCase{"NegativeWithholdingAndBarteringAreLeftToVerify",
                 With(kGood, {{"Federal", "-1.00"}, {"Bartering", "-2.00"}}), false, false, kNone,
                 "", 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.", 1, kInsert},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.", 1, kInsert},
        SaveCase{"NAWithoutTin", With(kGood, {{"TINType", "N/A"}, {"TIN", ""}}), false, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", 1, kInsert},
        SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", 1, kInsert},
        SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", 1, kInsert},
        SaveCase{"ForeignNeedsNoState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}),
                 false, false, kNone, "", 2, kBrowse},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", 1, kInsert},
        SaveCase{"CorrectionsSkipRequiredFields",
                 With(kGood, {{"CorrectedG", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", 2, kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kInsert},
        SaveCase{"DuplicateTinAbortDropsTheReturn", With(kGood, {{"TIN", "111223333"}}), false,
                 true, fvui::DialogResult::Abort, "Insert aborted at the user's request.", 1,
                 kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Holds one set of four returns for both the totals and the verify test, so changing an amount
// here alters the expected figures in both.
class BTotalsTest : public BWindowTest {
 protected:
  // The base SetUp runs first, and the client's details and the returns are then put on top of
  // what it prepares.
  void SetUp() override {
    BWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "BROKER"},
               {"Street1", "1 WALL ST"},
               {"City", "NEW YORK"},
               {"State", "NY"},
               {"Zip", "10005"}});
    // The third return is void and has large values, so counting it by mistake would show at once:
    // proceeds would be 5980.00 instead of 980.00 and the TIN hash 1300000006. The second is not
    // marked for the 1096. The fourth has no account, a blank description and negative amounts for
    // the verify test.
    AddReturns({
        With(kGood, {{"TIN", "100000001"},
                     {"Proceeds", "1000.00"},
                     {"Cost", "1200.00"},
                     {"Adjustments", "15.50"},
                     {"Federal", "24.00"},
                     {"Profit", "-300.00"},
                     {"UnrealLastYear", "-40.00"},
                     {"UnrealThisYear", "60.00"},
                     {"Aggregate", "-280.00"},
                     {"Bartering", "0"},
                     {"State1Tax", "5.00"},
                     {"Account", "A1"}}),
        With(kGood, {{"TIN", "100000002"},
                     {"Proceeds", "-20.00"},
                     {"Bartering", "250.00"},
                     {"State2Tax", "1.25"},
                     {"Account", "A2"},
                     {"Summary", false}}),
        With(kGood, {{"TIN", "999999999"}, {"Proceeds", "5000.00"}, {"Void", true}}),
        With(kGood, {{"TIN", "100000004"},
                     {"Description", " "},
                     {"Federal", "-1.00"},
                     {"Bartering", "-2.00"},
                     {"Cost", "-3.00"}}),
    });
  }
};

TEST_F(BTotalsTest, TotalsAddEveryAmountAndThe1096TakesProceedsAndBartering) {
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  // The reply must be in place before the totals are asked for, since the question comes up during
  // that call.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 3);
  // The hash is the plain sum of the TINs that are not void: 100000001 + 100000002 + 100000004.
  EXPECT_EQ(w->TinHash, 300000007);
  // Amounts a return does not give add nothing, and negative ones are subtracted: Cost is 1200.00
  // - 3.00 = 1197.00, and Bartering is 0 + 250.00 - 2.00 = 248.00.
  const std::map<QString, QString> sums = {
      {"Proceeds", "980.00"},      {"Cost", "1197.00"},      {"Adjustments", "15.50"},
      {"Federal", "23.00"},        {"Profit", "-300.00"},    {"UnrealLastYear", "-40.00"},
      {"UnrealThisYear", "60.00"}, {"Aggregate", "-280.00"}, {"Bartering", "248.00"},
      {"State1Tax", "5.00"},       {"State2Tax", "1.25"}};
  for (const auto& [column, sum] : sums)
    EXPECT_EQ(w->TotalsByColumn.value(column).toFixed(2), sum) << column.toStdString();
  // The sizes must match as well, so a column that is totalled but not listed above fails the
  // test.
  EXPECT_EQ(w->TotalsByColumn.size(), static_cast<int>(sums.size()));
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "23.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1228.00");  // 980.00 + 248.00
  EXPECT_TRUE(script.texts().contains(
      "Total forms tallied = 3\r\rHash of TIN: 300000007\r\rReview totals in each box before "
      "clicking OK."));
  // The void return is left out of the tally but must still be on file afterwards.
  EXPECT_EQ(ReturnCount(), 4);

  // The 1096 figures count only the returns marked for the 1096.
  w->QuietTotals = true;
  // No second reply is set up for this run. Leaving out the second return takes away -20.00 +
  // 250.00 = 230.00, which brings 1228.00 down to 998.00; the tax stays at 23.00 because that
  // return has no withholding.
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "23.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "998.00");  // 1000.00 - 2.00
  script.verify();
}

TEST_F(BTotalsTest, VerifyHoldsOnlyTaxAndBarteringToZeroAndAsksForADescription) {
  // With CFSP on for the client, each return that is not void gets the line about a missing CFSP
  // code, since none of them has one.
  SetClient({{"CFSP", true}});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // The lines run return by return. The void return yields none but keeps its number, so the list
  // goes from 2 to 4. A description of one blank counts as missing.
  const QStringList expected = {
      "ID # 1: A Combined Federal State Code (CFSP) may be required",
      "ID # 2: A Combined Federal State Code (CFSP) may be required",
      "ID # 4: A Combined Federal State Code (CFSP) may be required",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: Field \"Federal\" must not be negative",
      "ID # 4: Field \"Bartering\" must not be negative",
      "ID # 4: A description should be supplied",
  };
  // Equality also proves what is not reported: the Profit of -300.00 on return 1, the Proceeds of
  // -20.00 on return 2 and the Cost of -3.00 on return 4 pass without a line.
  EXPECT_EQ(w->VerifyLines(), expected);
  EXPECT_EQ(w->VerifyNonVoidCount, 3);
  script.verify();
}

}  // namespace
}  // namespace bwindowtest
