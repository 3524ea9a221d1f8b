// Tests of the Form 3921 window: its captions and boxes, the save checks with their messages, a
// new return's defaults (the grant date carried from the last return stored, January 1, 2015
// in an empty table), the box 6 lines closed up, totals with the 1096 figures and the shares,
// and the Verify lines of the form; the header (no W-9 button, the revision label, the filer and
// corporate hints), the date pickers, the empty dates of the totals screen and the Locate
// grid's exercise date.
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/3921/fm3921.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/SilentAbort.h"
#include "shell/MenuImages.h"
#include "tests/forms/common/form_window_fixture.h"

namespace s3921test {
namespace {

using formtest::SaveCase;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A return that passes the save checks as it stands. Each test changes only the fields it is
// about, so a refusal can be put down to that change. It has no exercise date and no box 6, and
// tests that need them add them.
const Values kGood = {{"TINType", "SSN"},
                      {"TIN", "123456789"},
                      {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"},
                      {"City", "SPRINGFIELD"},
                      {"State", "IL"},
                      {"Zip", "62701"},
                      {"Summary", true},
                      {"Account", "E-1"},
                      {"OptionGranted", QDate(2012, 3, 15)},
                      {"SharePrice", "1.25"},
                      {"FMV", "10.00"},
                      {"SharesTransferred", 100.0}};

using S3921WindowTest = formtest::FormWindowTest<Tfv3921, &fv3921, fi3921>;

TEST_F(S3921WindowTest, FormsMenuOpensTheWindowWithTheEmployeeAndTransferorCaptions) {
  ASSERT_TRUE(OpenFromFormsMenu());
  // The table name joins the return type N and the client's ID, here ABC.
  EXPECT_EQ(fv3921->txForm->tableName(), "T00NABC");
  EXPECT_EQ(fv3921->FormName, "3921");
  EXPECT_EQ(fv3921->TypeOfReturn, "N");
  EXPECT_EQ(fv3921->RecipientNoun, "employee");
  EXPECT_EQ(fv3921->windowTitle(), "3921 - ABC");
  EXPECT_FALSE(fv3921->TINMatchingApplies);
  // Captions typed from the form.
  const std::vector<std::pair<const char*, const char*>> captions = {
      {"pnTIN", "EMPLOYEE'S ID Number"},
      {"pnRecipientName", "EMPLOYEE'S name"},
      {"pnDP", "USPS DP"},
      {"pnBox1", "1 Date option granted"},
      {"pnBox2", "2 Date option exercised"},
      {"pnBox3", "3 Exercise price per share"},
      {"pnBox4", "4 Fair market value per share on exercise date"},
      {"pnBox5", "5 No. of shares transferred"},
      {"pnBox6",
       "6 If other than TRANSFEROR, name, address, and EIN of corporation whose stock is being "
       "transferred"},
      {"pnPayer", "TRANSFEROR'S name, street address, city, state, and ZIP code"},
      {"pnPayerTIN", "TRANSFEROR'S ID Number"}};
  for (const auto& [box, caption] : captions) {
    // Stops the test when a box is missing, since the next line reads through the pointer.
    ASSERT_TRUE(fv3921->Box(box)) << box;
    EXPECT_EQ(fv3921->Box(box)->Caption(), caption) << box;
  }
  EXPECT_EQ(fv3921->memoClientInformation->toolTip(), "Click here to edit TRANSFEROR information");
  const std::vector<std::pair<const char*, const char*>> bound = {
      {"edDateOptionGranted", "OptionGranted"},
      {"edDateOptionExercised", "OptionExercised"},
      {"edSharePrice", "SharePrice"},
      {"edFMV", "FMV"},
      {"edShares", "SharesTransferred"},
      {"edOther1", "Other1"},
      {"edOther4", "Other4"},
      {"edDP", "DeliveryPoint"}};
  for (const auto& [control, field] : bound) EXPECT_TRUE(fv3921->Control(control)) << control;
  // Both boxes must be real date editors that show a four-digit year.
  for (const char* date : {"edDateOptionGranted", "edDateOptionExercised"}) {
    auto* e = qobject_cast<fvui::DbDateEdit*>(fv3921->Control(date));
    ASSERT_TRUE(e) << date;
    EXPECT_EQ(e->displayFormat(), "MM/DD/YYYY");
  }
  // No state, CFSP, FATCA or second TIN notice boxes on this form.
  for (const char* n : {"coCFSP", "chFATCA", "chSecondTINNotice", "coPayerState1"})
    EXPECT_EQ(fv3921->Control(n), nullptr) << n;
  QStringList order;
  // Drops the ampersands that mark the menu's shortcut keys, so only the visible words are
  // compared.
  for (QAction* a : fv3921->muMainOrderBy->actions()) order << a->text().remove('&');
  // Sorted, because only the set of orders is checked here and not their place in the menu.
  order.sort();
  EXPECT_EQ(order.join("|").toStdString(),
            "Account|Apartment|Employee|Name Control|Natural Order|Taxpayer ID|Zip Code");
  // Here the order does count: "Exercised" is the fourth title, and the Locate test at the end of
  // the file reads the date from that column by its index.
  QStringList locate;
  for (const fvform::TLocateColumn& c : T3921Description().LocateColumns) locate << c.Title;
  EXPECT_EQ(locate.join("|").toStdString(),
            "ID #|Employee's Name|Apt.|Exercised|Taxpayer ID|Account|Void|EFile|1096|Print");
}

class S3921SaveTest : public S3921WindowTest, public ::testing::WithParamInterface<SaveCase> {};

// Runs one row of the table below. The count and state that close each row tell the outcomes
// apart: 2 with Browse is a return that was stored, 1 with Insert is a refused save that can still
// be corrected, and 1 with Browse is a return that was dropped.
TEST_P(S3921SaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
// Used for rows in which no question has to be answered, whether the save succeeds or ends in a
// message.
const fvui::DialogResult kNone = fvui::DialogResult::None;

// Related rows differ by a single condition, so they show where each rule stops. An empty ID is
// refused for SSN and accepted for N/A, while a known ID with N/A is refused. A missing state is
// refused at home but accepted for a foreign address. The duplicate rows use the same ID with the
// answers Yes, No and Abort, and a type C correction with that ID raises no question. The lambda
// at the end names each test after its row, so the names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, S3921SaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"EmptyTinWithNAIsSaved", With(kGood, {{"TIN", ""}, {"TINType", "N/A"}}), false,
                 false, kNone, "", 2, kBrowse},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", 1, kInsert},
        SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", 1, kInsert},
        SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", 1, kInsert},
        SaveCase{"ForeignNeedsNoState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}),
                 false, false, kNone, "", 2, kBrowse},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", 1, kInsert},
        SaveCase{"CorrectionsSkipRequiredFields",
                 With(kGood, {{"CorrectedG", true}, {"Name1", ""}, {"Street", ""}, {"State", ""}}),
                 true, false, kNone, "", 2, kBrowse},
        SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", 2, kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kInsert},
        SaveCase{"DuplicateTinAbortDropsTheReturn", With(kGood, {{"TIN", "111223333"}}), false,
                 true, fvui::DialogResult::Abort, "Insert aborted at the user's request.", 1,
                 kBrowse},
        SaveCase{"CorrCNeverAsksForADuplicate",
                 With(kGood, {{"TIN", "111223333"}, {"CorrectedC", true}}), true, true, kNone, "",
                 2, kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(S3921WindowTest, ANewReturnInAnEmptyTableGetsTheDefaults) {
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  // Starts an insert without storing it. The checks read the pending record, and the cancel at the
  // end drops it.
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  // With no earlier return to copy from, the grant date is the first day of the reporting year,
  // while the exercise date stays empty.
  EXPECT_EQ(t.fieldByName("OptionGranted").asDate(), QDate(2015, 1, 1));
  EXPECT_TRUE(t.fieldByName("OptionExercised").isNull());
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  EXPECT_TRUE(t.fieldByName("Summary").asBoolean());
  EXPECT_TRUE(t.fieldByName("Mag").asBoolean());
  for (const char* f : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // Both checks are needed: an empty amount could also read as 0, but the new return has to hold a
  // stored zero.
  for (const char* f : {"SharePrice", "FMV"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  // Box 5 starts at 0, stored (not an empty column that only reads as 0).
  EXPECT_FALSE(t.fieldByName("SharesTransferred").isNull());
  EXPECT_EQ(t.fieldByName("SharesTransferred").asFloat(), 0.0);
  // The identifier is 32 hexadecimal digits without dashes or braces. It is raised to upper case
  // first, so either case is accepted.
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$")
                  .match(t.fieldByName("RGuid").asString().toUpper())
                  .hasMatch())
      << t.fieldByName("RGuid").asString().toStdString();
  // The number is not fixed, so only its range is checked: at least 1 and at most seven digits.
  const qint64 bulk = t.fieldByName("BulkTinId").asInteger();
  EXPECT_GE(bulk, 1);
  EXPECT_LE(bulk, 9999999);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  t.cancel();
}

TEST_F(S3921WindowTest, TheGrantDateAndTinTypeOfTheReturnStoredLastAreCarried) {
  // Turned off so that the save does not go on to a further new return by itself. The next insert
  // is the one this test starts.
  fvMain->Settings().AutoInsert = false;
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  // EIN and 2012 both differ from the defaults for an empty table, SSN and January 1, 2015, so a
  // value that was not carried over would show.
  NewAndSave(w, With(kGood, {{"TINType", "EIN"}, {"OptionGranted", QDate(2012, 3, 15)}}));
  ASSERT_EQ(ReturnCount(), 1) << script.texts().join(" | ").toStdString();
  w->muMainFileNewClick();
  EXPECT_EQ(w->txForm->fieldByName("OptionGranted").asDate(), QDate(2012, 3, 15));
  EXPECT_EQ(w->txForm->fieldByName("TINType").asString(), "EIN");
  // The pending insert is dropped before the window closes, so the table keeps only the stored
  // return.
  w->txForm->cancel();
  CloseWindow();
  // A new window starts from the last return by Counter.
  AddReturns({With(kGood, {{"TIN", "222334444"}, {"OptionGranted", QDate(2010, 7, 4)}})});
  // This window has saved nothing itself, so the date can come only from the table. The return
  // added last has the earlier grant date, 2010 against 2012, which shows that the order of
  // storing decides and not the date.
  w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  EXPECT_EQ(w->txForm->fieldByName("OptionGranted").asDate(), QDate(2010, 7, 4));
  w->txForm->cancel();
}

TEST_F(S3921WindowTest, BoxSixLinesAreClosedUpAndADeliveryPointIsPadded) {
  // The fields read below are those of the return just saved, so the window must stay on it and
  // not move to a new one.
  fvMain->Settings().AutoInsert = false;
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  NewAndSave(w, With(kGood, {{"Other1", ""},
                             {"Other2", "ACME CORP"},
                             {"Other3", ""},
                             {"Other4", "98-7654321"},
                             {"DeliveryPoint", "5"},
                             {"Zip", "30301"},
                             {"ZipExt", "4417"}}));
  ASSERT_EQ(ReturnCount(), 1) << script.texts().join(" | ").toStdString();
  fvdb::Table& t = *w->txForm;
  // The Description fields give the box 6 lines in closed-up order: the entries of Other2 and
  // Other4 move to the first two places, and the empty lines go to the end.
  EXPECT_EQ(t.fieldByName("Description1").asString(), "ACME CORP");
  EXPECT_EQ(t.fieldByName("Description2").asString(), "98-7654321");
  EXPECT_EQ(t.fieldByName("Description3").asString(), "");
  EXPECT_EQ(t.fieldByName("Description4").asString(), "");
  // A single digit is padded with a zero on the left to two characters: 5 becomes 05.
  EXPECT_EQ(t.fieldByName("DeliveryPoint").asString(), "05");
  // ZipCode joins Zip and ZipExt without a dash, 30301 and 4417.
  EXPECT_EQ(t.fieldByName("ZipCode").asString(), "303014417");
}

// Stores four returns that differ in how they count. The first is plain, the second lacks the 1096
// mark, the third is void with a price of 50 that would stand out in a total, and the fourth has
// no ID or account and has negative FMV and shares. Fields not named come from kGood, so the
// fourth has a price of 1.25.
class S3921TotalsTest : public S3921WindowTest {
 protected:
  void SetUp() override {
    S3921WindowTest::SetUp();
    AddReturns({
        With(kGood, {{"TIN", "100000001"},
                     {"SharePrice", "1.25"},
                     {"FMV", "10.00"},
                     {"SharesTransferred", 12.5}}),
        With(kGood, {{"TIN", "100000002"},
                     {"SharePrice", "2.50"},
                     {"FMV", "12.00"},
                     {"SharesTransferred", 100.0},
                     {"Summary", false}}),
        With(kGood, {{"TIN", "999999999"}, {"SharePrice", "50"}, {"Void", true}}),
        With(kGood, {{"TIN", ""}, {"Account", ""}, {"FMV", "-1.00"}, {"SharesTransferred", -3.0}}),
    });
  }
};

TEST_F(S3921TotalsTest, TotalsGiveTheExercisePricesAndValuesAsThe1096TotalAmount) {
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // The void return is left out and the other three count, whether or not they carry the 1096
  // mark.
  EXPECT_EQ(w->SummaryFormCount, 3);
  // The sum of the IDs 100000001 and 100000002. The missing ID adds nothing, and the void one is
  // not included.
  EXPECT_EQ(w->TinHash, 200000003);
  // 1.25 + 2.50 + 1.25 = 5.00. The void return's 50 is not in it.
  EXPECT_EQ(w->TotalsByColumn.value("SharePrice").toFixed(2), "5.00");
  // Negative amounts reduce the total: 10.00 + 12.00 - 1.00 = 21.00.
  EXPECT_EQ(w->TotalsByColumn.value("FMV").toFixed(2), "21.00");
  // Shares are totalled as a floating-point number, apart from the money columns: 12.5 + 100 - 3 =
  // 109.5. They take no part in the 1096 amount.
  EXPECT_DOUBLE_EQ(w->FloatTotal, 109.5);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "26.00");  // boxes 3 and 4
  // Showing the totals must not leave a record behind in the table.
  EXPECT_EQ(ReturnCount(), 4);
  // The quiet pass of the 1096 counts only the returns with their 1096 mark.
  script.clear();
  script.setAcceptNotices(true);
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  // The second return drops out, leaving the first and fourth. Their prices give 2.50 and their
  // values 10.00 - 1.00 = 9.00, together 11.50.
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "11.50");
}

TEST_F(S3921TotalsTest, VerifyNamesTheNegativeAmountButNotTheShares) {
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // The numbers refer to the fourth return, whose shares of -3 bring no line while its FMV of
  // -1.00 does. One ID is missing among the three returns that are not void, hence 33.33%. Had the
  // void return been counted, it would be 25%.
  const QStringList expected = {
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: Field \"FMV\" must not be negative",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 33.33%",
  };
  QStringList lines = w->VerifyLines();
  // The heading lines that name the client are removed, so the comparison covers only the findings
  // and the closing summary.
  lines.removeIf([](const QString& l) { return l.contains("for client"); });
  EXPECT_EQ(lines.join("\n").toStdString(), expected.join("\n").toStdString());
}

TEST_F(S3921WindowTest, TheHeaderHasNoW9ButtonAndTheFormsOwnLabelsAndHints) {
  // The corporate owner is entered before the window opens, and the payer ID's hint is expected to
  // name it.
  SetClient({{"CorporateApplies", true}, {"CorporateName1", "PARENT HOLDINGS INC"}});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->findChild<QToolButton*>("sbW9"), nullptr);  // no W-9 requests for this form
  EXPECT_EQ(w->bLocateFilers->toolTip(), "Find all filers who issued a return to this employee");
  bool revision = false;
  // The label may hold several lines, so each is split and the revision has to match one whole
  // line.
  for (const QLabel* l : w->findChildren<QLabel*>())
    if (l->text().split('\n').contains("(Rev. August 2013)")) revision = true;
  EXPECT_TRUE(revision);
  // The corporate owner's hint names the window's own payer-TIN caption.
  EXPECT_EQ(w->lbPayerFederalId->toolTip(),
            "TRANSFEROR'S ID Number is owned by \r\nPARENT HOLDINGS INC");
  // The aggregate statements' item shows the Print Forms picture (image 9).
  QAction* aggregate = w->MenuItem("Print Aggregate Forms 3921");
  ASSERT_TRUE(aggregate);
  EXPECT_EQ(fvshell::MenuImageOf(aggregate), 9);
}

TEST_F(S3921WindowTest, TheDateBoxesHaveAPickerWhoseYearsStartAtTheReportingYear) {
  // A stored return is needed, because the pickers write into the current record. Its grant date
  // in 2012 lies before the first day the calendar offers, and picking a day replaces it.
  AddReturns({kGood});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const char* date : {"edDateOptionGranted", "edDateOptionExercised"}) {
    SCOPED_TRACE(date);
    // A picker is found by the name of its date box with "Picker" added, so renaming the box
    // affects this lookup as well.
    auto* picker = w->findChild<fvui::DbDatePickerButton*>(QString(date) + "Picker");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->text(), "...");
    EXPECT_EQ(picker->edit(), w->Control(date));
    EXPECT_EQ(picker->parentWidget(), w->Control(date)->parentWidget());  // in the date's box
    // The click opens the calendar, and picking a day closes it again. That is why calendar() is
    // checked between the two and must be null afterwards.
    picker->click();
    ASSERT_TRUE(picker->calendar());
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2015, 1, 1));
    picker->pick(QDate(2015, 8, 14));
    EXPECT_EQ(picker->calendar(), nullptr);
  }
  // The picked days went into the return, which the first pick put into edit.
  fvdb::Table& t = *w->txForm;
  // Picking does not store anything: the return stays in edit until it is posted, and the cancel
  // below gives up both dates.
  EXPECT_EQ(t.state(), fvdb::DatasetState::Edit);
  EXPECT_EQ(t.fieldByName("OptionGranted").asDate(), QDate(2015, 8, 14));
  EXPECT_EQ(t.fieldByName("OptionExercised").asDate(), QDate(2015, 8, 14));
  EXPECT_EQ(qobject_cast<QLineEdit*>(w->Control("edDateOptionExercised"))->text(), "08/14/2015");
  t.cancel();
}

