// Tests of the 1099-A window: opening through the Forms menu with the borrower's and lender's
// captions, the save checks with their messages (the acquisition date first, before the TIN
// checks, also for a corrections client), a new return's defaults, the latest acquisition date
// the box accepts, totals with the 1096 figures and the verify lines of the form.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099a/fmA.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbSearchBox.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/FormLocate.h"
#include "tests/forms/common/form_typing.h"
#include "tests/forms/common/form_window_fixture.h"

namespace atest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A complete domestic borrower with an acquisition date.
const Values kGood = {{"TINType", "SSN"},       {"TIN", "123456789"},
                      {"Name1", "JOHN SMITH"},  {"Street", "1 MAIN ST"},
                      {"City", "SPRINGFIELD"},  {"State", "IL"},
                      {"Zip", "62701"},         {"Summary", true},
                      {"Account", "L-1"},       {"Acquired", QDate(2015, 3, 14)},
                      {"Description1", "HOUSE"}};

// Expected by the save cases and by the test of box one, so a change to the wording has to be made
// only here.
const QString kDateRequired = "Date of lender's acquisition or knowledge of abandonment required.";
// A null value that still has the date type. Set on a return it leaves the acquisition date
// without a value, which is not the same as a stored zero date.
const QVariant kNoDate = QVariant(QMetaType(QMetaType::QDate));

using AWindowTest = formtest::FormWindowTest<TfvA, &fvA, fi1099A>;

TEST_F(AWindowTest, FormsMenuOpensTheWindowWithTheBorrowersAndLendersCaptions) {
  ASSERT_TRUE(OpenFromFormsMenu());
  // The table name is the form's T004 followed by the id of the client, ABC in this fixture.
  EXPECT_EQ(fvA->txForm->tableName(), "T004ABC");
  EXPECT_TRUE(fvA->txForm->active());
  EXPECT_EQ(fvA->lbRecNo->text(), "File is empty");
  EXPECT_EQ(fvA->FormName, "1099-A");
  EXPECT_EQ(fvA->TypeOfReturn, "4");
  EXPECT_EQ(fvA->RecipientNoun, "borrower");
  EXPECT_EQ(fvA->windowTitle(), "1099-A - ABC");
  // Captions typed from the form.
  const std::vector<std::pair<const char*, const char*>> captions = {
      {"pnTIN", "BORROWER'S ID Number"},
      {"pnRecipientName", "BORROWER'S name"},
      {"pnDeliveryPoint", "USPS DP"},
      {"pnAcquired", "1 Date of lender's acquisition"},
      {"pnBalance", "2 Balance of principal out..."},
      {"pnFairMarket", "4 Fair market value "},
      {"pnResponsible", "5 Was borrower personally liable for repayment of the debt?"},
      {"pnDescription", "6 Description of property"},
      {"pnPayer", "LENDER'S name, street address, city, state, ZIP code, and telephone number"},
      {"pnPayerTIN", "LENDER'S Federal ID Number"}};
  // The box is asserted before its caption is read, since a name that is not on the form would
  // give a null pointer.
  for (const auto& [box, caption] : captions) {
    ASSERT_TRUE(fvA->Box(box)) << box;
    EXPECT_EQ(fvA->Box(box)->Caption(), caption) << box;
  }
  EXPECT_EQ(fvA->memoClientInformation->toolTip(), "Click here to edit LENDER information");
  // No CFSP, state, second TIN notice or FATCA boxes on this form.
  for (const char* n : {"coCFSP", "chFATCA", "chSecondTINNotice", "coPayerState1", "edState1Tax"})
    EXPECT_EQ(fvA->Control(n), nullptr) << n;
  // The cast also checks the kind of control: a plain text box under this name gives null and ends
  // the test here.
  auto* date = qobject_cast<fvui::DbDateEdit*>(fvA->Control("edAcquired"));
  ASSERT_TRUE(date);
  EXPECT_EQ(date->displayFormat(), "MM/DD/YYYY");
  QStringList order;
  for (QAction* a : fvA->muMainOrderBy->actions()) order << a->text();
  EXPECT_EQ(order.join("|").toStdString(),
            "Account|Apartment|Borrower Name|Name Control|Natural Order|Taxpayer ID|Zip Code");
  EXPECT_EQ(fvA->MenuItem("CFSP Exception Report"), nullptr);
  ASSERT_TRUE(fvA->MenuItem("IRSTAX File..."));
  // Asserted because first() on an empty list is not allowed.
  ASSERT_FALSE(ADescription().LocateColumns.isEmpty());
  EXPECT_EQ(ADescription().LocateColumns.first().Title, "Borrower's Name");
}

