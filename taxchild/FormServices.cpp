// The form-window description of the shared services and the progress-window monitor.
#include "taxchild/FormServices.h"

#include <QCoreApplication>
#include <QProgressBar>

#include "core/vexmo/Text.h"
#include "shell/RollAvi.h"

QString TFormServiceContext::ReturnCode3() const { return Vexmo::PadZeroLeft(3, TypeOfReturn); }

TRollForwardAviMonitor::TRollForwardAviMonitor(int mode, const QString& caption)
    : mode_(mode), caption_(caption) {}

void TRollForwardAviMonitor::Begin(int total) {
  if (!RollForwardAvi) return;
  RollForwardAvi->SetMode(mode_);
  if (!caption_.isEmpty()) RollForwardAvi->setWindowTitle(caption_);
  RollForwardAvi->ProgressBar->setRange(0, qMax(total, 1));
  RollForwardAvi->ProgressBar->setValue(0);
  RollForwardAvi->show();
  RollForwardAvi->ProcessedCount = 0;
  RollForwardAvi->ExcludedCount = 0;
}

bool TRollForwardAviMonitor::Cancelled() {
  QCoreApplication::processEvents();
  return RollForwardAvi && RollForwardAvi->Cancelled;
}

void TRollForwardAviMonitor::Advance(int done, int skipped) {
  if (!RollForwardAvi) return;
  RollForwardAvi->ProcessedCount = done;
  RollForwardAvi->ExcludedCount = skipped;
  RollForwardAvi->ProgressBar->setValue(done + skipped);
}

void TRollForwardAviMonitor::End(int done, int skipped, bool cancelled) {
  if (!RollForwardAvi) return;
  RollForwardAvi->ProcessedCount = done;
  RollForwardAvi->ExcludedCount = skipped;
  if (cancelled) RollForwardAvi->Cancelled = true;
  RollForwardAvi->Finish();
}
