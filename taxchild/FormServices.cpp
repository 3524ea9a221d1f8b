// The form-window description of the shared services and the progress-window monitor.
#include "taxchild/FormServices.h"

#include <QProgressBar>

#include "core/vexmo/Text.h"
#include "shell/RollAvi.h"

QString TFormServiceContext::ReturnCode3() const { return Vexmo::PadZeroLeft(3, TypeOfReturn); }

TRollForwardAviMonitor::TRollForwardAviMonitor(int mode, const QString& caption)
    : mode_(mode), caption_(caption) {}

void TRollForwardAviMonitor::Begin(int total) {
  if (!RollForwardAvi) return;
  RollForwardAvi->SetMode(mode_);
  RollForwardAvi->show();
  // The job's own caption after showing: the showing sets the caption of the mode.
  if (!caption_.isEmpty()) RollForwardAvi->setWindowTitle(caption_);
  RollForwardAvi->ProcessedCount = 0;
  RollForwardAvi->ExcludedCount = 0;
  throttle_.setMeter(RollForwardAvi->ProgressBar);
  throttle_.begin(total);  // the bar set to 0..total
}

// The window's Cancel button is heard when events are processed: a few times a second.
bool TRollForwardAviMonitor::Cancelled() {
  throttle_.poll();
  return RollForwardAvi && RollForwardAvi->Cancelled;
}

void TRollForwardAviMonitor::Advance(int done, int skipped) {
  if (!RollForwardAvi) return;
  RollForwardAvi->ProcessedCount = done;
  RollForwardAvi->ExcludedCount = skipped;
  throttle_.setValue(done + skipped);
}

void TRollForwardAviMonitor::End(int done, int skipped, bool cancelled) {
  if (!RollForwardAvi) return;
  RollForwardAvi->ProcessedCount = done;
  RollForwardAvi->ExcludedCount = skipped;
  throttle_.flush();  // the bar at the last position
  if (cancelled) RollForwardAvi->Cancelled = true;
  RollForwardAvi->Finish();
}
