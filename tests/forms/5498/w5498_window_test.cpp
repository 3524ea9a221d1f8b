// Tests of the 5498 window: opening through the Forms menu with its captions and menu items, a
// new return's defaults (the RMD date at the zero date, the TIN type carried from the last
// return), the save checks with their messages (a postponed contribution without its year), the
// year mask of box 13b, the CFSP code taken from the state only while adding a return, totals
// with the 1096 figures (without the life insurance cost and box 15a) and the verify lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QValidator>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/5498/fm5498.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/MaskPicture.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w5498test {
namespace {

using formtest::SaveCase;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A return that passes the save checks as it stands: the case NoPostponedContributionNeedsNoYear
// saves it unchanged. The tests vary it through With(), so a refusal can be put down to the
// changed fields. It holds no CFSP code and no amounts, and the verify and totals tests below
// count on both being absent.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true}};

// The thirteen amounts of the form, typed in table order.
const char* const kAmounts[] = {
    "IRA",   "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance",
    "SEP",   "SIMPLE",   "RothIRA",           "Box12b", "Box13a",     "Box14a",
    "Box15a"};

using W5498Test = formtest::FormWindowTest<Tfv5498, &fv5498, fi5498>;

TEST_F(W5498Test, FormsMenuOpensTheWindowWithItsCaptionsAndMenus) {
  ASSERT_TRUE(OpenFromFormsMenu());
  Tfv5498* w = fv5498;
  // The table is the form's T00L followed by the client id, ABC here; the window title ends with
  // the same id.
  EXPECT_EQ(w->txForm->tableName(), "T00LABC");
  EXPECT_EQ(w->FormName, "5498");
  EXPECT_EQ(w->TypeOfReturn, "L");
  EXPECT_EQ(w->windowTitle(), "5498 - ABC");
  EXPECT_EQ(w->FormPasswordColumn(), "PasswordL");
  const struct {
    const char* panel;
    const char* caption;
  } captions[] = {{"pnPayer",
                   "TRUSTEE'S or ISSUER'S name, street address, city, state, and ZIP "
                   "code "},
                  {"pnPayerTIN", "TRUSTEE'S or ISSUER'S ID No."},
                  {"pnTIN", "PARTICIPANT'S ID Number"},
                  {"pnRecipientName", "PARTICIPANT'S name"},
                  {"pnCFSP", "CFSP"},
                  {"pn12a", "12a RMD Date"},
                  {"pn13b", "13b Year"},
                  {"pnBox11", "11 Check if RMD for 2016"},
                  {"pn15a", "15a FMV certain spec assets"}};
  // Captions are compared character by character, so the blank at the end of the pnPayer caption
  // counts. A missing panel stops the test here, before its caption is read through a null
  // pointer.
  for (const auto& c : captions) {
    TTaxPanel* p = w->Box(c.panel);
    ASSERT_TRUE(p) << c.panel;
    EXPECT_EQ(p->Caption(), c.caption) << c.panel;
  }
  // The File menu's click handler runs before the item is looked up, as it would when a user opens
  // the menu, so the enabled state is read after the handler has had its turn.
  w->muMainFileClick();
  QAction* cfsp = w->MenuItem("CFSP Exception Report");
  ASSERT_TRUE(cfsp);
  EXPECT_TRUE(cfsp->isEnabled());
  const QList<QAction*> items = w->muMainFile->actions();
  // The item must not come first in the menu: indexOf gives -1 when it is absent and 0 when
  // nothing precedes it, and at(at - 1) below would be out of range in both cases. The ampersands
  // taken out of the texts are keyboard mnemonics and not part of the name.
  const qsizetype at = items.indexOf(cfsp);
  ASSERT_GT(at, 0);
  EXPECT_EQ(items.at(at - 1)->text().remove('&'), "Register Listing");
  EXPECT_FALSE(w->MenuItem("Customize..."));
  QStringList order;
  for (QAction* a : w->muMainOrderBy->actions()) order << a->text().remove('&');
  EXPECT_TRUE(order.contains("Participant Name")) << order.join('|').toStdString();
}

// Boxes 13b and 13c share the right box column in unequal parts, 52 and 82 pixels wide, side by
// side on the row of box 13a; box 13b's year entry and box 13c's code show whole.
TEST_F(W5498Test, Boxes13bAnd13cShareTheirColumnAsThePaperFormDoes) {
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  // The window has to be shown and its events processed before any geometry is read, because Qt
  // applies layouts and resizes only then.
  w->show();
  QCoreApplication::processEvents();
  TTaxPanel* b13a = w->Box("pn13a");
  TTaxPanel* b13b = w->Box("pn13b");
  TTaxPanel* b13c = w->Box("pn13c");
  ASSERT_TRUE(b13a && b13b && b13c);
  EXPECT_EQ(b13b->width(), 52);
  EXPECT_EQ(b13c->width(), 82);
  EXPECT_EQ(b13b->y(), b13a->y());
  EXPECT_EQ(b13c->y(), b13a->y());
  // QRect::right() is x + width - 1. If box 13b started at x 100 its right edge would be 151, so
  // box 13c may start at 151 or later: the two may share one border pixel but overlap no further.
  EXPECT_LE(b13b->geometry().right(), b13c->x());
  for (const char* edit : {"ed13b", "ed13c"}) {
    QWidget* e = w->Control(edit);
    ASSERT_TRUE(e) << edit;
    EXPECT_GT(e->width(), 0) << edit;
    // An edit that sticks out of its panel would be clipped by it, so the entry's rectangle must
    // lie wholly inside the parent's.
    EXPECT_TRUE(e->parentWidget()->rect().contains(e->geometry())) << edit;
  }
}

// A payer block of five lines keeps 10 points; the telephone line follows the client's flag.
TEST_F(W5498Test, ThePayerHeaderKeeps10PointsAndTheTelephoneFollowsTheFlag) {
  // The client row is changed before the window is opened, and the window is closed at the end of
  // the pass, so the second pass starts from a fresh window and not from one that still shows the
  // telephone.
  for (bool phone : {true, false}) {
    SCOPED_TRACE(phone);
    SetClient({{"Name1", "FIRST TRUST"},
               {"Name2", "IRA DEPARTMENT"},
               {"Street1", "1 TRUST ST"},
               {"Street2", "SUITE 100"},
               {"City", "DENVER"},
               {"State", "CO"},
               {"Zip", "80202"},
               {"TelephoneForQuestions", "3035550101"},
               {"PrintTelephone", phone}});
    Tfv5498* w = OpenWindow();
    ASSERT_TRUE(w);
    w->RefreshPayerHeader();
    // blockCount counts paragraphs, not wrapped lines. Two names, two street lines and the city
    // line make five, which is enough text to show a font that shrinks to fit.
    EXPECT_GE(w->memoClientInformation->document()->blockCount(), 5);
    EXPECT_EQ(w->memoClientInformation->font().pointSize(), 10);
    EXPECT_EQ(w->lbTelephone->text().isEmpty(), !phone) << w->lbTelephone->text().toStdString();
    CloseWindow();
  }
}

TEST_F(W5498Test, ANewReturnGetsEveryDefault) {
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  // The new return stays in the Insert state and is never posted here, so the values below are
  // those set at the start of the insert and not ones supplied by a save.
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  // The amounts must be a stored zero and not null; a check of the value alone could not tell the
  // two apart, hence the isNull test first.
  for (const char* f : kAmounts) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  for (const char* f : {"IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd", "CorrectedG",
                        "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"CFSP", "Box13b", "Box13c", "Box14b", "Box15b"})
    EXPECT_TRUE(t.fieldByName(f).asString().isEmpty()) << f;
  // A date without a value may be null or 30 December 1899, which is day zero of the Delphi date
  // type. Code that reads these fields has to treat both as no date.
  for (const char* f : {"Box12a", "B1Date", "B2Date"})
    EXPECT_TRUE(t.fieldByName(f).isNull() || t.fieldByName(f).asDate() == QDate(1899, 12, 30)) << f;
  EXPECT_GE(t.fieldByName("BulkTinId").asInteger(), 1);
  t.cancel();
}

TEST_F(W5498Test, ANewReturnTakesTheTinTypeOfTheLastLoadedOne) {
  // The stored return has EIN because a new return in an empty table gets SSN, as the test above
  // shows. With SSN here the test would pass even if nothing were carried over.
  AddReturns({With(kGood, {{"TINType", "EIN"}, {"TIN", "111223333"}})});
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  // Moving to the last record loads the return whose TIN type is to be carried; it has to happen
  // before the new return is begun.
  w->txForm->last();
  w->muMainFileNewClick();
  EXPECT_EQ(w->txForm->fieldByName("TINType").asString(), "EIN");
  w->txForm->cancel();
}

// The RMD date edit takes four-digit years and nothing after 31 December 2017.
TEST_F(W5498Test, TheRmdDateEditRefusesADateAfterTheLatest) {
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* e = qobject_cast<fvui::DbDateEdit*>(w->Control("ed12a"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->displayFormat(), "MM/DD/YYYY");
  ASSERT_TRUE(e->validator());
  // Only QValidator::Invalid counts as refused. Acceptable and Intermediate are treated alike, so
  // a case marked false says that the text can be typed, not that it is complete. 12/31/2017 is
  // the last day let through and 01/01/2018 the first one refused; the letter in 1A is refused
  // whatever the year.
  const struct {
    const char* text;
    bool refused;
  } cases[] = {{"12/31/2017", false},
               {"01/01/2018", true},
               {"12/31/2016", false},
               {"06/30/2099", true},
               {"1A/01/2016", true}};
  for (const auto& c : cases) {
    QString t = QString::fromLatin1(c.text);
    int pos = t.size();
    EXPECT_EQ(e->validator()->validate(t, pos) == QValidator::Invalid, c.refused) << c.text;
  }
  // Its calendar: the year list from 2014, no day after 31 December 2017.
  auto* picker = w->Box("pn12a")->findChild<fvui::DbDatePickerButton*>("ed12aPicker");
  ASSERT_TRUE(picker);
  // The click comes before calendar() is read, and the limits are checked on the calendar the
  // button then offers.
  picker->click();
  ASSERT_TRUE(picker->calendar());
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2014, 1, 1));
  EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2017, 12, 31));
  // Picking a day writes straight to the field of the table, without typing in the edit. The
  // cancel below discards that pending change.
  picker->pick(QDate(2016, 4, 1));
  EXPECT_EQ(w->txForm->fieldByName("Box12a").asDate(), QDate(2016, 4, 1));
  w->txForm->cancel();
}

