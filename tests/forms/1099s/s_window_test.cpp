// Tests of the 1099-S window: opening through the Forms menu with the transferor's and filer's
// captions, the save checks with their messages (the closing date first, before the TIN checks,
// also for a corrections client), a new return's defaults with the carried closing date, the
// button that adds another transferor of the same sale, the latest closing date the box
// accepts, totals with the 1096 figures and the verify lines of the form.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099s/fmS.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_typing.h"
#include "tests/forms/common/form_window_fixture.h"

namespace stest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic transferor with a closing date.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},
                      {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
                      {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true},
                      {"Account", "S-1"},      {"Closing", QDate(2015, 3, 14)},
                      {"Gross", "250000"},     {"Description1", "12 ELM ST"}};

// Shared by the save cases in which the date is missing, whatever else is wrong with the return.
const QString kDateRequired = "Date of closing required.";
// A null that still carries the date type. Merged over kGood it blanks Closing, whereas leaving
// the key out would keep March 14, 2015.
const QVariant kNoDate = QVariant(QMetaType(QMetaType::QDate));

using SWindowTest = formtest::FormWindowTest<TfvS, &fvS, fi1099S>;

TEST_F(SWindowTest, FormsMenuOpensTheWindowWithTheTransferorsAndFilersCaptions) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvS->txForm->tableName(), "T00SABC");
  EXPECT_TRUE(fvS->txForm->active());
  EXPECT_EQ(fvS->FormName, "1099-S");
  EXPECT_EQ(fvS->TypeOfReturn, "S");
  EXPECT_EQ(fvS->RecipientNoun, "transferor");
  EXPECT_EQ(fvS->windowTitle(), "1099-S - ABC");
  const std::vector<std::pair<const char*, const char*>> captions = {
      {"pnTIN", "TRANSFEROR'S ID Number"},
      {"pnRecipientName", "TRANSFEROR'S name"},
      {"pnClosing", "1 Date of closing"},
      {"pnGross", "2 Gross proceeds"},
      {"pnPayerTIN", "FILER'S Federal ID Number"}};
  for (const auto& [box, caption] : captions) {
    // The lookup is asserted before it is dereferenced, so a missing box ends the test with its
    // name instead of crashing it.
    ASSERT_TRUE(fvS->Box(box)) << box;
    EXPECT_EQ(fvS->Box(box)->Caption(), caption) << box;
  }
  EXPECT_EQ(fvS->memoClientInformation->toolTip(), "Click here to edit FILER information");
  for (const char* n : {"edDescription1", "edDescription2", "edDescription3", "edDescription4",
                        "chReceive", "edTax", "edClosing", "edGross"})
    EXPECT_TRUE(fvS->Control(n)) << n;
  // A null result from Control is the expected outcome here: this window has no state tax or CFSP
  // controls.
  for (const char* n : {"coCFSP", "coState1", "edState1Tax"})
    EXPECT_EQ(fvS->Control(n), nullptr) << n;
  auto* date = qobject_cast<fvui::DbDateEdit*>(fvS->Control("edClosing"));
  ASSERT_TRUE(date);
  EXPECT_EQ(date->displayFormat(), "MM/DD/YYYY");
  QStringList order;
  // The captions are joined into one string so that a single comparison covers their wording,
  // their number and their order.
  for (QAction* a : fvS->muMainOrderBy->actions()) order << a->text();
  EXPECT_EQ(order.join("|").toStdString(),
            "Account|Apartment|Name Control|Natural Order|Taxpayer ID|Transferor Name|Zip Code");
  EXPECT_EQ(fvS->MenuItem("CFSP Exception Report"), nullptr);
  EXPECT_EQ(fvS->MenuItem("Print Recipient Instructions..."), nullptr);
  ASSERT_TRUE(fvS->MenuItem("IRSTAX File..."));
  // The list must be known to be non-empty before first() is called on it below.
  ASSERT_FALSE(SDescription().LocateColumns.isEmpty());
  EXPECT_EQ(SDescription().LocateColumns.first().Title, "Transferor's Name");
  EXPECT_EQ(SDescription().LocateEditControl, "edClosing");
  ASSERT_TRUE(fvS->sbNewTransferor);
}

using formtest::SaveCase;

