// The preferences window: Apply's colour checks, the live preview and what Cancel and the
// reload after it undo, OK without changes, the printer kinds and their controls, the printer
// lists, the offsets per form and configuration, and every page's values through the settings.
#include "shell/Preferences.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "controls/Balloon.h"
#include "controls/Ef_Edit.h"
#include "controls/FocusColor.h"
#include "controls/Toggler.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestDir.h"
#include "tests/shell/main_fixture.h"

namespace {

// A host over a stored copy of the settings: Save copies the edited values to the store, Load
// copies the store back and re-applies the preview components, as the main window does.
class PreferencesTest : public ::testing::Test {
 protected:
  // Builds a host without a main window. The callbacks record what the window asks for, and the
  // two copies of the settings show whether a value has merely been previewed or really saved.
  void SetUp() override {
    script.setAcceptNotices(true);
    // The hint colours start out different, so Apply accepts them unless a test makes them equal.
    stored.HintColor = QColor(255, 255, 225);
    stored.HintFontColor = QColor(0, 0, 0);
    // Report and form printer alternate: the first pair belongs to dot matrix and the last to GDI,
    // which the printer list test reads back.
    stored.Printers = {"Dot A", "Dot B", "Laser 1", "Laser 2", "Laser 1", "Laser 2"};
    live = stored;
    host.Settings = &live;
    // The whole record is copied whatever section is named; the name is recorded so that tests can
    // check both how often and with what a save was made.
    host.SaveSettings = [this](const QString& section) {
      saves << section;
      stored = live;
    };
    // Loading also pushes the colours into the balloon and the focus colouring. If it restored
    // just the record, Cancel would leave the previewed colours in those two components.
    host.LoadSettings = [this] {
      ++loads;
      live = stored;
      balloon.setColor(live.HintColor);
      focus.setForegroundColor(live.FocusFGColor);
      focus.setBackgroundColor(live.FocusBGColor);
      focus.setActive(live.FocusActive);
    };
    host.Balloon = &balloon;
    host.FocusColor = &focus;
    host.ShowBackground = [this](bool on) { background = on ? 1 : 0; };
    host.PrinterNames = [] { return QStringList{"Dot A", "Dot B", "Laser 1", "Laser 2"}; };
    host.ShowHelp = [this](int context) { help << context; };
    host.LoadSettings();
    // The load made here is not counted, so loads tells how often the window itself asked for one.
    loads = 0;
  }

  // Opens the window on a page; `act` runs while it is up (as the user).
  void Open(int page, const std::function<void(TfvPreferences&)>& act, int result = 0) {
    // The handler is queued before the window is shown, because it runs while ShowPreferences is
    // still busy with the dialog. It holds act by reference and therefore must run before Open
    // returns. The cast is unchecked: the next dialog has to be the preferences window.
    script.answerDialog(result, [&](QDialog& d) { act(static_cast<TfvPreferences&>(d)); });
    ShowPreferences(host, page);
    script.verify();
  }

