// Tests of the 1099-C window: opening through the Forms menu with the debtor's and creditor's
// captions, the save checks with their messages (the event date first, before the TIN checks,
// also for a corrections client), a new return's defaults, the event codes of box 6 and its
// caption while it has the focus, the latest event date the box accepts, totals with the 1096
// figures and the verify lines of the form.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099c/fmC.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_typing.h"
#include "tests/forms/common/form_window_fixture.h"

namespace ctest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic debtor with an event date.
const Values kGood = {{"TINType", "SSN"},       {"TIN", "123456789"},
                      {"Name1", "JOHN SMITH"},  {"Street", "1 MAIN ST"},
                      {"City", "SPRINGFIELD"},  {"State", "IL"},
                      {"Zip", "62701"},         {"Summary", true},
                      {"Account", "L-1"},       {"Canceled", QDate(2015, 3, 14)},
                      {"Description1", "CARD"}, {"ECode", "F"}};

// Shared by the save cases whose date is missing, so a change of the wording in the window is
// followed here once.
const QString kDateRequired = "You must supply the date of the identifiable event.";
// A null variant that still carries the QDate type. Laid over kGood with With, it takes the place
// of the date 3/14/2015 there, so the return differs from a complete one in that field alone.
const QVariant kNoDate = QVariant(QMetaType(QMetaType::QDate));

using CWindowTest = formtest::FormWindowTest<TfvC, &fvC, fi1099C>;

// Pins what the window takes from its form: table, title, the noun for the recipient, captions,
// controls and menu entries. The client's id ABC shows up both as the table name's suffix and in
// the title.
TEST_F(CWindowTest, FormsMenuOpensTheWindowWithTheDebtorsAndCreditorsCaptions) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fvC->txForm->tableName(), "T005ABC");
  EXPECT_TRUE(fvC->txForm->active());
  EXPECT_EQ(fvC->FormName, "1099-C");
  EXPECT_EQ(fvC->TypeOfReturn, "5");
  EXPECT_EQ(fvC->RecipientNoun, "debtor");
  EXPECT_EQ(fvC->windowTitle(), "1099-C - ABC");
  // Captions typed from the form.
  const std::vector<std::pair<const char*, const char*>> captions = {
      {"pnTIN", "DEBTOR'S ID Number"},
      {"pnRecipientName", "DEBTOR'S name"},
      {"pnBox1", "1 Date of identifiable event"},
      {"pnBox2", "2 Amount of debt discharged"},
      {"pnBox3", "3 Interest if included in box 2"},
      {"pnBox4", "4 Debt description"},
      {"pnBox5", "5 Was the debtor personally liable for repayment of the debt?"},
      {"pnBox6", "6 Event code"},
      {"pnBox7", "7 Fair market value"},
      {"pnPayer", "CREDITOR'S name, street address, city, state, ZIP code, and telephone number"},
      {"pnPayerTIN", "CREDITOR'S Federal ID Number"}};
  // The assertion on the box comes first because the next line calls through the pointer; a
  // missing panel ends the test with its name instead of crashing.
  for (const auto& [box, caption] : captions) {
    ASSERT_TRUE(fvC->Box(box)) << box;
    EXPECT_EQ(fvC->Box(box)->Caption(), caption) << box;
  }
  EXPECT_EQ(fvC->memoClientInformation->toolTip(), "Click here to edit CREDITOR information");
  // Controls that this form must not have. Control is expected to answer null for a name the
  // window lacks, so a control added by mistake fails here.
  for (const char* n : {"coCFSP", "chFATCA", "chSecondTINNotice", "coPayerState1", "edState1Tax"})
    EXPECT_EQ(fvC->Control(n), nullptr) << n;
  // The cast gives null for a missing control as well as for one of another class, so the
  // assertion after it checks the type too.
  auto* date = qobject_cast<fvui::DbDateEdit*>(fvC->Control("edCanceled"));
  ASSERT_TRUE(date);
  EXPECT_EQ(date->displayFormat(), "MM/DD/YYYY");
  auto* codes = qobject_cast<QComboBox*>(fvC->Control("coBox6"));
  ASSERT_TRUE(codes);
  QStringList items;
  for (int i = 0; i < codes->count(); ++i) items << codes->itemText(i);
  // The leading bar stands for an empty first entry, so a return can be left without a code; nine
  // letters follow it. The single joined string checks the entries, their order and their count
  // together.
  EXPECT_EQ(items.join("|").toStdString(), "|A|B|C|D|E|F|G|H|I");
  QStringList order;
  for (QAction* a : fvC->muMainOrderBy->actions()) order << a->text();
  EXPECT_EQ(order.join("|").toStdString(),
            "Account|Apartment|Debtor Name|Name Control|Natural Order|Taxpayer ID|Zip Code");
  EXPECT_EQ(fvC->MenuItem("CFSP Exception Report"), nullptr);
  ASSERT_TRUE(fvC->MenuItem("IRSTAX File..."));
  // Taking first() of an empty list is undefined in Qt, so the list must be known to have an entry
  // before the title is read.
  ASSERT_FALSE(CDescription().LocateColumns.isEmpty());
  EXPECT_EQ(CDescription().LocateColumns.first().Title, "Debtor's Name");
}

