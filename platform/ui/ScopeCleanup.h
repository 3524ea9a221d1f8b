// Clean-up that runs while a command ends: in a destructor, a scope exit or a catch block on the
// way out. Such code must never throw (a throw out of a destructor during unwinding ends the
// program), yet on a database server that went away every step of it (re-enabling a data
// source, refreshing a table, cancelling an edit) may fail. cleanUp() runs one step and keeps
// its failure instead of letting it out; the event-loop guard around the command (Guard.h)
// reports it once the command has unwound:
//   - the command failed on its own: its failure is the one shown, the kept ones only logged;
//   - the command ended normally: the first failure kept is shown, as if the command threw it.
// Either way the user sees one box. Each guarded level keeps its own failures, so a nested
// event loop (a modal dialog) neither reports nor swallows those of the command around it.
//
//   ~WindowBusy() {
//     fvui::cleanUp([&] { source->setEnabled(true); });
//     fvui::cleanUp([&] { window->refreshHeader(); });
//   }
#pragma once

#include <exception>
#include <functional>
#include <vector>

namespace fvui {

// Runs one step of clean-up; whatever it throws is kept for the guard (never thrown).
void cleanUp(const std::function<void()>& step) noexcept;

// Keeps `failure` for the guard of the current guarded level (the first one kept wins; outside
// any guard it is only logged).
void keepCleanupFailure(std::exception_ptr failure) noexcept;

// Runs `step` (guarded) from the event loop once the command now running has ended, after
// whatever box it ended with: for what the user is told about something found on the way (the
// database found its lost server again), which must neither interrupt the command nor come
// before its own failure. Outside any command: from the event loop, at once.
void afterCommand(std::function<void()> step);

// A guarded level (the guard opens one for each command it runs): collects the failures kept
// while it lives and puts the outer level's back when it ends.
class CleanupLevel {
 public:
  CleanupLevel() noexcept;
  ~CleanupLevel();
  CleanupLevel(const CleanupLevel&) = delete;
  CleanupLevel& operator=(const CleanupLevel&) = delete;

  // The first failure kept on this level (null when none), taken away.
  std::exception_ptr take() noexcept;
  bool outermost() const { return outer_ == nullptr; }
  // The command ended normally: the failure kept on this level, if any, is handled as the
  // guard handles a command's failure (one box). True when there was one.
  bool reportAfterNormalEnd();
  // Inside the guard's catch block: the command's own failure is handled (one box) and the
  // kept ones only logged; a command that ended quietly (a silent abort) while a clean-up step
  // failed reports that failure instead.
  void reportWithCurrentException();

 private:
  friend void keepCleanupFailure(std::exception_ptr) noexcept;
  friend void afterCommand(std::function<void()>);
  CleanupLevel* outer_;
  std::exception_ptr first_;
  std::vector<std::function<void()>> after_;  // (outermost level only) see afterCommand
};

}  // namespace fvui
