// The W-2G window in the assembled program: Forms > W-2G opens it, every item of its menu table
// (typed from the form's description of its menus, not read from the program) is there with its
// shortcut, and every item runs once from its menu with its questions and dialogs answered as a
// user would; the B-Notices pane opens the B-notice dialog.
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

// An empty shortcut means that the item must have none. The menu and caption together are the key
// by which MenuItem finds the entry.
struct W2GMenuRow {
  const char* menu;
  const char* caption;
  const char* shortcut;
};

// Only the presence test walks this table. The run test spells out its own calls, so a new item
// has to be added in both places. "Edit Filer" is left out because its caption contains the
// client's id.
const W2GMenuRow kW2GMenus[] = {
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
    {"File", "Print Forms...", "Ctrl+F"},
    {"File", "Print Forms for Selected Record...", "Ctrl+Alt+F"},
    {"File", "Print and Mail...", ""},
    {"File", "Control Report", "Ctrl+P"},
    {"File", "Register Listing", "Ctrl+R"},
    {"File", "Missing TIN Register", "Ctrl+T"},
    {"File", "TIN Matching Error Register", "Ctrl+Alt+T"},
    {"File", "Exit this Form", "F10"},
    {"Order By", "Apartment", ""},
    {"Order By", "Date Won", ""},
    {"Order By", "Name Control", ""},
    {"Order By", "Natural Order", ""},
    {"Order By", "Taxpayer ID", ""},
    {"Order By", "Transaction", ""},
    {"Order By", "Winner Name", ""},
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
    {"Tools", "Update Taxpayer Database...", ""},
};

// The fields that all the test returns share. TIN and Name1 are missing on purpose: a caller adds
// them through With, so that the rows differ. The address test also expects this street and city
// in its query.
const Values kWinner = {{"TINType", "SSN"},      {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"},
                        {"State", "IL"},         {"Zip", "62704"},       {"Summary", true},
                        {"Mag", true},           {"Box1", "1500.00"},    {"Box2", QDate(2015, 3, 1)},
                        {"Box3Type", "7"},       {"Box11", "DL1"}};

class W2GMenusTest : public MenuRunTest {
 protected:
  // The returns are written before the window opens, so its table starts with three rows. An
  // ASSERT that fails inside a called function leaves that function alone, hence the
  // HasFatalFailure checks before going on.
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // The table name is the form's T00W followed by the client id ABC. AddReturnsTo and
    // ReturnCountOf are given the form part alone.
    table_ = "T00WABC";
    SelectPayer();
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    // Three different TINs give three returns, named for example "WINNER 123456789". The counts in
    // the run test start from this three.
    for (const char* tin : {"123456789", "234567891", "345678912"})
      rows.push_back(formtest::With(kWinner, {{"TIN", tin}, {"Name1", QString("WINNER ") + tin}}));
    formtest::AddReturnsTo("T00W", rows);
    window = OpenForm("W-2G");
    ASSERT_TRUE(window);
  }
};

TEST_F(W2GMenusTest, EveryItemOfTheMenuTableIsThereWithItsShortcut) {
  for (const W2GMenuRow& r : kW2GMenus) {
    SCOPED_TRACE(std::string(r.menu) + " > " + r.caption);
    QAction* a = MenuItem(r.menu, r.caption);
    // A missing item ends the test here because the next line dereferences it. A wrong shortcut is
    // only recorded, and the loop goes on to the other rows.
    ASSERT_TRUE(a);
    // An empty string makes an empty key sequence, so a row with "" fails if the item has gained a
    // shortcut.
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut)));
  }
  EXPECT_TRUE(MenuItem("File", "Edit Filer \"ABC\""));
  // Items that this form must not offer. The account number item is looked for under Tools and the
  // other two under File. The comparison goes through QLatin1String because == on two char
  // pointers would compare addresses, not text.
  for (const char* absent :
       {"Customize...", "CFSP Exception Report", "Assign Account Numbers..."})
    EXPECT_FALSE(MenuItem(absent == QLatin1String("Assign Account Numbers...") ? "Tools" : "File",
                          absent))
        << absent;
}

