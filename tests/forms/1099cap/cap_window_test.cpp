// Tests of the 1099-CAP window: opening through the Forms menu with the shareholder's and
// corporation's captions, the save checks with their messages (the date of sale first, before
// the TIN checks, also for a corrections client), a new return's defaults, the share count as
// a whole number, totals with the whole-number share total and the 1096 figures, and the
// verify lines of the form.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099cap/fmCAP.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace captest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic shareholder with a date of sale.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},
                      {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
                      {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true},
                      {"Account", "S-1"},      {"TransactionDate", QDate(2015, 3, 14)},
                      {"Shares", 100},         {"Classes", "COMMON"}};

// Shared by the save cases below, which compare the message with this text.
const QString kDateRequired = "Date of sale or exchange required.";
// A null value that still has the type QDate, so a case can blank the date of sale without
// changing the kind of value the field is given.
const QVariant kNoDate = QVariant(QMetaType(QMetaType::QDate));

using CAPWindowTest = formtest::FormWindowTest<TfvCAP, &fvCAP, fi1099CAP>;

TEST_F(CAPWindowTest, FormsMenuOpensTheWindowWithTheShareholdersAndCorporationsCaptions) {
  ASSERT_TRUE(OpenFromFormsMenu());
  // The table name is the form's prefix T00P followed by the client id, here ABC.
  EXPECT_EQ(fvCAP->txForm->tableName(), "T00PABC");
  EXPECT_EQ(fvCAP->FormName, "1099-CAP");
  EXPECT_EQ(fvCAP->TypeOfReturn, "P");
  EXPECT_EQ(fvCAP->RecipientNoun, "shareholder");
  EXPECT_EQ(fvCAP->windowTitle(), "1099-CAP - ABC");
  // Pairs a panel's object name with its caption, so a failure names the box. The two
  // CORPORATION'S captions replace wording that other forms use for the payer.
  const std::vector<std::pair<const char*, const char*>> captions = {
      {"pnTIN", "SHAREHOLDER'S ID No."},
      {"pnRecipientName", "SHAREHOLDER'S name"},
      {"pnBox1", "1 Date of sale or exchange"},
      {"pnBox2", "2 Aggregate amount rec'd*"},
      {"pnBox3", "3 No. of shares exchanged"},
      {"pnBox4", "4 Classes of stock exchanged"},
      {"pnNotYetUsed2", "5"},
      {"pnPayer", "CORPORATION'S name, address, city, state, ZIP code, and telephone number"},
      {"pnPayerTIN", "CORPORATION'S Federal ID No."}};
  for (const auto& [box, caption] : captions) {
    ASSERT_TRUE(fvCAP->Box(box)) << box;
    EXPECT_EQ(fvCAP->Box(box)->Caption(), caption) << box;
  }
  EXPECT_EQ(fvCAP->memoClientInformation->toolTip(), "Click here to edit CORPORATE information");
  // These controls do not belong to this form, and Control() returns null for a name the window
  // does not have.
  for (const char* n : {"coCFSP", "chFATCA", "chSecondTINNotice", "coPayerState1"})
    EXPECT_EQ(fvCAP->Control(n), nullptr) << n;
  // Joining the captions checks the entries and their order in one comparison. The list is
  // alphabetical, so Shareholder Name falls between Natural Order and Taxpayer ID.
  QStringList order;
  for (QAction* a : fvCAP->muMainOrderBy->actions()) order << a->text();
  EXPECT_EQ(order.join("|").toStdString(),
            "Account|Apartment|Name Control|Natural Order|Shareholder Name|Taxpayer ID|Zip Code");
  EXPECT_EQ(fvCAP->MenuItem("CFSP Exception Report"), nullptr);
  EXPECT_EQ(CAPDescription().LocateColumns.first().Title, "Shareholder's Name");
}

