// Tests of the 1099-DIV window: opening through the Forms menu, a new return's defaults, the
// save checks with their messages (the TIN and its type, required boxes, the parts of boxes 1a
// and 2a that may not exceed them, the corrections client, the duplicate TIN), and the totals,
// 1096 figures and verify lines of one fixture.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099div/fmDIVI.h"
#include "platform/ui/SilentAbort.h"
#include "printing/DotMatrixDlg.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "tests/forms/common/form_window_fixture.h"

namespace divitest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic recipient.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true}};

// The sixteen amount boxes of the form (boxes 1a to 11 and the two state taxes).
const char* const kAmounts[] = {"Ordinary",    "QualifiedDividends",
                                "Capital",     "S1250",
                                "S1202",       "Collectibles",
                                "Nondividend", "Federal",
                                "Investment",  "ForeignTax",
                                "Cash",        "NonCash",
                                "Exempt",      "Private",
                                "State1Tax",   "State2Tax"};

// The save tests expect these texts with the final period. The verify lines further down carry the
// same wording behind an ID number and without the period, so a change of wording touches both
// places.
const QString kQualified = "\"Qualified dividends\" must not exceed \"Total ordinary dividends\".";
const QString k1250 =
    "\"Unrecaptured section 1250 gain\" must not exceed \"Total capital gain distribution\".";
const QString k1202 = "\"Section 1202 gain\" must not exceed \"Total capital gain distribution\".";
const QString kCollectibles =
    "\"28% rate gain\" must not exceed \"Total capital gain distribution\".";

using DiviWindowTest = formtest::FormWindowTest<TfvDIVI, &fvDIVI, fi1099DIV>;

// No return is added beforehand, which is why the record label must read "File is empty" while the
// table is already active under the client's own name.
TEST_F(DiviWindowTest, FormsMenuOpensTheWindowOnTheClientsTable) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvDIVI->txForm->tableName(), "T001ABC");
  EXPECT_TRUE(fvDIVI->txForm->active());
  EXPECT_EQ(fvDIVI->lbRecNo->text(), "File is empty");
  EXPECT_EQ(fvDIVI->FormName, "1099-DIV");
  EXPECT_EQ(fvDIVI->TypeOfReturn, "1");
  EXPECT_EQ(fvDIVI->windowTitle(), "1099-DIV - ABC");
  EXPECT_EQ(fvDIVI->FormPasswordColumn(), "Password1");
  // The form's own boxes with their captions, each editing its column.
  const struct {
    const char* box;
    const char* caption;
  } boxes[] = {{"pnOrdinary", "1a Total ordinary dividends"},
               {"pnQualifiedDividends", "1b Qualified dividends"},
               {"pnCapital", "2a Total capital gain distr."},
               {"pnS1250", "2b Unrecap. Sec. 1250 gain"},
               {"pnS1202", "2c Section 1202 gain"},
               {"pnCollectibles", "2d Collectibles (28%) gain"},
               {"pnNondividend", "3 Nondividend distributions"},
               {"pnFederal", "4 Federal income tax withheld"},
               {"pnInvestment", "5 Investment expenses"},
               {"pnForeignTax", "6 Foreign tax paid"},
               {"pnForeignCountry", "7 Foreign country or US poss."},
               {"pnCash", "8 Cash liquidation distr."},
               {"pnNonCash", "9 Noncash liquidation distr."},
               {"pnExempt", "10 Exempt-interest dividends"},
               {"pnPrivate", "11 Specified private activity..."},
               {"pnState1", "12 ST #1"},
               {"pnPayerState1", "13 State #1 ID number"},
               {"pnState1Tax", "14 State #1 tax withheld"},
               {"pnState2", "12 ST #2"},
               {"pnPayerState2", "13 State #2 ID number"},
               {"pnState2Tax", "14 State #2 tax withheld"},
               {"pnTIN", "RECIPIENT'S ID Number"}};
  // The assertion on the pointer stops the test at a missing box, because the next line
  // dereferences it. The box name is printed with either failure, since the loop gives no other
  // hint of which entry failed.
  for (const auto& b : boxes) {
    TTaxPanel* p = fvDIVI->Box(b.box);
    ASSERT_TRUE(p) << b.box;
    EXPECT_EQ(p->Caption(), b.caption) << b.box;
  }
  EXPECT_EQ(fvDIVI->Box("pnForeignCountry")->toolTip(),
            "Leave this box blank if a regulated investment company reported the foreign tax in "
            "box 6.");
  EXPECT_EQ(fvDIVI->Box("pnFATCA")->toolTip(), "FATCA filing requirement indicator");
  // The title and OMB number of the form.
  QStringList labels;
  // The title and the OMB number are looked up by text among all labels below the window, so they
  // may move within the layout without failing the test.
  for (QLabel* l : fvDIVI->findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains("Dividends and\nDistributions"));
  EXPECT_TRUE(labels.contains("OMB No. 1545-0110"));
  EXPECT_TRUE(fvDIVI->Control("edForeignCountry"));
  EXPECT_TRUE(fvDIVI->Control("chSecondTINNotice"));
  EXPECT_TRUE(fvDIVI->Control("chFATCA"));
}

