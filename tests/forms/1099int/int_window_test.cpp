// Tests of the 1099-INT window: opening through the Forms menu, its boxes in tab order with their
// captions, the payer's routing number shown from the client, a new return's defaults, the save
// checks with their messages (TIN and type, required entries, corrections client, duplicate TIN),
// totals with the 1096 figures and verify.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099int/fmINT.h"
#include "platform/db/Table.h"
#include "tests/forms/common/form_window_fixture.h"

namespace inttest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic recipient.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true}};

// The thirteen amounts of the form, in table order.
const char* const kAmounts[] = {"InterestIncome",
                                "Early",
                                "InterestOnBonds",
                                "Federal",
                                "Investment",
                                "ForeignTax",
                                "TaxExempt",
                                "PrivateActivity",
                                "MarketDiscount",
                                "BondPremium",
                                "BondPremiumOnExemptBond",
                                "State1Tax",
                                "State2Tax"};

using IntWindowTest = formtest::FormWindowTest<TfvINT, &fvINT, fi1099INT>;

// Opens the window on a client without returns, so the record label must report an empty file
// while the table is nevertheless active. The table name joins the form's prefix "T006" and the
// client id "ABC"; the window title carries the same id.
TEST_F(IntWindowTest, FormsMenuOpensTheWindowOnItsOwnTable) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvINT->txForm->tableName(), "T006ABC");
  EXPECT_TRUE(fvINT->txForm->active());
  EXPECT_EQ(fvINT->lbRecNo->text(), "File is empty");
  EXPECT_EQ(fvINT->FormName, "1099-INT");
  EXPECT_EQ(fvINT->TypeOfReturn, "6");
  EXPECT_EQ(fvINT->RecipientNoun, "recipient");
  EXPECT_EQ(fvINT->windowTitle(), "1099-INT - ABC");
  EXPECT_EQ(fvINT->FormPasswordColumn(), "Password6");
  QStringList order;
  // The "&" that marks a menu mnemonic is removed before comparing, so the test fixes the wording
  // and order of the sort items but not their access keys.
  for (QAction* a : fvINT->muMainOrderBy->actions()) order << a->text().remove('&');
  EXPECT_EQ(order, QStringList({"Account", "Apartment", "Name Control", "Natural Order",
                                "Recipient Name", "Taxpayer ID", "Zip Code"}));
  // The import items: this window writes "IRSTAX file..." with a small "f"; the items are
  // enabled while browsing.
  fvINT->muMainFileClick();
  // An empty QKeySequence means the item must have no shortcut at all, so giving one to "Roll
  // Forward Prior Year..." would fail just as changing Ctrl+A would.
  const struct {
    const char* caption;
    QKeySequence key;
  } items[] = {{"ASCII Text File...", QKeySequence(Qt::CTRL | Qt::Key_A)},
               {"IRSTAX file...", QKeySequence(Qt::CTRL | Qt::Key_I)},
               {"Another Client's Returns...", QKeySequence()},
               {"Roll Forward Prior Year...", QKeySequence()}};
  for (const auto& i : items) {
    QAction* a = fvINT->MenuItem(i.caption);
    // This has to be an ASSERT: the next lines use the pointer, and a caption that isn't found
    // would otherwise crash the test instead of naming the missing item.
    ASSERT_TRUE(a) << i.caption;
    EXPECT_TRUE(a->isEnabled()) << i.caption;
    EXPECT_EQ(a->shortcut(), i.key) << i.caption;
  }
  EXPECT_FALSE(fvINT->MenuItem("IRSTAX File..."));
}

