// The menus of the Form 3921 and Form 3922 windows in the assembled program: Forms > 3921 and
// Forms > 3922 open them, every item of the windows' menu table is there with its shortcut (the
// table below is typed from the form's description of its menus, not read from the program),
// the items the forms do not have are not offered, and every item runs once from its menu with
// its questions and dialogs answered as a user would.
#include <QKeySequence>
#include <QLineEdit>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

// One expected item of a window's menu. The same caption text drives the lookup for both forms, so
// a row whose text differs between them carries %1 and has to go through Caption() before it is
// compared with a real item.
struct StockMenuRow {
  const char* menu;
  const char* caption;
  // An empty string is still checked: it makes an empty QKeySequence, so an item that gained a
  // shortcut would fail its row.
  const char* shortcut;  // as QKeySequence reads it; empty: none
};

// "%1" stands for the form's number (3921 or 3922).
const StockMenuRow kStockMenuTable[] = {
    {"File", "User Information", "Ctrl+U"},
    {"File", "New", "Ins"},
    {"File", "Locate...", "F5"},
    {"File", "Delete...", "Ctrl+Del"},
    {"File", "Totals", "F9"},
    {"File", "Save", "F8"},
    {"File", "Cancel", "Ctrl+F8"},
    {"File", "Import", ""},
    {"File", "ASCII Text File...", "Ctrl+A"},
    {"File", "IRSTAX File...", "Ctrl+I"},
    {"File", "Roll Forward Prior Year...", ""},
    {"File", "Another Client's Returns...", ""},
    {"File", "Export...", "Ctrl+X"},
    {"File", "Backup...", ""},
    {"File", "Restore...", ""},
    {"File", "Electronic Reporting...", "Ctrl+E"},
    {"File", "Simple EFile Instructions", ""},
    {"File", "Print Forms...", "Ctrl+F"},
    {"File", "Print Forms for Selected Record...", "Ctrl+Alt+F"},
    {"File", "Print Aggregate Forms %1", "Ctrl+Alt+A"},
    {"File", "Print and Mail...", ""},
    {"File", "Control Report", "Ctrl+P"},
    {"File", "Register Listing", "Ctrl+R"},
    {"File", "Missing TIN Register", "Ctrl+T"},
    {"File", "Exit this Form", "F10"},
    {"Order By", "Natural Order", ""},
    {"Order By", "Account", ""},
    {"Order By", "Apartment", ""},
    {"Order By", "Employee", ""},
    {"Order By", "Name Control", ""},
    {"Order By", "Taxpayer ID", ""},
    {"Order By", "Zip Code", ""},
    {"Security", "Set Password...", ""},
    {"Security", "Clear Password...", ""},
    {"Tools", "Clear Print Indicators...", ""},
    {"Tools", "Set Print Indicators...", ""},
    {"Tools", "Clear VOID Indicators...", ""},
    {"Tools", "Set VOID Indicators...", ""},
    {"Tools", "Clear 1096 Indicators...", ""},
    {"Tools", "Set 1096 Indicators...", ""},
    {"Tools", "Clear Efile Indicators...", ""},
    {"Tools", "Set Efile Indicators...", ""},
    {"Tools", "Clear Corrected Indicators...", ""},
    {"Tools", "Set Corrected (G) Indicators...", ""},
    {"Tools", "Set Corrected (C) Indicators...", ""},
    {"Tools", "Print Window...", ""},
    {"Tools", "Kill This File...", ""},
    {"Tools", "Filtering...", ""},
    {"Tools", "Verify...", "Ctrl+V"},
    {"Tools", "Address Verification", "Ctrl+Alt+V"},
    {"Tools", "Assign Account Numbers...", ""},
    {"Tools", "Update Taxpayer Database...", ""},
};

// What differs between the two forms. Each test written with TEST_P runs once per case, with the
// case reached through GetParam().
struct StockCase {
  const char* caption;  // the Forms menu item and form number
  // Joined with the client's code ABC it names the table, as T00N gives T00NABC.
  const char* prefix;   // the return table's prefix
  // Holds no TIN or Name1; each return adds its own, so one row serves for several returns.
  Values row;           // a return
};
// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// StockCase. Failures then name the case, such as 3921, instead of dumping the struct's bytes.
void PrintTo(const StockCase& c, std::ostream* os) { *os << c.caption; }

// The fields both forms share; StockForms() adds the price and share fields that belong to one
// form.
const Values kEmployee = {{"TINType", "SSN"},      {"Street", "5 ELM ST"},
                          {"City", "SPRINGFIELD"}, {"State", "IL"},
                          {"Zip", "62704"},        {"Summary", true},
                          {"Mag", true},           {"OptionGranted", QDate(2013, 2, 1)}};

