// The laser (PCL) driver of the form windows: the 1096 page, or one job per checked copy with
// the copy's overlay at the top of every page. The passes run through the printing subsystem's
// pass runner, which marks the returns printed only after the last copy's job really ended.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>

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
#include "taxchild/FormWindow.h"

namespace fvform {

namespace {

void Say(TPrintRunResult& r, const TPrintRequest& q, const QString& text) {
  r.Statuses << text;
  if (q.Status) q.Status(text);
}

QStringList CurrentPayerLines() {
  return {ClientAddress.Line1, ClientAddress.Line2, ClientAddress.Line3, ClientAddress.Line4,
          ClientAddress.Line5};
}

class TLaserPasses : public fvprint::ILaserDriver {
 public:
  // fedCopyA tells whether a pass is the federal copy A; name gives a pass's copy name.
  TLaserPasses(TFormWindow& w, const TFormPrintLayout& layout,
               std::function<bool(const fvprint::PassInfo&)> fedCopyA,
               std::function<QString(const fvprint::PassInfo&)> name, const TPrintRequest& q,
               TPrintRunResult& r)
      : w_(w),
        layout_(layout),
        fedCopyA_(std::move(fedCopyA)),
        name_(std::move(name)),
        q_(q),
        r_(r) {}

  int PrintPass(fvprint::TLaserPrinter& printer, const fvprint::PassInfo& pass,
                QList<qint64>& printed) override {
    struct {
      bool FedCopyA;
    } copy{fedCopyA_(pass)};
    printer.LinesPerForm = pass.FullPage ? 66 : layout_.LaserFormHeight;
    printer.FormsPerPage = pass.FullPage ? 1 : layout_.LaserFormsPerPage;
    Say(r_, q_, "Printing copy " + name_(pass));
    fvdb::Table& t = *w_.txForm;
    t.disableControls();
    int pagePos = 0, count = 0;
    bool firstPage = true;
    struct Restore {
      fvdb::Table& t;
      ~Restore() {
        while (t.controlsDisabled()) t.enableControls();
        if (t.state() != fvdb::DatasetState::Browse) t.cancel();
      }
    } restore{t};
    bool have = true;
    if (q_.SingleCounter > 0)
      have = t.locate(QStringLiteral("Counter"), {q_.SingleCounter});
    else
      t.first();
    while (have && !t.eof()) {
      QCoreApplication::processEvents();
      if (CancelRequested()) break;
      const qint64 counter = t.fieldByName("Counter").asInteger();
      const bool selected = q_.SingleCounter == 0 || counter == q_.SingleCounter;
      if (selected && !t.fieldByName("Printed").asBoolean() && !t.fieldByName("Void").asBoolean()) {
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
      }
      if (q_.SingleCounter > 0) break;
      t.next();
    }
    r_.Printed = count;
    return count;
  }
  bool CancelRequested() override {
    if (!cancelled_ && q_.CancelRequested && q_.CancelRequested()) cancelled_ = true;
    return cancelled_;
  }
  void MarkPrinted(const QList<qint64>& keys) override { r_.Marked = MarkReturnsPrinted(w_, keys); }

 private:
  TFormWindow& w_;
  const TFormPrintLayout& layout_;
  std::function<bool(const fvprint::PassInfo&)> fedCopyA_;
  std::function<QString(const fvprint::PassInfo&)> name_;
  const TPrintRequest& q_;
  TPrintRunResult& r_;
  bool cancelled_ = false;
};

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
  Say(r, q, QString());
  if (q.Summary) {
    Say(r, q, QStringLiteral("Preparing Transmittal 1096"));
    printer.LinesPerForm = 66;
    printer.FormsPerPage = 1;
    printer.OverlayFile.clear();
    try {
      printer.BeginJob(w.windowTitle() + " 1096");
      w.Printing = true;
      SendLaser1096(w, layout, printer, autoRelease);
      w.Printing = false;
      printer.EndJob();
      ++r.Passes;
    } catch (const fvprint::ERawPrintError& e) {
      w.Printing = false;
      printer.AbortJob();
      r.Error = e.Message;
      return r;
    }
    Say(r, q, QStringLiteral("Transmittal 1096 is complete and is now printing"));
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
  printer.CorrectedReturnsFlag = ActiveClientRow().fieldByName("CorrectedReturns").asBoolean();
  TLaserPasses driver(
      w, layout, [&copies](const fvprint::PassInfo& p) { return copies.at(p.Index).FedCopyA; },
      [&copies](const fvprint::PassInfo& p) { return copies.at(p.Index).Name; }, q, r);
  w.Printing = true;
  fvprint::PassRunResult run;
  try {
    run = fvprint::RunLaserPasses(printer, driver, passes, w.windowTitle(), q.MarkPrinted,
                                  autoRelease);
  } catch (...) {
    w.Printing = false;
    printer.AbortJob();
    throw;
  }
  w.Printing = false;
  r.Passes = run.Passes;
  r.Cancelled = run.Cancelled;
  r.Error = run.Error;
  if (!r.Cancelled && r.Error.isEmpty()) {
    QApplication::beep();
    Say(r, q,
        r.Printed == 0
            ? QStringLiteral("Nothing to print?")
            : QStringLiteral("Total returns printed for each designated form: %1").arg(r.Printed));
  }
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
  Say(r, q, QString());
  printer.RowOffset = dlg.CopyARowOffset();
  printer.ColumnOffset = dlg.CopyAColOffset();
  printer.CorrectedReturnsFlag = ActiveClientRow().fieldByName("CorrectedReturns").asBoolean();
  TLaserPasses driver(
      w, layout, [&dlg](const fvprint::PassInfo& p) { return p.Copy == "A" && dlg.IsFedCopyA(); },
      [](const fvprint::PassInfo& p) { return p.Copy; }, q, r);
  w.Printing = true;
  fvprint::PassRunResult run;
  try {
    run = fvprint::RunLaserDialogPasses(dlg, printer, driver, w.windowTitle());
  } catch (...) {
    w.Printing = false;
    printer.AbortJob();
    dlg.SetPrinting(false);
    throw;
  }
  w.Printing = false;
  r.Passes = run.Passes;
  r.Cancelled = run.Cancelled;
  r.Error = run.Error;
  if (!r.Cancelled && r.Error.isEmpty()) {
    QApplication::beep();
    Say(r, q,
        r.Printed == 0
            ? QStringLiteral("Nothing to print?")
            : QStringLiteral("Total returns printed for each designated form: %1").arg(r.Printed));
  }
  return r;
}

}  // namespace fvform
