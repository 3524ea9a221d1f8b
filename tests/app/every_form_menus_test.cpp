// The menus of the 1099, 1098 and 5498 windows not covered by their own menu tests, in the
// assembled program: each window's File, Order By, Security and Tools menus show exactly the
// items of the window's menu table, in its order and with its shortcuts (the tables below are
// typed from the windows' own menu descriptions, never read from the program); every item runs
// once from its menu and shows that it did something; and while a return is being added, the
// shortcut of an item disabled then does nothing. The Tools menu shows its groups between
// separators.
#include <QKeySequence>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "taxchild/FormModule.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

using Row = MenuTableRow;

// The window menus the 1099-OID pattern gives: File, Security and Tools (the Order By menu is
// each window's own).
const Row kPatternMenus[] = {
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
    {"File", "CFSP Exception Report", ""},
    {"File", "Missing TIN Register", "Ctrl+T"},
    {"File", "TIN Matching Error Register", "Ctrl+Alt+T"},
    {"File", "Exit this Form", "F10"},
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

// The Order By menu most windows have, with "%1" for the window's name item.
const QStringList kRecipientOrder = {"Account",     "Apartment",       "Name Control", "Natural Order",
                                     "%1",          "Taxpayer ID",     "Zip Code"};
// The order of the 1098-E pattern (and of the 1099-A and 1099-C windows): the name third.
const QStringList kNameThirdOrder = {"Account",       "Apartment",   "%1",      "Name Control",
                                     "Natural Order", "Taxpayer ID", "Zip Code"};

struct WindowCase {
  const char* form;                      // the Forms menu item
  QStringList omitted;                   // items of the pattern the window does not have
  QList<QPair<QString, QString>> named;  // pattern caption -> the window's caption
  QList<std::pair<QString, Row>> added;  // an item after the pattern item named first
  QStringList orderBy;                   // its Order By items in order
  QString nameItem;                      // fills "%1" of the order
  QStringList noShortcut;                // pattern items without their shortcut here
  Values payer = {};                     // what the payer needs besides the common fields
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.form; }

const QStringList kNoCfsp = {"CFSP Exception Report"};

std::vector<WindowCase> Windows() {
  return {
      {"1099-INT", {}, {{"IRSTAX File...", "IRSTAX file..."}}, {}, kRecipientOrder,
       "Recipient Name", {}},
      {"1099-DIV", {}, {{"Another Client's Returns...", "Another Client's Returns"}}, {},
       kRecipientOrder, "Recipient Name", {}},
      {"1099-G", {}, {}, {}, kRecipientOrder, "Recipient Name", {"Verify..."}},
      {"1099-A", kNoCfsp, {}, {}, kNameThirdOrder, "Borrower Name", {}},
      {"1099-B", {}, {}, {}, kRecipientOrder, "Recipient Name", {}},
      {"1099-C", kNoCfsp, {}, {}, kNameThirdOrder, "Debtor Name", {}},
      {"1099-CAP", kNoCfsp, {}, {}, kRecipientOrder, "Shareholder Name", {}},
      {"1099-OID", {}, {}, {}, kRecipientOrder, "Recipient Name", {}},
      {"1099-PATR", {}, {{"IRSTAX File...", "IRSTAX file..."}}, {}, kRecipientOrder,
       "Recipient Name", {}},
      {"1099-Q", kNoCfsp, {}, {}, kRecipientOrder, "Recipient Name", {}},
      {"1099-R",
       {},
       {},
       {{"Print Forms for Selected Record...",
         {"File", "Print Recipient Instructions...", "Ctrl+Alt+I"}}},
       kRecipientOrder,
       "Recipient Name",
       {}},
      {"1099-S",
       kNoCfsp,
       {},
       {},
       {"Account", "Apartment", "Name Control", "Natural Order", "Taxpayer ID",
        "Transferor Name", "Zip Code"},
       {},
       {}},
      {"1099-SA", kNoCfsp, {}, {}, kRecipientOrder, "Recipient Name", {}},
      {"1098",
       kNoCfsp,
       {},
       {{"New", {"File", "Add An Additional Owner", "Ctrl+Ins"}},
        {"Delete...", {"File", "Apportion...", "F7"}}},
       kRecipientOrder,
       "Payer Name",
       {},
       {{"T98TotalShares", 100}}},  // a cooperative: "Apportion..." applies
      {"1098-C",
       {"CFSP Exception Report", "Assign Account Numbers..."},
       {{"Another Client's Returns...", "Another Client's Returns"}, {"Backup...", "Backup.."}},
       {},
       {"Apartment", "Donor Name", "Name Control", "Natural Order", "Taxpayer ID", "Vehicle ID",
        "Zip Code"},
       {},
       {}},
      {"1098-E", kNoCfsp, {}, {}, kNameThirdOrder, "Borrower Name", {}},
      {"1098-T",
       kNoCfsp,
       {},
       {{"User Information", {"File", "Student Instructions...", ""}}},
       kNameThirdOrder,
       "Student Name",
       {}},
      {"5498", {}, {}, {}, kNameThirdOrder, "Participant Name", {}},
      {"5498-ESA", kNoCfsp, {}, {}, kNameThirdOrder, "Beneficiary Name", {}},
      {"5498-SA", kNoCfsp, {}, {}, kNameThirdOrder, "Participant Name", {}},
  };
}

// The window's whole table: the pattern with the window's departures, then its Order By menu.
std::vector<Row> TableOf(const WindowCase& c) {
  std::vector<Row> rows;
  for (Row r : kPatternMenus) {
    if (c.omitted.contains(r.caption)) continue;
    const QString pattern = r.caption;
    for (const auto& [from, to] : c.named)
      if (r.caption == from) r.caption = to;
    if (c.noShortcut.contains(pattern)) r.shortcut.clear();
    rows.push_back(r);
    for (const auto& [after, added] : c.added)
      if (after == pattern) rows.push_back(added);
  }
  for (const QString& o : c.orderBy) rows.push_back({"Order By", QString(o).replace("%1", c.nameItem), ""});
  return rows;
}

int RowOf(const QString& form) {
  for (int row : fvform::RegisteredFormRows())
    if (fvform::FormIdentity(row).FormName == form) return row;
  return -1;
}

// The Tools menu in its groups, as the user sees it (two separators together show as one),
// typed from the menu table: each pair of indicator items, the corrected indicators and the
// VOID pair a group each, then Print Window to Filtering, Verify and Address Verification, and
// the account numbers with the taxpayer database; the items a window does not have left out.
QStringList TypedToolsGroups(const QStringList& omitted) {
  const QStringList typed = {"Clear Print Indicators...",
                             "Set Print Indicators...",
                             "-",
                             "Clear 1096 Indicators...",
                             "Set 1096 Indicators...",
                             "-",
                             "Clear Efile Indicators...",
                             "Set Efile Indicators...",
                             "-",
                             "Clear Corrected Indicators...",
                             "Set Corrected (G) Indicators...",
                             "Set Corrected (C) Indicators...",
                             "-",
                             "Clear VOID Indicators...",
                             "Set VOID Indicators...",
                             "-",
                             "Print Window...",
                             "Kill This File...",
                             "Filtering...",
                             "-",
                             "Verify...",
                             "Address Verification",
                             "-",
                             "Assign Account Numbers...",
                             "Update Taxpayer Database..."};
  QStringList expected;
  for (const QString& c : typed) {
    if (omitted.contains(c)) continue;
    if (c == "-" && (expected.isEmpty() || expected.last() == "-")) continue;
    expected << c;
  }
  return expected;
}

// A menu's visible items and its separators as the user sees them.
QStringList ShownGroups(QMenu* menu) {
  emit menu->aboutToShow();
  QStringList shown;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      if (!shown.isEmpty() && shown.last() != "-") shown << "-";
    } else if (a->isVisible()) {
      shown << Caption(a);
    }
  }
  while (!shown.isEmpty() && shown.last() == "-") shown.removeLast();
  return shown;
}

