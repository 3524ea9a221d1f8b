// The 1095-B and 1095-C windows in the assembled program: Forms > 1095-B and Forms > 1095-C
// open them; the items of their menu tables (typed here from the written menu tables of the two
// windows) are there with their keys; a covered individual is added through the window's
// "Manage Covered Individuals" item and goes with its return; a few items run once.
#include <QEnterEvent>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbNavigator.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

// One expected menu item. The shortcut is written as QKeySequence::toString() gives it, such as
// "Ctrl+Del" or "Ins", and an empty string means that the item must have no shortcut.
struct AcaMenuRow {
  const char* menu;
  const char* caption;
  const char* shortcut;
};

// Items both windows have.
const AcaMenuRow kAcaCommonItems[] = {
    {"File", "Manage Covered Individuals", ""},
    {"File", "User Information", "Ctrl+U"},
    {"File", "New", "Ins"},
    {"File", "Locate...", "F5"},
    {"File", "Delete...", "Ctrl+Del"},
    {"File", "Totals", "F9"},
    {"File", "Save", "F8"},
    {"File", "Cancel", "Ctrl+F8"},
    {"File", "Roll Forward Prior Year...", ""},
    {"File", "Another Client's Returns...", ""},
    {"File", "Backup...", ""},
    {"File", "Restore...", ""},
    {"File", "Print and Mail...", ""},
    {"File", "Electronic Reporting...", "Ctrl+E"},
    {"File", "Print Forms...", "Ctrl+F"},
    {"File", "Print Forms for Selected Record...", "Ctrl+Alt+F"},
    {"File", "Control Report", "Ctrl+P"},
    {"File", "Register Listing", "Ctrl+R"},
    {"File", "Missing TIN Register", "Ctrl+T"},
    {"File", "Exit this Form", "F10"},
    {"Order By", "Control No.", ""},
    {"Order By", "Last Name", ""},
    {"Order By", "Natural Order", ""},
    {"Order By", "Taxpayer ID", ""},
    {"Order By", "Zip Code", ""},
    {"Security", "Set Password...", ""},
    {"Security", "Clear Password...", ""},
    {"Tools", "Clear Print Indicators...", ""},
    {"Tools", "Set Print Indicators...", ""},
    {"Tools", "Clear 1094 Indicators...", ""},
    {"Tools", "Set 1094 Indicators...", ""},
    {"Tools", "Clear Efile Indicators...", ""},
    {"Tools", "Set Efile Indicators...", ""},
    {"Tools", "Clear VOID Indicators...", ""},
    {"Tools", "Set VOID Indicators...", ""},
    {"Tools", "Print Window...", ""},
    {"Tools", "Kill This File...", ""},
    {"Tools", "Address Verification", "Ctrl+Alt+V"},
};
// The 1095-C window's own items.
const AcaMenuRow kAca1095CItems[] = {
    {"File", "ALE Group Member Management", ""},
    {"File", "Employees..", "Ctrl+A"},
    {"File", "Employees...", "Ctrl+X"},
    {"File", "Covered Individuals...", "Ctrl+Alt+A"},
    {"File", "Manage DGE Information", ""},
    {"File", "Transmittal 1094-C Options", ""},
    {"Tools", "Adjust Self-Insured Indicators...", ""},
};
// The 1095-B window's own items.
const AcaMenuRow kAca1095BItems[] = {
    {"File", "Sponsor Information", ""},
    {"File", "Responsible Individuals...", "Ctrl+A"},
    {"File", "Covered Individuals...", "Ctrl+Alt+A"},
};
// Items of the 1099 windows the health-coverage windows do not have.
const char* const kAcaAbsentItems[] = {"Customize...",
                                       "Simple EFile Instructions",
                                       "CFSP Exception Report",
                                       "TIN Matching Error Register",
                                       "Verify...",
                                       "Clear 1096 Indicators...",
                                       "Set Corrected (G) Indicators...",
                                       "Assign Account Numbers..."};