TEST_F(CAPWindowTest, TheShareCountTakesAtMostEightDigitsAndIsStoredAsAWholeNumber) {
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  auto* shares = qobject_cast<QLineEdit*>(w->Control("edBox3"));
  ASSERT_TRUE(shares);
  // A new return starts with a share count of 0, so the old text is removed before typing;
  // otherwise that digit would use up one of the eight places.
  shares->setFocus();
  shares->selectAll();
  shares->del();
  // The letter and the dash are refused and the ninth digit no longer fits, so 12a3-456789 leaves
  // 12345678.
  for (const QChar ch : QString("12a3-456789")) {
    // Digits get their own key code and other characters share Key_A; the character itself travels
    // in the event's text, which is what a line edit inserts.
    QKeyEvent press(QEvent::KeyPress,
                    ch.isDigit() ? int(Qt::Key_0) + ch.digitValue() : int(Qt::Key_A),
                    Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(shares, &press);
  }
  EXPECT_EQ(shares->text(), "12345678");
  // Typing changes the editor's text; leaving the box is what the test relies on to bring the
  // number into the table field.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(shares, &out);
  EXPECT_EQ(w->txForm->fieldByName("Shares").asInteger(), 12345678);
  // Drops the unfinished new return so that nothing is left pending when the fixture closes the
  // window.
  w->txForm->cancel();
}

TEST_F(CAPWindowTest, ThePayerBlockIsTenPointsForThreeOrFourLinesAndSmallerForMore) {
  struct Case {
    Values client;
    int points;
  };
  // The first client gives three lines: name, street, and city with state and ZIP. The second adds
  // a second name and a second street, making five, which is past the limit of four for the larger
  // font.
  const Case cases[] = {
      {{{"Name1", "FIRST BANK"},
        {"Street1", "1 BANK RD"},
        {"City", "SPRINGFIELD"},
        {"State", "IL"},
        {"Zip", "62701"}},
       10},
      {{{"Name1", "FIRST BANK"},
        {"Name2", "LOAN SERVICES"},
        {"Street1", "1 BANK RD"},
        {"Street2", "SUITE 9"},
        {"City", "SPRINGFIELD"},
        {"State", "IL"},
        {"Zip", "62701"}},
       8},
  };
  for (const Case& c : cases) {
    SetClient(c.client);
    TfvCAP* w = OpenWindow();
    ASSERT_TRUE(w);
    // Called directly so the font sizes are worked out for this case's client before they are
    // read.
    w->RefreshPayerHeader();
    EXPECT_EQ(w->memoClientInformation->font().pointSize(), c.points);
    EXPECT_EQ(w->lbTelephone->font().pointSize(), c.points);
    // The window is closed on each pass so that the next client starts with a freshly opened one.
    CloseWindow();
  }
}

TEST_F(CAPWindowTest, ACorporateOwnersHintNamesThePayersPanelAsThisFormCaptionsIt) {
  SetClient({{"CorporateApplies", true}, {"CorporateName1", "PARENT CO"}});
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  // The first part of the hint must equal the caption of pnPayerTIN, and the owner's name follows
  // after a carriage return and line feed.
  EXPECT_EQ(w->lbPayerFederalId->toolTip(),
            "CORPORATION'S Federal ID No. is owned by \r\nPARENT CO");
}

using formtest::SaveCase;

// CAPWindowTest is already a test fixture, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would add a second Test base.
class CAPSaveTest : public CAPWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// The good return is passed along as the baseline: a case that saves ends with two returns and a
// refused one stays at one.
TEST_P(CAPSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// A successful save leaves the table in Browse, while a refused one stays in Insert so the entry
// can be corrected.
const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// Each case ends with the expected message, return count and table state: an empty message goes
// with 2 and Browse, a refusal with 1 and Insert. The first flag after the values makes the client
// a corrections client. Cases with two faults pin the order of the checks: correction type, then
// date, then TIN. The case names become test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CAPSaveTest,
    ::testing::Values(SaveCase{"Complete", kGood, false, false, kNone, "", 2, kBrowse},
                      SaveCase{"DateRequired", With(kGood, {{"TransactionDate", kNoDate}}), false,
                               false, kNone, kDateRequired, 1, kInsert},
                      SaveCase{"DateBeforeTheTinChecks",
                               With(kGood, {{"TransactionDate", kNoDate}, {"TIN", ""}}), false,
                               false, kNone, kDateRequired, 1, kInsert},
                      SaveCase{"NegativeAmountsAreLeftToVerify",
                               With(kGood, {{"Receipts", "-5"}, {"Shares", -3}}), false, false,
                               kNone, "", 2, kBrowse},
                      SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                               "Field \"Name Line 1\" requires input.", 1, kInsert},
                      SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                               "Field \"State\" requires input.", 1, kInsert},
                      SaveCase{"CorrectionsNeedGOrCBeforeTheDate",
                               With(kGood, {{"TransactionDate", kNoDate}}), true, false, kNone,
                               "You must specify either a type \"G\" or type \"C\" correction.", 1,
                               kInsert},
                      SaveCase{"CorrectionsStillNeedTheDate",
                               With(kGood, {{"CorrectedG", true}, {"TransactionDate", kNoDate}}),
                               true, false, kNone, kDateRequired, 1, kInsert},
                      SaveCase{"CorrectionsSkipRequiredFields",
                               With(kGood, {{"CorrectedC", true}, {"Name1", ""}}), true, false,
                               kNone, "", 2, kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(CAPWindowTest, ANewReturnGetsTheDefaults) {
  // An existing return with nonzero amounts is stored first, so a new return that picked up values
  // from it would be noticed.
  AddReturns({With(kGood, {{"Receipts", "100"}, {"Shares", 7}})});
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  // The null check stands apart from the value check because the default has to be a stored zero,
  // not an empty field.
  EXPECT_FALSE(t.fieldByName("Receipts").isNull());
  EXPECT_EQ(t.fieldByName("Receipts").asCurrency().stored(), 0);
  EXPECT_FALSE(t.fieldByName("Shares").isNull());
  EXPECT_EQ(t.fieldByName("Shares").asInteger(), 0);
  // The date has no default, so the user must enter one before the save check lets the return
  // through.
  EXPECT_TRUE(t.fieldByName("TransactionDate").isNull());
  EXPECT_TRUE(t.fieldByName("Classes").asString().isEmpty());
  t.cancel();
}

class CAPTotalsTest : public CAPWindowTest {
 protected:
  void SetUp() override {
    CAPWindowTest::SetUp();
    // Each row tests one rule: a plain return, one with Summary off, a void with large amounts,
    // and one with negative figures and no date. The last row is the fourth return, which the
    // verify lines name as ID # 4.
    AddReturns({
        With(kGood, {{"TIN", "100000001"}, {"Receipts", "1000.25"}, {"Shares", 1500}}),
        With(kGood,
             {{"TIN", "100000002"}, {"Receipts", "250"}, {"Shares", 25}, {"Summary", false}}),
        With(kGood, {{"TIN", "999999999"}, {"Receipts", "5000"}, {"Shares", 9}, {"Void", true}}),
        With(kGood, {{"TIN", "100000004"},
                     {"TransactionDate", kNoDate},
                     {"Receipts", "-1"},
                     {"Shares", -2}}),
    });
  }
};

TEST_F(CAPTotalsTest, TotalsAddTheSharesAsAWholeNumberAndReceiptsAreThe1096Total) {
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is queued before the click because the question comes up while the click is still
  // being handled.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // Four returns less the void make three; the return with Summary off still counts.
  EXPECT_EQ(w->SummaryFormCount, 3);
  // 1000.25 + 250 - 1 = 1249.25, with the void's 5000 left out.
  EXPECT_EQ(w->TotalsByColumn.value("Receipts").toFixed(2), "1249.25");
  // 1500 + 25 - 2 = 1523, with the void's 9 left out.
  EXPECT_EQ(w->IntegerTotal, 1523);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1249.25");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  // The void is missing from the totals but remains in the table.
  EXPECT_EQ(ReturnCount(), 4);
}

TEST_F(CAPTotalsTest, VerifySaysNegativeMoneyAndSharesTheirOwnWayThenTheDate) {
  SetClient({{"CFSP", true}});  // no CFSP line on this form
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // Money and the share count are worded differently, and the date comes last. The other three
  // returns, the void among them, must add no lines.
  const QStringList expected = {
      "ID # 4: Field \"Receipts\" must not be negative",
      "ID # 4: \"Shares\" must be nonnegative",
      "ID # 4: Date is required",
  };
  QStringList lines = w->VerifyLines();
  // Drops the lines that name the client, so the comparison holds just the findings.
  lines.removeIf([](const QString& l) { return l.contains("for client"); });
  EXPECT_EQ(lines.join("\n").toStdString(), expected.join("\n").toStdString());
  script.verify();
}

}  // namespace
}  // namespace captest
