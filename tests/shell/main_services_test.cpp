// The main window's services: notices (balloon icons, half notices, the Messages pane where no
// balloons show), progress notices, the return count and the pane hints, the status colour,
// the caps-lock warning, the installation explanation and web pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include "controls/TopMostDialogs.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/Main.h"
#include "tests/common/TestDir.h"

namespace {

// Each test owns a main window built over a settings file in its own temporary folder. The
// environment's callbacks read this fixture's fields each time they are called, so a test changes
// what the window sees of the tray, the lock keys or the browser by assigning balloons, caps or
// num between two calls.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(false);
    TfvMainEnvironment env;
    env.SettingsPath = dir.file("FORMVALE.ini");
    env.TrayCanShowBalloons = [this] { return balloons; };
    env.CapsLockOn = [this] { return caps; };
    env.NumLockOn = [this] { return num; };
    env.OpenUrl = [this](const QString& url) { opened << url; };
    main = std::make_unique<TfvMain>(env);
    ::ActiveClientId.clear();
    ::InstallationRecognised = false;
    ::CapsLockWarningShown = false;
  }
  // The window goes first, while the fields its callbacks capture still exist. The active client
  // is a process-wide global, so it is emptied for whichever test runs next.
  void TearDown() override {
    main.reset();
    ::ActiveClientId.clear();
  }
  QString Messages() const { return main->pnMessages->text(); }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  // Built from script, so it has to stay declared below it: members are constructed in this order
  // and destroyed in reverse, which keeps the prompter alive for as long as it is installed.
  fvui::ScopedPrompter use{script};
  bool balloons = true;
  bool caps = false;
  bool num = false;
  QStringList opened;
  std::unique_ptr<TfvMain> main;
};

TEST_F(ServicesTest, BalloonIconFollowsTheWordsErrorAndWarningInAnyCase) {
  struct Case {
    QString title, text;
    QSystemTrayIcon::MessageIcon icon;
  };
  // Title and text are both searched, and as parts of words: "warnings: none" in the text alone
  // gives the warning icon. "Error" outranks "warning": the fourth row has WARNING as title and
  // "error" in the text, and the critical icon wins.
  const Case cases[] = {
      {"Saved", "3 returns written", QSystemTrayIcon::Information},
      {"Import", "2 lines had an Error", QSystemTrayIcon::Critical},
      {"Warning", "check the totals", QSystemTrayIcon::Warning},
      {"WARNING", "error on line 4", QSystemTrayIcon::Critical},
      {"Printer", "warnings: none", QSystemTrayIcon::Warning},
  };
  for (const Case& c : cases) {
    main->ShowNotification(c.title, c.text);
    ASSERT_TRUE(main->CurrentNotice().Visible) << c.title.toStdString();
    EXPECT_EQ(main->CurrentNotice().Icon, int(c.icon)) << c.title.toStdString();
    EXPECT_EQ(main->CurrentNotice().TimeoutMs, 30000);
  }
}

TEST_F(ServicesTest, BalloonTextsAreCutAndTheFormsShopLengthensTheTimeout) {
  // The flag alone doubles the time a notice stays, from the 30000 ms of the test above to 60000.
  // The cuts are made on the stored notice: 80 characters of title become 63, 300 of text become
  // 255.
  main->FormsShopWindowExists = true;
  main->ShowNotification(QString(80, 'T'), QString(300, 'x'));
  EXPECT_EQ(main->CurrentNotice().Title.size(), 63);
  EXPECT_EQ(main->CurrentNotice().Text.size(), 255);
  EXPECT_EQ(main->CurrentNotice().TimeoutMs, 60000);
}

TEST_F(ServicesTest, AHalfNoticeHidesTheBalloonInsteadOfShowingHalf) {
  main->ShowNotification("Saved", "Done");
  // Without this check the next expectation would also hold if no balloon had ever come up. The
  // same goes for the second round, where title and text are both empty.
  ASSERT_TRUE(main->CurrentNotice().Visible);
  main->ShowNotification("Saved", QString());
  EXPECT_FALSE(main->CurrentNotice().Visible);
  main->ShowNotification("Saved", "Done");
  main->ShowNotification(QString(), QString());
  EXPECT_FALSE(main->CurrentNotice().Visible);
}

TEST_F(ServicesTest, WithoutBalloonsTheMessagesPaneCarriesTheNotice) {
  // Flipped after the window was built, which works because the callback is asked at the time of
  // the notice. The pane takes the text without the title, and a half notice empties it instead of
  // leaving the old text.
  balloons = false;
  main->ShowNotification("Saved", "3 returns written");
  EXPECT_EQ(Messages(), "3 returns written");
  main->ShowNotification("Saved", QString());
  EXPECT_EQ(Messages(), QString());
}