TEST_F(W5498Test, Box13bTakesOnlyTheYears1990To2019) {
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* e = qobject_cast<fvui::DbEdit*>(w->Control("ed13b"));
  ASSERT_TRUE(e);
  // The mask is built from the picture the edit really carries, so a change to the picture in the
  // window is tested here without a second copy to keep in step.
  const fvui::PictureMask mask(e->picture());
  ASSERT_TRUE(mask.isWellFormed());
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"1990", true}, {"1999", true},  {"2000", true},  {"2015", true},
               {"2019", true}, {"1989", false}, {"2020", false}, {"2100", false},
               {"201", false}, {"20I5", false}, {"2O15", false}};
  for (const auto& c : cases) EXPECT_EQ(mask.isValidValue(c.text), c.valid) << c.text;
}

// The label of a box 7 check box is underlined black while the box has the focus, and in the
// panel's red, not underlined, before it first has it and after.
TEST_F(W5498Test, TheKindOfIraLabelsShowWhichBoxHasTheFocus) {
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const char* name : {"chIRA", "chSEP", "chSIMPLE", "chRothIRA"}) {
    SCOPED_TRACE(name);
    QWidget* c = w->Control(name);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->font().underline());
    EXPECT_EQ(c->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The focus events are sent straight to the check box, so the result does not depend on the
    // test window being active on the desktop. sendEvent returns after the event is handled, so
    // the font and the colour can be read at once.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &in);
    EXPECT_TRUE(c->font().underline());
    EXPECT_EQ(c->palette().color(QPalette::WindowText), QColor(Qt::black));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &out);
    EXPECT_FALSE(c->font().underline());
    EXPECT_EQ(c->palette().color(QPalette::WindowText), QColor(Qt::red));
  }
}