  fvui::ScriptedPrompter script;
  // Declared after the script it refers to, so it is destroyed first and the script outlives its
  // use as the prompter.
  fvui::ScopedPrompter use{script};
  // stored stands for the settings on disk, live for those the program works with. The window
  // edits live; stored changes through SaveSettings or when a test sets it up.
  TfvSettings stored, live;
  TPreferencesHost host;
  TBalloonHint balloon;
  TFocusColor focus;
  QStringList saves;
  QList<int> help;
  int loads = 0;
  // -1 means that ShowBackground has not been called; the callback sets 1 for shown and 0 for
  // hidden.
  int background = -1;
};

// Equal colours matter only while the feature that uses them is on. The table therefore pairs each
// refusal with the same colours and the feature off, where Apply must succeed.
TEST_F(PreferencesTest, ApplyRefusesEqualColoursOnlyWhereTheyAreInUse) {
  struct Case {
    const char* what;
    bool focusActive;
    // Indexes into FocusGridColors, not colour values: 4 and 4 are the equal pair, 0 and 14 a
    // distinct one.
    int fg, bg;
    bool hintsEnabled;
    QColor hintBack;
    const char* error;  // empty: Apply succeeds
    // The page Apply turns to when it refuses. The window opens on page 2, so ending on page 1 or
    // 0 proves the turn. Rows without an error do not use it.
    int page;
  };
  const QColor black(0, 0, 0), yellow(255, 255, 225);
  const Case cases[] = {
      {"focus equal", true, 4, 4, true, yellow, "Foreground (FG) and background (BG) colors", 1},
      {"focus equal, colouring off", false, 4, 4, true, yellow, "", 0},
      {"hint equal", true, 0, 14, true, black, "Foreground and background colors must be", 0},
      {"hint equal, hints off", true, 0, 14, false, black, "", 0},
      {"all distinct", true, 0, 14, true, yellow, "", 0},
  };
  for (const Case& c : cases) {
    // The case is set in stored and brought into live by LoadSettings below; values set in live
    // alone would be overwritten by that load.
    stored.FocusActive = c.focusActive;
    stored.FocusFGColor = FocusGridColors()[c.fg];
    stored.FocusBGColor = FocusGridColors()[c.bg];
    stored.HintsEnabled = c.hintsEnabled;
    stored.HintColor = c.hintBack;
    host.LoadSettings();
    saves.clear();
    Open(2, [&](TfvPreferences& w) {
      // Without a change the Apply button stays disabled and OK closes at once, so neither would
      // reach the colour checks.
      w.chEnterIsTab->setChecked(!w.chEnterIsTab->isChecked());  // something to apply
      script.clear();
      if (*c.error) {
        // The refusal leaves Apply as an exception after its message. ApplyOk stays false and the
        // button enabled, so the user can correct the colour and try again.
        EXPECT_THROW(w.bApplyClick(), fvui::SilentAbort) << c.what;
        ASSERT_FALSE(script.prompts().isEmpty()) << c.what;
        EXPECT_TRUE(script.prompts().last().text.startsWith(c.error)) << c.what;
        EXPECT_EQ(w.PageControl->currentIndex(), c.page) << c.what;
        EXPECT_FALSE(w.ApplyOk());
        EXPECT_TRUE(w.bApply->isEnabled());
        // OK runs Apply and stays open.
        EXPECT_THROW(w.bOKClick(), fvui::SilentAbort);
        EXPECT_TRUE(w.isVisible());
      } else {
        w.bApplyClick();
        EXPECT_TRUE(w.ApplyOk()) << c.what;
        EXPECT_FALSE(w.bApply->isEnabled());
      }
    });
    // A success saves once, with "*" as the section, and a refusal not at all. Checked after the
    // window has closed, so a save made during closing would show too.
    EXPECT_EQ(saves, *c.error ? QStringList() : QStringList{"*"}) << c.what;
  }
}

// Every edit reaches the live settings or components at once, before Apply. Cancel needs no undo
// list for this: the load that follows closing copies the stored values back over everything.
TEST_F(PreferencesTest, LivePreviewReachesTheProgramAndCancelRevertsIt) {
  const QColor storedHint = stored.HintColor;
  Open(0, [&](TfvPreferences& w) {
    w.HintColorCombo->setCurrentIndex(9);  // red
    EXPECT_EQ(balloon.Color(), FocusGridColors()[9]);
    w.PageControl->setCurrentIndex(1);
    w.ColorGrid->SetForegroundIndex(12);
    w.ColorGrid->SetBackgroundIndex(11);
    EXPECT_EQ(focus.ForegroundColor(), FocusGridColors()[12]);
    EXPECT_EQ(focus.BackgroundColor(), FocusGridColors()[11]);
    // The sample field shows the background just chosen, so the preview is visible inside the
    // window as well.
    EXPECT_EQ(w.edCurrentSetting->palette().color(QPalette::Base), FocusGridColors()[11]);
    // The box is worded in the negative: checking it turns the colouring off. Its caption names
    // the present state and then what a click would do.
    w.chFocusDisabled->setChecked(true);
    EXPECT_FALSE(focus.Active());
    EXPECT_FALSE(w.ColorGrid->isEnabled());
    EXPECT_EQ(w.chFocusDisabled->Caption(), "Disabled (Click to &Enable)");
    w.trackbarShowTime->setValue(7);
    EXPECT_EQ(live.HintShowDelay, 7);
    EXPECT_EQ(w.lbTestHints->text(), "TEST (rest your mouse here for 7 sec)");
    EXPECT_TRUE(w.bApply->isEnabled());
    w.bCancelClick();
  });
  EXPECT_TRUE(saves.isEmpty());
  // One load, made on closing, is what reverts the preview; the checks below would fail without
  // it.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(balloon.Color(), storedHint);
  EXPECT_EQ(live.HintShowDelay, stored.HintShowDelay);
  EXPECT_TRUE(focus.Active());
  EXPECT_EQ(focus.ForegroundColor(), stored.FocusFGColor);
}

// Filling the controls at opening must not count as a change, or Apply would be enabled and OK
// would save values nobody edited.
TEST_F(PreferencesTest, OkWithoutChangesClosesWithoutSaving) {
  Open(3, [&](TfvPreferences& w) {
    EXPECT_FALSE(w.Loading());
    EXPECT_FALSE(w.bApply->isEnabled());
    w.bOKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  });
  EXPECT_TRUE(saves.isEmpty());
  EXPECT_EQ(loads, 1);  // the reload follows every close
}

// The box lies in the group it switches off. It must stay enabled itself, or hints could not be
// turned on again from here.
TEST_F(PreferencesTest, HintsDisabledTurnsOffTheGroupButItsOwnBox) {
  Open(0, [&](TfvPreferences& w) {
    w.chHintsDisabled->setChecked(true);
    // The box is the inverse of the setting: checked stores HintsEnabled as false.
    EXPECT_FALSE(live.HintsEnabled);
    EXPECT_FALSE(w.coHintShape->isEnabled());
    EXPECT_FALSE(w.sbStyleUR->isEnabled());
    EXPECT_FALSE(w.trackbarHideTime->isEnabled());
    EXPECT_TRUE(w.chHintsDisabled->isEnabled());
    EXPECT_EQ(w.chHintsDisabled->Caption(), "Disabled (Click to &Enable)");
    w.chHintsDisabled->setChecked(false);
    EXPECT_TRUE(w.sbStyleUR->isEnabled());
    EXPECT_EQ(w.chHintsDisabled->Caption(), "Enabled (Click to &Disable)");
    // Hide delay moves in steps of five seconds; the sample hint follows it.
    w.trackbarHideTime->setValue(43);
    EXPECT_EQ(live.HintHideDelay, 45);
    EXPECT_EQ(w.TestHintText(),
              "Hints will appear like this...~(this hint will disappear in 45 seconds)|");
  });
}

// One row per value of ConfigLGD, listing which controls may be used. L and D leave the offsets
// page on the laser offsets, G switches it to the GDI ones.
TEST_F(PreferencesTest, PrinterKindEnablesItsControls) {
  struct Case {
    QString kind;
    bool w2, laser, clipping, batch, vreg;
    bool gdiOffsets;
  };
  const Case cases[] = {
      {"L", false, true, false, false, false, false},
      {"D", true, false, false, false, false, false},
      {"G", false, false, true, true, true, true},
  };
  // The batch size depends on two conditions, the GDI kind and one job per page. This fulfils the
  // second, so the table shows the effect of the kind alone; clearing the box in the G round then
  // disables the field.
  stored.NewJobPerPage = true;
  for (const Case& c : cases) {
    stored.ConfigLGD = c.kind;
    host.LoadSettings();
    Open(2, [&](TfvPreferences& w) {
      EXPECT_EQ(w.gbW2DotMatrix->isEnabled(), c.w2) << c.kind.toStdString();
      EXPECT_EQ(w.chAutomaticRelease->isEnabled(), c.laser) << c.kind.toStdString();
      EXPECT_EQ(w.chAutomaticDownload->isEnabled(), c.laser);
      EXPECT_EQ(w.chAdjustClipping->isEnabled(), c.clipping);
      EXPECT_EQ(w.edBatchSize->isEnabled(), c.batch);
      EXPECT_EQ(w.edVReg->isEnabled(), c.vreg);
      EXPECT_EQ(w.rbOffsetsGDI->isChecked(), c.gdiOffsets);
      if (c.kind == "G") {
        w.chNewJobPerPage->setChecked(false);
        EXPECT_FALSE(w.edBatchSize->isEnabled());
      }
    });
  }
}

// Each printer kind keeps a choice of its own, so switching the kind changes what the two lists
// show without altering what is stored for the other kinds.
TEST_F(PreferencesTest, PrinterListsFollowTheKindAndStoreTheChoiceAtOnce) {
  stored.ConfigLGD = "D";
  // A name that the host's printer list does not contain, as after a printer has been removed from
  // the system.
  stored.Printers[pkGDIForm] = "Removed printer";
  host.LoadSettings();
  Open(2, [&](TfvPreferences& w) {
    EXPECT_EQ(w.coReportPrinter->currentText(), "Dot A");
    EXPECT_EQ(w.coFormPrinter->currentText(), "Dot B");
    w.rbGDI->setChecked(true);
    EXPECT_EQ(w.coReportPrinter->currentText(), "Laser 1");
    EXPECT_EQ(w.coFormPrinter->currentIndex(), -1);  // not in the list: no selection
    // Showing no selection must not erase the stored name: it is replaced when the user picks
    // another printer, not by merely looking at the list.
    EXPECT_EQ(live.Printers[pkGDIForm], "Removed printer");
    w.coFormPrinter->setCurrentIndex(3);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test sends
    // it to have the choice stored.
    emit w.coFormPrinter->activated(3);
    EXPECT_EQ(live.Printers[pkGDIForm], "Laser 2");
    EXPECT_EQ(live.Printers[pkDotForm], "Dot B");
    // The program's own PDF output follows the system's printers in both lists.
    for (QComboBox* list : {w.coReportPrinter, w.coFormPrinter}) {
      // Four printers from the host and the program's own one make five entries, the last at index
      // 4.
      EXPECT_EQ(list->count(), 5);
      EXPECT_EQ(list->itemText(4), "VexmoPDF");
    }
    w.coFormPrinter->setCurrentIndex(4);
    emit w.coFormPrinter->activated(4);
    EXPECT_EQ(live.Printers[pkGDIForm], "VexmoPDF");
  });
}

// Offsets are kept per form and in two sets, laser and GDI. The values in the two sets differ, so
// reading or writing the wrong one shows at once.
TEST_F(PreferencesTest, OffsetsOfTheFormAndConfiguration) {
  stored.LaserRowOffsets[2] = -0.5;
  stored.GDIColOffsets[2] = 1.25;
  stored.ConfigLGD = "D";
  host.ActiveFormIndex = 2;  // 1099-INT open
  host.LoadSettings();
  Open(3, [&](TfvPreferences& w) {
    EXPECT_EQ(w.listSupportedForms->currentRow(), 2);
    EXPECT_EQ(w.listSupportedForms->count(), FormCatalogRows);
    EXPECT_FALSE(w.rbOffsetsGDI->isChecked());  // dot matrix edits the PCL offsets
    EXPECT_EQ(w.edLaserRowOffset->text(), "-0.5");
    EXPECT_EQ(w.edLaserColumnOffset->text(), "0");
    // From here on the edits read and write the GDI set, which is why the typed values below are
    // looked for in GDIRowOffsets.
    w.rbOffsetsGDI->setChecked(true);
    EXPECT_EQ(w.edLaserColumnOffset->text(), "1.25");

    struct Case {
      QString typed, shown;
      bool ok;
      double storedValue;
    };
    // The rows build on each other. An empty field counts as 0. After 2.75 has been stored, "abc"
    // is refused with a message and the field returns to 2.75. " -1 " is accepted as -1 while its
    // text keeps the spaces.
    const Case cases[] = {{"", "0", true, 0},
                          {"2.75", "2.75", true, 2.75},
                          {"abc", "2.75", false, 2.75},
                          {" -1 ", " -1 ", true, -1}};
    for (const Case& c : cases) {
      w.edLaserRowOffset->setText(c.typed);
      script.clear();
      // The check that normally follows leaving the field is called directly, so the outcome does
      // not depend on focus changes.
      EXPECT_EQ(w.OffsetEditExit(w.edLaserRowOffset), c.ok) << c.typed.toStdString();
      EXPECT_EQ(w.edLaserRowOffset->text(), c.shown);
      EXPECT_DOUBLE_EQ(live.GDIRowOffsets[2], c.storedValue);
      EXPECT_EQ(script.prompts().isEmpty(), c.ok);
    }
    EXPECT_DOUBLE_EQ(live.LaserRowOffsets[2], -0.5);  // the other configuration kept
    // Choosing another form refills the edits from that form's offsets; none were set for form 0,
    // so 0 appears.
    w.listSupportedForms->setCurrentRow(0);
    EXPECT_EQ(w.edLaserRowOffset->text(), "0");
  });
  // -1 stands for no open form, in which case the first row is selected.
  host.ActiveFormIndex = -1;
  Open(3, [&](TfvPreferences& w) { EXPECT_EQ(w.listSupportedForms->currentRow(), 0); });
}

// The Help button takes its topic from the current page: pages 0 to 4 give the first five numbers.
// The configuration link adds 895 at the end, which is a topic of its own although the last page
// is still shown.
TEST_F(PreferencesTest, HelpByPageAndTheConfigurationLink) {
  Open(0, [&](TfvPreferences& w) {
    for (int page = 0; page < 5; ++page) {
      w.PageControl->setCurrentIndex(page);
      w.bHelpClick();
    }
    w.pnConfigurationHelpClick();
  });
  EXPECT_EQ(help, QList<int>({1000, 1010, 1020, 1030, 2790, 895}));
}

TEST_F(PreferencesTest, F1OnAControlOpensItsOwnTopic) {
  QList<int> opened;
  // The launcher is set for the whole program, not for this window, and refers to a local list. It
  // has to be removed again before the test ends, or a later F1 would write to a list that no
  // longer exists.
  fvui::SetContextHelpLauncher([&](int context) { opened << context; });
  Open(0, [&](TfvPreferences& w) {
    // The help column, typed from the window's description; a control without one has its
    // group's (hints, printer kind, W-2 dot matrix), the Help button the page's.
    const std::pair<QWidget*, int> topics[] = {{w.chEnterIsTab, 101},
                                               {w.chDuplicateTINAlert, 810},
                                               {w.chAutoSelect, 102},
                                               {w.chConfirmDeletes, 103},
                                               {w.chCapitalizeFirst, 104},
                                               {w.chRepeateCityStateZip, 105},
                                               {w.chSuppressZeroes, 106},
                                               {w.chAutomaticReturn, 108},
                                               {w.chImpliedDecimal, 123},
                                               {w.chAutomaticInsert, 675},
                                               {w.chWantBackground, 820},
                                               {w.chBackupReminder, 842},
                                               {w.coHintShape, 1090},
                                               {w.trackbarHideTime, 1090},
                                               {w.HintColorCombo, 1090},
                                               {w.ColorGrid, 119},
                                               {w.chFocusDisabled, 120},
                                               {w.rbDotMatrix, 125},
                                               {w.chAdjustClipping, 848},
                                               {w.chNewJobPerPage, 851},
                                               {w.edBatchSize, 851},
                                               {w.edVReg, 2410},
                                               {w.rbW22Wide, 127},
                                               {w.edColumnOffset, 127},
                                               {w.chAutomaticRelease, 131},
                                               {w.chAutomaticDownload, 614},
                                               {w.bPrintClipRectangle, 846},
                                               {w.bVexmoForms, 850},
                                               {w.pnConfigurationHelp, 895},
                                               {w.listSupportedForms, 133},
                                               {w.rbOffsetsGDI, 853},
                                               {w.edLaserRowOffset, 134},
                                               {w.edLaserColumnOffset, 135},
                                               {w.edIMBMID, 2760},
                                               {w.edIMBSID, 2770},
                                               {w.edIMBBID, 2780},
                                               {w.cbPrintIndicia, 2810},
                                               {w.bOK, 115},
                                               {w.bCancel, 116},
                                               {w.bApply, 117}};
    // Asks for the topic directly, without a key press, so controls on pages that are not shown
    // can be checked as well.
    for (const auto& [control, context] : topics) {
      EXPECT_EQ(fvui::HelpContextAt(control), context) << control->metaObject()->className();
    }
    // The Help button has no fixed topic: with the offsets page in front it is 1030, the same
    // number its click passes on for that page.
    w.PageControl->setCurrentIndex(TfvPreferences::pgOffsets);
    EXPECT_EQ(fvui::HelpContextAt(w.bHelp), 1030);
    // A real press on the focused control.
    w.PageControl->setCurrentIndex(TfvPreferences::pgDesktop);
    w.chAutomaticInsert->setFocus();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(w.chAutomaticInsert, &f1);
  });
  fvui::SetContextHelpLauncher({});
  // One entry shows that the press was handled once: it was not answered a second time by a parent
  // of the control.
  EXPECT_EQ(opened, QList<int>({675}));
}

// Focus changes need the window active, as on a desktop.
void Activate(QWidget& w) {
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  // A failure here leaves just this helper; the calling test goes on, and its focus checks then
  // fail too.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// These rules follow the boxes as they stand in the window, before anything is applied. The test
// therefore changes a box and tries the key or the focus straight away.
TEST_F(PreferencesTest, KeysFocusAndAutoSelectInsideTheWindow) {
  Open(0, [&](TfvPreferences& w) {
    Activate(w);
    // One "Shape:" label, above its combo.
    int shapes = 0;
    for (QLabel* l : w.findChildren<QLabel*>()) shapes += l->text() == "Shape:" ? 1 : 0;
    EXPECT_EQ(shapes, 1);
    // Enter moves on as Tab while the window's own box is checked, whatever the stored one.
    w.chEnterIsTab->setChecked(true);
    w.chDuplicateTINAlert->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // The focus goes one step along the tab order, from the duplicate alert box to the auto select
    // box; the box that had the focus is not toggled and OK is not pressed.
    QCoreApplication::sendEvent(w.chDuplicateTINAlert, &enter);
    EXPECT_TRUE(w.chAutoSelect->hasFocus());

    // " CURRENT SETTING" hands the focus to the grid (and back on Shift+Tab).
    w.PageControl->setCurrentIndex(TfvPreferences::pgFocusColors);
    // The focus reason carries the direction. Arriving by Tab passes the focus forward to the
    // grid; arriving by Shift+Tab must send it backwards, or the user could not get past the grid.
    w.edCurrentSetting->setFocus(Qt::TabFocusReason);
    // Lets a focus move that was queued during the focus event take place before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.ColorGrid->hasFocus());
    w.edCurrentSetting->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.edCurrentSetting->hasFocus());
    EXPECT_FALSE(w.ColorGrid->hasFocus());

    // "Auto Select Text " reaches the offset edits, at once both ways.
    w.PageControl->setCurrentIndex(TfvPreferences::pgOffsets);
    // Three rounds cover both transitions, on to off and off to on, so a rule read once at opening
    // would fail.
    for (const bool on : {true, false, true}) {
      w.chAutoSelect->setChecked(on);
      // The focus is moved away first, because selecting happens on entering the field; a field
      // that already has the focus would not be entered again.
      w.listSupportedForms->setFocus();
      w.edLaserColumnOffset->setText("1.25");
      w.edLaserColumnOffset->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      EXPECT_EQ(w.edLaserColumnOffset->selectedText(), on ? "1.25" : "") << on;
    }
    w.listSupportedForms->setFocus();
    // With the box cleared Enter is the window's own again: it presses OK.
    w.PageControl->setCurrentIndex(TfvPreferences::pgDesktop);
    // The same key event as before now gets a different result, as the box alone decides whether
    // Enter moves on or presses OK.
    w.chEnterIsTab->setChecked(false);
    w.chAutoSelect->setFocus();
    QCoreApplication::sendEvent(w.chAutoSelect, &enter);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
  });
}

// The printer choices and the laser offsets are labelled controls: a click on the caption
// focuses its control, the offsets' mnemonics (Alt+R, Alt+C) do, and no "&" shows.
TEST_F(PreferencesTest, LabelsOfThePrinterChoicesAndOffsetsFocusTheirControls) {
  Open(0, [&](TfvPreferences& w) {
    Activate(w);
    // Key_unknown marks a caption without a mnemonic; for those rows the keyboard part is skipped.
    const struct {
      int page;
      const char* caption;
      QWidget* control;
      Qt::Key mnemonic;
    } cases[] = {{TfvPreferences::pgPrinters, "Reports:", w.coReportPrinter, Qt::Key_unknown},
                 {TfvPreferences::pgPrinters, "Forms:", w.coFormPrinter, Qt::Key_unknown},
                 {TfvPreferences::pgOffsets, "&Row Offset", w.edLaserRowOffset, Qt::Key_R},
                 {TfvPreferences::pgOffsets, "&Column Offset", w.edLaserColumnOffset, Qt::Key_C}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.caption);
      w.PageControl->setCurrentIndex(c.page);
      QLabel* label = nullptr;
      // The text is compared in its raw form, with the "&" still in it, since that is what Qt
      // keeps in the label.
      for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == c.caption) label = l;
      ASSERT_NE(label, nullptr);
      // The buddy is what makes a mnemonic in a label reach another control; without it Alt+R
      // would have nowhere to go.
      EXPECT_EQ(label->buddy(), c.control);
      w.listSupportedForms->setFocus();
      QTest::mouseClick(label, Qt::LeftButton);
      QCoreApplication::processEvents();
      EXPECT_TRUE(c.control->hasFocus());
      if (c.mnemonic != Qt::Key_unknown) {
        // The focus goes back to the list, so the check after the key press cannot pass on the
        // strength of the earlier click.
        w.listSupportedForms->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(&w, c.mnemonic, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.control->hasFocus());
      }
    }
  });
}