// Shared base of the menu tests: a client is selected before each test, and the two checks compare
// the open window's menus with the tables above. Each test opens its window itself, after it has
// put its returns on file.
class AcaMenusTest : public AssembledProgramTest {
 protected:
  // The base class must set up first, since SelectPayer works in the program it starts. If that
  // failed fatally, selecting a client is skipped.
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
  }

  // The range is half open: end is one past the last row, as std::end gives it. A missing item
  // stops the check at once, because its shortcut could not be read through a null pointer, while
  // a wrong shortcut is reported and the loop goes on.
  void CheckTable(const QString& form, const AcaMenuRow* begin, const AcaMenuRow* end) {
    for (const AcaMenuRow* r = begin; r != end; ++r) {
      SCOPED_TRACE((form + ": " + r->menu + " > " + r->caption).toStdString());
      QAction* a = MenuItem(r->menu, r->caption);
      ASSERT_TRUE(a);
      EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(r->shortcut));
    }
  }
  // Each caption is looked for under both File and Tools, so the eight captions make sixteen
  // lookups, and each must find nothing. The form name serves only the failure message.
  void CheckAbsent(const QString& form) {
    for (const char* caption : kAcaAbsentItems)
      for (const char* menu : {"File", "Tools"})
        EXPECT_FALSE(MenuItem(menu, caption)) << form.toStdString() << ": " << caption;
  }
};

// The steps build on one another: the one return gets a covered individual, is counted for the
// 1094-C options, keeps its self-insured flag and is deleted last. A step moved or left out
// changes the numbers that the later ones expect.
TEST_F(AcaMenusTest, Form1095CMenusAndCoveredIndividuals) {
  // The return is on file before the window opens, so it is the current record for the items
  // below.
  formtest::AddReturnsTo("T5CM", {{{"Control", "C1"},
                                   {"TIN", "123456789"},
                                   {"FirstName", "Ann"},
                                   {"LastName", "Lee"},
                                   {"Street", "1 Oak St"},
                                   {"City", "Peoria"},
                                   {"State", "IL"},
                                   {"Zip", "61602"},
                                   {"RGuid", "GUID-APP"},
                                   {"Summary", true},
                                   {"SelfInsured", true}}});
  fvform::TFormWindow* w = OpenForm("1095-C");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "1095-C - ABC");
  CheckTable("1095-C", std::begin(kAcaCommonItems), std::end(kAcaCommonItems));
  CheckTable("1095-C", std::begin(kAca1095CItems), std::end(kAca1095CItems));
  CheckAbsent("1095-C");

  // No answer is queued for this message; its caption and text are read afterwards from the last
  // prompt the script recorded.
  Click("File", "Control Report");
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().caption, "To Print a Control Report...");
  EXPECT_EQ(script.prompts().last().text,
            "Select 'Print Forms' from the 'File' menu.\r\nSelect 'Copy for Employer'.\r\nClick "
            "the 'Print' button.");

  // A covered individual through File > Manage Covered Individuals: the employee himself.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    // The callback gets a plain QDialog. The static_cast is not checked at run time, so it holds
    // only as long as this item opens a DbRecordViewDialog.
    auto& dialog = static_cast<fvui::DbRecordViewDialog&>(d);
    dialog.navigator()->click(fvui::DbNavigator::Insert);
    // Only JTD is set by hand. The name and TIN are left to the program, and the query below finds
    // the row only if they were taken from the return, as TIN 123456789 and first name Ann.
    w->txFormD->fieldByName("JTD").setAsBoolean(true);
  });
  // The answer above has to be queued before this click, because the dialog is worked and closed
  // while the click is still being handled.
  Click("File", "Manage Covered Individuals");
  EXPECT_EQ(script.pending(), 0);
  // Kept as a lambda because the table is read twice: it must give 1 after the dialog and 0 once
  // the return is deleted. It counts on the database itself and not in the window's dataset.
  auto covered = [] {
    return FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC} WHERE TIN = "
                                              "'123456789' AND FirstName = 'Ann'")
        .toInt();
  };
  EXPECT_EQ(covered(), 1);
  // The window's own count has to follow the new row without being reopened.
  EXPECT_EQ(w->findChild<QLabel*>("bCoveredIndividuals")->text(), "1");

  // The 1094-C options of the client: the row made with the counted return as its total.
  script.answerDialog(QDialog::Accepted, {}, "1094-C Options");
  Click("File", "Transmittal 1094-C Options");
  EXPECT_EQ(script.pending(), 0);
  // The one return on file has Summary true, so the total in the new options row is 1.
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT TotalALE FROM {T94C} WHERE Id = 'ABC'")
                .toInt(),
            1);

  // "Adjust Self-Insured Indicators..." with the flag already matching changes nothing.
  script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  // The return was written with SelfInsured true and now has a covered individual, so flag and
  // data agree, and the flag must still be true after the Yes.
  Click("Tools", "Adjust Self-Insured Indicators...");
  EXPECT_TRUE(w->txForm->fieldByName("SelfInsured").asBoolean());

  // The return goes with its covered individual.
  script.answer(fvui::DialogResult::Yes, "Okay to delete");
  // Answered Yes this time. Both counts must fall to 0; a covered row left behind would have no
  // return to belong to.
  Click("File", "Delete...");
  EXPECT_EQ(formtest::ReturnCountOf("T5CM"), 0);
  EXPECT_EQ(covered(), 0);
  // Closes the test by having the script check itself after the last item.
  script.verify();
}