using formtest::SaveCase;

// Runs one save for each row of the table below. It builds on the window fixture, so each case
// gets a new window and file.
class ASaveTest : public AWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// kGood is passed along as the complete return. A row changes only the fields its case is about,
// so the message it gets can come only from those.
TEST_P(ASaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
// Used in the rows in which no question is expected.
const fvui::DialogResult kNone = fvui::DialogResult::None;

// The first flag is set in the rows for a corrections client and the second in those with a
// duplicate TIN. The number near the end is how many returns are on file afterwards, with one
// there beforehand: 2 when the save went through, 1 when it did not. Rows with two faults fix the
// order of the checks: an empty date together with an empty TIN must give the date message. The
// last value is the table's state, where Insert means that the refused return is still open for
// correction.
INSTANTIATE_TEST_SUITE_P(
    Cases, ASaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", 2, kBrowse},
        SaveCase{"DateRequired", With(kGood, {{"Acquired", kNoDate}}), false, false, kNone,
                 kDateRequired, 1, kInsert},
        SaveCase{"DateBeforeTheTinChecks", With(kGood, {{"Acquired", kNoDate}, {"TIN", ""}}), false,
                 false, kNone, kDateRequired, 1, kInsert},
        SaveCase{"DateBeforeTheRequiredFields", With(kGood, {{"Acquired", kNoDate}, {"Name1", ""}}),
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
        SaveCase{"NoDescriptionIsSaved",
                 With(kGood, {{"Description1", ""}, {"Balance", "0"}, {"FairMarket", "0"}}), false,
                 false, kNone, "", 2, kBrowse},
        SaveCase{"CorrectionsNeedGOrCBeforeTheDate", With(kGood, {{"Acquired", kNoDate}}), true,
                 false, kNone, "You must specify either a type \"G\" or type \"C\" correction.", 1,
                 kInsert},
        SaveCase{"CorrectionsStillNeedTheDate",
                 With(kGood, {{"CorrectedG", true}, {"Acquired", kNoDate}}), true, false, kNone,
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
                 kInsert},
        SaveCase{"DuplicateTinAbortDropsTheReturn", With(kGood, {{"TIN", "111223333"}}), false,
                 true, fvui::DialogResult::Abort, "Insert aborted at the user's request.", 1,
                 kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The message alone does not show where the user is sent, so this test looks at the focus after
// the refused save.
TEST_F(AWindowTest, AMissingDateFocusesBoxOne) {
  fvMain->Settings().AutoInsert = false;
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  NewAndSave(w, With(kGood, {{"Acquired", kNoDate}}));
  EXPECT_EQ(w->focusWidget(), w->Control("edAcquired"));
  // The refused save leaves the new return open in the table; cancel drops it before the window
  // goes away.
  w->txForm->cancel();
}

// The return already on file has the liable mark, both amounts and a second description line set,
// so a new return that copied them from it, instead of starting from its defaults, would fail.
TEST_F(AWindowTest, ANewReturnGetsTheDefaults) {
  AddReturns({With(kGood, {{"Responsible", true},
                           {"Balance", "100"},
                           {"FairMarket", "90"},
                           {"Description2", "LOT 4"}})});
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : {"Responsible", "CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // The amounts start as a real zero and not as an empty value, while the date below has to stay
  // empty so that the save check can ask for it.
  for (const char* f : {"Balance", "FairMarket"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  EXPECT_TRUE(t.fieldByName("Acquired").isNull());
  EXPECT_TRUE(t.fieldByName("Description1").asString().isEmpty());
  EXPECT_TRUE(t.fieldByName("Description2").asString().isEmpty());
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  // Only checked for being present, as the value is given out anew: each return gets a positive
  // BulkTinId and an RGuid.
  EXPECT_GT(t.fieldByName("BulkTinId").asInteger(), 0);
  EXPECT_FALSE(t.fieldByName("RGuid").asString().isEmpty());
  t.cancel();
}

using formtest::RetypeAndLeave;
using formtest::TypeInto;

// The limit is December 31 of the year after the reporting year, here 12/31/2016. Dates far in the
// past are accepted, as only the upper end is tested.
TEST_F(AWindowTest, BoxOneRefusesADateAfterTheYearFollowingTheReportingYear) {
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  auto* e = qobject_cast<QLineEdit*>(w->Control("edAcquired"));
  ASSERT_TRUE(e);
  struct Case {
    const char* typed;
    // What the field must hold after leaving the box, which is not always what was typed.
    QDate stored;  // invalid: no date
  };
  // The order matters, since all rows are typed into the same new return. The first date is
  // refused while the field is still empty, so it stays empty. The third is refused after
  // 12/31/2016 was accepted, so that date must remain. The first two rows are one day apart and
  // pin the limit exactly.
  const Case cases[] = {{"01/01/2017", QDate()},
                        {"12/31/2016", QDate(2016, 12, 31)},
                        {"06/30/2019", QDate(2016, 12, 31)},  // the date before stays
                        {"02/01/2014", QDate(2014, 2, 1)}};
  for (const Case& c : cases) {
    RetypeAndLeave(e, c.typed);
    const fvdb::Field& f = w->txForm->fieldByName("Acquired");
    if (c.stored.isValid()) {
      // Compared with the stored field and not with the text in the box, because the field is what
      // a save would write.
      EXPECT_EQ(f.asDate(), c.stored) << c.typed;
    } else {
      EXPECT_TRUE(f.isNull()) << c.typed;
    }
  }
  EXPECT_EQ(ALatestAcquisitionDate(), QDate(2016, 12, 31));
  w->txForm->cancel();

  // Saved while still in the box: the late date is not kept either.
  fvMain->Settings().AutoInsert = false;
  w->muMainFileNewClick();
  // Everything but the date is complete, so the missing date is the only reason left to refuse the
  // save.
  formtest::SetFields(*w->txForm, With(kGood, {{"Acquired", kNoDate}}));
  e->setFocus();
  // The text is typed without leaving the box, so the save itself has to deal with a late date
  // that has not been checked yet.
  TypeInto(e, "03/03/2018");
  // A refused save may end in SilentAbort after its message has been shown. It is caught here so
  // that the checks below can look at the message and at the number of returns.
  try {
    w->muMainFileSaveChangesClick();
  } catch (const fvui::SilentAbort&) {
  }
  // Asserted first because last() on an empty list is not allowed.
  ASSERT_FALSE(script.texts().isEmpty());
  EXPECT_EQ(script.texts().last(), kDateRequired);
  EXPECT_EQ(ReturnCount(), 0);
  w->txForm->cancel();
}

// Of the two returns only the second has a TIN that begins with 2, so the search shows whether the
// dialog moved the table, and the Edit state shows that its button did more than close it.
TEST_F(AWindowTest, EditInTheLocateDialogFocusesTheAcquisitionDate) {
  AddReturns({kGood, With(kGood, {{"TIN", "222334444"}, {"Name1", "ZOE BROWN"}})});
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& dialog = static_cast<fvui::DbLookupDialog&>(d);
        // The entry is found through the index name IX_TIN and not by a fixed position, so a new
        // search column does not break the test. value(i) gives an empty pair past the end of the
        // list, which matches nothing.
        QComboBox* by = dialog.searchByBox();
        for (int i = 0; i < by->count(); ++i) {
          if (fvform::LocateSearchIndexes(ADescription()).value(i).second == "IX_TIN") {
            by->setCurrentIndex(i);
            // setCurrentIndex does not send activated, which Qt reserves for a choice made by the
            // user, so the signal is sent by hand to let the dialog react.
            emit by->activated(i);
          }
        }
        // The box is filled and searched in two steps; one digit is enough, as 123456789 does not
        // begin with 2.
        dialog.searchBox()->setText("2");
        dialog.searchBox()->search();
        dialog.userButton(0)->click();
      },
      "LocateDialog");
  w->muMainFileLocateClick();
  script.verify();
  EXPECT_EQ(w->txForm->fieldByName("TIN").asString(), "222334444");
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  EXPECT_EQ(w->focusWidget(), w->Control("edAcquired"));
  w->txForm->cancel();
}

// Four returns on file for the totals and verify tests, each there for one rule: a plain one, one
// without the 1096 indicator, a void one with a large balance, and one that lacks TIN, account,
// date and description and has a negative fair market value.
class ATotalsTest : public AWindowTest {
 protected:
  // The base SetUp goes first, because the returns are added to the file of the client that it
  // prepares.
  void SetUp() override {
    AWindowTest::SetUp();
    AddReturns({
        With(kGood, {{"TIN", "100000001"}, {"Balance", "1000.25"}, {"FairMarket", "800"}}),
        With(
            kGood,
            {{"TIN", "100000002"}, {"Balance", "250"}, {"FairMarket", "0.75"}, {"Summary", false}}),
        With(kGood, {{"TIN", "999999999"}, {"Balance", "5000"}, {"Void", true}}),
        With(kGood, {{"TIN", ""},
                     {"Account", ""},
                     {"Acquired", kNoDate},
                     {"Description1", ""},
                     {"FairMarket", "-1"}}),
    });
  }
};

TEST_F(ATotalsTest, TotalsSumBothAmountsAndTheTinsWhileThe1096FiguresStayZero) {
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  // The question is answered with No, so the totals are shown without a print.
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // The void return is left out and the one without a TIN still counts, which makes 3. It adds
  // nothing to the hash: 100000001 + 100000002 = 200000003.
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->TinHash, 200000003);
  // 1000.25 + 250 = 1250.25, without the void 5000. The fair market values are 800 + 0.75 - 1 =
  // 799.75, so a negative amount is subtracted and not ignored.
  EXPECT_EQ(w->TotalsByColumn.value("Balance").toFixed(2), "1250.25");
  EXPECT_EQ(w->TotalsByColumn.value("FairMarket").toFixed(2), "799.75");
  // The 1096 amounts stay zero although the columns above have totals, because this form reports
  // no amounts on the 1096.
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "0.00");
  EXPECT_TRUE(script.texts().contains(
      "Total forms tallied = 3\r\rHash of TIN: 200000003\r\rReview totals in each box before "
      "clicking OK."));
  EXPECT_EQ(ReturnCount(), 4);

  // The quiet pass of the 1096 counts only the returns with the 1096 indicator.
  script.clear();
  // Notices are accepted without a queued answer in this pass, so the test does not depend on
  // which of them appear.
  script.setAcceptNotices(true);
  // Has to be set before the command. Of the three returns that are not void, the second has no
  // 1096 indicator, which leaves 2.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "0.00");
  script.verify();
}

TEST_F(ATotalsTest, VerifyPutsTheDateAndDescriptionLinesAfterTheNegativeAmounts) {
  SetClient({{"CFSP", true}});  // this form has no CFSP line even for a program client
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // All the lines belong to the fourth return, and their order is part of the test. The share of
  // missing TINs is 1 of 3, or 33.33%, so the void return is not in the count. The empty line sets
  // the closing remarks apart.
  const QStringList expected = {
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: Field \"FairMarket\" must not be negative",
      "ID # 4: Date is required",
      "ID # 4: A description should be supplied",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 33.33%",
  };
  QStringList lines = w->VerifyLines();
  // The client's own lines (this fixture's client has no address) come first.
  lines.removeIf([](const QString& l) { return l.contains("for client"); });
  // Joined into one text, so a failure shows both full lists and a missing, extra or misplaced
  // line can be seen at once.
  EXPECT_EQ(lines.join("\n").toStdString(), expected.join("\n").toStdString());
  script.verify();
}

}  // namespace
}  // namespace atest
