// Tests of the 1099-OID window: opening through the Forms menu, its boxes in tab order with their
// captions, a new return's defaults, the save checks with their messages (TIN and type, required
// entries, corrections client, duplicate TIN), totals with the 1096 figures and verify.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <iterator>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099oid/fmOID.h"
#include "platform/db/Table.h"
#include "tests/forms/common/form_window_fixture.h"

namespace oidtest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic recipient.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true}};

// The ten amounts of the form with their box numbers, typed from the form.
struct OidAmount {
  // Column of the return table; the totals test also uses it as the key into TotalsByColumn.
  const char* column;
  // Doubles as test data: OidTotalsTest stores this number as the amount of the column, so every
  // column of its first return holds a different value and a mix-up of two columns shows in the
  // sums.
  int box;
};
// Boxes 7, 10 and 11 are absent because they hold text, not money. The captions number both state
// taxes 12; the second is 13 here to keep its amount distinct.
const OidAmount kAmounts[] = {{"Original", 1},   {"Other", 2},          {"Early", 3},
                              {"Federal", 4},    {"MarketDiscount", 5}, {"AcquisitionPremium", 6},
                              {"OriginalUS", 8}, {"Investment", 9},     {"State1Tax", 12},
                              {"State2Tax", 13}};

using OidWindowTest = formtest::FormWindowTest<TfvOID, &fvOID, fi1099OID>;

// Runs with no returns on file, which is why the record label reads "File is empty" and the
// commands that work on returns are expected to be disabled.
TEST_F(OidWindowTest, FormsMenuOpensTheWindowOnItsOwnTable) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvOID->txForm->tableName(), "T00DABC");
  EXPECT_TRUE(fvOID->txForm->active());
  EXPECT_EQ(fvOID->lbRecNo->text(), "File is empty");
  EXPECT_EQ(fvOID->FormName, "1099-OID");
  EXPECT_EQ(fvOID->TypeOfReturn, "D");
  EXPECT_EQ(fvOID->RecipientNoun, "recipient");
  EXPECT_EQ(fvOID->windowTitle(), "1099-OID - ABC");
  EXPECT_EQ(fvOID->FormPasswordColumn(), "PasswordD");
  // The ampersands that mark the menu mnemonics are taken out, so the comparison covers the
  // captions and their order but not the accelerator letters.
  QStringList order;
  for (QAction* a : fvOID->muMainOrderBy->actions()) order << a->text().remove('&');
  EXPECT_EQ(order, QStringList({"Account", "Apartment", "Name Control", "Natural Order",
                                "Recipient Name", "Taxpayer ID", "Zip Code"}));
  // The import items are enabled while browsing; the commands over the returns wait for some.
  fvOID->muMainFileClick();
  const struct {
    const char* caption;
    bool enabled;
  } items[] = {{"ASCII Text File...", true},          {"IRSTAX File...", true},
               {"Another Client's Returns...", true}, {"Roll Forward Prior Year...", true},
               {"Electronic Reporting...", false},    {"Totals", false}};
  for (const auto& i : items) {
    QAction* a = fvOID->MenuItem(i.caption);
    // Stops the test before a missing item is dereferenced; the streamed caption tells which row
    // of the table failed.
    ASSERT_TRUE(a) << i.caption;
    EXPECT_EQ(a->isEnabled(), i.enabled) << i.caption;
  }
}

