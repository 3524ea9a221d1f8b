// Tests of the 1099-G window: opening through the Forms menu, its boxes in tab order with
// their captions, a new return's defaults, the save checks with their messages (the box-3 rule
// among them), box 3's accepted years, the filer's-use box, totals with the 1096 figures and
// the order of the verify lines.
#include <QAbstractButton>
#include <QAction>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "tests/forms/1099g/g_fixture.h"

namespace gwindowtest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;
using gtest_fixture::kGood;

using GWindowTest = gtest_fixture::GTest;

// Opens the window by the user's way through the menu with no returns stored, then checks the
// texts and names that set this form apart. The table name is the prefix T00F followed by the
// client id ABC.
TEST_F(GWindowTest, FormsMenuOpensTheWindowOnItsTable) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvG->txForm->tableName(), "T00FABC");
  EXPECT_TRUE(fvG->txForm->active());
  EXPECT_EQ(fvG->lbRecNo->text(), "File is empty");
  EXPECT_EQ(fvG->FormName, "1099-G");
  EXPECT_EQ(fvG->TypeOfReturn, "F");
  EXPECT_EQ(fvG->RecipientNoun, "recipient");
  EXPECT_EQ(fvG->windowTitle(), "1099-G - ABC");
  EXPECT_EQ(fvG->FormPasswordColumn(), "PasswordF");
  EXPECT_EQ(fvG->Box("pnPayerTIN")->Caption(), "PAYER'S Federal ID Number");
  EXPECT_EQ(fvG->Box("pnTIN")->Caption(), "RECIPIENT'S ID Number");
  EXPECT_EQ(fvG->lbFormType->text(), "1099-G");
  bool titles = false, omb = false;
  // The labels are searched by their text among all children, so the test does not depend on their
  // object names or places.
  for (QLabel* l : fvG->findChildren<QLabel*>()) {
    titles = titles || l->text() == "Certain\nGovernment\nPayments";
    omb = omb || l->text() == "OMB No. 1545-0120";
  }
  EXPECT_TRUE(titles);
  EXPECT_TRUE(omb);
  // No B-notices on this form; Verify has no shortcut; the IRSTAX item's caption.
  EXPECT_EQ(fvG->pnBNotices, nullptr);
  // Stops here if the item is missing, because the next line uses the pointer.
  ASSERT_TRUE(fvG->MenuItem("Verify..."));
  EXPECT_TRUE(fvG->MenuItem("Verify...")->shortcut().isEmpty());
  EXPECT_TRUE(fvG->MenuItem("IRSTAX File..."));
  QStringList order;
  for (QAction* a : fvG->muMainOrderBy->actions()) order << a->text();
  EXPECT_TRUE(order.contains("Recipient Name"));
}