// The font dialog also chooses a colour, which must reach the live settings and the balloon as
// well as the stored settings after Apply.
TEST_F(PreferencesTest, HintFontBringsItsColour) {
  stored.HintColor = QColor(255, 255, 225);
  host.LoadSettings();
  Open(0, [&](TfvPreferences& w) {
    // Queued from inside the preferences window, because the font dialog opens on top of it while
    // this handler is still running.
    script.answerDialog(QDialog::Accepted, [](QDialog& d) {
      auto* combo = d.findChild<QComboBox*>("FontColorCombo");
      ASSERT_NE(combo, nullptr);
      combo->setCurrentIndex(combo->findText("Maroon"));
    });
    w.bHintFont->click();
    EXPECT_EQ(live.HintFontColor, QColor(128, 0, 0));
    EXPECT_EQ(balloon.FontColor(), QColor(128, 0, 0));
    EXPECT_TRUE(w.bApply->isEnabled());
    // Needed to keep the colour: the load on closing copies stored over live and would bring the
    // old one back.
    w.bApplyClick();
  });
  EXPECT_EQ(stored.HintFontColor, QColor(128, 0, 0));
}

// Changes values on four pages in one session, saves with a single OK, compares the store and then
// opens the window again. The second part catches a value that is written properly but not read
// back into its control.
TEST_F(PreferencesTest, EveryPageWritesItsValuesAndShowsThemAgain) {
  // Starts from L so that the later change to G is a real one and has to be stored.
  stored.ConfigLGD = "L";
  host.LoadSettings();
  Open(0, [&](TfvPreferences& w) {
    // Desktop: every box flipped.
    for (QCheckBox* b :
         {w.chEnterIsTab, w.chDuplicateTINAlert, w.chAutoSelect, w.chConfirmDeletes,
          w.chCapitalizeFirst, w.chRepeateCityStateZip, w.chSuppressZeroes, w.chAutomaticReturn,
          w.chImpliedDecimal, w.chAutomaticInsert, w.chWantBackground, w.chBackupReminder}) {
      // Flipping rather than setting works whatever the defaults are; the checks compare with the
      // negated defaults.
      b->setChecked(!b->isChecked());
    }
    w.coHintShape->setCurrentIndex(1);
    w.sbStyleLL->click();
    w.trackbarShowTime->setValue(4);
    w.trackbarHideTime->setValue(60);
    w.HintColorCombo->setCurrentIndex(11);
    // Focus Colors.
    w.ColorGrid->SetForegroundIndex(4);
    w.ColorGrid->SetBackgroundIndex(15);
    // Printers.
    w.rbDotMatrix->setChecked(true);
    w.rbW22Wide->setChecked(true);
    w.edColumnOffset->setValue(1);
    w.rbGDI->setChecked(true);
    w.chAdjustClipping->setChecked(false);
    w.chNewJobPerPage->setChecked(true);
    w.edBatchSize->setValue(12);
    w.edVReg->setValue(40);
    // Offsets.
    w.listSupportedForms->setCurrentRow(25);
    w.edLaserColumnOffset->setText("-3.5");
    // Setting the text stores nothing by itself; the leave check parses it and writes it to the
    // settings.
    ASSERT_TRUE(w.OffsetEditExit(w.edLaserColumnOffset));
    w.bOKClick();
  });
  // One save covers all pages; the pages are not saved separately.
  EXPECT_EQ(saves, QStringList{"*"});
  EXPECT_EQ(background, 0);  // "Background Image" cleared
  const TfvSettings d;       // the defaults the flips started from
  EXPECT_EQ(stored.EnterIsTab, !d.EnterIsTab);
  EXPECT_EQ(stored.DupTINAlert, !d.DupTINAlert);
  EXPECT_EQ(stored.AutoSelect, !d.AutoSelect);
  EXPECT_EQ(stored.ConfirmDeletes, !d.ConfirmDeletes);
  EXPECT_EQ(stored.CapitalizeFirst, !d.CapitalizeFirst);
  EXPECT_EQ(stored.RepeatCSZ, !d.RepeatCSZ);
  EXPECT_EQ(stored.SuppressZero, !d.SuppressZero);
  EXPECT_EQ(stored.AutoMaticReturn, !d.AutoMaticReturn);
  EXPECT_EQ(stored.ImpliedDecimal, !d.ImpliedDecimal);
  EXPECT_EQ(stored.AutoInsert, !d.AutoInsert);
  EXPECT_EQ(stored.Background, !d.Background);
  EXPECT_EQ(stored.BackupReminder, !d.BackupReminder);
  EXPECT_EQ(stored.HintShape, 1);
  EXPECT_EQ(stored.HintCorner, 0);
  EXPECT_EQ(stored.HintShowDelay, 4);
  EXPECT_EQ(stored.HintHideDelay, 60);
  EXPECT_EQ(stored.HintColor, FocusGridColors()[11]);
  EXPECT_EQ(stored.FocusFGColor, FocusGridColors()[4]);
  EXPECT_EQ(stored.FocusBGColor, FocusGridColors()[15]);
  EXPECT_EQ(stored.ConfigLGD, "G");
  EXPECT_EQ(stored.W2Width, 2);
  EXPECT_EQ(stored.W2Offset, 1);
  EXPECT_FALSE(stored.AdjustClipping);
  EXPECT_TRUE(stored.NewJobPerPage);
  EXPECT_EQ(stored.BatchSize, 12);
  EXPECT_EQ(stored.VReg, 40);
  EXPECT_DOUBLE_EQ(stored.GDIColOffsets[25], -3.5);

  // Opened again, the window shows what was stored.
  Open(0, [&](TfvPreferences& w) {
    EXPECT_EQ(w.chEnterIsTab->isChecked(), !d.EnterIsTab);
    EXPECT_EQ(w.chBackupReminder->isChecked(), !d.BackupReminder);
    EXPECT_EQ(w.coHintShape->currentIndex(), 1);
    EXPECT_TRUE(w.sbStyleLL->isChecked());
    EXPECT_EQ(w.trackbarShowTime->value(), 4);
    EXPECT_EQ(w.trackbarHideTime->value(), 60);
    EXPECT_EQ(w.HintColorCombo->currentData().value<QColor>(), FocusGridColors()[11]);
    EXPECT_EQ(w.ColorGrid->ForegroundIndex(), 4);
    EXPECT_EQ(w.ColorGrid->BackgroundIndex(), 15);
    EXPECT_TRUE(w.rbGDI->isChecked());
    EXPECT_TRUE(w.rbW22Wide->isChecked());
    EXPECT_EQ(w.edColumnOffset->value(), 1);
    EXPECT_EQ(w.edBatchSize->value(), 12);
    EXPECT_EQ(w.edVReg->value(), 40);
    // The offset edits show the selected form, so row 25 has to be chosen before its value can be
    // compared.
    w.listSupportedForms->setCurrentRow(25);
    EXPECT_EQ(w.edLaserColumnOffset->text(), "-3.5");
    w.bCancelClick();
  });
}

