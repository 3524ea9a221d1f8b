// Tests of the 1098-E window: opening through the Forms menu, its boxes in tab order with the
// form's captions, a new return's defaults (box 1 zero, box 2 clear, the carried city, state
// and ZIP code), the save checks with their messages (box 1 and box 2 have no rule of their
// own), the delete question naming the borrower, totals with the 1096 figures, and the verify
// lines of a fixture, the share of missing TINs included.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QPushButton>
#include <functional>

#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1098e/fmT98E.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "shell/fvProg.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98etest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete return that the window saves as it stands. Tests lay their changes over it with With,
// so each case shows just the fields that matter to it. It carries an account number because the
// verify run reports a return without one, and it leaves out Box1, which the cases about interest
// add themselves.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Account", "L-1"},      {"Summary", true}};

using T98EWindowTest = formtest::FormWindowTest<TfvT98E, &fvT98E, fi1098E>;

// No return is added before the window opens, so the record label reads "File is empty". The table
// name is the form's T002 followed by the client code ABC, the same code that ends the window
// title.
TEST_F(T98EWindowTest, FormsMenuOpensTheWindowOnItsOwnTable) {
  TfvT98E* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txForm->tableName(), "T002ABC");
  EXPECT_EQ(w->FormName, "1098-E");
  EXPECT_EQ(w->TypeOfReturn, "2");
  EXPECT_EQ(w->RecipientNoun, "borrower");
  EXPECT_EQ(w->windowTitle(), "1098-E - ABC");
  EXPECT_EQ(w->FormPasswordColumn(), "Password2");
  EXPECT_EQ(w->lbRecNo->text(), "File is empty");
  QStringList order;
  // The ampersands in menu captions only mark the keyboard letter, so they are removed before the
  // comparison.
  for (QAction* a : w->muMainOrderBy->actions()) order << a->text().remove('&');
  // The menu's order, the borrower's name after the apartment.
  EXPECT_EQ(order, QStringList({"Account", "Apartment", "Borrower Name", "Name Control",
                                "Natural Order", "Taxpayer ID", "Zip Code"}));
  // The File menu's own click handler runs before its items are looked up, as it would when a user
  // opens the menu.
  w->muMainFileClick();
  for (const char* item : {"IRSTAX File...", "ASCII Text File...", "Roll Forward Prior Year...",
                           "Another Client's Returns...", "Electronic Reporting...",
                           "Print Forms...", "Control Report", "Register Listing"})
    EXPECT_TRUE(w->MenuItem(item)) << item;
  // No CFSP on this form: no exception report, no CFSP column to locate by.
  EXPECT_FALSE(w->MenuItem("CFSP Exception Report"));
  // The two conditions differ in kind: no column at all may be CFSP, so that is checked on each
  // pass, while one column titled for the borrower is enough, so the flag gathers a match from any
  // pass and is tested after the loop.
  bool borrowerColumn = false;
  for (const fvform::TLocateColumn& c : T98EDescription().LocateColumns) {
    EXPECT_NE(c.Field, "CFSP");
    borrowerColumn = borrowerColumn || c.Title == "Borrower's Name";
  }
  EXPECT_TRUE(borrowerColumn);
  EXPECT_EQ(T98EDescription().LocateEditControl, "edBox1");
}

