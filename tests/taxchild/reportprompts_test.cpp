// Report and print prompts, the B-notice and user-information dialogs, and the import
// dialogs' own rules (the filter check box, the rollup choice, the roll-forward dialog).
#include "taxchild/ReportPrompts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/db/Values.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "dialogs/CtrlRptDlg.h"
#include "tests/taxchild/misc_fixture.h"

using fvtest::MiscFixture;
using fvui::DialogResult;

namespace {

// Plays the user's part with scripted answers and checks what the report, print and import prompts
// return, show and refuse. Answers are queued on the ScriptedPrompter before the call that needs
// them, and a function passed with a dialog answer works on that dialog's controls during the
// showing. Tests on this fixture use its prompter, while the plain tests that raise messages
// install one of their own. Other tests set up a dialog directly and read its labels, buttons and
// check boxes without showing it.
class Prompts : public MiscFixture {
 protected:
  // Declared before the scoped prompter, which holds on to it: members are destroyed in reverse
  // order, so the script outlives its use.
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
};

TEST_F(Prompts, ReportPromptsAnswerPrintNowOrPreviewAndCancelAborts) {
  QStringList captions;
  // The returned function copies both flags, because they are parameters of this lambda and are
  // gone when the dialog runs it. The caption list is held by reference and collects titles across
  // several prompts.
  auto choose = [&](bool printNow, bool truncate) {
    return [&captions, printNow, truncate](QDialog& d) {
      // The cast is unchecked, so this helper may only be queued for prompts that show a
      // TfmControlReportDlg.
      auto& dlg = static_cast<TfmControlReportDlg&>(d);
      captions << dlg.windowTitle();
      (printNow ? dlg.rbPrintNow : dlg.rbPreview)->setChecked(true);
      if (dlg.cbTruncate->isEnabled()) dlg.cbTruncate->setChecked(truncate);
    };
  };
  script.answerDialog(QDialog::Accepted, choose(true, false));
  EXPECT_TRUE(PromptRegisterListing());
  script.answerDialog(QDialog::Accepted, choose(false, false));
  EXPECT_FALSE(PromptMissingTINRegister());
  script.answerDialog(QDialog::Accepted, choose(false, false));
  EXPECT_FALSE(PromptCFSPExceptionRegister());
  // No function goes with this answer, so the cancelled prompt adds no title and the list below
  // holds three captions for four prompts.
  script.answerDialog(QDialog::Rejected);
  EXPECT_THROW(PromptTINMatchingErrorRegister(), fvui::SilentAbort);
  EXPECT_EQ(captions,
            (QStringList{"Register Listing", "Missing TIN Register", "CFSP Exception Register"}));

  bool truncate = false;
  // The flag starts false, so finding it true afterwards proves that the tick was written back
  // through the reference argument.
  script.answerDialog(QDialog::Accepted, choose(true, true));
  EXPECT_TRUE(PromptControlReport(fi1099MISC, truncate));
  EXPECT_TRUE(truncate);
  // The W-2 window never offers the truncation choice: what was chosen before stays as it is
  // in the dialog, and the answer is not turned on.
  bool enabledForW2 = true;
  // This function only reads. Its result variable starts true, so the check fails as well if the
  // dialog is never shown.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    enabledForW2 = static_cast<TfmControlReportDlg&>(d).cbTruncate->isEnabled();
  });
  PromptControlReport(fiW2, truncate);
  EXPECT_FALSE(enabledForW2);
  script.verify();
}

