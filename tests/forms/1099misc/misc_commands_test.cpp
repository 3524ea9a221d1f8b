// Tests of the 1099-MISC window's commands on the window as a whole: the Locate dialog (search
// by each index, the window's table following it, "&Edit", the remembered index, its read-only
// grid), the menu and toolbar enabling by state, the file lock, the notes, the
// status-pane click and the search for the return to be corrected.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "core/Encrypt.h"
#include "core/vexmo/Text.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/driver/Driver.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbSearchBox.h"
#include "platform/ui/HintText.h"
#include "taxchild/FormLocate.h"
#include "taxchild/ToolbarBinding.h"
#include "tests/forms/1099misc/misc_fixture.h"

namespace misccmd {
namespace {

// Four recipients whose order differs by every index.
const std::vector<Values> kFour = {
    With(kGood,
         {{"Name1", "ZED ALPHA"}, {"TIN", "400000000"}, {"Account", "D-4"}, {"Zip", "40000"}}),
    With(kGood,
         {{"Name1", "MARY BROWN"}, {"TIN", "100000000"}, {"Account", "A-1"}, {"Zip", "10000"}}),
    With(kGood,
         {{"Name1", "ADAM CLARK"}, {"TIN", "300000000"}, {"Account", "C-3"}, {"Zip", "30000"}}),
    With(kGood,
         {{"Name1", "BOB DAVIS"}, {"TIN", "200000000"}, {"Account", "B-2"}, {"Zip", "20000"}}),
};

// The fixture's returns are numbered from 1 in the order they are added, so for kFour the result
// is the entry's place in that list.
int Current(TfvMISC* w) { return w->txForm->fieldByName("Counter").asInteger(); }

// Answers the Locate dialog: search by the index (the "search by" choice), type the text, then
// OK or one of the user buttons (0 "&Edit").
void ScriptLocate(fvui::ScriptedPrompter& script, const QString& index, const QString& text,
                  int userButton = -1, std::function<void(fvui::DbLookupDialog&)> more = {}) {
  // Only queues the answer, so it has to be called before the command that opens the dialog. The
  // lambda runs after this function has returned, which is why it captures its arguments by copy.
  script.answerDialog(
      QDialog::Accepted,
      [=](QDialog& d) {
        // The cast is unchecked, so the dialog that takes this answer must be the lookup dialog.
        auto& dialog = static_cast<fvui::DbLookupDialog&>(d);
        QComboBox* by = dialog.searchByBox();
        for (int i = 0; i < by->count(); ++i) {
          // Box entry i and description entry i are taken as the same choice, so both lists must
          // keep one order. An index name that matches no entry leaves the dialog on its present
          // choice, without an error here.
          if (fvform::LocateSearchIndexes(MiscDescription()).value(i).second == index) {
            by->setCurrentIndex(i);
            // Changing the box from code does not emit activated, which Qt sends only for a user's
            // choice, so the signal is sent by hand for the dialog to react to the new index.
            emit by->activated(i);
          }
        }
        // The text goes in after the index is chosen, so that the search runs on that index and
        // not on the one the dialog opened with.
        dialog.searchBox()->setText(text);
        dialog.searchBox()->search();
        // Runs with the dialog still open and already searched, so a test can look at the dialog
        // or change the row that was found.
        if (more) more(dialog);
        // With the default of -1 no user button is clicked and the dialog simply ends as accepted,
        // as by OK.
        if (userButton >= 0) dialog.userButton(userButton)->click();
      },
      "LocateDialog");
}

// One search: the index to choose, the text to type and the Counter of the return the window must
// then stand on. The name becomes part of the test's name.
struct LocateCase {
  const char* name;
  const char* index;
  const char* text;
  int counter;
};

class MiscLocateTest : public MiscCommandTest, public ::testing::WithParamInterface<LocateCase> {};

// Checks that an accepted Locate moves the window's own table to the found return, keeps the
// chosen index name, and leaves no trace of the search: browse state, the Locating flag off and
// the shadow table closed.
TEST_P(MiscLocateTest, FindsByTheChosenIndexAndPositionsTheWindow) {
  const LocateCase& c = GetParam();
  AddReturns(kFour);
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  // Hints are turned on first so that the change can be seen: the command must switch them off
  // while the dialog is up and back on afterwards. The flag below starts as true, so a callback
  // that never ran would also fail the test.
  fvui::HintManager::instance().setShowHints(true);
  bool hintsWhileOpen = true;
  ScriptLocate(script, c.index, c.text, -1, [&](fvui::DbLookupDialog&) {
    hintsWhileOpen = fvui::HintManager::instance().showHints();
  });
  w->muMainFileLocateClick();
  script.verify();
  EXPECT_FALSE(hintsWhileOpen);
  EXPECT_TRUE(fvui::HintManager::instance().showHints());
  EXPECT_EQ(Current(w), c.counter);
  EXPECT_EQ(w->LocateIndexName, c.index);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_FALSE(w->Locating);
  EXPECT_FALSE(w->txShadow->active());
  EXPECT_EQ(w->LocateDialog->windowTitle(), "LOCATE 1099-MISC - ABC");
}

// The search goes to the first key at or after the text, ignoring case. For "C" the names in order
// start with ADAM, BOB, MARY and ZED, so it lands on MARY, return 2. For ZIP "25" the keys are
// 10000, 20000, 30000 and 40000, so it lands on 30000, return 3. "b-" finds account B-2, return 4.
INSTANTIATE_TEST_SUITE_P(Columns, MiscLocateTest,
                         ::testing::Values(LocateCase{"Name", "IX_NAME1", "MA", 2},
                                           LocateCase{"NameIgnoresCase", "IX_NAME1", "bob", 4},
                                           LocateCase{"NameNearest", "IX_NAME1", "C", 2},
                                           LocateCase{"Tin", "IX_TIN", "3", 3},
                                           LocateCase{"Counter", "IX_DEFAULT", "4", 4},
                                           LocateCase{"Account", "IX_ACCOUNT", "b-", 4},
                                           LocateCase{"Zip", "IX_ZIP", "25", 3}),
                         [](const ::testing::TestParamInfo<LocateCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, so a new case must be named without
                           // spaces or punctuation.
                           return std::string(info.param.name);
                         });

// Checks the lists the dialog is built from without opening it: one grid column for each described
// column, and seven search choices.
TEST_F(MiscCommandTest, LocateColumnsAndSearchChoicesComeFromTheDescription) {
  const auto columns = fvform::LocateGridColumns(MiscDescription());
  ASSERT_EQ(columns.size(), MiscDescription().LocateColumns.size());
  QStringList editable;
  for (const auto& c : columns)
    if (!c.readOnly) editable << c.field;
  // Only the indicator boxes are ticked in place.
  EXPECT_EQ(editable, QStringList({"Void", "Mag", "Summary", "Printed"}));
  EXPECT_EQ(columns.first().title, "Recipient's Name");
  const auto indexes = fvform::LocateSearchIndexes(MiscDescription());
  EXPECT_EQ(indexes.size(), 7);
  // A numeric index takes only a number.
  AddReturns(kFour);
  // A separate table on the same file, with no window involved. Counter is a number, so "abc" must
  // be refused by a false result, while "3" is found and moves the table.
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(TableName());
  t.setIndexName("IX_DEFAULT");
  t.open();
  EXPECT_FALSE(fvform::LocateNearest(t, "abc"));
  EXPECT_TRUE(fvform::LocateNearest(t, "3"));
  EXPECT_EQ(t.fieldByName("Counter").asInteger(), 3);
}

TEST_F(MiscCommandTest, EditInTheLocateDialogLeavesTheChosenReturnInEdit) {
  AddReturns(kFour);
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Button 0 is "&Edit". The TIN text "2" leads to 200000000, the fourth return added.
  ScriptLocate(script, "IX_TIN", "2", 0);
  w->muMainFileLocateClick();
  script.verify();
  EXPECT_EQ(Current(w), 4);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  // Both flags serve only the time of the command; one left set would carry over into the window's
  // later moves and edits.
  EXPECT_FALSE(w->EditAfterLocate);
  EXPECT_FALSE(w->Locating);
  // No TIN warning: the edit was not started from the TIN edit.
  EXPECT_TRUE(script.texts().filter("taxpayer id number").isEmpty());
  w->txForm->cancel();
}

TEST_F(MiscCommandTest, TheLocateIndexIsRememberedAcrossWindows) {
  AddReturns(kFour);
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->LocateIndexName.isEmpty());
  ScriptLocate(script, "IX_ACCOUNT", "C");
  w->muMainFileLocateClick();
  EXPECT_EQ(w->LocateIndexName, "IX_ACCOUNT");
  // The index is looked up in the settings only after the window is closed, and the second window
  // must then start with it.
  CloseWindow();
  EXPECT_EQ(fvMain->SettingsKey().readString("Forms\\FV2015", "TfvMISCLocate"), "IX_ACCOUNT");
  w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->LocateIndexName, "IX_ACCOUNT");
  // The next Locate opens on it.
  script.answerDialog(QDialog::Rejected, [](QDialog& d) {
    auto& dialog = static_cast<fvui::DbLookupDialog&>(d);
    EXPECT_EQ(dialog.table()->indexName(), "IX_ACCOUNT");
    EXPECT_EQ(dialog.searchByBox()->currentText(), "Account");
  });
  w->muMainFileLocateClick();
  script.verify();
}