// On a display with few colours the box is disabled, and applying some other change must still
// hide the background whatever the stored setting says.
TEST_F(PreferencesTest, BackgroundImageNeedsMoreThan256Colours) {
  host.TrueColorDisplay = false;
  Open(0, [&](TfvPreferences& w) {
    EXPECT_FALSE(w.chWantBackground->isEnabled());
    w.chEnterIsTab->setChecked(!w.chEnterIsTab->isChecked());
    w.bApplyClick();
  });
  EXPECT_EQ(background, 0);  // never shown, whatever "Background" holds
}

// --- on the main window: its settings key and its components ---------------------------------

class PreferencesMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(true);
    main = NewMain();
  }
  // Each window made here uses the same settings file, so a second one reads what the first has
  // written. The fixed answers for balloons, Caps Lock and printers keep the tests independent of
  // the machine they run on.
  std::unique_ptr<TfvMain> NewMain() {
    TfvMainEnvironment env;
    env.SettingsPath = dir.file("FORMVALE.ini");
    env.TrayCanShowBalloons = [] { return false; };
    env.CapsLockOn = [] { return false; };
    auto m = std::make_unique<TfvMain>(env);
    // Set before LoadSettings, so the printers of the real system play no part in what is loaded.
    m->SystemPrinterNames = [] { return QStringList{"Office", "Labels"}; };
    m->SelectedPrinterName = [] { return QString("Office"); };
    m->LoadSettings();
    return m;
  }
  void Open(TfvMain& m, int page, const std::function<void(TfvPreferences&)>& act) {
    script.answerDialog(0, [&](QDialog& d) { act(static_cast<TfvPreferences&>(d)); });
    ShowPreferences(PreferencesHostOf(m), page, &m);
    script.verify();
  }
  fvsettings::SettingsStore& Key() { return main->SettingsKey(); }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  // Declared last and therefore destroyed first, while the prompter and the directory with its
  // settings file still exist.
  std::unique_ptr<TfvMain> main;
};