// The caption is used four ways: as the Forms menu item, in the window title, in place of %1 and
// in the test's name. A further case must therefore suit all four, and its window must have the
// items of kStockMenuTable.
std::vector<StockCase> StockForms() {
  return {
      {"3921", "T00N",
       formtest::With(kEmployee,
                      {{"SharePrice", "1.25"}, {"FMV", "10.00"}, {"SharesTransferred", 100.0}})},
      {"3922", "T00Z",
       formtest::With(kEmployee, {{"FMVG", "10.00"},
                                  {"FMVE", "12.00"},
                                  {"SharePrice", "8.50"},
                                  {"SharesTransferred", 12.5}})}};
}

// Gives each test an open window of its form on client ABC with three returns. The tests share no
// data with one another through it: counts such as 4 are these three plus what the test itself
// saved.
class StockMenusTest : public MenuRunTest,
                       public ::testing::WithParamInterface<StockCase> {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    // An ASSERT that fails inside a called function returns from that function only, so SetUp has
    // to look for the failure itself and stop, both here and after SelectPayer().
    if (HasFatalFailure()) return;
    table_ = QString(GetParam().prefix) + "ABC";
    SelectPayer();
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    // Three distinct TINs, each repeated in the name, as in EMPLOYEE 123456789, so that the
    // returns can be told apart. The record counts in the tests depend on there being three.
    for (const char* tin : {"123456789", "234567891", "345678912"})
      rows.push_back(
          formtest::With(GetParam().row, {{"TIN", tin}, {"Name1", QString("EMPLOYEE ") + tin}}));
    // The returns go in before the window opens, so its table holds them from the start.
    formtest::AddReturnsTo(GetParam().prefix, rows);
    window = OpenForm(GetParam().caption);
    // GoogleTest skips the test body after a fatal failure in SetUp, which lets the tests use
    // window without checking it for null.
    ASSERT_TRUE(window);
  }

  QString Caption(const char* c) const {
    // For 3921, "Print Aggregate Forms %1" becomes "Print Aggregate Forms 3921"; a caption without
    // %1 comes back unchanged, so every row can pass through here.
    return QString::fromLatin1(c).arg(QLatin1String(GetParam().caption));
  }


};

TEST_P(StockMenusTest, TheFormsMenuOpensTheWindowOnTheClientsTable) {
  EXPECT_EQ(window->txForm->tableName(), Table());
  EXPECT_EQ(window->windowTitle(), QString(GetParam().caption) + " - ABC");
  EXPECT_EQ(window->txForm->recordCount(), 3);
}

TEST_P(StockMenusTest, EveryItemOfTheMenuTableIsThereWithItsShortcut) {
  for (const StockMenuRow& r : kStockMenuTable) {
    const QString caption = Caption(r.caption);
    SCOPED_TRACE(std::string(r.menu) + " > " + caption.toStdString());
    QAction* a = MenuItem(r.menu, caption);
    // A missing item ends the test, since its shortcut is read next through the pointer; a wrong
    // shortcut is only noted and the remaining rows are still checked.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut)));
  }
  EXPECT_TRUE(MenuItem("File", "Edit Filer \"ABC\""));
  // TIN matching, B-notices, CFSP and the customised letter do not apply to these forms.
  for (const char* caption :
       {"TIN Matching Error Register", "CFSP Exception Report", "Customize..."})
    EXPECT_FALSE(MenuItem("File", caption)) << caption;
}