// The order of the cases matters: the unlocked pass adds the returns and ticks Void on return 3,
// and the locked pass then works on that same file.
TEST_F(MiscCommandTest, TheLocateGridChangesAnIndicatorOnlyWhenTheFileIsNotLocked) {
  struct Case {
    const char* name;
    bool locked;
  } cases[] = {{"unlocked", false}, {"locked", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window is closed before the client record changes, so that the next one opens with the
    // new lock state.
    CloseWindow();
    // LockedForms holds one character for each form, 64 in all here. The first one belongs to this
    // form, "1" meaning locked.
    SetClient({{"LockedForms", (c.locked ? "1" : "0") + QString(63, '0')}});
    if (!c.locked) AddReturns(kFour);
    TfvMISC* w = OpenWindow();
    ASSERT_TRUE(w);
    bool refused = false;
    ScriptLocate(script, "IX_TIN", "3", -1, [&](fvui::DbLookupDialog& d) {
      EXPECT_EQ(d.grid()->isReadOnly(), c.locked);
      EXPECT_EQ(d.table()->readOnly(), c.locked);
      // A refusal has to come as an exception. Either edit or post may throw it; the test does not
      // tell them apart.
      try {
        d.table()->edit();
        d.table()->fieldByName("Void").setAsBoolean(true);
        d.table()->post();
      } catch (const std::exception&) {
        refused = true;
        // Takes back an edit that had begun before the refusal, so the dialog closes with its
        // table browsing.
        if (d.table()->state() != fvdb::DatasetState::Browse) d.table()->cancel();
      }
    });
    w->muMainFileLocateClick();
    script.verify();
    EXPECT_EQ(refused, c.locked);
    // Return 3 was ticked in the unlocked file; the locked file keeps it, refusing the edit.
    EXPECT_EQ(Flags("Void"), (std::map<int, bool>{{1, false}, {2, false}, {3, true}, {4, false}}));
    // The window must follow the dialog to return 3 and show the tick made through the dialog's
    // table, not a value it read earlier.
    EXPECT_EQ(Current(w), 3);
    EXPECT_TRUE(w->txForm->fieldByName("Void").asBoolean());
  }
}

// --- enabling by state -------------------------------------------------------------------------

enum class State { Empty, Browse, Edit, Insert, Locked, Corrections, Busy };

// What one state of the window must enable. The maps are keyed by the menu text, and orderBy holds
// for all the order choices alike.
struct EnablingCase {
  const char* name;
  State state;
  std::map<QString, bool> file;   // File item -> enabled
  std::map<QString, bool> tools;  // Tools item -> enabled
  bool orderBy;
  bool userInformationVisible;
  bool toolbarNew, toolbarLocate, toolbarSave;
};

class MiscEnablingTest : public MiscCommandTest,
                         public ::testing::WithParamInterface<EnablingCase> {};

// The order of the setup matters: returns and client settings are in place before the window
// opens, while the edit, insert and busy states are put on the open window.
TEST_P(MiscEnablingTest, MenusAndToolbarFollowTheState) {
  const EnablingCase& c = GetParam();
  if (c.state != State::Empty) AddReturns({kGood, With(kGood, {{"TIN", "222222222"}})});
  if (c.state == State::Locked) SetClient({{"LockedForms", "1" + QString(63, '0')}});
  if (c.state == State::Corrections) SetClient({{"CorrectedReturns", true}});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  if (c.state == State::Edit) w->txForm->edit();
  if (c.state == State::Insert) w->txForm->append();
  if (c.state == State::Busy) w->BulkUpdating = true;
  // The enabling is worked out when a menu is about to show, so sending the signal is enough and
  // no menu has to pop up.
  emit w->muMainFile->aboutToShow();
  emit w->muMainTools->aboutToShow();
  emit w->muMainOrderBy->aboutToShow();
  for (const auto& [item, on] : c.file) {
    QAction* a = w->MenuItem(item);
    ASSERT_TRUE(a) << item.toStdString();
    EXPECT_EQ(a->isEnabled(), on) << item.toStdString();
  }
  for (const auto& [item, on] : c.tools) {
    QAction* a = w->MenuItem(item);
    ASSERT_TRUE(a) << item.toStdString();
    EXPECT_EQ(a->isEnabled(), on) << item.toStdString();
  }
  for (QAction* a : w->muMainOrderBy->actions()) EXPECT_EQ(a->isEnabled(), c.orderBy);
  EXPECT_EQ(w->findChild<QAction*>("muMainFileUserInformation")->isVisible(),
            c.userInformationVisible);
  // Print Window and Address Verification stay enabled.
  EXPECT_TRUE(w->MenuItem("Address Verification")->isEnabled());
  // The busy flag is set directly on the open window and nothing here makes the toolbar follow it,
  // so the toolbar values in the Busy case are not compared.
  if (c.state != State::Busy) {
    const TToolbarRecord& bar = ToolbarRecord();
    EXPECT_EQ(bar.At(tbNewRecipient).Enabled, c.toolbarNew);
    EXPECT_EQ(bar.At(tbLocateRecipient).Enabled, c.toolbarLocate);
    EXPECT_EQ(bar.At(tbOK).Enabled, c.toolbarSave);
  }
  // Cleared before the fixture ends, so the window is not closed while it believes a bulk update
  // is running.
  w->BulkUpdating = false;
}

// The ok argument means that the file has returns and may be changed now. Three items need only
// that, three also need an ordinary file, and two a file of corrections. With (true, true),
// "Verify..." is on, "Filtering..." is off and both "Set Corrected" items are on; with ok false
// all eight are off.
const std::map<QString, bool> kAllTools(bool ok, bool corrections) {
  return {{"Verify...", ok},
          {"Kill This File...", ok},
          {"Update Taxpayer Database...", ok},
          {"Filtering...", ok && !corrections},
          {"Clear Corrected Indicators...", ok && !corrections},
          {"Assign Account Numbers...", ok && !corrections},
          {"Set Corrected (G) Indicators...", ok && corrections},
          {"Set Corrected (C) Indicators...", ok && corrections}};
}

// The File items by the state: New, Delete, Save/Cancel, the items that need returns, the Import
// submenu and Restore (browsing, modifiable), and the Import items (browsing, no corrections).
std::map<QString, bool> FileItems(bool newOn, bool deleteOn, bool saveOn, bool withReturns,
                                  bool importOn, bool importItemsOn) {
  // The last three items are expected on in every state, even during an edit or on a locked file.
  return {{"New", newOn},
          {"Delete...", deleteOn},
          {"Save", saveOn},
          {"Cancel", saveOn},
          {"Locate...", withReturns},
          {"Totals", withReturns},
          {"Export...", withReturns},
          {"Print and Mail...", withReturns},
          {"Backup...", withReturns},
          {"Import", importOn},
          {"Restore...", importOn},
          {"ASCII Text File...", importItemsOn},
          {"IRSTAX File...", importItemsOn},
          {"Another Client's Returns...", importItemsOn},
          {"Roll Forward Prior Year...", true},
          {"Control Report", true},
          {"Register Listing", true}};
}

// The Import submenu and its items are judged apart. On a locked file the submenu is off though
// its items are on, so they can't be reached; with corrections the submenu opens but its items are
// off. User information is hidden only for an empty file. Busy turns off New, Delete, the tools
// and the order choices but leaves the items that need returns on.
INSTANTIATE_TEST_SUITE_P(
    States, MiscEnablingTest,
    ::testing::Values(
        EnablingCase{"EmptyFile", State::Empty, FileItems(true, false, false, false, true, true),
                     kAllTools(false, false), true, false, true, false, false},
        EnablingCase{"Browse", State::Browse, FileItems(true, true, false, true, true, true),
                     kAllTools(true, false), true, true, true, true, false},
        EnablingCase{"Edit", State::Edit, FileItems(false, false, true, false, false, false),
                     kAllTools(false, false), false, true, false, false, true},
        EnablingCase{"Insert", State::Insert, FileItems(false, false, true, false, false, false),
                     kAllTools(false, false), false, true, false, false, true},
        EnablingCase{"Locked", State::Locked, FileItems(false, false, false, true, false, true),
                     kAllTools(false, false), true, true, false, true, false},
        EnablingCase{"Corrections", State::Corrections,
                     FileItems(true, true, false, true, true, false), kAllTools(true, true), true,
                     true, true, true, false},
        EnablingCase{"Busy", State::Busy, FileItems(false, false, false, true, true, true),
                     kAllTools(false, false), false, true, false, false, false}),
    [](const ::testing::TestParamInfo<EnablingCase>& info) {
      return std::string(info.param.name);
    });

// Opening the File and Tools menus asks the window whether there are returns, not the table: no
// count at each opening (on a database server, a read of every row of a large table), even after
// the table changed since the window last counted it.
TEST_F(MiscCommandTest, OpeningTheMenusCountsNoRows) {
  AddReturns({kGood});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Added behind the window's back, straight into the file, after the window has opened.
  AddReturns({With(kGood, {{"TIN", "222222222"}})});
  QStringList run;
  // Collects the statements run from here on. The trace refers to a local list, so it must be
  // taken off before the test ends.
  fvdb::layer::connection(FVDM->ZADOVeroDoreBase)->setTrace([&run](const QString& s) { run << s; });
  emit w->muMainFile->aboutToShow();
  emit w->muMainTools->aboutToShow();
  fvdb::layer::connection(FVDM->ZADOVeroDoreBase)->setTrace({});
  EXPECT_TRUE(run.filter("COUNT(", Qt::CaseInsensitive).isEmpty()) << run.join("\n").toStdString();
  // The items must still come out enabled: skipping the count may not cost the right answer.
  EXPECT_TRUE(w->MenuItem("Totals")->isEnabled());
  EXPECT_TRUE(w->MenuItem("Verify...")->isEnabled());
}

TEST_F(MiscCommandTest, CustomizeShowsOnlyForTheFormImagePrinterAndTheRollForwardStartsAtOnce) {
  AddReturns({kGood});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  QAction* customize = w->findChild<QAction*>("muMainFileCustomize");
  ASSERT_TRUE(customize);
  // The setting is changed with the window open, so the item's visibility has to be worked out
  // anew at each opening of the menu.
  fvMain->Settings().ConfigLGD = "L";
  emit w->muMainFile->aboutToShow();
  EXPECT_FALSE(customize->isVisible());
  fvMain->Settings().ConfigLGD = "G";
  emit w->muMainFile->aboutToShow();
  EXPECT_TRUE(customize->isVisible());
  EXPECT_EQ(w->findChild<QAction*>("muMainFileClient")->text(), "Edit Filer \"ABC\"");

  // With the roll-forward notice up, opening the File menu starts the roll forward.
  QAction* roll = w->MenuItem("Roll Forward Prior Year...");
  ASSERT_TRUE(roll);
  // Removes the window's own handler, so that triggering the item only adds to the counter below
  // and no real roll forward runs.
  roll->disconnect();
  int started = 0;
  QObject::connect(roll, &QAction::triggered, [&] { ++started; });
  emit w->muMainFile->aboutToShow();
  // Gives a start that was queued for after the menu's opening the chance to run before the
  // counter is read. Without it, the zero here would prove little.
  QCoreApplication::processEvents();
  EXPECT_EQ(started, 0);
  w->RollForwardNotice = true;
  emit w->muMainFile->aboutToShow();
  QCoreApplication::processEvents();
  EXPECT_EQ(started, 1);
  w->RollForwardNotice = false;
}

// Without a password only "Set Password..." is offered. An edit in progress turns it off, and a
// locked file turns off both items.
TEST_F(MiscCommandTest, SecurityItemsFollowThePasswordAndTheLock) {
  AddReturns({kGood});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  emit w->muMainSecurity->aboutToShow();
  EXPECT_TRUE(w->MenuItem("Set Password...")->isEnabled());
  EXPECT_FALSE(w->MenuItem("Clear Password...")->isEnabled());
  w->txForm->edit();
  emit w->muMainSecurity->aboutToShow();
  EXPECT_FALSE(w->MenuItem("Set Password...")->isEnabled());
  w->txForm->cancel();
  CloseWindow();
  SetClient({{"LockedForms", "1" + QString(63, '0')}});
  w = OpenWindow();
  ASSERT_TRUE(w);
  emit w->muMainSecurity->aboutToShow();
  EXPECT_FALSE(w->MenuItem("Set Password...")->isEnabled());
  EXPECT_FALSE(w->MenuItem("Clear Password...")->isEnabled());
}

TEST_F(MiscCommandTest, OrderByChecksTheIndexInUse) {
  AddReturns(kFour);
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->SetOrderBy("IX_TIN");
  emit w->muMainOrderBy->aboutToShow();
  // Each order action carries its index name as data. Comparing the whole list also proves that no
  // second item is checked.
  QStringList checked;
  for (QAction* a : w->muMainOrderBy->actions())
    if (a->isChecked()) checked << a->data().toString();
  EXPECT_EQ(checked, QStringList({"IX_TIN"}));
}

// --- file lock, notes, status pane, correction locate -----------------------------------------

void TypePassword(fvui::ScriptedPrompter& script, const QString& text) {
  // Answers one dialog only, so it is called again before each click on the lock. It fills every
  // edit box with the same text, whichever of them the dialog reads.
  script.answerDialog(QDialog::Accepted, [text](QDialog& d) {
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->setText(text);
  });
}

TEST_F(MiscCommandTest, TheLockButtonLocksAndUnlocksInBrowseModeKeepingThePosition) {
  // The password is stored scrambled with a key made from the client's id, so the id used here
  // must be that of the client whose file is open.
  SetClient({{"Password", TEncrypt::Scramble("secret", Vexmo::TextToKey("ABC"))}});
  AddReturns(kFour);
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // Moves off the first row, so that a position lost when the lock changes would show.
  w->txForm->first();
  w->txForm->next();
  const int at = Current(w);

  // No password is queued for this click: the refusal must come as a message before any password
  // dialog.
  w->txForm->edit();
  Run([&] { w->sbLockClick(); });
  EXPECT_EQ(script.texts().last(), "You must be in \"Browse\" mode to set/reset lock status.");
  EXPECT_FALSE(w->txForm->readOnly());
  w->txForm->cancel();

  TypePassword(script, "secret");
  Run([&] { w->sbLockClick(); });
  EXPECT_TRUE(w->txForm->readOnly());
  EXPECT_EQ(FVDM->Client.fieldByName("LockedForms").asString().left(1), "1");
  EXPECT_EQ(Current(w), at);
  // In the hint "~" stands for a line break and "|" ends the short text, as the tool tip on the
  // next line shows.
  EXPECT_EQ(fvui::hintOf(w->sbLock), "File is locked~(click to unlock)|");
  EXPECT_EQ(w->sbLock->toolTip(), "File is locked\n(click to unlock)");
  // The locked padlock (image 83) in place of the open one (84).
  EXPECT_EQ(w->sbLock->property("ImageIndex").toInt(), 83);

  // A wrong master password changes nothing.
  TypePassword(script, "wrong");
  Run([&] { w->sbLockClick(); });
  EXPECT_TRUE(w->txForm->readOnly());

  // The right password unlocks the file again, and the window must still stand on the row it had
  // before the first lock.
  TypePassword(script, "secret");
  Run([&] { w->sbLockClick(); });
  EXPECT_FALSE(w->txForm->readOnly());
  EXPECT_EQ(Current(w), at);
  script.verify();
}

TEST_F(MiscCommandTest, NotesAreEditedQuietlyAndPostedWhenTheWindowWasBrowsing) {
  AddReturns({kGood});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->sbNotesHint(), "Notes...|");
  bool quiet = false;
  // The callback plays the user's part: with the dialog open it puts the window's table in edit
  // and changes the note. QuietEdit is read there because it is set only while the dialog is up.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Notes for JOHN SMITH");
    quiet = w->QuietEdit;
    w->txForm->edit();
    w->txForm->fieldByName("Notes").setAsString("Call before mailing");
  });
  w->sbNotesClick();
  script.verify();
  EXPECT_TRUE(quiet);
  EXPECT_FALSE(w->QuietEdit);
  // The window was browsing when the notes were opened, so the command itself must post the edit;
  // the column check then finds the text in the file.
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(Column("Notes")[1].toString(), "Call before mailing");
  EXPECT_EQ(w->sbNotesHint(), "See Notes...|");
}

