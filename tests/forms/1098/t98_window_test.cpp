// Tests of the 1098 window as a user reaches it: the Forms menu opens it, a new return starts
// occupied all year at 100 % maintenance, the cooperative save checks with their exact messages
// (made only for a cooperative client), the calculated box 5 lines and ownership line, the
// additional owner of an apartment, the apportionment through File > "Apportion..." and the
// Verify warning for box 5 lines the copies cannot hold.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "forms/1098/fmT98.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98windowtest {
namespace {

using formtest::SaveCase;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;
using fvdb::DatasetState;
using fvui::DialogResult;

// A complete payer row that saves by itself: the cases change it through With, so a refused save
// can only come from the columns they override. It gives no dates, shares or percentage, which
// leaves those to the defaults of a new return.
const Values kGood = {{"TINType", "SSN"},       {"TIN", "123456789"},    {"Name1", "JANE OWNER"},
                      {"Street", "1 PARK AVE"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},         {"Summary", true}};

const Values kCoop = {{"T98TotalShares", 1000.0},        {"T98MortgageInterest", "10000.00"},
                      {"T98RealEstateTaxes", "2000.00"}, {"T98Amortization", "500.00"},
                      {"T98CapitalReserve", "300.00"},   {"TaxYear", "2015"}};

class T98WindowTest : public formtest::FormWindowTest<TfvT98, &fvT98, fi1098> {
 protected:
  // Runs a File menu command as a user would: the menu's own click handler goes first, then the
  // item is looked up by caption and must be enabled. A failed ASSERT here leaves only this
  // helper; the calling test carries on.
  void Trigger(TfvT98* w, const QString& caption) {
    w->muMainFileClick();
    QAction* a = w->MenuItem(caption);
    ASSERT_TRUE(a) << caption.toStdString();
    ASSERT_TRUE(a->isEnabled()) << caption.toStdString();
    try {
      // The command may end by throwing SilentAbort, for instance after a declined question. It is
      // swallowed so that the test can go on to check the prompts and the table.
      a->trigger();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // A caption that isn't in the menu counts as disabled, so a false result alone doesn't prove
  // that the item exists. The cooperative test therefore also expects true for the same caption.
  // ASSERT can't be used here because the method returns a value.
  bool Enabled(TfvT98* w, const QString& caption) {
    w->muMainFileClick();
    QAction* a = w->MenuItem(caption);
    return a && a->isEnabled();
  }
};

TEST_F(T98WindowTest, FormsMenuOpensTheWindowAndANewReturnIsOccupiedAllYear) {
  TfvT98* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txForm->tableName(), "T003ABC");
  EXPECT_EQ(w->FormName, "1098");
  EXPECT_EQ(w->RecipientNoun, "payer");
  EXPECT_EQ(w->Box("pnPayerTIN")->Caption(), "RECIPIENT'S Federal ID Number");
  EXPECT_EQ(w->Box("pnRecipientName")->Caption(), "PAYER'S/BORROWER'S name");
  QStringList order;
  // Separators are actions too and carry no caption to compare, so they are left out before the
  // exact order of the sort choices is checked.
  for (QAction* a : w->muMainOrderBy->actions())
    if (!a->isSeparator()) order << a->text();
  EXPECT_EQ(order, QStringList({"Account", "Apartment", "Name Control", "Natural Order",
                                "Payer Name", "Taxpayer ID", "Zip Code"}));
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  // The defaults span the whole tax year, so a shareholder who stayed all year needs no dates
  // typed. Shares start at 0 and have to be entered.
  EXPECT_EQ(t.fieldByName("OwnedFrom").asDate(), QDate(2015, 1, 1));
  EXPECT_EQ(t.fieldByName("OwnedTo").asDate(), QDate(2015, 12, 31));
  EXPECT_DOUBLE_EQ(t.fieldByName("MntPaidPct").asFloat(), 100.0);
  EXPECT_DOUBLE_EQ(t.fieldByName("TotalShares").asFloat(), 0.0);
  for (const char* a :
       {"Interest", "PointsPaid", "Refund", "Insurance", "RETax", "Amortization", "CapitalReserve"})
    EXPECT_EQ(t.fieldByName(a).asCurrency().toFixed(2), "0.00") << a;
  // Both end dates count: January 1 to December 31, 2015 is 364 days apart, plus one makes 365.
  // The apportionment and the equivalent shares divide by the same 365.
  EXPECT_DOUBLE_EQ(t.fieldByName("DaysOccupied").asFloat(), 365.0);
  // Drops the unsaved insert, so the window isn't left with a pending return when the test ends.
  t.cancel();
}

TEST_F(T98WindowTest, CooperativeBoxesAndApportionFollowTheClient) {
  AddReturns({kGood});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  // The fixture's own client has no cooperative figures, so the occupancy boxes and the menu item
  // must be off before SetClient(kCoop) turns them on.
  EXPECT_FALSE(w->Control("edFrom")->isEnabled());
  EXPECT_FALSE(w->Control("edShares")->isEnabled());
  EXPECT_FALSE(Enabled(w, "Apportion..."));
  // The window is closed before each change of the client and opened again after it, so each block
  // checks a window that was opened under the client it describes.
  CloseWindow();
  SetClient(kCoop);
  w = OpenWindow();
  ASSERT_TRUE(w);
  for (const char* c : {"edFrom", "edTo", "edShares", "edMnt"})
    EXPECT_TRUE(w->Control(c)->isEnabled()) << c;
  EXPECT_TRUE(Enabled(w, "Apportion..."));
  // The cooperative block shows the client's yearly figures, the money as money fields show it.
  const std::pair<const char*, const char*> shown[] = {{"lbCoopShares", "1000"},
                                                       {"lbCoopInterest", "$10,000.00"},
                                                       {"lbCoopTaxes", "$2,000.00"},
                                                       {"lbCoopAmortization", "$500.00"},
                                                       {"lbCoopReserve", "$300.00"}};
  for (const auto& [label, text] : shown) {
    // The cast gives null when the control is missing or isn't a label; the ASSERT stops there
    // instead of reading text through a null pointer.
    auto* l = qobject_cast<QLabel*>(w->Control(label));
    ASSERT_TRUE(l) << label;
    EXPECT_EQ(l->text(), text) << label;
  }
  CloseWindow();
  // A cooperative client of the prior year never apportions.
  SetClient({{"TaxYear", "2014"}});
  // Only TaxYear was passed to SetClient, so this check speaks of a cooperative as long as the
  // figures set earlier stay in the client row.
  w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_FALSE(Enabled(w, "Apportion..."));
}

// The save checks of a cooperative shareholder (the client holds 1,000 shares).
class T98SaveTest : public T98WindowTest, public ::testing::WithParamInterface<SaveCase> {
 protected:
  // The base fixture is prepared first and the client becomes a cooperative after that, before a
  // case runs. Without kCoop the occupancy checks are not made, and the refused periods would be
  // saved.
  void SetUp() override {
    T98WindowTest::SetUp();
    SetClient(kCoop);
  }
};

TEST_P(T98SaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const DatasetState kBrowse = DatasetState::Browse;
const DatasetState kInsert = DatasetState::Insert;
const DialogResult kNone = DialogResult::None;
// The same message covers a reversed period and either end outside the tax year, so it doesn't
// tell which rule was broken. Each period case therefore breaks just one of them.
const QString kPeriod = "Period of occupancy is not acceptable.";

// Accepted saves end with no message, 2 and Browse; refused ones with their message, 1 and Insert,
// so the typed return is still open. The limits are tried on both sides: 1000 shares pass, 1001
// and -1 don't; 100 % passes, 101 % doesn't; a single day passes, an end one day before the start
// doesn't. OccupancyBeforeTheName breaks two rules and expects the period message, which fixes the
// order of the checks. Case names become part of the test names, so they must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, T98SaveTest,
    ::testing::Values(
        SaveCase{"WholeYear", With(kGood, {{"TotalShares", 100.0}}), false, false, kNone, "", 2,
                 kBrowse},
        SaveCase{"SingleDay",
                 With(kGood, {{"OwnedFrom", QDate(2015, 3, 3)}, {"OwnedTo", QDate(2015, 3, 3)}}),
                 false, false, kNone, "", 2, kBrowse},
        SaveCase{"ToBeforeFrom",
                 With(kGood, {{"OwnedFrom", QDate(2015, 6, 1)}, {"OwnedTo", QDate(2015, 5, 31)}}),
                 false, false, kNone, kPeriod, 1, kInsert},
        SaveCase{"FromLastYear", With(kGood, {{"OwnedFrom", QDate(2014, 12, 31)}}), false, false,
                 kNone, kPeriod, 1, kInsert},
        SaveCase{"ToNextYear", With(kGood, {{"OwnedTo", QDate(2016, 1, 1)}}), false, false, kNone,
                 kPeriod, 1, kInsert},
        SaveCase{"AllTheCooperativesShares", With(kGood, {{"TotalShares", 1000.0}}), false, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"OneShareMore", With(kGood, {{"TotalShares", 1001.0}}), false, false, kNone,
                 "Total shares is not acceptable.", 1, kInsert},
        SaveCase{"NegativeShares", With(kGood, {{"TotalShares", -1.0}}), false, false, kNone,
                 "Total shares is not acceptable.", 1, kInsert},
        SaveCase{"HundredPercent", With(kGood, {{"MntPaidPct", 100.0}}), false, false, kNone, "", 2,
                 kBrowse},
        SaveCase{"HundredAndOnePercent", With(kGood, {{"MntPaidPct", 101.0}}), false, false, kNone,
                 "Percentage of maintenance paid is not acceptable.", 1, kInsert},
        SaveCase{"OccupancyBeforeTheName",
                 With(kGood, {{"Name1", ""}, {"OwnedTo", QDate(2016, 1, 1)}}), false, false, kNone,
                 kPeriod, 1, kInsert},
        SaveCase{"NoName", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", 1, kInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// A shares or maintenance box of a cooperative's shareholder holding no number (letters in the
// shares, an emptied percentage, whose picture takes digits only) is taken as 0, without a word:
// the return is saved and the box shows "0".
TEST_F(T98WindowTest, SharesOrPercentageThatIsNoNumberCountsAsZero) {
  SetClient(kCoop);
  // Both numbers start above zero, so a 0 read at the end must come from the save and not from the
  // starting row.
  AddReturns({With(kGood, {{"TotalShares", 100.0},
                           {"MntPaidPct", 50.0},
                           {"OwnedFrom", QDate(2015, 1, 1)},
                           {"OwnedTo", QDate(2015, 12, 31)}})});
  const struct {
    const char* box;
    const char* column;
    const char* typed;
  } cases[] = {{"edShares", "TotalShares", "1O"},  // a one and the letter O
               {"edMnt", "MntPaidPct", ""}};
  // Each case opens its own window on the same row. What the first case saved stays there, which
  // does no harm because a case looks only at its own column.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    TfvT98* w = OpenWindow();
    ASSERT_TRUE(w);
    w->txForm->first();
    w->txForm->edit();
    auto* edit = qobject_cast<QLineEdit*>(w->Control(c.box));
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->selectAll();
    edit->del();
    // textEdited is the signal for a change made by the user. For edMnt nothing is typed
    // afterwards, so the emptying is the whole edit and the window has to hear of it.
    emit edit->textEdited(edit->text());
    // The characters go in as key presses, so the box filters and reports them as it does real
    // typing; setText would not emit textEdited.
    for (const QChar ch : QString(c.typed)) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(edit, &press);
    }
    // Makes sure the box really holds the text under test. Had it refused the letter O, "1" would
    // be a valid number and the case would prove nothing.
    ASSERT_EQ(edit->text(), c.typed);
    // Forgets earlier prompts, so the empty list checked below speaks of this save alone.
    script.clear();
    w->muMainFileSaveChangesClick();
    EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join("; ").toStdString();
    EXPECT_EQ(w->txForm->state(), DatasetState::Browse);
    EXPECT_EQ(edit->text(), "0");
    // Still one return: the edit changed the row in place and added none.
    EXPECT_EQ(ReturnCount(), 1);
    // Reads the row again, so the 0 is checked as stored and not as left in the edit buffer.
    w->txForm->refresh();
    EXPECT_DOUBLE_EQ(w->txForm->fieldByName(c.column).asFloat(), 0.0);
    CloseWindow();
  }
}

// January 1, 2016 is the date that ToNextYear sees refused. Here SetClient isn't called, so the
// same value is saved and the return goes to Browse.
TEST_F(T98WindowTest, WithoutCooperativeTheOccupancyIsNotChecked) {
  RunSaveCase({"PeriodOutsideTheYear", With(kGood, {{"OwnedTo", QDate(2016, 1, 1)}}), false, false,
               DialogResult::None, "", 2, DatasetState::Browse},
              kGood);
}

TEST_F(T98WindowTest, Box5LinesOwnershipAndMortgageInsuranceAreCalculated) {
  // T98PrintOwnership is what this test adds to the usual cooperative, for the sake of the
  // ownership line.
  SetClient(With(kCoop, {{"T98PrintOwnership", true}}));
  AddReturns({With(kGood, {{"Apartment", "4B"},
                           {"TotalShares", 100.0},
                           {"MntPaidPct", 100.0},
                           {"OwnedFrom", QDate(2015, 1, 1)},
                           {"OwnedTo", QDate(2015, 12, 31)},
                           {"Desc1", "UNIT 4B"},
                           {"RETax", "200.00"},
                           {"Insurance", "1.00"}})});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  // The line joins the apartment, the two dates as month, day and two-digit year, and a closing
  // 100: January 1, 2015 becomes 010115.
  EXPECT_EQ(t.fieldByName("Ownership").asString(), "4B 010115-123115 100");
  EXPECT_EQ(t.fieldByName("MIP").asString(), "MIP $1.00");
  EXPECT_EQ(t.fieldByName("Description1").asString(), "UNIT 4B");
  // The lines close up: Desc2 and Desc3 are empty, so the taxes move to the second line and the
  // ownership to the third. Amortization and capital fund have no amount and make no line, and the
  // insurance goes to MIP instead of box 5.
  EXPECT_EQ(t.fieldByName("Description2").asString(), "R/E TAXES $200.00");
  EXPECT_EQ(t.fieldByName("Description3").asString(), "4B 010115-123115 100");
  EXPECT_EQ(t.fieldByName("Description4").asString(), "");
}

TEST_F(T98WindowTest, VerifyNamesAReturnWhoseBox5DoesNotFit) {
  SetClient(With(kCoop, {{"T98PrintOwnership", true}}));
  // The printed box takes two lines. The first return has six (A, B, C, taxes, capital fund,
  // ownership), so four are reported. The second fills it exactly with FITS and its taxes and must
  // not be named. The third has four, so its last two are reported.
  AddReturns(
      {With(kGood, {{"Account", "A1"},
                    {"Apartment", "4B"},
                    {"TotalShares", 100.0},
                    {"MntPaidPct", 100.0},
                    {"OwnedFrom", QDate(2015, 1, 1)},
                    {"OwnedTo", QDate(2015, 12, 31)},
                    {"Desc1", "A"},
                    {"Desc2", "B"},
                    {"Desc3", "C"},
                    {"RETax", "1.00"},
                    {"CapitalReserve", "2.00"}}),
       With(kGood, {{"TIN", "222333444"}, {"Account", "A2"}, {"Desc1", "FITS"}, {"RETax", "5.00"}}),
       // The usual full box of a shareholder: taxes, amortization, capital fund and the
       // ownership line; the text paths would drop the last two without a word.
       With(kGood, {{"TIN", "333444555"},
                    {"Account", "A3"},
                    {"Apartment", "4B"},
                    {"TotalShares", 100.0},
                    {"MntPaidPct", 100.0},
                    {"OwnedFrom", QDate(2015, 1, 1)},
                    {"OwnedTo", QDate(2015, 12, 31)},
                    {"RETax", "10.00"},
                    {"Amortization", "20.00"},
                    {"CapitalReserve", "30.00"}})});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is prepared before the click because the question comes up while the click handler
  // is running.
  script.answer(DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // Keeps only the lines about single returns, so other lines of the verify report don't disturb
  // the comparison. The number after "ID #" tells the returns apart: 1 and 3 appear, 2 does not.
  const QStringList returnLines = w->VerifyLines().filter(QRegularExpression("^ID # "));
  EXPECT_EQ(returnLines,
            QStringList({"ID # 1: Box 5 has more lines than the printed form holds; not printed: "
                         "C; R/E TAXES $1.00; CAPITAL FUND $2.00; 4B 010115-123115 100",
                         "ID # 3: Box 5 has more lines than the printed form holds; not printed: "
                         "CAPITAL FUND $30.00; 4B 010115-123115 100"}))
      << returnLines.join("|").toStdString();
}

TEST_F(T98WindowTest, AnAdditionalOwnerGetsTheApartmentButNotTheName) {
  SetClient(kCoop);
  // The first return has an apartment but 0 shares and must be refused as a model; the second,
  // with 12.5 shares, is the one to be copied.
  AddReturns({With(kGood, {{"Apartment", "7C"}, {"Street2", "BLDG 2"}, {"TotalShares", 0.0}}),
              With(kGood, {{"TIN", "222333444"},
                           {"Apartment", "4B"},
                           {"TotalShares", 12.5},
                           {"MntPaidPct", 50.0},
                           {"OwnedFrom", QDate(2015, 7, 1)},
                           {"OwnedTo", QDate(2015, 12, 31)},
                           {"Desc1", "UNIT 4B"}})});
  // With automatic insert switched on, the Browse state checked after the last save means
  // something; with it off, that check would pass anyway.
  fvMain->Settings().AutoInsert = true;
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  // Notices are no longer accepted by themselves, so the refusal has to match the scripted answer.
  // This is switched back once the refusal has been checked.
  script.setAcceptNotices(false);
  script.answer(DialogResult::Ok, "No shares have been allocated to the selected 1098.");
  Trigger(w, "Add An Additional Owner");
  script.verify();
  EXPECT_EQ(script.prompts().last().caption, "Unable to add an additional owner...");
  // The refusal comes before an insert is begun, so the selected return stays as it was.
  EXPECT_EQ(t.state(), DatasetState::Browse);
  script.setAcceptNotices(true);

  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  ASSERT_TRUE(w->sbNewOwner);
  // This time the command is reached through the button instead of the menu.
  w->sbNewOwner->click();
  ASSERT_EQ(t.state(), DatasetState::Insert);
  // What describes the apartment and its occupancy is carried over, while the name and TIN start
  // empty, since they belong to the other person.
  EXPECT_EQ(t.fieldByName("Apartment").asString(), "4B");
  EXPECT_EQ(t.fieldByName("Street").asString(), "1 PARK AVE");
  EXPECT_DOUBLE_EQ(t.fieldByName("TotalShares").asFloat(), 12.5);
  EXPECT_DOUBLE_EQ(t.fieldByName("MntPaidPct").asFloat(), 50.0);
  EXPECT_EQ(t.fieldByName("OwnedFrom").asDate(), QDate(2015, 7, 1));
  EXPECT_EQ(t.fieldByName("Desc1").asString(), "UNIT 4B");
  EXPECT_EQ(t.fieldByName("Name1").asString(), "");
  EXPECT_EQ(t.fieldByName("TIN").asString(), "");
  // The copy lacks just the name and TIN, so filling these two is enough for the save to pass.
  SetFields(t, {{"Name1", "JOHN COOWNER"}, {"TIN", "333444555"}});
  w->muMainFileSaveChangesClick();
  // Posted without the automatic next insert.
  EXPECT_EQ(t.state(), DatasetState::Browse);
  EXPECT_EQ(ReturnCount(), 3);
}

TEST_F(T98WindowTest, ApportionSpreadsTheCooperativesTotalsInOneRun) {
  SetClient(kCoop);
  const Values year = With(
      kGood,
      {{"OwnedFrom", QDate(2015, 1, 1)}, {"OwnedTo", QDate(2015, 12, 31)}, {"MntPaidPct", 100.0}});
  // A full year, a half year from July 1 and a void return, with 100 shares each. The void one
  // starts with 9.99 of interest to show that the run overwrites it with zero instead of passing
  // it by.
  AddReturns(
      {With(year, {{"TotalShares", 100.0}}),
       With(year, {{"TIN", "222333444"}, {"TotalShares", 100.0}, {"OwnedFrom", QDate(2015, 7, 1)}}),
       With(year,
            {{"TIN", "333444555"}, {"TotalShares", 100.0}, {"Void", true}, {"Interest", "9.99"}})});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  // Declined: nothing changes.
  script.answer(DialogResult::No, "be apportioned among all shareholders in this cooperative.");
  // The declined run also has to leave the command usable, as the next block triggers it again in
  // the same window.
  Trigger(w, "Apportion...");
  script.verify();
  script.answer(DialogResult::Yes, "be apportioned among all shareholders in this cooperative.");
  Trigger(w, "Apportion...");
  script.verify();
  EXPECT_TRUE(script.texts().contains("Apportionment complete."));
  // The flag must be down again after the run, or the window would still count as being in a bulk
  // update.
  EXPECT_FALSE(w->BulkUpdating);
  fvdb::Table& t = *w->txForm;
  struct Row {
    const char* tin;
    const char *interest, *taxes, *amortization, *reserve;
  };
  // July 1 to December 31 is 184 of 365 days. A tenth of the interest is 1,000.00, times 184/365
  // gives 504.11; amortization is 50.00 times 184/365 = 25.2055, rounded to 25.21. The divisor is
  // the client's 1,000 shares, not the 300 on these returns, so part of the totals stays
  // undistributed.
  const Row rows[] = {{"123456789", "1000.00", "200.00", "50.00", "30.00"},
                      {"222333444", "504.11", "100.82", "25.21", "15.12"},
                      {"333444555", "0.00", "0.00", "0.00", "0.00"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tin);
    // Rows are found by TIN, so the check doesn't depend on where the run left the cursor or on
    // the sort order.
    ASSERT_TRUE(t.locate("TIN", {r.tin}));
    EXPECT_EQ(t.fieldByName("Interest").asCurrency().toFixed(2), r.interest);
    EXPECT_EQ(t.fieldByName("RETax").asCurrency().toFixed(2), r.taxes);
    EXPECT_EQ(t.fieldByName("Amortization").asCurrency().toFixed(2), r.amortization);
    EXPECT_EQ(t.fieldByName("CapitalReserve").asCurrency().toFixed(2), r.reserve);
  }
}

TEST_F(T98WindowTest, TotalsGiveThe1096BoxesOneAndTwo) {
  // Equivalent shares: all year, 100 shares at 100 % (100); 73 days, 50 shares at 100 % (10);
  // the void return none.
  AddReturns({With(kGood, {{"Interest", "100.00"},
                           {"PointsPaid", "20.00"},
                           {"Refund", "5.00"},
                           {"Insurance", "7.00"},
                           {"TotalShares", 100.0},
                           {"MntPaidPct", 100.0},
                           {"OwnedFrom", QDate(2015, 1, 1)},
                           {"OwnedTo", QDate(2015, 12, 31)}}),
              With(kGood, {{"TIN", "222333444"},
                           {"Interest", "50.00"},
                           {"TotalShares", 50.0},
                           {"MntPaidPct", 100.0},
                           {"OwnedFrom", QDate(2015, 10, 20)},
                           {"OwnedTo", QDate(2015, 12, 31)}}),
              With(kGood, {{"TIN", "333444555"}, {"Interest", "999.00"}, {"Void", true}})});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // The void return stays out of the count, the TIN hash and the amounts; with it the total would
  // be 999.00 higher.
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->TinHash, 123456789 + 222333444);
  // Interest and points of both live returns: 100.00 + 20.00 + 50.00 = 170.00. The refund and the
  // insurance are not part of it; the insurance is summed in its own column.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "170.00");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  EXPECT_EQ(w->TotalsByColumn.value("Insurance").toFixed(2), "7.00");
  // October 20 to December 31 is 12 + 30 + 31 = 73 days, a fifth of the year, so 50 shares count
  // as 10. Together with the full 100 that makes 110.
  EXPECT_DOUBLE_EQ(w->FloatTotal, 110.0);
}

}  // namespace
}  // namespace t98windowtest
