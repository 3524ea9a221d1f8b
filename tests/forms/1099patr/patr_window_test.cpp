// Tests of the 1099-PATR window: opening through the Forms menu, its boxes in tab order with
// their captions, the "Type of credit" label, the payer block's font size, a new return's
// defaults, the save checks with their messages, totals with the 1096 figures and the
// "= TOTAL CREDITS" line, and verify with its negative-amount lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099patr/fmPATR.h"
#include "platform/db/Table.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/forms/common/form_window_fixture.h"

namespace patrtest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic recipient.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true}};

// The ten amounts of the form, box 1 to box 10.
const char* const kAmounts[] = {"Patronage",           "NonPatronage",
                                "PerUnitRetain",       "Federal",
                                "Redemption",          "DomesticDeduction",
                                "InvestmentCredit",    "WorkOpportunityCredit",
                                "PatronAMTAdjustment", "Box10"};

using PatrWindowTest = formtest::FormWindowTest<TfvPATR, &fvPATR, fi1099PATR>;

// Opens the window from the menu, then checks what depends on the chosen payer (table name, title)
// and what is fixed for the form (return type, password column, menus). The payer's id, ABC, ends
// the table name and the title.
TEST_F(PatrWindowTest, FormsMenuOpensTheWindowOnItsOwnTable) {
  TfvPATR* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txForm->tableName(), "T007ABC");
  EXPECT_TRUE(w->txForm->active());
  EXPECT_EQ(w->FormName, "1099-PATR");
  EXPECT_EQ(w->TypeOfReturn, "7");
  EXPECT_EQ(w->windowTitle(), "1099-PATR - ABC");
  EXPECT_EQ(w->FormPasswordColumn(), "Password7");
  QStringList order;
  // The ampersands that mark menu access keys are stripped, so the list compares plain captions in
  // menu order.
  for (QAction* a : w->muMainOrderBy->actions()) order << a->text().remove('&');
  EXPECT_EQ(order, QStringList({"Account", "Apartment", "Name Control", "Natural Order",
                                "Recipient Name", "Taxpayer ID", "Zip Code"}));
  // The IRSTAX import item of this window is written with a small "f".
  w->muMainFileClick();
  // An item with an empty key sequence must exist without a shortcut, so giving CFSP Exception
  // Report a key would fail the test just as losing one of the others would.
  const struct {
    const char* caption;
    QKeySequence key;
  } items[] = {{"ASCII Text File...", QKeySequence(Qt::CTRL | Qt::Key_A)},
               {"IRSTAX file...", QKeySequence(Qt::CTRL | Qt::Key_I)},
               {"Electronic Reporting...", QKeySequence(Qt::CTRL | Qt::Key_E)},
               {"CFSP Exception Report", QKeySequence()}};
  for (const auto& i : items) {
    QAction* a = w->MenuItem(i.caption);
    // Stops here when the caption is not found, because the next check reads the shortcut through
    // this pointer.
    ASSERT_TRUE(a) << i.caption;
    EXPECT_EQ(a->shortcut(), i.key) << i.caption;
  }
  // With the small "f" spelling found above, this shows that the capital spelling is not on the
  // menu as well, so the lookup has to be case-sensitive.
  EXPECT_FALSE(w->MenuItem("IRSTAX File..."));
}