// The list follows the paper form: recipient, flags and account first, then the amounts in box
// order. That is why edForeignCountry, box 7, stands between edForeignTax, box 6, and edCash, box
// 8.
TEST_F(DiviWindowTest, TheBoxesFollowEachOtherInTheFormsTabOrder) {
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  const QStringList expected = {"coTINType",
                                "edTIN",
                                "edName1",
                                "edName2",
                                "edNameControl",
                                "edStreet",
                                "edStreet2",
                                "edApartment",
                                "edCity",
                                "coState",
                                "edZip",
                                "edZipExt",
                                "chFATCA",
                                "edAccount",
                                "coCFSP",
                                "chForeign",
                                "edDeliveryPoint",
                                "chSecondTINNotice",
                                "edOrdinary",
                                "edQualifiedDividends",
                                "edCapital",
                                "edS1250",
                                "edS1202",
                                "edCollectibles",
                                "edNondividend",
                                "edFederal",
                                "edInvestment",
                                "edForeignTax",
                                "edForeignCountry",
                                "edCash",
                                "edNonCash",
                                "edExempt",
                                "edPrivate",
                                "coPayerState1",
                                "edState1Tax",
                                "coPayerState2",
                                "edState2Tax"};
  QWidget* first = w->Control("coTINType");
  ASSERT_TRUE(first);
  // The walk starts at coTINType, and whole lists are compared, so two controls that trade places
  // fail even though both are still reachable.
  EXPECT_EQ(formtest::FocusChainOrder(*w, first, expected), expected);
}

// The Import item for another client's returns reads without dots on this form and is enabled
// only while the returns are browsed.
TEST_F(DiviWindowTest, AnotherClientsReturnsIsCaptionedWithoutDots) {
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  QAction* item = w->MenuItem("Another Client's Returns...");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), "Another Client's Returns");
  // Looking the item up with or without the dots must give the same action, although its visible
  // text has none.
  EXPECT_EQ(w->MenuItem("Another Client's Returns"), item);
  w->muMainFileImportClick();
  EXPECT_TRUE(item->isEnabled());
  w->muMainFileNewClick();
  // The Import menu's handler is run again after the new return is started, so that the item's
  // state is read for insert mode and not left over from the browse check above.
  w->muMainFileImportClick();
  EXPECT_FALSE(item->isEnabled());
  w->txForm->cancel();
}

// The defaults are read while the new return is still an unsaved insert, and the insert is
// cancelled at the end, so nothing is stored.
TEST_F(DiviWindowTest, ANewReturnGetsEveryDefault) {
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f :
       {"SecondTINNotice", "FATCA", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"}) {
    // A default of false has to be written into the column. The null check is separate because an
    // unset column could otherwise pass for one that holds false.
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  }
  for (const char* f : kAmounts) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    // The stored amount is compared with zero directly, so no rounding or formatting can hide a
    // remainder.
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  for (const char* f : {"ForeignCountry", "State1", "State2", "Account", "CFSP"})
    EXPECT_TRUE(t.fieldByName(f).asString().isEmpty()) << f;
  // The two identifiers have no fixed value to compare with, so it is enough that the id is at
  // least 1 and the RGuid is filled in.
  EXPECT_GE(t.fieldByName("BulkTinId").asInteger(), 1);
  EXPECT_FALSE(t.fieldByName("RGuid").asString().isEmpty());
  t.cancel();
}

