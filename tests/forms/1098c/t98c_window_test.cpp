// Tests of the 1098-C window as a user reaches it: the Forms menu opens it, a new return's
// defaults (no dates, amounts zero, every certification clear), the save checks with their exact
// messages, the Order By menu with "Vehicle ID" and without "Account", the box 7 panel's colour,
// the verify lines of the vehicle and the totals for the 1096.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

#include "controls/TaxPanel.h"
#include "forms/1098c/fmT98C.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98cwindowtest {
namespace {

using formtest::SaveCase;
using formtest::Values;
using formtest::With;
using fvdb::DatasetState;
using fvui::DialogResult;

// Drives the 1098-C window through its menus and handlers, then compares what the table, menus,
// verify lines and totals hold with exact expected values. kGood is a return that an ordinary
// client can save unchanged, and the cases derive their data from it with With, so a case differs
// from it just in the fields it names. Tests that need stored returns call AddReturns before
// OpenWindow, and replies to message boxes are queued on script before the click that raises them.
// The save checks are table-driven: a SaveCase row goes to RunSaveCase together with kGood.
const Values kGood = {{"TINType", "SSN"},
                      {"TIN", "123456789"},
                      {"Name1", "DAN DONOR"},
                      {"Street", "2 ELM ST"},
                      {"City", "SPRINGFIELD"},
                      {"State", "IL"},
                      {"Zip", "62701"},
                      {"Summary", true},
                      {"Box1", QDate(2015, 3, 1)},
                      {"Box3", "1HGCM82633A004352"}};

// The template arguments pick the window class, the fvT98C variable and the form id, so inherited
// helpers such as OpenFromFormsMenu, OpenWindow and AddReturns act on this form without being told
// which one.
class T98CWindowTest : public formtest::FormWindowTest<TfvT98C, &fvT98C, fi1098C> {};

TEST_F(T98CWindowTest, FormsMenuOpensTheWindowWithTheVehicleOrder) {
  TfvT98C* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txForm->tableName(), "T00XABC");
  EXPECT_EQ(w->FormName, "1098-C");
  EXPECT_EQ(w->RecipientNoun, "donor");
  EXPECT_EQ(w->Box("pnPayerTIN")->Caption(), "DONEE'S Federal ID Number");
  EXPECT_EQ(w->Box("pnBox1")->Caption(), "1 Date of contribution");
  // Null is the passing result here: the window must have no account edit at all, which agrees
  // with the missing "Account" entry in the order list below.
  EXPECT_EQ(w->Control("edAccount"), nullptr);
  QStringList order;
  // Separators are left out because their text would add entries to the list. The comparison is
  // exact and ordered, so an extra, missing or moved menu entry fails the test.
  for (QAction* a : w->muMainOrderBy->actions())
    if (!a->isSeparator()) order << a->text();
  EXPECT_EQ(order, QStringList({"Apartment", "Donor Name", "Name Control", "Natural Order",
                                "Taxpayer ID", "Vehicle ID", "Zip Code"}));
  // Choosing an order must reach the table itself, so the check reads the index name from txForm
  // and not from the menu.
  w->SetOrderBy("IX_VIN");
  EXPECT_EQ(w->txForm->indexName(), "IX_VIN");
  // No account numbers on this form.
  w->muMainToolsClick();
  // An absent item and a hidden one both pass. The test for null comes first so that isVisible()
  // is not called through a null pointer.
  const QAction* assign = w->MenuItem("Assign Account Numbers...");
  EXPECT_TRUE(!assign || !assign->isVisible());

