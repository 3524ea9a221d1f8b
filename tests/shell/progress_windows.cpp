// Progress windows: the acknowledge-at-the-end window TfvProgress and the animated window
// TRollForwardAvi (modes, Cancel, completion boxes and where they stand, closing rules).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/ScriptedPrompter.h"
#include "shell/RollAvi.h"
#include "shell/fvProg.h"

namespace {

// Posts nothing itself: it delivers the deletions Qt has queued, for any receiver, since these
// tests run no event loop that would do it.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Points the global RollForwardAvi at the fixture's own window and checks after each test that the
// script was used up. The members' order matters: avi is declared last, so it is destroyed while
// the scripted prompter is still installed.
class RollAviTest : public ::testing::Test {
 protected:
  void SetUp() override { RollForwardAvi = &avi; }
  void TearDown() override { script.verify(); }
  // Shows the window before setting the counts, because showing sets ProcessedCount back to 0; in
  // the other order a count of 7 would be lost.
  void RunJob(int processed, int excluded) {
    avi.show();
    avi.ProgressBar->setMaximum(10);
    avi.ProcessedCount = processed;
    avi.ExcludedCount = excluded;
  }
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  TRollForwardAvi avi;
};

}  // namespace

TEST(TfvProgress, RefusesToCloseUntilOkAfterComplete) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  fvProgress = new TfvProgress;
  TfvProgress* w = fvProgress;
  w->setWindowTitle("Verifying");
  w->ProgressBar->setMaximum(3);
  w->Description->setText("Total Records = 3");
  w->show();
  for (int i = 1; i <= 3; ++i) w->SetPosition(i);

  // A full bar does not unlock the window: position 3 of 3 is reached, yet closing still fails
  // until Complete has run and OK is clicked.
  EXPECT_FALSE(w->close());  // close box
  w->reject();               // Escape
  EXPECT_TRUE(w->isVisible());

  w->Complete();
  EXPECT_EQ(w->CompleteCaption, "Verifying (Complete)");
  EXPECT_EQ(w->Label1->text(), "");
  EXPECT_FALSE(w->bOK->isHidden());
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->ProgressBar->value(), 3);
  // Complete leaves the window hidden but with its timer running, ready to be run as a modal
  // dialog below.
  EXPECT_FALSE(w->isVisible());

  // Only queued here; the callback runs inside execDialog further down. The OK click at its end
  // decides the result, so Accepted comes back despite the Rejected passed here.
  script.answerDialog(QDialog::Rejected, [](QDialog& d) {
    auto* p = static_cast<TfvProgress*>(&d);
    EXPECT_FALSE(p->close());  // still refused before OK
    p->reject();
    EXPECT_TRUE(p->isVisible());
    // The tick blinks the caption.
    p->Timer1Timer();
    EXPECT_EQ(p->windowTitle(), "");
    p->Timer1Timer();
    EXPECT_EQ(p->windowTitle(), "Verifying (Complete)");
    p->bOK->click();
  });
  EXPECT_EQ(fvui::prompter().execDialog(*w), QDialog::Accepted);
  EXPECT_TRUE(w->MayClose);
  FlushDeletes();
  // Run through the prompter, it stays its caller's (who frees it); shown on its own, closing
  // frees it.
  EXPECT_EQ(fvProgress, w);
  // Deleting the window also clears the global pointer, so no later code finds a dangling
  // fvProgress.
  delete w;
  EXPECT_EQ(fvProgress, nullptr);
  fvProgress = new TfvProgress;
  fvProgress->show();
  fvProgress->Complete();
  fvProgress->bOK->click();
  // Closing only queues the deletion, so it must be delivered before the pointer can be seen to
  // turn null.
  FlushDeletes();
  EXPECT_EQ(fvProgress, nullptr);
  script.verify();
}

TEST_F(RollAviTest, ShowingResetsTheWindowByMode) {
  const struct {
    int mode;
    const char* caption;
  } cases[] = {{0, "Importing"}, {1, "Exporting"}, {2, "Creating..."},
               {3, "Creating backup..."}, {4, "Importing"}};
  for (const auto& c : cases) {
    // Stale values are planted before each show, so the checks below prove that showing resets
    // them.
    avi.Cancelled = true;
    avi.ProcessedCount = 5;
    avi.SetMode(c.mode);
    avi.show();
    EXPECT_EQ(avi.windowTitle(), c.caption);
    EXPECT_FALSE(avi.Cancelled);
    EXPECT_EQ(avi.ProcessedCount, 0);
    EXPECT_EQ(avi.bCancel->text(), "Cancel");
    EXPECT_TRUE(avi.Animate1->Active());
    EXPECT_FALSE(avi.MayClose);
    EXPECT_FALSE(avi.close());  // refused in the middle of a job
    // Without this the window would refuse to close. The next pass starts with MayClose still
    // true, so it also proves that show sets it back to false.
    avi.MayClose = true;
    avi.close();
    EXPECT_EQ(avi.Mode, 0);
  }
}

