// The W-2c window in the assembled program: Forms > W-2C opens it, every item of its menu
// table (typed here from the form's written menu table, not read from the program) is there in
// its order with its shortcut and runs once, a return is saved only with its correct SSN, only
// the SSN box warns of a taxpayer id change, and a double-click in the employee's name while a
// new W-2c is inserted fetches one of the client's W-2s.
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

// The written menu table, as the user reads it: "Client ID + Form" reads Edit Filer and the
// client id once the File menu opens, trailing blanks do not show, "&&" shows as one "&".
const std::vector<MenuTableRow> kW2CMenus = {
    {"File", "Edit Filer \"ABC\"", ""},
    {"File", "User Information", "Ctrl+U"},
    {"File", "New", "Ins"},
    {"File", "Locate...", "F5"},
    {"File", "Delete...", "Ctrl+Del"},
    {"File", "Totals", "F9"},
    {"File", "State / Local Information", "F6"},  // "Swap Containers": names the other side
    {"File", "Save", "F8"},
    {"File", "Cancel", "Ctrl+F8"},
    {"File", "Import", ""},
    {"File", "ASCII Text File...", "Ctrl+A"},
    {"File", "Another Client's W-2c Returns...", ""},
    {"File", "Export...", "Ctrl+X"},
    {"File", "Backup...", ""},
    {"File", "Restore...", ""},
    {"File", "Electronic Reporting...", "Ctrl+E"},
    {"File", "Print Forms...", "Ctrl+F"},
    {"File", "Print Forms for Selected Record...", "Ctrl+Alt+F"},
    {"File", "Control Report", "Ctrl+P"},
    {"File", "Register Listing", "Ctrl+R"},
    {"File", "State & Local Wage Report", "Ctrl+S"},
    {"File", "Exit this Form", "F10"},
    {"Order By", "Employee Name", ""},
    {"Order By", "Natural Order", ""},
    {"Order By", "Social Security", ""},
    {"Order By", "State", ""},
    {"Order By", "Zip Code", ""},
    {"Security", "Set Password...", ""},
    {"Security", "Clear Password...", ""},
    {"Tools", "Clear Print Indicators...", ""},
    {"Tools", "Set Print Indicators...", ""},
    {"Tools", "Clear W-3C Indicators...", ""},
    {"Tools", "Set W-3C Indicators...", ""},
    {"Tools", "Clear Efile Indicators...", ""},
    {"Tools", "Set Efile Indicators...", ""},
    {"Tools", "Clear VOID Indicators...", ""},
    {"Tools", "Set VOID Indicators...", ""},
    {"Tools", "Print Window...", ""},
    {"Tools", "Kill This File...", ""},
    {"Tools", "Address Verification", "Ctrl+Shift+V"},
};

const Values kW2CEmployee = {{"Year", 2014},           {"FirstName", "JANE"},
                             {"LastName", "DOE"},      {"Street", "5 ELM ST"},
                             {"City", "SPRINGFIELD"},  {"State", "IL"},
                             {"Zip", "62704"},         {"Summary", true},
                             {"Mag", true},            {"PWages", "1000.00"},
                             {"CWages", "1200.00"},    {"PState1", "IL"},
                             {"CState1", "IL"},        {"CState1Wages", "1200.00"}};

class W2CMenusTest : public MenuRunTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    table_ = "TW2CABC";
    SetSsaVendorCode();  // Electronic Reporting goes on to its options
    SelectPayer({{"W2TypeOfEmployer", "R"}});
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    for (const char* ssn : {"123456789", "234567891", "345678912"})
      rows.push_back(formtest::With(kW2CEmployee, {{"SSN", ssn}}));
    formtest::AddReturnsTo("TW2C", rows);
    window = OpenForm("W-2C");
    ASSERT_TRUE(window);
  }
  TfvW2C* w2c() const { return qobject_cast<TfvW2C*>(window); }
};

TEST_F(W2CMenusTest, FormsW2COpensTheW2cWindowOnTheClientsReturns) {
  ASSERT_TRUE(w2c());
  EXPECT_EQ(window->windowTitle(), "W-2C - ABC");
  EXPECT_EQ(window->txForm->tableName(), "TW2CABC");
  EXPECT_EQ(window->txForm->recordCount(), 3);
  // The W-3c table is made with the first W-2c table.
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.tableExists("TW3C"));
}

TEST_F(W2CMenusTest, EveryItemOfTheMenuTableIsThereInItsOrderWithItsShortcut) {
  for (const QString menu : {"File", "Order By", "Security", "Tools"})
    EXPECT_EQ(ShownItems(menu), Typed(kW2CMenus, menu)) << menu.toStdString();
}