// Goes the whole way from the controls through the file into a new main window. The values are
// checked in the file as well, so a mistake made alike in writing and reading cannot cancel itself
// out.
TEST_F(PreferencesMainTest, PagesRoundTripThroughTheSettingsKey) {
  Open(*main, 0, [&](TfvPreferences& w) {
    w.chEnterIsTab->setChecked(false);
    w.chDuplicateTINAlert->setChecked(true);
    w.coHintShape->setCurrentIndex(1);
    w.sbStyleUL->click();
    w.trackbarShowTime->setValue(3);
    w.trackbarHideTime->setValue(20);
    w.ColorGrid->SetForegroundIndex(9);   // red
    w.ColorGrid->SetBackgroundIndex(11);  // yellow
    // Chosen before the printer and the offset, because the kind decides where both are stored:
    // the printer under DotForm and the offset in the laser set.
    w.rbDotMatrix->setChecked(true);
    w.coFormPrinter->setCurrentIndex(1);
    emit w.coFormPrinter->activated(1);
    w.rbW22Wide->setChecked(true);
    w.listSupportedForms->setCurrentRow(fiW2);
    w.edLaserRowOffset->setText("1.25");
    ASSERT_TRUE(w.OffsetEditExit(w.edLaserRowOffset));
    w.bOKClick();
  });
  // The key holds the values in its own form.
  Key().reload();
  EXPECT_EQ(Key().readString("Desktop", "EnterIsTab"), "0");
  EXPECT_EQ(Key().readString("Desktop", "DupTINAlert"), "1");
  EXPECT_EQ(Key().readString("Hints", "Shape"), "1");
  EXPECT_EQ(Key().readString("Hints", "Corner"), "2");
  EXPECT_EQ(Key().readString("Hints", "ShowDelay"), "3");
  EXPECT_EQ(Key().readString("Hints", "HideDelay"), "20");
  // Colours are stored as decimal numbers with red in the lowest byte: red is 255, and yellow, red
  // plus green, is 255 + 255 * 256 = 65535.
  EXPECT_EQ(Key().readString("FocusColors", "FGColor"), "255");    // red as $0000FF
  EXPECT_EQ(Key().readString("FocusColors", "BGColor"), "65535");  // yellow as $00FFFF
  EXPECT_EQ(Key().readString("Printer", "ConfigLGD"), "D");
  EXPECT_EQ(Key().readString("Printer", "W2Width"), "2");
  EXPECT_EQ(Key().readString("Printer\\FV2015", "DotForm"), "Labels");
  EXPECT_EQ(Key().readString("RowOffset", "W-2"), "1.25");

  // A new main window loads them, and the window shows them again.
  main.reset();
  main = NewMain();
  Open(*main, 3, [&](TfvPreferences& w) {
    EXPECT_FALSE(w.chEnterIsTab->isChecked());
    EXPECT_TRUE(w.chDuplicateTINAlert->isChecked());
    EXPECT_EQ(w.coHintShape->currentIndex(), 1);
    EXPECT_TRUE(w.sbStyleUL->isChecked());
    EXPECT_EQ(w.trackbarShowTime->value(), 3);
    EXPECT_EQ(w.trackbarHideTime->value(), 20);
    EXPECT_EQ(w.ColorGrid->ForegroundIndex(), 9);
    EXPECT_EQ(w.ColorGrid->BackgroundIndex(), 11);
    EXPECT_TRUE(w.rbDotMatrix->isChecked());
    EXPECT_EQ(w.coFormPrinter->currentText(), "Labels");
    EXPECT_TRUE(w.rbW22Wide->isChecked());
    w.listSupportedForms->setCurrentRow(fiW2);
    EXPECT_EQ(w.edLaserRowOffset->text(), "1.25");  // dot matrix shows the PCL offsets
    w.bCancelClick();
  });
}

