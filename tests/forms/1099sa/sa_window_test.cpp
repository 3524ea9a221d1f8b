// Tests of the 1099-SA window: opening through the Forms menu, a new return's defaults, the
// box 3 entry rule, focus cue and help, the save checks with their messages (the distribution
// code asked of a corrections client too), totals with the 1096 figures and the verify lines of
// the distribution code and of the three sources of box 5.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099sa/fmMSA.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/MaskPicture.h"
#include "tests/forms/common/form_window_fixture.h"

namespace satest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic recipient of a normal HSA distribution.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},      {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"},   {"State", "IL"},
                      {"Zip", "62701"},        {"DistributionCode", "1"}, {"Box5HSA", true},
                      {"Summary", true}};

using SAWindowTest = formtest::FormWindowTest<TfvMSA, &fvMSA, fi1099SA>;

// The table name is T00M followed by the client id ABC, the same id that a new return carries in
// its Id field.
TEST_F(SAWindowTest, FormsMenuOpensTheWindowOnItsTable) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvMSA->txForm->tableName(), "T00MABC");
  EXPECT_EQ(fvMSA->FormName, "1099-SA");
  EXPECT_EQ(fvMSA->TypeOfReturn, "M");
  EXPECT_EQ(fvMSA->windowTitle(), "1099-SA - ABC");
  EXPECT_EQ(fvMSA->FormPasswordColumn(), "PasswordM");
  // The File menu's click handler runs before the lookups, so the absent items are judged on the
  // menu as the user would see it after clicking. MenuItem gives a pointer, so EXPECT_FALSE here
  // means that no such item was found.
  fvMSA->muMainFileClick();
  EXPECT_FALSE(fvMSA->MenuItem("Print Recipient Instructions..."));
  EXPECT_FALSE(fvMSA->MenuItem("CFSP Exception Report"));
  EXPECT_FALSE(fvMSA->MenuItem("Customize..."));
  // The order is compared as one list, so an extra, missing or moved item fails as well as a
  // renamed one. The ampersands of the shortcut letters are stripped from a copy of each text; the
  // actions keep theirs.
  QStringList order;
  for (QAction* a : fvMSA->muMainOrderBy->actions()) order << a->text().remove('&');
  EXPECT_EQ(order, QStringList({"Account", "Apartment", "Name Control", "Natural Order",
                                "Recipient Name", "Taxpayer ID", "Zip Code"}));
}