// With city, state and zip counted as one line, the first client fills three lines (name, street,
// city) and expects 10 points. The second fills five (two names, two streets, city) and expects 9.
TEST_F(CWindowTest, ThePayerBlockIsTenPointsForThreeOrFourLinesAndSmallerForMore) {
  struct Case {
    Values client;
    int points;
  };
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
       9},
  };
  // The client is set before the window opens, and the window is closed at the end of each round,
  // so no case sees the header of the one before it.
  for (const Case& c : cases) {
    SetClient(c.client);
    TfvC* w = OpenWindow();
    ASSERT_TRUE(w);
    w->RefreshPayerHeader();
    EXPECT_EQ(w->memoClientInformation->font().pointSize(), c.points);
    EXPECT_EQ(w->lbTelephone->font().pointSize(), c.points);
    CloseWindow();
  }
}

// The hint is built from three parts: this form's caption of the payer's number panel, the words
// of ownership with a line break, and the corporate name. A form with another caption would
// therefore show another hint.
TEST_F(CWindowTest, ACorporateOwnersHintNamesThePayersPanelAsThisFormCaptionsIt) {
  SetClient({{"CorporateApplies", true}, {"CorporateName1", "PARENT CO"}});
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->lbPayerFederalId->toolTip(),
            "CREDITOR'S Federal ID Number is owned by \r\nPARENT CO");
}

using formtest::SaveCase;