// The cursor walks the three returns in the order they were added: void, printed, then a plain one
// that may be printed.
TEST_F(Prompts, PrintSelectedOnly) {
  fvdb::Table& t = table("ABC");
  addReturn(t, "ABC", {{"TIN", "1"}, {"Void", true}});
  addReturn(t, "ABC", {{"TIN", "2"}, {"Printed", true}});
  addReturn(t, "ABC", {{"TIN", "3"}});
  // The two refusals below have no queued answer; their wording is read from the recorded texts
  // instead.
  script.setAcceptNotices(true);
  // Neither answer yields -1 (Yes gives 3 here, No gives 0), so an unchanged -1 proves that a
  // refusal leaves the argument alone.
  int counter = -1;
  t.first();
  EXPECT_THROW(PromptPrintSelectedOnly(t, "recipient", counter), fvui::SilentAbort);
  EXPECT_TRUE(script.texts().last().startsWith("The selected record has been marked \"VOID\""));
  t.next();
  EXPECT_THROW(PromptPrintSelectedOnly(t, "recipient", counter), fvui::SilentAbort);
  EXPECT_TRUE(script.texts().last().contains("\"Printed\" indicator"));
  EXPECT_EQ(counter, -1);
  t.next();
  script.answer(DialogResult::Yes,
                "You are requesting to print forms for the selected employee only.");
  EXPECT_TRUE(PromptPrintSelectedOnly(t, "employee", counter));
  // Yes hands back the number of the selected return, the third one added.
  EXPECT_EQ(counter, 3);
  script.answer(DialogResult::No);
  EXPECT_FALSE(PromptPrintSelectedOnly(t, "employee", counter));
  // No overwrites the 3 left by the previous call with 0, so a caller cannot go on with an old
  // counter.
  EXPECT_EQ(counter, 0);
  script.answer(DialogResult::Yes, "assigned to each payee \r\nfor whom an account number");
  EXPECT_TRUE(ConfirmAssignAccountNumbers("payee"));
  script.answer(DialogResult::No, "Each payee's record will be copied to the shared taxpayer");
  EXPECT_FALSE(ConfirmUpdateTaxpayerDatabase("payee"));
  script.verify();
}

TEST(SecondBNotice, JobTitleAndPlacement) {
  // The trailing blanks of the name do not reach the job title.
  EXPECT_EQ(SecondBNoticeJobTitle("JOHN SMITH   "), "Second B-Notice - JOHN SMITH");
  // 600 dpi, physical offsets of 100 pixels, a canvas shorter than the template.
  const QRect clip(0, 0, 4900, 6200);
  const QRect r = SecondBNoticePlacement(600, 600, 100, 100, clip);
  EXPECT_EQ(r.left(), 200);
  EXPECT_EQ(r.top(), 110);
  // QRect::right() is left + width - 1, so adding 1 gives the edge itself: 4697, which is inside
  // the 4900 wide canvas and is not cut.
  EXPECT_EQ(r.right() + 1, 200 + 4497);  // 600 x 7.4945 = 4496.7, rounded
  EXPECT_EQ(r.bottom() + 1, 6200);       // 110 + 6158 is cut to the canvas
}

