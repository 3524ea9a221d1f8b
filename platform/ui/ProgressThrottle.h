// A long job's progress passed on to the screen at most a few times a second: the job reports
// every step, and only when the interval has passed since the last update does the throttle move
// the meter, run the caller's own update (a count pane, a notice) and let the event loop run.
// The first and the last position are always shown.
//
// What it must never do: process events or touch a widget on every step of a job, ask the
// database for anything (the caller passes the counts it already knows), or own the meter.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <functional>

namespace fvui {

class TProgressThrottle {
 public:
  // Four updates a second at most by default.
  static constexpr int kDefaultIntervalMs = 250;

  // The caller's own work at an update, given the position (e.g. a "N Returns" pane).
  using UpdateFn = std::function<void(int value)>;
  // Milliseconds from some fixed point; a test gives its own to step time by hand.
  using ClockFn = std::function<qint64()>;

  explicit TProgressThrottle(QProgressBar* meter = nullptr, int intervalMs = kDefaultIntervalMs);

  // The meter to move (may change between jobs; null: none).
  void setMeter(QProgressBar* meter) { meter_ = meter; }
  void setOnUpdate(UpdateFn fn) { onUpdate_ = std::move(fn); }
  // Whether an update lets the event loop run (on by default).
  void setProcessEvents(bool on) { processEvents_ = on; }
  void setClock(ClockFn clock);

  // Starts a job of `total` steps: the meter set to 0..total, shown, and one update.
  void begin(int total);
  // The job is at `value`; the screen follows when the interval has passed. True when it did.
  bool setValue(int value);
  // One (or `by`) more step done.
  bool advance(int by = 1) { return setValue(value_ + by); }
  // The screen follows (and events are processed) when the interval has passed, with no new
  // position: for a job that checks for a cancel between its steps. True when it did.
  bool poll();
  // The current position shown now, whatever the time.
  void flush();
  // The last position shown and the meter hidden.
  void end();

  int value() const { return value_; }
  int total() const { return total_; }
  // How many times the screen was updated since begin() (for the job's own checks and tests).
  int updates() const { return updates_; }

 private:
  qint64 now() const;
  void update();

  QPointer<QProgressBar> meter_;
  int intervalMs_;
  UpdateFn onUpdate_;
  ClockFn clock_;
  QElapsedTimer timer_;
  bool processEvents_ = true;
  bool pending_ = false;
  int total_ = 0;
  int value_ = 0;
  int updates_ = 0;
  qint64 last_ = 0;
};

// Lets the event loop run (and so paint what changed, e.g. a status pane's new text) unless it
// ran from here within `intervalMs`: a command that reports many times in a burst paints the
// screen once, and what it changed in between shows at the next run of the loop.
void LetEventsRun(int intervalMs = TProgressThrottle::kDefaultIntervalMs);

// While one lives, LetEventsRun runs no event loop: a window being torn down says its last word
// in the status panes without the clicks, keys and timers of the other windows running inside
// its destructor (they would meet it half destroyed).
class TNoEventsRun {
 public:
  TNoEventsRun();
  ~TNoEventsRun();
  TNoEventsRun(const TNoEventsRun&) = delete;
  TNoEventsRun& operator=(const TNoEventsRun&) = delete;
};

}  // namespace fvui
