// The menus of the 1099-MISC, 1099-K and 1099-LTC windows in the assembled program: every item
// of the window's menu table is there with its shortcut (the table below is typed from the
// form's description of its menus, not read from the program), and every item runs once from
// its menu, with the questions and dialogs it brings up answered as a user would.
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "printing/PdfOutput.h"
#include "printing/ScreenPrint.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

// TableOf copies these rows by value and changes the caption in a copy. The pointers are not
// owned, so whatever text they point at has to outlive the row.
struct MenuRow {
  const char* menu;
  const char* caption;
  const char* shortcut;  // as QKeySequence reads it; empty: none
};

// The menu table of the 1099-MISC window; the 1099-K and 1099-LTC windows differ in the
// name-order item and leave out the items their form does not have (FormCase).
const MenuRow kMenuTable[] = {
    {"File", "User Information", "Ctrl+U"},
    {"File", "New", "Ins"},
    {"File", "Locate...", "F5"},
    {"File", "Delete...", "Ctrl+Del"},
    {"File", "Totals", "F9"},
    {"File", "Save", "F8"},
    {"File", "Cancel", "Ctrl+F8"},
    {"File", "Import", ""},
    {"File", "ASCII Text File...", "Ctrl+A"},
    {"File", "Roll Forward Prior Year...", ""},
    {"File", "Another Client's Returns...", ""},
    {"File", "IRSTAX File...", "Ctrl+I"},
    {"File", "Export...", "Ctrl+X"},
    {"File", "Backup...", ""},
    {"File", "Restore...", ""},
    {"File", "Electronic Reporting...", "Ctrl+E"},
    {"File", "Simple EFile Instructions", ""},
    {"File", "Customize...", ""},
    {"File", "Print Forms...", "Ctrl+F"},
    {"File", "Print Forms for Selected Record...", "Ctrl+Alt+F"},
    {"File", "Print and Mail...", ""},
    {"File", "Control Report", "Ctrl+P"},
    {"File", "Register Listing", "Ctrl+R"},
    {"File", "CFSP Exception Report", ""},
    {"File", "Missing TIN Register", "Ctrl+T"},
    {"File", "TIN Matching Error Register", "Ctrl+Alt+T"},
    {"File", "Exit this Form", "F10"},
    {"Order By", "Account", ""},
    {"Order By", "Apartment", ""},
    {"Order By", "Name Control", ""},
    {"Order By", "Natural Order", ""},
    {"Order By", "Recipient Name", ""},
    {"Order By", "Taxpayer ID", ""},
    {"Order By", "Zip Code", ""},
    {"Security", "Set Password...", ""},
    {"Security", "Clear Password...", ""},
    {"Tools", "Clear Print Indicators...", ""},
    {"Tools", "Set Print Indicators...", ""},
    {"Tools", "Clear 1096 Indicators...", ""},
    {"Tools", "Set 1096 Indicators...", ""},
    {"Tools", "Clear Efile Indicators...", ""},
    {"Tools", "Set Efile Indicators...", ""},
    {"Tools", "Clear Corrected Indicators...", ""},
    {"Tools", "Set Corrected (G) Indicators...", ""},
    {"Tools", "Set Corrected (C) Indicators...", ""},
    {"Tools", "Clear VOID Indicators...", ""},
    {"Tools", "Set VOID Indicators...", ""},
    {"Tools", "Print Window...", ""},
    {"Tools", "Kill This File...", ""},
    {"Tools", "Filtering...", ""},
    {"Tools", "Verify...", "Ctrl+V"},
    {"Tools", "Address Verification", "Ctrl+Alt+V"},
    {"Tools", "Assign Account Numbers...", ""},
    {"Tools", "Update Taxpayer Database...", ""},
};

struct FormCase;
// GoogleTest prints the parameter of a failing test through a PrintTo found in the type's own
// namespace. It is declared ahead of FormCase so that it is visible before a GoogleTest template
// uses the type; without it the struct would be printed as raw bytes.
void PrintTo(const FormCase& form, std::ostream* os);

// One parameter of the suite: both tests below run once for each FormCase that Forms() returns.
struct FormCase {
  const char* caption;    // the Forms menu item
  const char* prefix;     // the return table's prefix
  const char* nameOrder;  // the Order By item of IX_NAME1
  // Matched against the caption alone, whichever menu the item is in, and spelled exactly as in
  // kMenuTable, dots included.
  QStringList omitted;    // items of the table this form does not have
  Values payer;           // what the payer needs besides the common fields
  Values row;             // a return
};