class EveryFormMenusTest : public MenuRunTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    const int row = RowOf(GetParam().form);
    ASSERT_GE(row, 0) << "no window registered for " << GetParam().form;
    const QString prefix = fvform::FormIdentity(row).TablePrefix;
    table_ = prefix + "ABC";
    SelectPayer(GetParam().payer);
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    for (const char* tin : {"123456789", "234567891", "345678912"})
      rows.push_back({{"TINType", "SSN"},
                      {"TIN", tin},
                      {"Name1", QString("PAYEE ") + tin},
                      {"Street", "5 ELM ST"},
                      {"City", "SPRINGFIELD"},
                      {"State", "IL"},
                      {"Zip", "62704"},
                      {"Summary", true},
                      {"Mag", true}});
    formtest::AddReturnsTo(prefix, rows);
    window = OpenForm(GetParam().form);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->txForm->recordCount(), 3);
  }
};

TEST_P(EveryFormMenusTest, TheMenusShowTheTableInItsOrderWithItsShortcuts) {
  const std::vector<Row> rows = TableOf(GetParam());
  const QStringList file = QStringList({"Edit Filer \"ABC\"|"}) + Typed(rows, "File");
  // Compared as lines "caption|shortcut", so that a difference reads as the menu does.
  EXPECT_EQ(ShownItems("File").join("\n").toStdString(), file.join("\n").toStdString());
  for (const char* menu : {"Order By", "Security", "Tools"})
    EXPECT_EQ(ShownItems(menu).join("\n").toStdString(), Typed(rows, menu).join("\n").toStdString())
        << menu;
  QMenu* tools = BarMenu("Tools");
  ASSERT_TRUE(tools);
  EXPECT_EQ(ShownGroups(tools).join(" | ").toStdString(),
            TypedToolsGroups(GetParam().omitted).join(" | ").toStdString());
}

