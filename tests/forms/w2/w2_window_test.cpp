// The W-2 window as a user reaches it: Forms > W-2 opens it with the menus of its written menu
// table, a new W-2 starts with its defaults (state 1 from the client when the client is taxable
// there, local types "D"), the save checks stop a return with their exact messages, the
// calculated fields (SSN placeholder, name line, PDF stems, New Jersey's FLI plan), the kind of
// payer, FICA through F6 and for all employees, control numbers and the W-3 figures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "controls/TaxPanel.h"
#include "forms/w2/StateLocal.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/HintText.h"
#include "platform/ui/SilentAbort.h"
#include "printing/DotMatrixDlg.h"
#include "printing/GDIDlg.h"
#include "printing/PageTargets.h"
#include "printing/FormPrintDlg.h"
#include "printing/LaserDlg.h"
#include "shell/Main.h"
#include "dialogs/ErrorLog.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2windowtest {
namespace {

using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;
using fvdb::DatasetState;
using fvui::DialogResult;

// A return that passes the save checks as it stands. Tests lay their own values over it with With,
// so a case such as {"LastName", ""} differs from a savable return in that one field. Summary is
// true, which puts the return among those counted by W3Totals(true).
const Values kGood = {{"TINType", "SSN"}, {"Summary", true}, {"TIN", "123456789"},  {"FirstName", "Jane"}, {"LastName", "Doe"},
                      {"Street", "1 Main St"}, {"City", "Fresno"},  {"State", "CA"},
                      {"Zip", "93650"}};

// Puts one state id entry for the active client straight into the shared Csid table, opening it on
// first use. Nothing here removes the row, so a test that loops over cases has to delete it
// itself. A window that is already open takes the entry up through RefreshPayerHeader, as the
// payer heading test shows.
void AddCsid(const QString& state, const QString& id, bool taxable) {
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  csid.append();
  // Ties the entry to the client of the open window; the State field below is what a return's
  // State1 or State2 is matched with.
  csid.fieldByName("ClientID").setAsString(::ActiveClientId);
  csid.fieldByName("State").setAsString(state);
  csid.fieldByName("StateID").setAsString(id);
  // The taxable mark. With it off the id is still found for hints and plan numbers, but a new
  // return no longer takes the state as its State1.
  csid.fieldByName("StateIndicator").setAsBoolean(taxable);
  csid.post();
}

// Works on the one W-2 window and the tables of client ABC. The helpers drive the window through
// its menu handlers and click slots, and the prompts it raises are answered by the script object,
// so an answer has to be queued before the command that asks for it.
class W2WindowTest : public formtest::FormWindowTest<TfvW2, &fvW2, fiW2> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    // Client values the tests count on unless they set others: FICA can be computed (employer type
    // "R" with the compute mark on), and the EIN 987654321 is the one that the payer label shows
    // as "98-7654321". SetClient in a test body replaces single values before the window opens.
    SetClient({{"W2ComputeFICA", true}, {"W2TypeOfEmployer", "R"}, {"TIN", "987654321"},
               {"TINType", "EIN"}});
  }
  // Runs the File and Tools menu handlers before the lookup, as opening the menus would, so the
  // enabled state read from the action belongs to the present table state. The result is null when
  // no item has the caption.
  QAction* Item(TfvW2* w, const QString& caption) {
    w->muMainFileClick();
    w->muMainToolsClick();
    return w->MenuItem(caption);
  }
  // Looks the item up and triggers it, failing when it is absent or disabled. The ASSERT lines
  // return from this helper and not from the test, so the caller runs on after such a failure; its
  // own checks on the script or the table still matter.
  void Trigger(TfvW2* w, const QString& caption) {
    QAction* a = Item(w, caption);
    ASSERT_TRUE(a) << caption.toStdString();
    ASSERT_TRUE(a->isEnabled()) << caption.toStdString();
    // A command may end itself by throwing SilentAbort, for instance after a question is declined.
    // That counts as a normal end here; any other exception still reaches the test.
    try {
      a->trigger();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // Closes the window and its MDI frame (a test that opens the window again and again).
  void CloseWindowAndFrame() {
    // CloseWindow comes first, so the form goes through its own closing before the frame around it
    // is deleted.
    CloseWindow();
    // subWindowList returns a list of its own, so deleting the frames does not disturb the loop
    // over it.
    if (fvMain->MdiArea())
      for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    // Lets events posted during the closing be handled before the next case opens a new window.
    QCoreApplication::processEvents();
  }
  // Reads a money field as text with two decimals, so amounts are compared exactly and a failure
  // shows them as money. A field without an amount is expected as "0.00".
  static QString Money(fvdb::Dataset& t, const char* f) {
    return t.fieldByName(f).asCurrency().toFixed(2);
  }
};

TEST_F(W2WindowTest, FormsMenuOpensTheWindowWithItsMenus) {
  // Goes through the Forms menu, where the other tests call OpenWindow, so the menu entry itself
  // is covered too.
  TfvW2* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  // The table name ends in the client's id. The raw SQL of the later tests depends on this name.
  EXPECT_EQ(w->txForm->tableName(), "T0W2ABC");
  EXPECT_EQ(w->windowTitle(), "W-2 - ABC");
  EXPECT_EQ(w->RecipientNoun, "employee");
  // The menu items of the window, typed from its written menu table (captions without "&").
  const QStringList items = {
      "Client ID + Form", "User Information", "Simple EFile Instructions",
      "Missing TIN Register", "New", "Locate...", "Delete...", "Totals", "Compute FICA", "Save",
      "Cancel", "ASCII Text File...", "Roll Forward Prior Year...", "Another Client's W-2s...",
      "W2REPORT (EFW2) File...",
      "Export...", "Backup...", "Restore...", "Electronic Reporting...", "Print Forms...",
      "Print Forms for Selected Record...", "Print and Mail...", "Control Report",
      "Register Listing", "Exit this Form", "Set Password...", "Clear Password...",
      "Clear Print Indicators...", "Set Print Indicators...", "Clear VOID Indicators...",
      "Set VOID Indicators...", "Clear W-3 Indicators...", "Set W-3 Indicators...",
      "Clear Efile Indicators...", "Set Efile Indicators...", "Print Window...",
      "Kill This File...", "Filtering...", "Address Verification", "Assign Control Numbers...",
      "Compute FICA for All Employees...", "Update Taxpayer Database..."};
  for (const QString& c : items) EXPECT_TRUE(w->MenuItem(c)) << c.toStdString();
  // Keys of the table.
  const std::pair<const char*, QKeySequence> keys[] = {
      {"New", QKeySequence(Qt::Key_Insert)},     {"Locate...", QKeySequence(Qt::Key_F5)},
      {"Totals", QKeySequence(Qt::Key_F9)},      {"Compute FICA", QKeySequence(Qt::Key_F6)},
      {"Save", QKeySequence(Qt::Key_F8)},        {"Exit this Form", QKeySequence(Qt::Key_F10)},
      {"Control Report", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {"Register Listing", QKeySequence(Qt::CTRL | Qt::Key_R)},
      {"Missing TIN Register", QKeySequence(Qt::CTRL | Qt::Key_T)},
      {"User Information", QKeySequence(Qt::CTRL | Qt::Key_U)},
      {"Electronic Reporting...", QKeySequence(Qt::CTRL | Qt::Key_E)},
      {"Print Forms...", QKeySequence(Qt::CTRL | Qt::Key_F)},
      {"ASCII Text File...", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {"W2REPORT (EFW2) File...", QKeySequence(Qt::CTRL | Qt::Key_W)},
      {"Export...", QKeySequence(Qt::CTRL | Qt::Key_X)}};
  // The shortcuts are compared exactly: a changed key fails here even if the command behind it
  // still works.
  for (const auto& [caption, key] : keys) {
    QAction* a = w->MenuItem(caption);
    ASSERT_TRUE(a) << caption;
    EXPECT_EQ(a->shortcut(), key) << caption;
  }
  // Items a 1099 window has and a W-2 window does not.
  w->muMainFileClick();
  // Both menu handlers run again before the lookup, since an unwanted item may either be missing
  // or be present and hidden; the loop accepts both.
  w->muMainToolsClick();
  for (const char* c : {"Verify...", "IRSTAX File...", "Assign Account Numbers...",
                        "Customize...", "CFSP Exception Report", "TIN Matching Error Register"}) {
    QAction* a = w->MenuItem(c);
    EXPECT_TRUE(!a || !a->isVisible()) << c;
  }
  // The common items the W-2 window captions its own way.
  EXPECT_EQ(w->MenuItem("Another Client's W-2s...")->text(), "Another Client's W-2s...");
  EXPECT_EQ(w->MenuItem("Set W-3 Indicators...")->text(), "Set W-3 Indicators...");
  // Separators are left out, so the list compares the sort orders alone, in the sequence the menu
  // shows them.
  QStringList order;
  for (QAction* a : w->muMainOrderBy->actions())
    if (!a->isSeparator()) order << a->text();
  EXPECT_EQ(order, QStringList({"Control Number", "Employee Name", "Natural Order", "State",
                                "Taxpayer ID (SSN)", "Zip Code"}));
  EXPECT_TRUE(w->Control("co12a"));
  auto* combo = qobject_cast<QComboBox*>(w->Control("co12a"));
  ASSERT_TRUE(combo);
  // The first entry is a single blank, not an empty string, and stands for no code. The sequence
  // is part of the check: single letters without I, O, U and X, then the double letters. A code
  // added to the list has to be added here in its place.
  QStringList codes;
  for (int i = 0; i < combo->count(); ++i) codes << combo->itemText(i);
  EXPECT_EQ(codes, QStringList({" ", "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M",
                                "N", "P", "Q", "R", "S", "T", "V", "W", "Y", "Z", "AA", "BB",
                                "DD", "EE"}));
}

// State 1 is filled in when the client's own state has an id entry and that entry is marked
// taxable. The three cases take those conditions away in turn: both met gives "CA", the mark off
// gives a blank, no entry gives a blank. The last case also turns on sick pay and the repeating of
// the address.
TEST_F(W2WindowTest, NewReturnDefaults) {
  struct Case {
    const char* name;
    bool csid, taxable, sickPay, repeat;
    const char* state1;
  } cases[] = {{"taxable state", true, true, false, false, "CA"},
               {"tax indicator off", true, false, false, false, ""},
               {"no state id entry", false, false, true, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetClient({{"State", "CA"}, {"W3ThirdPartySickPayPayer", c.sickPay}});
    if (c.csid) AddCsid("CA", "CA-77", c.taxable);
    // The return already on file is the source of the repeated address. It is foreign on purpose:
    // with RepeatCSZ on, the new return must take over the Foreign mark, province and country code
    // along with the city, and with it off none of them.
    AddReturns({With(kGood, {{"City", "Paris"}, {"Foreign", true}, {"ForeignState", "IDF"},
                             {"CountryCode", "FR"}})});
    // Set before the window opens and before New is clicked, since the new return gets its address
    // at that moment.
    fvMain->Settings().RepeatCSZ = c.repeat;
    TfvW2* w = OpenWindow();
    ASSERT_TRUE(w);
    w->muMainFileNewClick();
    fvdb::Table& t = *w->txForm;
    EXPECT_EQ(t.fieldByName("State1").asString(), c.state1);
    EXPECT_EQ(t.fieldByName("Local1Type").asString(), "D");
    EXPECT_EQ(t.fieldByName("Local2Type").asString(), "D");
    EXPECT_TRUE(t.fieldByName("Summary").asBoolean());
    EXPECT_TRUE(t.fieldByName("Mag").asBoolean());
    EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
    EXPECT_EQ(t.fieldByName("ThirdPartySickPay").asBoolean(), c.sickPay);
    EXPECT_EQ(t.fieldByName("Foreign").asBoolean(), c.repeat);
    EXPECT_EQ(t.fieldByName("City").asString(), c.repeat ? "Paris" : "");
    EXPECT_EQ(t.fieldByName("ForeignState").asString(), c.repeat ? "IDF" : "");
    EXPECT_EQ(t.fieldByName("CountryCode").asString(), c.repeat ? "FR" : "");
    EXPECT_EQ(Money(t, "Wages"), "0.00");
    // A new return has its identifier before it is saved, not first on posting.
    EXPECT_FALSE(t.fieldByName("RGuid").asString().isEmpty());
    // Drops the unsaved new return, so the window closes with nothing pending.
    t.cancel();
    CloseWindowAndFrame();
    // The rows outlive the window. The taxable "CA" entry of the first case would otherwise still
    // be there in the third and fill in State1, where a blank is expected.
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {CSID}");
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T0W2ABC}");
  }
}

// For each set of values the return is either saved without a word or refused with one message. A
// refusal must leave the typed return in Insert state, write nothing to the table and put the
// focus on the control to correct.
TEST_F(W2WindowTest, SaveChecksWithTheirMessages) {
  struct Case {
    const char* name;
    Values values;
    bool sickPayPayer;
    const char* message;  // empty: saved
    const char* focus;
  } cases[] = {
      {"box 12 codes D, E, D", With(kGood, {{"B12Code1", "D"}, {"B12Code2", "E"}, {"B12Code3", "D"}}),
       false, "Duplicate amount codes in box 12 are unacceptable.", "co12a"},
      {"box 12 codes D, -, -, E", With(kGood, {{"B12Code1", "D"}, {"B12Code4", "E"}}), false, "",
       nullptr},
      {"no first name", With(kGood, {{"FirstName", ""}}), false,
       "Field \"First name\" requires input.", "edFirstName"},
      {"no last name", With(kGood, {{"LastName", ""}}), false,
       "Field \"Last name\" requires input.", "edLastName"},
      {"no street", With(kGood, {{"Street", ""}}), false,
       "Field \"Street Address\" requires input.", "edStreet"},
      {"third-party sick pay payer without names",
       With(kGood, {{"FirstName", ""}, {"LastName", ""}, {"Street", ""}}), true, "", nullptr},
      {"no SSN", With(kGood, {{"TIN", ""}}), false, "", nullptr},
  };
  // The box 12 cases show that codes are compared across slots that are not neighbours (D, E, D is
  // refused) and that empty slots do not count as duplicates of each other (D, blank, blank, E is
  // saved). The sick pay payer case leaves out three fields at once, which would be refused one by
  // one for another client.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetClient({{"W3ThirdPartySickPayPayer", c.sickPayPayer}});
    // With automatic inserting off, a successful save is expected to leave the table in Browse,
    // which is how the test tells a saved return from one still being entered.
    fvMain->Settings().AutoInsert = false;
    TfvW2* w = OpenWindow();
    ASSERT_TRUE(w);
    w->show();
    script.clear();
    // Lets the window's messages be acknowledged without an answer queued for each one. They are
    // still recorded, which is what the checks on texts read.
    script.setAcceptNotices(true);
    NewAndSave(w, c.values);
    const QStringList texts = script.texts();
    if (QString(c.message).isEmpty()) {
      EXPECT_TRUE(texts.isEmpty()) << texts.join("|").toStdString();
      EXPECT_EQ(w->txForm->state(), DatasetState::Browse);
      EXPECT_EQ(ReturnCount(), 1);
    } else {
      ASSERT_FALSE(texts.isEmpty());
      EXPECT_EQ(texts.last(), c.message);
      EXPECT_EQ(w->txForm->state(), DatasetState::Insert);
      EXPECT_EQ(ReturnCount(), 0);
      // focusWidget gives the child of the window that last took the focus, so the check does not
      // need the window to be the active one on the desktop.
      ASSERT_TRUE(w->focusWidget());
      EXPECT_EQ(w->focusWidget()->objectName(), c.focus);
    }
    CloseWindowAndFrame();
    // The table is emptied between cases, because the counts of 1 and 0 above hold for a table
    // that starts without returns.
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T0W2ABC}");
  }
}

// The same SSN is entered twice with the duplicate alert on. Declining "Okay to post?" must keep
// the second return open for correction. The first return, edited later with the alert still on,
// must not be taken for a duplicate of itself.
TEST_F(W2WindowTest, DuplicateSsnIsAskedOnlyForANewReturn) {
  AddReturns({kGood});
  fvMain->Settings().DupTINAlert = true;
  fvMain->Settings().AutoInsert = false;
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is matched to a part of the question's text and has to be queued before NewAndSave
  // raises the question.
  script.answer(DialogResult::No, "Okay to post?");
  NewAndSave(w, kGood);
  EXPECT_EQ(script.texts().last(),
            "Correct the taxpayer id or cancel your changes by depressing the ESC key.");
  EXPECT_EQ(w->txForm->state(), DatasetState::Insert);
  // Gives up the refused duplicate, so the table is back to the one return on file before that one
  // is edited.
  w->txForm->cancel();
  // Editing the return on file asks nothing.
  w->Control("edFirstName")->setFocus();
  // Empties the record of prompts from the first half; otherwise the check for no texts below
  // would see the earlier messages.
  script.clear();
  script.setAcceptNotices(true);
  w->txForm->first();
  w->txForm->edit();
  w->txForm->fieldByName("FirstName").setAsString("Janet");
  w->muMainFileSaveChangesClick();
  EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join("|").toStdString();
  EXPECT_EQ(ReturnCount(), 1);
  script.verify();
}

// One return with unusual values checks the fields worked out from several others. Then the SSN
// text is checked case by case on the same return while it is being edited, each edit being
// cancelled, so the cases do not build on each other.
TEST_F(W2WindowTest, CalculatedFields) {
  // State code "99" is an entry for New Jersey's family leave plan rather than for a state: its id
  // 77 is shown as "FLI PP# 77" and the state prints as "NJ".
  AddCsid("99", "77", true);
  struct Case {
    const char* name;
    Values values;
    bool suppress;
    const char* taxpayerId;
  } cases[] = {
      {"formatted SSN", {{"TIN", "12345678"}}, false, "012-34-5678"},
      {"applied for", {{"TIN", ""}, {"AppliedFor", true}}, false, "APPLIED FOR"},
      {"no SSN", {{"TIN", ""}}, false, "000-00-0000"},
      {"third-party sick pay", {{"TIN", ""}, {"ThirdPartySickPay", true}}, false, ""},
      {"dashes suppressed", {{"TIN", "123456789"}}, true, "123456789"},
      {"dashes suppressed, none", {{"TIN", ""}}, true, ""},
  };
  AddReturns({With(kGood, {{"EmployeeId", "123"}, {"LastName", "O'NEIL"}, {"Control", "A1"},
                           {"MiddleInitial", "Q"}, {"Suffix", "JR"}, {"PaymentEntity", "PE1"},
                           {"State1", "99"}, {"Nonqual", "10.00"}, {"NonqualNot457", "2.50"},
                           {"Foreign", true}, {"City", "Toronto"}, {"ForeignState", "ON"},
                           {"ForeignPostalCode", "M5V 2T6"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  EXPECT_EQ(t.fieldByName("EmployeeFullName").asString(), "Jane Q O'NEIL JR / PE1");
  // The employee id is filled up to nine digits, 123 becoming 000000123, and the apostrophe in
  // O'NEIL turns into a blank. The control number A1 comes last. The stem below uses the same
  // padded id after the tax year.
  EXPECT_EQ(t.fieldByName("KIOSK").asString(), "W2_000000123_O NEIL_A1");
  EXPECT_EQ(t.fieldByName("EmployeeYearFileName").asString(), "W2_2015_000000123");
  EXPECT_EQ(t.fieldByName("PayerState1Number").asString(), "FLI PP# 77");
  EXPECT_EQ(t.fieldByName("State1ToPrint").asString(), "NJ");
  EXPECT_EQ(w->FLIPlanNumber, "77");
  // Both box 11 amounts together: 10.00 + 2.50 = 12.50.
  EXPECT_EQ(Money(t, "NQPlans"), "12.50");
  EXPECT_EQ(t.fieldByName("ForeignStatePostalCC").asString(), "Toronto, ON M5V 2T6");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting changes while the window is open, so the SSN text has to follow it when the
    // fields are next worked out, without reopening.
    fvMain->Settings().SuppressDashes = c.suppress;
    t.edit();
    // Both marks are switched off first and the case's own values laid over them, so a case that
    // does not name a mark has it off. The eight digits 12345678 are read as an SSN that lost its
    // leading zero and give 012-34-5678.
    SetFields(t, With({{"AppliedFor", false}, {"ThirdPartySickPay", false}}, c.values));
    EXPECT_EQ(t.fieldByName("TaxpayerID").asString(), c.taxpayerId);
    t.cancel();
  }
}

// The payer heading follows an edited client: a return being edited gets its employer's state
// ids (and taxable marks) worked out again, and a browsing table is read again.
// A family leave plan number of the full 15 characters a client's state id holds is carried
// whole after its "FLI PP# " prefix (23 characters), on both state lines.
TEST_F(W2WindowTest, AFifteenCharacterFamilyLeavePlanNumberIsCarriedWhole) {
  // The taxable mark is off here, so the plan number on the return does not depend on it.
  AddCsid("99", "123456789012345", false);
  AddReturns({With(kGood, {{"State1", "99"}, {"State2", "99"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  // Both lines carry the same code, so each field is checked for room for the whole text; a
  // shorter field would cut off the last digits.
  for (const char* field : {"PayerState1Number", "PayerState2Number"})
    EXPECT_EQ(t.fieldByName(field).asString(), "FLI PP# 123456789012345") << field;
  // The window keeps the bare number, without the prefix that the two printed fields have.
  EXPECT_EQ(w->FLIPlanNumber, "123456789012345");
}

// RefreshPayerHeader has two paths. With a return in Edit it works out that return's state fields
// again and must leave the edit open. In Browse it reads the table again, so changes made past the
// open table show up.
TEST_F(W2WindowTest, ThePayerHeadingWorksOutTheReturnsStateIdsAgain) {
  AddReturns({With(kGood, {{"State1", "CA"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  t.edit();
  EXPECT_EQ(t.fieldByName("PayerState1Number").asString(), "");
  AddCsid("CA", "CA-9", true);  // the client's edit window adds the state id
  w->RefreshPayerHeader();
  // A refresh that posted or cancelled would lose the user's place in the edit; the state and
  // State1 must be as they were before.
  EXPECT_EQ(t.state(), DatasetState::Edit);
  EXPECT_EQ(t.fieldByName("State1").asString(), "CA");
  EXPECT_EQ(t.fieldByName("PayerState1Number").asString(), "CA-9");
  EXPECT_TRUE(t.fieldByName("State1Taxable").asBoolean());
  // Ends the edit before the UPDATE below, so the second refresh runs in Browse and takes the
  // reading path.
  t.cancel();
  // Browsing: another user's change shows at once.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {T0W2ABC} SET LastName = 'ROE'");
  w->RefreshPayerHeader();
  EXPECT_EQ(t.fieldByName("LastName").asString(), "ROE");
}

// Box 13: a check box holding the focus underlines its label ("(STA)", "(RET)",
// "(3rd-Party)"); leaving it takes the underline away.
TEST_F(W2WindowTest, Box13UnderlinesTheLabelOfTheCheckBoxInFocus) {
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(w->window());
  for (const char* name : {"chSTA", "chRET", "ch3rd"}) {
    SCOPED_TRACE(name);
    auto* box = qobject_cast<QCheckBox*>(w->Control(name));
    ASSERT_TRUE(box);
    // The focus events are made by hand and sent directly to each box. The result therefore does
    // not depend on the desktop really giving the box the focus.
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &in);
    EXPECT_TRUE(box->font().underline());
    QCoreApplication::sendEvent(box, &out);
    EXPECT_FALSE(box->font().underline());
  }
}

// Box 14: a click on a line's label ("A)", "B)", "C)") puts the cursor in that line, and the
// label's access key leads there too.
TEST_F(W2WindowTest, Box14LabelsLeadToTheirLines) {
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  // Makes the window the active one, so that setFocus below works as it would for a user.
  QApplication::setActiveWindow(w->window());
  const char* lines[] = {"edB14Line1", "edB14Line2", "edB14Line3"};
  // Paired with the array above by index. The texts keep their "&", since a label's text() returns
  // the access key mark along with the letter.
  const char* keys[] = {"&A)", "&B)", "&C)"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(lines[i]);
    QLabel* label = nullptr;
    // Searches inside the box 14 panel alone, so a label with the same text elsewhere in the
    // window is not picked up.
    for (QLabel* l : w->Box("pnBox14")->findChildren<QLabel*>())
      if (l->text() == keys[i]) label = l;
    ASSERT_TRUE(label);
    // The access key of a QLabel goes to its buddy, so this one check covers the keyboard way into
    // the line; the rest of the loop covers the mouse.
    EXPECT_EQ(label->buddy(), w->Control(lines[i]));
    // Moves the focus elsewhere first; otherwise a line still focused from before could pass
    // without the click doing anything.
    w->Control("edTIN")->setFocus();
    // A release without a press before it is enough: the label acts when the left button comes up.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
    ASSERT_TRUE(w->focusWidget());
    EXPECT_EQ(w->focusWidget()->objectName(), lines[i]);
  }
}

// The mouse over a line's state box: that line's "ST" box hints the employer's state ID of the
// line ("|State ID: " and the trimmed ID: no tooltip, the status line), or nothing without one.
TEST_F(W2WindowTest, TheStateBoxesHintTheEmployersStateIdOfTheirLine) {
  // The blanks around the id are there to show that the hint trims them. The NV entry below has
  // its taxable mark off and still gives a hint, so the mark plays no part here.
  AddCsid("CA", "  CA-123 ", true);
  AddCsid("NV", "NV 9", false);
  AddReturns({With(kGood, {{"State1", "CA"}, {"State2", "OR"}}),
              With(kGood, {{"TIN", "234567891"}, {"State1", "OR"}, {"State2", "NV"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  std::vector<QString> shown;
  // The callback writes into the local vector, so it has to be taken off again at the end of the
  // test, before the vector goes away; the hint manager lives on.
  fvui::HintManager::instance().setStatusCallback([&](const QString& s) { shown.push_back(s); });
  struct Case {
    int record;  // 0 first, 1 second
    const char* box;
    const char* panel;
    const char* hint;
  } cases[] = {
      {0, "coState1", "pnState1", "|State ID: CA-123"},
      {0, "coState2", "pnState2", ""},
      {1, "coState1", "pnState1", ""},
      {1, "coState2", "pnState2", "|State ID: NV 9"},
  };
  fvdb::Table& t = *w->txForm;
  // The four cases cross two returns with two state lines. Each return has one state with an id on
  // file and one without (OR), so a hint taken from the wrong line or kept from the previous
  // return would show.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " of return " + std::to_string(c.record + 1));
    t.first();
    if (c.record == 1) t.next();
    QWidget* box = w->Control(c.box);
    QWidget* panel = w->Box(c.panel);
    ASSERT_TRUE(box && panel);
    shown.clear();
    // A plain move with no button held, sent to the state box. The hint lands on the panel around
    // the line, not on the box that got the event.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), box->mapToGlobal(QPointF(4, 4)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &move);
    EXPECT_EQ(fvui::hintOf(panel), c.hint);
    // In a hint the part before "|" is the tooltip and the part after it the status line text.
    // These hints begin with "|", so the tooltip stays empty.
    EXPECT_EQ(panel->toolTip(), "");
    EXPECT_EQ(panel->statusTip(), fvui::longHint(c.hint));
    // The status line follows a hint that changed.
    if (!shown.empty()) {
      EXPECT_EQ(shown.back(), fvui::longHint(c.hint));
    }
  }
  // The first line's hint, emptied on the second return, comes back on the first: the status
  // line is told.
  t.first();
  shown.clear();
  // The last case left the second return showing, where the first line has no hint. Back on the
  // first return the hint changes from empty to "State ID: CA-123", and that change must reach the
  // status line exactly once.
  QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(w->Control("coState1"), &move);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front(), "State ID: CA-123");
  // Without mouse tracking Qt sends a widget move events only while a button is held, and hovering
  // would never bring up the hint.
  EXPECT_TRUE(w->Control("coState1")->hasMouseTracking());
  fvui::HintManager::instance().setStatusCallback(nullptr);
}

// A single digit typed by the user is filled up with a leading zero during the save: "7" is stored
// as "07". The value is read back from the table after moving to the first record.
TEST_F(W2WindowTest, DeliveryPointIsStoredInTwoDigits) {
  fvMain->Settings().AutoInsert = false;
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  NewAndSave(w, With(kGood, {{"DeliveryPoint", "7"}}));
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("DeliveryPoint").asString(), "07");
}

TEST_F(W2WindowTest, KindOfPayerAndFicaAvailability) {
  // The kind-of-payer texts, typed from the written table.
  const std::pair<const char*, const char*> kinds[] = {
      {"R", "( 941 )"}, {"A", "( 943 )"}, {"F", "( 944 )"},  {"H", "(Sch H)"},
      {"M", "(Milit)"}, {"Q", "( MQGE )"}, {"X", "( CT-1 )"}, {"Z", ""}};
  // The texts are checked on the function itself first, "Z" standing for an unknown code that
  // gives an empty text. The loop below then checks that the window's payer label uses them.
  for (const auto& [code, text] : kinds) EXPECT_EQ(W2KindOfPayerText(code), text) << code;
  AddReturns({kGood});
  struct Case {
    const char* type;
    bool compute;
    bool enabled;
  } cases[] = {{"R", true, true}, {"X", true, false}, {"Q", true, false}, {"H", false, false}};
  // Type R with the compute mark on is the one case that enables FICA. X and Q stay disabled
  // although their mark is on, so the type counts as well as the mark; H has the mark off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetClient({{"W2TypeOfEmployer", c.type}, {"W2ComputeFICA", c.compute}});
    TfvW2* w = OpenWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lbPayerFederalId->text(),
              QStringLiteral("98-7654321 ") + W2KindOfPayerText(c.type));
    // The button and the two menu items must agree, since they are three ways to the same
    // computation.
    EXPECT_EQ(w->bUpdateFICA->isEnabled(), c.enabled);
    EXPECT_EQ(Item(w, "Compute FICA")->isEnabled(), c.enabled);
    EXPECT_EQ(Item(w, "Compute FICA for All Employees...")->isEnabled(), c.enabled);
    CloseWindowAndFrame();
  }
}

// The code D deferral of 5,000.00 is added back to wages of 50,000.00, so both FICA bases are
// 55,000.00. At 6.2 percent that gives 3,410.00 and at 1.45 percent 797.50.
TEST_F(W2WindowTest, ComputeFicaForTheReturnShown) {
  AddReturns({With(kGood, {{"Wages", "50000.00"}, {"B12Code1", "D"}, {"B12Amt1", "5000.00"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  Trigger(w, "Compute FICA");
  fvdb::Table& t = *w->txForm;
  EXPECT_EQ(t.state(), DatasetState::Edit);  // left for the user to save
  EXPECT_EQ(Money(t, "SSWages"), "55000.00");
  EXPECT_EQ(Money(t, "MDWages"), "55000.00");
  EXPECT_EQ(Money(t, "SSTax"), "3410.00");
  EXPECT_EQ(Money(t, "MDTax"), "797.50");
  // Cancelling must bring the old zero back, which shows that the command changed the open record
  // and posted nothing.
  t.cancel();
  EXPECT_EQ(Money(t, "SSWages"), "0.00");
}

// The first return passes the wage base and the 200,000.00 threshold, the second has tips above
// the base, and the third is void and must stay as it was. The run writes to the file for good, so
// it asks before it starts.
TEST_F(W2WindowTest, ComputeFicaForAllEmployeesSkipsVoidReturnsAndReportsTipsOverTheBase) {
  AddReturns({With(kGood, {{"Wages", "250000.00"}}),
              With(kGood, {{"Wages", "130000.00"}, {"SSTips", "120000.00"}}),
              With(kGood, {{"Wages", "1000.00"}, {"Void", true}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(DialogResult::Yes, "process cannot be reversed");
  Trigger(w, "Compute FICA for All Employees...");
  script.verify();
  // A table object of its own reads the results from the database, independent of what the
  // window's table still holds in memory.
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName("T0W2ABC");
  t.open();
  t.first();
  // 250,000.00 at 1.45 percent is 3,625.00; the 50,000.00 over the threshold adds 0.9 percent,
  // 450.00, together 4,075.00. Social security wages stop at the base of 118,500.00.
  EXPECT_EQ(Money(t, "MDTax"), "4075.00");
  EXPECT_EQ(Money(t, "SSWages"), "118500.00");
  t.next();
  // Tips of 120,000.00 already use up the base, so nothing is left for wages and box 3 is 0.00.
  // The tax is still worked out on the whole tips, 120,000.00 at 6.2 percent being 7,440.00, and
  // the return goes into the warning log checked below.
  EXPECT_EQ(Money(t, "SSWages"), "0.00");
  EXPECT_EQ(Money(t, "SSTax"), "7440.00");
  t.next();
  EXPECT_EQ(Money(t, "SSWages"), "0.00");  // void: untouched
  EXPECT_EQ(Money(t, "MDTax"), "0.00");
  ASSERT_TRUE(w->WarningLog);
  EXPECT_GT(w->WarningLog->LineCount(), 0);
}

TEST_F(W2WindowTest, ComputeFicaOnALockedFileOnlyTellsSo) {
  AddReturns({With(kGood, {{"Wages", "1000.00"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  w->sbLockClick();  // the client locks its W-2 form
  ASSERT_TRUE(w->txForm->readOnly());
  // The menu item stays enabled on a locked file, or Trigger would fail here. The command itself
  // sees the lock and shows a notice in the main window, with no prompt to answer and without
  // opening the record for editing.
  Trigger(w, "Compute FICA");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "File is locked and cannot be altered");
  EXPECT_EQ(w->txForm->state(), DatasetState::Browse);
  EXPECT_EQ(Money(*w->txForm, "SSWages"), "0.00");
}

// Three returns cover the rule: an empty control number is filled, an existing one is kept, and a
// void return gets none.
TEST_F(W2WindowTest, AssignControlNumbers) {
  SetClient({{"W2SetControl", true}});
  AddReturns({With(kGood, {{"LastName", "SMITH"}}),
              With(kGood, {{"LastName", "JONES"}, {"Control", "KEEP"}}),
              With(kGood, {{"LastName", "VOID"}, {"Void", true}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(DialogResult::Yes, "control number will be assigned");
  Trigger(w, "Assign Control Numbers...");
  script.verify();
  // Counter order is the order in which the returns were added, so the row numbers below match the
  // list above.
  const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT LastName, Control FROM {T0W2ABC} ORDER BY Counter");
  ASSERT_EQ(rows.size(), 3);
  // The digits are matched by pattern and not by value. The form of the number, the first letter
  // of the last name in upper case and nine digits, is checked exactly on W2ControlNumber below:
  // "smith" and 42 give S000000042, and an empty name leaves the digits alone.
  EXPECT_TRUE(QRegularExpression("^S[0-9]{9}$").match(rows[0][1].toString()).hasMatch())
      << rows[0][1].toString().toStdString();
  EXPECT_EQ(rows[1][1].toString(), "KEEP");
  EXPECT_EQ(rows[2][1].toString(), "");
  EXPECT_EQ(W2ControlNumber("smith", 42), "S000000042");
  EXPECT_EQ(W2ControlNumber("", 7), "000000007");
}

// Every Tools item of the W-2 window, "Print Window..." and "Address Verification" included,
// is enabled only while browsing a modifiable table with returns and no run going; the client's
// "Corrected Returns Only" mark changes none of them ("Filtering..." included).
TEST_F(W2WindowTest, EveryToolsItemFollowsOneRuleWhateverTheClientsCorrectionsMark) {
  const QStringList items = {"Clear Print Indicators...", "Set Print Indicators...",
                             "Clear VOID Indicators...",  "Set VOID Indicators...",
                             "Clear W-3 Indicators...",   "Set W-3 Indicators...",
                             "Clear Efile Indicators...", "Set Efile Indicators...",
                             "Print Window...",           "Kill This File...",
                             "Filtering...",              "Address Verification",
                             "Update Taxpayer Database..."};
  // Collects the captions of the enabled items in the order of the list, so a comparison with the
  // full list or an empty one shows at once which item departs from the rule.
  auto enabled = [&](TfvW2* w) {
    QStringList on;
    for (const QString& c : items)
      if (QAction* a = Item(w, c); a && a->isEnabled()) on << c;
    return on;
  };
  struct Case {
    const char* what;
    bool returns, corrections, editing;
    bool on;
  };
  // The order of the cases matters. The empty table has to come first, because the return added
  // for the second case stays on file for the ones after it.
  for (const Case& c : {Case{"empty table", false, false, false, false},
                        Case{"a return", true, false, false, true},
                        Case{"a corrections client", true, true, false, true},
                        Case{"editing", true, false, true, false}}) {
    SCOPED_TRACE(c.what);
    SetClient({{"CorrectedReturns", c.corrections}});
    if (c.returns && ReturnCount() == 0) AddReturns({kGood});
    TfvW2* w = OpenWindow();
    ASSERT_TRUE(w);
    if (c.editing) w->txForm->edit();
    EXPECT_EQ(enabled(w), c.on ? items : QStringList());
    // Ends the edit before the window closes, so the return on file stays unchanged.
    if (c.editing) w->txForm->cancel();
    CloseWindowAndFrame();
  }
}

// The box-14 sums of the Totals figures read each line as every digit and point it holds (its
// sign marks ignored); a line with two points, or with none of either, adds nothing.
TEST_F(W2WindowTest, Box14SumsReadEachLineWhole) {
  struct Case {
    const char* line;
    const char* amount;  // nullptr: nothing
  };
  // "401K 500.00" shows what reading the line whole means: the digits of the label run into the
  // amount and give 401500.00. A line without a readable amount gives no value at all, which is
  // different from zero.
  for (const Case& c : {Case{"SDI 123.45", "123.45"}, Case{"401K 500.00", "401500.00"},
                        Case{"(10.00)", "-10.00"}, Case{"UNION DUES 1,234.50", "1234.50"},
                        Case{"SDI 1.50 2.00", nullptr}, Case{"NONE", nullptr},
                        Case{"", nullptr}}) {
    SCOPED_TRACE(c.line);
    const std::optional<fvdb::Currency> a = W2Box14Amount(c.line);
    if (!c.amount) {
      EXPECT_FALSE(a.has_value()) << a->toFixed(2).toStdString();
      continue;
    }
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->toFixed(2), c.amount);
  }
  // First lines: 401,500.00 + 1.00 = 401,501.00. Second lines: "SDI 1.50 2.00" has two points and
  // adds nothing, so 2.00 remains.
  AddReturns({With(kGood, {{"B14Line1", "401K 500.00"}, {"B14Line2", "SDI 1.50 2.00"}}),
              With(kGood, {{"TIN", "000000001"}, {"B14Line1", "SDI 1.00"},
                           {"B14Line2", "CASDI 2.00"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  const TW3Totals all = w->W3Totals(false);
  EXPECT_EQ(all.Box14Lines[0].toFixed(2), "401501.00");
  EXPECT_EQ(all.Box14Lines[1].toFixed(2), "2.00");
}

// The argument of W3Totals chooses the returns: false takes those not void, true narrows them to
// the ones marked Summary. The second return has that mark off and the third is void, so the two
// runs tally 2 and 1.
TEST_F(W2WindowTest, W3FiguresOfATotalsRun) {
  AddCsid("CA", "CA-1", true);
  AddReturns({With(kGood, {{"Wages", "100.00"}, {"B12Code1", "D"}, {"B12Amt1", "10.00"},
                           {"B14Line1", "SDI 123.45"}, {"State1", "CA"}, {"State1Wages", "100.00"},
                           {"Nonqual", "1.00"}}),
              With(kGood, {{"TIN", "000000001"}, {"Wages", "50.00"}, {"B12Code1", "E"},
                           {"B12Amt1", "5.00"}, {"B14Line2", "(10.00)"}, {"State1", "CA"},
                           {"Summary", false}, {"NonqualNot457", "2.00"}}),
              With(kGood, {{"Wages", "999.00"}, {"Void", true}, {"State1", "NY"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  TW3Totals all = w->W3Totals(false);
  EXPECT_EQ(all.TalliedCount, 2);
  EXPECT_EQ(all.TotalWages.toFixed(2), "150.00");
  // Codes D and E both count as deferred compensation, 10.00 + 5.00. Box12Lines adds by position
  // on the form whatever the code, and both amounts stand in the first position, so it comes to
  // the same 15.00.
  EXPECT_EQ(all.TotalDeferredComp.toFixed(2), "15.00");
  EXPECT_EQ(all.Box12Lines[0].toFixed(2), "15.00");
  EXPECT_EQ(all.Box14Lines[0].toFixed(2), "123.45");
  // The line reads "(10.00)", which W2Box14Amount returns as -10.00. The sum drops the sign and is
  // expected as 10.00.
  EXPECT_EQ(all.Box14Lines[1].toFixed(2), "10.00");
  EXPECT_EQ(all.TotalNonqualPlans.toFixed(2), "3.00");
  // The hash adds the SSNs as numbers, so 000000001 counts as 1. The void return repeats the first
  // SSN and is left out.
  EXPECT_EQ(all.TinHash, 123456789 + 1);
  EXPECT_EQ(all.W3State, "CA");
  EXPECT_EQ(all.W3StateId, "CA-1");
  TW3Totals w3 = w->W3Totals(true);
  EXPECT_EQ(w3.TalliedCount, 1);
  EXPECT_EQ(w3.TotalWages.toFixed(2), "100.00");
  // Taking the void mark off brings the NY return into the run. With two different states the W-3
  // shows "X" and no state id, where the single state before gave "CA" and its id.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {T0W2ABC} SET Void = 0");
  TW3Totals two = w->W3Totals(false);
  EXPECT_EQ(two.W3State, "X");
  EXPECT_EQ(two.W3StateId, "");
}

}  // namespace
}  // namespace w2windowtest

namespace w2windowtest {
namespace {

// ConfigLGD chooses the dialog: "G" for form images, "D" for dot matrix. The first part reads the
// dialog's texts and prints nothing, the second prints to a file and checks the print positions,
// and the last is stopped by a bad width.
TEST_F(W2WindowTest, PrintFormsOpensThePrintDialogOfThePrinterKind) {
  AddReturns({kGood});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  // Form images: the W-2 copies with their templates and the W-3 as the summary.
  fvMain->Settings().ConfigLGD = "G";
  // Copied out while the dialog is open, because the checks run after the command has returned.
  QString title, copyA, summary, conceal;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& g = static_cast<TGDIDlg&>(d);
        title = g.windowTitle();
        copyA = g.TemplateHint(fvprint::CopyKey::A);
        summary = g.chSummary->text();
        conceal = g.chSuppressTIN->text();
      },
      "GDIDlg");
  Trigger(w, "Print Forms...");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(title, "GDI Print Options");
  EXPECT_EQ(copyA, "W2A,W2ATOPM,W2A,W2ABOTM|");
  EXPECT_EQ(summary, "&Summary W-3");
  EXPECT_EQ(conceal, "Conceal Social Security Numbers");
  EXPECT_FALSE(script.texts().contains("Printing forms is not available for this form."));

  // Dot matrix to a file: the Print button prints the W-2 and marks it printed.
  QTemporaryDir dir;
  const QString file = dir.path() + "/w2.prn";
  fvMain->Settings().ConfigLGD = "D";
  // The "file:" prefix sends the print stream to a file in the temporary folder, where the lines
  // can be compared by position.
  fvMain->Settings().Printers[pkDotForm] = "file:" + file;
  fvMain->Settings().W2Width = 1;
  fvMain->Settings().W2Offset = 0;
  QStringList info;
  // The boxes are set by clicks, so their handlers run as for a user. Printing takes place inside
  // the dialog; the Rejected result closes it afterwards and does not undo the print or its marks.
  // No state id is on file here, so the reporting filter needs no answer.
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& dot = static_cast<TDotMatrixDlg&>(d);
    if (!dot.chForm->isChecked()) dot.chForm->click();
    if (dot.chSummary->isChecked()) dot.chSummary->click();
    if (!dot.chMarkPrinted->isChecked()) dot.chMarkPrinted->click();
    info << dot.bPrint->text();
    dot.bPrint->click();
  });
  Trigger(w, "Print Forms...");
  EXPECT_EQ(script.pending(), 0);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  // Makes sure that the thirteenth line exists before the checks below index it.
  ASSERT_GT(lines.size(), 13);
  EXPECT_EQ(lines[0].mid(25, 11), "123-45-6789");  // line 1, column 26
  EXPECT_EQ(lines[12].mid(25, 3), "Doe");          // line 13, column 26
  // Reads the returns again, so that the Printed mark checked below is the one stored by the print
  // run.
  w->txForm->refresh();
  w->txForm->first();
  EXPECT_TRUE(w->txForm->fieldByName("Printed").asBoolean());

  // A width the forms do not come in stops the command before the dialog opens.
  fvMain->Settings().W2Width = 3;
  // No dialog answer is queued, since the width check has to stop the command first.
  Trigger(w, "Print Forms...");
  EXPECT_EQ(script.texts().last(), "Invalid width specified for Form W-2.");
}


// With state ids on file, each forms run of Print asks the State/Local Reporting Filter, inside
// the print dialog: a reporting state prints (and marks) only the returns with that state on a
// state line. Dot matrix asks it after the alignment check and prints whatever its answer
// ("Cancel" included); laser asks it only when Summary is not checked and its "Cancel" ends the
// run; the form images ask it in the copies run, not in the W-3 run. A second Print in the same
// dialog asks again.
TEST_F(W2WindowTest, EachFormsRunOfPrintAsksTheFilterOfReportingStates) {
  AddCsid("CA", "111-1111-1", true);
  // With "ca" as the filter, Doe matches on the first state line and Poe on the second, while Roe
  // has NY alone. A filtered run that goes through therefore marks two of the three returns.
  AddReturns({With(kGood, {{"State1", "CA"}}),
              With(kGood, {{"TIN", "234567891"}, {"LastName", "Roe"}, {"State1", "NY"}}),
              With(kGood, {{"TIN", "345678912"}, {"LastName", "Poe"}, {"State1", "NY"},
                           {"State2", "CA"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  QTemporaryDir dir;
  // Each printer kind writes into the temporary folder, so no case needs a real printer, and the
  // output goes away with the folder.
  fvMain->Settings().Printers[pkDotForm] = "file:" + dir.path() + "/w2.prn";
  fvMain->Settings().Printers[pkLaserForm] = "file:" + dir.path() + "/w2.pcl";
  fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
  fvMain->Settings().PdfOutputFolder = dir.path() + "/pdf";
  fvMain->Settings().W2Width = 1;
  fvMain->Settings().W2Offset = 0;
  // A global of the program that the laser cases depend on. It is saved here, switched off for the
  // test and put back at the end for the tests that follow.
  const bool fonts = ::LaserFontsQueued;
  ::LaserFontsQueued = false;
  // Counts the marks in the database itself, not in the window's table, which may not have been
  // read again after a run.
  auto printed = [] {
    return FVDM->ZADOVeroDoreBase.select("SELECT LastName FROM {T0W2ABC} WHERE Printed = 1 "
                                         "ORDER BY Counter").size();
  };
  auto unmark = [] { FVDM->ZADOVeroDoreBase.execSql("UPDATE {T0W2ABC} SET Printed = 0"); };
  // Counts how often the filter dialog came up. The dialog is recognized by its caption, as other
  // prompts are recorded in the same list.
  auto filterAsks = [this] {
    int n = 0;
    for (const fvui::PromptRecord& r : script.prompts())
      n += r.type == fvui::PromptType::Dialog && r.caption == "State/Local Reporting Filter";
    return n;
  };
  // The filter's answers: "ca" accepted, or "ca" typed and then "Cancel".
  auto filterCa = [this](bool cancel) {
    // The state is typed in both kinds of answer. That way the dot matrix Cancel case can show
    // that the text still filters the run: it marks two returns, not three.
    script.answerDialog(
        cancel ? TfmStateLocalDialog::AbortResult : int(QDialog::Accepted),
        [](QDialog& d) { static_cast<TfmStateLocalDialog&>(d).edState->setEditText("ca"); },
        "State/Local Reporting Filter");
  };
  // Clicks when the box differs from the wanted state, since a second click would undo the first.
  // A null box is passed over, as a dialog may lack one of them.
  auto check = [](QCheckBox* box, bool on) {
    if (box && box->isChecked() != on) box->click();
  };
  struct Case {
    const char* what;
    const char* kind;
    bool summary, align;
    int filterAnswers;   // Print clicks answered by the filter (0: none asked)
    bool cancel;         // the filter's answer is "Cancel"
    int printedAfter;    // returns marked printed
  };
  const Case cases[] = {
      {"dot matrix, alignment form", "D", false, true, 0, false, 0},
      {"dot matrix, W-3 alone", "D", true, false, 0, false, 0},
      {"dot matrix, forms, Cancel in the filter", "D", false, false, 1, true, 2},
      {"dot matrix, forms, twice", "D", false, false, 2, false, 2},
      {"laser, W-3", "L", true, false, 0, false, 0},
      {"laser, copy A, Cancel in the filter", "L", false, false, 1, true, 0},
      {"laser, copy A", "L", false, false, 1, false, 2},
      {"form images, W-3", "G", true, false, 0, false, 0},
      {"form images, copy A, Cancel in the filter", "G", false, false, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fvMain->Settings().ConfigLGD = c.kind;
    // The marks of the case before would be counted again otherwise.
    unmark();
    script.clear();
    // Print is clicked at least once, also in the cases without a filter answer; those show that
    // the filter is not asked in an alignment or W-3 run.
    const int clicks = std::max(c.filterAnswers, 1);
    // Runs while the print dialog is open. The dot matrix dialog has boxes of its own and is told
    // apart by the cast; laser and form images share the base TFormPrintDlg, where copy A stands
    // for the forms run.
    auto inDialog = [&](QDialog& d) {
      QPushButton* print = nullptr;
      if (auto* dot = dynamic_cast<TDotMatrixDlg*>(&d)) {
        check(dot->chSummary, c.summary);
        check(dot->chForm, !c.summary);
        check(dot->chAlign, c.align);
        check(dot->chMarkPrinted, true);
        print = dot->bPrint;
      } else {
        auto& dlg = static_cast<TFormPrintDlg&>(d);
        check(dlg.chSummary, c.summary);
        check(dlg.chA, !c.summary);
        check(dlg.chMarkPrinted, true);
        print = dlg.bPrint;
      }
      // Further settings for the form images dialog: no waiting time, and the approved box off.
      if (auto* gdi = dynamic_cast<TGDIDlg*>(&d)) {
        gdi->SelectWaitMs = 0;
        check(gdi->chApproved, false);
      }
      ASSERT_TRUE(print);
      for (int i = 0; i < clicks; ++i) {
        // One answer is queued right before the click that should use it. An answer the run does
        // not ask for stays pending and fails the check after the command.
        if (i < c.filterAnswers) filterCa(c.cancel);
        // A run may end by SilentAbort. It is caught at the click, so the print dialog stays open
        // and the loop goes on.
        try {
          print->click();
        } catch (const fvui::SilentAbort&) {
        }
      }
    };
    script.setAcceptNotices(true);
    script.answerDialog(QDialog::Rejected, inDialog);
    Trigger(w, "Print Forms...");
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
    // The number of questions and the number of marked returns are checked apart: Cancel asks once
    // in each kind of printer, but leaves 2 returns marked for dot matrix and 0 for laser and form
    // images.
    EXPECT_EQ(filterAsks(), c.filterAnswers);
    EXPECT_EQ(printed(), c.printedAfter);
  }
  ::LaserFontsQueued = fonts;
  script.setAcceptNotices(false);
}

}  // namespace
}  // namespace w2windowtest