TEST_F(GWindowTest, TheFormsBoxesInTabOrderWithTheirCaptions) {
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  struct BoxCase {
    const char* control;
    const char* caption;  // of the box that holds the control
  };
  // The rows stand in the expected tab order, so the table serves both the caption check and the
  // focus check. A new box must be put in at its tab position, not at the end.
  const BoxCase boxes[] = {
      {"coCFSP", "CFSP"},
      {"edDeliveryPoint", "USPS DP"},
      {"chForeign", "Foreign"},
      {"edBox1", "1 Unemployment\ncompensation"},
      {"edBox2", "2 State or local income tax\nrefunds, credits, or offsets"},
      {"edBox3", "3 Box 2 is for tax year"},
      {"edBox4", "4 Federal income tax withheld"},
      {"edBox5", "5 RTAA payments"},
      {"edBox6", "6 Taxable grants"},
      {"edBox7", "7 Agriculture payments"},
      {"chBox8", "8 Check if box 2 is"},
      {"edBox9", "9 Market gain"},
      {"edBlankBox", "For filer's use"},
      {"coPayerState1", "10a ST #1"},
      {"rzPayerState1ID", "10b State #1 ID number"},
      {"edState1Tax", "11 State #1 tax withheld"},
      {"coPayerState2", "10a ST #2"},
      {"rzPayerState2ID", "10b State #2 ID number"},
      {"edState2Tax", "11 State #2 tax withheld"},
  };
  QStringList expectedChain;
  for (const BoxCase& b : boxes) {
    QWidget* c = w->Control(b.control);
    ASSERT_TRUE(c) << b.control;
    TTaxPanel* panel = nullptr;
    // Climbs from the control to the nearest enclosing tax panel, since a control need not be a
    // direct child of its box. The loop ends at the first panel or, when there is none, at the top
    // with a null that the next check reports.
    for (QWidget* p = c->parentWidget(); p && !panel; p = p->parentWidget())
      panel = qobject_cast<TTaxPanel*>(p);
    ASSERT_TRUE(panel) << b.control;
    EXPECT_EQ(panel->Caption(), b.caption) << b.control;
    // Only controls that Tab can reach are expected in the chain, so the state-ID labels are left
    // out here although their captions are checked.
    if (c->focusPolicy() & Qt::TabFocus) expectedChain << b.control;
  }
  // The state-ID labels take no focus; the rest follow one another in the focus chain.
  EXPECT_FALSE(w->Control("rzPayerState1ID")->focusPolicy() & Qt::TabFocus);
  QStringList chain;
  // Qt's focus chain is a ring, so the walk ends when it comes back to the window. Widgets that
  // are not in the table are passed over and a repeated name is taken once, which leaves just the
  // order of the listed boxes.
  for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
    if (expectedChain.contains(c->objectName()) && !chain.contains(c->objectName()))
      chain << c->objectName();
  EXPECT_EQ(chain, expectedChain);
  auto* box8 = qobject_cast<QAbstractButton*>(w->Control("chBox8"));
  ASSERT_TRUE(box8);
  // The phrase is split between two widgets: the panel caption says "8 Check if box 2 is" and the
  // check box's own text finishes it.
  EXPECT_EQ(box8->text(), "trade or business\nincome .  .  .  .  .  .  .");
}