TEST(InformationDialogs, BNoticeAndUserInfoTexts) {
  TfmBNotice bn;
  // Zero stands for a date that was never recorded and gets its own wording instead of a formatted
  // day.
  bn.SetFirstNoticeDate(0);
  EXPECT_EQ(bn.lbFirstDate->text(), "Date printed is unknown");
  bn.SetSecondNoticeDate(fvdb::daysFromDate(QDate(2015, 7, 4)));
  EXPECT_EQ(bn.lbSecondDate->text(), "Printed Saturday, July 4, 2015");
  // The two coordinates are judged separately: -1 on the left falls back to 100, while the top
  // keeps its 250.
  bn.SetDialogLeft(-1);
  bn.SetDialogTop(250);
  EXPECT_EQ(bn.NextPosition(), QPoint(100, 250));

  TfmUserInfo ui;
  // The state goes first because the setters below answer to it: in state 3 they ignore the names
  // and dates they are given and show the placeholder.
  ui.SetRecordState(3);
  ui.SetCreateUser("alice");
  ui.SetCreateDate(1);
  ui.SetUpdateUser("bob");
  ui.SetUpdateDate(2);
  for (QLabel* l : {ui.lbCreateUser, ui.lbCreateDate, ui.lbUpdateUser, ui.lbUpdateDate})
    EXPECT_EQ(l->text(), "NOT YET POSTED");
  // The texts are not kept from the earlier calls, so user and date are set again after the change
  // of state.
  ui.SetRecordState(1);
  ui.SetCreateUser("alice");
  // An afternoon hour shows the twelve-hour clock: 13:04:05 must come out as 01:04:05 PM.
  ui.SetCreateDate(fvdb::daysFromDateTime(QDateTime(QDate(2015, 1, 2), QTime(13, 4, 5))));
  EXPECT_EQ(ui.lbCreateUser->text(), "alice");
  EXPECT_EQ(ui.lbCreateDate->text(), "Friday, January 2, 2015 @ 01:04:05 PM");
  // The hints: a tooltip without a status line on the labels, a status line without a
  // tooltip on the print button.
  const std::pair<QWidget*, const char*> hints[] = {
      {ui.lbCreateUser, "User who created the selected form"},
      {ui.lbCreateDate, "Creation date"},
      {ui.lbUpdateUser, "User who last updated the selected form"},
      {ui.lbUpdateDate, "Date last updated"}};
  for (const auto& [label, tip] : hints) {
    EXPECT_EQ(label->toolTip(), tip);
    EXPECT_EQ(label->statusTip(), "");
  }
  EXPECT_EQ(bn.bPrintSecond->toolTip(), "");
  EXPECT_EQ(bn.bPrintSecond->statusTip(), "Print a Second B-Notice");
}

TEST(ImportDialogsRules, FilterCheckBoxFollowsTheClientsLines) {
  TfmASCImportDialog dlg;
  dlg.SetClientId("ABC");
  EXPECT_EQ(dlg.cbFilter->text(), "Enable filtering for selected client \"ABC\"");
  // With no lines for the client the box is both disabled and unticked, and the blinking starts.
  dlg.SetFilteredCount(0);
  EXPECT_FALSE(dlg.cbFilter->isEnabled());
  EXPECT_FALSE(dlg.FilterChecked());
  EXPECT_TRUE(dlg.BlinkTimer->isActive());
  // Going from 0 to 4 on the same dialog shows that each effect is undone, and that the box ticks
  // itself without a click.
  dlg.SetFilteredCount(4);
  EXPECT_TRUE(dlg.cbFilter->isEnabled());
  EXPECT_TRUE(dlg.FilterChecked());
  EXPECT_FALSE(dlg.BlinkTimer->isActive());
}

TEST(ImportDialogsRules, PathLabelsShowTheWholePathInABoxOfTheirCaption) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  const QString folder = "/srv/imports/" + QString(60, 'd') + "/2015";
  TfmASCImportDialog asc;
  asc.SetImportPath(folder);
  TfmIRSTAX irstax;
  irstax.SetFileName(folder + "/IRSTAX");
  const struct {
    QLabel* label;
    const char* caption;
    QString text;
  } cases[] = {{asc.lbImportPath, "Folder", folder},
               {irstax.lbFileName, "IRSTAX File Specification:", folder + "/IRSTAX"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // sendEvent delivers at once, so the underline can be checked on the next line without showing
    // the window or running an event loop.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(c.label, &enter);
    EXPECT_TRUE(c.label->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(c.label, &leave);
    EXPECT_FALSE(c.label->font().underline());
    // Queued before the click, because the message opens while the release event is still being
    // handled.
    script.answer(DialogResult::Ok, c.text);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.label, &release);
    // Stops here when no message came, since last() must not be called on an empty list.
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().caption, c.caption);
    EXPECT_EQ(script.prompts().last().text, c.text);
  }
  script.verify();
}