// The steps share one window and one table, so their order matters. The return saved near the
// start makes four, and the later counts rely on that. The answers that could delete something are
// No, which keeps the count at four to the end.
TEST_F(W2GMenusTest, EveryItemRunsOnceFromItsMenu) {
  fvdb::Table& t = *window->txForm;
  Run("File", "Edit Filer \"ABC\"",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
  Run("File", "User Information", [&] { script.answerDialog(QDialog::Rejected); });
  // The first New is cancelled and must leave no row behind. The second is filled in and saved, so
  // the count after it shows both: 3 + 0 + 1 = 4.
  Run("File", "New");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
  Run("File", "Cancel");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  Run("File", "New");
  // The TIN differs from the three of SetUp, so this is a further winner and not a second return
  // for one of them.
  formtest::SetFields(t, formtest::With(kWinner, {{"TIN", "456789123"}, {"Name1", "NEW WINNER"}}));
  Run("File", "Save");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(formtest::ReturnCountOf("T00W"), 4);
  Run("File", "Locate...", [&] { script.answerDialog(QDialog::Rejected, {}, "DbLookupDialog"); });
  Run("File", "Delete...", [&] { script.answer(DialogResult::No); });
  EXPECT_EQ(formtest::ReturnCountOf("T00W"), 4);
  // The tally of 4 is the three returns of SetUp plus the one just saved. If the steps above
  // change the number of rows, this text has to change with them.
  Run("File", "Totals", [&] {
    script.answer(DialogResult::No, "Would you like a screen print of these totals?");
  }, "Total forms tallied = 4");
  EXPECT_EQ(formtest::ReturnCountOf("T00W"), 4);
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
  // The W-2G has no overlay path: the laser printer kind prints the form images.
  fvMain->Settings().ConfigLGD = "L";
  Run("File", "Print Forms...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "GDI Print Options"); });
  // Puts the printer kind to "G" before the remaining print items, so that the "L" of the step
  // above does not carry over into them.
  fvMain->Settings().ConfigLGD = "G";
  Run("File", "Print Forms for Selected Record...",
      [&] { script.answer(DialogResult::No, "selected"); });
  Run("File", "Print and Mail...", [&] { script.answer(DialogResult::No, "Print and Mail"); });
  // The control report's date-range dialog comes first; cancelled, nothing is filtered.
  Run("File", "Control Report",
      [&] { script.answerDialog(QDialog::Rejected, {}, "W-2G Date of Winnings Filter"); });
  // Checks the table itself, since a filter left on by the cancelled report would hide rows from
  // the steps that follow.
  EXPECT_FALSE(t.filtered());
  Run("File", "Register Listing", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "Missing TIN Register", [&] { script.answerDialog(QDialog::Rejected); });
  Run("File", "TIN Matching Error Register", [&] { script.answerDialog(QDialog::Rejected); });

  // Natural Order stands last here, unlike in the menu, so the table is left on IX_DEFAULT for the
  // steps after the loop.
  const std::pair<QString, QString> orders[] = {
      {"Apartment", "IX_APARTMENT"}, {"Date Won", "IX_DATEWON"}, {"Name Control", "IX_NAMECONTROL"},
      {"Taxpayer ID", "IX_TIN"},     {"Transaction", "IX_TRX"},  {"Winner Name", "IX_NAME1"},
      {"Natural Order", "IX_DEFAULT"}};
  for (const auto& [caption, index] : orders) {
    Run("Order By", caption);
    // The index name is compared in upper case, so the letter case in which the program sets it
    // does not matter.
    EXPECT_EQ(t.indexName().toUpper(), index) << caption.toStdString();
  }

  // The argument is the number of returns now in the table, as it is for RunCorrectedItems below.
  RunIndicatorItems(4);
  Run("Tools", "Print Window...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Print Window"); });
  Run("Tools", "Kill This File...", [&] { script.answer(DialogResult::No); });
  EXPECT_EQ(formtest::ReturnCountOf("T00W"), 4);
  Run("Tools", "Filtering...", [&] { script.answerDialog(QDialog::Rejected); });
  // Nothing to report: the progress window is shown complete.
  Run("Tools", "Verify...", [&] {
    // Two prompts come one after the other: the question is answered with Yes, then the progress
    // window is closed.
    script.answer(DialogResult::Yes, "verify file");
    script.answerDialog(QDialog::Accepted, {}, "Verifying");
  });
  Run("Tools", "Address Verification");
  Run("Tools", "Update Taxpayer Database...", [&] { script.answer(DialogResult::No); });
  RunPasswordItems();
  RunCorrectedItems(4);
  formtest::SetClient({{"CorrectedReturns", false}});

  // The B-Notices pane opens the B-notice dialog with its second-notice letter button.
  ASSERT_TRUE(window->pnBNotices);
  // The pane is not a menu item, so Run cannot be used and its steps are done by hand: empty the
  // script, queue the answer, click, then look for answers left over.
  script.clear();
  script.answerDialog(QDialog::Rejected, {}, "B-Notice");
  window->pnBNoticesClick();
  // This is the proof that the dialog opened. If the click had shown nothing, the queued answer
  // would still be pending.
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  script.clear();

  ExitForm();
}

// Address Verification (the menu item and a double click on the ZIP alike) hands the postal
// lookup the winner's street with the apartment as its second line, also when the return has a
// second street line; without an apartment the second line stays empty.
TEST_F(W2GMenusTest, AddressVerificationSendsTheApartmentInPlaceOfTheSecondStreetLine) {
  fvdb::Table& t = *window->txForm;
  struct Case {
    const char* street2;
    const char* apartment;
    const char* address2;
  };
  // The middle case matters most: with "BLDG 4" and no apartment the second line must be empty, so
  // the second street line does not step in. The first shows the apartment winning over it, and
  // the last shows the apartment alone.
  for (const Case& c : {Case{"BLDG 4", "12B", "12B"}, Case{"BLDG 4", "", ""},
                        Case{"", "7", "7"}}) {
    SCOPED_TRACE(std::string(c.street2) + " / " + c.apartment);
    // Each case rewrites the same first row, so both fields are set every time, even to empty.
    // Otherwise a value from the case before would remain. The row is posted before the click, so
    // no edit is open when the lookup runs.
    t.first();
    t.edit();
    t.fieldByName("Street2").setAsString(c.street2);
    t.fieldByName("Apartment").setAsString(c.apartment);
    t.post();
    // Emptied for each case so that the size of one below counts this click alone.
    webPages.clear();
    Click("Tools", "Address Verification");
    ASSERT_EQ(webPages.size(), 1);
    // The query is parsed instead of comparing the whole address, so the order of its parameters
    // and the encoding of spaces do not matter.
    const QUrlQuery query(QUrl(webPages.first()));
    EXPECT_EQ(query.queryItemValue("address1"), "5 ELM ST");
    EXPECT_EQ(query.queryItemValue("address2"), c.address2);
    EXPECT_EQ(query.queryItemValue("city"), "SPRINGFIELD");
  }
}

}  // namespace
}  // namespace apptest