// The File menu's items in their order with their shortcuts, typed from the form's menu (the
// Import submenu's items after it).
TEST_F(T98EWindowTest, FileMenuHoldsTheFormsItemsInOrder) {
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileClick();
  QStringList items;
  // Held in a std::function and captured by reference, because the lambda calls itself for
  // submenus and a plain auto lambda could not name itself this way.
  std::function<void(QMenu*)> walk = [&](QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      QString item = a->text().remove('&');
      // The shortcut is added after one blank, and the caption's own blanks are kept. "Delete..."
      // has a trailing blank in the menu, so it appears as "Delete...  [Ctrl+Del]" with two blanks
      // in the expected list.
      if (!a->shortcut().isEmpty()) item += " [" + a->shortcut().toString() + "]";
      items << item;
      // The walk goes down into a submenu right after listing its caption. "Import" is therefore
      // followed at once by its four items, and then the File menu goes on with "Export...".
      if (a->menu()) walk(a->menu());
    }
  };
  walk(w->muMainFile);
  const QStringList expected = {"Edit Filer \"ABC\"",
                                "User Information [Ctrl+U]",
                                "New [Ins]",
                                "Locate... [F5]",
                                "Delete...  [Ctrl+Del]",
                                "Totals [F9]",
                                "Save [F8]",
                                "Cancel  [Ctrl+F8]",
                                "Import",
                                "ASCII Text File... [Ctrl+A]",
                                "Roll Forward Prior Year...",
                                "Another Client's Returns...",
                                "IRSTAX File... [Ctrl+I]",
                                "Export... [Ctrl+X]",
                                "Backup...",
                                "Restore...",
                                "Electronic Reporting... [Ctrl+E]",
                                "Simple EFile Instructions",
                                "Print Forms... [Ctrl+F]",
                                "Print Forms for Selected Record... [Ctrl+Alt+F]",
                                "Print and Mail...",
                                "Control Report [Ctrl+P]",
                                "Register Listing [Ctrl+R]",
                                "Missing TIN Register [Ctrl+T]",
                                "TIN Matching Error Register [Ctrl+Alt+T]",
                                "Exit this Form [F10]"};
  // The lists are compared whole, so an added, missing or moved item fails as well as a changed
  // shortcut. The joined text shows the actual menu on a failure.
  EXPECT_EQ(items, expected) << items.join(" | ").toStdString();
}

TEST_F(T98EWindowTest, ToolsMenuHoldsTheFormsItemsInOrder) {
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  QStringList items;
  // Unlike the File menu's walk, this loop stays on one level: an item with a submenu would be
  // listed by its caption alone.
  for (QAction* a : w->muMainTools->actions()) {
    if (a->isSeparator()) continue;
    QString item = a->text().remove('&');
    if (!a->shortcut().isEmpty()) item += " [" + a->shortcut().toString() + "]";
    items << item;
  }
  const QStringList expected = {"Clear Print Indicators...",
                                "Set Print Indicators...",
                                "Clear 1096 Indicators...",
                                "Set 1096 Indicators...",
                                "Clear Efile Indicators...",
                                "Set Efile Indicators...",
                                "Clear Corrected Indicators...",
                                "Set Corrected (G) Indicators...",
                                "Set Corrected (C) Indicators...",
                                "Clear VOID Indicators...",
                                "Set VOID Indicators...",
                                "Print Window...",
                                "Kill This File...",
                                "Filtering...",
                                "Verify... [Ctrl+V]",
                                "Address Verification [Ctrl+Alt+V]",
                                "Assign Account Numbers...",
                                "Update Taxpayer Database..."};
  EXPECT_EQ(items, expected) << items.join(" | ").toStdString();
}

TEST_F(T98EWindowTest, BoxesCarryTheFormsCaptions) {
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  // Panel names with their exact captions. The line breaks and the spaced dots that lead to the
  // check box are part of the box 2 caption, so a change in its wrapping fails the test too.
  const std::pair<const char*, const char*> boxes[] = {
      {"pnTIN", "BORROWER'S ID Number"},
      {"pnRecipientName", "BORROWER'S name"},
      {"pnBox1", "1 Student loan interest received by lender"},
      {"pnBox2",
       "2 Check if box 1 does NOT include loan origination\n"
       "fees and/or capitalized interest, and the loan was\n"
       "made before September 1, 2004 .  .  .  .  .  .  .  ."},
  };
  for (const auto& [name, caption] : boxes) {
    TTaxPanel* p = w->Box(name);
    // An assertion rather than an expectation, since the next line reads through the pointer.
    ASSERT_TRUE(p) << name;
    EXPECT_EQ(p->Caption(), caption) << name;
  }
  for (const char* c : {"edBox1", "chBox2", "edAccount", "chForeign", "edDeliveryPoint"})
    EXPECT_TRUE(w->Control(c)) << c;
  // Neither state boxes nor a CFSP or second-TIN box on this form.
  for (const char* c : {"coCFSP", "chSecondTINNotice", "coPayerState1", "chFATCA"})
    EXPECT_EQ(w->Control(c), nullptr) << c;
}

