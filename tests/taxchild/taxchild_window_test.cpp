// The form-window base on the test window: the toolbar's binding and enable matrix, its hints,
// the tab stops kept per user and form, the queued refresh messages, the engine-error handler,
// form passwords and locks.
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/MainSettings.h"
#include "shell/FormPasswords.h"
#include "dialogs/TabStops.h"
#include "tests/taxchild/taxchild_fixture.h"

namespace taxchildtest {
namespace {

// Checks what the form-window base does for an open window: which toolbar buttons it enables and
// binds, their hints, navigation, queued refreshes, engine errors, tab stops, passwords and locks.
// Most tests open the window, change its state and read ToolbarRecord, which holds the enabled
// state, hint and handler for each button; some compare the main window's own buttons as well. Tab
// stops and locks are stored in the settings or the client row and are checked again after
// reopening. Posted refreshes take effect when events are processed, so a test must call
// processEvents before it looks for their result.
constexpr TToolbarButton kAll[] = {tbNewRecipient, tbLocateRecipient, tbDeleteRecipient, tbTotals,
                                   tbPrint,        tbPrintForms,      tbMagMedia,        tbOK,
                                   tbCancel,       tbFirst,           tbPrior,           tbNext,
                                   tbLast};

// The enabled buttons as letters: N L D T P F E S C and "<" for the four moves.
QString Enabled() {
  // Indexed by the button's enum value and not by its place in kAll, so a change to the enum's
  // order needs the same change here.
  static const char* const kLetters[] = {"N", "L", "D", "T", "P", "F", "E",
                                         "S", "C", "<", "<", "<", "<"};
  QString s;
  // Consecutive moves collapse into one "<", so the string tells whether some move is enabled but
  // not which. The navigation test checks the moves one by one.
  for (TToolbarButton b : kAll)
    if (ToolbarRecord().At(b).Enabled && !s.endsWith(QLatin1Char('<'))) s += kLetters[b];
  return s;
}

using WindowTest = SharedRunTest;
// Tests that need a settings file never written before.
using FreshSettingsTest = TaxChildTest;

TEST_F(WindowTest, ToolbarEnableMatrixOverStatesCountsAndReadOnlyTables) {
  struct Case {
    const char* name;
    bool locked;
    int records;
    quint8 state;
    const char* enabled;
    const char* firstHint;
  };
  // Editing allows moves as well as save and cancel, while inserting allows save and cancel alone.
  // A lock takes away New and Delete but leaves locating, totals, printing and e-filing, as long
  // as there are returns.
  const Case cases[] = {
      {"empty table", false, 0, esBrowse, "N", "|First (Home)"},
      {"browsing returns", false, 3, esBrowse, "NLDTPFE<", "|First (Home)"},
      {"editing a return", false, 3, esEdit, "SC<", "|First record"},
      {"inserting among returns", false, 3, esInsert, "SC", "|First record"},
      {"locked table", true, 3, esBrowse, "LTPFE<", "|First (Home)"},
      {"locked empty table", true, 0, esBrowse, "", "|First (Home)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseWindow();
    ToolbarRecord().Clear();
    // The lock string has 64 characters, one per form, and the first belongs to 1099-MISC. It is
    // set before the window opens, so that the table is opened with the lock in force.
    SetClient({{"LockedForms", QString(c.locked ? "1" : "0").leftJustified(64, '0')}});
    TfvTEST* w = OpenWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CanModifyData(), !c.locked);
    // The count is given by hand and the table stays empty, so the matrix can be tested without
    // storing returns.
    w->SetRecordCount(c.records);
    w->SetEditState(c.state);
    EXPECT_EQ(Enabled(), QString(c.enabled));
    // The hint of the First button names the Home key while browsing and leaves it out while
    // editing or inserting.
    EXPECT_EQ(ToolbarRecord().At(tbFirst).Hint, QString(c.firstHint));
    // The main window's own buttons follow.
    for (TToolbarButton b : kAll)
      EXPECT_EQ(fvMain->FormButton(b)->isEnabled(), ToolbarRecord().At(b).Enabled) << b;
  }
}

TEST_F(WindowTest, BusyFlagsFreezeTheToolbar) {
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  w->SetRecordCount(0);
  w->SetEditState(esBrowse);
  ASSERT_EQ(Enabled(), "N");
  // Pointers to members let one loop raise each busy flag by itself, so a flag that fails to
  // freeze the toolbar shows up on its own.
  bool TTaxChild::*flags[] = {&TTaxChild::Importing, &TTaxChild::BulkUpdating, &TTaxChild::Printing,
                              &TTaxChild::Totaling,  &TTaxChild::Saving,       &TTaxChild::Creating,
                              &TTaxChild::Locating};
  for (auto flag : flags) {
    w->*flag = true;
    // Without the flag these two calls would give "SC<". While it is up the buttons must stay at
    // the earlier "N".
    w->SetRecordCount(5);
    w->SetEditState(esEdit);
    EXPECT_EQ(Enabled(), "N");
    w->*flag = false;
  }
  // Only the state is set again, yet the buttons for a table with returns come on. The count of 5
  // given while busy was therefore kept, although the toolbar did not show it.
  w->SetEditState(esBrowse);
  EXPECT_EQ(Enabled(), "NLDTPFE<");
}

TEST_F(WindowTest, BindingRegistersTheWindowsHandlersAndUnbindingEmptiesThem) {
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  // Click goes through the registered handler, and the test window notes each one in Clicks, so
  // both the binding and the order are checked.
  EXPECT_TRUE(ToolbarRecord().Click(tbNewRecipient));
  EXPECT_TRUE(ToolbarRecord().Click(tbMagMedia));
  EXPECT_TRUE(ToolbarRecord().Click(tbCancel));
  EXPECT_EQ(w->Clicks, QStringList({"New", "EFile", "Cancel"}));
  for (TToolbarButton b : kAll) EXPECT_TRUE(fvMain->FormButtonBound(b)) << b;
  // A handler never registered leaves its button without one.
  w->UnbindToolbarActions();
  // After the unbinding, Totals is the one action registered. The qualified call on the next line
  // runs the base class's binding and bypasses an override, so New has no handler, while First
  // gets one from the base itself.
  w->SetToolbarAction(taTotals, [] {});
  w->TTaxChild::BindToolbarActions();
  EXPECT_TRUE(ToolbarRecord().HasHandler(tbTotals));
  EXPECT_FALSE(ToolbarRecord().HasHandler(tbNewRecipient));
  EXPECT_TRUE(ToolbarRecord().HasHandler(tbFirst));
  CloseWindow();
  // Closing the window must clear handlers and hints in the record and on the main window's
  // buttons, or a later click would reach a window that is gone.
  for (TToolbarButton b : kAll) {
    EXPECT_FALSE(ToolbarRecord().HasHandler(b)) << b;
    EXPECT_TRUE(ToolbarRecord().At(b).Hint.isEmpty()) << b;
    EXPECT_FALSE(fvMain->FormButtonBound(b)) << b;
  }
}

TEST_F(WindowTest, HintsFollowTheFormTheNounAndThePreferences) {
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    const char* form;
    const char* noun;
    const char* locate;
    const char* efileWord;
  };
  // The article depends on the exact spelling: "employee" gets "an", "Employee" gets "a". An empty
  // noun leaves two blanks before the key. W-2 and W-2C name the SSA, the other two forms the IRS.
  const Case cases[] = {
      {"1099-MISC", "recipient", "[1099-MISC] Locate a recipient (F5)|Locate (F5)", "IRS"},
      {"W-2", "employee", "[W-2] Locate an employee (F5)|Locate (F5)", "SSA"},
      {"W-2C", "Employee", "[W-2C] Locate a Employee (F5)|Locate (F5)", "SSA"},
      {"1095-C", "", "[1095-C] Locate a  (F5)|Locate (F5)", "IRS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    w->FormName = c.form;
    w->RecipientNoun = c.noun;
    // The hints are built from FormName and RecipientNoun at binding time, so a change to either
    // needs another binding before it shows.
    w->BindToolbarActions();
    EXPECT_EQ(ToolbarRecord().At(tbLocateRecipient).Hint, QString(c.locate));
    EXPECT_EQ(ToolbarRecord().At(tbMagMedia).Hint,
              QString("Electronic Reporting [%1]~Create (or append) the %2 transmittal file "
                      "(Ctrl+E)|Electronic reporting (Ctrl+E)")
                  .arg(c.form, c.efileWord));
  }
  // Puts back the window's usual form and noun without binding again, so the hints still speak of
  // 1095-C. That is why the check for an old hint below holds even for the first entry, whose
  // preferences equal the defaults.
  w->FormName = "1099-MISC";
  w->RecipientNoun = "recipient";
  // The preference-dependent hints change with the settings on the next refresh message.
  struct Pref {
    bool autoInsert, confirmDeletes;
    const char* newHint;
    const char* deleteHint;
  };
  const Pref prefs[] = {
      {false, true, "[1099-MISC] Add a new recipient (Ins)|New recipient (Ins)",
       "[1099-MISC] Delete recipient (Ctrl+Del)~(with confirmation)|Delete (with confirmation)"},
      {true, false,
       "[1099-MISC] Add a new recipient (Ins)~(with automatic insert)|New recipient (Ins)",
       "[1099-MISC] Delete recipient (Ctrl+Del)~(without confirmation)|Delete (without "
       "confirmation)"},
  };
  for (const Pref& p : prefs) {
    fvMain->SettingsKey().writeBool("Desktop", "AutoInsert", p.autoInsert);
    fvMain->SettingsKey().writeBool("Desktop", "ConfirmDeletes", p.confirmDeletes);
    // The refresh is queued and not run at once. The hint must still be the old one here and
    // change when the events are processed.
    w->PostRefreshHints();
    EXPECT_NE(ToolbarRecord().At(tbNewRecipient).Hint, QString(p.newHint)) << "queued, not yet";
    QCoreApplication::processEvents();
    EXPECT_EQ(ToolbarRecord().At(tbNewRecipient).Hint, QString(p.newHint));
    EXPECT_EQ(ToolbarRecord().At(tbDeleteRecipient).Hint, QString(p.deleteHint));
  }
}

TEST_F(WindowTest, MainWindowSettingsEventRefreshesTheHints) {
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  fvMain->SettingsKey().writeBool("Desktop", "AutoInsert", true);
  // Posts the event directly instead of calling PostRefreshHints, to test the path from outside
  // the window. Qt takes ownership of a posted event, so it has to come from new.
  QCoreApplication::postEvent(w, new QEvent(kRefreshHintsEvent));
  QCoreApplication::processEvents();
  EXPECT_EQ(ToolbarRecord().At(tbNewRecipient).Hint,
            QString("[1099-MISC] Add a new recipient (Ins)~(with automatic insert)|New recipient "
                    "(Ins)"));
}

TEST_F(WindowTest, NavigationButtonsFollowTheEndsOfTheTable) {
  AddReturns({{{"Name1", "A"}}, {{"Name1", "B"}}, {{"Name1", "C"}}});
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->refresh();
  // On the last row Next and Last go off while First stays on; on the first row Prior goes off and
  // Next is on.
  w->GoLast();
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "C");
  EXPECT_TRUE(ToolbarRecord().At(tbFirst).Enabled);
  EXPECT_FALSE(ToolbarRecord().At(tbNext).Enabled);
  EXPECT_FALSE(ToolbarRecord().At(tbLast).Enabled);
  w->GoPrior();
  w->GoFirst();
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "A");
  EXPECT_FALSE(ToolbarRecord().At(tbPrior).Enabled);
  EXPECT_TRUE(ToolbarRecord().At(tbNext).Enabled);
  // This move goes through the toolbar handler and not through a direct call, so it also shows
  // that Next is bound to the window's table.
  ToolbarRecord().Click(tbNext);
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "B");
}

