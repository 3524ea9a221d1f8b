// Tests of the 5498-ESA window: the Forms menu opens it with the form's own captions and lists,
// its save checks (the common ones only: the amounts are never judged on saving), a new return's
// defaults with the carried TIN type, the payer block's size and telephone line, totals with the
// 1096 amount of both boxes, and verification (no CFSP line whatever the client says).
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <vector>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/5498esa/fm5498ESA.h"
#include "tests/forms/common/form_window_fixture.h"

namespace esawindowtest {
namespace {

using formtest::SaveCase;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A return that passes the save checks as it stands, so each case below changes just the fields it
// is about. It sets neither box, which means that the complete case also posts without amounts
// given.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true},       {"Account", "ESA-1"}};

using ESAWindowTest = formtest::FormWindowTest<Tfv5498ESA, &fv5498ESA, fi5498ESA>;

TEST_F(ESAWindowTest, FormsMenuOpensTheWindowWithTheFormsCaptionsAndLists) {
  // The menu's own click handler runs before the item is looked up, as it would when a user opens
  // the menu.
  fvMain->muMainFormsClick();
  QAction* item = fvMain->FormAction(fi5498ESA);
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  // Lets the events queued by the trigger run, so that the window is there before the global
  // pointer is tested.
  QCoreApplication::processEvents();
  ASSERT_TRUE(fv5498ESA);
  Tfv5498ESA* w = fv5498ESA;
  w->FormActivate();
  // The table name is the form's prefix "T00V" followed by the client's code "ABC", which the
  // window title shows too.
  EXPECT_EQ(w->txForm->tableName(), "T00VABC");
  EXPECT_EQ(w->lbRecNo->text(), "File is empty");
  EXPECT_EQ(w->FormName, "5498-ESA");
  EXPECT_EQ(w->TypeOfReturn, "V");
  EXPECT_EQ(w->RecipientNoun, "beneficiary");
  EXPECT_EQ(w->windowTitle(), "5498-ESA - ABC");
  EXPECT_EQ(w->FormPasswordColumn(), "PasswordV");
  // The captions are compared to the letter, and the blank at the end of the payer's caption is
  // part of the expected text.
  const std::pair<const char*, const char*> captions[] = {
      {"pnTIN", "BENEFICIARY'S SS No."},
      {"pnRecipientName", "BENEFICIARY'S name"},
      {"pnPayerTIN", "TRUSTEE'S/ISSUER'S ID No."},
      {"pnPayer", "TRUSTEE'S or ISSUER'S name, street address, city, state, and ZIP code "},
      {"pnAccount", "Account number"},
      {"pnBox1", "1 Coverdell ESA contributions"},
      {"pnBox2", "2 Rollover contributions"}};
  for (const auto& [panel, caption] : captions) {
    ASSERT_TRUE(w->Box(panel)) << panel;
    EXPECT_EQ(w->Box(panel)->Caption(), caption) << panel;
  }
  EXPECT_EQ(w->memoClientInformation->toolTip(), "Click here to edit TRUSTEE/ISSUER information");
  // Looking up a control or a menu entry that the window does not have gives a null pointer, and
  // that is how their absence is proved.
  EXPECT_EQ(w->Control("coCFSP"), nullptr);
  EXPECT_EQ(w->MenuItem("CFSP Exception Report"), nullptr);
  QStringList order;
  // Joining the entries into one string makes a single comparison catch one that is lost, added,
  // renamed or moved.
  for (QAction* a : w->muMainOrderBy->actions()) order << a->text();
  EXPECT_EQ(order.join("|").toStdString(),
            "Account|Apartment|Beneficiary Name|Name Control|Natural Order|Taxpayer ID|Zip Code");
  QStringList locate;
  // Each column is written as field, title and width, so "Counter ID # 6" is the field Counter
  // with the title "ID #" and a width of 6. The order of the columns is checked with them.
  for (const fvform::TLocateColumn& c : ESADescription().LocateColumns)
    locate << QStringLiteral("%1 %2 %3").arg(c.Field, c.Title).arg(c.Width);
  EXPECT_EQ(locate.join("|").toStdString(),
            "Name1 Beneficiary's Name 25|TIN Taxpayer ID 9|Counter ID # 6|Account Account 20|"
            "Zip Zip 5|ZipExt Ext 4|Void Void 4|Mag Efile 3|Summary 1096 4|Printed Printed 5");
  EXPECT_EQ(ESADescription().LocateEditControl, "edBox1");
}

class ESASaveTest : public ESAWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ESASaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// The last two values of a case are the number of returns and the table state afterwards. A save
// that goes through ends with 2 and Browse; a refused one stays at 1 and Insert, so the user's
// entries are still open for correction. NameBeforeStreet empties both fields to fix which message
// comes first. The lambda turns each case name into a test name, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ESASaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", 2, kBrowse},
        // The window never judges the amounts: zero and negative boxes post.
        SaveCase{"NegativeAndZeroBoxesPost", With(kGood, {{"Box1", "-5.00"}, {"Box2", "0"}}), false,
                 false, kNone, "", 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.", 1, kInsert},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.", 1, kInsert},
        SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", 1, kInsert},
        SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", 1, kInsert},
        SaveCase{"NameBeforeStreet", With(kGood, {{"Street", ""}, {"Name1", ""}}), false, false,
                 kNone, "Field \"Name Line 1\" requires input.", 1, kInsert},
        SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", 1, kInsert},
        SaveCase{"ForeignNeedsNoState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}),
                 false, false, kNone, "", 2, kBrowse},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", 1, kInsert},
        SaveCase{"CorrectionsSkipRequiredFields",
                 With(kGood, {{"CorrectedC", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", 2, kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(ESAWindowTest, ANewReturnGetsTheDefaultsAndTheLastReturnsTinType) {
  struct Case {
    const char* what;
    std::vector<Values> returns;
    const char* tinType;
  };
  // The case without returns stands first, before any return has been added. The second loads one
  // whose TIN type, amounts and Printed mark all differ from the defaults, to show which of them
  // are carried over.
  const Case cases[] = {
      {"nothing loaded", {}, "SSN"},
      {"last return EIN",
       {With(kGood, {{"TINType", "EIN"}, {"Box1", "100"}, {"Box2", "50"}, {"Printed", true}})},
       "EIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddReturns(c.returns);
    Tfv5498ESA* w = OpenWindow();
    ASSERT_TRUE(w);
    w->muMainFileNewClick();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
    EXPECT_EQ(t.fieldByName("TINType").asString(), c.tinType);
    for (const char* f : {"Box1", "Box2"}) {
      // A blank amount and a zero are different things in the table: the defaults have to be a
      // stored zero, even after a last return with 100 and 50.
      EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
      EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
    }
    for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
    // Printed has to be off although the last return of the second case had it on; only the TIN
    // type is expected to carry over.
    for (const char* f : {"Printed", "Void", "CorrectedG", "CorrectedC", "Foreign"})
      EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
    // Only the range of the id is checked: at least 1 and no more than seven digits.
    const int id = t.fieldByName("BulkTinId").asInteger();
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 9999999);
    EXPECT_FALSE(t.fieldByName("RGuid").asString().isEmpty());
    // Changing the state of a new return touches nothing else.
    const QString name = t.fieldByName("Name1").asString();
    t.fieldByName("State").setAsString("NJ");
    EXPECT_EQ(t.fieldByName("Name1").asString(), name);
    EXPECT_EQ(t.fieldByName("TINType").asString(), c.tinType);
    // Drops the unposted return, so that closing the window has no open insert to deal with and
    // the return is not saved.
    t.cancel();
    CloseWindow();
  }
}

TEST_F(ESAWindowTest, PayerBlockSizeAndTelephoneLine) {
  struct Case {
    const char* what;
    Values client;
    int points;
    bool phone;
  };
  // The second name and street are set to empty text on purpose: that overrides whatever the
  // client held before and leaves exactly name, street and city.
  const Values three = {{"Name1", "TRUST CO"},   {"Street1", "1 BANK RD"},
                        {"City", "SPRINGFIELD"}, {"State", "IL"},
                        {"Zip", "62701"},        {"Name2", ""},
                        {"Street2", ""},         {"TelephoneForQuestions", "(217) 555-0101"}};
  // The longer block has to use the smaller type: three lines show at 10 points and five at 8. The
  // telephone label follows the size of the block even when it is empty.
  const Case cases[] = {
      {"three lines, telephone on", With(three, {{"PrintTelephone", true}}), 10, true},
      {"five lines, telephone off",
       With(three,
            {{"Name2", "EDUCATION TRUSTS"}, {"Street2", "SUITE 9"}, {"PrintTelephone", false}}),
       8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetClient(c.client);
    Tfv5498ESA* w = OpenWindow();
    ASSERT_TRUE(w);
    w->RefreshPayerHeader();
    EXPECT_EQ(w->memoClientInformation->font().pointSize(), c.points);
    EXPECT_EQ(w->lbTelephone->font().pointSize(), c.points);
    EXPECT_EQ(!w->lbTelephone->text().isEmpty(), c.phone) << w->lbTelephone->text().toStdString();
    CloseWindow();
  }
}

class ESATotalsTest : public ESAWindowTest {
 protected:
  void SetUp() override {
    ESAWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "TRUST CO"},
               {"Street1", "1 BANK RD"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"},
               {"CFSP", true}});
    // Each return tests one rule: the first is plain, the second is kept off the 1096, the third
    // is void and has no name, and the fourth has a negative box 2 and lacks its account and city.
    AddReturns({
        With(kGood, {{"TIN", "100000001"}, {"Box1", "1000"}, {"Box2", "250.25"}}),
        With(kGood, {{"TIN", "100000002"}, {"Box1", "500"}, {"Summary", false}}),
        With(kGood, {{"TIN", "100000003"}, {"Box1", "7777"}, {"Void", true}, {"Name1", ""}}),
        With(kGood, {{"TIN", "100000004"}, {"Box2", "-1"}, {"Account", ""}, {"City", ""}}),
    });
  }
};

TEST_F(ESATotalsTest, TotalsOfBothBoxesAndThe1096AmountIsTheirSum) {
  Tfv5498ESA* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // The three returns that are not void count, including the one kept off the 1096. The hash is
  // 100000001 + 100000002 + 100000004, box 1 is 1000 + 500, box 2 is 250.25 - 1, and together the
  // boxes make 1749.25.
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->TinHash, 300000007);
  EXPECT_EQ(w->TotalsByColumn.value("Box1").toFixed(2), "1500.00");
  EXPECT_EQ(w->TotalsByColumn.value("Box2").toFixed(2), "249.25");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1749.25");

  // The quiet run counts only what goes on the 1096, so the return with Summary off drops out:
  // 1000 + 250.25 - 1 = 1249.25 from two returns. No further answer is queued, because this run is
  // expected to ask nothing.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1249.25");
  script.verify();
}

TEST_F(ESATotalsTest, VerifyHasTheAccountAndNegativeLinesButNeverACfspLine) {
  Tfv5498ESA* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // The whole list is compared, so an extra line fails as well. The void return gives none in
  // spite of its empty name, and no CFSP line appears although this client has CFSP switched on.
  const QStringList expected = {
      "ID # 4: City required",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: Field \"Box2\" must not be negative",
  };
  EXPECT_EQ(w->VerifyLines(), expected);
  EXPECT_EQ(w->VerifyNonVoidCount, 3);
  script.verify();
}

}  // namespace
}  // namespace esawindowtest
