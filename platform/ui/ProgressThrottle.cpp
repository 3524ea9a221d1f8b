// The throttled progress meter (see ProgressThrottle.h).
//
// What it must never do: update the screen more often than its interval, except at the first
// and the last position of a job.
#include "platform/ui/ProgressThrottle.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace fvui {

TProgressThrottle::TProgressThrottle(QProgressBar* meter, int intervalMs)
    : meter_(meter), intervalMs_(qMax(intervalMs, 0)) {
  timer_.start();
}

void TProgressThrottle::setClock(ClockFn clock) { clock_ = std::move(clock); }

qint64 TProgressThrottle::now() const { return clock_ ? clock_() : timer_.elapsed(); }

void TProgressThrottle::begin(int total) {
  total_ = qMax(total, 0);
  value_ = 0;
  updates_ = 0;
  if (meter_) {
    meter_->setRange(0, qMax(total_, 1));
    meter_->setValue(0);
    meter_->show();
  }
  update();
}

bool TProgressThrottle::setValue(int value) {
  value_ = value;
  pending_ = true;
  if (now() - last_ < intervalMs_) return false;
  update();
  return true;
}

bool TProgressThrottle::poll() {
  if (now() - last_ < intervalMs_) return false;
  update();
  return true;
}

void TProgressThrottle::flush() { update(); }

void TProgressThrottle::end() {
  if (pending_) update();
  if (meter_) meter_->hide();
}

void TProgressThrottle::update() {
  pending_ = false;
  last_ = now();
  ++updates_;
  if (meter_) meter_->setValue(qBound(meter_->minimum(), value_, meter_->maximum()));
  if (onUpdate_) onUpdate_(value_);
  if (processEvents_) QCoreApplication::processEvents();
}

namespace {
int noEventsRun = 0;  // the TNoEventsRun scopes alive
}  // namespace

TNoEventsRun::TNoEventsRun() { ++noEventsRun; }
TNoEventsRun::~TNoEventsRun() { --noEventsRun; }

void LetEventsRun(int intervalMs) {
  if (noEventsRun > 0) return;
  static QElapsedTimer sinceEvents;  // since the event loop last ran from here
  if (sinceEvents.isValid() && sinceEvents.elapsed() < intervalMs) return;
  // While a mouse button is down the press may still be on its way (a click that moved the
  // focus out of a box whose leaving shows a status text): its release, already queued, must
  // not reach the button first, or the click is lost. Painting and timers run all the same.
  QCoreApplication::processEvents(QGuiApplication::mouseButtons() != Qt::NoButton
                                      ? QEventLoop::ExcludeUserInputEvents
                                      : QEventLoop::AllEvents);
  sinceEvents.start();
}

}  // namespace fvui