  // New leaves an unsaved record in Insert state, and the defaults are read from that record
  // before anything is typed or posted.
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), DatasetState::Insert);
  EXPECT_FALSE(T98CDateGiven(t, "Box1"));
  EXPECT_FALSE(T98CDateGiven(t, "Box4b"));
  // stored() is compared instead of formatted text, so the amount itself must be zero and not
  // merely print as 0.00.
  for (const char* f : {"Box4c", "Box6b"})
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  for (const char* f : {"Box4a", "Box5a", "Box5b", "Box6a", "Box6c", "Box7", "Void", "Printed"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  // Cancelling ends the insert, so the blank return is not left pending when the test finishes.
  t.cancel();
}

// Adds the SaveCase parameter to the window fixture, so the plain TEST_F tests above and below do
// not run once per row.
class T98CSaveTest : public T98CWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(T98CSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// A row that posts ends in Browse with a count of 2; a refused one stays in Insert with 1. The
// first flag is true just in the two correction rows and the second just in the two duplicate TIN
// rows. An empty message means that none is expected, and some rows add a title before the count.
// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, T98CSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, DialogResult::None, "", 2, DatasetState::Browse},
        // The vehicle boxes have no rule at posting: Verify reports them.
        SaveCase{"NoDateOfContribution", With(kGood, {{"Box1", QVariant()}}), false, false,
                 DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"NoName", With(kGood, {{"Name1", ""}}), false, false, DialogResult::None,
                 "Field \"Name Line 1\" requires input.", 1, DatasetState::Insert},
        SaveCase{"NoStreet", With(kGood, {{"Street", ""}}), false, false, DialogResult::None,
                 "Field \"Street Address\" requires input.", 1, DatasetState::Insert},
        SaveCase{"DuplicateTinDeclined", With(kGood, {{"TIN", "111223333"}}), false, true,
                 DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 DatasetState::Insert},
        SaveCase{"DuplicateTinAccepted", With(kGood, {{"TIN", "111223333"}}), false, true,
                 DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", 2,
                 DatasetState::Browse},
        SaveCase{"NoState", With(kGood, {{"State", ""}}), false, false, DialogResult::None,
                 "Field \"State\" requires input.", 1, DatasetState::Insert},
        SaveCase{"ForeignWithoutState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "TORONTO ON"}}), false,
                 false, DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"NoTinButSsn", With(kGood, {{"TIN", ""}}), false, false, DialogResult::None,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, DatasetState::Insert},
        SaveCase{"NoTinAndNotAvailable", With(kGood, {{"TIN", ""}, {"TINType", "N/A"}}), false,
                 false, DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"TinButNotAvailable", With(kGood, {{"TINType", "N/A"}}), false, false,
                 DialogResult::None,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.",
                 "Taxpayer ID Error!", 1, DatasetState::Insert},
        SaveCase{"CorrectionWithoutType", kGood, true, false, DialogResult::None,
                 "You must specify either a type \"G\" or type \"C\" correction.", 1,
                 DatasetState::Insert},
        // A corrections client needs no name or street.
        SaveCase{"CorrectionWithoutName",
                 With(kGood, {{"CorrectedG", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 DialogResult::None, "", 2, DatasetState::Browse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(T98CWindowTest, TheBox7PanelIsYellowWhileItsBoxIsTicked) {
  // The two returns differ in TIN and in Box7, so moving from one to the other must change the
  // panel.
  AddReturns({With(kGood, {{"Box7", true}}), With(kGood, {{"TIN", "222333444"}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  w->SetOrderBy("IX_DEFAULT");
  fvdb::Table& t = *w->txForm;
  t.first();
  // Called directly after the move, so the check rests on what this method does with the current
  // record.
  w->UpdateBox7Panel();
  EXPECT_EQ(w->Box("pnBox7")->toolTip(),
            "Do not file Copy A with the IRS\nDo not furnish Copy B with the Donor");
  t.next();
  w->UpdateBox7Panel();
  // The second return has no Box7, so the hint set for the first must be removed: the method has
  // to reset the panel as well as set it.
  EXPECT_EQ(w->Box("pnBox7")->toolTip(), "");
}

TEST_F(T98CWindowTest, VerifyNamesTheMissingDatesAndProceeds) {
  // Return 1 lacks the contribution date and gives one line. Return 2 ticks Box4a without a sale
  // date or proceeds and gives two. Return 3 ticks Box4a with both filled in and gives none,
  // although it carries an account number. Return 4 has a negative Box6b and gives one.
  AddReturns({With(kGood, {{"Box1", QVariant()}}),
              With(kGood, {{"TIN", "222333444"}, {"Box4a", true}}),
              With(kGood, {{"TIN", "333444555"},
                           {"Box4a", true},
                           {"Box4b", QDate(2015, 5, 1)},
                           {"Box4c", "900.00"},
                           {"Account", "NOT ASKED FOR"}}),
              With(kGood, {{"TIN", "444555666"}, {"Box6b", "-1.00"}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  // The reply must be queued before the click, because the verify handler asks its question while
  // it runs.
  script.answer(DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // Just the lines that start with "ID # " are compared, so other text in the verify output cannot
  // upset the exact list.
  const QStringList lines = w->VerifyLines().filter(QRegularExpression("^ID # "));
  EXPECT_EQ(lines, QStringList({"ID # 1: \"Date of Contribution\" required",
                                "ID # 2: \"Date of Sale\" not specified",
                                "ID # 2: \"Gross proceeds\" not specified",
                                "ID # 4: Field \"Box6b\" must not be negative"}))
      << lines.join("|").toStdString();
}

TEST_F(T98CWindowTest, TotalsGiveThe1096TheGrossProceeds) {
  // The void return must stay out of both figures: 900.00 + 100.00 = 1000.00 over two forms, not
  // 1999.00 over three.
  AddReturns({With(kGood, {{"Box4c", "900.00"}, {"Box6b", "50.00"}}),
              With(kGood, {{"TIN", "222333444"}, {"Box4c", "100.00"}}),
              With(kGood, {{"TIN", "333444555"}, {"Box4c", "999.00"}, {"Void", true}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1000.00");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  // Box6b gets a column total of its own but does not enter the 1096 amount, which would otherwise
  // be 1050.00.
  EXPECT_EQ(w->TotalsByColumn.value("Box6b").toFixed(2), "50.00");
}

}  // namespace
}  // namespace t98cwindowtest