TEST_F(GWindowTest, ANewReturnGetsEveryDefault) {
  // The stored return differs from the defaults on purpose. kGood has the type SSN, so the EIN
  // found later must come from this return, while its year 2013 and its box 8 mark must not be
  // carried over.
  AddReturns({With(kGood, {{"TINType", "EIN"}, {"Box3", "2013"}, {"Box8", true}})});
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");  // carried from the last return
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign", "Box8"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // An amount has to be a real zero: a null would also read as zero, so both the null state and
  // the stored value are checked.
  for (const char* f : {"Box1", "Box2", "Box4", "Box5", "Box6", "Box7", "Box9", "BlankBox",
                        "State1Tax", "State2Tax"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  EXPECT_TRUE(t.fieldByName("Box3").asString().isEmpty());
  EXPECT_GE(t.fieldByName("BulkTinId").asInteger(), 1);
  // Drops the unfinished insert so that the window is not torn down with an open edit.
  t.cancel();
}

using formtest::SaveCase;

// Joins the window fixture with a SaveCase parameter, so each row of the table below becomes a
// test with its own set-up.
class GSaveTest : public GWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// One body serves all rows; kGood is handed over as the base return beside the row's own values.
TEST_P(GSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;
// Shared by the rows in which box 2 is above zero and box 3 gives no year.
const QString kYearMessage = "Enter the tax year for the amount in box 2.";

// The last two values tell how a save ended: 2 with Browse means stored, 1 with Insert means
// refused with the entry still open, and 1 with Browse means dropped. The first flag is set in the
// correction rows, the second in the duplicate-TIN rows. For the year rule 0.01 is enough to need
// a year, 0 and -5 are not, and four blanks count as no year. A missing name is reported before a
// missing year; a correction skips the name but not the year. Row names become test names, so they
// must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, GSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.", 1, kInsert},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.", 1, kInsert},
        SaveCase{"NAWithoutTin", With(kGood, {{"TINType", "N/A"}, {"TIN", ""}}), false, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", 1, kInsert},
        SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", 1, kInsert},
        SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", 1, kInsert},
        SaveCase{"ForeignNeedsNoState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}),
                 false, false, kNone, "", 2, kBrowse},
        SaveCase{"RefundWithoutYear", With(kGood, {{"Box2", "0.01"}}), false, false, kNone,
                 kYearMessage, 1, kInsert},
        SaveCase{"RefundWithBlankYear", With(kGood, {{"Box2", "250"}, {"Box3", "    "}}), false,
                 false, kNone, kYearMessage, 1, kInsert},
        SaveCase{"RefundWithYear", With(kGood, {{"Box2", "250"}, {"Box3", "2014"}}), false, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"NoRefundNeedsNoYear", With(kGood, {{"Box2", "0"}, {"Box1", "900"}}), false, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"NegativeRefundNeedsNoYear", With(kGood, {{"Box2", "-5"}}), false, false, kNone,
                 "", 2, kBrowse},
        SaveCase{"NameCheckedBeforeTheYear", With(kGood, {{"Name1", ""}, {"Box2", "5"}}), false,
                 false, kNone, "Field \"Name Line 1\" requires input.", 1, kInsert},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", 1, kInsert},
        SaveCase{"CorrectionsSkipRequiredFields",
                 With(kGood, {{"CorrectedC", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 kNone, "", 2, kBrowse},
        SaveCase{"CorrectionsStillNeedTheYear",
                 With(kGood, {{"CorrectedG", true}, {"Name1", ""}, {"Box2", "5"}}), true, false,
                 kNone, kYearMessage, 1, kInsert},
        SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", 2, kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kInsert},
        SaveCase{"DuplicateTinAbortDropsTheReturn", With(kGood, {{"TIN", "111223333"}}), false,
                 true, fvui::DialogResult::Abort, "Insert aborted at the user's request.", 1,
                 kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(GWindowTest, BoxThreeTakesOnlyTheYearsItAcceptsAndSaysSoInItsHint) {
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* e = qobject_cast<QLineEdit*>(w->Control("edBox3"));
  ASSERT_TRUE(e);
  ASSERT_TRUE(e->validator());
  struct YearCase {
    const char* text;
    bool accepted;
  };
  // Both ends of the range, 2004 and 2014, are tried together with the years just outside, 2003
  // and 2015. "20a" shows that a letter is refused before four characters are in.
  for (const YearCase& c : {YearCase{"2004", true}, YearCase{"2009", true}, YearCase{"2014", true},
                            YearCase{"2015", false}, YearCase{"2003", false},
                            YearCase{"1999", false}, YearCase{"20a", false}}) {
    // QValidator::validate takes the text and the cursor position by reference and may change
    // them, so it is given local copies.
    QString t = QString::fromLatin1(c.text);
    int pos = t.size();
    EXPECT_EQ(e->validator()->validate(t, pos) == QValidator::Acceptable, c.accepted) << c.text;
    if (!c.accepted) {
      // Invalid is stricter than not acceptable. A line edit refuses typing that leads to Invalid,
      // but lets an Intermediate text stand, so a wrong year could otherwise remain in the box.
      EXPECT_EQ(e->validator()->validate(t, pos), QValidator::Invalid) << c.text;
    }
  }
  EXPECT_EQ(e->toolTip(), "Valid range: 2004 through 2014~(if applicable)");
}

TEST_F(GWindowTest, TheFilerUseBoxShowsItsHelpKeyWhileFocusedAndItsPrintedText) {
  struct InterestCase {
    const char* amount;
    const char* text;
  };
  // The text appears for amounts above zero and below 1000: 999.99 prints and 1000 gives nothing.
  // The zero before the decimal point is dropped, as in .50. The amount 0.004 is still above zero,
  // so it prints, rounded to .00, while 0 and -3 leave the text empty.
  const InterestCase cases[] = {{"12.5", "INTEREST 12.50"},
                                {"0.5", "INTEREST .50"},
                                {"999.99", "INTEREST 999.99"},
                                {"1000", ""},
                                {"1234.56", ""},
                                {"0", ""},
                                {"-3", ""},
                                {"0.004", "INTEREST .00"}};
  std::vector<Values> rows;
  int n = 0;
  for (const InterestCase& c : cases)
    rows.push_back(With(kGood, {{"TIN", QString("1000000%1").arg(++n, 2, 10, QChar('0'))},
                                {"BlankBox", c.amount}}));
  AddReturns(rows);
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  // The loop below walks the cases and the table side by side, so the returns must come in the
  // order in which they were added.
  w->SetOrderBy("IX_DEFAULT");
  w->txForm->first();
  for (const InterestCase& c : cases) {
    EXPECT_EQ(w->txForm->fieldByName("PMailBlankBox").asString(), c.text) << c.amount;
    w->txForm->next();
  }

  QWidget* edit = w->Control("edBlankBox");
  ASSERT_TRUE(edit);
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  // The focus events are sent straight to the control, so the test does not need the window to be
  // active. sendEvent returns only after the event is handled, so the caption can be read at once
  // and the event may live on the stack.
  QCoreApplication::sendEvent(edit, &in);
  EXPECT_EQ(w->Box("pnForFilerUse")->Caption(), "For filer's use (F1 for Help)");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(edit, &out);
  EXPECT_EQ(w->Box("pnForFilerUse")->Caption(), "For filer's use");
}

TEST_F(GWindowTest, ThePayersStateIdsAreShownWithoutSurroundingBlanks) {
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  // The state ids belong to the client, not to the return, and are stored before the window opens.
  // CA has blanks on both sides and AZ has none, so trimming is tested along with an id that must
  // stay as it is.
  for (const auto& [state, id] : {std::pair{"CA", "  CA-77 "}, std::pair{"AZ", "AZ-1"}}) {
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString(state);
    csid.fieldByName("StateID").setAsString(id);
    csid.post();
  }
  // The return names only the two states; the numbers read below are found through the client id
  // and the state.
  AddReturns({With(kGood, {{"State1", "CA"}, {"State2", "AZ"}})});
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("PayerState1Number").asString(), "CA-77");
  EXPECT_EQ(w->txForm->fieldByName("PayerState2Number").asString(), "AZ-1");
}

// Stores four returns that separate the counting rules: one with all the amounts, one not marked
// for the 1096, one void, and one with a single cent in box 6. The large amounts of the void
// return, 5000 and 500, would stand out in any total that took it in.
class GTotalsTest : public GWindowTest {
 protected:
  void SetUp() override {
    GWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "STATE OF ILLINOIS"},
               {"Street1", "1 CAPITOL SQ"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"}});
    AddReturns({
        With(kGood, {{"TIN", "100000001"},
                     {"Box1", "1200.00"},
                     {"Box2", "300.25"},
                     {"Box3", "2014"},
                     {"Box4", "120.00"},
                     {"Box5", "10"},
                     {"Box6", "20"},
                     {"Box7", "30"},
                     {"Box9", "40"},
                     {"BlankBox", "5.50"},
                     {"State1Tax", "7"},
                     {"State2Tax", "3"},
                     {"Account", "A1"}}),
        With(kGood, {{"TIN", "100000002"},
                     {"Box1", "99.99"},
                     {"Box4", "9.99"},
                     {"Summary", false},
                     {"Account", "A2"}}),
        With(kGood, {{"TIN", "100000003"}, {"Box1", "5000"}, {"Box4", "500"}, {"Void", true}}),
        With(kGood, {{"TIN", "100000004"}, {"Box6", "0.01"}, {"Account", "A4"}}),
    });
  }
};

TEST_F(GTotalsTest, TotalsCountSumHashAndGiveTheFigures1096Takes) {
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer must be waiting before the click, because the totals run asks its question while it
  // is still working.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // Four returns less the void one.
  EXPECT_EQ(w->SummaryFormCount, 3);
  // 100000001 + 100000002 + 100000004; the void return's 100000003 is left out.
  EXPECT_EQ(w->TinHash, 300000007);
  const std::map<QString, QString> sums = {
      {"Box1", "1299.99"},   {"Box2", "300.25"},   {"Box4", "129.99"}, {"Box5", "10.00"},
      {"Box6", "20.01"},     {"Box7", "30.00"},    {"Box9", "40.00"},  {"BlankBox", "5.50"},
      {"State1Tax", "7.00"}, {"State2Tax", "3.00"}};
  // The size is compared too, so a column summed beyond these ten, such as the year in box 3,
  // would fail the test.
  EXPECT_EQ(w->TotalsByColumn.size(), int(sums.size()));
  for (const auto& [column, sum] : sums)
    EXPECT_EQ(w->TotalsByColumn.value(column).toFixed(2), sum) << column.toStdString();
  // 120.00 + 9.99: the return without the Summary mark still counts in this first pass.
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "129.99");
  // No box of the form goes into the 1096 total amount.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "0.00");
  // Totalling must leave the table as it was, with the void return still stored and no edit open.
  EXPECT_EQ(ReturnCount(), 4);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_TRUE(script.texts().join("|").contains("Total forms tallied = 3"));

  // The 1096 pass counts only returns marked for it.
  w->QuietTotals = true;
  // No answer is scripted for this pass. The second return has Summary off, so the count falls
  // from 3 to 2 and the tax from 129.99 to 120.00.
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "120.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "0.00");
  script.verify();
}

TEST_F(GTotalsTest, VerifyPutsCfspThenNegativesThenTheTaxYearThenTheAccount) {
  // The client takes part in CFSP, which is what brings up the first line for returns that have no
  // code.
  SetClient({{"CFSP", true}});
  // These follow the four returns of the set-up, so they become ID 5 and ID 6. The first has two
  // negative amounts and no code, year or account; the second has a code but neither year nor
  // account.
  AddReturns({With(kGood, {{"TIN", "100000005"}, {"Box2", "-4"}, {"State1Tax", "-1"}}),
              With(kGood, {{"TIN", "100000006"}, {"Box2", "12"}, {"CFSP", "CA"}})});
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // ID 3 is void and has no line. ID 6 has its code, so its lines begin with the year. IDs 1, 2
  // and 4 have accounts and lack only the code. ID 5 shows the full order, and its -4 in box 2
  // asks for a year here, although the save check lets a negative refund pass without one.
  const QStringList expected = {
      "ID # 1: A Combined Federal State Code (CFSP) may be required",
      "ID # 2: A Combined Federal State Code (CFSP) may be required",
      "ID # 4: A Combined Federal State Code (CFSP) may be required",
      "ID # 5: A Combined Federal State Code (CFSP) may be required",
      "ID # 5: Field \"Box2\" must not be negative",
      "ID # 5: Field \"State1Tax\" must not be negative",
      "ID # 5: Tax year is required",
      "ID # 5: IRS may require an account number (see the 'Tools' menu)",
      "ID # 6: Tax year is required",
      "ID # 6: IRS may require an account number (see the 'Tools' menu)",
  };
  EXPECT_EQ(w->VerifyLines(), expected);
  // Six returns are stored and one is void; returns with no complaint would count here as well.
  EXPECT_EQ(w->VerifyNonVoidCount, 5);
  script.verify();
}

}  // namespace
}  // namespace gwindowtest
