// The main window's meter and progress notice as the monitor of a long job: of a form window (an
// import, a restore), with the window's return count in the count pane, or of the main window
// itself (the Bulk TIN files), the meter alone. Meter and count follow the job at most a few
// times a second. A job that only inserts knows the count (the count at its start and the
// returns it wrote); one that may merge rows into existing returns asks the table at those
// updates only. It never cancels: the jobs it serves have no Cancel of their own. A job that
// ends by throwing, whatever it throws, leaves no meter behind: going out of scope ends what
// Begin started and End did not.
#pragma once

#include <QString>

#include "platform/ui/ProgressThrottle.h"
#include "taxchild/FormServices.h"

class TTaxChild;

class TMeterMonitor : public TJobMonitor {
 public:
  // `title` and `text`: the progress notice, shown from `threshold` steps on.
  TMeterMonitor(TTaxChild& window, const QString& title, const QString& text, int threshold,
                bool insertsOnly);
  // A job of the main window: the meter only, no notice and no return count.
  TMeterMonitor();
  ~TMeterMonitor() override;
  TMeterMonitor(const TMeterMonitor&) = delete;
  TMeterMonitor& operator=(const TMeterMonitor&) = delete;
  void Begin(int total) override;
  void Advance(int done, int skipped) override;
  // The meter hidden, the notice and the status text cleared.
  void End(int done, int skipped, bool cancelled) override;

 private:
  void ShowCount();

  TTaxChild* window_ = nullptr;
  QString title_, text_;
  int threshold_ = 0;
  bool insertsOnly_ = false;
  fvui::TProgressThrottle throttle_;
  int start_ = 0;
  int done_ = 0;
  bool running_ = false;  // begun and not yet ended
};