// The box 2 and Foreign boxes turn button-face grey while their check box has the focus; the
// box 1 box keeps its colour.
TEST_F(T98EWindowTest, BoxTwoAndForeignAreGreyWhileTheirCheckBoxHasTheFocus) {
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  // Sends the focus event straight to the control instead of moving the real focus, so the result
  // does not depend on the window being active. sendEvent returns only after the event is handled,
  // which lets the event live on the stack and the colour be read on the next line.
  auto focus = [](QWidget* control, QEvent::Type type) {
    QFocusEvent e(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(control, &e);
  };
  // The first pair is written out as std::pair to give the list its element type; the second, a
  // bare brace list, could not be deduced alone.
  for (const auto& [box, check] : {std::pair{"pnBox2", "chBox2"}, {"pnForeign", "chForeign"}}) {
    TTaxPanel* p = w->Box(box);
    ASSERT_TRUE(p && w->Control(check)) << box;
    focus(w->Control(check), QEvent::FocusIn);
    EXPECT_EQ(p->Color(), clBtnFace()) << box;
    focus(w->Control(check), QEvent::FocusOut);
    EXPECT_EQ(p->Color(), QColor(Qt::white)) << box;
  }
  TTaxPanel* box1 = w->Box("pnBox1");
  ASSERT_TRUE(box1);
  // The colour is taken before the event and compared with itself afterwards, so the test holds
  // whatever colour the box starts with.
  const QColor before = box1->Color();
  focus(w->Control("edBox1"), QEvent::FocusIn);
  EXPECT_EQ(box1->Color(), before);
}

// The existing return differs from the defaults on purpose: interest of 250, box 2 checked and TIN
// type EIN. If New copied more than the address from it, the checks for zero, unchecked and SSN
// would fail.
TEST_F(T98EWindowTest, ANewReturnStartsWithZeroInterestAndTheCarriedAddress) {
  // The setting is turned on before the new return is started, as the expected city, state and ZIP
  // code come from the return already on file. The state IL is the one in kGood.
  fvMain->Settings().RepeatCSZ = true;
  AddReturns({With(kGood, {{"City", "PEORIA"},
                           {"Zip", "61602"},
                           {"ZipExt", "0001"},
                           {"Box1", "250"},
                           {"Box2", true},
                           {"TINType", "EIN"}})});
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  // Checked together with isNull on the next line: the field must hold an actual zero, not merely
  // be empty.
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().stored(), 0);
  EXPECT_FALSE(t.fieldByName("Box1").isNull());
  EXPECT_FALSE(t.fieldByName("Box2").asBoolean());
  // The TIN type is never carried on this form.
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : {"Void", "Printed", "CorrectedG", "CorrectedC", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_EQ(t.fieldByName("City").asString(), "PEORIA");
  EXPECT_EQ(t.fieldByName("State").asString(), "IL");
  EXPECT_EQ(t.fieldByName("Zip").asString(), "61602");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "0001");
  // Only the length is tested here, and for BulkTinId below only the range of 1 to 9999999, at
  // most seven digits; neither value is fixed by the test.
  EXPECT_EQ(t.fieldByName("RGuid").asString().size(), 32);
  const qint64 bulk = t.fieldByName("BulkTinId").asInteger();
  EXPECT_GE(bulk, 1);
  EXPECT_LE(bulk, 9999999);
  // Ends the insert without posting, so the unfinished return is not left pending when the test
  // closes.
  t.cancel();
}

using formtest::SaveCase;

