// The W-2 window in the assembled program: Forms > W-2 opens it, every item of its menu table
// (typed from the form's written menu table, not read from the program) is there with its
// shortcut, and every item runs once from its menu with its questions and dialogs answered as a
// user would.
#include <QKeySequence>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

// One expected menu item. An empty shortcut is a real expectation too: it makes an empty
// QKeySequence, which matches just an action that has no shortcut, so an item that gains one fails
// the test.
struct W2MenuTableRow {
  const char* menu;
  const char* caption;
  const char* shortcut;
};

// The written table, with its captions as the user reads them: "Client ID + Form" reads
// Edit Filer and the client id once the File menu opens, the trailing blanks of "Delete... "
// and "Cancel " do not show, and "&&" shows as one "&".
const W2MenuTableRow kW2Menus[] = {
    {"File", "Edit Filer \"ABC\"", ""},
    {"File", "User Information", "Ctrl+U"},
    {"File", "New", "Ins"},
    {"File", "Locate...", "F5"},
    {"File", "Delete...", "Ctrl+Del"},
    {"File", "Totals", "F9"},
    {"File", "Compute FICA", "F6"},
    {"File", "Save", "F8"},
    {"File", "Cancel", "Ctrl+F8"},
    {"File", "ASCII Text File...", "Ctrl+A"},
    {"File", "Roll Forward Prior Year...", ""},
    {"File", "Another Client's W-2s...", ""},
    {"File", "W2REPORT (EFW2) File...", "Ctrl+W"},
    {"File", "Export...", "Ctrl+X"},
    {"File", "Backup...", ""},
    {"File", "Restore...", ""},
    {"File", "Electronic Reporting...", "Ctrl+E"},
    {"File", "Simple EFile Instructions", ""},
    {"File", "Print Forms...", "Ctrl+F"},
    {"File", "Print Forms for Selected Record...", "Ctrl+Alt+F"},
    {"File", "Print and Mail...", ""},
    {"File", "Control Report", "Ctrl+P"},
    {"File", "Register Listing", "Ctrl+R"},
    {"File", "Missing TIN Register", "Ctrl+T"},
    {"File", "State & Local Wage Report", "Ctrl+S"},
    {"File", "Exit this Form", "F10"},
    {"Order By", "Control Number", ""},
    {"Order By", "Employee Name", ""},
    {"Order By", "Natural Order", ""},
    {"Order By", "State", ""},
    {"Order By", "Taxpayer ID (SSN)", ""},
    {"Order By", "Zip Code", ""},
    {"Security", "Set Password...", ""},
    {"Security", "Clear Password...", ""},
    {"Tools", "Clear Print Indicators...", ""},
    {"Tools", "Set Print Indicators...", ""},
    {"Tools", "Clear VOID Indicators...", ""},
    {"Tools", "Set VOID Indicators...", ""},
    {"Tools", "Clear W-3 Indicators...", ""},
    {"Tools", "Set W-3 Indicators...", ""},
    {"Tools", "Clear Efile Indicators...", ""},
    {"Tools", "Set Efile Indicators...", ""},
    {"Tools", "Print Window...", ""},
    {"Tools", "Kill This File...", ""},
    {"Tools", "Filtering...", ""},
    {"Tools", "Address Verification", "Ctrl+Alt+V"},
    {"Tools", "Assign Control Numbers...", ""},
    {"Tools", "Compute FICA for All Employees...", ""},
    {"Tools", "Update Taxpayer Database...", ""},
};

// The fields shared by the test's returns. TIN is left out because each return adds its own. The
// totals and FICA checks rest on Wages of 1000.00, with no SSWages or MDWages given here, and
// Summary and Mag start out true, which decides the order of the indicator steps further down.
const Values kW2Employee = {{"TINType", "SSN"},      {"FirstName", "JANE"}, {"LastName", "DOE"},
                          {"Street", "5 ELM ST"},  {"City", "SPRINGFIELD"}, {"State", "IL"},
                          {"Zip", "62704"},        {"Summary", true},     {"Mag", true},
                          {"Wages", "1000.00"},    {"State1", "IL"},      {"State1Wages", "1000.00"},
                          {"Local1Type", "D"}};