TEST_P(EveryFormMenusTest, EveryItemRunsOnceAndShowsWhatItDid) {
  std::vector<Row> rows = {{"File", "Edit Filer \"ABC\"", ""}};
  for (const Row& r : TableOf(GetParam())) rows.push_back(r);
  RunEveryItem(rows);
}

TEST_P(EveryFormMenusTest, AShortcutWhoseItemIsDisabledDoesNothing) {
  ShortcutsOfDisabledItemsDoNothing(TableOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryFormMenusTest, ::testing::ValuesIn(Windows()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           return "Form" + QString(info.param.form).remove('-').toStdString();
                         });


// The 1098 window's File menu with its separators as the user sees them (consecutive ones
// shown as one), typed from its menu table: the additional-owner item closes New's group, and
// "Apportion..." stands in a group of its own after "Delete..."; its hint says what it does.
class T98FileMenuTest : public MenuRunTest {};

TEST_F(T98FileMenuTest, OwnSeparatorsAndTheOwnerItemsHint) {
  SelectPayer({{"T98TotalShares", 100}});
  ASSERT_FALSE(HasFatalFailure());
  formtest::AddReturnsTo("T003", {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JANE OWNER"}}});
  ASSERT_TRUE(OpenForm("1098"));
  QMenu* file = BarMenu("File");
  ASSERT_TRUE(file);
  emit file->aboutToShow();
  QStringList shown;
  for (QAction* a : file->actions()) {
    if (a->isSeparator()) {
      if (!shown.isEmpty() && shown.last() != "-") shown << "-";
    } else if (a->isVisible()) {
      shown << Caption(a);
    }
  }
  const QStringList typed = {"Edit Filer \"ABC\"",
                             "User Information",
                             "-",
                             "New",
                             "Add An Additional Owner",
                             "-",
                             "Locate...",
                             "Delete...",
                             "-",
                             "Apportion...",
                             "Totals",
                             "-",
                             "Save",
                             "Cancel",
                             "-",
                             "Import",
                             "Export...",
                             "-",
                             "Backup...",
                             "Restore...",
                             "-",
                             "Electronic Reporting...",
                             "Simple EFile Instructions",
                             "-",
                             "Print Forms...",
                             "Print Forms for Selected Record...",
                             "Print and Mail...",
                             "-",
                             "Control Report",
                             "Register Listing",
                             "-",
                             "Missing TIN Register",
                             "TIN Matching Error Register",
                             "-",
                             "Exit this Form"};
  EXPECT_EQ(shown.join(" | ").toStdString(), typed.join(" | ").toStdString());
  QAction* owner = MenuItem("File", "Add An Additional Owner");
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->statusTip(), "Add an additional owner to the selected apartment");
}

}  // namespace
}  // namespace apptest