// Carries no TIN and no Name1: SetUp and the save step add their own, so that the returns differ
// from one another.
const Values kAddress = {{"TINType", "SSN"}, {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"},
                         {"State", "IL"},    {"Zip", "62704"},       {"Summary", true},
                         {"Mag", true}};

// The 1099-MISC case omits nothing and needs no extra payer values. A new form is added here, and
// both tests then run for it too.
std::vector<FormCase> Forms() {
  return {
      {"1099-MISC",
       "T00A",
       "Recipient Name",
       {},
       {},
       formtest::With(kAddress, {{"Rents", "100.00"}})},
      {"1099-K",
       "T0MC",
       "Payee Name",
       {"Customize..."},
       {{"T99KPSE", true}, {"CFSP", true}},
       kAddress},
      {"1099-LTC",
       "T00T",
       "Policyholder Name",
       {"Customize...", "CFSP Exception Report"},
       {},
       formtest::With(kAddress, {{"InsTIN", "555667777"},
                                 {"InsName1", "JANE DOE"},
                                 {"InsStreet", "7 OAK ST"},
                                 {"InsCity", "SPRINGFIELD"},
                                 {"InsState", "IL"},
                                 {"InsZip", "62704"}})},
  };
}

// Names the form in the test output by its menu caption, such as 1099-K.
void PrintTo(const FormCase& form, std::ostream* os) { *os << form.caption; }

// The rows of the table as this form has them.
std::vector<MenuRow> TableOf(const FormCase& form, std::vector<QString>& owned) {
  std::vector<MenuRow> rows;
  for (const MenuRow& r : kMenuTable) {
    // Of the 54 rows of kMenuTable, 54 are left for the 1099-MISC, 53 for the 1099-K and 52 for
    // the 1099-LTC.
    if (form.omitted.contains(QString::fromLatin1(r.caption))) continue;
    rows.push_back(r);
    if (QLatin1String(r.caption) == QLatin1String("Recipient Name")) {
      owned.push_back(QString::fromLatin1(form.nameOrder));
      // Only the copy in rows is renamed, so kMenuTable stays as typed for the next form. For the
      // 1099-K "Recipient Name" becomes "Payee Name"; for the 1099-MISC the text stays the same.
      rows.back().caption = form.nameOrder;
    }
  }
  return rows;
}

class FormMenusTest : public MenuRunTest, public ::testing::WithParamInterface<FormCase> {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    // A fatal assertion returns only from the function it stands in, so a failed step has to be
    // asked about here before the next one builds on it.
    if (HasFatalFailure()) return;
    // The return table is named by the form's prefix followed by the client's id, so T00A gives
    // T00AABC.
    table_ = QString(GetParam().prefix) + "ABC";
    SelectPayer(GetParam().payer);
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    // Three returns with different TINs and names, such as "PAYEE 123456789". The counts of 4 in
    // the run test are these three and the one it saves.
    for (const char* tin : {"123456789", "234567891", "345678912"})
      rows.push_back(
          formtest::With(GetParam().row, {{"TIN", tin}, {"Name1", QString("PAYEE ") + tin}}));
    // The returns are added before the window is opened, so it opens on a file that already holds
    // them.
    formtest::AddReturnsTo(GetParam().prefix, rows);
    window = OpenForm(GetParam().caption);
    ASSERT_TRUE(window);
  }



};

// Checks in one direction: each row of the form's table must be in the window, and each omitted
// caption must be missing. An item of the window that is in neither list goes unnoticed.
TEST_P(FormMenusTest, EveryItemOfTheMenuTableIsThereWithItsShortcut) {
  std::vector<QString> owned;
  for (const MenuRow& r : TableOf(GetParam(), owned)) {
    SCOPED_TRACE(std::string(r.menu) + " > " + r.caption);
    QAction* a = MenuItem(r.menu, r.caption);
    // Fatal, since the next line goes through the pointer; the trace above names the item that was
    // not found.
    ASSERT_TRUE(a);
    // An empty text makes an empty key sequence, so a row without a shortcut also demands that the
    // item has none.
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut)));
  }
  // The first item is captioned with the words Edit Filer and the active client's id.
  EXPECT_TRUE(MenuItem("File", "Edit Filer \"ABC\""));
  // What the form does not have is not offered.
  for (const QString& caption : GetParam().omitted)
    EXPECT_FALSE(MenuItem("File", caption)) << caption.toStdString();
}