TEST_F(RollAviTest, ImportCompletesWithCountsBesideTheCancelButton) {
  RunJob(7, 2);
  avi.SetWorkingOn("Smith");
  EXPECT_EQ(avi.lbWorkingOn->text(), "Smith");
  script.answer(fvui::DialogResult::Ok, "Import complete!");
  avi.Finish();
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts()[0].text,
            "Import complete!\r\n\r\nTotal records imported = 7\r\nTotal records excluded = 2");
  const QPoint button = avi.bCancel->mapToGlobal(QPoint(0, 0));
  // The box opens at the button's left edge, 15 pixels below its top: a button at (400, 300) gives
  // (400, 315).
  EXPECT_EQ(script.prompts()[0].position, QPoint(button.x(), button.y() + 15));
  EXPECT_EQ(script.beeps().size(), 1);
  EXPECT_FALSE(avi.isVisible());
  EXPECT_FALSE(avi.Animate1->Active());
}

TEST_F(RollAviTest, PrintAndMailBoxNearTheCornerThenModeZeroAgain) {
  // The mode comes before show, which picks the caption from it.
  avi.SetMode(TRollForwardAvi::ModePrintAndMail);
  RunJob(3, 1);
  EXPECT_EQ(avi.windowTitle(), "Creating...");
  const QPoint corner = avi.frameGeometry().topLeft();
  script.answer(fvui::DialogResult::Ok, "Print and Mail file successfully created!");
  avi.Finish();
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_TRUE(script.prompts()[0].text.contains(
      "Total records exported = 3\r\nTotal records excluded = 1\r\n\r\nIn order to transmit"));
  EXPECT_TRUE(script.prompts()[0].text.endsWith("include it with your transmittal."));
  EXPECT_EQ(script.prompts()[0].position, corner + QPoint(15, 15));
  // Closing at the end of Finish drops the mode, so the next show is an import unless SetMode is
  // called again.
  EXPECT_EQ(avi.Mode, 0);
  avi.show();
  EXPECT_EQ(avi.windowTitle(), "Importing");
}

TEST_F(RollAviTest, CompletionTextsOfTheOtherModes) {
  avi.ProcessedCount = 4;
  avi.ExcludedCount = 0;
  avi.Mode = TRollForwardAvi::ModeExport;
  EXPECT_EQ(avi.CompletionText(),
            "Export complete!\r\n\r\nTotal records exported = 4\r\nTotal records excluded = 0");
  avi.Mode = TRollForwardAvi::ModeClientBackup;
  EXPECT_EQ(avi.CompletionText(),
            "Client backup file successfully created!\r\n\r\nTotal records exported = 4\r\n"
            "Total records excluded = 0\r\n\r\nTo restore this backup, select \"Restore\" from "
            "the \"File\" menu.");
  // This text carries no totals, although the counts are still 4 and 0.
  avi.Mode = TRollForwardAvi::ModeMaster;
  EXPECT_EQ(avi.CompletionText(),
            "Master file has been successfully created!\r\n\r\nClick OK to create the detail "
            "file.");
}

TEST_F(RollAviTest, CancelAnsweredNoKeepsTheJobRunning) {
  RunJob(0, 0);
  script.answer(fvui::DialogResult::No, "Okay to cancel this process?");
  avi.bCancel->click();
  EXPECT_FALSE(avi.Cancelled);
  EXPECT_EQ(avi.bCancel->text(), "Cancel");
  EXPECT_TRUE(avi.isVisible());
  // The job is still running, so the test has to release the window itself.
  avi.MayClose = true;
  avi.close();
}

TEST_F(RollAviTest, CancelledImportClosesWithoutBoxOrBeep) {
  RunJob(2, 0);
  script.answer(fvui::DialogResult::Yes, "Okay to cancel this process?");
  avi.bCancel->click();
  EXPECT_TRUE(avi.Cancelled);
  EXPECT_EQ(avi.lbWorkingOn->text(), "Canceling...");
  EXPECT_EQ(avi.bCancel->text(), "Wait");
  avi.SetWorkingOn("Jones");  // ignored once cancelled
  EXPECT_EQ(avi.lbWorkingOn->text(), "Canceling...");
  // Counted after the question was answered, so only a beep from Finish could change it.
  const int before = script.beeps().size();
  avi.Finish();
  EXPECT_EQ(script.prompts().size(), 1);  // only the question
  EXPECT_EQ(script.beeps().size(), before);
  EXPECT_FALSE(avi.isVisible());
  EXPECT_TRUE(avi.MayClose);
}