TEST_F(MiscCommandTest, TheStatusPaneStartsAnEditOrANewReturnButNotOnALockedFile) {
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  auto click = [&w] {  // by reference: the window is opened anew below
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The event is delivered at once, so the table's state can be checked right after each click.
    QCoreApplication::sendEvent(w->RzDBStateStatus1, &release);
  };
  click();  // an empty file: a new return
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  EXPECT_FALSE(w->QuietEdit);
  w->txForm->cancel();

  CloseWindow();
  AddReturns({kGood});
  w = OpenWindow();
  ASSERT_TRUE(w);
  click();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  w->txForm->cancel();

  CloseWindow();
  SetClient({{"LockedForms", "1" + QString(63, '0')}});
  w = OpenWindow();
  ASSERT_TRUE(w);
  // The beeps so far are counted first, so that exactly one more is put down to this click.
  const int beeps = script.beeps().size();
  click();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(script.beeps().size(), beeps + 1);
}

TEST_F(MiscCommandTest, TheCorrectionLocateNeedsAKindAndCopiesTheSourceReturnAsTypeC) {
  EnsureClient("SRC");
  // The active client is switched only while the source return is written, then put back before
  // the client settings are made and the window opens. Left on SRC, the rest of the test would
  // work on the wrong client.
  const QString active = ::ActiveClientId;
  ::ActiveClientId = "SRC";
  AddReturns({With(kGood, {{"TIN", "555443333"}, {"Name1", "SOURCE NAME"}, {"Rents", "12.50"}})});
  ::ActiveClientId = active;
  SetClient({{"CorrectedReturns", true}, {"SourceId", "SRC"}});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  // The window may not be on the screen, so the check asks whether the button would show if the
  // window did.
  EXPECT_TRUE(w->Locator->isVisibleTo(w));
  // With neither kind ticked the command must stop at the message; no dialog answer is queued for
  // it.
  Run([&] { w->LocatorClick(); });
  EXPECT_EQ(script.texts().last(),
            "You must first indicate the type of correction: CORR (G) or CORR (C).");

  // Ticking the kind first lets the dialog open. Its table is then moved to the source return
  // directly, without a search, and accepting copies that row.
  w->txForm->fieldByName("CorrectedC").setAsBoolean(true);
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    auto& dialog = static_cast<fvui::DbLookupDialog&>(d);
    EXPECT_TRUE(dialog.table()->locate("TIN", {"555443333"}));
  });
  Run([&] { w->LocatorClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  // The copy fills the new return still being entered and posts nothing. Name and rents come from
  // the source, while Id stays that of the window's own client.
  EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Name1").asString(), "SOURCE NAME");
  EXPECT_EQ(t.fieldByName("Rents").asCurrency().toFixed(2), "12.50");
  EXPECT_TRUE(t.fieldByName("CorrectedC").asBoolean());
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  t.cancel();
  // The button belongs to the entry of a new correction, so cancelling the return must hide it
  // again.
  EXPECT_FALSE(w->Locator->isVisibleTo(w));
}

}  // namespace
}  // namespace misccmd
