// The nudge window (panes, saving only after a change) and the option base dialog (Print
// enabled by its boxes, the printing state and the operator abort).
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "printing/GDIBaseDlg.h"
#include "printing/OffsetWindow.h"
#include "tests/printing/print_dlg_fixture.h"

namespace {

using NudgeWindow = printtest::PrintDialogTest;
using BaseDialog = printtest::PrintDialogTest;

// One step is 1/32 inch: 2 gives 0.0625, -16 gives -0.5 and 1 gives 0.03125.
TEST_F(NudgeWindow, PanesFollowTheSpinnersAndTheInches) {
  prefs.OHOffset = 40;  // out of range: read as 0
  prefs.OVOffset = 2;
  TfmOffset w;
  EXPECT_EQ(fmOffset, &w);
  w.SetFormName("1099-MISC");
  w.show();
  EXPECT_EQ(w.hSpin->value(), 0);
  EXPECT_EQ(w.vSpin->value(), 2);
  EXPECT_FLOAT_EQ(w.VerticalInches(), 0.0625f);
  w.hSpin->setValue(-16);
  // The pane shows the size without its sign; the tooltip and the red style tell the direction.
  EXPECT_EQ(w.hPane->text(), "0.5 in");
  EXPECT_EQ(w.hPane->toolTip(), "Nudge LEFT|Horizontal nudge");
  EXPECT_TRUE(w.hPane->styleSheet().contains("red"));
  EXPECT_FLOAT_EQ(w.HorizontalInches(), -0.5f);
  w.vSpin->setValue(1);
  EXPECT_EQ(w.vPane->text(), "0.03125 in");
  EXPECT_EQ(w.vPane->toolTip(), "Nudge DOWN|Vertical nudge");
  w.bResetH->click();
  EXPECT_EQ(w.hSpin->value(), 0);
  EXPECT_TRUE(w.hPane->toolTip().isEmpty());
  EXPECT_EQ(w.ActiveCaption(), "Nudge computer drawn forms");
  w.SetFormName("1095-C");
  EXPECT_EQ(w.ActiveCaption(), "Nudge all printed output");
  w.close();
  // Several changes make a single save, written on closing. The horizontal value is the 0 left by
  // the reset, not the 40 first read.
  ASSERT_EQ(saves.size(), 1);
  EXPECT_EQ(saves[0].OHOffset, 0);
  EXPECT_EQ(saves[0].OVOffset, 1);
}

TEST_F(NudgeWindow, ClosingWithoutAChangeSavesNothing) {
  // A value within range, so opening the window corrects nothing that could count as a change.
  prefs.OHOffset = 3;
  TfmOffset w;
  w.show();
  w.close();
  EXPECT_TRUE(saves.isEmpty());
}

TEST_F(BaseDialog, PrintFollowsTheBoxesAndThePrintingState) {
  TGDIBaseDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "GDI Print Options");
  EXPECT_FALSE(dlg.bPrint->isEnabled());
  EXPECT_FALSE(dlg.chGeneral->isEnabled());
  dlg.chInstructions->click();
  EXPECT_TRUE(dlg.bPrint->isEnabled());
  // The instructions box goes off and the form box on, so either of them alone enables Print.
  dlg.chInstructions->click();
  dlg.chForm->click();
  EXPECT_TRUE(dlg.bPrint->isEnabled());
  dlg.SetPrinting(true);
  EXPECT_FALSE(dlg.bPrint->isEnabled());
  EXPECT_FALSE(dlg.gbFormInfo->isEnabled());
  // The answer is queued before the click because the question is asked during it.
  script.answer(fvui::DialogResult::Yes, "Okay to abort");
  dlg.bCancel->click();
  EXPECT_TRUE(dlg.Cancelled);
  EXPECT_EQ(dlg.lbMessage->text(), "Job aborted");
  dlg.show();
  // Even after the abort the window refuses to close until SetPrinting(false) says the job is
  // over. That call also clears Cancelled, and Print comes back because the form box is still
  // checked.
  EXPECT_FALSE(dlg.close());
  dlg.SetPrinting(false);
  EXPECT_FALSE(dlg.Cancelled);
  EXPECT_TRUE(dlg.bPrint->isEnabled());
  dlg.ShowPrinter("Some Printer");
  EXPECT_EQ(dlg.PrinterName, "Some Printer");
  EXPECT_EQ(dlg.lbPrinter->text(), "Some Printer");
  dlg.bCancel->click();  // not printing: closes
  EXPECT_FALSE(dlg.isVisible());
  script.verify();
}

}  // namespace
