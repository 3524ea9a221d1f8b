// Tests of the 1099-MISC window on the form-window mechanism: opening through the Forms menu,
// the save checks with their messages, new-return defaults and carry-over, the Bulk TIN id,
// locks and passwords, totals and verify.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <map>

#include "core/Encrypt.h"
#include "core/FormCatalog.h"
#include "core/vexmo/Text.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace misctest {
namespace {

using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

// A complete domestic recipient.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true}};

using MiscWindowTest = formtest::FormWindowTest<TfvMISC, &fvMISC, fi1099MISC>;

// Takes the way a user takes, from menu item to window, so a broken catalog entry or menu action
// fails here. The expected table name T00AABC is the form's table prefix T00A followed by the
// client id ABC.
TEST_F(MiscWindowTest, FormsMenuOpensTheWindowOnANewTableShowingFileIsEmpty) {
  fvMain->muMainFormsClick();  // the Forms menu opens
  QAction* item = fvMain->FormAction(fi1099MISC);
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  // Lets work queued by the menu action run before the global window pointer is read.
  QCoreApplication::processEvents();
  ASSERT_TRUE(fvMISC);
  // The activation handler is called directly, so the checks below do not depend on the window
  // system really giving the window the focus.
  fvMISC->FormActivate();
  EXPECT_EQ(fvMISC->txForm->tableName(), "T00AABC");
  EXPECT_TRUE(fvMISC->txForm->active());
  EXPECT_EQ(ReturnCount(), 0);
  EXPECT_EQ(fvMISC->lbRecNo->text(), "File is empty");
  // With no return in the table there is no current record to void, so the box must be disabled.
  EXPECT_FALSE(fvMISC->Control("chVoid")->isEnabled());
  EXPECT_EQ(fvMISC->FormName, "1099-MISC");
  EXPECT_EQ(fvMISC->TypeOfReturn, "A");
  EXPECT_EQ(fvMISC->RecipientNoun, "recipient");
  EXPECT_EQ(fvMISC->windowTitle(), "1099-MISC - ABC");
  // Its menus join the main menu bar while it is active.
  QStringList bar;
  // The texts are compared with their ampersands, which mark the menu's access key and are part of
  // the action's text.
  for (QAction* a : fvMain->MenuBarItems()) bar << a->text();
  EXPECT_TRUE(bar.contains("&File"));
  EXPECT_TRUE(bar.contains("&Order By"));
  EXPECT_TRUE(bar.contains("&Tools"));
}

using formtest::SaveCase;

// Joins the window fixture to a table of save cases. The test framework builds a new fixture for
// each case, so a return or setting left by one case cannot reach the next.
class MiscSaveTest : public MiscWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// The whole sequence of entering, saving and comparing lives in the shared RunSaveCase; this file
// supplies the cases and the complete recipient they start from.
TEST_P(MiscSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood, true); }