TEST_F(WindowTest, RefreshDataMessageLeavesAnEditUntouchedAndRefreshesWhenBrowsing) {
  AddReturns({{{"Name1", "FIRST"}}});
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->refresh();
  w->txForm->edit();
  w->txForm->fieldByName("Name1").setAsString("TYPED");
  // Meanwhile the stored row changes (as Bulk TIN results are written).
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {T00AABC} SET Name1 = :n", {{"n", "SECOND"}});
  // A refresh during an edit would throw away what the user typed, so the message must leave the
  // row alone: TYPED stays and the table remains in its edit state.
  w->PostRefreshData();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "TYPED");
  w->txForm->cancel();
  // The refresh skipped during the edit is not made up for by the cancel in this test; a second
  // message brings in SECOND once the table is browsing.
  w->PostRefreshData();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "SECOND");
}

TEST_F(WindowTest, EngineErrorsPickTheirMessageAndOutcome) {
  AddReturns({{{"Name1", "ONE"}}});
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    int code;
    fvui::DialogResult answer;
    const char* text;
    fvdb::ErrorAction action;
  };
  // The two lock errors let the user choose: Retry asks the engine to try again, Cancel aborts. A
  // row deleted or changed by somebody else aborts after a notice, and -8 shows the text that came
  // with the error.
  const Case cases[] = {
      {-13, fvui::DialogResult::Retry, "Table is locked!", fvdb::ErrorAction::Retry},
      {-13, fvui::DialogResult::Cancel, "Table is locked!", fvdb::ErrorAction::Abort},
      {-12, fvui::DialogResult::Retry, "Record is locked by another user!",
       fvdb::ErrorAction::Retry},
      {-6, fvui::DialogResult::Ok,
       "Record was deleted by another user.\r\nForm 1099-MISC will now "
       "be refreshed!",
       fvdb::ErrorAction::Abort},
      {-5, fvui::DialogResult::Ok,
       "This 1099-MISC was modified by another user and will be "
       "refreshed!",
       fvdb::ErrorAction::Abort},
      {-8, fvui::DialogResult::Ok, "Key violation", fvdb::ErrorAction::Abort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Clears the answers and prompts of the previous case, so that the last prompt read below
    // belongs to this one.
    script.clear();
    script.setAcceptNotices(false);
    script.answer(c.answer, c.text);
    fvdb::DbError error(c.code, "Key violation");
    // Starts as Fail, a value no case expects, so the handler has to set the outcome itself.
    fvdb::ErrorAction action = fvdb::ErrorAction::Fail;
    w->DataSetEditError(*w->txForm, error, action);
    EXPECT_EQ(action, c.action);
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().back().caption, w->windowTitle());
    script.verify();
    // Lets queued work from this error run now, before the next case starts with its own prompts.
    QCoreApplication::processEvents();
  }
  // The refresh after "deleted by another user" left the table open on its rows.
  EXPECT_TRUE(w->txForm->active());
  // Five kinds of error and their refreshes must neither lose nor repeat the one stored return.
  EXPECT_EQ(w->txForm->recordCount(), 1);
}