TEST_F(IntWindowTest, BoxesStandInTabOrderWithTheirCaptions) {
  // The form's boxes as the 1099-INT window shows them, recipient block first.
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
      "FATCA",
      "Account number",
      "CFSP",
      "Foreign",
      "USPS DP",
      "2nd TIN",
      "1 Interest income",
      "2 Early withdrawal penalty ",
      "3 Interest on U.S. Savings Bonds and Treas. obligations",
      "4 Federal income tax withheld",
      "5 Investment expenses",
      "6 Foreign tax paid",
      "7 Foreign country or US poss",
      "8 Tax-exempt interest",
      "9 Private activity bond interest",
      "10 Market discount",
      "11 Bond premium",
      "13 Bond premium on tax...",
      "14 Tax-exempt bond CUSIP",
      "State1",
      "State #1 ID number",
      "State #1 tax withheld",
      "State2",
      "State #2 ID number",
      "State #2 tax withheld",
      "Payer's RTN (optional)",
      "12",
      "",  // the two fillers without a caption
      "",
  };
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  QStringList shown;
  // The captions are gathered in the order of the description's box list, so the single comparison
  // below covers both the tab order and the wording. Each panel is looked up by its name in the
  // window, which also proves that every described box was really built.
  for (const fvform::TBoxDescription& b : IntDescription().Boxes) {
    TTaxPanel* p = w->Box(b.Name);
    ASSERT_TRUE(p) << b.Name.toStdString();
    shown << p->Caption();
  }
  EXPECT_EQ(shown, expected);
  // Box 12 holds nothing to enter.
  for (const fvform::TBoxDescription& b : IntDescription().Boxes)
    if (b.Caption == "12") {
      // The loop finds the box by its caption and would pass without checking anything if no box
      // were called "12". The list comparison above closes that gap, since it demands a box with
      // this caption.
      EXPECT_TRUE(b.Controls.isEmpty());
    }
  // The two payer panels are not among the captions expected above, so they are looked up by name
  // and checked on their own.
  EXPECT_EQ(w->Box("pnPayer")->Caption(),
            "PAYER'S name, street address, city, state, ZIP code, and telephone number");
  EXPECT_EQ(w->Box("pnPayerTIN")->Caption(), "PAYER'S Federal ID Number");
}

TEST_F(IntWindowTest, ThePayersRoutingNumberComesFromTheClient) {
  SetClient({{"RTN", "021000021"}});
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  // The control is fetched under its name and cast; qobject_cast gives null if it is missing or is
  // no QLabel, which the ASSERT turns into a plain failure.
  auto* rtn = qobject_cast<QLabel*>(w->Control("dbtextClientRTN"));
  ASSERT_TRUE(rtn);
  EXPECT_EQ(rtn->text(), "021000021");
  SetClient({{"RTN", ""}});
  // The client row changes while the window stays open, so the header is refreshed by hand before
  // the same label is read again. An emptied number must clear the label and not leave the old
  // digits standing.
  w->RefreshPayerHeader();
  EXPECT_EQ(rtn->text(), "");
}

TEST_F(IntWindowTest, HintsAndThePayersStateNumbers) {
  fvdb::Table& csid = FVDM->Csid;
  // The table of state numbers is shared through FVDM and may already be open, so it is opened
  // only when needed.
  if (!csid.active()) csid.open();
  csid.append();
  csid.fieldByName("ClientID").setAsString("ABC");
  csid.fieldByName("State").setAsString("WI");
  csid.fieldByName("StateID").setAsString("WI-0042");
  csid.post();
  // One return carries a state with a number on file and one without, so a single record shows
  // both outcomes: the WI lookup finds "WI-0042" and the MN lookup gives an empty label.
  AddReturns({With(kGood, {{"State1", "WI"}, {"State2", "MN"}})});
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  auto* state1 = qobject_cast<QLabel*>(w->Control("lbPayerState1Number"));
  auto* state2 = qobject_cast<QLabel*>(w->Control("lbPayerState2Number"));
  ASSERT_TRUE(state1 && state2);
  EXPECT_EQ(state1->text(), "WI-0042");
  EXPECT_EQ(state2->text(), "");  // the client has no Minnesota number
  // The hints are compared as stored, so the "~" marks between the parts of the TIN type hint must
  // still be in the tool tip text.
  const struct {
    const char* box;
    const char* hint;
  } hints[] = {{"pnFATCA", "FATCA filing requirement indicator"},
               {"pnBondExempt", "Bond premium on tax-exempt bond"},
               {"pnTINType", "SSN=Social Security~EIN=Employer ID~N/A=Not Available"}};
  for (const auto& h : hints) {
    ASSERT_TRUE(w->Box(h.box)) << h.box;
    EXPECT_EQ(w->Box(h.box)->toolTip(), h.hint) << h.box;
  }
}

TEST_F(IntWindowTest, TheHeaderRecomputesTheStateNumbersOfAReturnBeingEdited) {
  // The return is stored before the client has any Wisconsin number. That is why PayerState1Number
  // must first read empty, and why a later value can only come from the refresh.
  AddReturns({With(kGood, {{"State1", "WI"}})});
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  EXPECT_EQ(t.fieldByName("PayerState1Number").asString(), "");
  t.edit();
  // An unsaved amount is put into the record before the refresh, as a witness: if the refresh
  // reread or cancelled the record, this 5.00 would be gone.
  t.fieldByName("InterestIncome").setAsCurrency(*fvdb::Currency::parse("5"));
  // The client gets its Wisconsin number (through the client window, say) meanwhile.
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  csid.append();
  csid.fieldByName("ClientID").setAsString("ABC");
  csid.fieldByName("State").setAsString("WI");
  csid.fieldByName("StateID").setAsString("WI-0042");
  csid.post();
  // Refreshing must fill in the payer's number without posting or cancelling the user's edit. The
  // checks that follow therefore look at the dataset state, the recomputed number, the untouched
  // state code and the unsaved amount.
  w->RefreshPayerHeader();
  EXPECT_EQ(t.state(), fvdb::DatasetState::Edit);
  EXPECT_EQ(t.fieldByName("PayerState1Number").asString(), "WI-0042");
  EXPECT_EQ(t.fieldByName("State1").asString(), "WI");
  EXPECT_EQ(t.fieldByName("InterestIncome").asCurrency().toFixed(2), "5.00");  // the edit stays
  t.cancel();
}