// Adds nothing but the parameter: TEST_P needs a fixture that has both the window helpers and
// WithParamInterface.
class CSaveTest : public CWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(CSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// The first flag is true in the cases for a corrections client, the second in those with a
// duplicate TIN. The number is 2 where the save goes through and ends in Browse, and 1 where it is
// refused and the row stays in Insert. Cases with two faults pin the order of the checks: without
// a date and a TIN, only the date's message is expected. For a corrections client the choice of G
// or C comes even before the date, the date is still required, and an empty name or street no
// longer stops the save.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", 2, kBrowse},
        SaveCase{"DateRequired", With(kGood, {{"Canceled", kNoDate}}), false, false, kNone,
                 kDateRequired, 1, kInsert},
        SaveCase{"DateBeforeTheTinChecks", With(kGood, {{"Canceled", kNoDate}, {"TIN", ""}}), false,
                 false, kNone, kDateRequired, 1, kInsert},
        SaveCase{"DateBeforeTheRequiredFields", With(kGood, {{"Canceled", kNoDate}, {"Name1", ""}}),
                 false, false, kNone, kDateRequired, 1, kInsert},
        SaveCase{"NoEventCodeOrDescriptionIsSaved",
                 With(kGood, {{"ECode", ""}, {"Description1", ""}}), false, false, kNone, "", 2,
                 kBrowse},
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
        SaveCase{"CorrectionsNeedGOrCBeforeTheDate", With(kGood, {{"Canceled", kNoDate}}), true,
                 false, kNone, "You must specify either a type \"G\" or type \"C\" correction.", 1,
                 kInsert},
        SaveCase{"CorrectionsStillNeedTheDate",
                 With(kGood, {{"CorrectedG", true}, {"Canceled", kNoDate}}), true, false, kNone,
                 kDateRequired, 1, kInsert},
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

TEST_F(CWindowTest, AMissingDateFocusesBoxOne) {
  fvMain->Settings().AutoInsert = false;
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  NewAndSave(w, With(kGood, {{"Canceled", kNoDate}}));
  // Qt's focusWidget tells which child of the window last got the focus, even while the window
  // itself is not active, so the check does not depend on the desktop.
  EXPECT_EQ(w->focusWidget(), w->Control("edCanceled"));
  // The refused save leaves the new row pending in Insert; cancelling drops it before the window
  // is torn down.
  w->txForm->cancel();
}

TEST_F(CWindowTest, ANewReturnGetsTheDefaults) {
  // A return already on file with none of these fields at its default. If a new return took over
  // values from the row that was current, the checks below would see them.
  AddReturns({With(kGood, {{"Liable", true},
                           {"Amount", "100"},
                           {"Interest", "5"},
                           {"FairMarket", "90"},
                           {"Description3", "LOT 4"}})});
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : {"Liable", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Amount", "Interest", "FairMarket"}) {
    // Zero and null are told apart: the amounts must hold a real zero, whereas the date further
    // down must be null, which is what the save check refuses.
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  EXPECT_TRUE(t.fieldByName("Canceled").isNull());
  for (const char* f : {"ECode", "Description1", "Description2", "Description3"})
    EXPECT_TRUE(t.fieldByName(f).asString().isEmpty()) << f;
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_GT(t.fieldByName("BulkTinId").asInteger(), 0);
  t.cancel();
}

// An event code imported in lower case is still the return's code after an edit in the
// window: the code list shows it and a save keeps it.
TEST_F(CWindowTest, AnImportedLowerCaseEventCodeSurvivesAnEdit) {
  AddReturns({With(kGood, {{"ECode", "b"}})});
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* codes = qobject_cast<QComboBox*>(w->Control("coBox6"));
  ASSERT_TRUE(codes);
  // The list shows the capital letter while the field goes on holding "b", as the last check of
  // this test confirms. Showing the code must not write it back.
  EXPECT_EQ(codes->currentText(), "B");
  w->txForm->edit();
  w->txForm->fieldByName("Name1").setAsString("JOHN Q SMITH");
  // A save may end by throwing SilentAbort. It is swallowed here because the state tells the
  // outcome: Browse means the edit was posted.
  try {
    w->muMainFileSaveChangesClick();
  } catch (const fvui::SilentAbort&) {
  }
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(w->txForm->fieldByName("ECode").asString(), "b");
}

TEST_F(CWindowTest, BoxSixAnnouncesItsHelpWhileFocusedEveryTime) {
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  QWidget* code = w->Control("coBox6");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->property("HelpContext").toInt(), 3620);
  EXPECT_EQ(w->Control("edCanceled")->property("HelpContext").toInt(), 458);
  // Several rounds show that the hint is put in and taken out cleanly; a caption that grew by the
  // hint each time would fail in the second round. The events are sent straight to the control, so
  // no real focus change is needed.
  for (int round = 0; round < 3; ++round) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(code, &in);
    EXPECT_EQ(w->Box("pnBox6")->Caption(), "6 Event code (F1 for Codes)") << round;
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(code, &out);
    EXPECT_EQ(w->Box("pnBox6")->Caption(), "6 Event code") << round;
  }
}

using formtest::RetypeAndLeave;

TEST_F(CWindowTest, BoxOneRefusesADateAfterTheYearFollowingTheReportingYear) {
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  auto* e = qobject_cast<QLineEdit*>(w->Control("edCanceled"));
  ASSERT_TRUE(e);
  struct Case {
    const char* typed;
    QDate stored;  // invalid: no date
  };
  // The cases run in order on one new return, and each starts from the date the last one left. The
  // first is a day too late and leaves the field null, the second is the latest day allowed, the
  // third is refused and keeps it, and the fourth shows that an earlier year is accepted.
  const Case cases[] = {{"01/01/2017", QDate()},
                        {"12/31/2016", QDate(2016, 12, 31)},
                        {"06/30/2019", QDate(2016, 12, 31)},  // the date before stays
                        {"02/01/2014", QDate(2014, 2, 1)}};
  for (const Case& c : cases) {
    RetypeAndLeave(e, c.typed);
    const fvdb::Field& f = w->txForm->fieldByName("Canceled");
    if (c.stored.isValid()) {
      EXPECT_EQ(f.asDate(), c.stored) << c.typed;
    } else {
      EXPECT_TRUE(f.isNull()) << c.typed;
    }
  }
  // The limit the box applies and the function's answer must agree: the last day of 2016.
  EXPECT_EQ(CLatestEventDate(), QDate(2016, 12, 31));
  w->txForm->cancel();
}