TEST_F(W2CMenusTest, EveryItemRunsOnce) {
  // Swap Containers changes only which boxes show: its own test below.
  std::vector<MenuTableRow> rows;
  for (const MenuTableRow& r : kW2CMenus)
    if (r.caption != "State / Local Information") rows.push_back(r);
  RunEveryItem(rows);
}

TEST_F(W2CMenusTest, AReturnIsSavedOnlyWithItsCorrectSsn) {
  fvdb::Table& t = *window->txForm;
  Run("File", "New");
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  // The defaults of a new return: the last return's year, the indicators, zero amounts, box 9
  // left empty.
  EXPECT_EQ(t.fieldByName("Year").asInteger(), 2014);
  EXPECT_TRUE(t.fieldByName("Summary").asBoolean());
  EXPECT_TRUE(t.fieldByName("Mag").asBoolean());
  EXPECT_FALSE(t.fieldByName("Void").asBoolean());
  EXPECT_EQ(t.fieldByName("CWages").asCurrency(), fvdb::Currency());
  EXPECT_TRUE(t.fieldByName("PAdvEIC").isNull());
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("RGuid").asString().size(), 32);
  formtest::SetFields(t, {{"FirstName", "JOHN"}, {"LastName", "ROE"}});
  Run("File", "Save", {}, "Field \"Correct SSN\" requires input");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(formtest::ReturnCountOf("TW2C"), 3);
  formtest::SetFields(t, {{"SSN", "456789123"}, {"PLastName", "ROWE"}});
  Run("File", "Save");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(formtest::ReturnCountOf("TW2C"), 4);
  EXPECT_EQ(CountWhere("SSN = '456789123' AND PLastName = 'ROWE' AND Year = 2014"), 1);
  EXPECT_TRUE(t.fieldByName("CorrectedSSNorName").asBoolean());
  EXPECT_EQ(t.fieldByName("EmployeeFullName").asString(), "JOHN ROE");
}

// Typing into a stored return warns of a taxpayer id change only in the SSN box: the first
// name, where New and Save leave the cursor, edits without it.
TEST_F(W2CMenusTest, OnlyTypingInTheSsnBoxWarnsOfATaxpayerIdChange) {
  struct Case {
    const char* control;
    bool warned;
  } cases[] = {{"edFirstName", false}, {"edLastName", false}, {"edSSN", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget* edit = window->Control(c.control);
    ASSERT_TRUE(edit);
    QApplication::setActiveWindow(fvMain);
    for (int i = 0; i < 3 && QApplication::focusWidget() != edit; ++i) {
      edit->setFocus(Qt::MouseFocusReason);
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), edit);
    script.clear();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->txForm->state(), fvdb::DatasetState::Edit);
    EXPECT_EQ(!script.prompts().isEmpty() && script.prompts().first().caption == "WARNING",
              c.warned)
        << script.texts().join(" | ").toStdString();
    window->txForm->cancel();
  }
}

TEST_F(W2CMenusTest, F6SwapsTheFederalAndStateBoxes) {
  auto* w = w2c();
  ASSERT_TRUE(w);
  QWidget* wages = w->Box("pnWages");
  QWidget* state = w->Box("pnState1Wages");
  ASSERT_TRUE(wages && state);
  EXPECT_TRUE(wages->isVisible());
  EXPECT_FALSE(state->isVisible());
  // The item and the button name the container they bring forward.
  Run("File", "State / Local Information");
  EXPECT_FALSE(wages->isVisible());
  EXPECT_TRUE(state->isVisible());
  EXPECT_EQ(w->bContainerSwap->text(), "Federal Information (F6)");
  EXPECT_FALSE(MenuItem("File", "State / Local Information"));
  Run("File", "Federal Information");
  EXPECT_TRUE(wages->isVisible());
  EXPECT_EQ(w->bContainerSwap->text(), "State / Local Information (F6)");
}

// The client's W-2 "JOHN Q" with every box the fetch reads; its last name of 20 characters.
const Values kW2 = {{"TINType", "SSN"},
                    {"TIN", "987654321"},
                    {"Control", "C1"},
                    {"FirstName", "JOHN"},
                    {"MiddleInitial", "Q"},
                    {"LastName", "ABCDEFGHIJKLMNOPQRST"},
                    {"Street", "1234567890123456789012345678901234567"},
                    {"City", "SPRINGFIELDVILLEXYZ"},
                    {"State", "CA"},
                    {"Zip", "90001"},
                    {"Email", "john@example.com"},
                    {"RetirementPlan", true},
                    {"Wages", "5000.00"},
                    {"Federal", "500.00"},
                    {"B12Code1", "D"},
                    {"B12Amt1", "300.00"},
                    {"B14Line1", "UNION 12.00"},
                    {"State1", "CA"},
                    {"State1Wages", "5000.00"},
                    {"Local1", "LA"}};