// --- tab stops ---------------------------------------------------------------------------------

TEST_F(WindowTest, TabStopChosenByRightClickIsSavedPerFormAndRestored) {
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  // Makes sure the tab stop is on at the start; otherwise the later check that it is off would
  // prove nothing.
  ASSERT_TRUE(w->edTIN->focusPolicy() & Qt::TabFocus);
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    auto* dialog = static_cast<TfmCustomizeTabStops*>(&d);
    dialog->rbNoTabStop->setChecked(true);
  });
  // The click is on the panel and not on an edit, yet the choice applies to the edits that belong
  // to it, here edTINType and edTIN.
  w->SetReleaseTabStop(w->pnTIN, Qt::RightButton);
  // Both edits of the clicked field's panel lose their tab stop; the caption dims.
  EXPECT_FALSE(w->edTIN->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(w->edTINType->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(w->pnTIN->FontColor(), QColor(0x80, 0, 0));
  EXPECT_TRUE(w->edName1->focusPolicy() & Qt::TabFocus);
  const QString section = "Forms\\FV2015\\1099-MISC";
  // A value named after an edit records that its tab stop is off, so one click on this panel
  // stores two names.
  EXPECT_EQ(fvMain->SettingsKey().valueNames(section), QStringList({"edTINType", "edTIN"}));
  // Another form's section is untouched; a left click asks nothing.
  EXPECT_TRUE(fvMain->SettingsKey().valueNames("Forms\\FV2015\\1099-INT").isEmpty());
  // No dialog answer is queued for this call, because a left click must not open the dialog.
  w->SetReleaseTabStop(w->edName1, Qt::LeftButton);

  // The new window has nothing but the settings to go by, so this shows that the tab stops and the
  // dimmed caption are restored from there.
  CloseWindow();
  w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->edTIN->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(w->pnTIN->FontColor(), QColor(0x80, 0, 0));
  EXPECT_TRUE(w->edName1->focusPolicy() & Qt::TabFocus);

  // Turning it back on deletes the values and brightens the caption.
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    static_cast<TfmCustomizeTabStops*>(&d)->rbTabStop->setChecked(true);
  });
  w->SetReleaseTabStop(w->pnTIN, Qt::RightButton);
  EXPECT_TRUE(w->edTIN->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(w->pnTIN->FontColor(), QColor(Qt::red));
  // Turning the tab stop on removes the names instead of storing an opposite value, which leaves
  // no values in the section.
  EXPECT_TRUE(fvMain->SettingsKey().valueNames(section).isEmpty());
  // Cancel changes nothing and ends silently.
  script.answerDialog(QDialog::Rejected);
  // Cancel ends in SilentAbort, so code that calls this must let the exception pass or catch it.
  EXPECT_THROW(w->SetReleaseTabStop(w->pnTIN, Qt::RightButton), fvui::SilentAbort);
  EXPECT_TRUE(w->edTIN->focusPolicy() & Qt::TabFocus);
  script.verify();
}

