// What the running program offers from its main window: the hint delays follow the settings
// and the preferences' track bars at once, and every item of the main menus (typed from the menu
// table) either has its work connected or is disabled with the one "not available" hint.
#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QSlider>
#include <QTimer>
#include <functional>

#include "controls/Balloon.h"
#include "platform/ui/HintText.h"
#include "shell/HintDelays.h"
#include "shell/Preferences.h"
#include "tests/shell/main_fixture.h"

namespace shelltest {
namespace {

// Asks whether anything listens to an action's triggered signal (the count is protected).
struct ActionReceivers : QAction {
  // Naming the protected QObject::receivers through the derived struct makes it accessible, and
  // the resulting pointer has type QObject member, so it can be applied to an ordinary QAction
  // without a cast. The signature in SIGNAL must match triggered(bool), because receivers looks
  // the signal up by that text.
  static int Of(QAction* a) { return (a->*(&ActionReceivers::receivers))(SIGNAL(triggered(bool))); }
};

// Each test gets a freshly started program and works on its main window through fvMain. Dialogs
// are answered by lambdas queued in script, which must be there before the action that opens the
// dialog is triggered, and menus are opened by emitting aboutToShow rather than by showing them.
class ReachableTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use fvMain
    // without checking it.
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    // Its ticks could otherwise do work whenever a test lets events run.
    if (fvMain->Timer1) fvMain->Timer1->stop();
    // Drops what the start left in the script, so that each test deals only with its own answers.
    script.clear();
  }
  // The item of a caption path ("Module", "TIN Matching", "Create a BULKTIN Transmittal...")
  // found through the menu bar as a user reads it (access-key marks ignored).
  static QAction* Item(const QStringList& path) {
    QList<QAction*> actions = fvMain->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
      found = nullptr;
      for (QAction* a : actions) {
        // Every & is removed on both sides, so "User Manuals && IRS Instructions" compares with
        // two spaces in the middle on either side. Other characters count exactly, including the
        // trailing space of "Import Mapping Utility ".
        if (QString(a->text()).remove('&') == QString(caption).remove('&')) {
          found = a;
          break;
        }
      }
      if (!found) return nullptr;
      if (found->menu()) {
        emit found->menu()->aboutToShow();  // the menu's opening runs its enabling
        // The list is read after aboutToShow, because the opening may change captions, as it does
        // for the year in the Help menu's database items.
        actions = found->menu()->actions();
      }
    }
    return found;
  }
};

TEST_F(ReachableTest, HintDelaysFollowTheSettingsAndThePreferencesAtOnce) {
  fvMain->SettingsKey().writeInteger("Hints", "ShowDelay", 3);
  fvMain->SettingsKey().writeInteger("Hints", "HideDelay", 45);
  // Values written to the key take effect only when the settings are loaded. They are stored in
  // seconds and applied in milliseconds, so 3 becomes 3000 and 45 becomes 45000.
  fvMain->LoadSettings();
  EXPECT_EQ(fvshell::ApplicationHintShowDelay(), 3000);
  EXPECT_EQ(fvMain->BalloonHint1->HidePause(), 45000);
  // The track bars preview at once; Cancel puts the stored delays back.
  script.answerDialog(0, [](QDialog& d) {
    // The cast is unchecked, so the action triggered below must open the preferences dialog and no
    // other.
    auto& w = static_cast<TfvPreferences&>(d);
    // Moving the bar from code emits valueChanged as a user's drag would, so 7 must arrive as 7000
    // before anything is applied.
    w.trackbarShowTime->setValue(7);
    w.trackbarHideTime->setValue(60);
    EXPECT_EQ(fvshell::ApplicationHintShowDelay(), 7000);
    EXPECT_EQ(fvMain->BalloonHint1->HidePause(), 60000);
    // Ends the dialog from inside; without it the trigger below would not get its dialog closed by
    // this answer.
    w.bCancelClick();
  });
  fvMain->muMainPreferencesDesktop->trigger();
  EXPECT_NO_THROW(script.verify());
  // Back to the values loaded at the start, 3 and 45 seconds, and not the previewed 7 and 60.
  EXPECT_EQ(fvshell::ApplicationHintShowDelay(), 3000);
  EXPECT_EQ(fvMain->BalloonHint1->HidePause(), 45000);
}