// The same promise as with the test host, now with the main window's own loading: its components
// and settings must return to their earlier values, and the key must stay untouched.
TEST_F(PreferencesMainTest, CancelRevertsTheLivePreviewOfTheMainWindow) {
  const QColor balloon = main->BalloonHint1->Color();
  const QColor focusBack = main->FocusColor1->BackgroundColor();
  Open(*main, 0, [&](TfvPreferences& w) {
    w.HintColorCombo->setCurrentIndex(12);
    w.ColorGrid->SetBackgroundIndex(10);
    w.chFocusDisabled->setChecked(true);
    EXPECT_EQ(main->BalloonHint1->Color(), FocusGridColors()[12]);
    EXPECT_EQ(main->FocusColor1->BackgroundColor(), FocusGridColors()[10]);
    EXPECT_FALSE(main->FocusColor1->Active());
    w.bCancelClick();
  });
  EXPECT_EQ(main->BalloonHint1->Color(), balloon);
  EXPECT_EQ(main->FocusColor1->BackgroundColor(), focusBack);
  EXPECT_TRUE(main->FocusColor1->Active());
  EXPECT_TRUE(main->Settings().FocusActive);
  // Reloading from the file makes sure that the absence of the entry is a fact of the file.
  Key().reload();
  EXPECT_FALSE(Key().valueExists("Hints", "BColor"));  // nothing written
}

