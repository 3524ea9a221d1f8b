// Tests of the 1099-R window: opening through the Forms menu, the File menu's own command
// (recipient instructions), a new return's defaults, the save checks between boxes 1, 2a and 2b
// with their messages (also for a corrections client), the box 2a show-zero rule by
// distribution code, the CFSP code taken from the state, totals with the 1096 figures and the
// verify lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "core/FormCatalog.h"
#include "forms/1099r/fmR.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/MaskPicture.h"
#include "shell/HelpMenu.h"
#include "tests/forms/common/form_window_fixture.h"

namespace rtest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic recipient of a normal distribution.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"DistCode", "7"},       {"Summary", true}};

// The seventeen amounts of the form, in the order totals and verify list them.
const char* const kAmounts[] = {
    "Gross",     "Taxable",       "Capital",   "Federal",    "Employee",      "NetUnreal",
    "Other",     "TotalEmployee", "State1Tax", "State1Dist", "Local1Tax",     "Local1Dist",
    "State2Tax", "State2Dist",    "Local2Tax", "Local2Dist", "InRothRollover"};

using RWindowTest = formtest::FormWindowTest<TfvR, &fvR, fi1099R>;

// Opens by the menu route a user takes; most tests below call OpenWindow instead. The checks then
// fix the identity the window takes from its client and form: table T009 followed by the client id
// ABC, the same id in the title, and return type 9 with its own password column.
TEST_F(RWindowTest, FormsMenuOpensTheWindowWithTheInstructionsCommand) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvR->txForm->tableName(), "T009ABC");
  EXPECT_EQ(fvR->FormName, "1099-R");
  EXPECT_EQ(fvR->TypeOfReturn, "9");
  EXPECT_EQ(fvR->windowTitle(), "1099-R - ABC");
  EXPECT_EQ(fvR->FormPasswordColumn(), "Password9");
  // The menu's click handler runs before the items are looked up, as it would when a user pulls
  // the File menu down, so the enabled state read below is the one the user would see.
  fvR->muMainFileClick();
  QAction* instructions = fvR->MenuItem("Print Recipient Instructions...");
  ASSERT_TRUE(instructions);
  EXPECT_EQ(instructions->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I));
  EXPECT_TRUE(instructions->isEnabled());
  // It follows "Print Forms for Selected Record..." in the File menu.
  const QList<QAction*> items = fvR->muMainFile->actions();
  const qsizetype at = items.indexOf(instructions);
  // The position must be above 0, not merely found: indexOf gives -1 for a missing action, and the
  // next check reads the item at position at - 1, which does not exist for the first entry.
  ASSERT_GT(at, 0);
  // Qt marks the mnemonic letter of a menu text with an ampersand. Stripping it lets the
  // comparison hold wherever the underlined letter stands; the order-by items below are treated
  // the same way.
  EXPECT_EQ(items.at(at - 1)->text().remove('&'), "Print Forms for Selected Record...");
  EXPECT_TRUE(fvR->MenuItem("CFSP Exception Report"));
  EXPECT_FALSE(fvR->MenuItem("Customize..."));
  QStringList order;
  for (QAction* a : fvR->muMainOrderBy->actions()) order << a->text().remove('&');
  EXPECT_EQ(order, QStringList({"Account", "Apartment", "Name Control", "Natural Order",
                                "Recipient Name", "Taxpayer ID", "Zip Code"}));
}

