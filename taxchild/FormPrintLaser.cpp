// The laser (PCL) driver of the form windows: the 1096 page, or one job per checked copy with
// the copy's overlay at the top of every page. The passes run through the printing subsystem's
// pass runner, which marks the returns printed only after the last copy's job really ended.
#include <QCheckBox>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "printing/LaserDlg.h"
#include "printing/LaserPrinter.h"
#include "printing/PassRunner.h"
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
  // fedCopyA tells whether a pass is the federal copy A; name gives a pass's copy name.
  TLaserPasses(TFormWindow& w, const TFormPrintLayout& layout,
               std::function<bool(const fvprint::PassInfo&)> fedCopyA,
               std::function<QString(const fvprint::PassInfo&)> name, const TPrintRequest& q,
               TPrintRunResult& r)
      : TFormPassDriver(w, layout, q, r), fedCopyA_(std::move(fedCopyA)), name_(std::move(name)) {}

  int PrintPass(fvprint::TLaserPrinter& printer, const fvprint::PassInfo& pass,
                QList<qint64>& printed) override {
    struct {
      bool FedCopyA;
    } copy{fedCopyA_(pass)};
    printer.LinesPerForm = pass.FullPage ? 66 : layout_.LaserFormHeight;
    printer.FormsPerPage = pass.FullPage ? 1 : layout_.LaserFormsPerPage;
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
              printer.BeginPage(firstPage);
              if (!printer.HasOverlay()) printer.MoveTo(0, 0);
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
          SendLaserItems(printer, layout_.LaserForm, pagePos, layout_.LaserFormHeight, ctx);
          ++count;
          pagePos = (pagePos + 1) % printer.FormsPerPage;
          printed << counter;
        });
    r_.Printed = count;
    return count;
  }

 private:
  std::function<bool(const fvprint::PassInfo&)> fedCopyA_;
  std::function<QString(const fvprint::PassInfo&)> name_;
};

// The passes of a run with this window's driver through `run` (the plain or the dialog's pass
// runner); Printing is set meanwhile, and a failure other than the job's own aborts the job.
void RunDriverPasses(TFormWindow& w, const TFormPrintLayout& layout,
                     fvprint::TLaserPrinter& printer, const TPrintRequest& q, TPrintRunResult& r,
                     std::function<bool(const fvprint::PassInfo&)> fedCopyA,
                     std::function<QString(const fvprint::PassInfo&)> name,
                     const std::function<fvprint::PassRunResult(fvprint::ILaserDriver&)>& run,
                     const std::function<void()>& onFailure = {}) {
  printer.CorrectedReturnsFlag = ActiveClientRow().fieldByName("CorrectedReturns").asBoolean();
  TLaserPasses driver(w, layout, std::move(fedCopyA), std::move(name), q, r);
  w.Printing = true;
  fvprint::PassRunResult result;
  try {
    result = run(driver);
  } catch (...) {
    w.Printing = false;
    printer.AbortJob();
    if (onFailure) onFailure();
    throw;
  }
  w.Printing = false;
  EndPassRun(r, q, result.Passes, result.Cancelled, result.Error);
}

}  // namespace