TEST_F(ReachableTest, TheBackgroundImageFollowsTheSettingAndItsPreferencesBox) {
  fvMain->SettingsKey().writeBool("Desktop", "Background", true);
  fvMain->LoadSettings();
  EXPECT_TRUE(fvMain->BackgroundShown());
  // A copy of the brush; the gradient style tells the background image from the plain work space,
  // which is a solid pattern.
  const QBrush shown = fvMain->MdiArea()->background();
  EXPECT_EQ(shown.style(), Qt::LinearGradientPattern);
  // Cleared in Preferences > Desktop and applied: the plain work space at once.
  script.answerDialog(0, [](QDialog& d) {
    auto& w = static_cast<TfvPreferences&>(d);
    // A fatal check in a lambda leaves only the lambda, not the test around it.
    ASSERT_EQ(w.chWantBackground->text(), "Background Image");
    w.chWantBackground->setChecked(false);
    // Apply comes before Cancel, so this also shows that Cancel does not take back what was
    // already applied.
    w.bApply->click();
    w.bCancelClick();
  });
  fvMain->muMainPreferencesDesktop->trigger();
  EXPECT_NO_THROW(script.verify());
  EXPECT_FALSE(fvMain->BackgroundShown());
  EXPECT_EQ(fvMain->MdiArea()->background().style(), Qt::SolidPattern);
  fvMain->LoadSettings();  // the choice was stored
  EXPECT_FALSE(fvMain->BackgroundShown());
}

TEST_F(ReachableTest, AShownHintIsTakenDownAfterTheHidePause) {
  TBalloonHint* balloon = fvMain->BalloonHint1;
  // Each hint takes its pauses from the settings (whole seconds).
  fvMain->Settings().HintShowDelay = 1;
  fvMain->Settings().HintHideDelay = 1;
  // The pauses set here are deliberately far from the settings. If the hint kept the 60000 ms, it
  // would still be visible when the wait below runs out, so the test passes only if the one second
  // from the settings is used.
  fvshell::SetApplicationHintDelays(100, 60000, balloon);
  QWidget target;
  target.setToolTip("A hint");
  target.resize(50, 20);
  target.show();
  // The event carries the same point twice, in the widget's own coordinates and on the screen.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), target.mapToGlobal(QPoint(5, 5)));
  // sendEvent delivers directly and returns after the handling, so the hint is expected on screen
  // at once, with no wait for the show delay.
  QCoreApplication::sendEvent(&target, &help);
  // The pointer is checked first because the next lines dereference it.
  ASSERT_TRUE(balloon->CurrentWindow());
  ASSERT_TRUE(balloon->CurrentWindow()->isVisible());
  // The hide pause of 1000 ms fits well within the limit of 2000 ms.
  EXPECT_TRUE(SpinUntil([&] { return !balloon->CurrentWindow()->isVisible(); }, 2000));
}

TEST_F(ReachableTest, FormsWhoseWindowIsNotInThisVersionAreOfferedDisabled) {
  AddClient("ACME");
  ::ActiveClientId = "ACME";
  // Only the 1099-MISC window is registered, which leaves 1099-INT as the counterexample.
  RegisterFormWindows({fi1099MISC});
  // The enabling runs when the menu opens, so the states below are valid only after this signal.
  emit fvMain->popupForms->aboutToShow();
  EXPECT_TRUE(fvMain->FormAction(fi1099MISC)->isEnabled());
  EXPECT_EQ(fvui::hintOf(fvMain->FormAction(fi1099MISC)), "");
  EXPECT_FALSE(fvMain->FormAction(fi1099INT)->isEnabled());
  // The comparison is exact, so the closing bar is part of the expected hint.
  EXPECT_EQ(fvui::hintOf(fvMain->FormAction(fi1099INT)), "Not available in this version|");
}

