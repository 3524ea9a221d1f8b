// The program's main block: only one copy runs per user session (a later start brings the
// running one forward and ends), the About window shows as a splash while the program starts,
// then the main window TfvMain, the password prompt, the data module TFVDM and the dialogs
// other windows reach through globals are created in a fixed order, and the message loop runs
// until the main window has closed. The program reads no command-line switches and no
// environment variables; the options below exist for the tests.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/Main.h"

namespace Vexmo {
class InstanceGuard;
}

// The name that keeps a second copy from starting.
inline const char* const kInstanceKey = "FORMVALE - Taxform Preparation for 2015";

// One window of the start-up list after the data module: its class name and the code that
// creates it (owner: the application) and keeps it in its global. The windows of the
// subsystems above the shell are listed by the program (app/).
struct TStartupWindow {
  QString ClassName;
  std::function<QObject*()> Create;  // returns the window made (kept until the program ends)
};

struct TStartupOptions {
  TfvMainEnvironment Main;
  QString InstanceKey = QString::fromLatin1(kInstanceKey);
  std::vector<TStartupWindow> Windows;  // in the order of the start-up list
};

// One run of the program: Start() makes the windows, Exec() runs the loop; destroying the run
// frees what it made (the main window first, the others in reverse order of creation).
class TProgramRun {
 public:
  enum class Outcome {
    Started,          // the main window is up
    AnotherInstance,  // another copy runs; it was asked to come forward; nothing was made
    Terminated        // start-up ended the program (ExitCode tells how)
  };

  explicit TProgramRun(TStartupOptions options);
  ~TProgramRun();
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;

  Outcome Start();
  // Runs the message loop until the main window has closed; the exit code.
  int Exec();
  int ExitCode() const { return exitCode_; }
  // The class names of the windows whose creation was started, in order (tests).
  const QStringList& CreatedWindows() const { return created_; }

 private:
  void CreateGuarded(const QString& className, const std::function<QObject*()>& create);
  void FreeAll();

  TStartupOptions options_;
  Vexmo::InstanceGuard* guard_ = nullptr;
  std::vector<QPointer<QObject>> owned_;  // in creation order
  QStringList created_;
  int exitCode_ = 0;
  bool started_ = false;
};

// The whole program: Start, then Exec; the process's exit code.
int RunFV2015(TStartupOptions options = {});

// Ends the program at once with `exitCode` (what TfvMain::Terminate does when the program has
// no hook of its own). While a run's message loop runs, every loop of the program is told to end:
// the run ends without the main window's close (no exit question, no backup reminder), then
// frees its windows and the data module as at any end, and Exec returns the code. Before the
// loop runs, start-up stops at its next step with Outcome::Terminated. The request stands until
// the next run starts.
void RequestProgramEnd(int exitCode);
// The exit code of the end asked for in this run, or nothing.
std::optional<int> ProgramEndRequested();
