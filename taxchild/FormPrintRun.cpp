// The shared pieces of the form-print drivers (see FormPrintRun.h).
#include "taxchild/FormPrintRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Table.h"
#include "platform/ui/ScopeCleanup.h"
#include "printing/GenericPrinter.h"
#include "taxchild/FormWindow.h"

namespace fvform {

// These helpers carry a form-print run from its first status line to its closing message, with one
// TPrintRunResult passed by reference as the shared state. A pass holds a TPrintWalkGuard while
// ForEachPrintableReturn hands it the Counters to print; MarkAndKeepUnmarked later turns such keys
// into Marked and NotMarked. EndPassRun reads Printed and NotMarked, so both must be filled before
// it is called. PrintRawTransmittal stands apart from the walk and runs its own job around the
// caller's write function.
void SayPrintStatus(TPrintRunResult& r, const TPrintRequest& q, const QString& text) {
  r.Statuses << text;
  if (q.Status) q.Status(text);
}

QStringList CurrentPayerLines() {
  return {ClientAddress.Line1, ClientAddress.Line2, ClientAddress.Line3, ClientAddress.Line4,
          ClientAddress.Line5};
}

bool ForEachPrintableReturn(fvdb::Table& t, int singleCounter,
                            const std::function<bool()>& cancelled,
                            const std::function<void(qint64 counter)>& each,
                            const std::function<bool(const fvdb::Dataset&)>& accepts,
                            const TPrintRequest* meters) {
  // The total counts printed and void rows too, because ProgressStep also fires for them: 10 rows
  // with 4 already printed give a total of 10 and, without a cancel, 10 steps.
  if (meters && meters->ProgressTotal)
    meters->ProgressTotal(singleCounter > 0 ? 1 : t.recordCount());
  const bool stepping = meters && meters->ProgressStep;
  bool have = true;
  // When locate finds no such Counter, the loop is skipped and the result is false, as for an
  // empty table; the caller sees it as nothing printed, not as a cancel.
  if (singleCounter > 0)
    have = t.locate(QStringLiteral("Counter"), {singleCounter});
  else
    t.first();
  // Events (the dialog's Cancel, repaints) are processed on the first return and then at most
  // a few times a second, not once for every return; the cancel flag is read every time.
  QElapsedTimer sinceEvents;
  while (have && !t.eof()) {
    if (!sinceEvents.isValid() || sinceEvents.elapsed() >= kPrintEventIntervalMs) {
      QCoreApplication::processEvents();
      sinceEvents.start();
    }
    // Asked after the events have run, so a Cancel click just processed stops the walk before this
    // return is stepped or printed.
    if (cancelled()) return true;
    if (stepping) meters->ProgressStep();
    const qint64 counter = t.fieldByName("Counter").asInteger();
    const bool selected = singleCounter == 0 || counter == singleCounter;
    if (selected && !t.fieldByName("Printed").asBoolean() && !t.fieldByName("Void").asBoolean() &&
        (!accepts || accepts(t)))
      each(counter);
    // Leaves before next(), so the table stays on the chosen return.
    if (singleCounter > 0) break;
    t.next();
  }
  return false;
}

TPrintWalkGuard::TPrintWalkGuard(fvdb::Table& t) : t_(t) { t_.disableControls(); }

TPrintWalkGuard::~TPrintWalkGuard() {
  while (t_.controlsDisabled()) fvui::cleanUp([this] { t_.enableControls(); });
  fvui::cleanUp([this] {
    if (t_.state() != fvdb::DatasetState::Browse) t_.cancel();
  });
}

void MarkAndKeepUnmarked(TFormWindow& w, const QList<qint64>& keys, TPrintRunResult& r) {
  r.Marked = MarkReturnsPrinted(w, keys);
  r.NotMarked.clear();
  for (qint64 key : keys)
    if (!r.Marked.contains(key)) r.NotMarked << key;
}

void NameUnmarkedReturns(TPrintRunResult& r, const TPrintRequest& q) {
  if (r.NotMarked.isEmpty()) return;
  QStringList ids;
  for (qint64 key : std::as_const(r.NotMarked)) ids << QStringLiteral("ID # %1").arg(key);
  const QString text =
      QStringLiteral("Printed but not marked as printed: %1").arg(ids.join(QStringLiteral(", ")));
  SayPrintStatus(r, q, text);
  Vexmo::MessageBoxTopMost(text, QStringLiteral("Warning"), Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miWarning);
}

void EndPassRun(TPrintRunResult& r, const TPrintRequest& q, int passes, bool cancelled,
                const QString& error) {
  r.Passes = passes;
  r.Cancelled = cancelled;
  r.Error = error;
  // A cancelled or failed run gets no beep, total or unmarked-returns warning here; the caller
  // must act on Cancelled or Error itself.
  if (r.Cancelled || !r.Error.isEmpty()) return;
  QApplication::beep();
  SayPrintStatus(
      r, q,
      r.Printed == 0
          ? QStringLiteral("Nothing to print?")
          : QStringLiteral("Total returns printed for each designated form: %1").arg(r.Printed));
  NameUnmarkedReturns(r, q);
}

bool PrintRawTransmittal(TFormWindow& w, fvprint::TGenericPrinter& printer, const QString& docName,
                         TPrintRunResult& r, const TPrintRequest& q,
                         const std::function<void()>& write, const QString& transmittalName) {
  SayPrintStatus(r, q, QStringLiteral("Preparing Transmittal ") + transmittalName);
  printer.LinesPerForm = 66;
  printer.FormsPerPage = 1;
  try {
    printer.BeginJob(docName);
    w.Printing = true;
    write();
    w.Printing = false;
    printer.EndJob();
    ++r.Passes;
  } catch (const fvprint::ERawPrintError& e) {
    w.Printing = false;
    printer.AbortJob();
    r.Error = e.Message;
    return false;
  } catch (...) {
    // Any other failure while the page is written (the totals, say): Printing is cleared and
    // the job ended before the failure goes on to its error box.
    w.Printing = false;
    // The failure may have come before a job was open, hence the test. An open job is ended
    // normally, and aborted only if ending it raises a print error; the original exception is then
    // rethrown.
    if (printer.InJob())
      fvui::cleanUp([&] {
        try {
          printer.EndJob();
        } catch (const fvprint::ERawPrintError&) {
          printer.AbortJob();
        }
      });
    throw;
  }
  SayPrintStatus(r, q,
                 QStringLiteral("Transmittal %1 is complete and is now printing").arg(transmittalName));
  return true;
}

}  // namespace fvform