TEST_F(FreshSettingsTest, PriorYearTabStopsAreCopiedOnceOnly) {
  fvsettings::SettingsStore& store = fvMain->SettingsKey();
  // The prior year's section is written before the first window opens, since opening is what
  // copies it. This needs a run of its own: in a shared run an earlier test may already have
  // created the current-year section.
  store.writeString("Forms\\VO2014\\1099-MISC", "edName1", "");
  store.writeString("Forms\\VO2014\\1099-MISC", "edGone", "");
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->edName1->focusPolicy() & Qt::TabFocus);
  // edGone is not copied, so a name from the prior year reaches the new section only if the window
  // has such an edit.
  EXPECT_EQ(store.valueNames("Forms\\FV2015\\1099-MISC"), QStringList({"edName1"}));
  // The user turns it back on: the current-year key stays, empty, and the prior year is
  // never read again.
  fvtabstops::StoreTabStop(store, "1099-MISC", {"edName1"}, true);
  // The section must survive without values, because its existence marks the copy as done. If it
  // vanished with its last value, the next opening would bring the prior year's choice back.
  ASSERT_TRUE(store.sectionExists("Forms\\FV2015\\1099-MISC"));
  CloseWindow();
  w = OpenWindow();
  ASSERT_TRUE(w);
  // The prior-year section still lists edName1, so the tab stop being on shows that it was not
  // read a second time.
  EXPECT_TRUE(w->edName1->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(store.valueNames("Forms\\FV2015\\1099-MISC").isEmpty());
}