TEST(ImportDialogsRules, RollupChoiceAndItsOneShowingModes) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfmTwoPass dlg;
  // The rollup choices read below are 1 and 0, so -2 would reveal that the dialog was never read.
  int choice = -2;
  bool erase = false;
  auto read = [&](QDialog& d) {
    auto& t = static_cast<TfmTwoPass&>(d);
    choice = t.Choice();
    erase = t.GetEraseExisting();
  };
  dlg.SetVINMode();
  script.answerDialog(QDialog::Accepted, read);
  fvui::prompter().execDialog(dlg);
  EXPECT_EQ(choice, 1);  // "Append &UNIQUE VINS" preselected
  EXPECT_FALSE(erase);
  EXPECT_EQ(dlg.rbRollup->text(), "&Rollup (or Append)");  // captions restored on closing

  // The same dialog is shown a second time on purpose, so that anything left over from the VIN
  // showing would be noticed.
  dlg.DisableRollupChoice();
  bool rollupEnabled = true;
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    auto& t = static_cast<TfmTwoPass&>(d);
    rollupEnabled = t.rbRollup->isEnabled();
    // Ticked before read() runs, which copies the box into the local flag.
    t.cbErase->setChecked(true);
    read(d);
  });
  fvui::prompter().execDialog(dlg);
  EXPECT_FALSE(rollupEnabled);
  EXPECT_EQ(choice, 0);
  EXPECT_TRUE(erase);
  EXPECT_TRUE(dlg.rbRollup->isEnabled());  // for the next showing only
  script.verify();
}

TEST(ImportDialogsRules, RollForwardDialog) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfvRollForwardDlg dlg;
  dlg.SetTaxForm("1099-MISC");
  dlg.SetRecordCount(0);
  // Both flags start true and are expected false, so a showing that never happened cannot pass.
  bool beginEnabled = true;
  bool zero = true;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& r = static_cast<TfvRollForwardDlg&>(d);
    beginEnabled = r.bBegin->isEnabled();
    zero = r.chZeroNumerics->isChecked();
  });
  // A second answer is queued for this one showing: with a count of 0 the dialog also raises a
  // message naming the form's menu.
  script.answer(DialogResult::Ok, "from the 'File' menu of Form 1099-MISC.");
  fvui::prompter().execDialog(dlg);
  EXPECT_FALSE(beginEnabled);
  EXPECT_FALSE(zero);  // 1099-MISC amounts are not initialized
  EXPECT_TRUE(dlg.chExcludeVoids->isChecked());
  EXPECT_FALSE(dlg.chErase1098Box4->isEnabled());
  EXPECT_TRUE(RollForwardKeepsNumerics("W-2G"));
  EXPECT_FALSE(RollForwardKeepsNumerics("1099-INT"));
  script.verify();
}

TEST(ImportDialogsRules, RollForwardDialogButtonsAndTheWholeDatabasePath) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfvRollForwardDlg dlg;
  dlg.SetTaxForm("1099-INT");
  const QString path = "/srv/formvale/shared/prior-year-databases/2014/VO2014-main-office.db";
  dlg.SetDatabase(path);
  dlg.SetRecordCount(3);
  EXPECT_EQ(dlg.bBegin->text(), "&Begin");
  EXPECT_EQ(dlg.bCancel->text(), "Cancel");
  EXPECT_EQ(dlg.bHelp->text(), "&Help");
  // The label shows the path shortened to its width; a click shows it whole, after a beep.
  EXPECT_NE(dlg.lbDatabase->text(), path);
  // U+2026 is the ellipsis character, which shows that the text was shortened and not merely
  // changed.
  EXPECT_TRUE(dlg.lbDatabase->text().contains(QChar(0x2026)))
      << dlg.lbDatabase->text().toStdString();
  script.answer(DialogResult::Ok, path);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(dlg.lbDatabase, &release);
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().caption, "Prior Year Database");
  EXPECT_EQ(script.prompts().last().text, path);
  EXPECT_FALSE(script.beeps().isEmpty());
  script.verify();
}

}  // namespace
