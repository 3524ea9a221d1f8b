// The pieces the three form-print drivers (dot matrix, PCL laser, form images) share: the
// status line of a run, the payer lines Print Forms prepared, the walk over the returns a run
// prints (the one chosen return or all, never a printed or void one, stopping at a cancel
// request) with the guard that keeps the window's controls quiet meanwhile, and the end of a
// run of passes. Internal to the drivers; nothing here prints or marks returns.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "taxchild/FormPrint.h"

namespace fvform {

// Keeps the status text in the result and shows it through the request.
void SayPrintStatus(TPrintRunResult& r, const TPrintRequest& q, const QString& text);

// ClientAddress lines 1 to 5, as Print Forms filled them for the path.
QStringList CurrentPayerLines();

// How often the print walk lets waiting events run (the first return always does).
inline constexpr int kPrintEventIntervalMs = 200;

// Walks the returns a run prints: the return whose Counter is singleCounter (when above 0),
// else every return from the first. Waiting messages run before the first return and then
// at most every kPrintEventIntervalMs; the walk stops when `cancelled` (asked before every
// return) says so. `each` gets the Counter of every return neither printed nor void, the
// table positioned on it, and that `accepts` (when given) lets through. True when the walk was
// stopped by the cancel request. With a request that has meters, its ProgressTotal gets the
// walk's total first and its ProgressStep one step for every return visited (after the cancel
// request was asked), printed or not.
bool ForEachPrintableReturn(fvdb::Table& t, int singleCounter,
                            const std::function<bool()>& cancelled,
                            const std::function<void(qint64 counter)>& each,
                            const std::function<bool(const fvdb::Dataset&)>& accepts = {},
                            const TPrintRequest* meters = nullptr);

// The table's controls disabled while a pass walks it; afterwards every disable is undone and
// an edit left open cancelled.
class TPrintWalkGuard {
 public:
  explicit TPrintWalkGuard(fvdb::Table& t);
  ~TPrintWalkGuard();
  TPrintWalkGuard(const TPrintWalkGuard&) = delete;
  TPrintWalkGuard& operator=(const TPrintWalkGuard&) = delete;

 private:
  fvdb::Table& t_;
};

// Marks the returns printed (MarkReturnsPrinted); those whose mark could not be saved go to
// the result's NotMarked.
void MarkAndKeepUnmarked(TFormWindow& w, const QList<qint64>& keys, TPrintRunResult& r);
// Names the returns of NotMarked (their "ID # %d") in the status and a warning box; nothing
// when every mark was saved.
void NameUnmarkedReturns(TPrintRunResult& r, const TPrintRequest& q);

// The part of a window's pass driver (IGdiDriver, ILaserDriver) that is the same on every path:
// the window, layout, request and result of the run, the cancel request (kept once it came)
// and the marking of the returns of the last pass.
template <class Driver>
class TFormPassDriver : public Driver {
 public:
  TFormPassDriver(TFormWindow& w, const TFormPrintLayout& layout, const TPrintRequest& q,
                  TPrintRunResult& r)
      : w_(w), layout_(layout), q_(q), r_(r) {}

  bool CancelRequested() override {
    if (!cancelled_ && q_.CancelRequested && q_.CancelRequested()) cancelled_ = true;
    return cancelled_;
  }
  void MarkPrinted(const QList<qint64>& keys) override { MarkAndKeepUnmarked(w_, keys, r_); }

 protected:
  TFormWindow& w_;
  const TFormPrintLayout& layout_;
  const TPrintRequest& q_;
  TPrintRunResult& r_;
  bool cancelled_ = false;
};

// The end of a run of passes: the runner's outcome into the result and, when the run ended
// neither cancelled nor failed, a beep and the count of returns printed (or "Nothing to
// print?"), then the returns that could not be marked printed, by name.
void EndPassRun(TPrintRunResult& r, const TPrintRequest& q, int passes, bool cancelled,
                const QString& error);

// The transmittal page of a raw path (dot matrix, laser) as a job of its own named docName:
// "Preparing Transmittal " and the transmittal's name ("1096"), one 66-line form a page,
// `write` inside the job. A failed job
// is aborted with its text in the result (false); else the pass is counted and the
// transmittal announced.
bool PrintRawTransmittal(TFormWindow& w, fvprint::TGenericPrinter& printer, const QString& docName,
                         TPrintRunResult& r, const TPrintRequest& q,
                         const std::function<void()>& write,
                         const QString& transmittalName = QStringLiteral("1096"));

}  // namespace fvform