TEST_F(PreferencesMainTest, MenuItemsOpenTheirPageAndReloadAfterwards) {
  const std::pair<QAction*, int> items[] = {{main->muMainPreferencesDesktop, 0},
                                            {main->muMainPreferencesFocusColors, 1},
                                            {main->muMainPreferencesPrinters, 2},
                                            {main->muMainPreferencesOffsets, 3},
                                            {main->muMainPreferencesUSPS, 4}};
  for (const auto& [item, page] : items) {
    ASSERT_NE(item, nullptr);
    // A value written behind the window's back is loaded by the reload after closing.
    Key().writeString("Desktop", "AutoInsert", page % 2 ? "1" : "0");
    // -1 is no page, so a window that did not open cannot pass for page 0.
    int shownPage = -1;
    script.answerDialog(0, [&](QDialog& d) {
      shownPage = static_cast<TfvPreferences&>(d).PageControl->currentIndex();
      // The global pointer names the window while it is up and must be null again after closing.
      EXPECT_EQ(fvPreferences, &d);
    });
    item->trigger();
    script.verify();
    EXPECT_EQ(shownPage, page);
    EXPECT_EQ(fvPreferences, nullptr);
    EXPECT_EQ(main->Settings().AutoInsert, page % 2 == 1);
  }
}