// Opens the W-2 window on a filer with three saved returns before each test. The tests reach the
// window through the inherited pointer and cast it to TfvW2 where they need its own members.
class W2MenusTest : public MenuRunTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    // A fatal assertion in a called function ends only that function, so SetUp has to ask and stop
    // by itself; otherwise it would go on with a program that never started. The same goes for the
    // check after SelectPayer.
    if (HasFatalFailure()) return;
    // The name ends in ABC, the client id that the Edit Filer caption shows as well; the two have
    // to agree.
    table_ = "T0W2ABC";
    SetSsaVendorCode();  // Electronic Reporting goes on to its options
    SelectPayer({{"W2ComputeFICA", true}, {"W2TypeOfEmployer", "R"}, {"W2SetControl", true}});
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    // Three returns with different TINs, each TIN serving as the employee id too. The menu run
    // saves a fourth, 456789123, which is why its later counts expect 4.
    for (const char* tin : {"123456789", "234567891", "345678912"})
      rows.push_back(formtest::With(kW2Employee, {{"TIN", tin}, {"EmployeeId", tin}}));
    formtest::AddReturnsTo("T0W2", rows);
    // Opened last, once the filer is selected and the returns are stored, so that the window
    // starts out on them.
    window = OpenForm("W-2");
    ASSERT_TRUE(window);
  }
};

TEST_F(W2MenusTest, EveryItemOfTheMenuTableIsThereWithItsShortcut) {
  for (const W2MenuTableRow& r : kW2Menus) {
    SCOPED_TRACE(std::string(r.menu) + " > " + r.caption);
    QAction* a = MenuItem(r.menu, r.caption);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut)));
  }
  // Items of the information-return windows a W-2 window has not.
  const std::pair<const char*, const char*> absent[] = {
      {"File", "IRSTAX File..."},          {"File", "Another Client's Returns..."},
      {"File", "Customize..."},            {"File", "CFSP Exception Report"},
      {"Tools", "Verify..."},              {"Tools", "Assign Account Numbers..."},
      {"Tools", "Set 1096 Indicators..."}, {"Tools", "Set Corrected (G) Indicators..."}};
  // A missing item comes back from MenuItem as null. The caption is streamed into the message
  // because this loop has no trace of its own.
  for (const auto& [menu, caption] : absent) EXPECT_FALSE(MenuItem(menu, caption)) << caption;
}