TEST_F(ServicesTest, ProgressNoticeOnlyFromTheThreshold) {
  // The last two arguments are the position and the threshold. At 9 of 10 nothing happens and the
  // pane keeps its initial text "Messages"; at 10 of 10 the notice appears, so the threshold
  // itself counts as reached.
  main->ShowProgressNotice("Importing", "line 9", 9, 10);
  EXPECT_FALSE(main->CurrentNotice().Visible);
  EXPECT_EQ(Messages(), "Messages");
  main->ShowProgressNotice("Importing", "line 10", 10, 10);
  // The expected result depends on the screen the test runs on: a width of 800 takes the first
  // branch, 801 the second. A change to the width rule has to be made here as well.
  if (QGuiApplication::primaryScreen()->geometry().width() < 801) {
    // Narrow screens: the title in the Messages pane, no notice.
    EXPECT_FALSE(main->CurrentNotice().Visible);
    EXPECT_EQ(Messages(), "Importing");
  } else {
    EXPECT_TRUE(main->CurrentNotice().Visible);
    EXPECT_EQ(main->CurrentNotice().Text, "line 10");
  }
}

TEST_F(ServicesTest, ReturnCountAndItsHint) {
  // The expected colours are taken from the window's own palette, so the test holds under any
  // desktop style. A filled pane has the tooltip colour, an empty one the button face.
  const QColor face = main->palette().color(QPalette::Button);
  const QColor tip = main->palette().color(QPalette::ToolTipBase);
  // Zero comes last on purpose: it shows the pane going back from filled to empty, and the hint
  // check after the loop relies on the pane being empty by then.
  const std::tuple<int, QString, QColor> cases[] = {
      {1, "1 Return", tip}, {2, "2 Returns", tip}, {1200, "1200 Returns", tip}, {0, "", face}};
  for (const auto& [count, text, colour] : cases) {
    main->ShowReturnCount(count);
    EXPECT_EQ(main->pnReturnCount->text(), text);
    EXPECT_EQ(main->pnReturnCount->palette().color(QPalette::Window), colour) << count;
  }
  EXPECT_EQ(main->ReturnCountPaneHint(), QString());  // an empty pane has no hint

  ::ActiveClientId = "ACME";
  main->ShowReturnCount(3);
  EXPECT_EQ(main->ReturnCountPaneHint(), "Total returns recorded for client \"ACME\"|");
  // A plain widget will do as a form window because the hint takes the form's name from the
  // dynamic property "FormName". The MDI area takes ownership through addSubWindow, so the test
  // doesn't delete it.
  auto* form = new QWidget();
  form->setProperty("FormName", "1099-MISC");
  main->MdiArea()->addSubWindow(form)->show();
  EXPECT_EQ(main->ReturnCountPaneHint(), "Total 1099-MISC returns recorded for client \"ACME\"|");
}