class CTotalsTest : public CWindowTest {
 protected:
  void SetUp() override {
    // The base fixture must be set up before returns can be added.
    CWindowTest::SetUp();
    AddReturns({
        With(kGood, {{"TIN", "100000001"},
                     {"Amount", "1000.25"},
                     {"Interest", "10"},
                     {"FairMarket", "800"}}),
        With(kGood,
             {{"TIN", "100000002"}, {"Amount", "250"}, {"FairMarket", "0.75"}, {"Summary", false}}),
        With(kGood, {{"TIN", "999999999"}, {"Amount", "5000"}, {"Void", true}}),
        With(kGood, {{"TIN", ""},
                     {"Account", ""},
                     {"Canceled", kNoDate},
                     {"ECode", ""},
                     {"Description1", ""},
                     {"Interest", "-1"},
                     {"FairMarket", "-2"}}),
        // Only the third line of the description: it is a description all the same.
        With(kGood, {{"TIN", "100000005"}, {"Description1", ""}, {"Description3", "AUTO"}}),
    });
  }
};

TEST_F(CTotalsTest, TotalsSumTheThreeAmountsAndTheAmountDischargedIsThe1096Total) {
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is scripted before the click because the question comes up while the click is being
  // handled.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // Four of the five returns count, as the void one is left out. The hash is 100000001 + 100000002
  // + 100000005 = 300000008, the empty TIN adding nothing. The amount is 1000.25 + 250, interest
  // 10 - 1 = 9, and fair market value 800 + 0.75 - 2 = 798.75, so negative amounts are subtracted
  // and not skipped.
  EXPECT_EQ(w->SummaryFormCount, 4);
  EXPECT_EQ(w->TinHash, 300000008);
  EXPECT_EQ(w->TotalsByColumn.value("Amount").toFixed(2), "1250.25");
  EXPECT_EQ(w->TotalsByColumn.value("Interest").toFixed(2), "9.00");
  EXPECT_EQ(w->TotalsByColumn.value("FairMarket").toFixed(2), "798.75");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1250.25");
  // Totalling only reads: all five returns, the void one included, are still on file.
  EXPECT_EQ(ReturnCount(), 5);

  // The quiet pass of the 1096 counts only the returns with the 1096 indicator.
  script.clear();
  script.setAcceptNotices(true);
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  // The second return has Summary false, so its 250 drops out and three returns with 1000.25
  // remain.
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1000.25");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  script.verify();
}

TEST_F(CTotalsTest, VerifyPutsTheDateCodeAndDescriptionLinesAfterTheNegativeAmounts) {
  SetClient({{"CFSP", true}});  // this form has no CFSP line even for a program client
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // All lines for a return concern the fourth, which lacks its TIN, account, date, code and
  // description and has two negative amounts. The fifth draws none, since its third description
  // line is enough. One missing TIN among the four returns that are not void gives 25.00%.
  const QStringList expected = {
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: Field \"Interest\" must not be negative",
      "ID # 4: Field \"FairMarket\" must not be negative",
      "ID # 4: Date is required",
      "ID # 4: An identifiable event code is required",
      "ID # 4: A description should be supplied",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 25.00%",
  };
  QStringList lines = w->VerifyLines();
  // Lines that name the client are dropped before comparing; the order of the others is still
  // checked in full.
  lines.removeIf([](const QString& l) { return l.contains("for client"); });
  EXPECT_EQ(lines.join("\n").toStdString(), expected.join("\n").toStdString());
  script.verify();
}

}  // namespace
}  // namespace ctest