// Tab reaches the CFSP box only for a client in the combined program; a click always does.
TEST_F(W5498Test, TheCfspBoxIsATabStopOnlyForAProgramClient) {
  for (bool cfsp : {true, false}) {
    SCOPED_TRACE(cfsp);
    SetClient({{"CFSP", cfsp}});
    Tfv5498* w = OpenWindow();
    ASSERT_TRUE(w);
    w->RefreshPayerHeader();
    QWidget* c = w->Control("coCFSP");
    ASSERT_TRUE(c);
    // StrongFocus takes the focus by Tab and by click, ClickFocus by click alone; the box thus
    // stays reachable with the mouse for a client outside the program.
    EXPECT_EQ(c->focusPolicy(), cfsp ? Qt::StrongFocus : Qt::ClickFocus);
    CloseWindow();
  }
}

// The CFSP code follows the state only while a return is added by a client without corrections.
TEST_F(W5498Test, TheStateFillsTheCfspCodeOnlyOnInsert) {
  AddReturns({With(kGood, {{"CFSP", "CO"}})});
  struct Case {
    const char* what;
    bool insert;
    bool corrections;
    const char* state;
    const char* cfspAfter;
  };
  // The code is CO before the state changes in all four cases. On insert AZ replaces it with AZ,
  // and TX empties it, since a code left over from another state would be wrong. An edited return
  // and a client with corrections both keep CO although the state is now AZ.
  const Case cases[] = {{"a program state on insert", true, false, "AZ", "AZ"},
                        {"a state outside the program on insert", true, false, "TX", ""},
                        {"an edited return keeps its code", false, false, "AZ", "CO"},
                        {"a corrections client keeps the code", true, true, "AZ", "CO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetClient({{"CorrectedReturns", c.corrections}});
    Tfv5498* w = OpenWindow();
    ASSERT_TRUE(w);
    fvdb::Table& t = *w->txForm;
    if (c.insert) {
      w->muMainFileNewClick();
      // A new return starts with an empty CFSP code. It is set to CO first so that a code that was
      // cleared, replaced or left alone gives three different results.
      t.fieldByName("CFSP").setAsString("CO");
    } else {
      t.first();
      t.edit();
    }
    // Setting the field from code is not a choice in the combo box, so its change handler is
    // called by hand right after. The handler has to run second, when the new state is in the
    // record.
    t.fieldByName("State").setAsString(c.state);
    w->coStateChange();
    EXPECT_EQ(t.fieldByName("CFSP").asString(), c.cfspAfter);
    // Nothing is posted, so the stored return still has its code CO when a later case opens it for
    // editing.
    t.cancel();
    CloseWindow();
  }
}

// The value-parameterized form of the window test: each SaveCase becomes a test of its own with a
// fresh fixture, so a refused return left open in one case cannot affect the next.
class W5498SaveTest : public W5498Test, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(W5498SaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// In the cases below a save that goes through expects no message, the Browse state and the number
// 2. A refused one expects its message, the Insert state and the number 1, because the new return
// stays open for the user to correct.
const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;
const QString kNoYear = "Specify the year to which the postponed contribution was credited.";

// Takes the case by value and returns the changed copy, so the control expected to have the focus
// is named only where it matters: a missing year must lead the user to ed13b.
SaveCase Focused(SaveCase c, const char* focus) {
  c.focus = focus;
  return c;
}

// The year is required as soon as box 13a is not zero: -0.01 needs it just as 500.00 does, and
// four blanks count as no year. With both the state and the year missing, the state is reported
// first. A client with corrections may leave the street empty but still needs the year. The name
// function at the end makes the case names part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, W5498SaveTest,
    ::testing::Values(
        SaveCase{"PostponedWithYearSaves", With(kGood, {{"Box13a", "500.00"}, {"Box13b", "2014"}}),
                 false, false, kNone, "", 2, kBrowse},
        Focused(SaveCase{"PostponedWithoutYearIsRefused", With(kGood, {{"Box13a", "500.00"}}),
                         false, false, kNone, kNoYear, 1, kInsert},
                "ed13b"),
        SaveCase{"NegativePostponedWithoutYearIsRefused", With(kGood, {{"Box13a", "-0.01"}}), false,
                 false, kNone, kNoYear, 1, kInsert},
        SaveCase{"BlankYearIsNoYear", With(kGood, {{"Box13a", "1.00"}, {"Box13b", "    "}}), false,
                 false, kNone, kNoYear, 1, kInsert},
        SaveCase{"NoPostponedContributionNeedsNoYear", kGood, false, false, kNone, "", 2, kBrowse},
        SaveCase{"SeveralKindsOfIraSave",
                 With(kGood, {{"IRAInd", true}, {"RothIRAInd", true}, {"SEPInd", true}}), false,
                 false, kNone, "", 2, kBrowse},
        SaveCase{"TheStateComesBeforeTheYear", With(kGood, {{"State", ""}, {"Box13a", "1.00"}}),
                 false, false, kNone, "Field \"State\" requires input.", 1, kInsert},
        SaveCase{"CorrectionsStillNeedTheYear",
                 With(kGood, {{"CorrectedG", true}, {"Street", ""}, {"Box13a", "1.00"}}), true,
                 false, kNone, kNoYear, 1, kInsert},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", "", 1, kInsert},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, kInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// --- totals and verify

class W5498TotalsTest : public W5498Test {
 protected:
  void SetUp() override {
    W5498Test::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "FIRST TRUST"},
               {"Street1", "1 TRUST ST"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"}});
    // The first return holds 1.00 .. 13.00 in the thirteen amounts; the second only a fair
    // market value and a life insurance cost, no CFSP code and a negative rollover; the third is
    // void; the fourth is not in the 1096.
    Values first = With(kGood, {{"TIN", "100000001"}, {"Account", "A1"}, {"CFSP", "AZ"}});
    // Each column gets a number of its own, IRA 1 up to Box15a 13, so an amount added to the wrong
    // column changes a total.
    for (int i = 0; i < 13; ++i) first[kAmounts[i]] = QString::number(i + 1);
    AddReturns({first,
                With(kGood, {{"TIN", "100000002"},
                             {"Account", "A2"},
                             {"FairMarket", "100.00"},
                             {"LifeInsurance", "40.00"},
                             {"Rollover", "-1.00"}}),
                With(kGood, {{"TIN", "100000003"}, {"Void", true}, {"IRA", "999"}}),
                With(kGood, {{"TIN", "100000004"},
                             {"Account", "A4"},
                             {"CFSP", "AZ"},
                             {"Summary", false},
                             {"Box15a", "50.00"},
                             {"IRA", "2.00"}})});
  }
};

TEST_F(W5498TotalsTest, TheTotalAmountOfThe1096LeavesOutLifeInsuranceAndBox15a) {
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is queued before the totals are run, since the question comes up while the handler
  // is still running.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // The first run counts the returns that are not void, whether or not they belong in the 1096:
  // the first, second and fourth.
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->TotalsByColumn.size(), 13);
  // IRA is 1.00 of the first return and 2.00 of the fourth. The void return's 999 would show at
  // once if it were added.
  EXPECT_EQ(w->TotalsByColumn.value("IRA").toFixed(2), "3.00");
  EXPECT_EQ(w->TotalsByColumn.value("FairMarket").toFixed(2), "105.00");
  EXPECT_EQ(w->TotalsByColumn.value("LifeInsurance").toFixed(2), "46.00");
  // 13.00 of the first return and 50.00 of the fourth: box 15a has its column total here although
  // it stays out of the 1096 amount.
  EXPECT_EQ(w->TotalsByColumn.value("Box15a").toFixed(2), "63.00");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  // With QuietTotals set the same handler works out the 1096 figures. No answer is queued for this
  // run, and the fourth return, whose Summary is false, drops out of the count.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  // The 1096: the first two returns. 1+2+3+4+5+7+8+9+10+11+12 of the first, 99.00 of the
  // second (fair market value, less the negative rollover); never boxes 6 and 15a.
  EXPECT_EQ(w->SummaryFormCount, 2);
  // The first return gives 78.00 less 6.00 and 13.00... that is 1 to 5 make 15 and 7 to 12 make
  // 57, together 72.00. The second gives 100.00 - 1.00 = 99.00, and 72.00 + 99.00 = 171.00. With
  // life insurance and box 15a included it would be 230.00.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "171.00");
  script.verify();
}

TEST_F(W5498TotalsTest, VerifyPutsTheCfspLineAfterTheAccountLineForACfspClient) {
  struct Case {
    bool cfspClient;
    QStringList expected;
  };
  // The lines come from the second return, which has no CFSP code and a rollover of -1.00. The
  // first and fourth have the code AZ, and the void third gives no line although its code is empty
  // too. For a client outside the program the missing code is not reported, but the negative
  // amount still is.
  const Case cases[] = {{true,
                         {"ID # 2: A Combined Federal State Code (CFSP) may be required",
                          "ID # 2: Field \"Rollover\" must not be negative"}},
                        {false, {"ID # 2: Field \"Rollover\" must not be negative"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfspClient);
    SetClient({{"CFSP", c.cfspClient}});
    Tfv5498* w = OpenWindow();
    ASSERT_TRUE(w);
    script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
    w->muMainToolsVerifyClick();
    // Joining the lines compares their number, wording and order in one step, and a failure prints
    // both lists whole.
    EXPECT_EQ(w->VerifyLines().join('\n').toStdString(), c.expected.join('\n').toStdString());
    script.verify();
    // The next pass starts with an empty script that accepts notices, so nothing queued or
    // recorded for this client can answer or fail the next one.
    script.clear();
    script.setAcceptNotices(true);
    CloseWindow();
  }
}

// The Filtering dialog lists the form's amounts in the order of its record tools.
TEST_F(W5498Test, TheFilteringDialogListsTheAmountsInTheFormsOrder) {
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  // The names are written out here and not taken from kAmounts, so a slip in that array cannot
  // hide a wrong order in the dialog.
  EXPECT_EQ(formtest::FilterDialogFields(*w, script).join('|').toStdString(),
            "IRA|Rollover|RothIRAConversion|Rechar|FairMarket|LifeInsurance|SEP|SIMPLE|"
            "RothIRA|Box12b|Box13a|Box14a|Box15a");
}

}  // namespace
}  // namespace w5498test