// One long run in which the order matters, since each item works on what the earlier ones left:
// three returns at first, four after the Save, and four to the end because the destructive items
// are answered No. The function given to Run scripts the answers to that item's questions and
// dialogs, and the text after it is the message expected.
TEST_F(W2MenusTest, EveryItemRunsOnceFromItsMenu) {
  // The table belongs to the open window, so this reference is good only until the form is left at
  // the end of the test.
  fvdb::Table& t = *window->txForm;
  auto* w2 = qobject_cast<TfvW2*>(window);
  ASSERT_TRUE(w2);
  Run("File", "Edit Filer \"ABC\"",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
  Run("File", "User Information", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "New");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
  // Cancel drops the new return, so the count after the next New and Save is 4 and not 5.
  Run("File", "Cancel");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  Run("File", "New");
  formtest::SetFields(t, formtest::With(kW2Employee, {{"TIN", "456789123"}, {"LastName", "ROE"}}));
  Run("File", "Save");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(formtest::ReturnCountOf("T0W2"), 4);
  Run("File", "Locate...", [&] { script.answerDialog(QDialog::Rejected, {}, "DbLookupDialog"); });
  // Answered No, so the return stays; the totals below need all four.
  Run("File", "Delete...", [&] { script.answer(DialogResult::No); });
  EXPECT_EQ(formtest::ReturnCountOf("T0W2"), 4);
  Run("File", "Totals", [&] {
    script.answer(DialogResult::No, "Would you like a screen print of these totals?");
  }, "Total forms tallied = 4");
  // Three returns from SetUp and the one just saved, each with wages of 1000.00, give 4 and
  // 4000.00.
  EXPECT_EQ(w2->W3.TalliedCount, 4);
  EXPECT_EQ(w2->W3.TotalWages.toFixed(2), "4000.00");
  EXPECT_EQ(formtest::ReturnCountOf("T0W2"), 4);
  // Compute FICA: boxes 3 to 6 of the return shown, then saved.
  Run("File", "Compute FICA");
  // The computed boxes leave the return in edit, not yet stored. The Save that follows is needed
  // before the count, which looks at stored returns.
  EXPECT_EQ(t.state(), fvdb::DatasetState::Edit);
  Run("File", "Save");
  // Just 1 of the 4: the item works on the return shown, and the others still have no SSWages
  // equal to their Wages.
  EXPECT_EQ(CountWhere("SSWages = Wages"), 1);
  Run("File", "ASCII Text File...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Roll Forward Prior Year...", {}, "Prior year information not found");
  Run("File", "Another Client's W-2s...", {}, "There are no other clients recorded.");
  // The wage file import starts with its open dialog; a cancel there imports nothing.
  Run("File", "W2REPORT (EFW2) File...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "QFileDialog"); });
  EXPECT_EQ(formtest::ReturnCountOf("T0W2"), 4);
  Run("File", "Export...", [&] { script.answerDialog(QDialog::Rejected, {}, "Export Options"); });
  Run("File", "Backup...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Backup Folder for Form"); });
  Run("File", "Restore...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Electronic Reporting...", [&] {
    script.answerDialog(QDialog::Rejected, {}, "Electronic Reporting Options");
  });
  Run("File", "Simple EFile Instructions");
  Run("File", "Print Forms...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Print Forms for Selected Record...",
      [&] { script.answer(DialogResult::No, "selected"); });
  Run("File", "Print and Mail...", [&] { script.answer(DialogResult::No, "Print and Mail"); });
  Run("File", "Control Report", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Register Listing", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Missing TIN Register", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "State & Local Wage Report", [&] { script.answerDialog(QDialog::Rejected); });

  // Natural Order stands third in the menu but runs last here, so the window is back on its
  // default index for the items that follow.
  const std::pair<QString, QString> orders[] = {
      {"Control Number", "IX_CONTROL"}, {"Employee Name", "IX_NAME"}, {"State", "IX_STATE"},
      {"Taxpayer ID (SSN)", "IX_TIN"},  {"Zip Code", "IX_ZIP"},       {"Natural Order", "IX_DEFAULT"}};
  for (const auto& [caption, index] : orders) {
    Run("Order By", caption);
    EXPECT_EQ(t.indexName().toUpper(), index) << caption.toStdString();
  }

  // Each pair starts with the step that changes something. Summary and Mag are true in the
  // returns, so those are cleared first; setting them first would pass even if the item did
  // nothing. Printed and Void are not set in the returns, so those are set first. Afterwards all
  // four flags are back to Printed 0, Summary 1, Mag 1 and Void 0.
  const struct {
    const char* caption;
    const char* afterwards;  // the condition every return then meets
  } indicators[] = {
      {"Set Print Indicators...", "Printed = 1"}, {"Clear Print Indicators...", "Printed = 0"},
      {"Clear W-3 Indicators...", "Summary = 0"}, {"Set W-3 Indicators...", "Summary = 1"},
      {"Clear Efile Indicators...", "Mag = 0"},   {"Set Efile Indicators...", "Mag = 1"},
      {"Set VOID Indicators...", "Void = 1"},     {"Clear VOID Indicators...", "Void = 0"},
  };
  for (const auto& i : indicators) {
    // The scripted range takes in all the returns, hence the 4 expected after each item.
    Run("Tools", i.caption, [&] { WholeRange(); });
    EXPECT_EQ(CountWhere(i.afterwards), 4) << i.caption;
  }
  Run("Tools", "Print Window...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Print Window"); });
  Run("Tools", "Kill This File...", [&] { script.answer(DialogResult::No); });
  EXPECT_EQ(formtest::ReturnCountOf("T0W2"), 4);
  Run("Tools", "Filtering...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("Tools", "Address Verification");
  // The length of 10 checked below is one letter and nine digits: D for the three DOE returns, R
  // for the ROE return.
  Run("Tools", "Assign Control Numbers...",
      [&] { script.answer(DialogResult::Yes, "control number will be assigned"); },
      "Control number assignment complete.");
  // The last name's first letter and nine digits.
  EXPECT_EQ(CountWhere("LENGTH(Control) = 10 AND SUBSTR(Control, 1, 1) = SUBSTR(LastName, 1, 1)"),
            4);
  Run("Tools", "Compute FICA for All Employees...",
      [&] { script.answer(DialogResult::Yes, "compute FICA"); });
  // The single return computed earlier has become all 4. Wages of 1000.00 lie far below the social
  // security wage limit, so box 3 equals the full wages, as box 5 does.
  EXPECT_EQ(CountWhere("SSWages = Wages AND MDWages = Wages"), 4);
  Run("Tools", "Update Taxpayer Database...",
      [&] { script.answer(DialogResult::Yes, "shared taxpayer database"); }, "Update complete.");
  // Counts returns, not employees: each of the four TINs, the one entered during the run included,
  // must now be found in the taxpayer table.
  EXPECT_EQ(CountWhere("TIN IN (SELECT TIN FROM {Employee})"), 4);
  RunPasswordItems();

  // Has to come last, because t and w2 belong to the window that this closes.
  ExitForm();
}