// The steps share one window and one table and build on each other, so their order matters. The
// function given to Run queues the answers to the boxes the item brings up; most dialogs are
// rejected and most questions answered No, so that the four returns are still there for the later
// steps.
TEST_P(FormMenusTest, EveryItemRunsOnceFromItsMenu) {
  fvdb::Table& t = *window->txForm;
  const bool misc = QLatin1String(GetParam().caption) == QLatin1String("1099-MISC");

  // --- File ---------------------------------------------------------------------------------
  Run("File", "Edit Filer \"ABC\"",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
  Run("File", "User Information", [&] { script.answerDialog(QDialog::Rejected); });
  // New runs twice: this one is cancelled and must leave the table in Browse, the second is filled
  // in and saved.
  Run("File", "New");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
  Run("File", "Cancel");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  Run("File", "New");
  formtest::SetFields(
      t, formtest::With(GetParam().row, {{"TIN", "456789123"}, {"Name1", "NEW PAYEE"}}));
  Run("File", "Save");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse) << said.join(" | ").toStdString();
  // Three returns from SetUp and the one just saved; the cancelled New must not have left a row.
  EXPECT_EQ(formtest::ReturnCountOf(GetParam().prefix), 4);
  Run("File", "Locate...", [&] { script.answerDialog(QDialog::Rejected, {}, "DbLookupDialog"); });
  Run("File", "Delete...", [&] { script.answer(DialogResult::No); });
  EXPECT_EQ(formtest::ReturnCountOf(GetParam().prefix), 4);
  // Totals: "Yes" to the screen print prints the window.
  // Printed here into a PDF file of the test's folder.
  const QString screenPrint = dir.file("totals.pdf");
  QString printedCaption;
  Run("File", "Totals", [&] {
    script.answer(DialogResult::Yes, "Would you like a screen print of these totals?");
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto* print = qobject_cast<TPrintWindow*>(&d);
          ASSERT_TRUE(print);
          // The target is replaced before OK is clicked, so the page goes into the PDF file and
          // not to a printer. The function keeps references to printedCaption and screenPrint,
          // which outlive this Run call.
          print->OpenTarget = [&](const QString&,
                                  const QString& docName) -> std::unique_ptr<fvprint::TPageTarget> {
            printedCaption = docName;
            return std::make_unique<fvprint::TPdfDocument>(screenPrint, false, 100);
          };
          EXPECT_FALSE(print->Captured().isNull());
          print->pbOK->click();
        },
        "Print Window");
  });
  EXPECT_TRUE(printedCaption.startsWith("SCREEN PRINT: ")) << printedCaption.toStdString();
  // QFileInfo gives size 0 for a file that does not exist, so this fails both when nothing was
  // written and when the file is empty.
  EXPECT_GT(QFileInfo(screenPrint).size(), 0);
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
  EXPECT_EQ(helpDocuments, QStringList({"efile.html#simple"}));
  // This goes by the form's caption, while the CFSP item below goes by the omitted list. A further
  // form that has Customize... needs this condition widened to have the item run.
  if (misc) {
    Run("File", "Customize...", [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
  }
  Run("File", "Print Forms...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Print Forms for Selected Record...",
      [&] { script.answer(DialogResult::No, "selected"); });
  Run("File", "Print and Mail...", [&] { script.answer(DialogResult::No, "Print and Mail"); });
  Run("File", "Control Report", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Register Listing", [&] { script.answerDialog(QDialog::Rejected); });
  if (!GetParam().omitted.contains("CFSP Exception Report")) {
    Run("File", "CFSP Exception Report", [&] { script.answerDialog(QDialog::Rejected); });
  }
  Run("File", "Missing TIN Register", [&] { script.answerDialog(QDialog::Rejected); });
  // Refused with a notice box where TIN matching does not apply to the form.
  Run("File", "TIN Matching Error Register", [&] {
    if (window->TINMatchingApplies) script.answerDialog(QDialog::Rejected);
  });

  // --- Order By -------------------------------------------------------------------------------
  const std::pair<QString, QString> orders[] = {
      {"Account", "IX_ACCOUNT"},          {"Apartment", "IX_APARTMENT"},
      {"Name Control", "IX_NAMECONTROL"}, {GetParam().nameOrder, "IX_NAME1"},
      {"Taxpayer ID", "IX_TIN"},          {"Zip Code", "IX_ZIP"},
      {"Natural Order", "IX_DEFAULT"}};
  // Natural Order comes last, so the table is back on IX_DEFAULT for the steps that follow.
  for (const auto& [caption, index] : orders) {
    Run("Order By", caption);
    EXPECT_EQ(t.indexName().toUpper(), index) << caption.toStdString();
  }

  RunIndicatorItems(4);
  Run("Tools", "Print Window...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Print Window"); });
  Run("Tools", "Kill This File...", [&] { script.answer(DialogResult::No); });
  // The No given to Kill This File must leave all four returns in place.
  EXPECT_EQ(formtest::ReturnCountOf(GetParam().prefix), 4);
  Run("Tools", "Filtering...", [&] { script.answerDialog(QDialog::Rejected); });
  Run("Tools", "Verify...", [&] { script.answer(DialogResult::Yes, "verify file"); });
  Run("Tools", "Address Verification");
  EXPECT_EQ(webPages.size(), 1);
  Run("Tools", "Assign Account Numbers...", [&] { script.answer(DialogResult::No); });
  Run("Tools", "Update Taxpayer Database...", [&] { script.answer(DialogResult::No); });

  // --- Security -------------------------------------------------------------------------------
  RunPasswordItems();

  RunCorrectedItems(4);

  // Stands last because the steps above work through the open window and its table.
  ExitForm();
}

INSTANTIATE_TEST_SUITE_P(Forms, FormMenusTest, ::testing::ValuesIn(Forms()),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the hyphen is taken out: 1099-MISC becomes 1099MISC. The
                           // names must also stay different from one another.
                           return QString(info.param.caption).remove('-').toStdString();
                         });

}  // namespace
}  // namespace apptest
