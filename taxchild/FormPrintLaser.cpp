// The laser (PCL) driver of the form windows: the 1096 page, or one job per checked copy with
// the copy's overlay at the top of every page. The passes run through the printing subsystem's
// pass runner, which marks the returns printed only after the last copy's job really ended.
#include <QApplication>
#include <QCheckBox>
#include <memory>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "printing/LaserDlg.h"
#include "printing/LaserPrinter.h"
#include "printing/PassRunner.h"
#include "printing/PrintError.h"
#include "printing/PrintGrid.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormPrintRun.h"
#include "taxchild/FormWindow.h"

namespace fvform {

namespace {

class TLaserPasses : public TFormPassDriver<fvprint::ILaserDriver> {
 public:
  // fedCopyA tells whether a pass is the federal copy A, fourUp whether it is the 4-up copy;
  // name gives a pass's copy name.
  TLaserPasses(TFormWindow& w, const TFormPrintLayout& layout,
               std::function<bool(const fvprint::PassInfo&)> fedCopyA,
               std::function<bool(const fvprint::PassInfo&)> fourUp,
               std::function<QString(const fvprint::PassInfo&)> name, const TPrintRequest& q,
               TPrintRunResult& r)
      : TFormPassDriver(w, layout, q, r),
        fedCopyA_(std::move(fedCopyA)),
        fourUp_(std::move(fourUp)),
        name_(std::move(name)) {}

  int PrintPass(fvprint::TLaserPrinter& printer, const fvprint::PassInfo& pass,
                QList<qint64>& printed) override {
    struct {
      bool FedCopyA;
    } copy{fedCopyA_(pass)};
    // The body of the copy: the form's 4-up body on the 4-up copy, else the normal one (one
    // form a page on the instructions overlay).
    TLaserBody body;
    const bool fullPage =
        pass.FullPage || (layout_.LaserPrePrintedOnePerPage && pass.OverlayFile.isEmpty());
    if (fourUp_(pass) && !layout_.LaserFourUp.Items.isEmpty()) {
      body = layout_.LaserFourUp;
    } else {
      body.Items = layout_.LaserForm;
      body.FormHeight = layout_.LaserFormHeight;
      body.FormsPerPage = fullPage ? 1 : layout_.LaserFormsPerPage;
    }
    printer.LinesPerForm = fullPage && !body.FourUpPage ? 66 : body.FormHeight;
    printer.FormsPerPage = body.FormsPerPage;
    SayPrintStatus(r_, q_, "Printing copy " + name_(pass));
    fvdb::Table& t = *w_.txForm;
    TPrintWalkGuard guard(t);
    int pagePos = 0, count = 0;
    bool firstPage = true;
    ForEachPrintableReturn(
        t, q_.SingleCounter, [this] { return CancelRequested(); },
        [&](qint64 counter) {
          if (pagePos == 0) {
            try {
              printer.BeginPage(firstPage, body.FourUpPage);
              if (!printer.HasOverlay()) printer.MoveTo(0, 0);
              if (body.Compressed)
                printer.SelectCompressed();
              else
                printer.SelectCourier12();
            } catch (...) {
              cancelled_ = true;
              throw;
            }
            firstPage = false;
          }
          TPrintContext ctx = MakePrintContext(t, layout_, CurrentPayerLines());
          ctx.SuppressDashes = q_.SuppressDashes;
          ctx.Overlay = printer.HasOverlay();
          ctx.FedCopyA = copy.FedCopyA;
          ctx.TruncateTIN = q_.TruncateTIN && !copy.FedCopyA;
          if (!layout_.ZeroRuleColumn.isEmpty())
            printer.CorrectedReturnsFlag = ctx.Flag(layout_.ZeroRuleColumn);
          for (const QPointF& at : body.Repeats)
            SendLaserItems(printer, body.Items, pagePos, body.FormHeight, ctx,
                           static_cast<float>(at.x()), static_cast<float>(at.y()));
          ++count;
          pagePos = (pagePos + 1) % printer.FormsPerPage;
          printed << counter;
        },
        layout_.PrintsReturn, &q_);
    r_.Printed = count;
    return count;
  }