TEST_F(SAWindowTest, ANewReturnGetsEveryDefault) {
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  // Null and zero are checked apart: the boxes must hold a real zero, not merely lack a value.
  for (const char* f : {"Box1", "Box2", "Box4"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  for (const char* f : {"Box5HSA", "Box5Archer", "Box5MSA", "CorrectedG", "CorrectedC", "Void",
                        "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_TRUE(t.fieldByName("DistributionCode").asString().isEmpty());
  // The number and the identifier differ from run to run or may do so, hence only a lower bound
  // and a length are checked.
  EXPECT_GE(t.fieldByName("BulkTinId").asInteger(), 1);
  EXPECT_EQ(t.fieldByName("RGuid").asString().size(), 32);
  // Drops the insert rather than posting it. With the distribution code still empty, this return
  // would be refused by the save checks anyway.
  t.cancel();
}

// Tries the entry rule on the picture taken from the edit itself, without typing. A changed
// picture in the window is therefore noticed here.
TEST_F(SAWindowTest, Box3TakesOneCodeFromOneToSix) {
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* e = qobject_cast<fvui::DbEdit*>(w->Control("edDistributionCode"));
  ASSERT_TRUE(e);
  const fvui::PictureMask mask(e->picture());
  // A malformed picture would make the answers below meaningless, so the test stops here if it
  // cannot be parsed.
  ASSERT_TRUE(mask.isWellFormed());
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"1", true}, {"2", true},  {"3", true},  {"4", true},  {"5", true},
               {"6", true}, {"0", false}, {"7", false}, {"A", false}, {"12", false}};
  // 0 and 7 are the neighbours of the allowed range and A is a letter. 12 is made of two digits
  // that are each valid alone, so it can fail only for its length.
  for (const auto& c : cases) EXPECT_EQ(mask.isValidValue(c.text), c.valid) << c.text;
}

// The focus events go to the edit, but the caption that changes belongs to the panel around it.
// Both are looked up by name, so renaming either control breaks this test.
TEST_F(SAWindowTest, Box3CaptionPointsToTheCodesWhileFocused) {
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  TTaxPanel* box = w->Box("pnBox3");
  QWidget* code = w->Control("edDistributionCode");
  ASSERT_TRUE(box && code);
  EXPECT_EQ(box->Caption(), "3 Distribution Code");
  const struct {
    QEvent::Type event;
    const char* caption;
  } steps[] = {{QEvent::FocusIn, "3 F1 for Distribution Codes"},
               {QEvent::FocusOut, "3 Distribution Code"}};
  // The steps must run in this order: before any FocusIn the caption already is the plain one, so
  // a FocusOut tried first would prove nothing.
  for (const auto& s : steps) {
    QFocusEvent e(s.event, Qt::TabFocusReason);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the caption can be read on the next line.
    QCoreApplication::sendEvent(code, &e);
    EXPECT_EQ(box->Caption(), s.caption);
  }
}

TEST_F(SAWindowTest, DoubleClickingBox3ShowsTheDistributionCodes) {
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  QWidget* code = w->Control("edDistributionCode");
  ASSERT_TRUE(code);
  // Its hint has no short part: nothing pops up, the Messages pane tells of the double-click.
  EXPECT_EQ(code->toolTip(), "");
  EXPECT_EQ(code->statusTip(), "Double-click for distribution codes");
  // The event is built by hand with a point just inside the edit's corner, so no real pointer or
  // visible window position is needed.
  QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(code, &e);
  // The test installation has no help files: the help says which topic it was asked for.
  ASSERT_EQ(script.texts().size(), 1);
  // Only the start of the message is compared, enough to pin the topic number; what follows the
  // line break is left open.
  EXPECT_TRUE(script.texts().first().startsWith("No help is available for help topic 470.\r\n"))
      << script.texts().first().toStdString();
}

using formtest::SaveCase;

// Joins the window fixture with a SaveCase parameter, so each row of the table below runs as a
// test of its own with a fresh fixture.
class SASaveTest : public SAWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// kGood is handed over beside the row. The rows themselves are built from it with With, which
// changes just the fields under test.
TEST_P(SASaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// Short names for the table: an accepted save ends in Browse, a refused one stays in Insert so
// that the entry can be corrected.
const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;
const QString kNoCode = "Distribution code required.";

// Takes the case by value and returns the changed copy, adding the control expected to have the
// focus. Rows not wrapped in it leave that member at its default.
SaveCase Focused(SaveCase c, const char* focus) {
  c.focus = focus;
  return c;
}

// Accepted rows pair 2 with Browse, refused ones 1 with Insert. Where two fields are blanked at
// once, the message tells which check comes first: without street and code the street is reported,
// without code and state the code. The lambda turns each row's name into the test name, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SASaveTest,
    ::testing::Values(
        SaveCase{"CompleteReturnSaves", With(kGood, {{"Box1", "250.00"}}), false, false, kNone, "",
                 2, kBrowse},
        // Box 5 is left to Verify: a return without any source still saves.
        SaveCase{"NoSourceStillSaves", With(kGood, {{"Box5HSA", false}}), false, false, kNone, "",
                 2, kBrowse},
        Focused(SaveCase{"DistributionCodeRequired", With(kGood, {{"DistributionCode", ""}}), false,
                         false, kNone, kNoCode, 1, kInsert},
                "edDistributionCode"),
        SaveCase{"BlankCodeIsNoCode", With(kGood, {{"DistributionCode", " "}}), false, false, kNone,
                 kNoCode, 1, kInsert},
        // The code is asked after the name and street and before the state.
        SaveCase{"TheStreetComesBeforeTheCode",
                 With(kGood, {{"DistributionCode", ""}, {"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", 1, kInsert},
        SaveCase{"TheCodeComesBeforeTheState",
                 With(kGood, {{"DistributionCode", ""}, {"State", ""}}), false, false, kNone,
                 kNoCode, 1, kInsert},
        SaveCase{"ForeignNeedsNoState", With(kGood, {{"Foreign", true}, {"State", ""}}), false,
                 false, kNone, "", 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", "", 1, kInsert},
        SaveCase{"CorrectionsSkipTheAddress",
                 With(kGood, {{"CorrectedG", true}, {"Street", ""}, {"State", ""}}), true, false,
                 kNone, "", 2, kBrowse},
        Focused(SaveCase{"CorrectionsStillNeedTheCode",
                         With(kGood, {{"CorrectedC", true}, {"DistributionCode", ""}}), true, false,
                         kNone, kNoCode, 1, kInsert},
                "edDistributionCode"),
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// --- totals and verify

class SATotalsTest : public SAWindowTest {
 protected:
  // The order of the returns matters: the verify test names them by position as ID # 1 to 5, the
  // void one taking number 4. Inserting a return in between shifts those lines. The last return
  // has no account number on purpose, while the first three get one.
  void SetUp() override {
    SAWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "FIRST HSA TRUST"},
               {"Street1", "1 PLAN ST"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"}});
    // One return per case of box 3 and box 5; a void one and one outside the 1096.
    AddReturns({With(kGood, {{"TIN", "100000001"},
                             {"Account", "A1"},
                             {"Box1", "100.00"},
                             {"Box2", "2.00"},
                             {"Box4", "40.00"}}),
                With(kGood, {{"TIN", "100000002"},
                             {"Account", "A2"},
                             {"DistributionCode", ""},
                             {"Box5HSA", false},
                             {"Box1", "10.00"}}),
                With(kGood, {{"TIN", "100000003"},
                             {"Account", "A3"},
                             {"Box5Archer", true},
                             {"Box5MSA", true},
                             {"Box1", "1.00"}}),
                With(kGood, {{"TIN", "100000004"}, {"Void", true}, {"Box1", "999.00"}}),
                With(kGood, {{"TIN", ""},
                             {"TINType", "N/A"},
                             {"Summary", false},
                             {"Box5HSA", false},
                             {"Box5MSA", true},
                             {"Box1", "5.00"},
                             {"Box2", "-1.00"}})});
  }
};

// Two sets are summed. The column totals take the four non-void returns, including the one with
// Summary off; the 1096 figures take only the non-void returns with Summary on.
TEST_F(SATotalsTest, TotalsSumTheBoxesAndThe1096TotalIsBox1) {
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->TotalsByColumn.size(), 3);
  // 100.00 + 10.00 + 1.00 + 5.00 = 116.00; the void return's 999.00 stays out.
  EXPECT_EQ(w->TotalsByColumn.value("Box1").toFixed(2), "116.00");
  // The negative amount is summed as it stands: 2.00 - 1.00 = 1.00.
  EXPECT_EQ(w->TotalsByColumn.value("Box2").toFixed(2), "1.00");
  EXPECT_EQ(w->TotalsByColumn.value("Box4").toFixed(2), "40.00");
  // No further answer is scripted for the second run, which has to do without the screen print
  // question.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 3);
  // 100.00 + 10.00 + 1.00 = 111.00: the fifth return's 5.00 is in the column total but not in the
  // 1096 amount.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "111.00");
  // Stays zero although the first return, which counts for the 1096, has 40.00 in box 4: that box
  // is not withheld tax.
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  script.verify();
}

TEST_F(SATotalsTest, VerifyListsTheCodeAndTheSourcesAfterTheNegativeAmounts) {
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is queued before the click, because the question comes up while the click handler
  // is still running.
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // The first return is complete and the fourth is void, so neither has a line, even though the
  // void one lacks an account number too. The third has all three sources set, its HSA mark coming
  // from kGood, and still gets a single line. One missing TIN among four non-void returns gives
  // the 25.00%.
  const QStringList expected = {
      "ID # 2: Distribution code required",
      "ID # 2: A distribution source has not been specified",
      "ID # 3: More than one distribution source is specified",
      "ID # 5: Taxpayer ID (TIN) not specified",
      "ID # 5: IRS may require an account number (see the 'Tools' menu)",
      "ID # 5: Field \"Box2\" must not be negative",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 25.00%",
  };
  // Joined into one text, the lists are compared for wording, order and number of lines at once,
  // the empty separator line included.
  EXPECT_EQ(w->VerifyLines().join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_EQ(w->VerifyNonVoidCount, 4);
  script.verify();
}

}  // namespace
}  // namespace satest