// The window's menus: every item with its shortcut, typed from the form's menu table; this
// window's File menu has no "Customize..." item.
TEST_F(OidWindowTest, EveryMenuItemIsThereWithItsShortcut) {
  const struct {
    const char* caption;
    const char* shortcut;  // as QKeySequence writes it; empty: none
  } items[] = {{"User Information", "Ctrl+U"},
               {"New", "Ins"},
               {"Locate...", "F5"},
               {"Delete...", "Ctrl+Del"},
               {"Totals", "F9"},
               {"Save", "F8"},
               {"Cancel", "Ctrl+F8"},
               {"ASCII Text File...", "Ctrl+A"},
               {"Roll Forward Prior Year...", ""},
               {"Another Client's Returns...", ""},
               {"IRSTAX File...", "Ctrl+I"},
               {"Export...", "Ctrl+X"},
               {"Backup...", ""},
               {"Restore...", ""},
               {"Electronic Reporting...", "Ctrl+E"},
               {"Simple EFile Instructions", ""},
               {"Print Forms...", "Ctrl+F"},
               {"Print Forms for Selected Record...", "Ctrl+Alt+F"},
               {"Print and Mail...", ""},
               {"Control Report", "Ctrl+P"},
               {"Register Listing", "Ctrl+R"},
               {"CFSP Exception Report", ""},
               {"Missing TIN Register", "Ctrl+T"},
               {"TIN Matching Error Register", "Ctrl+Alt+T"},
               {"Exit this Form", "F10"},
               {"Clear Print Indicators...", ""},
               {"Set Print Indicators...", ""},
               {"Clear 1096 Indicators...", ""},
               {"Set 1096 Indicators...", ""},
               {"Clear Efile Indicators...", ""},
               {"Set Efile Indicators...", ""},
               {"Clear Corrected Indicators...", ""},
               {"Set Corrected (G) Indicators...", ""},
               {"Set Corrected (C) Indicators...", ""},
               {"Clear VOID Indicators...", ""},
               {"Set VOID Indicators...", ""},
               {"Print Window...", ""},
               {"Kill This File...", ""},
               {"Filtering...", ""},
               {"Verify...", "Ctrl+V"},
               {"Address Verification", "Ctrl+Alt+V"},
               {"Assign Account Numbers...", ""},
               {"Update Taxpayer Database...", ""},
               {"Set Password...", ""},
               {"Clear Password...", ""}};
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const auto& i : items) {
    QAction* a = w->MenuItem(i.caption);
    ASSERT_TRUE(a) << i.caption;
    // QKeySequence::toString gives the portable spelling by default, so "Ctrl+Del" compares the
    // same on every platform; an action without a shortcut gives an empty string.
    EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(i.shortcut)) << i.caption;
  }
  // Here a null result is the expected one: MenuItem finds no item with this caption.
  EXPECT_FALSE(w->MenuItem("Customize..."));
}

// Walks the boxes in the order of OidDescription and reads each caption from the panel the window
// really built, so a box that is described but not created fails as well.
TEST_F(OidWindowTest, BoxesStandInTabOrderWithTheirCaptions) {
  // Compared character by character, including the line break in box 1, its year and the trailing
  // space of box 3. The numbers 10 to 12 come twice, once for each state.
  const QStringList expected = {
      "TIN Type",
      "RECIPIENT'S ID Number",
      "RECIPIENT'S name",
      "NAME CTRL",
      "Street address",
      "APT.",
      "City",
      "State",
      "Zip Code",
      "Zip Ext.",
      "Account number",
      "FATCA",
      "Foreign",
      "CFSP",
      "USPS DP",
      "2nd TIN",
      "E-Mail",
      "1 Original issue discount\nfor 2015",
      "2 Other periodic interest",
      "3 Early withdrawal penalty ",
      "4 Federal income tax withheld",
      "5 Market discount",
      "6 Acquisition premium",
      "7 Description",
      "8 Original issue discount on U.S. Treasury obligations",
      "9 Investment expenses",
      "10 ST#1",
      "11 State ID #1 number",
      "12 State #1 tax withheld",
      "10 ST#2",
      "11 State ID #2 number",
      "12 State #2 tax withheld",
  };
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  QStringList shown;
  for (const fvform::TBoxDescription& b : OidDescription().Boxes) {
    TTaxPanel* p = w->Box(b.Name);
    ASSERT_TRUE(p) << b.Name.toStdString();
    shown << p->Caption();
  }
  // Comparing the whole list catches a missing, an extra and a misplaced box at once; a new box in
  // the description needs its caption at the same place in the expected list.
  EXPECT_EQ(shown, expected);
  // Box 7 takes three description lines of 26 characters.
  for (const char* edit : {"edDescription1", "edDescription2", "edDescription3"})
    EXPECT_TRUE(w->Control(edit)) << edit;
  EXPECT_EQ(w->Box("pnFATCA")->toolTip(), "FATCA filing requirement indicator");
  // The payer panel is not among the captions listed above, so it is looked up by name and checked
  // on its own.
  EXPECT_EQ(w->Box("pnPayer")->Caption(),
            "PAYER'S name, street address, city, state, ZIP code, and telephone number");
}