// Follows the same path as the 1095-C test but ends with Kill This File instead of a single
// deletion. The return has Jan set and not JTD, so that the month can be followed into the covered
// individual's row.
TEST_F(AcaMenusTest, Form1095BMenusAndCoveredIndividuals) {
  formtest::AddReturnsTo("T5BM", {{{"TIN", "123456789"},
                                   {"OriginOfPolicy", "B"},
                                   {"FirstName", "Ann"},
                                   {"LastName", "Lee"},
                                   {"Street", "1 Oak St"},
                                   {"City", "Peoria"},
                                   {"State", "IL"},
                                   {"Zip", "61602"},
                                   {"RGuid", "GUID-APPB"},
                                   {"Jan", true}}});
  fvform::TFormWindow* w = OpenForm("1095-B");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "1095-B - ABC");
  CheckTable("1095-B", std::begin(kAcaCommonItems), std::end(kAcaCommonItems));
  CheckTable("1095-B", std::begin(kAca1095BItems), std::end(kAca1095BItems));
  CheckAbsent("1095-B");
  // Belongs to the 1095-C window only, so the lookup must find nothing here.
  EXPECT_FALSE(MenuItem("Tools", "Adjust Self-Insured Indicators..."));
  Click("File", "Control Report");
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().text,
            "Select 'Print Forms' from the 'File' menu.\r\nSelect 'Copy for Issuer'.\r\nClick "
            "the 'Print' button.");

  // The callback enters just a first name and a TIN. The query after the click asks for Jan = 1
  // and last name Lee, neither of which is typed here, so it gives 1 only if the new row took both
  // from the return.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    auto& dialog = static_cast<fvui::DbRecordViewDialog&>(d);
    dialog.navigator()->click(fvui::DbNavigator::Insert);
    w->txFormD->fieldByName("FirstName").setAsString("Kid");
    w->txFormD->fieldByName("TIN").setAsString("999887777");
  });
  Click("File", "Manage Covered Individuals");
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5BDABC} WHERE Jan = 1 AND LastName = 'Lee'")
                .toInt(),
            1);
  // The answer is tied to the wording of the question, which speaks of all the client's returns.
  // After Yes both the returns table and the covered individuals' table must be empty.
  script.answer(fvui::DialogResult::Yes, "DELETE all of the selected client's returns");
  Click("Tools", "Kill This File...");
  EXPECT_EQ(formtest::ReturnCountOf("T5BM"), 0);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5BDABC}").toInt(), 0);
  script.verify();
}