// Joins the window fixture with the table of cases, so that each SaveCase runs as a test of its
// own with a fresh window.
class T98ESaveTest : public T98EWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(T98ESaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
// Stands in each row except the duplicate TIN's, which answers its question with Abort.
const fvui::DialogResult kNone = fvui::DialogResult::None;

// The last two values of a row tell the outcome. A saved return gives 2 returns and Browse. A
// refused one gives 1 and stays in Insert, so the entry can still be corrected. The aborted
// duplicate gives 1 and Browse, because its entry is discarded. The first flag is true in the two
// corrections cases, the second in the duplicate case.
INSTANTIATE_TEST_SUITE_P(
    Cases, T98ESaveTest,
    ::testing::Values(
        SaveCase{"Complete", With(kGood, {{"Box1", "812.40"}}), false, false, kNone, "", "", 2,
                 kBrowse},
        // The boxes have no rule of their own: box 2 checked with box 1 zero, a negative box 1.
        SaveCase{"BoxTwoWithoutInterest", With(kGood, {{"Box1", "0"}, {"Box2", true}}), false,
                 false, kNone, "", "", 2, kBrowse},
        SaveCase{"NegativeInterest", With(kGood, {{"Box1", "-5"}}), false, false, kNone, "", "", 2,
                 kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"NAWithoutTinSaves", With(kGood, {{"TIN", ""}, {"TINType", "N/A"}}), false, false,
                 kNone, "", "", 2, kBrowse},
        SaveCase{"NAWithATin", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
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
                 With(kGood, {{"Name1", ""}, {"CorrectedG", true}}), true, false, kNone, "", "", 2,
                 kBrowse},
        SaveCase{"DuplicateTinAbortDiscards", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Abort, "Insert aborted at the user's request.", "", 1,
                 kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(T98EWindowTest, TheDeleteQuestionNamesTheBorrower) {
  fvMain->Settings().ConfirmDeletes = true;
  AddReturns({kGood});
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is scripted before the click because the question comes up during it. Answering No
  // must leave the return on file, which the count of 1 confirms.
  script.answer(fvui::DialogResult::No, "Okay to delete\r\nthis borrower?");
  w->muMainFileDeleteClick();
  script.verify();
  EXPECT_EQ(ReturnCount(), 1);
}

// Gives the lender a full name, address and EIN. The verify tests build on this fixture too, and
// none of their expected lines concerns the lender.
class T98ETotalsTest : public T98EWindowTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the client's fields are changed after that.
    T98EWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "FIRST STUDENT LENDER"},
               {"Street1", "1 COLLEGE RD"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"}});
  }
};

// The first run adds 1000.10 - 0.10 + 5.00 = 1005.00 over three returns and leaves out the void
// 999. The quiet run also drops the return whose Summary is false, which gives 1000.00 over two.
TEST_F(T98ETotalsTest, TotalsAddBoxOneOfTheReturnsForThe1096) {
  AddReturns({With(kGood, {{"TIN", "100000001"}, {"Box1", "1000.10"}}),
              With(kGood, {{"TIN", "100000002"}, {"Box1", "-0.10"}, {"Box2", true}}),
              With(kGood, {{"TIN", "100000003"}, {"Void", true}, {"Box1", "999"}}),
              With(kGood, {{"TIN", "100000004"}, {"Summary", false}, {"Box1", "5"}})});
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->TotalsByColumn.value("Box1").toFixed(2), "1005.00");
  // Box1 is the only column totalled; box 2 is a check mark and adds none.
  EXPECT_EQ(w->TotalsByColumn.size(), 1);
  // Every non-void return counts here (the 1096 itself asks only for those marked for it);
  // nothing is withheld on this form.
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1005.00");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  // The quiet run of the 1096 counts only the returns marked for it.
  w->QuietTotals = true;
  // Only one answer was scripted, for the screen print question of the first run; the quiet run is
  // given none.
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1000.00");
  // The run clears the flag itself, so a caller that wants another quiet run must set it again.
  EXPECT_FALSE(w->QuietTotals);
  script.verify();
}

// One file of returns with the exact log expected from it, blank separator lines included. An
// empty list means a run that finds nothing, which ends differently and is handled apart in the
// test.
struct VerifyCase {
  const char* name;
  std::vector<Values> returns;
  QStringList lines;
};

class T98EVerifyTest : public T98ETotalsTest, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(T98EVerifyTest, LinesOfTheWarningLog) {
  AddReturns(GetParam().returns);
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  // A run that finds nothing ends on the completed progress window, closed by its OK.
  QString completed;
  // The handler is scripted only for cases without lines, since a run that has something to report
  // does not end on this window.
  if (GetParam().lines.isEmpty())
    script.answerDialog(
        QDialog::Accepted,
        [&completed](QDialog& d) {
          auto* p = qobject_cast<TfvProgress*>(&d);
          // A failed assertion here leaves only the lambda, not the test; the caption then stays
          // empty and the check after the run fails as well.
          ASSERT_TRUE(p);
          // The caption is copied out before the OK click closes the window; the string belongs to
          // the test and outlives the dialog.
          completed = p->CompleteCaption;
          p->bOK->click();
        },
        "fvProgress");
  w->muMainToolsVerifyClick();
  EXPECT_EQ(w->VerifyLines(), GetParam().lines);
  if (GetParam().lines.isEmpty()) {
    EXPECT_EQ(completed, "Verifying (Complete)");
  }
  script.verify();
}

// Gives each return its own TIN: 3 becomes 100000003. Only one digit fits, as 10 would make a TIN
// of ten digits. The extra values are laid on last, so they can replace even the TIN, as
// "12345678X" does below.
Values Numbered(int n, Values more = {}) {
  return With(With(kGood, {{"TIN", QString("10000000%1").arg(n)}}), more);
}
// The window accepts a blank TIN with type N/A when saving, yet the verify run still counts it as
// missing.
const Values kMissing = {{"TIN", ""}, {"TINType", "N/A"}};

// The ID number is the return's place in the file. One missing of five is 20.00% and brings the
// warning; one of six is 16.67% and brings the percentage alone. With none missing there is no
// percentage line, and a malformed TIN such as "12345678X" is reported as not valid without
// counting as missing. A negative box 1, which saves without a message, is reported here.
INSTANTIATE_TEST_SUITE_P(
    Cases, T98EVerifyTest,
    ::testing::Values(
        // One blank TIN among five examined returns is exactly 20%: too many.
        VerifyCase{"OneMissingOfFive",
                   {Numbered(1), Numbered(2), Numbered(3), Numbered(4), With(kGood, kMissing)},
                   {"ID # 5: Taxpayer ID (TIN) not specified", "", "Too many TINS are missing!",
                    "Percentage of TINS missing = 20.00%"}},
        VerifyCase{
            "OneMissingOfSix",
            {Numbered(1), Numbered(2), Numbered(3), Numbered(4), Numbered(5),
             With(kGood, kMissing)},
            {"ID # 6: Taxpayer ID (TIN) not specified", "", "Percentage of TINS missing = 16.67%"}},
        // A void return is neither examined nor counted missing.
        VerifyCase{"VoidReturnsDoNotCount",
                   {Numbered(1), Numbered(2), Numbered(3), Numbered(4), Numbered(5),
                    With(kGood, With(kMissing, {{"Void", true}}))},
                   {}},
        // The form's lines: the account number, a negative box 1; box 2 needs nothing.
        VerifyCase{"AccountAndNegativeInterest",
                   {Numbered(1, {{"Account", ""}, {"Box2", true}}),
                    Numbered(2, {{"Box1", "-12.50"}}), Numbered(3, {{"TIN", "12345678X"}})},
                   {"ID # 1: IRS may require an account number (see the 'Tools' menu)",
                    "ID # 2: Field \"Box1\" must not be negative",
                    "ID # 3: Taxpayer ID (TIN) \"12345678X\" is not valid"}},
        VerifyCase{
            "ForeignNeedsNoCityStateOrZip",
            {Numbered(1, {{"Foreign", true}, {"City", ""}, {"State", ""}, {"Zip", ""}}),
             Numbered(2, {{"City", ""}, {"State", ""}, {"Zip", ""}})},
            {"ID # 2: City required", "ID # 2: State required", "ID # 2: Zip code required"}}),
    [](const ::testing::TestParamInfo<VerifyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace t98etest