// Runs the menu command through its three outcomes: no file on disk, file opened, and file present
// but no viewer starting. A replaced document opener records each path it is given and returns the
// scripted result, so no real viewer is launched.
TEST_F(RWindowTest, RecipientInstructionsOpenTheDocumentOrSayWhy) {
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  QStringList opened;
  bool opens = true;
  SetDocumentOpener([&](const QString& path) {
    opened << path;
    return opens;
  });
  const QString path = Prog("FORMS/2015/RI2015.PDF");
  struct Case {
    const char* name;
    bool fileThere;
    bool viewerStarts;
    QString message;  // empty: opened without a message
  };
  // The order of the rows matters. The missing case must come first, because the later rows create
  // RI2015.PDF and nothing here removes it between passes; moved further down, it would find the
  // file and fail.
  const Case cases[] = {
      {"missing", false, true,
       "1099-R instruction file\r\n\r\n" + QDir::toNativeSeparators(path) +
           "\r\n\r\nnot found.\r\n\r\nThe instructions for the recipient are an IRS document "
           "that is not installed with Formvale. Download Form 1099-R for 2015 from the IRS web "
           "site:\r\nhttps://www.irs.gov/prior-year-forms-and-instructions\r\n\r\nSave its "
           "instructions for the recipient as \"RI2015.PDF\" in the folder\r\n" +
           QDir::toNativeSeparators(Prog("FORMS/2015")) +
           "\r\n\r\nand choose the menu item again."},
      {"opened", true, true, ""},
      {"no viewer", true, false,
       "Failed to open Acrobat Reader for file\r\n\r\n" + QDir::toNativeSeparators(path) +
           "\r\n\r\nIf you need to install Acrobat Reader, select\r\n\r\n\"User Manuals & IRS "
           "Instructions\" on the 'Help' menu\r\n\r\nNo program on this computer is set up to "
           "open this kind of file. On Debian, install a PDF viewer (for example with \"apt-get "
           "install mupdf\") and try again."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass starts with an empty script and an empty list of opened paths, so the texts and
    // paths checked at its end come from this pass alone. Notices are accepted because two of the
    // three rows expect one.
    script.clear();
    script.setAcceptNotices(true);
    opened.clear();
    opens = c.viewerStarts;
    // The command is expected to act on the file being there, so a bare PDF header line is enough
    // content: the opener above never reads it. The folder is made first, since opening a file for
    // writing does not create missing folders.
    if (c.fileThere) {
      QDir().mkpath(QFileInfo(path).path());
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("%PDF-1.4\n");
    }
    w->muMainFileClick();
    QAction* item = w->MenuItem("Print Recipient Instructions...");
    ASSERT_TRUE(item);
    // The command may end by throwing SilentAbort after it has shown its message. The exception
    // itself is neither required nor refused; the texts gathered by the script decide whether the
    // pass succeeds.
    try {
      item->trigger();
    } catch (const fvui::SilentAbort&) {
    }
    const QStringList texts = script.texts();
    // An empty expected message means that no text at all may appear. Otherwise only the last text
    // is compared, so an earlier one would not fail the row.
    if (c.message.isEmpty()) {
      EXPECT_TRUE(texts.isEmpty()) << texts.join("|").toStdString();
    } else {
      ASSERT_FALSE(texts.isEmpty());
      EXPECT_EQ(texts.last(), c.message);
    }
    // The opener is expected to be called once whenever the file exists, even in the row where the
    // viewer fails to start, and not at all when the file is missing: the check for the file comes
    // before the attempt to open it.
    EXPECT_EQ(opened, c.fileThere ? QStringList{path} : QStringList{});
  }
  // The lambda refers to the local variables opened and opens, which end with this test, so an
  // empty opener is put in its place before they go.
  SetDocumentOpener({});
}

// Checks the record as it stands right after File > New, still in Insert state and before any
// edit, so every value read here was put there by the window or its table and not by the test.
TEST_F(RWindowTest, ANewReturnGetsEveryDefault) {
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  // Null is ruled out separately from zero: the default has to be a stored 0 and not just an empty
  // field. The f streamed into each check names the failing field, which the loop would otherwise
  // hide.
  for (const char* f : kAmounts) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  for (const char* f : {"OtherPct", "YourPct"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asInteger(), 0) << f;
  }
  for (const char* f : {"IRASEP", "TaxableNotDetermined", "TotalDist", "CorrectedG", "CorrectedC",
                        "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f :
       {"DistCode", "RothDate", "CFSP", "State1", "State2", "Local1", "Local2", "Account"})
    EXPECT_TRUE(t.fieldByName(f).asString().isEmpty()) << f;
  // An unset date may read back either as null or as 30 December 1899, and both count as not
  // filled in.
  for (const char* f : {"B1Date", "B2Date"})
    EXPECT_TRUE(t.fieldByName(f).isNull() || t.fieldByName(f).asDate() == QDate(1899, 12, 30)) << f;
  EXPECT_GE(t.fieldByName("BulkTinId").asInteger(), 1);
  // 32 characters is the length of a GUID written as bare hexadecimal digits, without hyphens or
  // braces. Only the length is checked, as the value differs from one return to the next.
  EXPECT_EQ(t.fieldByName("RGuid").asString().size(), 32);
  // The insert is dropped instead of posted, so the unfinished return is not left pending when the
  // test ends.
  t.cancel();
}

TEST_F(RWindowTest, TheStateOfANewReturnGivesItsCfspCode) {
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  // Setting the field from code stands in for picking a state in the list, so the change handler
  // is called by hand afterwards. The handler is what is expected to carry AZ over into CFSP.
  t.fieldByName("State").setAsString("AZ");
  w->coStateChange();
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "AZ");
  t.cancel();
}

// What the edits of boxes 7, 8, 9a and 11 take: the distribution codes alone or in their
// allowed pairs, whole percentages from 0 to 100, a four-digit year.
TEST_F(RWindowTest, TheBoxEditsTakeOnlyTheirCodesPercentagesAndYears) {
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  const struct {
    const char* edit;
    const char* text;
    bool valid;
  } cases[] = {
      {"edDistCode", "7", true},    {"edDistCode", "G", true},    {"edDistCode", "4G", true},
      {"edDistCode", "G4", true},   {"edDistCode", "6W", true},   {"edDistCode", "W6", true},
      {"edDistCode", "8J", true},   {"edDistCode", "B1", true},   {"edDistCode", "D3", true},
      {"edDistCode", "U", true},    {"edDistCode", "UB", true},   {"edDistCode", "1L", true},
      {"edDistCode", "4Z", false},  {"edDistCode", "GG", false},  {"edDistCode", "7G", false},
      {"edDistCode", "5A", false},  {"edDistCode", "C", false},   {"edDistCode", "2L", false},
      {"edDistCode", "44", false},  {"edOtherPct", "0", true},    {"edOtherPct", "10", true},
      {"edOtherPct", "100", true},  {"edOtherPct", "45", true},   {"edOtherPct", "101", false},
      {"edOtherPct", "00", false},  {"edYourPct", "99", true},    {"edYourPct", "200", false},
      {"edRothDate", "2010", true}, {"edRothDate", "201", false}, {"edRothDate", "20A0", false},
  };
  // The edit's own picture is tested directly, without typing into the control. It must be well
  // formed first, or the answers about single values would mean nothing. Order is free for some
  // pairs (4G and G4 both pass), a doubled code such as GG or 44 fails, and a percentage takes no
  // leading zero: 0 passes, 00 does not.
  for (const auto& c : cases) {
    auto* e = qobject_cast<fvui::DbEdit*>(w->Control(c.edit));
    ASSERT_TRUE(e) << c.edit;
    const fvui::PictureMask mask(e->picture());
    ASSERT_TRUE(mask.isWellFormed()) << c.edit;
    EXPECT_EQ(mask.isValidValue(c.text), c.valid) << c.edit << " " << c.text;
  }
}

// A double-click on box 7 asks the help for its topic of the distribution codes.
TEST_F(RWindowTest, DoubleClickingBox7ShowsTheDistributionCodes) {
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  QWidget* code = w->Control("edDistCode");
  ASSERT_TRUE(code);
  QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the double-click before it returns, so the help text is already in the
  // script on the next line and no event loop has to run.
  QCoreApplication::sendEvent(code, &e);
  // The test installation has no help files: the help says which topic it was asked for.
  ASSERT_EQ(script.texts().size(), 1);
  EXPECT_TRUE(script.texts().first().startsWith("No help is available for help topic 264.\r\n"))
      << script.texts().first().toStdString();
}

TEST_F(RWindowTest, TheBox2bPointerShowsTheCheckBoxWithTheFocus) {
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->lb2bDirection);
  EXPECT_EQ(w->lb2bDirection->text(), "");
  const struct {
    const char* control;
    QEvent::Type event;
    QString shown;
  } steps[] = {{"chTaxableAmount", QEvent::FocusIn, QString(QChar(0x21D0))},
               {"chTaxableAmount", QEvent::FocusOut, ""},
               {"chTotalDistribution", QEvent::FocusIn, QString(QChar(0x21D2))},
               {"chTotalDistribution", QEvent::FocusOut, ""}};
  // The steps run in sequence on one label, so each FocusOut row proves that the arrow shown by
  // the row before it has been cleared. The events are sent straight to the check boxes, which
  // makes the result independent of whether the test window really has the keyboard focus.
  for (const auto& s : steps) {
    QWidget* c = w->Control(s.control);
    ASSERT_TRUE(c) << s.control;
    QFocusEvent e(s.event, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &e);
    EXPECT_EQ(w->lb2bDirection->text(), s.shown) << s.control;
  }
}