void SendLaser1096(TFormWindow& w, const TFormPrintLayout& layout, fvprint::TLaserPrinter& printer,
                   bool autoRelease) {
  const fvdb::Table& client = ActiveClientRow();
  auto text = [&](const char* c) { return client.fieldByName(c).asString(); };
  auto flag = [&](const char* c) { return client.fieldByName(c).asBoolean(); };
  printer.CorrectedReturnsFlag = flag("CorrectedReturns");
  w.QuietTotals = true;
  w.muMainFileTotalsClick();
  const bool suppressDashes = fvMain && fvMain->Settings().SuppressDashes;
  printer.SetupPage();
  printer.MoveTo(0, 0);
  printer.SelectCourier12();
  auto at = [&](float row, float col, const QString& t) {
    if (t.isEmpty()) return;
    printer.MoveTo(row, col);
    printer.Send(t);
  };
  auto amount = [&](float row, float col, const QString& mask, double value) {
    at(row, col,
       fvprint::FormatAmount(value, mask, printer.SuppressZero, printer.CorrectedReturnsFlag));
  };
  at(8, 7, text("Name1"));
  at(9, 7, text("Name2"));
  at(11, 7, text("Street1"));
  at(12, 7, text("Street2"));
  at(13.8f, 7,
     flag("Foreign")
         ? Vexmo::FitCityLine40(text("Street3"), text("MMREFForeignState"), text("MMREFPostalCode"),
                                QString())
         : Vexmo::FormatCityLine40(text("City"), text("State"), text("Zip"), text("ZipExt")));
  at(15.8f, 7, text("ContactForQuestions"));
  at(15.8f, 31.5f, Vexmo::TrimPhone(text("TelephoneForQuestions")));
  at(17.8f, 4, text("EMail"));
  at(17.8f, 31.5f, Vexmo::TrimPhone(text("Fax")));
  at(19.8f, text("TINType") == "SSN" ? 18 : 4,
     Vexmo::FormatTIN(text("TINType"), text("TIN"), suppressDashes));
  at(19.8f, 34, QString::number(w.SummaryFormCount));
  amount(19.8f, layout.Laser1096TaxColumn, M11, w.SummaryTaxWithheld.toDouble());
  amount(19.8f, 60, M15, w.SummaryTotalAmount.toDouble());
  if (flag("FinalReturn")) at(21, 72.25f, QStringLiteral("X"));
  at(28.25f, layout.Laser1096TypeColumn, QStringLiteral("X"));
  printer.Release(autoRelease);
}

TPrintRunResult RunLaser(TFormWindow& w, const TFormPrintLayout& layout,
                         fvprint::TLaserPrinter& printer, const QList<TLaserPass>& copies,
                         const TPrintRequest& q, bool autoRelease) {
  TPrintRunResult r;
  SayPrintStatus(r, q, QString());
  if (q.Summary) {
    printer.OverlayFile.clear();
    PrintRawTransmittal(w, printer, w.windowTitle() + " 1096", r, q,
                        [&] { SendLaser1096(w, layout, printer, autoRelease); });
    return r;
  }
  QList<fvprint::PassInfo> passes;
  for (const TLaserPass& c : copies) {
    fvprint::PassInfo p;
    p.Copy = "(" + c.Name + ")";
    p.OverlayFile = c.OverlayFile;
    p.FullPage = c.FullPage;
    passes << p;
  }
  RunDriverPasses(
      w, layout, printer, q, r,
      [&copies](const fvprint::PassInfo& p) { return copies.at(p.Index).FedCopyA; },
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
  dlg.Cancelled = false;
  TPrintRunResult r;
  if (dlg.chSummary->isChecked()) {
    q.Summary = true;
    printer.RowOffset = dlg.SummaryRowOffset();
    printer.ColumnOffset = dlg.SummaryColOffset();
    dlg.SetPrinting(true);
    r = RunLaser(w, layout, printer, {}, q, dlg.AutoRelease);
    dlg.SetPrinting(false);
    if (!r.Error.isEmpty()) dlg.ShowStatus(r.Error);
    return r;
  }
  SayPrintStatus(r, q, QString());
  printer.RowOffset = dlg.CopyARowOffset();
  printer.ColumnOffset = dlg.CopyAColOffset();
  RunDriverPasses(
      w, layout, printer, q, r,
      [&dlg](const fvprint::PassInfo& p) { return p.Copy == "A" && dlg.IsFedCopyA(); },
      [](const fvprint::PassInfo& p) { return p.Copy; },
      [&](fvprint::ILaserDriver& driver) {
        return fvprint::RunLaserDialogPasses(dlg, printer, driver, w.windowTitle());
      },
      [&dlg] { dlg.SetPrinting(false); });
  return r;
}

}  // namespace fvform