TEST_F(OidWindowTest, TheLocateGridShowsTheRecipientColumns) {
  // Field, title, width in characters, shown as a check box: typed from the dialog's grid.
  const struct {
    const char* field;
    const char* title;
    int width;
    // True for the flags Void, Mag, Summary and Printed. CFSP is false because it holds a state
    // code as text, not a yes or no.
    bool check;
  } expected[] = {{"Name1", "Recipient's Name", 25, false},
                  {"TIN", "Taxpayer ID", 9, false},
                  {"Counter", "ID #", 6, false},
                  {"Account", "Account", 15, false},
                  {"Zip", "Zip", 5, false},
                  {"ZipExt", "Ext", 4, false},
                  {"CFSP", "CFSP", 4, false},
                  {"Void", "Void", 4, true},
                  {"Mag", "Efile", 3, true},
                  {"Summary", "1096", 4, true},
                  {"Printed", "Printed", 5, true}};
  const QVector<fvform::TLocateColumn>& columns = OidDescription().LocateColumns;
  // The sizes must agree before the loop, since the index runs over the window's columns and would
  // otherwise read past the end of the expected array.
  ASSERT_EQ(columns.size(), int(std::size(expected)));
  for (int i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].Field, expected[i].field) << i;
    EXPECT_EQ(columns[i].Title, expected[i].title) << i;
    EXPECT_EQ(columns[i].Width, expected[i].width) << i;
    EXPECT_EQ(columns[i].CheckBox, expected[i].check) << i;
  }
}

// The foreign switch reaches this window's delivery point box, and the e-mail edit is a tab
// stop only while a return is added.
TEST_F(OidWindowTest, ForeignSwitchAndTheEmailTabStop) {
  // The return has to be on file before the window opens, because the edit below needs a current
  // row.
  AddReturns({kGood});
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  QWidget* email = w->Control("edEmail");
  ASSERT_TRUE(email);
  // ClickFocus lets the mouse reach the edit but keeps the Tab key from stopping there;
  // StrongFocus, expected later during an insert, allows both.
  EXPECT_EQ(email->focusPolicy(), Qt::ClickFocus);
  t.edit();
  t.fieldByName("Foreign").setAsBoolean(true);
  // The field is set through the dataset, not by clicking the check box, so the test calls the
  // click handler itself to bring the boxes in line with the new value.
  w->chForeignClick();
  EXPECT_FALSE(w->Box("pnDeliveryPoint")->isEnabled());
  // isHidden tells whether the panel itself was hidden; isVisible would also be false when just a
  // parent window is not shown.
  EXPECT_TRUE(w->Box("pnState")->isHidden());
  EXPECT_EQ(w->Box("pnCity")->Caption(),
            "City, province or state, country, ZIP or foreign postal code");
  // Switches back within the same edit to show that the handler works in both directions and
  // restores the domestic caption.
  t.fieldByName("Foreign").setAsBoolean(false);
  w->chForeignClick();
  EXPECT_TRUE(w->Box("pnDeliveryPoint")->isEnabled());
  EXPECT_EQ(w->Box("pnCity")->Caption(), "City");
  // Drops the edit, so the foreign switch is not stored and the new return starts from browsing.
  t.cancel();
  w->muMainFileNewClick();
  EXPECT_EQ(email->focusPolicy(), Qt::StrongFocus);
  // Cancelling the insert has to take the tab stop away again, so the focus policy follows the
  // state of the dataset and not just the New command.
  t.cancel();
  EXPECT_EQ(email->focusPolicy(), Qt::ClickFocus);
}