// The form's cases also name the control a refusal focuses.
struct SaveCase : formtest::SaveCase {
  // The focus field is inherited, but the base constructor is not given it, so it is assigned in
  // the body. The parameter has the same name and hides the field, which makes this-> necessary. A
  // case passes nullptr when it names no control.
  SaveCase(const char* name, Values values, bool corrections, bool dupAlert,
           fvui::DialogResult dupAnswer, QString message, const char* focus, int rowsAfter,
           fvdb::DatasetState stateAfter)
      : formtest::SaveCase(name, std::move(values), corrections, dupAlert, dupAnswer,
                           std::move(message), rowsAfter, stateAfter) {
    this->focus = focus;
  }
};

// The fixture already derives from the GoogleTest base, so only the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
class DiviSaveTest : public DiviWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(DiviSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// The state alone does not tell whether a return was saved. A posted return and an aborted
// duplicate both end in Browse, and the row count separates them: 2 after a post, 1 after the
// abort. A refusal that leaves the entry open for correction ends in Insert with 1 row.
const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// Each case gives its name, the values, whether the client is a corrections client, whether
// duplicates raise an alert, the answer to that question, the expected message, the focused
// control, and the rows and state afterwards. Together the cases fix the order of the checks:
// required boxes, then parts, then the duplicate question. Each part is compared with box 2a by
// itself, never as a sum: three parts of 50 pass against a total of 50. The last argument turns
// the case name into the test name, so names must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiviSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", nullptr, 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.", nullptr, 1,
                 kInsert},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.", nullptr, 1,
                 kInsert},
        SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", "edName1", 1, kInsert},
        SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", "edStreet", 1, kInsert},
        SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", "coState", 1, kInsert},
        SaveCase{"ForeignNeedsNoState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}),
                 false, false, kNone, "", nullptr, 2, kBrowse},
        // Box 1b may equal box 1a; a cent more is refused.
        SaveCase{"QualifiedEqualToOrdinary",
                 With(kGood, {{"Ordinary", "100.00"}, {"QualifiedDividends", "100.00"}}), false,
                 false, kNone, "", nullptr, 2, kBrowse},
        SaveCase{"QualifiedACentAboveOrdinary",
                 With(kGood, {{"Ordinary", "100.00"}, {"QualifiedDividends", "100.01"}}), false,
                 false, kNone, kQualified, "edQualifiedDividends", 1, kInsert},
        SaveCase{"S1250AboveCapital", With(kGood, {{"Capital", "50"}, {"S1250", "50.01"}}), false,
                 false, kNone, k1250, "edS1250", 1, kInsert},
        SaveCase{"S1202AboveCapital", With(kGood, {{"Capital", "50"}, {"S1202", "60"}}), false,
                 false, kNone, k1202, "edS1202", 1, kInsert},
        SaveCase{"CollectiblesAboveCapital",
                 With(kGood, {{"Capital", "50"}, {"Collectibles", "70"}}), false, false, kNone,
                 kCollectibles, "edCollectibles", 1, kInsert},
        SaveCase{
            "PartsEqualToCapital",
            With(kGood,
                 {{"Capital", "50"}, {"S1250", "50"}, {"S1202", "50"}, {"Collectibles", "50"}}),
            false, false, kNone, "", nullptr, 2, kBrowse},
        // With every part above box 2a only the box 2b message is shown.
        SaveCase{
            "EveryPartAboveCapital",
            With(kGood,
                 {{"Capital", "10"}, {"S1250", "20"}, {"S1202", "30"}, {"Collectibles", "40"}}),
            false, false, kNone, k1250, "edS1250", 1, kInsert},
        // Zero exceeds a negative total.
        SaveCase{"NegativeCapitalWithZeroParts", With(kGood, {{"Capital", "-1"}}), false, false,
                 kNone, k1250, "edS1250", 1, kInsert},
        // The parts are compared after the required boxes.
        SaveCase{"RequiredBoxesComeFirst",
                 With(kGood, {{"Name1", ""}, {"Ordinary", "1"}, {"QualifiedDividends", "2"}}),
                 false, false, kNone, "Field \"Name Line 1\" requires input.", "edName1", 1,
                 kInsert},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", nullptr, 1,
                 kInsert},
        SaveCase{"CorrectionsSkipRequiredBoxes",
                 With(kGood, {{"CorrectedC", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 kNone, "", nullptr, 2, kBrowse},
        // The parts are checked for a corrections client too.
        SaveCase{"CorrectionsStillCheckTheParts",
                 With(kGood, {{"CorrectedG", true},
                              {"Name1", ""},
                              {"Ordinary", "5"},
                              {"QualifiedDividends", "6"}}),
                 true, false, kNone, kQualified, "edQualifiedDividends", 1, kInsert},
        SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", nullptr, 2,
                 kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.",
                 nullptr, 1, kInsert},
        SaveCase{"DuplicateTinAbortDropsTheReturn", With(kGood, {{"TIN", "111223333"}}), false,
                 true, fvui::DialogResult::Abort, "Insert aborted at the user's request.", nullptr,
                 1, kBrowse},
        // A part above its total stops the save before the duplicate question is asked.
        SaveCase{"PartsBeforeTheDuplicateQuestion",
                 With(kGood, {{"TIN", "111223333"}, {"Capital", "1"}, {"Collectibles", "2"}}),
                 false, true, kNone, kCollectibles, "edCollectibles", 1, kInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Capital is 10 with S1250 at 20 and S1202 at 30. The first save stops at S1250, the second at
// S1202, and the third goes through, which gives exactly two messages in that order.
TEST_F(DiviWindowTest, AMendedPartLetsTheNextMessageFollow) {
  // With automatic insert on, a successful save could go straight on to another new return. It is
  // turned off so the final state can be checked as Browse.
  fvMain->Settings().AutoInsert = false;
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  NewAndSave(w, With(kGood, {{"Capital", "10"}, {"S1250", "20"}, {"S1202", "30"}}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  // Equal to the total of 10 is allowed, so this correction clears the S1250 check and lets the
  // S1202 check have its turn.
  t.fieldByName("S1250").setAsCurrency(*fvdb::Currency::parse("10"));
  try {
    // A refused save may leave the handler through SilentAbort. It is caught so that the test can
    // correct the next box and save the same insert again.
    w->muMainFileSaveChangesClick();
  } catch (const fvui::SilentAbort&) {
  }
  t.fieldByName("S1202").setAsCurrency(*fvdb::Currency::parse("9.99"));
  w->muMainFileSaveChangesClick();
  EXPECT_EQ(script.texts(), (QStringList{k1250, k1202}));
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(ReturnCount(), 1);
  script.verify();
}

// Qualified dividends of 2 against ordinary dividends of 1 would be refused in an ordinary save.
// During an import the same return must post without a message.
TEST_F(DiviWindowTest, ImportedReturnsArePostedWithoutThePartChecks) {
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.append();
  formtest::SetFields(t, With(kGood, {{"Ordinary", "1"}, {"QualifiedDividends", "2"}}));
  // The flag is raised just around the post and lowered again at once, so that it covers this one
  // return and no later work in the window.
  w->Importing = true;
  t.post();
  w->Importing = false;
  EXPECT_EQ(ReturnCount(), 1);
  EXPECT_TRUE(script.texts().isEmpty());
}

// The print commands of the File menu reach the form's print layout: Print Forms prints the
// return on the dot-matrix path (and marks it), the report commands ask their options.
TEST_F(DiviWindowTest, PrintCommandsReachTheFormsLayout) {
  AddReturns({With(kGood, {{"Ordinary", "321.09"}})});
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  // The setting "D" selects the dot-matrix path, and the "file:" printer name below sends its
  // output to a file the test can read back.
  fvMain->Settings().ConfigLGD = "D";
  const QString prn = dir.path() + "/forms.prn";
  fvMain->Settings().Printers[pkDotForm] = "file:" + prn;
  script.clear();
  script.setAcceptNotices(true);
  // The callback does the printing from inside the dialog, and the Rejected result then closes it.
  // The form box has to be clicked before Print, because Qt ignores click() on a disabled button.
  // The mark box is clicked only when it is off, since a click on a checked box would clear it.
  script.answerDialog(
      QDialog::Rejected,
      [](QDialog& d) {
        auto& dot = static_cast<TDotMatrixDlg&>(d);
        dot.chForm->click();  // checks it and enables Print
        if (!dot.chMarkPrinted->isChecked()) dot.chMarkPrinted->click();
        dot.bPrint->click();
      },
      "TDotMatrixDlg");
  try {
    w->MenuItem("Print Forms...")->trigger();
  } catch (const fvui::SilentAbort&) {
  }
  // Nothing may be left waiting in the script. A leftover answer would mean the dialog never
  // opened and the checks on the output below had nothing to do with it.
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  QFile f(prn);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("321.09"));
  // The table is read again and put on its first return, so the Printed mark is taken from what
  // was stored and not from an older copy of the row.
  w->txForm->refresh();
  w->txForm->first();
  EXPECT_TRUE(w->txForm->fieldByName("Printed").asBoolean());

  for (const char* item : {"Control Report", "Register Listing"}) {
    script.clear();
    // Each report's options dialog is dismissed, so no report is produced. The pending count then
    // shows that the command got as far as asking, and the texts show that it did not answer "not
    // available" instead.
    script.answerDialog(QDialog::Rejected);
    QAction* a = w->MenuItem(item);
    ASSERT_TRUE(a) << item;
    try {
      a->trigger();
    } catch (const fvui::SilentAbort&) {
    }
    EXPECT_EQ(script.pending(), 0) << item;
    for (const QString& t : script.texts())
      EXPECT_FALSE(t.contains("not available")) << item << ": " << t.toStdString();
  }
}

class DiviTotalsTest : public DiviWindowTest {
 protected:
  void SetUp() override {
    DiviWindowTest::SetUp();
    // The base set-up has to run first, since it prepares what the client and the returns are
    // written to. The first three returns have an account number so that the verify test gets no
    // account line for them.
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "FILER"},
               {"Street1", "1 FILER RD"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"}});
    // Four returns: two counted for the 1096, one outside it, one void.
    AddReturns({
        With(kGood, {{"TIN", "100000001"},
                     {"Ordinary", "1000.10"},
                     {"QualifiedDividends", "800"},
                     {"Capital", "300"},
                     {"S1250", "10"},
                     {"S1202", "20"},
                     {"Collectibles", "30"},
                     {"Nondividend", "40"},
                     {"Federal", "50.50"},
                     {"Investment", "5"},
                     {"ForeignTax", "6"},
                     {"Cash", "80"},
                     {"NonCash", "90"},
                     {"Exempt", "100"},
                     {"Private", "11"},
                     {"State1Tax", "3"},
                     {"State2Tax", "4"},
                     {"Account", "A1"}}),
        With(kGood, {{"TIN", "100000002"},
                     {"Ordinary", "200"},
                     {"Capital", "0.50"},
                     {"Federal", "20"},
                     {"Exempt", "1"},
                     {"Account", "A2"}}),
        With(kGood,
             {{"TIN", "100000003"}, {"Ordinary", "7"}, {"Summary", false}, {"Account", "A3"}}),
        With(kGood, {{"TIN", "100000004"}, {"Ordinary", "999"}, {"Void", true}}),
    });
  }
};

// The first pass leaves out only the void return. Box 1a is 1000.10 + 200 + 7 = 1207.10, where the
// 7 comes from the return whose Summary mark is off. Its void neighbour's 999 is not added.
TEST_F(DiviTotalsTest, TotalsSumEveryBoxAndGiveThe1096Figures) {
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  // The interactive pass ends with an offer to print the screen, which is declined here. A single
  // answer is scripted, for the first of the two passes.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 3);
  // The sum of the TINs ending in 1, 2 and 3. The void return's TIN, ending in 4, is not in it.
  EXPECT_EQ(w->TinHash, 300000006);
  const std::map<QString, QString> sums = {
      {"Ordinary", "1207.10"},  {"QualifiedDividends", "800.00"},
      {"Capital", "300.50"},    {"S1250", "10.00"},
      {"S1202", "20.00"},       {"Collectibles", "30.00"},
      {"Nondividend", "40.00"}, {"Federal", "70.50"},
      {"Investment", "5.00"},   {"ForeignTax", "6.00"},
      {"Cash", "80.00"},        {"NonCash", "90.00"},
      {"Exempt", "101.00"},     {"Private", "11.00"},
      {"State1Tax", "3.00"},    {"State2Tax", "4.00"}};
  for (const auto& [column, sum] : sums) {
    // The key is checked first, because value() on a missing key would give back a default amount
    // and hide the real cause.
    ASSERT_TRUE(w->TotalsByColumn.contains(column)) << column.toStdString();
    EXPECT_EQ(w->TotalsByColumn.value(column).toFixed(2), sum) << column.toStdString();
  }
  // The size check catches a column that is totalled by mistake, which the loop over the expected
  // names would not notice.
  EXPECT_EQ(w->TotalsByColumn.size(), 16);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "70.50");
  // Boxes 1a, 2a, 3, 8, 9 and 10: 1207.10 + 300.50 + 40 + 80 + 90 + 101.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1818.60");
  // Totalling reads through the table and must leave it as it was, with all four returns present
  // and no edit open.
  EXPECT_EQ(ReturnCount(), 4);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);

  // The quiet pass of the 1096 counts only the returns marked for it.
  w->QuietTotals = true;
  // Without the return whose Summary mark is off, the count falls from 3 to 2 and the amount by
  // its 7, from 1818.60 to 1811.60. The tax stays at 70.50 because that return has no federal tax.
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "70.50");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1811.60");
  // The quiet flag holds for one pass and is cleared by the handler itself, so the next totals
  // command is interactive again.
  EXPECT_FALSE(w->QuietTotals);
  script.verify();
}

// A fifth return breaks several rules at once. Saving stops at the first part above its total,
// while verifying reports them all: Capital is -1, so the three empty parts, each counting as 0,
// exceed it.
TEST_F(DiviTotalsTest, VerifyNamesThePartsBeforeTheAccountAndCfspLines) {
  // With this client setting on, returns 1 to 3 each get a line for their missing CFSP code.
  // Return 5 has the code AZ and gets none.
  SetClient({{"CFSP", true}});
  AddReturns({With(kGood, {{"TIN", "100000005"},
                           {"Ordinary", "1"},
                           {"QualifiedDividends", "2"},
                           {"Capital", "-1"},
                           {"CFSP", "AZ"}})});
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  // Verifying asks for confirmation first, and only Yes lets it go on to the returns.
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  const QStringList expected = {
      "ID # 1: A Combined Federal State Code (CFSP) may be required",
      "ID # 2: A Combined Federal State Code (CFSP) may be required",
      "ID # 3: A Combined Federal State Code (CFSP) may be required",
      "ID # 5: \"Qualified dividends\" must not exceed \"Total ordinary dividends\"",
      "ID # 5: \"Unrecaptured section 1250 gain\" must not exceed \"Total capital gain "
      "distribution\"",
      "ID # 5: \"Section 1202 gain\" must not exceed \"Total capital gain distribution\"",
      "ID # 5: \"28% rate gain\" must not exceed \"Total capital gain distribution\"",
      "ID # 5: IRS may require an account number (see the 'Tools' menu)",
      "ID # 5: Field \"Capital\" must not be negative",
  };
  // Whole lists are compared, so the order counts: by return, and within return 5 the parts, then
  // the account, then the negative amount. Return 4 is void and adds no line, although it has
  // neither a code nor an account.
  EXPECT_EQ(w->VerifyLines(), expected);
  // Five returns less the void one. The return kept out of the 1096 still counts here.
  EXPECT_EQ(w->VerifyNonVoidCount, 4);
  script.verify();
}

}  // namespace
}  // namespace divitest