// Adds a SaveCase parameter to the window fixture, so each row of the table below runs as a
// separate test with its own window and data.
class SSaveTest : public SWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// Hands the row to the shared runner together with kGood, the complete return from which the rows
// themselves are built.
TEST_P(SSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// A refused save expects a count of 1 and the Insert state, so the entry stays open for
// correction; an accepted one expects 2 and Browse. Rows with two faults pin the order of the
// checks: with both Closing and TIN blank, the date message must win. For a corrections client the
// G or C choice comes before the date, and a type C return without name and street is still saved.
INSTANTIATE_TEST_SUITE_P(
    Cases, SSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", 2, kBrowse},
        SaveCase{"DateRequired", With(kGood, {{"Closing", kNoDate}}), false, false, kNone,
                 kDateRequired, 1, kInsert},
        SaveCase{"DateBeforeTheTinChecks", With(kGood, {{"Closing", kNoDate}, {"TIN", ""}}), false,
                 false, kNone, kDateRequired, 1, kInsert},
        SaveCase{"DateBeforeTheRequiredFields", With(kGood, {{"Closing", kNoDate}, {"Name1", ""}}),
                 false, false, kNone, kDateRequired, 1, kInsert},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.", 1, kInsert},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.", 1, kInsert},
        SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", 1, kInsert},
        SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", 1, kInsert},
        SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", 1, kInsert},
        SaveCase{"ForeignNeedsNoState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}),
                 false, false, kNone, "", 2, kBrowse},
        // The description and the amounts are not required by a save (Verify asks for them).
        SaveCase{"NoDescriptionIsSaved",
                 With(kGood, {{"Description1", ""}, {"Gross", "0"}, {"Tax", "0"}}), false, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"CorrectionsNeedGOrCBeforeTheDate", With(kGood, {{"Closing", kNoDate}}), true,
                 false, kNone, "You must specify either a type \"G\" or type \"C\" correction.", 1,
                 kInsert},
        SaveCase{"CorrectionsStillNeedTheDate",
                 With(kGood, {{"CorrectedG", true}, {"Closing", kNoDate}}), true, false, kNone,
                 kDateRequired, 1, kInsert},
        SaveCase{"CorrectionsSkipRequiredFields",
                 With(kGood, {{"CorrectedC", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(SWindowTest, AMissingDateFocusesBoxOne) {
  // Automatic insert is off so that the new return comes from the test's own call and from nowhere
  // else.
  fvMain->Settings().AutoInsert = false;
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  NewAndSave(w, With(kGood, {{"Closing", kNoDate}}));
  EXPECT_EQ(w->focusWidget(), w->Control("edClosing"));
  // The refused save leaves the insert open, so it is cancelled before the fixture ends.
  w->txForm->cancel();
}

// A new return gets the defaults; its closing date is January 1 of the reporting year until a
// return has been saved or loaded, then that return's date.
TEST_F(SWindowTest, ANewReturnGetsTheDefaultsAndTheCarriedClosingDate) {
  fvMain->Settings().AutoInsert = false;
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  w->muMainFileNewClick();
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  // Nothing has been saved or loaded in this window yet, so the date falls back to the first day
  // of the reporting year, 2015.
  EXPECT_EQ(t.fieldByName("Closing").asDate(), QDate(2015, 1, 1));
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : {"Receive", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Gross", "Tax"}) {
    // Both checks are needed: the amounts must be a real zero, not a null that merely reads as
    // zero.
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  for (const char* f : {"Description1", "Description2", "Description3", "Description4"})
    EXPECT_TRUE(t.fieldByName(f).asString().isEmpty()) << f;
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  // Only a positive id is demanded, because the exact number is not part of what the test fixes.
  EXPECT_GT(t.fieldByName("BulkTinId").asInteger(), 0);
  formtest::SetFields(t, With(kGood, {{"Closing", QDate(2015, 8, 20)}}));
  w->muMainFileSaveChangesClick();
  ASSERT_EQ(ReturnCount(), 1);
  // The second new return shows that just the date is carried: August 20, 2015 comes back, while
  // the description and account saved with it stay empty.
  w->muMainFileNewClick();
  EXPECT_EQ(t.fieldByName("Closing").asDate(), QDate(2015, 8, 20));
  EXPECT_TRUE(t.fieldByName("Description1").asString().isEmpty());
  EXPECT_TRUE(t.fieldByName("Account").asString().isEmpty());
  t.cancel();
}

// The additional transferor: refused with its reason, or a new return with the sale's closing
// date, description and account (and nothing of the first transferor's own).
TEST_F(SWindowTest, AnAdditionalTransferorTakesTheSalesSharedFields) {
  fvMain->Settings().AutoInsert = false;
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  const QString caption = "Unable to add an additional transferor...";
  // Cleared so that the last prompt read below can come only from the click that follows.
  script.clear();
  w->sbNewTransferorClick();
  // Guards the calls to last(), which must not be made on an empty list.
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.texts().last(), "There are no 1099-S returns recorded.");
  EXPECT_EQ(script.prompts().last().caption, caption);
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);

  CloseWindow();
  // Receive and Tax are given values unlike the defaults of a new return. If they were copied by
  // mistake, the later checks for false and zero would fail.
  AddReturns({With(kGood, {{"Closing", QDate(2015, 6, 30)},
                           {"Description2", "LOT 7"},
                           {"Description3", "BLOCK 2"},
                           {"Description4", "SPRINGFIELD IL"},
                           {"Receive", true},
                           {"Tax", "120.50"}}),
              With(kGood, {{"TIN", "999887777"}, {"Void", true}})});
  // The window was closed to add the returns, so w now points to a new one and u is bound to its
  // table; the earlier reference t is not used from here on.
  w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& u = *w->txForm;
  // Editing and a void return are refused.
  struct Refusal {
    const char* tin;
    bool edit;
    const char* reason;
  };
  for (const Refusal& r :
       {Refusal{"123456789", true, "You must be in \"Browse\" mode!"},
        Refusal{"999887777", false, "The selected 1099-S has been marked VOID!"}}) {
    script.clear();
    script.setAcceptNotices(true);
    // Each return has one reason to be refused: the first is not void but is being edited, the
    // second is void but is merely browsed.
    ASSERT_TRUE(u.locate("TIN", {QString(r.tin)}));
    if (r.edit) u.edit();
    w->sbNewTransferorClick();
    ASSERT_FALSE(script.prompts().isEmpty()) << r.reason;
    EXPECT_EQ(script.texts().last(), r.reason);
    EXPECT_EQ(script.prompts().last().caption, caption);
    // Ends the edit that this pass began, so that the next locate starts from Browse.
    if (r.edit) u.cancel();
    EXPECT_EQ(u.state(), fvdb::DatasetState::Browse);
  }
  EXPECT_TRUE(w->sbNewTransferor->isEnabled());
  ASSERT_TRUE(u.locate("TIN", {QString("123456789")}));
  w->sbNewTransferorClick();
  ASSERT_EQ(u.state(), fvdb::DatasetState::Insert);
  // The button is off during the insert it started, so a second transferor cannot be begun on top
  // of an unsaved one.
  EXPECT_FALSE(w->sbNewTransferor->isEnabled());
  // Once the insert is open, the entry flag is set and the pending flag has already been cleared.
  EXPECT_TRUE(w->AdditionalTransferorEntry);
  EXPECT_FALSE(w->AdditionalTransferorPending);
  EXPECT_EQ(u.fieldByName("Closing").asDate(), QDate(2015, 6, 30));
  EXPECT_EQ(u.fieldByName("Description1").asString(), "12 ELM ST");
  EXPECT_EQ(u.fieldByName("Description2").asString(), "LOT 7");
  EXPECT_EQ(u.fieldByName("Description3").asString(), "BLOCK 2");
  EXPECT_EQ(u.fieldByName("Description4").asString(), "SPRINGFIELD IL");
  EXPECT_EQ(u.fieldByName("Account").asString(), "S-1");
  // The other transferor's own boxes start as a new return's.
  EXPECT_FALSE(u.fieldByName("Receive").asBoolean());
  EXPECT_EQ(u.fieldByName("Tax").asCurrency().stored(), 0);
  EXPECT_TRUE(u.fieldByName("Name1").asString().isEmpty());
  EXPECT_TRUE(u.fieldByName("TIN").asString().isEmpty());
  // The insert is cancelled, not saved, so the next check also shows that the entry flag does not
  // outlive an abandoned additional transferor.
  u.cancel();
  // A plain new return afterwards is no additional transferor.
  w->muMainFileNewClick();
  EXPECT_FALSE(w->AdditionalTransferorEntry);
  EXPECT_TRUE(u.fieldByName("Description2").asString().isEmpty());
  u.cancel();
}

// With the automatic insert on, saving an additional transferor posts it alone; saving an
// ordinary new return starts the next one.
TEST_F(SWindowTest, SavingAnAdditionalTransferorStartsNoFurtherReturn) {
  AddReturns({kGood});
  // With this setting on, ending in Browse after the first save is a real exception and not the
  // ordinary behaviour.
  fvMain->Settings().AutoInsert = true;
  fvMain->Settings().DupTINAlert = false;
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  ASSERT_TRUE(t.locate("TIN", {QString("123456789")}));
  w->sbNewTransferorClick();
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  // Closing, the description and the account are not set here. They come from the return the
  // cursor stood on, and without the copied date the save would be refused.
  formtest::SetFields(t, {{"TIN", "222334444"},
                          {"Name1", "JANE SMITH"},
                          {"Street", "1 MAIN ST"},
                          {"City", "SPRINGFIELD"},
                          {"State", "IL"},
                          {"Zip", "62701"}});
  w->muMainFileSaveChangesClick();
  EXPECT_EQ(ReturnCount(), 2);
  // The save posted the additional transferor and stopped there, despite the automatic insert.
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(t.fieldByName("Description1").asString(), "12 ELM ST");

  // The counterpart under the same settings: an ordinary new return with a TIN of its own is
  // saved, and the table goes straight into another insert.
  w->muMainFileNewClick();
  formtest::SetFields(t, With(kGood, {{"TIN", "333445555"}}));
  w->muMainFileSaveChangesClick();
  EXPECT_EQ(ReturnCount(), 3);
  EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);  // the automatic insert
  t.cancel();
}

// The button that adds a transferor is there only while the table may be changed, and works
// only while browsing.
TEST_F(SWindowTest, TheAdditionalTransferorButtonFollowsTheLockAndTheState) {
  AddReturns({kGood});
  struct Case {
    // The first two members are the situation to set up, the last two what the button must show.
    // Locked together with editing has no row, since a locked table is read-only.
    bool locked;
    bool editing;
    bool visible, enabled;
  };
  for (const Case& c : {Case{false, false, true, true}, Case{false, true, true, false},
                        Case{true, false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.locked) + std::to_string(c.editing));
    // Row 13 of the form catalogue is this form's place in the client's lock string.
    SetClient({{"LockedForms", QString(13, '0') + (c.locked ? "1" : "0") + QString(50, '0')}});
    // The flag sits at zero-based index 13 of a string of 64 characters (13 + 1 + 50). The window
    // is opened after the client is changed and closed at the end of each pass, so every case
    // starts from its own lock setting.
    TfvS* w = OpenWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txForm->readOnly(), c.locked);
    if (c.editing) w->txForm->edit();
    // isVisibleTo asks whether the button would show if the window were shown; isVisible would
    // also depend on the window itself being on screen.
    EXPECT_EQ(w->sbNewTransferor->isVisibleTo(w), c.visible);
    EXPECT_EQ(w->sbNewTransferor->isEnabled(), c.enabled);
    CloseWindow();
  }
}

// Box 4: its caption goes on in the line that points at the check box; a click on that line
// puts the cursor in the check box without ticking it.
TEST_F(SWindowTest, BoxFoursSecondCaptionLineFocusesItsCheckBox) {
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  // The window is shown so that the layout has placed its widgets and focus can move; the geometry
  // and focus checks below depend on both.
  w->show();
  TTaxPanel* box = w->Box("pnBox4");
  QWidget* receive = w->Control("chReceive");
  auto* line = w->findChild<QLabel*>("lbBox4");
  // All three lookups are checked together before any of them is used.
  ASSERT_TRUE(box && receive && line);
  EXPECT_EQ(box->Caption(), "4 Transferor received or will receive");
  EXPECT_EQ(line->text(), "property or services as part of the consideration =>");
  EXPECT_EQ(line->parentWidget(), box);
  EXPECT_LT(line->geometry().right(), receive->geometry().left());  // the mark points at it
  // Focus is first put on another control, so that finding it on the check box afterwards must be
  // the work of the click.
  w->Control("edTax")->setFocus();
  QCoreApplication::processEvents();
  const QPointF at(line->width() / 2.0, line->height() / 2.0);
  // The press goes straight to the label at its centre, with the global position worked out from
  // the same point. No release is sent, as the press alone has to move the focus.
  QMouseEvent press(QEvent::MouseButtonPress, at, line->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(line, &press);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->focusWidget(), receive);
  // The click may move the focus but must not change the answer the user gives in the box.
  EXPECT_FALSE(qobject_cast<QCheckBox*>(receive)->isChecked());
}

using formtest::RetypeAndLeave;

TEST_F(SWindowTest, BoxOneRefusesADateAfterTheYearFollowingTheReportingYear) {
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  // The cast to a line edit gives access to the typed text, since the limit is tested through
  // typing and not by setting the field.
  auto* e = qobject_cast<QLineEdit*>(w->Control("edClosing"));
  ASSERT_TRUE(e);
  struct Case {
    const char* typed;
    QDate stored;
  };
  // The cases share one insert, so a refused date leaves the value of the case before it. For 2015
  // the limit is December 31, 2016: 01/01/2017 is refused and January 1, 2015 stays, 12/31/2016 is
  // taken, 06/30/2019 is refused and leaves 12/31/2016. The date in 2014 is accepted, so the start
  // of the reporting year is not a lower limit.
  const Case cases[] = {{"01/01/2017", QDate(2015, 1, 1)},  // the new return's date stays
                        {"12/31/2016", QDate(2016, 12, 31)},
                        {"06/30/2019", QDate(2016, 12, 31)},
                        {"02/01/2014", QDate(2014, 2, 1)}};
  for (const Case& c : cases) {
    RetypeAndLeave(e, c.typed);
    EXPECT_EQ(w->txForm->fieldByName("Closing").asDate(), c.stored) << c.typed;
  }
  // Ties the limit seen through typing to the function that supplies it.
  EXPECT_EQ(SLatestClosingDate(), QDate(2016, 12, 31));
  w->txForm->cancel();
}

// Provides four returns for the totals and verify tests: a plain one, one with Summary off, a void
// one and one with missing data and a negative tax. Their order matters, because the verify lines
// refer to the last as ID # 4.
class STotalsTest : public SWindowTest {
 protected:
  void SetUp() override {
    SWindowTest::SetUp();
    // The void return has large, distinctive values, so counting it by mistake would visibly
    // change the TIN hash and the gross total.
    AddReturns({
        With(kGood, {{"TIN", "100000001"}, {"Gross", "1000.25"}, {"Tax", "80"}}),
        With(kGood, {{"TIN", "100000002"}, {"Gross", "250"}, {"Tax", "0.75"}, {"Summary", false}}),
        With(kGood, {{"TIN", "999999999"}, {"Gross", "5000"}, {"Void", true}}),
        With(kGood, {{"TIN", ""},
                     {"Account", ""},
                     {"Closing", kNoDate},
                     {"Description1", ""},
                     {"Gross", "0"},
                     {"Tax", "-1"}}),
    });
  }
};

// Totals sum both boxes; the 1096 total amount is the gross proceeds alone, no tax withheld.
TEST_F(STotalsTest, TotalsSumBothAmountsAndThe1096TakesTheGrossProceeds) {
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is queued before the totals run, because the question is asked during that call.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // The first pass takes the three returns that are not void, whatever their Summary flag. The
  // hash is 100000001 + 100000002 = 200000003, the blank TIN adding nothing; Gross is 1000.25 +
  // 250 + 0 = 1250.25 and Tax is 80 + 0.75 - 1 = 79.75.
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->TinHash, 200000003);
  EXPECT_EQ(w->TotalsByColumn.value("Gross").toFixed(2), "1250.25");
  EXPECT_EQ(w->TotalsByColumn.value("Tax").toFixed(2), "79.75");
  script.clear();
  script.setAcceptNotices(true);
  // The quiet pass fills the 1096 figures and leaves out the return with Summary off. Two returns
  // remain, with gross proceeds of 1000.25 + 0 = 1000.25.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1000.25");
  script.verify();
}

TEST_F(STotalsTest, VerifyPutsTheDateAndDescriptionLinesAfterTheNegativeAmounts) {
  // Set before the window opens, so that the verify run works with a program client from the
  // start.
  SetClient({{"CFSP", true}});  // this form has no CFSP line even for a program client
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // Every finding concerns the fourth return, and their sequence is part of the test. The
  // percentage is one missing TIN among three returns, 33.33%, so the void return is not in the
  // base; with it the figure would be 25%.
  const QStringList expected = {
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: Field \"Tax\" must not be negative",
      "ID # 4: Date is required",
      "ID # 4: A description should be supplied",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 33.33%",
  };
  QStringList lines = w->VerifyLines();
  // Lines that mention the client are dropped, leaving the findings and the closing summary for
  // the comparison.
  lines.removeIf([](const QString& l) { return l.contains("for client"); });
  // Comparing joined text checks content and order at once, and a failure prints both full lists.
  EXPECT_EQ(lines.join("\n").toStdString(), expected.join("\n").toStdString());
  script.verify();
}

}  // namespace
}  // namespace stest