// One long session in which the order of steps matters: a return is saved early, and later steps
// count on exactly four. Most questions are declined or their dialogs rejected, so the data stays
// as the next steps expect it.
TEST_P(StockMenusTest, EveryItemRunsOnceFromItsMenu) {
  // Refers to a table reached through the open window, so ExitForm() has to remain the last step.
  fvdb::Table& t = *window->txForm;
  Run("File", "Edit Filer \"ABC\"",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
  Run("File", "User Information", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "New");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
  // Cancelling drops the new return, so only the second New below adds to the count.
  Run("File", "Cancel");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  Run("File", "New");
  formtest::SetFields(
      t, formtest::With(GetParam().row, {{"TIN", "456789123"}, {"Name1", "NEW EMPLOYEE"}}));
  Run("File", "Save");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  // Three returns from SetUp and the one just saved.
  EXPECT_EQ(formtest::ReturnCountOf(GetParam().prefix), 4);
  Run("File", "Locate...", [&] { script.answerDialog(QDialog::Rejected, {}, "DbLookupDialog"); });
  // Answered No, so the return must survive; the unchanged count of 4 shows it.
  Run("File", "Delete...", [&] { script.answer(DialogResult::No); });
  EXPECT_EQ(formtest::ReturnCountOf(GetParam().prefix), 4);
  Run(
      "File", "Totals",
      [&] { script.answer(DialogResult::No, "Would you like a screen print of these totals?"); },
      "Total forms tallied = 4");
  Run("File", "ASCII Text File...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Roll Forward Prior Year...");
  Run("File", "Another Client's Returns...", {}, "There are no other clients recorded.");
  Run("File", "IRSTAX File...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Export...", [&] { script.answerDialog(QDialog::Rejected, {}, "Export Options"); });
  Run("File", "Backup...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Backup Folder for Form"); });
  Run("File", "Restore...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Electronic Reporting...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Simple EFile Instructions");
  Run("File", "Print Forms...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Print Forms for Selected Record...",
      [&] { script.answer(DialogResult::No, "selected"); });
  Run("File", Caption("Print Aggregate Forms %1"),
      [&] { script.answerDialog(QDialog::Rejected, {}, "Aggregate Options"); });
  Run("File", "Print and Mail...", [&] { script.answer(DialogResult::No, "Print and Mail"); });
  Run("File", "Control Report", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Register Listing", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Missing TIN Register", [&] { script.answerDialog(QDialog::Rejected); });

  // The index each order must select. The captions do not always match: Employee sorts by
  // IX_NAME1. Natural Order comes last so that the steps after the loop run in the default order.
  const std::pair<QString, QString> orders[] = {
      {"Account", "IX_ACCOUNT"},          {"Apartment", "IX_APARTMENT"},
      {"Name Control", "IX_NAMECONTROL"}, {"Employee", "IX_NAME1"},
      {"Taxpayer ID", "IX_TIN"},          {"Zip Code", "IX_ZIP"},
      {"Natural Order", "IX_DEFAULT"}};
  for (const auto& [caption, index] : orders) {
    Run("Order By", caption);
    EXPECT_EQ(t.indexName().toUpper(), index) << caption.toStdString();
  }

  RunIndicatorItems(4);
  Run("Tools", "Print Window...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Print Window"); });
  Run("Tools", "Kill This File...", [&] { script.answer(DialogResult::No); });
  // Declining must leave all four returns, which RunCorrectedItems(4) still needs.
  EXPECT_EQ(formtest::ReturnCountOf(GetParam().prefix), 4);
  Run("Tools", "Filtering...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("Tools", "Verify...", [&] { script.answer(DialogResult::Yes, "verify file"); });
  Run("Tools", "Address Verification");
  EXPECT_EQ(webPages.size(), 1);
  Run("Tools", "Assign Account Numbers...", [&] { script.answer(DialogResult::No); });
  Run("Tools", "Update Taxpayer Database...", [&] { script.answer(DialogResult::No); });
  RunPasswordItems();
  RunCorrectedItems(4);

  ExitForm();
}

INSTANTIATE_TEST_SUITE_P(Forms, StockMenusTest, ::testing::ValuesIn(StockForms()),
                         [](const ::testing::TestParamInfo<StockCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in this
                           // suffix; the result is Form3921 or Form3922.
                           return std::string("Form") + info.param.caption;
                         });

// The 3922 window keeps its own form password (the client's PasswordZ) and its own order (the
// setting "Tfv3922"): setting both there leaves the 3921 window of the same client without a
// password and in its own order.
TEST_F(MenuRunTest, The3922WindowsPasswordAndOrderAreItsOwn) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  formtest::AddReturnsTo("T00N", {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "A"}}});
  formtest::AddReturnsTo("T00Z", {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "A"}}});
  fvform::TFormWindow* w = OpenForm("3922");
  ASSERT_TRUE(w);
  Click("Order By", "Taxpayer ID");
  // The answer is set up before the click, because the dialog opens while the click is being
  // handled.
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        for (const char* name : {"Password", "Verify"})
          if (auto* e = d.findChild<QLineEdit*>(name)) e->setText("SECRET99");
      },
      "Security for Form");
  Click("Security", "Set Password...");
  EXPECT_TRUE(w->PasswordProtected);
  // The window is closed before the client record and the settings are read, so the checks below
  // see what outlasts it.
  CloseFormWindows();
  const auto password = [](const char* column) {
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        QStringLiteral("SELECT %1 FROM {Client} WHERE Id = 'ABC'").arg(QLatin1String(column)));
    // A missing client row and a blank column both give an empty string. The PasswordZ check,
    // which needs text, therefore also proves that the row exists, and so gives the PasswordN
    // check its meaning.
    return rows.isEmpty() ? QString() : rows.first().value(0).toString().trimmed();
  };
  EXPECT_FALSE(password("PasswordZ").isEmpty());
  EXPECT_TRUE(password("PasswordN").isEmpty());
  EXPECT_EQ(fvMain->SettingsKey().readString("Forms\\FV2015", "Tfv3922"), "IX_TIN");

  w = OpenForm("3921");
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->PasswordProtected);
  // Set enabled and Clear disabled is how the menu shows a form without a password.
  EXPECT_TRUE(MenuItem("Security", "Set Password...")->isEnabled());
  EXPECT_FALSE(MenuItem("Security", "Clear Password...")->isEnabled());
  EXPECT_EQ(w->txForm->indexName(), "IX_DEFAULT");
  CloseFormWindows();
}

}  // namespace
}  // namespace apptest