// "Manage Covered Individuals" of the 1095-B window is offered whenever the file holds a return,
// also while one is edited or inserted (a new return is saved first, so its covered individuals
// belong to a return on file); the 1095-C item, like both "&Manage" buttons, waits for browsing.
TEST_F(AcaMenusTest, ManageCoveredIndividualsWhileEditing) {
  const formtest::Values person = {
      {"TIN", "123456789"}, {"OriginOfPolicy", "B"}, {"FirstName", "Ann"},
      {"LastName", "Lee"},  {"Street", "1 Oak St"},  {"City", "Peoria"},
      {"State", "IL"},      {"Zip", "61602"},        {"RGuid", "GUID-B1"}};
  formtest::AddReturnsTo("T5BM", {person});
  fvform::TFormWindow* w = OpenForm("1095-B");
  ASSERT_TRUE(w);
  auto* manage = w->findChild<QPushButton*>("bDetailManage");
  ASSERT_TRUE(manage);
  // Its hint "Add, Change, Delete|Covered Individual Maintenance": the long part reaches the
  // Messages pane when the mouse comes onto the button.
  EXPECT_EQ(manage->toolTip(), "Add, Change, Delete");
  // The enter event is sent straight to the button, so the test does not depend on where the real
  // mouse pointer is. The tool tip holds the part of the hint before the bar, and the pane must
  // show the part after it.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(manage, &enter);
  EXPECT_EQ(fvMain->pnMessages->text(), "Covered Individual Maintenance");
  // Editing starts without a change to any field; the state alone must turn the button off. Events
  // are processed first so that a delayed update of the button has taken place.
  w->txForm->edit();
  QCoreApplication::processEvents();
  EXPECT_FALSE(manage->isEnabled());
  int rowsShown = -1;
  // rowsShown starts at -1, a value no record count has, so the 0 expected below proves both that
  // the dialog opened during the edit and that the return had no covered individuals yet.
  script.answerDialog(QDialog::Rejected, [&](QDialog&) { rowsShown = w->txFormD->recordCount(); });
  Click("File", "Manage Covered Individuals");  // enabled while editing
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(rowsShown, 0);
  // Ends the edit, so that the new return below starts from browsing.
  w->txForm->cancel();

  // A new return: saved before its covered individual is entered.
  fvMain->Settings().AutoInsert = false;
  Click("File", "New");
  // The new return is the same person with another TIN and first name. RGuid is overlaid with a
  // null value and then skipped, so "GUID-B1" is not copied; with it, the new covered individual
  // could not be told apart from one of the first return.
  for (const auto& [field, value] :
       formtest::With(person, {{"TIN", "223456789"}, {"FirstName", "Bo"}, {"RGuid", QVariant()}}))
    if (!value.isNull()) w->txForm->fieldByName(field).setValue(value);
  // The return is still unsaved when this answer is queued. Save is not clicked anywhere in this
  // test, so the item itself has to store the return.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    auto& dialog = static_cast<fvui::DbRecordViewDialog&>(d);
    dialog.navigator()->click(fvui::DbNavigator::Insert);
    w->txFormD->fieldByName("FirstName").setAsString("Kid");
    w->txFormD->fieldByName("TIN").setAsString("999887777");
    w->txFormD->fieldByName("JTD").setAsBoolean(true);
  });
  Click("File", "Manage Covered Individuals");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  // One return was on file before; the second is the one saved by the item.
  EXPECT_EQ(formtest::ReturnCountOf("T5BM"), 2);
  // The inner query fetches the RGuid of the return with TIN 223456789. The result is 1 only if
  // Kid carries that same RGuid, so a row tied to the first return, or to none, would give 0.
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5BDABC} d WHERE d.FirstName = 'Kid' AND "
                             "d.RGuid = (SELECT RGuid FROM {T5BMABC} WHERE TIN = '223456789')")
                .toInt(),
            1);
  // The 1095-B window is closed before the 1095-C window opens, so the menu lookup below cannot
  // meet the wrong window.
  CloseFormWindows();

  formtest::Values employee = person;
  // person is const and shared with the steps above, so the field is removed from a copy before
  // the row goes to the 1095-C table.
  employee.erase("OriginOfPolicy");
  formtest::AddReturnsTo("T5CM", {employee});
  fvform::TFormWindow* c = OpenForm("1095-C");
  ASSERT_TRUE(c);
  // The same state in which the 1095-B item could be clicked; here the menu item must be disabled.
  c->txForm->edit();
  QAction* item = MenuItem("File", "Manage Covered Individuals");
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->isEnabled());
  // Leaves no edit open when the test ends.
  c->txForm->cancel();
}

}  // namespace
}  // namespace apptest