TEST_F(S3921WindowTest, TheTotalsScreenLeavesBothDatesEmpty) {
  AddReturns({With(kGood, {{"OptionExercised", QDate(2015, 6, 30)}})});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  // The question marks make sure the checks mean something. If the code inside the dialog never
  // ran, the texts would still read "?" and not be empty.
  QString granted = "?", exercised = "?", label;
  bool grantedNull = false;
  script.answer(fvui::DialogResult::Yes, "Would you like a screen print of these totals?");
  // The screen print shows the window as it stands with the totals in its boxes.
  script.answerDialog(QDialog::Rejected, [&](QDialog&) {
    grantedNull = w->txForm->fieldByName("OptionGranted").isNull();
    granted = qobject_cast<QLineEdit*>(w->Control("edDateOptionGranted"))->text();
    exercised = qobject_cast<QLineEdit*>(w->Control("edDateOptionExercised"))->text();
    label = w->lbRecNo->text();
  });
  w->muMainFileTotalsClick();
  script.verify();
  // A new return gets a grant date by default, but the row with the totals must have none. The
  // field is checked as well as the text, so a date that is merely not displayed would be noticed.
  EXPECT_TRUE(grantedNull);
  EXPECT_EQ(granted, "");
  // The stored return has an exercise date of June 30, 2015, so an empty box shows that nothing of
  // that return is left on the totals screen.
  EXPECT_EQ(exercised, "");
  EXPECT_EQ(label, "Total Records = 1");
}

TEST_F(S3921WindowTest, TheLocateGridShowsTheExerciseDateWithAFourDigitYear) {
  AddReturns({With(kGood, {{"OptionExercised", QDate(2015, 6, 30)}})});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  QString shown;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        // The cast relies on this answer being tied to the name "LocateDialog", so the dialog
        // passed in is the lookup dialog.
        auto* grid = static_cast<fvui::DbLookupDialog&>(d).grid();
        // Row 0 is the only return. The text is read from the grid's model, as the user sees it,
        // and not from the table's date field.
        shown = grid->model()->index(0, 3).data().toString();  // "Exercised" is the 4th column
      },
      "LocateDialog");
  w->muMainFileLocateClick();
  script.verify();
  EXPECT_EQ(shown, "06/30/2015");
}

}  // namespace
}  // namespace s3921test