using formtest::SaveCase;

// Joins the window fixture with a SaveCase parameter, so each row of the list below runs as a test
// of its own with a fresh fixture, and one failing row does not stop the others.
class RSaveTest : public RWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(RSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// In the rows below, Browse goes with a return that was saved, and Insert with one that was
// refused and is still open for correction.
const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;
const QString kAboveGross = "The taxable amount cannot exceed the gross distribution.";
const QString kNotDetermined =
    "The \"Taxable amount not determined\" indicator cannot be checked\r\nif the taxable amount "
    "of the gross distribution is specified, unless\r\nthe distribution is from a traditional "
    "IRA, SEP IRA, or SIMPLE IRA.";

// Works on its own copy of the row and adds the control expected to hold the focus after a
// refusal. Rows not wrapped in it leave that member at its default.
SaveCase Focused(SaveCase c, const char* focus) {
  c.focus = focus;
  return c;
}

// Rows with an empty message end in 2 and Browse, rows with a message in 1 and Insert. The first
// flag is true for the corrections rows, the second for the duplicate TIN. Limits are tried a cent
// apart: 1000.00 of 1000.00 saves, 1000.01 does not. Corrections waive the code and the street but
// keep both box 2a checks. Row names become test names, so they hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, RSaveTest,
    ::testing::Values(
        SaveCase{"TaxableEqualToGrossSaves",
                 With(kGood, {{"Gross", "1000.00"}, {"Taxable", "1000.00"}}), false, false, kNone,
                 "", 2, kBrowse},
        Focused(SaveCase{"OneCentAboveGrossIsRefused",
                         With(kGood, {{"Gross", "1000.00"}, {"Taxable", "1000.01"}}), false, false,
                         kNone, kAboveGross, 1, kInsert},
                "edTaxable"),
        // Box 2a is compared with box 1 as it stands: a zero taxable amount exceeds a negative
        // gross distribution.
        SaveCase{"ZeroTaxableOnANegativeGrossIsRefused",
                 With(kGood, {{"Gross", "-100.00"}, {"Taxable", "0.00"}}), false, false, kNone,
                 kAboveGross, 1, kInsert},
        SaveCase{"NotDeterminedWithoutTaxableSaves",
                 With(kGood, {{"Gross", "500.00"}, {"TaxableNotDetermined", true}}), false, false,
                 kNone, "", 2, kBrowse},
        Focused(SaveCase{"NotDeterminedWithACentOfTaxableIsRefused",
                         With(kGood, {{"Gross", "500.00"},
                                      {"Taxable", "0.01"},
                                      {"TaxableNotDetermined", true}}),
                         false, false, kNone, kNotDetermined, 1, kInsert},
                "chTaxableAmount"),
        SaveCase{"NotDeterminedWithTaxableFromAnIraSaves",
                 With(kGood, {{"Gross", "500.00"},
                              {"Taxable", "0.01"},
                              {"TaxableNotDetermined", true},
                              {"IRASEP", true}}),
                 false, false, kNone, "", 2, kBrowse},
        SaveCase{"TotalDistributionAloneSaves",
                 With(kGood, {{"Gross", "500.00"}, {"Taxable", "500.00"}, {"TotalDist", true}}),
                 false, false, kNone, "", 2, kBrowse},
        Focused(SaveCase{"DistributionCodeRequired", With(kGood, {{"DistCode", ""}}), false, false,
                         kNone, "Field \"Distribution Code\" requires input.", 1, kInsert},
                "edDistCode"),
        SaveCase{"TheStateComesBeforeTheCode", With(kGood, {{"DistCode", ""}, {"State", ""}}),
                 false, false, kNone, "Field \"State\" requires input.", 1, kInsert},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", "", 1, kInsert},
        SaveCase{"CorrectionsSkipTheCodeAndAddress",
                 With(kGood, {{"CorrectedG", true}, {"DistCode", ""}, {"Street", ""}}), true, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"CorrectionsStillCompareTaxableWithGross",
                 With(kGood, {{"CorrectedC", true}, {"Gross", "10.00"}, {"Taxable", "10.01"}}),
                 true, false, kNone, kAboveGross, 1, kInsert},
        SaveCase{"CorrectionsStillCheckBox2b",
                 With(kGood, {{"CorrectedG", true},
                              {"Gross", "10.00"},
                              {"Taxable", "5.00"},
                              {"TaxableNotDetermined", true}}),
                 true, false, kNone, kNotDetermined, 1, kInsert},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The box 2a show-zero rule: a zero taxable amount prints as 0.00 for the distribution codes
// 6, G, H, N, R and W, alone or in either place of a pair.
TEST(RShowZeroTaxable, ByDistributionCode) {
  const struct {
    const char* code;
    bool shows;
  } cases[] = {{"G", true},  {"4G", true},  {"G4", true}, {"6", true},  {"6W", true},
               {"H", true},  {"4H", true},  {"N", true},  {"R", true},  {"W6", true},
               {" g", true}, {"7", false},  {"1", false}, {"", false},  {"  ", false},
               {"4", false}, {"B1", false}, {"Q", false}, {"8J", false}};
  // The function is called without a window. The row " g" shows that case does not matter and that
  // a code counts in the second place after a blank; "4G" shows and "4" does not, so the G alone
  // decides there.
  for (const auto& c : cases) EXPECT_EQ(RPrintZeroTaxable(c.code), c.shows) << c.code;
}

TEST_F(RWindowTest, TheWindowFollowsTheCodeOfTheCurrentReturn) {
  // One return whose code shows the zero and one whose code does not: the flag has to turn from
  // true to false on next(), which proves it is worked out again for each record and not just once
  // when the window opens.
  AddReturns({With(kGood, {{"DistCode", "4G"}}), With(kGood, {{"DistCode", "7"}})});
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  EXPECT_TRUE(w->PrintZeroTaxable);
  w->txForm->next();
  EXPECT_FALSE(w->PrintZeroTaxable);
}

// --- totals and verify

class RTotalsTest : public RWindowTest {
 protected:
  void SetUp() override {
    RWindowTest::SetUp();
    // The client gets a complete name, taxpayer id and address, and the expected verify listing
    // below accordingly holds no line about the client, only lines about returns.
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "FIRST PLAN"},
               {"Street1", "1 PLAN ST"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"}});
    // The first return holds 1.00 .. 17.00 in the seventeen amounts (box 1 20.00); the second has
    // taxable above gross and no code; the third is void; the fourth is not in the 1096 and
    // negative.
    Values first = With(kGood, {{"TIN", "100000001"}, {"Account", "A1"}, {"CFSP", "NY"}});
    // Each amount gets its position plus one, so Taxable is 2, Federal 4 and InRothRollover 17,
    // and a total taken from the wrong column shows up as a wrong number. The bound 17 must stay
    // equal to the length of kAmounts.
    for (int i = 0; i < 17; ++i) first[kAmounts[i]] = QString::number(i + 1);
    first["Gross"] = "20";  // box 2a (2.00) within box 1
    // The order of this list fixes the ID numbers 1 to 4 in the verify lines. The void return
    // carries a gross of 999, far from the other amounts, so counting it by mistake would be plain
    // in the totals.
    AddReturns({first,
                With(kGood, {{"TIN", "100000002"},
                             {"Account", "A2"},
                             {"CFSP", "NY"},
                             {"DistCode", ""},
                             {"Gross", "0.50"},
                             {"Taxable", "0.75"}}),
                With(kGood, {{"TIN", "100000003"}, {"Void", true}, {"Gross", "999"}}),
                With(kGood, {{"TIN", ""},
                             {"TINType", "N/A"},
                             {"Summary", false},
                             {"Gross", "-20"},
                             {"InRothRollover", "-1"}})});
  }
};

TEST_F(RTotalsTest, TotalsSumEveryBoxAndGiveThe1096Figures) {
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is queued before the click because the question is asked while the click handler is
  // still running.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // Three returns count here, all but the void one, including the one kept out of the 1096. Gross
  // is 20 + 0.50 - 20 = 0.50, Taxable 2 + 0.75 = 2.75, InRothRollover 17 - 1 = 16, and the tax
  // withheld is the 4.00 of the first return.
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->TotalsByColumn.size(), 17);
  EXPECT_EQ(w->TotalsByColumn.value("Gross").toFixed(2), "0.50");
  EXPECT_EQ(w->TotalsByColumn.value("Taxable").toFixed(2), "2.75");
  EXPECT_EQ(w->TotalsByColumn.value("InRothRollover").toFixed(2), "16.00");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "4.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "0.50");
  // With QuietTotals set, the return whose Summary is false drops out as well: two forms remain
  // and the total is 20 + 0.50 = 20.50. No further answer is queued for this second run.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "20.50");
  script.verify();
}

TEST_F(RTotalsTest, VerifyListsTheFormsOwnLinesAfterTheNegativeAmounts) {
  // With CFSP turned on for the client, the return without a state code, ID # 4, gets the line
  // that one may be required; IDs 1 and 2 hold NY and get none.
  SetClient({{"CFSP", true}});
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // This is the whole listing in order, so a line too many fails as well. ID # 1 is absent because
  // its 2.00 taxable lies within 20.00 gross, and ID # 3 because it is void. One missing TIN among
  // three returns that are not void gives 33.33%.
  const QStringList expected = {
      "ID # 2: Distribution code required",
      "ID # 2: Taxable amount exceeds gross",
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: A Combined Federal State Code (CFSP) may be required",
      "ID # 4: Field \"Gross\" must not be negative",
      "ID # 4: Field \"InRothRollover\" must not be negative",
      "ID # 4: Taxable amount exceeds gross",  // 0.00 is above a negative box 1
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 33.33%",
  };
  // Both lists are joined into one string so that a failure prints a line-by-line difference
  // instead of two long lists.
  EXPECT_EQ(w->VerifyLines().join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_EQ(w->VerifyNonVoidCount, 3);
  script.verify();
}

// The negative-amount lines come in the order of the window's fields: box 10 after the states and
// localities.
TEST_F(RWindowTest, VerifyListsTheNegativeAmountsInTheWindowsOrder) {
  SetClient({{"TIN", "123456789"},
             {"TINType", "EIN"},
             {"Name1", "FIRST PLAN"},
             {"Street1", "1 PLAN ST"},
             {"City", "TOWN"},
             {"State", "NY"},
             {"Zip", "10001"}});
  // The amounts are given here with box 10 first and box 1 last, unlike the order expected below,
  // so the listing cannot pass just by repeating the order of this list.
  AddReturns({With(kGood, {{"TIN", "100000009"},
                           {"Account", "A9"},
                           {"InRothRollover", "-1"},
                           {"Local2Dist", "-4"},
                           {"State1Tax", "-3"},
                           {"Gross", "-20"}})});
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  QStringList negative;
  // Only the negative-amount lines are kept, since this return draws others too, such as taxable
  // above gross (0.00 against -20).
  for (const QString& line : w->VerifyLines())
    if (line.endsWith("must not be negative")) negative << line;
  // The parentheses around the list are needed: EXPECT_EQ is a macro, and the commas between the
  // braces would otherwise be read as separating its arguments.
  EXPECT_EQ(negative, (QStringList{"ID # 1: Field \"Gross\" must not be negative",
                                   "ID # 1: Field \"State1Tax\" must not be negative",
                                   "ID # 1: Field \"Local2Dist\" must not be negative",
                                   "ID # 1: Field \"InRothRollover\" must not be negative"}));
}

}  // namespace
}  // namespace rtest