 private:
  std::function<bool(const fvprint::PassInfo&)> fedCopyA_;
  std::function<bool(const fvprint::PassInfo&)> fourUp_;
  std::function<QString(const fvprint::PassInfo&)> name_;
};

// The passes of a run with this window's driver through `run` (the plain or the dialog's pass
// runner); Printing is set meanwhile, and a failure other than the job's own aborts the job.
void RunDriverPasses(TFormWindow& w, const TFormPrintLayout& layout,
                     fvprint::TLaserPrinter& printer, const TPrintRequest& q, TPrintRunResult& r,
                     std::function<bool(const fvprint::PassInfo&)> fedCopyA,
                     std::function<bool(const fvprint::PassInfo&)> fourUp,
                     std::function<QString(const fvprint::PassInfo&)> name,
                     const std::function<fvprint::PassRunResult(fvprint::ILaserDriver&)>& run,
                     const std::function<void()>& onFailure = {}) {
  printer.CorrectedReturnsFlag = ActiveClientRow().fieldByName("CorrectedReturns").asBoolean();
  TLaserPasses driver(w, layout, std::move(fedCopyA), std::move(fourUp), std::move(name), q, r);
  // The arrow with the hourglass from the first pass to the end of the last one; the normal
  // cursor is back before any error is shown.
  struct BusyArrow {
    BusyArrow() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyArrow() { QApplication::restoreOverrideCursor(); }
  };
  auto busy = std::make_unique<BusyArrow>();
  w.Printing = true;
  fvprint::PassRunResult result;
  try {
    result = run(driver);
  } catch (...) {
    busy.reset();
    w.Printing = false;
    printer.AbortJob();
    if (onFailure) onFailure();
    throw;
  }
  busy.reset();
  w.Printing = false;
  EndPassRun(r, q, result.Passes, result.Cancelled, result.Error);
}

}  // namespace

void SendLaser1096(TFormWindow& w, const TFormPrintLayout& layout, fvprint::TLaserPrinter& printer,
                   bool autoRelease) {
  const fvdb::Table& client = ActiveClientRow();
  printer.CorrectedReturnsFlag = client.fieldByName("CorrectedReturns").asBoolean();
  w.QuietTotals = true;
  w.muMainFileTotalsClick();
  TPrintContext ctx;
  ctx.Client = &client;
  ctx.SuppressDashes = fvMain && fvMain->Settings().SuppressDashes;
  ctx.FormCount = w.SummaryFormCount;
  ctx.TaxWithheld = w.SummaryTaxWithheld.toDouble();
  ctx.TotalAmount = w.SummaryTotalAmount.toDouble();
  printer.SetupPage();
  printer.MoveTo(0, 0);
  printer.SelectCourier12();
  SendLaserItems(printer, Laser1096Items(layout), 0, 0, ctx);
  printer.Release(autoRelease);
}

TPrintRunResult RunLaser(TFormWindow& w, const TFormPrintLayout& layout,
                         fvprint::TLaserPrinter& printer, const QList<TLaserPass>& copies,
                         const TPrintRequest& q, bool autoRelease) {
  TPrintRunResult r;
  SayPrintStatus(r, q, QString());
  if (q.Summary) {
    printer.OverlayFile.clear();
    PrintRawTransmittal(
        w, printer, w.windowTitle() + " " + layout.TransmittalName, r, q,
        [&] {
          if (layout.LaserTransmittal)
            layout.LaserTransmittal(w, printer);
          else
            SendLaser1096(w, layout, printer, autoRelease);
        },
        layout.TransmittalName);
    return r;
  }
  if (layout.ChooseReturns && !layout.ChooseReturns(w, q.SingleCounter != 0)) return r;
  QList<fvprint::PassInfo> passes;
  for (const TLaserPass& c : copies) {
    fvprint::PassInfo p;
    p.Copy = c.Name;
    p.OverlayFile = c.OverlayFile;
    p.FullPage = c.FullPage;
    passes << p;
  }
  RunDriverPasses(
      w, layout, printer, q, r,
      [&copies](const fvprint::PassInfo& p) { return copies.at(p.Index).FedCopyA; },
      [&copies](const fvprint::PassInfo& p) { return copies.at(p.Index).FourUp; },
      [&copies](const fvprint::PassInfo& p) { return copies.at(p.Index).Name; },
      [&](fvprint::ILaserDriver& driver) {
        return fvprint::RunLaserPasses(printer, driver, passes, w.windowTitle(), q.MarkPrinted,
                                       autoRelease);
      });
  return r;
}

TPrintRunResult RunLaserFromDialog(TFormWindow& w, const TFormPrintLayout& layout, TLaserDlg& dlg,
                                   fvprint::TLaserPrinter& printer, const TPrintRequest& request) {
  TPrintRequest q = request;
  q.CancelRequested = [&dlg] { return dlg.Cancelled; };
  q.ProgressTotal = [&dlg](int total) { dlg.SetProgressTotal(total); };
  q.ProgressStep = [&dlg] { dlg.StepProgress(); };
  dlg.Cancelled = false;
  TPrintRunResult r;
  if (dlg.chSummary->isChecked()) {
    q.Summary = true;
    printer.RowOffset = dlg.SummaryRowOffset();
    printer.ColumnOffset = dlg.SummaryColOffset();
    dlg.SetPrinting(true);
    try {
      r = RunLaser(w, layout, printer, {}, q, dlg.AutoRelease);
    } catch (...) {
      // A failure while the 1096 prints (its totals, say): the dialog leaves its printing
      // state before the error box shows it, so that it can still be closed.
      dlg.SetPrinting(false);
      throw;
    }
    dlg.SetPrinting(false);
    if (!r.Error.isEmpty()) fvprint::ShowPrintError(r.Error);
    return r;
  }
  if (layout.ChooseReturns && !layout.ChooseReturns(w, q.SingleCounter != 0)) return r;
  SayPrintStatus(r, q, QString());
  printer.RowOffset = dlg.CopyARowOffset();
  printer.ColumnOffset = dlg.CopyAColOffset();
  RunDriverPasses(
      w, layout, printer, q, r,
      [&dlg](const fvprint::PassInfo& p) { return p.Copy == "A" && dlg.IsFedCopyA(); },
      [](const fvprint::PassInfo& p) { return p.Copy == QLatin1String("4UP"); },
      [](const fvprint::PassInfo& p) { return p.Copy; },
      [&](fvprint::ILaserDriver& driver) {
        return fvprint::RunLaserDialogPasses(dlg, printer, driver, w.windowTitle());
      },
      [&dlg] { dlg.SetPrinting(false); });
  return r;
}

}  // namespace fvform