TEST_F(IntWindowTest, ANewReturnGetsEveryDefault) {
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  // The record is still being inserted here, so the values below are the defaults set on a new
  // return and not the outcome of a save.
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : kAmounts) {
    // Null and zero are told apart on purpose: each amount must hold a real zero. The second check
    // reads the stored number itself, so a tiny fraction could not hide behind rounding to cents.
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  for (const char* f :
       {"SecondTINNotice", "FATCA", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // These two marks start out true, unlike the flags above, so a new return counts towards the
  // 1096 unless the user takes it out.
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"ForeignCountry", "CUSIP", "State1", "State2", "Account"})
    EXPECT_TRUE(t.fieldByName(f).asString().isEmpty()) << f;
  // No B-notice yet: the dates hold no day (the zero date or none).
  for (const char* f : {"B1Date", "B2Date"})
    EXPECT_TRUE(t.fieldByName(f).isNull() || t.fieldByName(f).asDate() == QDate(1899, 12, 30)) << f;
  EXPECT_GE(t.fieldByName("BulkTinId").asInteger(), 1);
  // Only the length of the identifier is fixed here, 32 characters; its content is left open.
  EXPECT_EQ(t.fieldByName("RGuid").asString().size(), 32);
  t.cancel();
}

using formtest::SaveCase;