// --- passwords and locks ------------------------------------------------------------------------

// The scripted answer of the master-password prompt.
void TypePassword(fvui::ScriptedPrompter& script, const QString& text, bool ok = true) {
  // The text is captured by value because the callback runs later, when the dialog opens and this
  // function has already returned. With ok false the text is still typed, but the dialog is
  // rejected.
  script.answerDialog(ok ? QDialog::Accepted : QDialog::Rejected, [text](QDialog& d) {
    if (auto* edit = d.findChild<QLineEdit*>()) edit->setText(text);
  });
}

TEST_F(WindowTest, ALockedFormOpensReadOnlyAndUnlocksUnderTheMasterPassword) {
  // The client row holds the master password scrambled under a key made from the client's id, so
  // the test stores it the same way, blanks included.
  const QString master = TEncrypt::Scramble(" secret ", Vexmo::TextToKey("ABC"));
  SetClient({{"Password", master}, {"LockedForms", QString(64, '0')}});
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  // Locking needs the master password; blanks around it do not matter.
  TypePassword(script, "secret");
  // The argument reads the other way round from what one may expect: false locks the form and true
  // unlocks it.
  w->ChangeFormLock(false);
  const QString locked = FVDM->Client.fieldByName("LockedForms").asString();
  // Locking sets the first character, the one for 1099-MISC, and leaves the other 63 at 0. A name
  // that is not a form counts as not locked.
  EXPECT_EQ(locked, "1" + QString(63, '0'));
  EXPECT_TRUE(w->IsFormLocked("1099-MISC"));
  EXPECT_FALSE(w->IsFormLocked("1099-INT"));
  EXPECT_FALSE(w->IsFormLocked("NOT A FORM"));
  CloseWindow();
  // Opened again under the lock, the window has a read-only table and CanModifyData returns false.
  w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->txForm->readOnly());
  EXPECT_FALSE(w->CanModifyData());
  // A wrong password is refused with "Access denied!" and changes nothing.
  script.setAcceptNotices(false);
  TypePassword(script, "wrong");
  script.answer(fvui::DialogResult::Ok, "Access denied!");
  // A refused password raises SilentAbort after its message, and a cancelled prompt raises it
  // without one. The form must still be locked after both.
  EXPECT_THROW(w->ChangeFormLock(true), fvui::SilentAbort);
  EXPECT_EQ(script.prompts().back().caption, "Incorrect Master Password");
  // Cancel in the prompt: nothing, no message.
  TypePassword(script, "secret", false);
  EXPECT_THROW(w->ChangeFormLock(true), fvui::SilentAbort);
  EXPECT_TRUE(w->IsFormLocked("1099-MISC"));
  TypePassword(script, "secret");
  w->ChangeFormLock(true);
  EXPECT_FALSE(w->IsFormLocked("1099-MISC"));
  script.verify();
}