// Box 11: the "Sec 457" box in front; its button brings the "Not Sec 457" box to the same
// place with the focus, and that box's button brings the first back.
TEST_F(W2MenusTest, TheBox11ButtonsSwitchBetweenItsTwoKinds) {
  auto* w2 = qobject_cast<TfvW2*>(window);
  ASSERT_TRUE(w2 && w2->sbNonqual && w2->sbNonqualNot457);
  QWidget* sec457 = w2->Box("pnNonqual");
  QWidget* not457 = w2->Box("pnNonqualNot457");
  ASSERT_TRUE(sec457 && not457);
  // isVisible is true only when the window around the box is shown too, so this also relies on
  // SetUp having opened it.
  EXPECT_TRUE(sec457->isVisible());
  EXPECT_FALSE(not457->isVisible());
  EXPECT_EQ(w2->sbNonqual->toolTip(), "Click here for distributions which are NOT Section 457");
  w2->sbNonqual->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(sec457->isVisible());
  EXPECT_TRUE(not457->isVisible());
  // The second box must cover exactly the place of the first, so the form shows no gap or shift
  // after the switch.
  EXPECT_EQ(not457->geometry(), sec457->geometry());
  EXPECT_EQ(QApplication::focusWidget(), w2->Control("edNonqualNot457"));
  // With ClickFocus the edit of the box now hidden is out of the Tab order, so tabbing through the
  // form does not stop at it. The way back is checked likewise for the other edit.
  EXPECT_EQ(w2->Control("edNonqual")->focusPolicy(), Qt::ClickFocus);
  w2->sbNonqualNot457->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(sec457->isVisible());
  EXPECT_FALSE(not457->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w2->Control("edNonqual"));
  EXPECT_EQ(w2->Control("edNonqualNot457")->focusPolicy(), Qt::ClickFocus);
}

}  // namespace
}  // namespace apptest
