// Tests of the 1099-MISC window's Tools: the corrected indicators over a range, filtering into
// VOID, account numbers (unique against the table, a failure undoing the whole run), the copy
// into the taxpayer database, Kill This File (also while another session has the table open),
// the ZIP-code lookup address and the user information.
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRegularExpression>
#include <QUrlQuery>
#include <stdexcept>

#include "platform/db/Database.h"
#include "taxchild/FormWindowTools.h"
#include "taxchild/ReportPrompts.h"
#include "taxchild/uFilterDialog.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/forms/1099misc/misc_fixture.h"

namespace misccmd {
namespace {

// Answers the range dialog with the returns whose ID lies between two positions of its list.
void ScriptRange(fvui::ScriptedPrompter& script, int from, int to, const QString& title) {
  // Only queues the answer; the lambda runs later, when the command opens its dialog. It captures
  // by value because from, to and title no longer exist by then.
  script.answerDialog(
      QDialog::Accepted,
      [=](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), title);
        // The cast is not checked at run time, so this script fits only a command whose next
        // dialog is the range dialog.
        auto& r = static_cast<TfmSelectRangeDlg&>(d);
        // The key field is chosen before the values are retrieved, so the list holds Counter
        // values. With returns numbered from 1 without gaps, a position in the list equals the ID.
        r.SelectKeyField("Counter");
        r.Retrieve();
        // Each click takes the row the list is standing on, so the cursor has to move before
        // FromClick and again before ToClick.
        r.ValueList().setRecNo(from);
        r.FromClick();
        r.ValueList().setRecNo(to);
        r.ToClick();
        // Built last, once both ends of the range are known.
        r.BuildRangeCondition();
      },
      "SelectRange");
}

using FlagMap = std::map<int, bool>;

// One command with the flags expected after it. The command is a pointer to member, so a single
// test body can drive each of the three menu handlers.
struct CorrectedCase {
  const char* name;
  void (TfvMISC::*command)();
  const char* title;
  FlagMap g, c;  // afterwards, by Counter
};

class MiscCorrectedTest : public MiscCommandTest,
                          public ::testing::WithParamInterface<CorrectedCase> {};