// Walks the boxes of PatrDescription in their order and asks the window for each panel's caption.
// The order compared is therefore that of the description, and the trailing space after box 3 and
// the line breaks in boxes 5 and 6 count as part of the captions.
TEST_F(PatrWindowTest, BoxesStandInTabOrderWithTheirCaptions) {
  // The boxes as the 1099-PATR form shows them, typed from the form.
  const QStringList expected = {"TIN Type",
                                "RECIPIENT'S ID Number",
                                "RECIPIENT'S name",
                                "NAME CTRL",
                                "Street address",
                                "APT.",
                                "City",
                                "State",
                                "Zip Code",
                                "Zip Ext.",
                                "Account number",
                                "CFSP",
                                "Foreign",
                                "USPS DP",
                                "2nd TIN",
                                "1 Patronage dividends",
                                "2 Nonpatronage distributions",
                                "3 Per-unit retain allocations ",
                                "4 Federal income tax withheld",
                                "5 Redemption of nonqualified\nnotices and retain allocation",
                                "6 Domestic production\nactivities deduction",
                                "7 Investment credit",
                                "8 Work opportunity credit",
                                "9 Patron's AMT adjustment",
                                "10 Other credits"};
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  QStringList shown;
  for (const fvform::TBoxDescription& b : PatrDescription().Boxes) {
    TTaxPanel* p = w->Box(b.Name);
    // A box that is described but not built ends the test here, before its caption is read through
    // a null panel.
    ASSERT_TRUE(p) << b.Name.toStdString();
    shown << p->Caption();
  }
  EXPECT_EQ(shown, expected);
  // Each money box edits its own column.
  const struct {
    const char* control;
    const char* field;
  } edits[] = {{"edPatronage", "Patronage"},
               {"edNonPatronage", "NonPatronage"},
               {"edPerUnitRetain", "PerUnitRetain"},
               {"edFederal", "Federal"},
               {"edRedemption", "Redemption"},
               {"edDomestic", "DomesticDeduction"},
               {"edInvestmentCredit", "InvestmentCredit"},
               {"edWorkOpportunity", "WorkOpportunityCredit"},
               {"edPatronAMTAdjustment", "PatronAMTAdjustment"},
               {"edBox10", "Box10"},
               {"edBox10Type", "Box10Type"}};
  // Control names do not always match their columns: edDomestic edits DomesticDeduction and
  // edWorkOpportunity edits WorkOpportunityCredit. Pairing them explicitly catches a box that
  // saves into its neighbour's column.
  for (const auto& e : edits) {
    // Without this flag a control absent from the description would pass unnoticed, since the
    // column check inside the loops would never run.
    bool found = false;
    for (const fvform::TBoxDescription& b : PatrDescription().Boxes)
      for (const fvform::TBoxControl& c : b.Controls)
        if (c.Name == e.control) {
          found = true;
          EXPECT_EQ(c.Field, e.field) << e.control;
        }
    EXPECT_TRUE(found) << e.control;
    // The description alone is not enough: the window must also have created the control.
    EXPECT_TRUE(w->Control(e.control)) << e.control;
  }
}

// Sends a real mouse click to the label and checks where the keyboard focus lands, so the whole
// path from label to edit is covered.
TEST_F(PatrWindowTest, TheTypeOfCreditLabelFocusesItsEdit) {
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  w->show();
  w->activateWindow();
  auto* label = w->findChild<QLabel*>("Label3");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Type of credit (F1 for Help)");
  // Focus starts in another box, so the final check cannot pass merely because the credit type
  // edit already had it.
  w->Control("edPatronage")->setFocus();
  // A click is a press followed by a release, and both go to the same point just inside the label,
  // so the test works whichever of the two moves the focus.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &click);
  }
  // Lets queued events run before the focus is read, in case the change does not happen within the
  // mouse event itself.
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->focusWidget());
  EXPECT_EQ(w->focusWidget()->objectName(), "edBox10Type");
}