// Joins the window fixture with a case parameter, so each row of the table below runs as a test of
// its own with a freshly set up program and client.
class IntSaveTest : public IntWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(IntSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// The last two entries of a row are the number of returns on file and the dataset state after the
// save. A save that goes through ends with 2 and Browse; a refused one with 1 and Insert, so the
// user can correct the entry; the aborted duplicate with 1 and Browse, as the new return is
// dropped. kGood's own TIN is 123456789, so the duplicate rows change it to 111223333 to meet the
// one on file.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntSaveTest,
    ::testing::Values(
        SaveCase{"Complete", With(kGood, {{"InterestIncome", "10.00"}, {"CUSIP", "912828XY1"}}),
                 false, false, kNone, "", "", 2, kBrowse},
        // No box is compared with another: box 2 above box 1, a negative amount, box 8
        // without box 14 all save.
        SaveCase{"NoCrossBoxRule",
                 With(kGood, {{"InterestIncome", "1.00"},
                              {"Early", "50.00"},
                              {"TaxExempt", "9"},
                              {"MarketDiscount", "-3"}}),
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
        SaveCase{"CorrectionsStillCheckTin", With(kGood, {{"CorrectedG", true}, {"TIN", ""}}), true,
                 false, kNone, "If the taxpayer id is not available, select a TIN Type of N/A.", "",
                 1, kInsert},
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

class IntTotalsTest : public IntWindowTest {
 protected:
  // The base set-up must run first, because it starts the program and makes the client active;
  // SetClient and AddReturns both work on that active client. The four returns are built so that
  // each rule of the totals leaves its own trace in the sums.
  void SetUp() override {
    IntWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "FIRST BANK"},
               {"Street1", "1 BANK ST"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"}});
    // Every amount of the first return is its box number (box 13 is 13, the states 15 and 17);
    // the second adds cents; the third is void; the fourth is not in the 1096.
    Values first = With(kGood, {{"TIN", "100000001"}, {"Account", "A1"}});
    // Paired by position with kAmounts, so both arrays must keep the same order and the same
    // thirteen entries. For example, index 6 is "TaxExempt" and gets 8, and index 10 is
    // "BondPremiumOnExemptBond" and gets 13.
    const int boxes[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 15, 17};
    for (int i = 0; i < 13; ++i) first[kAmounts[i]] = QString::number(boxes[i]);
    AddReturns({first,
                With(kGood, {{"TIN", "100000002"},
                             {"Account", "A2"},
                             {"InterestIncome", "0.50"},
                             {"Federal", "0.25"},
                             {"BondPremiumOnExemptBond", "0.75"},
                             {"State2Tax", "-1.00"}}),
                With(kGood, {{"TIN", "100000003"}, {"Void", true}, {"InterestIncome", "999"}}),
                With(kGood, {{"TIN", ""},
                             {"TINType", "N/A"},
                             {"Summary", false},
                             {"TaxExempt", "100"},
                             {"Early", "7"}})});
  }
};

TEST_F(IntTotalsTest, TotalsSumEveryBoxAndGiveThe1096Figures) {
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // Four returns less the void one. The fourth is not marked for the 1096, yet this ordinary pass
  // still counts it.
  EXPECT_EQ(w->SummaryFormCount, 3);
  // The sum of the TINs taken as numbers: 100000001 + 100000002. The void return's 100000003 is
  // left out, and the fourth has no TIN to add.
  EXPECT_EQ(w->TinHash, 200000003);
  // Worked from the returns above: "Early" is 2 + 7, "TaxExempt" is 8 + 100, and "State2Tax" is 17
  // - 1, so a negative amount lowers its sum. The void return's 999 must not show up in
  // "InterestIncome", which is 1 + 0.50.
  const std::map<QString, QString> sums = {{"InterestIncome", "1.50"},
                                           {"Early", "9.00"},
                                           {"InterestOnBonds", "3.00"},
                                           {"Federal", "4.25"},
                                           {"Investment", "5.00"},
                                           {"ForeignTax", "6.00"},
                                           {"TaxExempt", "108.00"},
                                           {"PrivateActivity", "9.00"},
                                           {"MarketDiscount", "10.00"},
                                           {"BondPremium", "11.00"},
                                           {"BondPremiumOnExemptBond", "13.75"},
                                           {"State1Tax", "15.00"},
                                           {"State2Tax", "16.00"}};
  for (const auto& [column, sum] : sums)
    EXPECT_EQ(w->TotalsByColumn.value(column).toFixed(2), sum) << column.toStdString();
  // Together with the loop above this shows that exactly the thirteen amount columns are totalled
  // and nothing else has slipped in.
  EXPECT_EQ(w->TotalsByColumn.size(), 13);
  // The 1096: box 4 withheld; boxes 1, 3, 8, 10, 11 and 13 reported.
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "4.25");
  // 1.50 + 3.00 + 108.00 + 10.00 + 11.00 + 13.75 = 147.25. Box 9's 9.00 is not added.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "147.25");
  // Totalling only reads: all four returns are still there and the table is back in Browse.
  EXPECT_EQ(ReturnCount(), 4);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);

  // The quiet pass of the 1096 counts only the returns marked for it.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  // Now the fourth return drops out as well as the void one. It has no TIN and no tax withheld, so
  // the hash and the 4.25 stay the same, while the reported amount loses its 100.00 of tax-exempt
  // interest and falls from 147.25 to 47.25.
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->TinHash, 200000003);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "4.25");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "47.25");
  // The flag holds for one pass only: the run clears it itself, so a caller must set it again
  // before each quiet pass.
  EXPECT_FALSE(w->QuietTotals);
  script.verify();
}

TEST_F(IntTotalsTest, VerifyChecksAccountThenCfspThenNegativeAmounts) {
  // The combined filing flag is set before the window opens; with it on, returns without a CFSP
  // code draw the message about the code.
  SetClient({{"CFSP", true}});
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // Messages come return by return, and within a return in the order TIN, account, CFSP, negative
  // amounts. Returns 1 and 2 have account numbers and so get no account line, and the void return
  // 3 yields none at all. The percentage is worked on the returns that are not void: 1 missing out
  // of 3 is 33.33%.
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
  EXPECT_EQ(w->VerifyLines(), expected);
  EXPECT_EQ(w->VerifyNonVoidCount, 3);
  script.verify();
}

// The Filtering dialog lists the form's amounts in the order of its record tools.
TEST_F(IntWindowTest, TheFilteringDialogListsTheAmountsInTheFormsOrder) {
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  // The order here is not that of kAmounts: both state taxes come before "MarketDiscount". Joining
  // the names into one string makes a failure show the whole order at once.
  EXPECT_EQ(formtest::FilterDialogFields(*w, script).join('|').toStdString(),
            "InterestIncome|Early|InterestOnBonds|Federal|Investment|ForeignTax|TaxExempt|"
            "PrivateActivity|State1Tax|State2Tax|MarketDiscount|BondPremium|"
            "BondPremiumOnExemptBond");
}

}  // namespace
}  // namespace inttest
