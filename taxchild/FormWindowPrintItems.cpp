// The two print items of a form window besides Print Forms: the forms of the selected return
// alone (the question of the report prompts, then Print Forms with the return's Counter) and the
// screen print of the window on the report printer preferred for the printer kind.
//
// What it must never do: print a void or printed return alone, or leave the single-return
// choice behind for a later Print Forms.
#include "platform/db/Table.h"
#include "printing/PrintGrid.h"
#include "printing/ScreenPrint.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"
#include "taxchild/ReportPrompts.h"

namespace fvform {

void TFormWindow::muMainFilePrintSelectedRecordClick() {
  if (!txForm || !txForm->active() || txForm->isEmpty()) return;
  int counter = 0;
  const bool chosen = PromptPrintSelectedOnly(*txForm, desc_.RecipientNoun, counter);
  PrintOnlyCounter = counter;
  if (!chosen) return;
  try {
    muMainFilePrintFormsClick();
  } catch (...) {
    PrintOnlyCounter = 0;
    throw;
  }
  PrintOnlyCounter = 0;
}

void TFormWindow::muMainToolsPrintWindowClick() {
  ::TPrintWindowDialog dialog(this);
  dialog.Window = this;
  if (fvMain) {
    const QChar kind = fvprint::PrinterKind(fvMain->Settings().ConfigLGD);
    const int report = kind == 'D' ? pkDotReport : kind == 'L' ? pkLaserReport : pkGDIReport;
    dialog.Printer = fvMain->Settings().Printers[report];
  }
  dialog.Execute();
}

}  // namespace fvform