// Browse after a save means that nothing is left open; Insert means that the save was refused and
// the new return is still there to be corrected.
const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// A row gives the case name, the values entered, two switches (client marked for corrections,
// duplicate TIN question turned on), the answer given, the expected text and caption, and then the
// count of returns and the table's state. The table already holds one return, so 2 means posted
// and 1 means not posted. A count of 1 with Browse occurs just for Abort, which drops the insert.
// For No and Abort the expected text is the notice that follows the answer, not the question. Case
// names become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiscSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, kNone, "", "", 2, kBrowse},
        SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"KnownTinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, kNone,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.",
                 "Taxpayer ID Error!", 1, kInsert},
        SaveCase{"NAWithoutTin", With(kGood, {{"TINType", "N/A"}, {"TIN", ""}}), false, false,
                 kNone, "", "", 2, kBrowse},
        SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                 "Field \"Name Line 1\" requires input.", "", 1, kInsert},
        SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", "", 1, kInsert},
        SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", "", 1, kInsert},
        SaveCase{"ForeignNeedsNoState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}),
                 false, false, kNone, "", "", 2, kBrowse},
        SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                 "You must specify either a type \"G\" or type \"C\" correction.", "", 1, kInsert},
        SaveCase{"CorrectionsSkipRequiredFields",
                 With(kGood, {{"CorrectedC", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 kNone, "", "", 2, kBrowse},
        SaveCase{"CorrectionsStillCheckTin", With(kGood, {{"CorrectedG", true}, {"TIN", ""}}), true,
                 false, kNone, "If the taxpayer id is not available, select a TIN Type of N/A.", "",
                 1, kInsert},
        SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", "", 2,
                 kBrowse},
        SaveCase{"DuplicateTinNoKeepsTheInsert", With(kGood, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", "", 1,
                 kInsert},
        SaveCase{"DuplicateTinAbortDropsTheReturn", With(kGood, {{"TIN", "111223333"}}), false,
                 true, fvui::DialogResult::Abort, "Insert aborted at the user's request.", "", 1,
                 kBrowse},
        SaveCase{"DuplicateTinNotAskedWithoutTheSetting", With(kGood, {{"TIN", "111223333"}}),
                 false, false, kNone, "", "", 2, kBrowse},
        SaveCase{"DuplicateTinNotAskedForCorrectionC",
                 With(kGood, {{"TIN", "111223333"}, {"CorrectedC", true}}), true, true, kNone, "",
                 "", 2, kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Esc on an edited return: the first takes back the box's typing, the next ends the edit, and
// "Okay to cancel?" is asked only while something of the return has really changed.
TEST_F(MiscWindowTest, EscTakesBackTheTypingThenTheEditAskingOnlyForRealChanges) {
  // Rents starts at 10, the value that must be back in the field whenever an edit is cancelled
  // below.
  AddReturns({With(kGood, {{"TIN", "111223333"}, {"Rents", 10}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  fvMain->show();
  QApplication::setActiveWindow(fvMain);
  // The cast gives null if the control is missing or is not a line edit, and the assertion after
  // it stops the test before the pointer is used.
  auto* rents = qobject_cast<QLineEdit*>(w->Control("edRents"));
  ASSERT_TRUE(rents);
  // Types digits as a user would, without leaving the box. The key code is computed as Key_0 plus
  // the digit, so the text may hold digits only. A failed assertion in here leaves the lambda, not
  // the test.
  const auto typeInRents = [&](const char* text) {
    // Focus may arrive only after pending window events are handled, so it is requested up to
    // three times before the assertion gives up.
    for (int i = 0; i < 3 && QApplication::focusWidget() != rents; ++i) {
      rents->setFocus();
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), rents);
    // With the old amount selected, the first digit replaces it; otherwise "25" would be added to
    // the text already there.
    rents->selectAll();
    for (const char* c = text; *c; ++c) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (*c - '0'), Qt::NoModifier, QString(QChar(*c)));
      QCoreApplication::sendEvent(rents, &press);
    }
    // The first keystroke must already put the table into Edit, although the typed amount has not
    // yet been given to the field.
    ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  };
  // Sends Esc to the focused widget, since the box must get the key before the window does; the
  // window itself is the fallback when nothing has the focus.
  const auto esc = [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                                &press);
    QCoreApplication::processEvents();
  };

  // Typing taken back: the second Esc ends the edit without a question.
  typeInRents("25");
  esc();
  // The table stays in Edit after the first Esc, so a box whose text is back to normal does not by
  // itself end the edit.
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  esc();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(w->RzDBStateStatus1->text(), "Browsing");
  EXPECT_FALSE(script.texts().join("|").contains("Okay to cancel"))
      << script.texts().join("|").toStdString();
  // The typed 25 never reached the field, so it still reads 10.
  EXPECT_DOUBLE_EQ(w->txForm->fieldByName("Rents").asFloat(), 10.0);
  EXPECT_TRUE(w->isVisible());  // the window stays: Esc ended the edit, nothing more

  // A change given to the return (the box left): Esc asks; No keeps the edit, Yes ends it.
  for (auto answer : {fvui::DialogResult::No, fvui::DialogResult::Yes}) {
    // No must come before Yes: it leaves the table in Edit with 30 in the field, and the second
    // round types over that. The return still differs from the stored 10, so the question has to
    // come again. Yes then ends the edit.
    typeInRents("30");
    // Moving the focus away is what hands the typed 30 to the field; without it this would be the
    // case above, where Esc just takes back the typing.
    w->Control("edRoyalties")->setFocus();
    QCoreApplication::processEvents();
    // Drops the prompts of earlier steps, so that the verify below speaks for this round alone.
    script.clear();
    script.answer(answer, "Changes have been made!\r\nOkay to cancel?");
    esc();
    EXPECT_NO_THROW(script.verify());
    EXPECT_EQ(w->txForm->state(), answer == fvui::DialogResult::No ? fvdb::DatasetState::Edit
                                                                   : fvdb::DatasetState::Browse);
  }
  // After Yes the 30 is thrown away and the stored amount is back.
  EXPECT_DOUBLE_EQ(w->txForm->fieldByName("Rents").asFloat(), 10.0);

  // Typing still in the box when Cancel comes from the menu (Ctrl+F8) counts as a change.
  typeInRents("40");
  script.clear();
  script.answer(fvui::DialogResult::No, "Okay to cancel?");
  // Called directly so that the focus stays in the box, with 40 typed but not yet given to the
  // field. An Esc key here would first have taken the typing back.
  w->CancelIfEmpty();
  EXPECT_NO_THROW(script.verify());
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  // The No above left the edit open; it is dropped here so that the test does not end with an
  // unsaved change.
  w->txForm->cancel();
}

// The Tab key walks the boxes in the order the paper form's window gives them, from the TIN
// type to box 18 of the second state, and then reaches the payer's box.
TEST_F(MiscWindowTest, TheTabKeyWalksTheBoxesInTheFormsOrder) {
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Typed from the form's box table (the CFSP combo is a tab stop only for a CFSP client).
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
                                "edAccount",
                                "chFATCA",
                                "chForeign",
                                "edDeliveryPoint",
                                "chSecondTINNotice",
                                "edRents",
                                "edRoyalties",
                                "edOther",
                                "edFederal",
                                "edFishing",
                                "edMedical",
                                "edNonemployee",
                                "edSubstitute",
                                "chDirectSalesIndicator",
                                "edCropInsurance",
                                "edExcessGoldenParachute",
                                "edAttorneyFees",
                                "edBox15a",
                                "edBox15b",
                                "coPayerState1",
                                "edState1IncomeTax",
                                "edState1Income",
                                "coPayerState2",
                                "edState2IncomeTax",
                                "edState2Income",
                                "memoClientInformation"};
  // The walk starts at this box and reports it as its first entry. Comparing the complete lists
  // makes a missing, extra or swapped tab stop fail.
  QWidget* start = w->Control("coTINType");
  ASSERT_TRUE(start);
  EXPECT_EQ(formtest::FocusChainOrder(*w, start), expected);
}

// Goes through the window's own New and Save commands, because the values are put into their
// stored form on that path.
TEST_F(MiscWindowTest, SavedValuesAreNormalised) {
  // The checks after the save read the current record, so the save must not move on to a fresh
  // insert.
  fvMain->Settings().AutoInsert = false;
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The delivery point is padded; a TIN typed with blanks is stored without them.
  w->muMainFileNewClick();
  SetFields(*w->txForm, With(kGood, {{"DeliveryPoint", "5"}}));
  // Set after SetFields, as that call writes the plain TIN of the complete recipient, which would
  // replace this one.
  w->txForm->fieldByName("TIN").setText("123 45 6789");
  w->muMainFileSaveChangesClick();
  EXPECT_EQ(w->txForm->fieldByName("DeliveryPoint").asString(), "05");
  EXPECT_EQ(w->txForm->fieldByName("TIN").asString(), "123456789");
  // The test never fills the user and day of creation, so values found here come from the program.
  EXPECT_FALSE(w->txForm->fieldByName("CreateUser").asString().isEmpty());
  EXPECT_TRUE(w->txForm->fieldByName("CreateDay").asDate().isValid());
  // The helper takes out blanks at both ends, blanks in the middle and tabs, not just the usual
  // separators.
  EXPECT_EQ(fvform::StripTinSpaces(" 12 3\t45 "), "12345");
  script.verify();
}

// Fills one earlier return, starts a new one and reads its fields before anything is typed, so
// what is found was put there by the program.
TEST_F(MiscWindowTest, ANewReturnGetsEveryDefaultAndTheCarriedAddress) {
  fvMain->Settings().RepeatCSZ = true;
  // EIN differs from the SSN of the complete recipient, and the extension is not part of it at
  // all, so finding both in the new return shows that they were carried over.
  AddReturns({With(kGood, {{"TINType", "EIN"}, {"ZipExt", "1234"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");  // carried from the last return
  EXPECT_EQ(t.fieldByName("City").asString(), "SPRINGFIELD");
  EXPECT_EQ(t.fieldByName("State").asString(), "IL");
  EXPECT_EQ(t.fieldByName("Zip").asString(), "62701");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign", "SecondTINNotice",
                        "FATCA", "DirectSalesIndicator"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // An amount must hold a real zero. A null could also read as zero, which is why null is ruled
  // out separately. The field list comes from the form's description, so an amount added there is
  // checked too.
  for (const QString& f : MiscDescription().ZeroAmounts) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f.toStdString();
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f.toStdString();
  }
  EXPECT_TRUE(t.fieldByName("BulkTinResult").asString().isEmpty());
  // The number is drawn at random, so only its range can be checked: 1 to 9999999.
  const int bulk = t.fieldByName("BulkTinId").asInteger();
  EXPECT_GE(bulk, 1);
  EXPECT_LE(bulk, 9999999);
  EXPECT_EQ(t.fieldByName("RGuid").asString().size(), 32);
  EXPECT_EQ(w->lbRecNo->text(), "New...");
  // Cancel with an empty TIN discards the new return without a question.
  w->CancelIfEmpty();
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  script.verify();
}

// Shows that the setting governs the address but not the TIN type. The earlier return has both a
// city and the type EIN, and just the type may appear in the new one.
TEST_F(MiscWindowTest, WithoutRepeatCSZTheAddressStartsEmptyButTheTinTypeIsCarried) {
  fvMain->Settings().RepeatCSZ = false;
  AddReturns({With(kGood, {{"TINType", "EIN"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  EXPECT_TRUE(w->txForm->fieldByName("City").asString().isEmpty());
  EXPECT_EQ(w->txForm->fieldByName("TINType").asString(), "EIN");
  w->txForm->cancel();
}

// Forces a collision in the random draw, which would otherwise be far too rare to test.
TEST_F(MiscWindowTest, BulkTinIdSkipsNumbersAlreadyInTheTable) {
  // The first draw of a known seed is taken by an existing return: a new one gets another.
  fvform::BulkTinRandom().seed(4242);
  // Repeats the program's own draw: bounded(9999999) gives 0 to 9999998, and adding 1 gives 1 to
  // 9999999. If the program's formula changes, this one must follow, or the number stored below is
  // no longer the one drawn first and the test proves nothing.
  const int first = static_cast<int>(fvform::BulkTinRandom().bounded(9999999)) + 1;
  AddReturns({With(kGood, {{"BulkTinId", first}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Winds the generator back just before the new return is made, so that its first draw is again
  // the number already in the table. Done any earlier, another draw in between could spoil the
  // collision.
  fvform::BulkTinRandom().seed(4242);
  w->muMainFileNewClick();
  const int got = w->txForm->fieldByName("BulkTinId").asInteger();
  EXPECT_NE(got, first);
  EXPECT_GE(got, 1);
  w->txForm->cancel();
}

TEST_F(MiscWindowTest, ALockedFormOpensReadOnly) {
  // The client holds a string of 64 flags, one character for each; the first belongs to this form.
  // It is set before the window opens, as the test is about the state at opening.
  SetClient({{"LockedForms", "1" + QString(63, '0')}});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->txForm->readOnly());
  EXPECT_FALSE(w->CanModifyData());
  // No menu is really opened here; emitting the signal runs the code that enables and disables its
  // items.
  emit w->muMainFile->aboutToShow();
  EXPECT_FALSE(w->MenuItem("New")->isEnabled());
  EXPECT_EQ(w->RzDBStateStatus1->toolTip(), "File is locked and cannot be altered");
}

// Queues the typing for the next dialog, so it must be called before the command that opens it.
// Each line edit gets the same text, which fits both the dialog asking for a new password twice
// and the one asking for the master password. The text is captured by value because the lambda
// runs after this function has returned.
void TypeWindowPassword(fvui::ScriptedPrompter& script, const QString& text) {
  script.answerDialog(QDialog::Accepted, [text](QDialog& d) {
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->setText(text);
  });
}

TEST_F(MiscWindowTest, PasswordsAreSetAndClearedUnderTheMasterPassword) {
  // The master password is stored scrambled under a key made from the client id, so the value must
  // be built with the id of the client in use, ABC.
  const QString master = TEncrypt::Scramble("secret", Vexmo::TextToKey("ABC"));
  SetClient({{"Password", master}});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Setting asks only for the new password (twice, in one dialog).
  emit w->muMainSecurity->aboutToShow();
  EXPECT_TRUE(w->MenuItem("Set Password...")->isEnabled());
  EXPECT_FALSE(w->MenuItem("Clear Password...")->isEnabled());
  TypeWindowPassword(script, "Open Sesame");
  w->muMainSecuritySetPasswordClick();
  EXPECT_TRUE(w->PasswordProtected);
  // The items are brought up to date when the menu is about to show, so the signal is emitted
  // again after the password has changed.
  emit w->muMainSecurity->aboutToShow();
  EXPECT_FALSE(w->MenuItem("Set Password...")->isEnabled());
  EXPECT_TRUE(w->MenuItem("Clear Password...")->isEnabled());
  const QString stored = FVDM->Client.fieldByName("PasswordA").asString();
  EXPECT_FALSE(stored.isEmpty());
  // The password must not be readable in the client record.
  EXPECT_FALSE(stored.contains("Sesame"));

  // Lets plain notices pass without a queued answer, which leaves the password dialog and the
  // question below to be answered in that order.
  script.setAcceptNotices(true);
  // Clearing needs the master password first.
  TypeWindowPassword(script, "secret");
  script.answer(fvui::DialogResult::Yes, "Okay to clear this client's 1099-MISC password?");
  w->muMainSecurityClearPasswordClick();
  EXPECT_TRUE(FVDM->Client.fieldByName("PasswordA").asString().isEmpty());
  EXPECT_FALSE(w->PasswordProtected);
  script.verify();
}

// Four returns, each with its own part: the first is ordinary, with withholding and state income;
// the second lacks the 1096 indicator; the third is void, with amounts large enough to show if
// counted; the fourth lacks TIN and street and has a negative amount. Their order matters, since
// the verify lines name them by number.
class MiscTotalsTest : public MiscWindowTest {
 protected:
  void SetUp() override {
    MiscWindowTest::SetUp();
    // The payer is complete, so the first verify run reports problems of the returns alone.
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "PAYER"},
               {"Street1", "1 PAYER RD"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"}});
    // The fourth return has the type SSN without a TIN, which the save checks of the window would
    // refuse, so it has to be put into the table directly.
    AddReturns({
        With(kGood, {{"TIN", "100000001"},
                     {"Rents", "100.25"},
                     {"Federal", "10"},
                     {"Account", "A1"},
                     {"State1Income", "7"}}),
        With(kGood, {{"TIN", "100000002"},
                     {"Nonemployee", "600"},
                     {"AttorneyFees", "0.75"},
                     {"Account", "A2"},
                     {"Summary", false}}),
        With(kGood, {{"TIN", "999999999"}, {"Rents", "5000"}, {"Void", true}}),
        With(kGood, {{"TIN", ""}, {"Street", ""}, {"Royalties", "-1"}, {"Account", "A4"}}),
    });
  }
};

TEST_F(MiscTotalsTest, TotalsCountNonVoidReturnsAndHashTheirTins) {
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.setAcceptNotices(true);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // The void return is left out, and the one without a TIN still counts as a form.
  EXPECT_EQ(w->SummaryFormCount, 3);
  // The hash is the plain sum of the TINs: 100000001 + 100000002, with nothing added for the
  // missing one. Counting the void return would give 1200000002.
  EXPECT_EQ(w->TinHash, 200000003);
  EXPECT_EQ(w->TotalsByColumn.value("Rents").toFixed(2), "100.25");
  EXPECT_EQ(w->TotalsByColumn.value("Royalties").toFixed(2), "-1.00");
  EXPECT_EQ(w->TotalsByColumn.value("State1Income").toFixed(2), "7.00");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "10.00");
  // Rents + Royalties + Nonemployee + AttorneyFees; Federal and state amounts are not part of it.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "700.00");
  EXPECT_TRUE(script.texts().contains(
      "Total forms tallied = 3\r\rHash of TIN: 200000003\r\rReview totals in each box before "
      "clicking OK."));
  // No totals record is left behind.
  EXPECT_EQ(ReturnCount(), 4);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_FALSE(w->Totaling);

  // The quiet run counts only the returns with the 1096 indicator and asks nothing.
  script.clear();
  script.setAcceptNotices(true);
  // The flag serves for a single run: the totals command clears it, as checked below, so the next
  // run is a normal one again.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  // The second return drops out with its 600.75, which leaves 100.25 - 1.00 = 99.25.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "99.25");
  EXPECT_FALSE(w->QuietTotals);
  EXPECT_TRUE(script.texts().filter("Total forms tallied").isEmpty());
  script.verify();
}

TEST_F(MiscTotalsTest, VerifyListsEveryProblemOfTheNonVoidReturns) {
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.setAcceptNotices(true);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // The whole list is compared, so the order of the lines counts as well: problems by return, a
  // blank line, then the summary. The share is taken over the non-void returns: 1 of 3 is 33.33%,
  // whereas counting the void one would give 25%.
  const QStringList expected = {
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: Street address line 1 required",
      "ID # 4: Field \"Royalties\" must not be negative",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 33.33%",
  };
  EXPECT_EQ(w->VerifyLines(), expected);
  EXPECT_EQ(w->VerifyNonVoidCount, 3);
  EXPECT_EQ(w->VerifyMissingTINCount, 1);

  // A payer without address and a corrections flag: payer lines first, then per return.
  SetClient({{"Street1", ""}, {"CorrectedReturns", true}, {"CFSP", true}});
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  const QStringList lines = w->VerifyLines();
  // Stops here on an empty list, because taking its first line would be invalid.
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), "Address line 1 for client \"ABC\" not specified");
  // Further lines are expected beside these, so they are looked up one by one instead of comparing
  // the full list.
  EXPECT_TRUE(lines.contains("ID # 1: Client is marked for corrections but return is not"));
  EXPECT_TRUE(lines.contains("ID # 1: A Combined Federal State Code (CFSP) may be required"));

  // Declined: nothing is checked.
  script.answer(fvui::DialogResult::No, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // The list of the run before must be gone too, so that old findings cannot be taken for the
  // result of a run that was declined.
  EXPECT_TRUE(w->VerifyLines().isEmpty());
  script.verify();
}

}  // namespace
}  // namespace misctest