TEST_F(ServicesTest, MessagesPaneHintAndColours) {
  // With an empty pane the hint falls back to a general explanation; otherwise it repeats the
  // pane's text. Both forms end in "|".
  main->ShowStatusText(QString());
  EXPECT_EQ(main->MessagesPaneHint(), "Message Panel:~Helpful hints and messages display here|");
  main->ShowStatusText("Posting returns");
  EXPECT_EQ(main->MessagesPaneHint(), "Posting returns|");

  // Setting a background also turns the text white. ClearStatusText has to undo both, or white
  // text would be left on the plain button face.
  main->SetStatusColor(Qt::red);
  EXPECT_EQ(main->pnMessages->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_EQ(main->pnMessages->palette().color(QPalette::WindowText), QColor(Qt::white));
  main->ClearStatusText();
  EXPECT_EQ(Messages(), QString());
  EXPECT_EQ(main->pnMessages->palette().color(QPalette::Window),
            main->palette().color(QPalette::Button));
  EXPECT_EQ(main->pnMessages->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(ServicesTest, CapsLockWarningComesAndGoesWithTheKey) {
  // With the key off the call must leave no trace: neither a notice nor the global flag, which
  // would otherwise claim that a warning is on screen.
  main->WarnCapsLock();
  EXPECT_FALSE(main->CurrentNotice().Visible);
  EXPECT_FALSE(::CapsLockWarningShown);

  caps = true;
  main->WarnCapsLock();
  EXPECT_TRUE(::CapsLockWarningShown);
  EXPECT_EQ(main->CurrentNotice().Title, "Caps Lock is ON");
  EXPECT_EQ(main->CurrentNotice().Text, "Passwords are case sensitive");
  main->CapsLockTimer();  // still on
  EXPECT_TRUE(main->CurrentNotice().Visible);
  // The timer routine withdraws the notice and resets the flag together once the key is off. The
  // call before, with the key still on, had to leave the notice alone.
  caps = false;
  main->CapsLockTimer();
  EXPECT_FALSE(main->CurrentNotice().Visible);
  EXPECT_FALSE(::CapsLockWarningShown);
}

TEST_F(ServicesTest, BadInstallationIsExplainedOnlyWhenNotRecognised) {
  // One answer is scripted for two calls. The second call, made with the installation recognised,
  // must not prompt: the record count stays at 1.
  script.answer(fvui::DialogResult::Ok);
  main->ExplainBadInstallation("Unable to load HTML Help!");
  ASSERT_EQ(script.prompts().size(), 1);
  const fvui::PromptRecord& box = script.prompts()[0];
  EXPECT_EQ(box.caption, "Unable to load HTML Help!");
  EXPECT_EQ(box.kind, fvui::MessageKind::Warning);
  EXPECT_TRUE(box.topMost);
  EXPECT_EQ(box.text,
            "\n(Bad Installation)\nFormvale is not installed correctly.\r\n\r\n"
            "Solution (Show to your IT manager):\r\n\r\n"
            "1) Select 'Explore' on the 'Module' menu.\r\n"
            "2) Run the setup.exe in the 'Client' folder.\r\n"
            "3) Restart Formvale and try again.");

  ::InstallationRecognised = true;
  main->ExplainBadInstallation("Unable to load HTML Help!");
  EXPECT_EQ(script.prompts().size(), 1);
  script.verify();
}

TEST_F(ServicesTest, OnlyWebAddressesAreOpened) {
  main->OpenWebPage("https://www.example.com/support?q=a b");
  main->OpenWebPage("www.example.com");
  main->OpenWebPage("file:///etc/passwd");
  main->OpenWebPage("/usr/bin/xterm");
  main->OpenWebPage("javascript:alert(1)");
  ASSERT_EQ(opened.size(), 2);
  EXPECT_TRUE(opened[0].startsWith("https://www.example.com/support"));
  EXPECT_EQ(opened[1], "http://www.example.com");
}

TEST_F(ServicesTest, CopyToClipboardNotifyCopiesAndSaysSo) {
  main->CopyToClipboardNotify("/srv/fv/IRS/IRSTAX");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "/srv/fv/IRS/IRSTAX");
  EXPECT_EQ(main->CurrentNotice().Title, "Copied to Clipboard");
  EXPECT_EQ(main->CurrentNotice().Text, "/srv/fv/IRS/IRSTAX");
}

TEST_F(ServicesTest, TheDataModuleSeesTheMainWindow) {
  // From here on the window is driven through the interface the data module uses, not through its
  // own methods. The checks on the pane, the timer and the global show that each call reaches the
  // real state.
  fvdm::IMainServices* services = main->MainServices();
  ::ActiveClientId = "ACME";
  EXPECT_EQ(services->ActiveClientId(), "ACME");
  services->ShowStatusText("Opening databases");
  EXPECT_EQ(Messages(), "Opening databases");
  EXPECT_FALSE(main->Timer1->isActive());
  services->EnableMainTimer();
  EXPECT_TRUE(main->Timer1->isActive());
  EXPECT_EQ(main->Timer1->interval(), 1000);
  services->SetCapsLockWarningShown(true);
  EXPECT_TRUE(::CapsLockWarningShown);
  // The setting "SuppressDashes" reaches the data module's TIN formatting as it stands.
  EXPECT_FALSE(services->SuppressDashes());
  // Changed in memory only, with no save between: the service reads the current setting on each
  // call and keeps no copy of its own.
  main->Settings().SuppressDashes = true;
  EXPECT_TRUE(services->SuppressDashes());
  main->Settings().SuppressDashes = false;
  EXPECT_FALSE(services->SuppressDashes());
  // Termination arrives as an exception instead of ending the process, so the caller's stack
  // unwinds and the test run can go on.
  EXPECT_THROW(services->TerminateProgram(3), fvdm::ProgramTerminated);
}

// The main timer's refresh reads the lock keys: the caps-lock notice goes once Caps Lock is
// off, and the NUM pane follows the Num Lock key itself.
TEST_F(ServicesTest, TheTimersRefreshFollowsTheLockKeys) {
  caps = true;
  main->WarnCapsLock();
  // Refreshing with the key still on must keep the notice. Only the refresh after caps turns false
  // may remove it, and here that happens without any call to CapsLockTimer.
  main->RefreshFormsMenuAndToolbar();
  EXPECT_TRUE(main->CurrentNotice().Visible);
  EXPECT_TRUE(main->CapsLock->isEnabled());
  caps = false;
  main->RefreshFormsMenuAndToolbar();
  EXPECT_FALSE(main->CurrentNotice().Visible);
  EXPECT_FALSE(::CapsLockWarningShown);
  EXPECT_FALSE(main->CapsLock->isEnabled());
  EXPECT_FALSE(main->NumLock->isEnabled());  // dimmed: off
  num = true;
  main->RefreshFormsMenuAndToolbar();
  EXPECT_TRUE(main->NumLock->isEnabled());
}

// Clearing the Messages pane ends its blinking and gives back the plain look; so does the long
// hint of a control, which clears the pane first.
TEST_F(ServicesTest, ClearingTheMessagesPaneStopsItsBlink) {
  const QColor red(Qt::red), cream(255, 251, 240);
  for (const bool byHint : {false, true}) {
    main->ShowStatusText("1099-MISC => Roll Forward 2014 from the 'File' menu.");
    main->SetStatusColor(red);
    main->StartStatusBlink(cream);
    EXPECT_TRUE(main->StatusBlinking());
    QTimer* blink = main->findChild<QTimer*>("StatusBlink");
    ASSERT_NE(blink, nullptr);
    // The timer's signal is raised by hand, so the test needn't wait for real intervals. The first
    // tick shows the colour given to StartStatusBlink, the second returns to the one set by
    // SetStatusColor.
    QMetaObject::invokeMethod(blink, "timeout");
    EXPECT_EQ(main->pnMessages->palette().color(QPalette::Window), cream);
    QMetaObject::invokeMethod(blink, "timeout");
    EXPECT_EQ(main->pnMessages->palette().color(QPalette::Window), red);
    if (byHint) {
      main->ShowLongHint("Order tax forms and envelopes online");
      EXPECT_EQ(Messages(), "Order tax forms and envelopes online");
    } else {
      main->ClearStatusText();
      EXPECT_EQ(Messages(), QString());
    }
    EXPECT_FALSE(main->StatusBlinking()) << byHint;
    EXPECT_EQ(main->pnMessages->palette().color(QPalette::Window),
              main->palette().color(QPalette::Button));
    EXPECT_EQ(main->pnMessages->palette().color(QPalette::WindowText), QColor(Qt::black));
  }
}

// Coming back to the program: with a common dialog open, the dialog comes to the top, not the
// window the user clicked; with a modal window of the program open, that window does.
TEST_F(ServicesTest, ComingBackToTheProgramBringsItsDialogForward) {
  main->show();
  // Window activation travels through the event queue, and handling one event may post another,
  // hence several passes. It doesn't wait for events that come later.
  auto settle = [] {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  };
  QWidget* activeAfter = nullptr;
  QDialog* shown = nullptr;
  // Runs while Execute is still in progress, with the dialog alive. A failing ASSERT in here
  // leaves only this lambda; activeAfter then stays null and the comparison after Execute fails
  // too.
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    shown = &d;
    d.show();
    settle();
    main->activateWindow();  // the user clicks the main window of the program
    settle();
    // The main window must really be the active one first; otherwise the dialog could be on top
    // without AppActivate having done anything.
    ASSERT_EQ(QApplication::activeWindow(), main.get());
    main->AppActivate();
    // Has to be read before the dialog is hidden, since hiding it moves the activation elsewhere.
    // Once Execute has returned, both pointers are only compared, not followed.
    activeAfter = QApplication::activeWindow();
    d.hide();
  });
  TTopMostOpenDialog open;
  open.Title = "Import";
  EXPECT_FALSE(open.Execute(main.get()));
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(activeAfter, shown);

  QDialog modal(main.get());
  // Modality is set before show because Qt doesn't apply a change to a window already visible.
  // show instead of exec keeps control in the test while the modal window is open.
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  settle();
  main->activateWindow();
  settle();
  main->AppActivate();
  EXPECT_EQ(QApplication::activeWindow(), &modal);
  modal.hide();
}

}  // namespace