TEST_F(ReachableTest, EveryMainMenuItemWorksOrSaysItIsNotAvailable) {
  // The items of the main menu table, typed from it (submenus as paths).
  const QList<QStringList> items = {
      {"Module", "Transmitter / Submitter Information..."},
      {"Module", "Client (Filer, Entity) Management"},
      {"Module", "Import Mapping Utility "},
      {"Module", "Notes..."},
      {"Module", "Copy a Transmittal's Path", "Path to IRSTAX"},
      {"Module", "Copy a Transmittal's Path", "Path to W2REPORT (W-2)"},
      {"Module", "Copy a Transmittal's Path", "Path to W2REPORT (W-2c)"},
      {"Module", "Copy a Transmittal's Path", "Path to BULKTIN.TXT"},
      {"Module", "View/Delete Filers from a Transmittal", "IRSTAX"},
      {"Module", "View/Delete Filers from a Transmittal", "W2REPORT (W-2)"},
      {"Module", "View/Delete Filers from a Transmittal", "W2REPORT (W-2c)"},
      {"Module", "IRS FIRE System"},
      {"Module", "IRS FIRE - TEST File Processing"},
      {"Module", "Rename an IRSTAX / IRS8809 File..."},
      {"Module", "Prepare IRS Transmittal 4804..."},
      {"Module", "Manifest Management and Testing..."},
      {"Module", "ACA (AIR) Program"},
      {"Module", "ACA AIR UI Channel Login/Register"},
      {"Module", "XML Notepad 2007 \u00A9 Microsoft"},
      {"Module", "SSA AccuWage (W-2) Utility"},
      {"Module", "SSA AccuWage (W-2c) Utility"},
      {"Module", "SSA Business Services Online"},
      {"Module", "Rename a W2REPORT (W-2) File..."},
      {"Module", "Rename a W2REPORT (W-2c) File..."},
      {"Module", "TIN Matching", "IRS e-Services Login/Registration"},
      {"Module", "TIN Matching", "Create a BULKTIN Transmittal..."},
      {"Module", "TIN Matching", "Rename a BULKTIN Transmittal..."},
      {"Module", "TIN Matching", "Open a BULKTIN Response File..."},
      {"Module", "TIN Matching", "Create a Missing TIN Response File..."},
      {"Module", "TIN Matching", "Open a Missing TIN Response File..."},
      {"Module", "TIN Matching", "Help Topics - IRS TIN Matching"},
      {"Module", "Outsourcing Services", "IRS EFILE Service..."},
      {"Module", "Outsourcing Services", "SSA EFILE (W-2) Service..."},
      {"Module", "Outsourcing Services", "SSA EFILE (W-2c) Service..."},
      {"Module", "Outsourcing Services", "TIN Matching Service..."},
      {"Module", "Outsourcing Services", "Print and Mail Service..."},
      {"Module", "Re-allocate", "Formvale's 2015 Database"},
      {"Module", "SSA Software Vendor Code..."},
      {"Module", "Prepare Laser..."},
      {"Module", "Explore"},
      {"Module", "Logged Users..."},
      {"Module", "Backup/Restore..."},
      {"Module", "Exit Formvale"},
      {"Preferences", "Desktop..."},
      {"Preferences", "Focus Colors..."},
      {"Preferences", "Printers..."},
      {"Preferences", "Laser, GDI Offsets..."},
      {"Preferences", "US Postal Services..."},
      {"Preferences", "Check for Updates at Startup..."},
      {"Preferences", "Confirm \"Okay to Exit\" "},
      {"Preferences", "E-Mail Delivery Interface", "MAPI Mail"},
      {"Preferences", "E-Mail Delivery Interface", "WEB Mail"},
      {"Preferences", "Create Shortcut on the...", "Desktop"},
      {"Preferences", "Create Shortcut on the...", "Start Menu"},
      {"Preferences", "Create Shortcut on the...", "Programs Menu"},
      {"Preferences", "Delete Shortcut from the...", "Desktop"},
      {"Preferences", "Delete Shortcut from the...", "Start Menu"},
      {"Preferences", "Delete Shortcut from the...", "Programs Menu"},
      {"Window", "Cascade"},
      {"Window", "Stack"},
      {"Help Desk"},
      {"Help", "Quick Start Guide for New Users"},
      {"Help", "Application for ACA TCC Instructions"},
      {"Help", "How to Upload an ACA Test Scenario"},
      {"Help", "Help Topics"},
      {"Help", "User Manuals && IRS Instructions", "User Manual: Formvale"},
      {"Help", "User Manuals && IRS Instructions", "User Manual: Import Mapping Utility"},
      {"Help", "User Manuals && IRS Instructions", "Simple EFILE Instructions (IRS)"},
      {"Help", "User Manuals && IRS Instructions", "Simple EFILE Instructions (SSA)"},
      {"Help", "User Manuals && IRS Instructions", "IRS General Instructions"},
      {"Help", "User Manuals && IRS Instructions", "IRS FIRE System - An Overview"},
      {"Help", "User Manuals && IRS Instructions", "Get Acrobat Reader"},
      {"Help", "E-Mail Technical Support (Create Ticket)"},
      {"Help", "Frequently Asked Questions"},
      {"Help", "Follow Formvale on Facebook"},
      {"Help", "Help Desk ( Remote ) Support"},
      {"Help", "Formvale Forms Division"},
      {"Help", "Formvale Home Page"},
      {"Help", "Formvale Support"},
      {"Help", "OEM Printer && Copier Supplies"},
      {"Help", "IRS FIRE System"},
      {"Help", "SSA Business Services Online"},
      {"Help", "Form 4419 - Application for TCC"},
      {"Help", "Form 8809 - Extension of Time to File"},
      {"Help", "Form W-7 - Application for Individual Taxpayer Id"},
      {"Help", "Form W-9 - Request for Taxpayer Id"},
      {"Help", "Form W-9S - Request for Student's Taxpayer Id"},
      {"Help", "Form SS-4 - Application for Employer Id"},
      {"Help", "United States Postal Service"},
      {"Help", "CF/SF, FIPS Codes"},
      {"Help", "Country Codes"},
      {"Help", "Sample ASCII Import Files"},
      {"Help", "Tip of the Day"},
      {"Help", "About Formvale (Check for Updates)"},
      // As the Help menu's opening captions them.
      {"Help", "About Formvale's Database (2015)"},
      {"Help", "Locate Prior Year Database (2014)"},
  };
  // The items whose work comes with a later subsystem, typed from the menu table's notes.
  const QStringList notYet = {"Manifest Management and Testing...",
                              "Path to BULKTIN.TXT",
                              "IRS e-Services Login/Registration",
                              "Create a BULKTIN Transmittal...",
                              "Rename a BULKTIN Transmittal...",
                              "Open a BULKTIN Response File...",
                              "Create a Missing TIN Response File...",
                              "Open a Missing TIN Response File...",
                              "TIN Matching Service...",
                              "SSA Software Vendor Code...",  // the e-file subsystem's
                              "Form W-7 - Application for Individual Taxpayer Id"};
  for (const QStringList& path : items) {
    // Adds the path to any failure message in this round, as the checks below do not name the
    // item.
    SCOPED_TRACE(path.join(" > ").toStdString());
    QAction* item = Item(path);
    // A missing item ends the whole test, so later paths are not examined until it is found again.
    ASSERT_TRUE(item) << "missing";
    // Only the last caption is compared, so an entry in notYet covers that caption in whichever
    // menu it stands. "Path to BULKTIN.TXT" must be disabled, for example, while "Path to IRSTAX"
    // in the same submenu must have its work connected.
    if (notYet.contains(path.last())) {
      EXPECT_FALSE(item->isEnabled());
      EXPECT_EQ(fvui::hintOf(item), "Not available in this version|");
    } else {
      // Counting listeners avoids triggering the item, which could open dialogs or start other
      // programs. The enabled state is not checked on this side, so an item may be disabled for a
      // reason of its own as long as its hint is a different one.
      EXPECT_GT(ActionReceivers::Of(item), 0) << "an item whose work nothing does";
      EXPECT_NE(fvui::hintOf(item), "Not available in this version|");
    }
  }
}

}  // namespace
}  // namespace shelltest
