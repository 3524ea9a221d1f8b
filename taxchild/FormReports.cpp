// The control report and the register listings of the form windows: the report options, the
// report object of the form's print layout over the window's own table, then a preview or the
// report printed at once; the window goes back to the return it showed afterwards. One report
// of each kind runs at a time per window.
#include <QApplication>
#include <QPointer>

#include "core/vexmo/Messages.h"
#include "platform/db/Table.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormWindow.h"
#include "taxchild/RegisterReport.h"
#include "taxchild/ReportPrompts.h"

namespace fvform {

namespace {

QPointer<TrptRegister> RunningControlReport;
QPointer<TrptRegister> RunningRegister;

// Preview (the report frees itself with its preview window) or print at once.
void RunReport(TFormWindow& w, TrptRegister* report, bool printNow, QPointer<TrptRegister>& slot) {
  fvdb::Table& t = *w.txForm;
  if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert) {
    try {
      t.post();
    } catch (...) {
      t.cancel();
    }
  }
  const fvdb::Bookmark mark = t.bookmark();
  slot = report;
  QApplication::setOverrideCursor(printNow ? Qt::BusyCursor : Qt::WaitCursor);
  w.Printing = true;
  auto restore = [&] {
    w.Printing = false;
    if (t.active() && !mark.isEmpty() && !t.returnTo(mark)) t.refresh();
    if (t.state() != fvdb::DatasetState::Browse && t.active()) t.cancel();
    QApplication::restoreOverrideCursor();
    if (w.TINEdit) w.TINEdit->setFocus();
  };
  try {
    if (printNow) {
      report->PrintNow();
      delete report;
    } else {
      QApplication::restoreOverrideCursor();
      QApplication::setOverrideCursor(Qt::ArrowCursor);
      report->Preview(QApplication::activeWindow());
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

}  // namespace

void TFormWindow::muMainFilePrintControlClick() {
  if (RunningControlReport) return;
  const TFormPrintLayout* layout = FormPrintLayout(desc_.ClassName);
  if (!layout || !layout->ControlReport) {
    Vexmo::MessageBoxTopMost(QStringLiteral("The control report is not available for this form."),
                             QStringLiteral("Information"), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    return;
  }
  if (layout->BeforePrint && !layout->BeforePrint(*this)) return;
  const bool printNow = PromptControlReport(Tag(), ReportTruncateTINs);
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  TrptRegister* report = layout->ControlReport(*txForm, RegisterClientFrom(ActiveClientRow()),
                                               dashes, ReportTruncateTINs);
  RunReport(*this, report, printNow, RunningControlReport);
}

void TFormWindow::muMainFileRegisterListingClick(int mode) {
  if (RunningRegister) return;
  const TFormPrintLayout* layout = FormPrintLayout(desc_.ClassName);
  if (!layout || !layout->RegisterListing) {
    Vexmo::MessageBoxTopMost(QStringLiteral("The register listing is not available for this form."),
                             QStringLiteral("Information"), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    return;
  }
  if (mode == 2 && !TINMatchingApplies)
    Vexmo::ErrorAbort(QStringLiteral("Pursuant to IRS Publication 2108A, TIN Matching\r\n"
                                     "does not apply to recipients of Form %1")
                          .arg(desc_.FormName));
  bool printNow = false;
  switch (mode) {
    case 1:
      printNow = PromptMissingTINRegister();
      break;
    case 2:
      printNow = PromptTINMatchingErrorRegister();
      break;
    case 3:
      printNow = PromptCFSPExceptionRegister();
      break;
    default:
      printNow = PromptRegisterListing();
      break;
  }
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  Trpt1099Register* report =
      layout->RegisterListing(*txForm, RegisterClientFrom(ActiveClientRow()), dashes);
  report->SetMissingTINMode(mode == 1);
  report->SetTINMatchingErrorMode(mode == 2);
  report->SetCFSPExceptionMode(mode == 3);
  RunReport(*this, report, printNow, RunningRegister);
}

}  // namespace fvform
