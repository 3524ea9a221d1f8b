// The dot-matrix driver of the form windows: the 1096 page and the forms (or an alignment
// sample) as plain text on pre-printed continuous forms. Returns are marked printed only after
// the forms job really ended; a cancelled or failed job marks nothing.
#include <QApplication>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "printing/GenericPrinter.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormPrintRun.h"
#include "taxchild/FormWindow.h"

namespace fvform {

namespace {

bool DotCancelled(const TPrintRequest& q) { return q.CancelRequested && q.CancelRequested(); }

// Reopens the window's table writable (an alignment sample is inserted on a locked form too);
// the returned function closes and reopens it as it was.
std::function<void()> OpenWritable(fvdb::Table& t) {
  // The hook is taken off for this one open and put straight back, so the open in the returned
  // function runs it again.
  auto beforeOpen = t.beforeOpen;
  const bool wasReadOnly = t.readOnly();
  if (wasReadOnly) {
    t.close();
    t.setReadOnly(false);
    t.beforeOpen = nullptr;
    t.open();
    t.beforeOpen = beforeOpen;
  }
  // The table is held by reference, so the returned function must be called while the table still
  // exists. Cancelling first drops a pending sample row before the close.
  return [&t] {
    if (t.state() != fvdb::DatasetState::Browse && t.active()) t.cancel();
    t.close();
    t.open();
  };
}

}  // namespace

void WriteDotMatrix1096(TFormWindow& w, const TFormPrintLayout& layout,
                        fvprint::TGenericPrinter& printer, bool alignment) {
  const fvdb::Table& client = ActiveClientRow();
  printer.CorrectedReturnsFlag = client.fieldByName("CorrectedReturns").asBoolean();
  // An alignment page keeps these filler figures, because the totals call below is skipped for it
  // and the context reads the same Summary fields.
  w.SummaryFormCount = 9999;
  w.SummaryTaxWithheld = fvdb::Currency::fromStored(99999999900);
  w.SummaryTotalAmount = w.SummaryTaxWithheld;
  if (!alignment) {
    w.QuietTotals = true;
    w.muMainFileTotalsClick();
  }
  TPrintContext ctx;
  ctx.Client = &client;
  // This function gets no print request, so the dash setting comes from the main window; without
  // one, dashes are kept.
  ctx.SuppressDashes = fvMain && fvMain->Settings().SuppressDashes;
  ctx.FormCount = w.SummaryFormCount;
  ctx.TaxWithheld = w.SummaryTaxWithheld.toDouble();
  ctx.TotalAmount = w.SummaryTotalAmount.toDouble();
  // The 22 goes where the forms pass layout.DotLinesPerForm: the transmittal has its own length,
  // whatever the form's is.
  WriteDotItems(printer, Dot1096Items(layout), 22, ctx);
  printer.EjectPage();
}

TPrintRunResult RunDotMatrix(TFormWindow& w, const TFormPrintLayout& layout,
                             fvprint::TGenericPrinter& printer, const TPrintRequest& q) {
  TPrintRunResult r;
  fvdb::Table& t = *w.txForm;
  const bool suppressDashes = q.SuppressDashes;
  SayPrintStatus(r, q, QString());

  // The transmittal goes first when both are requested, and if it does not succeed the forms are
  // not started.
  if (q.Summary) {
    if (!PrintRawTransmittal(
            w, printer, layout.TransmittalName + " " + ActiveClientId, r, q,
            [&] {
              if (layout.DotTransmittal)
                layout.DotTransmittal(w, printer, q.Align);
              else
                WriteDotMatrix1096(w, layout, printer, q.Align);
            },
            layout.TransmittalName))
      return r;
  }
  if (!q.Forms) return r;

  printer.LinesPerForm = layout.DotLinesPerForm;
  printer.FormsPerPage = layout.DotFormsPerPage;
  // This is the client-wide value; a layout with a ZeroRuleColumn replaces it for each return in
  // the loop below.
  printer.CorrectedReturnsFlag = ActiveClientRow().fieldByName("CorrectedReturns").asBoolean();
  try {
    printer.BeginJob(w.windowTitle());
  } catch (const fvprint::ERawPrintError& e) {
    r.Error = e.Message;
    return r;
  }
  w.Printing = true;

  if (q.Align) {
    t.disableControls();
    // Zero amounts must show on the sample whatever the user chose; both ways out of this branch
    // put the request's setting back.
    printer.SuppressZero = false;
    // Stays empty until OpenWritable has returned, which is why the handler tests it before
    // calling.
    std::function<void()> restore;
    try {
      restore = OpenWritable(t);
      t.append();
      if (!layout.AlignmentSampleOnly) {
        const QString x32 = Vexmo::RepeatChar('X', 32);
        t.fieldByName("Name1").setAsString(x32);
        t.fieldByName("Name2").setAsString(x32);
        t.fieldByName("Street").setAsString(x32);
        t.fieldByName("City").setAsString(Vexmo::RepeatChar('X', 15));
        t.fieldByName("State").setAsString("XX");
        t.fieldByName("Zip").setAsString("XXXXX");
        t.fieldByName("ZipExt").setAsString("XXXX");
        t.fieldByName("Void").setAsBoolean(true);
      }
      // Runs after the general X filling, so a layout can overwrite those values or, with
      // AlignmentSampleOnly, supply all of them.
      if (layout.AlignmentSample) layout.AlignmentSample(t);
      // The context is built from the appended row while it is still unposted, so the items must
      // be written before restore() cancels that row.
      TPrintContext ctx = MakePrintContext(t, layout, CurrentPayerLines());
      ctx.SuppressDashes = suppressDashes;
      WriteDotItems(printer, layout.DotForm, layout.DotLinesPerForm, ctx);
      r.Printed = 1;
      restore();
      printer.SuppressZero = q.SuppressZero;
      t.enableControls();
      w.Printing = false;
      printer.EndJob();
      ++r.Passes;
    } catch (const std::exception& e) {
      if (restore) restore();
      printer.SuppressZero = q.SuppressZero;
      t.enableControls();
      w.Printing = false;
      printer.AbortJob();
      // A raw print error is handed back as text in the result; other exceptions go on to the
      // caller after the same cleanup.
      if (auto* raw = dynamic_cast<const fvprint::ERawPrintError*>(&e)) {
        r.Error = raw->Message;
        return r;
      }
      throw;
    }
    SayPrintStatus(r, q, QStringLiteral("Alignment form printed"));
    return r;
  }

  // The choice of returns: asked, and its answer not examined (the run prints what it holds).
  if (layout.ChooseReturns) layout.ChooseReturns(w, q.SingleCounter != 0);

  // Counts the forms already on the current page, from 0 to FormsPerPage - 1; 0 means the next
  // form starts a page.
  int pagePos = 0;
  QList<qint64> keys;
  bool cancelled = false;
  auto cleanUp = [&](bool failed) {
    QString error;
    if (!failed && printer.InJob()) {
      try {
        const int fpp = printer.FormsPerPage;
        // Feeds past the unused forms so the paper stops at a page boundary. With 3 forms per
        // page, 22 lines each and pagePos 1, that is (3 - 1) % 3 = 2 forms, or 44 lines; at
        // pagePos 0 the outer remainder gives 0 instead of a whole blank page.
        printer.NewLines(((fpp - pagePos) % fpp) * printer.LinesPerForm);
        if (cancelled)
          printer.AbortJob();
        else
          printer.EndJob();
      } catch (const fvprint::ERawPrintError& e) {
        error = e.Message;
        printer.AbortJob();
      }
    } else {
      printer.AbortJob();
    }
    w.Printing = false;
    while (t.controlsDisabled()) t.enableControls();
    if (t.state() != fvdb::DatasetState::Browse) t.cancel();
    return error;
  };
  try {
    t.disableControls();
    cancelled = ForEachPrintableReturn(
        t, q.SingleCounter, [&q] { return DotCancelled(q); },
        [&](qint64 counter) {
          SayPrintStatus(r, q, "Printing " + t.fieldByName(layout.DotStatusNameField).asString());
          TPrintContext ctx = MakePrintContext(t, layout, CurrentPayerLines());
          ctx.SuppressDashes = suppressDashes;
          if (!layout.ZeroRuleColumn.isEmpty())
            printer.CorrectedReturnsFlag = ctx.Flag(layout.ZeroRuleColumn);
          WriteDotItems(printer, layout.DotForm, layout.DotLinesPerForm, ctx);
          ++r.Printed;
          pagePos = (pagePos + 1) % printer.FormsPerPage;
          // Collected only once the return's items are written, so a return whose writing throws
          // is not in the list.
          keys << counter;
        },
        layout.PrintsReturn);
  } catch (const fvprint::ERawPrintError& e) {
    cleanUp(true);
    r.Error = e.Message;
    return r;
  } catch (...) {
    cleanUp(true);
    throw;
  }
  if (!cancelled) {
    QApplication::beep();
    SayPrintStatus(r, q, QStringLiteral("Total forms printed: %1").arg(r.Printed));
  }
  // EndJob runs inside this call, so its error has to be looked at before any return is marked.
  r.Error = cleanUp(false);
  r.Cancelled = cancelled;
  if (cancelled || !r.Error.isEmpty()) return r;
  ++r.Passes;
  if (q.MarkPrinted) {
    MarkAndKeepUnmarked(w, keys, r);
    NameUnmarkedReturns(r, q);
  }
  return r;
}

}  // namespace fvform