TEST_F(OidWindowTest, ANewReturnGetsEveryDefault) {
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  // The checks below read the current row, so they mean something only if New has really started
  // an insert.
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const OidAmount& a : kAmounts) {
    // Null is tested apart from the value, so that an amount left unset cannot pass merely by
    // reading as zero.
    EXPECT_FALSE(t.fieldByName(a.column).isNull()) << a.column;
    EXPECT_EQ(t.fieldByName(a.column).asCurrency().stored(), 0) << a.column;
  }
  for (const char* f :
       {"SecondTINNotice", "FATCA", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // A new return starts out marked for both the 1096 and e-filing, so leaving it out of either
  // takes a deliberate change.
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Description1", "Description2", "Description3", "State1", "State2"})
    EXPECT_TRUE(t.fieldByName(f).asString().isEmpty()) << f;
  // An empty date may be stored as null or as 30 December 1899, day zero of Delphi date values;
  // both are accepted as no date.
  for (const char* f : {"B1Date", "B2Date"})
    EXPECT_TRUE(t.fieldByName(f).isNull() || t.fieldByName(f).asDate() == QDate(1899, 12, 30)) << f;
  // Just the lower bound is checked, so the test does not depend on which number the return is
  // given.
  EXPECT_GE(t.fieldByName("BulkTinId").asInteger(), 1);
  // 32 is the length of a GUID written as hexadecimal digits without braces or hyphens.
  EXPECT_EQ(t.fieldByName("RGuid").asString().size(), 32);
  t.cancel();
}

using formtest::SaveCase;

// Joins the window fixture with the case table: googletest builds a new fixture for each SaveCase,
// so no case sees the returns or the open insert of another.
class OidSaveTest : public OidWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(OidSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// State and record count have to be read together in the cases. Browse with 2 returns means the
// new one was posted, Insert with 1 means the save was refused and the entry is still open, and
// Browse with 1 means the entry was dropped, as in the Abort case.
const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
// Stands in the cases that put no question to the user: either nothing is shown or just a message
// is.
const fvui::DialogResult kNone = fvui::DialogResult::None;

// After the name and the values, a row gives: whether the client files corrections, whether the
// TIN is already on file, the answer to the question, the expected text and title, the number of
// returns afterwards and the dataset state. The counts start from one return on file. Names become
// part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, OidSaveTest,
    ::testing::Values(
        SaveCase{"Complete", With(kGood, {{"Original", "10.00"}, {"Description1", "BOND 2020"}}),
                 false, false, kNone, "", "", 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"NAWithoutTin", With(kGood, {{"TINType", "N/A"}, {"TIN", ""}}), false, false,
                 kNone, "", "", 2, kBrowse},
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
                 With(kGood, {{"CorrectedG", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 kNone, "", "", 2, kBrowse},
        SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", "", 2,
                 kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", "", 1,
                 kInsert},
        SaveCase{"DuplicateTinAbortDropsTheReturn", With(kGood, {{"TIN", "111223333"}}), false,
                 true, fvui::DialogResult::Abort, "Insert aborted at the user's request.", "", 1,
                 kBrowse},
        SaveCase{"DuplicateTinNotAskedForCorrectionC",
                 With(kGood, {{"TIN", "111223333"}, {"CorrectedC", true}}), true, true, kNone, "",
                 "", 2, kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// --- totals and verify

class OidTotalsTest : public OidWindowTest {
 protected:
  // The base fixture is set up first, then the payer and the four returns are written, so they are
  // on file before a test opens the window.
  void SetUp() override {
    OidWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "FIRST BANK"},
               {"Street1", "1 BANK ST"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"}});
    // Every amount of the first return is its box number (the second state 13); the second
    // adds cents and a negative state tax; the third is void; the fourth is not in the 1096.
    Values first = With(kGood, {{"TIN", "100000001"}, {"Account", "A1"}});
    // Gives Original 1, Other 2 and so on up to State2Tax 13, leaving the values of the other
    // columns as With built them.
    for (const OidAmount& a : kAmounts) first[a.column] = QString::number(a.box);
    // The order matters: the verify test names the returns by ID, 1 to 4, in the order they are
    // added here.
    AddReturns({first,
                With(kGood, {{"TIN", "100000002"},
                             {"Account", "A2"},
                             {"Original", "0.50"},
                             {"Federal", "0.25"},
                             {"AcquisitionPremium", "0.75"},
                             {"State2Tax", "-1.00"}}),
                With(kGood, {{"TIN", "100000003"}, {"Void", true}, {"Original", "999"}}),
                With(kGood, {{"TIN", ""},
                             {"TINType", "N/A"},
                             {"Summary", false},
                             {"OriginalUS", "100"},
                             {"Early", "7"}})});
  }
};

TEST_F(OidTotalsTest, TotalsSumEveryBoxAndGiveThe1096Figures) {
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  // Queued before the click because the totals end with this question. The quiet pass further down
  // has no answer queued for it.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // Returns 1, 2 and 4 are counted. The void is left out, while the fourth counts here although it
  // is not marked for the 1096.
  EXPECT_EQ(w->SummaryFormCount, 3);
  // The sum of the taxpayer IDs as numbers: 100000001 + 100000002. The void's 100000003 is left
  // out and the empty TIN adds nothing.
  EXPECT_EQ(w->TinHash, 200000003);
  // Each sum shows which returns went in: Early is 3 + 7, OriginalUS 8 + 100 and State2Tax 13 - 1,
  // so a negative amount is subtracted. Original stays at 1.50 because the 999 of the void is
  // skipped.
  const std::map<QString, QString> sums = {
      {"Original", "1.50"},     {"Other", "2.00"},          {"Early", "10.00"},
      {"Federal", "4.25"},      {"MarketDiscount", "5.00"}, {"AcquisitionPremium", "6.75"},
      {"OriginalUS", "108.00"}, {"Investment", "9.00"},     {"State1Tax", "12.00"},
      {"State2Tax", "12.00"}};
  for (const auto& [column, sum] : sums)
    EXPECT_EQ(w->TotalsByColumn.value(column).toFixed(2), sum) << column.toStdString();
  // Guards against additional columns, which the loop over the expected sums would not notice.
  EXPECT_EQ(w->TotalsByColumn.size(), 10);
  // The 1096: box 4 withheld; boxes 1, 2, 5, 6 and 8 reported (not 3, 9 or the states).
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "4.25");
  // 1.50 + 2.00 + 5.00 + 6.75 + 108.00, for boxes 1, 2, 5, 6 and 8.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "123.25");
  // Totalling leaves the file as it was: the four returns, the void among them, are still there.
  EXPECT_EQ(ReturnCount(), 4);

  // The quiet pass of the 1096 counts only the returns marked for it.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  // Now the fourth return drops out as well, because its Summary is false; returns 1 and 2 remain.
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "4.25");
  // The earlier 123.25 less the 100 that the fourth return holds in box 8. The tax withheld stays
  // the same because that return has none.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "23.25");
  // The flag serves for a single run: the totals command clears it, so the next run is a full one
  // again unless the caller sets it anew.
  EXPECT_FALSE(w->QuietTotals);
  script.verify();
}

TEST_F(OidTotalsTest, VerifyChecksAccountThenCfspThenNegativeAmounts) {
  // Marks the payer as taking part in the combined federal/state program before the window opens;
  // the CFSP lines expected below go with this setting.
  SetClient({{"CFSP", true}});
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // Lines are grouped by return and, within one, run from TIN to account, CFSP code and negative
  // amounts. Returns 1 and 2 have accounts, so just the fourth gets the account line. The void
  // third has no account or CFSP code either, yet is not reported. The percentage also leaves it
  // out: one missing TIN in three returns is 33.33%.
  const QStringList expected = {
      "ID # 1: A Combined Federal State Code (CFSP) may be required",
      "ID # 2: A Combined Federal State Code (CFSP) may be required",
      "ID # 2: Field \"State2Tax\" must not be negative",
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: A Combined Federal State Code (CFSP) may be required",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 33.33%",
  };
  // Compares the whole report, so the order of the lines and the blank one before the summary
  // count too.
  EXPECT_EQ(w->VerifyLines(), expected);
  script.verify();
}

}  // namespace
}  // namespace oidtest
