// The main window's meter as a job monitor (see MeterMonitor.h).
#include "taxchild/MeterMonitor.h"

#include <QProgressBar>

#include "shell/Main.h"
#include "taxchild/TaxChild.h"

// Shows a long job's progress on the main window's meter and, for a form window, its return count.
// Begin records the starting count and starts the throttle, Advance feeds it, and End, or the
// destructor after a job that threw, clears everything. Throttled updates call ShowCount; the
// default constructor sets no such callback.
TMeterMonitor::TMeterMonitor(TTaxChild& window, const QString& title, const QString& text,
                             int threshold, bool insertsOnly)
    : window_(&window),
      title_(title),
      text_(text),
      threshold_(threshold),
      insertsOnly_(insertsOnly),
      throttle_(fvMain ? fvMain->Meter : nullptr) {
  throttle_.setOnUpdate([this](int) { ShowCount(); });
}

TMeterMonitor::TMeterMonitor() : throttle_(fvMain ? fvMain->Meter : nullptr) {}

TMeterMonitor::~TMeterMonitor() {
  if (!running_) return;
  try {
    End(done_, 0, true);
  } catch (...) {  // a destructor lets nothing out
  }
}

void TMeterMonitor::Begin(int total) {
  if (!fvMain) return;
  running_ = true;
  start_ = window_ ? window_->RecordCount() : 0;
  done_ = 0;
  if (window_) fvMain->ShowProgressNotice(title_, text_, total, threshold_);
  throttle_.begin(total);
}

void TMeterMonitor::Advance(int done, int skipped) {
  // Stored before the throttle is fed, since setValue may lead to ShowCount, which reads it.
  // Skipped steps move the meter but not the count.
  done_ = done;
  if (fvMain) throttle_.setValue(done + skipped);
}

void TMeterMonitor::End(int, int, bool) {
  running_ = false;
  if (!fvMain) return;
  throttle_.end();
  fvMain->ShowNotification(QString(), QString());
  fvMain->ClearStatusText();
}

void TMeterMonitor::ShowCount() {
  if (!fvMain || !window_ || done_ == 0) return;
  fvMain->ShowReturnCount(insertsOnly_ ? start_ + done_ : window_->RecordCount());
}