// Returns 1..5: G, C, neither, G, C. The range is IDs 2 to 4.
TEST_P(MiscCorrectedTest, ChangesOnlyTheReturnsOfTheRange) {
  const CorrectedCase& c = GetParam();
  AddReturns({With(kGood, {{"CorrectedG", true}}), With(kGood, {{"CorrectedC", true}}), kGood,
              With(kGood, {{"CorrectedG", true}}), With(kGood, {{"CorrectedC", true}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Queued before the command is called, because the dialog is opened and answered inside that
  // call.
  ScriptRange(script, 2, 4, QString(c.title) + " (1099-MISC - ABC)");
  (w->*c.command)();
  script.verify();
  EXPECT_EQ(Flags("CorrectedG"), c.g);
  EXPECT_EQ(Flags("CorrectedC"), c.c);
  // Both are states the command must leave behind it: a window still marked as updating, or with
  // its controls disabled, would not follow later edits.
  EXPECT_FALSE(w->BulkUpdating);
  EXPECT_FALSE(w->txForm->controlsDisabled());
  // The window shows the new values.
  w->txForm->first();
  // Return 1 lies outside the range, so its G flag stays true in each case. The lookup uses at()
  // because operator[] does not exist on a const map.
  EXPECT_EQ(w->txForm->fieldByName("CorrectedG").asBoolean(), c.g.at(1));

  // Cancelled: nothing changes.
  const FlagMap g = Flags("CorrectedG"), cc = Flags("CorrectedC");
  // Compared with a snapshot taken just before, since the first run has already changed the flags
  // from their starting values.
  script.answerDialog(QDialog::Rejected, {}, "SelectRange");
  (w->*c.command)();
  EXPECT_EQ(Flags("CorrectedG"), g);
  EXPECT_EQ(Flags("CorrectedC"), cc);
  script.verify();
}

// Setting one indicator does not replace the other. SetG on IDs 2 to 4 marks return 3, which had
// neither, but return 2 keeps its C and gets no G; SetC likewise leaves return 4 with G. Clear
// empties 2, 3 and 4, while 1 and 5 keep theirs.
INSTANTIATE_TEST_SUITE_P(
    Commands, MiscCorrectedTest,
    ::testing::Values(CorrectedCase{"Clear",
                                    &TfvMISC::muMainToolsClearCorrectedIndicatorsClick,
                                    "Clear \"Corrected\" Indicators",
                                    {{1, true}, {2, false}, {3, false}, {4, false}, {5, false}},
                                    {{1, false}, {2, false}, {3, false}, {4, false}, {5, true}}},
                      CorrectedCase{"SetG",
                                    &TfvMISC::muMainToolsSetCorrectedGIndicatorClick,
                                    "Set CORR(G) Indicators",
                                    {{1, true}, {2, false}, {3, true}, {4, true}, {5, false}},
                                    {{1, false}, {2, true}, {3, false}, {4, false}, {5, true}}},
                      CorrectedCase{"SetC",
                                    &TfvMISC::muMainToolsSetCorrectedCIndicatorClick,
                                    "Set CORR(C) Indicators",
                                    {{1, true}, {2, false}, {3, false}, {4, true}, {5, false}},
                                    {{1, false}, {2, true}, {3, true}, {4, false}, {5, true}}}),
    [](const ::testing::TestParamInfo<CorrectedCase>& info) {
      // The returned text becomes part of the test's name, so it must be unique within the suite
      // and hold only letters and digits.
      return std::string(info.param.name);
    });

// --- filtering ---------------------------------------------------------------------------------

struct FilterCase {
  // clearVoids and rentsBelow600 are independent switches of the dialog; voids holds the Void
  // flags expected afterwards, by Counter, whether the question was accepted or declined.
  const char* name;
  bool clearVoids;
  bool rentsBelow600;
  fvui::DialogResult answer;
  QString warning;
  FlagMap voids;
};

class MiscFilterTest : public MiscCommandTest, public ::testing::WithParamInterface<FilterCase> {};

// Returns: rents 100 (void), 700, 599.99, 600 (void).
TEST_P(MiscFilterTest, VoidsExactlyTheReturnsThatMeetTheConditions) {
  const FilterCase& c = GetParam();
  // 599.99 and 600 sit on either side of the limit. One void return meets the condition and the
  // other does not, which separates clearing from marking.
  AddReturns({With(kGood, {{"Rents", "100"}, {"Void", true}}), With(kGood, {{"Rents", "700"}}),
              With(kGood, {{"Rents", "599.99"}}), With(kGood, {{"Rents", "600"}, {"Void", true}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Capturing by reference works here because the dialog runs inside the menu call below, while c
  // is still in scope.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "1099-MISC - ABC Filtering Constraints");
    auto& f = static_cast<TfmFilterDialog&>(d);
    EXPECT_TRUE(f.lbFields->count() > 10);
    if (c.rentsBelow600) {
      f.SelectField("Rents");
      // Operator 0 has to behave as a strict "less than": in ClearThenRentsBelow600 the return
      // with 599.99 is marked and the one with exactly 600 is not.
      f.SetOperator(0);
      f.SetAmount("600");
      f.AcceptClick();
    }
    // Set in every case, also to false, so the result does not depend on the checkbox's initial
    // state.
    f.cbClearVoids->setChecked(c.clearVoids);
  });
  script.answer(c.answer, "Okay to proceed?");
  w->muMainToolsFilterRecordsClick();
  script.verify();
  // Exactly one text may contain the warning. The combined case expects both sentences in a single
  // message, joined by CR LF.
  EXPECT_TRUE(script.texts().filter(c.warning).size() == 1) << c.warning.toStdString();
  EXPECT_EQ(Flags("Void"), c.voids);
  EXPECT_FALSE(w->BulkUpdating);
}

// Marking alone does not clear: in RentsBelow600, return 4 stays void although 600 fails the
// condition. With clearing first, returns 1 and 4 both lose the flag, then 1 (100) and 3 (599.99)
// are marked, so 4 ends up not void. Declining leaves the starting flags 1 and 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiscFilterTest,
    ::testing::Values(
        FilterCase{"RentsBelow600",
                   false,
                   true,
                   fvui::DialogResult::Yes,
                   "Filtered records will be marked VOID!",
                   {{1, true}, {2, false}, {3, true}, {4, true}}},
        FilterCase{"ClearOnly",
                   true,
                   false,
                   fvui::DialogResult::Yes,
                   "All VOID indicators will be cleared!",
                   {{1, false}, {2, false}, {3, false}, {4, false}}},
        FilterCase{"ClearThenRentsBelow600",
                   true,
                   true,
                   fvui::DialogResult::Yes,
                   "All VOID indicators will be cleared!\r\nFiltered records will be marked VOID!",
                   {{1, true}, {2, false}, {3, true}, {4, false}}},
        FilterCase{"DeclinedChangesNothing",
                   true,
                   true,
                   fvui::DialogResult::No,
                   "Filtered records will be marked VOID!",
                   {{1, true}, {2, false}, {3, false}, {4, true}}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// --- account numbers ---------------------------------------------------------------------------

class MiscAssignTest : public MiscCommandTest {
 protected:
  // The seed source is shared beyond a single test, so a fixed seed set by one test would leak
  // into the next. A clock-based source is put back before the base class tears down.
  void TearDown() override {
    fvform::AccountNumberSeedSource() = [] {
      return static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
    };
    MiscCommandTest::TearDown();
  }
  // The numbers the tool draws after seeding with `seed`, in order.
  static QStringList Draws(quint32 seed, int count) {
    // This has to mirror the tool's drawing exactly: same generator, same exclusive bound and nine
    // digits padded with zeros, so 42 becomes 000000042. If the tool's way of drawing changes,
    // this must change with it, or the prepared collisions below no longer happen.
    QRandomGenerator g(seed);
    QStringList out;
    for (int i = 0; i < count; ++i)
      out << QStringLiteral("%1").arg(g.bounded(1000000000u), 9, 10, QLatin1Char('0'));
    return out;
  }
};

TEST_F(MiscAssignTest, OnlyNonVoidReturnsWithoutAnAccountGetOne) {
  // In Counter order: a lower-case name, an account to keep, a void return, a return without a
  // name, and an account made only of spaces.
  AddReturns({With(kGood, {{"Name1", "alice"}}), With(kGood, {{"Account", "KEEP"}}),
              With(kGood, {{"Void", true}}), With(kGood, {{"Name1", ""}}),
              With(kGood, {{"Name1", "BOB"}, {"Account", "  "}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Starting on the last return makes the position check meaningful: a tool that left the cursor
  // on the first row would show Counter 1, not 5.
  w->txForm->last();
  script.answer(fvui::DialogResult::Yes, "account number");
  w->muMainToolsAssignClick();
  script.verify();
  EXPECT_TRUE(script.texts().contains("Account assignment complete."));
  auto accounts = Column("Account");
  // The prefix is the first letter of the name in upper case, so "alice" gives A and nine digits.
  EXPECT_TRUE(QRegularExpression("^A\\d{9}$").match(accounts[1].toString()).hasMatch())
      << accounts[1].toString().toStdString();
  EXPECT_EQ(accounts[2].toString(), "KEEP");
  EXPECT_TRUE(accounts[3].toString().isEmpty());
  // Without a name there is no letter to put in front, so the account is the nine digits alone.
  EXPECT_TRUE(QRegularExpression("^\\d{9}$").match(accounts[4].toString()).hasMatch());
  // An account of only spaces counts as empty and is replaced.
  EXPECT_TRUE(QRegularExpression("^B\\d{9}$").match(accounts[5].toString()).hasMatch());
  // No stamps: the bulk posts skip the record checks.
  EXPECT_TRUE(Column("UpdateUser")[1].toString().isEmpty());
  // The window is back as it was: position, order, controls, meter.
  EXPECT_EQ(w->txForm->fieldByName("Counter").asInteger(), 5);
  EXPECT_FALSE(w->BulkUpdating);
  EXPECT_FALSE(w->txForm->controlsDisabled());
  EXPECT_FALSE(fvMain->Meter->isVisibleTo(fvMain));

  // Declined: nothing changes.
  script.answer(fvui::DialogResult::No, "account number");
  // Taken after the first run, so the numbers assigned there must also survive the declined one.
  const auto before = Column("Account");
  w->muMainToolsAssignClick();
  EXPECT_EQ(Column("Account"), before);
  script.verify();
}

TEST_F(MiscAssignTest, ANumberTheTableAlreadyHoldsIsDrawnAgain) {
  // A fixed seed makes the tool's draws predictable, so the test can place a collision in advance.
  fvform::AccountNumberSeedSource() = [] { return 4242u; };
  const QStringList draws = Draws(4242, 2);
  // Return 2 already holds J plus the first draw, so JOHN's first candidate is taken and he must
  // get the second. The holder is void, which shows that void returns' accounts count for
  // uniqueness too.
  AddReturns({With(kGood, {{"Name1", "JOHN"}}),
              With(kGood, {{"Account", "J" + draws[0]}, {"Void", true}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "account number");
  w->muMainToolsAssignClick();
  script.verify();
  EXPECT_EQ(Column("Account")[1].toString(), "J" + draws[1]);
}

TEST_F(MiscAssignTest, WhenNoUnusedNumberIsFoundTheWholeRunIsUndoneWithAClearMessage) {
  fvform::AccountNumberSeedSource() = [] { return 77u; };
  // ANN takes the first draw; every later draw for JOHN is already an account in the table.
  const QStringList draws = Draws(77, 1 + fvform::kAccountNumberDraws);
  std::vector<Values> rows = {With(kGood, {{"Name1", "ANN"}}), With(kGood, {{"Name1", "JOHN"}})};
  // Starts at 1 because draws[0] goes to ANN. The occupied accounts begin with J, so they block
  // JOHN but not ANN, and the void rows holding them receive no number themselves.
  for (int i = 1; i < draws.size(); ++i)
    rows.push_back(With(kGood, {{"Account", "J" + draws[i]}, {"Void", true}}));
  AddReturns(rows);
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "account number");
  Run([&] { w->muMainToolsAssignClick(); });
  script.verify();
  // The message names JOHN's ID, 2, as the return for which the draws ran out.
  EXPECT_EQ(script.texts().last(),
            "No unused account number could be found for ID # 2; no account numbers were "
            "assigned.");
  // ANN had already been given a number when JOHN failed, so an empty account here proves that the
  // run is one unit and not saved return by return.
  EXPECT_TRUE(Column("Account")[1].toString().isEmpty());  // ANN's number rolled back
  EXPECT_FALSE(w->BulkUpdating);
  EXPECT_FALSE(w->txForm->controlsDisabled());
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  // A transaction left open would take later edits into the failed run.
  EXPECT_FALSE(FVDM->ZADOVeroDoreBase.inTransaction());
  // The window is usable: a return can be added.
  w->muMainFileNewClick();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  // The new return is dropped again, so no unposted row is pending when the fixture is torn down.
  w->txForm->cancel();
}

// --- taxpayer database -------------------------------------------------------------------------

TEST_F(MiscCommandTest, UpdateTaxpayerDatabaseCopiesRecipientsWithATinAndAName) {
  // Return 1 is void yet is still copied; only a missing TIN (return 2) or a missing name (return
  // 3) keeps a recipient out.
  AddReturns({With(kGood, {{"TIN", "111000111"}, {"Name1", "FIRST ONE"}, {"Void", true}}),
              With(kGood, {{"TIN", ""}, {"TINType", "N/A"}, {"Name1", "NO TIN"}}),
              With(kGood, {{"TIN", "333000333"}, {"Name1", ""}}),
              With(kGood, {{"TIN", "444000444"}, {"Name1", "FOURTH"}, {"Street", "9 ELM"}})});
  fvdb::Table& r = FVDM->Recipient;
  if (!r.active()) r.open();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "taxpayer database");
  w->muMainToolsUpdateTaxpayerDatabaseClick();
  script.verify();
  EXPECT_TRUE(script.texts().contains("Update complete."));
  // The table was opened before the command ran, so it is refreshed before the copied recipients
  // are read.
  r.refresh();
  // Keyed by TIN, so the order of the rows does not matter, and comparing the whole map also
  // catches a recipient that should not have been copied.
  std::map<QString, QString> names;
  for (r.first(); !r.eof(); r.next())
    names[r.fieldByName("TIN").asString()] = r.fieldByName("Name1").asString();
  EXPECT_EQ(names,
            (std::map<QString, QString>{{"111000111", "FIRST ONE"}, {"444000444", "FOURTH"}}));
  EXPECT_FALSE(w->BulkUpdating);
}

// --- kill this file ----------------------------------------------------------------------------

TEST_F(MiscCommandTest, KillThisFileEmptiesTheTableAfterTheQuestion) {
  AddReturns({kGood, kGood, kGood});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The first round answers No and must leave the three returns in place; only then is the same
  // command confirmed.
  script.answer(fvui::DialogResult::No, "DELETE all of the selected client's returns");
  w->muMainToolsKillThisFileClick();
  EXPECT_EQ(ReturnCount(), 3);
  script.answer(fvui::DialogResult::Yes, "DELETE all of the selected client's returns");
  w->muMainToolsKillThisFileClick();
  script.verify();
  EXPECT_EQ(ReturnCount(), 0);
  // The table itself must still exist and be open again, since the window goes on working with it
  // after the returns are gone.
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.tableExists(TableName()));
  EXPECT_TRUE(w->txForm->active());
  EXPECT_FALSE(w->txForm->controlsDisabled());
  EXPECT_EQ(w->lbRecNo->text(), "File is empty");
}

TEST_F(MiscCommandTest, KillThisFileWhileAnotherUserHasTheTableOpenDeletesNothing) {
  AddReturns({kGood, kGood});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // A second connection to the same database file plays the other user. It carries its own session
  // ID, so it is told apart from the window's session.
  fvdb::Database other;
  other.setFileName(FVDM->ZADOVeroDoreBase.fileName());
  other.setPassword(FVDM->ZADOVeroDoreBase.password());
  other.setSessionId("{00000000-0000-0000-0000-00000000AB12}");
  other.connect(false);
  fvdb::Table theirs(other);
  theirs.setTableName(TableName());
  // Kept open until after the checks, because the open table is what makes the command refuse.
  theirs.open();
  // Answered Yes, so the returns survive because of the other session and not because the user
  // declined.
  script.answer(fvui::DialogResult::Yes, "DELETE all of the selected client's returns");
  Run([&] { w->muMainToolsKillThisFileClick(); });
  script.verify();
  EXPECT_EQ(script.texts().last(),
            "Unable to erase existing records. Table may be in use by another user.");
  EXPECT_EQ(ReturnCount(), 2);
  EXPECT_TRUE(w->txForm->active());
  // The window must also be back on its table with both rows, not merely have left the stored data
  // alone.
  EXPECT_EQ(w->txForm->recordCount(), 2);
  EXPECT_FALSE(w->txForm->controlsDisabled());
  // The table is closed before the connection it belongs to is dropped.
  theirs.close();
  other.disconnect();
}

// --- address verification and user information -------------------------------------------------

TEST_F(MiscCommandTest, AddressVerificationPutsTheApartmentInTheSecondLine) {
  // Street2 is blank, so address2 in the lookup can only come from the apartment.
  AddReturns({With(kGood, {{"Street2", ""}, {"Apartment", "4B"}, {"Zip", "62701"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainToolsAddressVerificationClick();
  ASSERT_EQ(opened.size(), 1);
  const QUrl url(opened.first());
  EXPECT_EQ(url.host(), "tools.usps.com");
  EXPECT_EQ(url.path(), "/go/ZipLookupResultsAction!input.action");
  const QUrlQuery q(url);
  EXPECT_EQ(q.queryItemValue("address2"), "4B");
  // Fully decoded so that the spaces in the street compare as plain text and not in their
  // URL-encoded form.
  EXPECT_EQ(q.queryItemValue("address1", QUrl::FullyDecoded), "1 MAIN ST");
  EXPECT_EQ(q.queryItemValue("city"), "SPRINGFIELD");
  EXPECT_EQ(q.queryItemValue("state"), "IL");
  EXPECT_EQ(q.queryItemValue("zip"), "62701");
  EXPECT_EQ(ReturnCount(), 1);
  // A double-click on the ZIP edit looks the same address up.
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the event before it returns, so the event can live on the stack and the
  // opened address can be checked at once.
  QCoreApplication::sendEvent(w->Control("edZip"), &twice);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened.last(), opened.first());
}

// A browser that cannot open the lookup page: Help > "United States Postal Service" opens the
// postal service's own page instead, and nothing in the table changes.
class MiscNoLookupTest : public MiscCommandTest {
 protected:
  // Replaces the browser opener in the options before the program starts. Only the ZIP lookup
  // address throws; any other address is recorded, so the fallback page can be seen.
  void BeforeStart() override {
    options.Main.OpenUrl = [this](const QString& url) {
      if (url.contains("ZipLookupResultsAction")) throw std::runtime_error("no browser");
      opened << url;
    };
  }
};

TEST_F(MiscNoLookupTest, AddressVerificationFallsBackToThePostalServicesPage) {
  AddReturns({kGood});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The expected page is taken from the Help menu instead of being written out here, so the test
  // holds if that address changes.
  fvMain->muMainHelpUSPS->trigger();  // the page the Help menu opens
  ASSERT_EQ(opened.size(), 1);
  // Removing the entry empties the list, so the comparison below sees only what the failed lookup
  // opened.
  const QString uspsPage = opened.takeFirst();
  w->muMainToolsAddressVerificationClick();
  EXPECT_EQ(opened, QStringList{uspsPage});
  EXPECT_EQ(ReturnCount(), 1);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
}

TEST_F(MiscCommandTest, UserInformationShowsTheStampsOrNotYetPosted) {
  // Turned off before the window opens, so the unposted return examined here comes from the New
  // command below.
  fvMain->Settings().AutoInsert = false;
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  SetFields(*w->txForm, kGood);
  auto labels = [](QDialog& d) {
    // The order matters to the checks at the end: index 0 is the creating user and index 1 the
    // creation date.
    auto& u = static_cast<TfmUserInfo&>(d);
    return QStringList{u.lbCreateUser->text(), u.lbCreateDate->text(), u.lbUpdateUser->text(),
                       u.lbUpdateDate->text()};
  };
  QStringList shown;
  // The texts are copied out while the dialog is open, since the labels belong to it.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) { shown = labels(d); });
  w->muMainFileUserInformationClick();
  // The return has its values but has not been saved, so each of the four stamps shows the
  // placeholder.
  EXPECT_EQ(shown, QStringList(4, "NOT YET POSTED"));
  w->muMainFileSaveChangesClick();
  // Stops the test if the save did not go through, because the second reading would then show an
  // unposted return again.
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) { shown = labels(d); });
  w->muMainFileUserInformationClick();
  script.verify();
  // The user can be compared with the stored field; the date varies from run to run, so it is only
  // required to be filled and no longer the placeholder.
  EXPECT_EQ(shown[0], w->txForm->fieldByName("CreateUser").asString());
  EXPECT_NE(shown[1], "NOT YET POSTED");
  EXPECT_FALSE(shown[1].isEmpty());
}

}  // namespace
}  // namespace misccmd