TEST_F(WindowTest, LockingOneFormChangesOnlyItsCharacter) {
  SetClient({{"LockedForms", QString(64, '0')}});
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  // The test window stands in for another form by taking over its tag and name; no 1098-T window
  // is opened.
  w->SetTag(fi1098T);
  w->FormName = "1098-T";
  w->ChangeFormLock(false);  // no master password: the beep alone
  // The position of the changed character is 19, counted from zero: 19 zeros, the 1, then 44 zeros
  // make up the 64. 1099-MISC at position 0 stays unlocked.
  EXPECT_EQ(FVDM->Client.fieldByName("LockedForms").asString(),
            QString(19, '0') + "1" + QString(44, '0'));
  EXPECT_TRUE(w->IsFormLocked("1098-T"));
  EXPECT_FALSE(w->IsFormLocked("1099-MISC"));
  EXPECT_FALSE(script.beeps().isEmpty());
}

TEST_F(WindowTest, FormPasswordIsStoredAsVerifierAndClearingKeepsTheSettingsCopy) {
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    // Fills each line edit found in the dialog with the same text, so the test does not depend on
    // their names or order.
    const auto edits = d.findChildren<QLineEdit*>();
    for (QLineEdit* e : edits) e->setText("Open Sesame");
  });
  w->SetFormPassword();
  const QString stored = FVDM->Client.fieldByName("PasswordA").asString();
  // The column holds a verifier and not the typed text, so the password is checked with
  // FormPasswordMatches and cannot be compared as a string.
  EXPECT_TRUE(IsFormPasswordVerifier(stored));
  EXPECT_FALSE(stored.contains("Sesame"));
  EXPECT_TRUE(FormPasswordMatches("Open Sesame", stored));
  const QString section = "SAM\\FV2015\\ABC\\1099-MISC";
  const QString copy = fvMain->SettingsKey().readString(section, "Pswd");
  // The settings copy sits under the client's id and the form's name. Unscrambled with the form
  // key, it gives the same verifier that the client row holds.
  EXPECT_EQ(TEncrypt::Unscramble(copy, TEncrypt::FormKey), stored);
  EXPECT_TRUE(script.texts().contains("Password has been successfully recorded."));

  script.setAcceptNotices(false);
  script.answer(fvui::DialogResult::Yes, "Okay to clear this client's 1099-MISC password?");
  script.answer(fvui::DialogResult::Ok, "Password has been successfully cleared.");
  // Two prompts come up in turn, the question and then the confirmation, which is why two answers
  // are queued before the call.
  w->ClearFormPassword();
  EXPECT_TRUE(FVDM->Client.fieldByName("PasswordA").asString().isEmpty());
  // Clearing empties the client's column and leaves the settings copy exactly as it was, so code
  // that reads the copy must not take it as proof that a password is still set.
  EXPECT_EQ(fvMain->SettingsKey().readString(section, "Pswd"), copy);
  // Answering No ends silently and leaves the column alone.
  SetClient({{"PasswordA", stored}});
  script.answer(fvui::DialogResult::No, "Okay to clear");
  // No at the question ends in SilentAbort before the column is touched, so the verifier put back
  // just above is still there.
  EXPECT_THROW(w->ClearFormPassword(), fvui::SilentAbort);
  EXPECT_EQ(FVDM->Client.fieldByName("PasswordA").asString(), stored);
  script.verify();
}

}  // namespace
}  // namespace taxchildtest