class W2CFetchTest : public W2CMenusTest {
 protected:
  void FetchByDoubleClick(DialogResult includeAmounts) {
    formtest::AddReturnsTo("T0W2", {kW2});
    {
      fvdb::Table& csid = FVDM->Csid;
      if (!csid.active()) csid.open();
      csid.append();
      formtest::SetFields(csid, {{"ClientID", "ABC"}, {"State", "CA"}, {"StateID", "CA-1234"}});
      csid.post();
    }
    Run("File", "New");
    ASSERT_EQ(window->txForm->state(), fvdb::DatasetState::Insert);
    QWidget* first = window->Control("edFirstName");
    ASSERT_TRUE(first);
    script.clear();
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) {
          auto* dialog = qobject_cast<fvui::DbLookupDialog*>(&d);
          ASSERT_TRUE(dialog && dialog->table());
          EXPECT_EQ(dialog->table()->recordCount(), 1);
        },
        "Select the W-2 to import...");
    script.answer(includeAmounts, "Do you want to include wages and withholding?");
    QTest::mouseDClick(first, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
  }
};

TEST_F(W2CFetchTest, ADoubleClickWhileInsertingFetchesTheW2AndItsAmountsOnYes) {
  FetchByDoubleClick(DialogResult::Yes);
  const fvdb::Table& t = *window->txForm;
  EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("SSN").asString(), "987654321");
  EXPECT_EQ(t.fieldByName("FirstName").asString(), "JOHN");
  EXPECT_EQ(t.fieldByName("MiddleInitial").asString(), "Q");
  EXPECT_EQ(t.fieldByName("LastName").asString(), "ABCDEFGHIJKLMNOP");  // 16 of 20
  EXPECT_EQ(t.fieldByName("Street").asString(), "1234567890123456789012345678901234");
  EXPECT_EQ(t.fieldByName("City").asString(), "SPRINGFIELDVILLEX");  // 17 of 19
  EXPECT_EQ(t.fieldByName("State").asString(), "CA");
  EXPECT_EQ(t.fieldByName("Email").asString(), "john@example.com");
  EXPECT_TRUE(t.fieldByName("PRET").asBoolean());
  EXPECT_TRUE(t.fieldByName("CRET").asBoolean());
  EXPECT_FALSE(t.fieldByName("PSTA").asBoolean());
  EXPECT_EQ(t.fieldByName("PWages").asCurrency().toFixed(2), "5000.00");
  EXPECT_EQ(t.fieldByName("PFederal").asCurrency().toFixed(2), "500.00");
  EXPECT_EQ(t.fieldByName("PB12Code1").asString(), "D");
  EXPECT_EQ(t.fieldByName("PB12Amt1").asCurrency().toFixed(2), "300.00");
  EXPECT_EQ(t.fieldByName("PB14Line1").asString(), "UNION 12.00");
  EXPECT_EQ(t.fieldByName("PState1").asString(), "CA");
  EXPECT_EQ(t.fieldByName("PState1ID").asString(), "CA-1234");
  EXPECT_EQ(t.fieldByName("PState1Wages").asCurrency().toFixed(2), "5000.00");
  EXPECT_EQ(t.fieldByName("PLocal1").asString(), "LA");
  // The corrected side, the previous name and the year are left alone.
  EXPECT_EQ(t.fieldByName("CWages").asCurrency(), fvdb::Currency());
  EXPECT_TRUE(t.fieldByName("PLastName").asString().isEmpty());
  EXPECT_EQ(t.fieldByName("Year").asInteger(), 2014);
}

TEST_F(W2CFetchTest, AnsweringNoFetchesTheEmployeeWithoutAmounts) {
  FetchByDoubleClick(DialogResult::No);
  const fvdb::Table& t = *window->txForm;
  EXPECT_EQ(t.fieldByName("SSN").asString(), "987654321");
  EXPECT_TRUE(t.fieldByName("CRET").asBoolean());
  EXPECT_EQ(t.fieldByName("PWages").asCurrency(), fvdb::Currency());
  EXPECT_TRUE(t.fieldByName("PState1").asString().isEmpty());
}

TEST_F(W2CFetchTest, ADoubleClickWhileBrowsingFetchesNothing) {
  formtest::AddReturnsTo("T0W2", {kW2});
  ASSERT_EQ(window->txForm->state(), fvdb::DatasetState::Browse);
  script.clear();
  QTest::mouseDClick(window->Control("edFirstName"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(script.prompts().isEmpty());
  EXPECT_EQ(window->txForm->state(), fvdb::DatasetState::Browse);
}

}  // namespace
}  // namespace apptest