// Both answers are stored at once, without a preferences window. No has to be written as 0 and not
// just left out.
TEST_F(PreferencesMainTest, CheckForUpdatesItemStoresTheAnswer) {
  ASSERT_NE(main->muMainPreferencesCheckForUpdates, nullptr);
  struct Case {
    fvui::DialogResult answer;
    const char* stored;
    int image;  // the item shows whether the check is on (33) or off (34)
  };
  for (const Case& c :
       {Case{fvui::DialogResult::Yes, "1", 33}, Case{fvui::DialogResult::No, "0", 34}}) {
    script.answer(c.answer, "Should Formvale check for updates at startup?");
    main->muMainPreferencesCheckForUpdates->trigger();
    Key().reload();
    EXPECT_EQ(Key().readString("Desktop", "CheckForUpdates"), c.stored);
    // The picture is brought up to date when the menu is about to open; the signal is sent by hand
    // because the test does not open the menu.
    emit main->muMainPreferences->aboutToShow();
    EXPECT_TRUE(main->muMainPreferencesCheckForUpdates->isEnabled());
    EXPECT_EQ(fvshell::MenuImageOf(main->muMainPreferencesCheckForUpdates), c.image);
  }
  script.verify();
}

// --- the USPS page on the data module's Indicia table -----------------------------------------

class PreferencesIndiciaTest : public shelltest::ShellTest {};

// The postal fields are bound to a table row, not to the settings record, so the reload of the
// settings cannot undo them. Cancel must drop the row's edit and OK must post it.
TEST_F(PreferencesIndiciaTest, IndiciaEditsArePostedByOkAndCancelledByCancel) {
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  if (fvMain->Timer1) fvMain->Timer1->stop();  // no tip of the day inside a scripted dialog
  fvdb::Table& indicia = FVDM->Indicia;
  if (!indicia.active()) indicia.open();
  indicia.first();
  const QString before = indicia.fieldByName("Line1").asString();
  // Sends the text key by key, because it is typing that puts the row into edit mode. The old
  // content is selected first, so the first character replaces it.
  auto typeInto = [](fvui::DbEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(edit, &press);
    }
  };
  // Cancel: the edit is dropped.
  script.answerDialog(0, [&](QDialog& d) {
    auto& w = static_cast<TfvPreferences&>(d);
    // Opening the page must not start an edit; the first typed character does, and this in turn
    // enables Apply.
    EXPECT_FALSE(w.bApply->isEnabled());
    typeInto(w.edIndiciaLines[0], "po box 9");
    EXPECT_EQ(indicia.state(), fvdb::DatasetState::Edit);
    EXPECT_TRUE(w.bApply->isEnabled());
    w.bCancelClick();
  });
  ShowPreferences(PreferencesHostOf(*fvMain), TfvPreferences::pgUSPS, fvMain);
  // Back in browse mode with the old text: the edit was cancelled, not left pending for a later
  // post.
  EXPECT_EQ(indicia.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(indicia.fieldByName("Line1").asString(), before);
  // OK: applied, the row posted (upper case).
  script.answerDialog(0, [&](QDialog& d) {
    auto& w = static_cast<TfvPreferences&>(d);
    typeInto(w.edIndiciaLines[0], "po box 9");
    w.bOKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  });
  ShowPreferences(PreferencesHostOf(*fvMain), TfvPreferences::pgUSPS, fvMain);
  script.verify();
  EXPECT_EQ(indicia.state(), fvdb::DatasetState::Browse);
  // Fetches the row again, so the comparison is with the posted data and not with what was typed.
  indicia.refresh();
  EXPECT_EQ(indicia.fieldByName("Line1").asString(), "PO BOX 9");
}

}  // namespace

namespace {

// With the box checked, the digit that fills the field passes the focus on; with it cleared, the
// focus stays. The text must be complete both times, so the move may come neither too early nor at
// the cost of the last digit.
TEST_F(PreferencesIndiciaTest, AutomaticReturnMovesOnFromAFullMailerId) {
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  if (fvMain->Timer1) fvMain->Timer1->stop();
  fvdb::Table& indicia = FVDM->Indicia;
  if (!indicia.active()) indicia.open();
  indicia.first();
  // The field is emptied first, so both rounds start from the same state whatever the row held
  // before.
  indicia.edit();
  indicia.fieldByName("IMBMID").setAsString(QString());
  indicia.post();
  // The window's own box rules, not the stored setting.
  for (const bool automatic : {true, false}) {
    script.answerDialog(0, [&](QDialog& d) {
      auto& w = static_cast<TfvPreferences&>(d);
      Activate(w);
      w.chAutomaticReturn->setChecked(automatic);
      w.edIMBMID->setFocus();
      QCoreApplication::processEvents();  // the entry's own select-all first
      w.edIMBMID->selectAll();
      for (const QChar ch : QStringLiteral("912345678")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        // Goes to whichever control has the focus at that moment, as real typing does. If the
        // focus moved on too early, the remaining digits would land elsewhere and the text check
        // would fail.
        QCoreApplication::sendEvent(w.focusWidget(), &press);
        QCoreApplication::processEvents();
      }
      EXPECT_EQ(w.edIMBMID->text(), "912345678") << automatic;
      EXPECT_EQ(w.edIMBMID->hasFocus(), !automatic) << automatic;
      // Drops the typed number, so the second round finds the field empty again.
      w.bCancelClick();
    });
    ShowPreferences(PreferencesHostOf(*fvMain), TfvPreferences::pgUSPS, fvMain);
  }
  script.verify();
}

}  // namespace