// The first case makes five lines (two names, two streets, the city line) and expects 8 points;
// the second makes three and expects 10.
TEST_F(PatrWindowTest, ThePayerBlockIsSmallerWithMoreThanFourLines) {
  struct Case {
    const char* what;
    Values client;
    int points;
  };
  const Case cases[] = {
      {"two names, two streets and a city",
       {{"Name1", "CO-OP"},
        {"Name2", "FARM SUPPLY"},
        {"Street1", "1 GRAIN RD"},
        {"Street2", "SUITE 4"},
        {"City", "AMES"},
        {"State", "IA"},
        {"Zip", "50010"}},
       8},
      {"one name and one street",
       {{"Name1", "CO-OP"},
        {"Name2", ""},
        {"Street1", "1 GRAIN RD"},
        {"Street2", ""},
        {"City", "AMES"},
        {"State", "IA"},
        {"Zip", "50010"}},
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The client is stored before the window opens. The second case blanks Name2 and Street2
    // explicitly, so its line count does not depend on what the first case left behind.
    SetClient(c.client);
    TfvPATR* w = OpenWindow();
    ASSERT_TRUE(w);
    w->RefreshPayerHeader();
    EXPECT_EQ(w->memoClientInformation->font().pointSize(), c.points);
    // Each case gets a window of its own, so a font size set for one payer cannot carry over to
    // the next.
    CloseWindow();
  }
}

// Reads the defaults straight from the record being inserted, before anything is typed or posted.
TEST_F(PatrWindowTest, ANewReturnGetsEveryDefault) {
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  // The checks below only mean something on a fresh record, so the test stops if the New command
  // did not start an insert.
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : kAmounts) {
    // Null is checked apart from zero because a new return must hold a real 0 in each amount, and
    // a null could otherwise pass as one.
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  EXPECT_TRUE(t.fieldByName("Box10Type").asString().isEmpty());
  for (const char* f :
       {"SecondTINNotice", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  // 30 December 1899 is day zero of the OLE date count, so a date stored as 0 is accepted as
  // blank, just like a null.
  for (const char* f : {"B1Date", "B2Date"})
    EXPECT_TRUE(t.fieldByName(f).isNull() || t.fieldByName(f).asDate() == QDate(1899, 12, 30)) << f;
  // Only the length is checked, not the value: 32 characters is a GUID written as bare hex digits.
  EXPECT_EQ(t.fieldByName("RGuid").asString().size(), 32);
  // Drops the unposted record so that the window is not closed in the middle of an insert.
  t.cancel();
}

using formtest::SaveCase;

// Joins the window fixture with a parameter, so each save case runs as its own test with a fresh
// SetUp.
class PatrSaveTest : public PatrWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(PatrSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// In the cases below, a save that goes through is paired with a count of 2 and Browse, and a
// refused one with a count of 1 and Insert: the record stays open for correction.
const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// Each case starts from kGood and changes only what it is about, so a refusal can be traced to
// that change. The first flag is true only in the two correction cases and the second only in the
// two duplicate ones. The case name becomes part of the test name, so it must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatrSaveTest,
    ::testing::Values(
        SaveCase{"Complete",
                 With(kGood, {{"Patronage", "10.00"}, {"Box10", "3"}, {"Box10Type", "FUEL"}}),
                 false, false, kNone, "", "", 2, kBrowse},
        // Amounts are not checked at save: a negative one saves (Verify reports it).
        SaveCase{"NegativeAmountSaves", With(kGood, {{"Redemption", "-3"}}), false, false, kNone,
                 "", "", 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", "", 1, kInsert},
        SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", "", 1, kInsert},
        SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", "", 1, kInsert},
        SaveCase{"ForeignNeedsNoState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}),
                 false, false, kNone, "", "", 2, kBrowse},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", "", 1, kInsert},
        SaveCase{"CorrectionsSkipRequiredFields",
                 With(kGood, {{"CorrectedG", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 kNone, "", "", 2, kBrowse},
        SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", "", 2,
                 kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", "", 1,
                 kInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// --- totals and verify

// A prompter that also notes a value of the window each time a box is shown.
class TotalsPrompter : public fvui::ScriptedPrompter {
 public:
  // May be left empty, in which case nothing is noted and the prompter acts as a plain scripted
  // one.
  std::function<QString()> seen;
  QStringList shown;

 protected:
  // The value is noted before the scripted answer is returned, because the window carries on after
  // the answer and may have dropped the record by then.
  fvui::DialogResult doMessage(const fvui::MessageRequest& request) override {
    if (seen) shown << seen();
    return ScriptedPrompter::doMessage(request);
  }
};

class PatrTotalsTest : public PatrWindowTest {
 protected:
  // Builds four returns whose sums show which of them each pass includes.
  void SetUp() override {
    PatrWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "FARM CO-OP"},
               {"Street1", "1 GRAIN RD"},
               {"City", "AMES"},
               {"State", "IA"},
               {"Zip", "50010"}});
    // Every amount of the first return is its box number; the second adds cents and a negative
    // box 9; the third is void; the fourth is not in the 1096.
    Values first = With(kGood, {{"TIN", "100000001"}, {"Account", "A1"}, {"CFSP", "AZ"}});
    // Relies on kAmounts being in box order: Patronage gets 1, Federal 4 and Box10 gets 10.
    // Distinct values make a swapped column visible in the sums.
    for (int i = 0; i < 10; ++i) first[kAmounts[i]] = QString::number(i + 1);
    AddReturns({first,
                With(kGood, {{"TIN", "100000002"},
                             {"Account", "A2"},
                             {"CFSP", "AZ"},
                             {"Patronage", "0.50"},
                             {"Federal", "0.25"},
                             {"PatronAMTAdjustment", "-1.00"}}),
                With(kGood, {{"TIN", "100000003"}, {"Void", true}, {"Patronage", "999"}}),
                With(kGood, {{"TIN", ""},
                             {"TINType", "N/A"},
                             {"Summary", false},
                             {"Redemption", "100"},
                             {"Box10", "7"}})});
  }
};

// The void return's 999 is left out, while the fourth return counts here although it is not marked
// for the 1096. Redemption is thus 5 + 100 = 105.00, Box10 is 10 + 7 = 17.00, and the negative box
// 9 is subtracted: 9 - 1 = 8.00.
TEST_F(PatrTotalsTest, TotalsSumEveryBoxAndGiveThe1096Figures) {
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  // The totals record shows the sums with "= TOTAL CREDITS" in the type of credit while the
  // user reviews them.
  TotalsPrompter review;
  review.setAcceptNotices(true);
  review.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  // Runs while a box is on screen, so it reads whichever record the table is on at that moment,
  // which should be the totals record.
  review.seen = [w] { return w->txForm->fieldByName("Box10Type").asString(); };
  {
    // Replaces the fixture's prompter for this block only; the quiet pass further down runs with
    // the fixture's own again.
    fvui::ScopedPrompter use(review);
    w->muMainFileTotalsClick();
  }
  review.verify();
  EXPECT_EQ(review.shown, QStringList({"= TOTAL CREDITS", "= TOTAL CREDITS"}));
  EXPECT_EQ(w->SummaryFormCount, 3);
  // The hash is the sum of the taxpayer ids: 100000001 + 100000002 = 200000003. The void return's
  // id is left out and the blank one adds nothing.
  EXPECT_EQ(w->TinHash, 200000003);
  const std::map<QString, QString> sums = {
      {"Patronage", "1.50"},           {"NonPatronage", "2.00"},
      {"PerUnitRetain", "3.00"},       {"Federal", "4.25"},
      {"Redemption", "105.00"},        {"DomesticDeduction", "6.00"},
      {"InvestmentCredit", "7.00"},    {"WorkOpportunityCredit", "8.00"},
      {"PatronAMTAdjustment", "8.00"}, {"Box10", "17.00"}};
  for (const auto& [column, sum] : sums)
    EXPECT_EQ(w->TotalsByColumn.value(column).toFixed(2), sum) << column.toStdString();
  // Guards against an extra column being totalled, which the loop over the expected sums would not
  // notice.
  EXPECT_EQ(w->TotalsByColumn.size(), 10);
  // The 1096: box 4 withheld; boxes 1, 2, 3 and 5 reported.
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "4.25");
  // 1.50 + 2.00 + 3.00 + 105.00 = 111.50, from boxes 1, 2, 3 and 5.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "111.50");
  // The totals record is not kept.
  EXPECT_EQ(ReturnCount(), 4);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);

  // The quiet pass of the 1096 counts only the returns marked for it.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  // The fourth return drops out, leaving two. Its 100 in box 5 goes too, so the amount is 1.50 +
  // 2.00 + 3.00 + 5.00 = 11.50, which also shows that the figures start again from zero on each
  // run.
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "11.50");
  script.verify();
}

// Lines come out return by return, and within a return in the order TIN, account, CFSP. The first
// return is complete and gives none, and the void third gives none although it lacks an account
// and a CFSP code.
TEST_F(PatrTotalsTest, VerifyChecksAccountThenCfspThenNegativeAmounts) {
  // The payer is made a CFSP filer for the sake of the line about the missing code; only the
  // fourth return lacks one among those not void.
  SetClient({{"CFSP", true}});
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // One of the three returns that are not void has no TIN, hence 33.33%. The empty string is the
  // blank line between the findings and the closing summary, and it is compared like the rest.
  const QStringList expected = {
      "ID # 2: Field \"PatronAMTAdjustment\" must not be negative",
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: A Combined Federal State Code (CFSP) may be required",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 33.33%",
  };
  EXPECT_EQ(w->VerifyLines(), expected);
  script.verify();
}

}  // namespace
}  // namespace patrtest
