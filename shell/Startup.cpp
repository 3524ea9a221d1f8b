// The start-up order of the program and the end of the run.
#include "shell/Startup.h"

#include <QApplication>
#include <QGuiApplication>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/vexmo/SingleInstance.h"
#include "platform/db/file/Preopen.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MenuKeysFirst.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StayOnTopOpeners.h"
#include "shell/About.h"

namespace {
std::optional<int> programEndRequest;  // the end asked for in this run
bool programLoopRunning = false;        // the run's message loop (Exec) runs
}  // namespace

void RequestProgramEnd(int exitCode) {
  if (!programEndRequest) programEndRequest = exitCode;
  // Every loop ends, a modal window's too; the code reaches the run's Exec.
  if (programLoopRunning) QCoreApplication::exit(*programEndRequest);
}

std::optional<int> ProgramEndRequested() { return programEndRequest; }

TProgramRun::TProgramRun(TStartupOptions options) : options_(std::move(options)) {}

TProgramRun::~TProgramRun() { FreeAll(); }

void TProgramRun::CreateGuarded(const QString& className, const std::function<QObject*()>& create) {
  // An error while a window is created is shown and start-up goes on with the next one; only
  // a request to end the program stops it.
  created_ << className;
  QObject* made = nullptr;
  try {
    made = create();
  } catch (const fvdm::ProgramTerminated&) {
    throw;
  } catch (...) {
    fvui::handleCurrentException();
  }
  if (made) owned_.emplace_back(made);
  // An end asked for where a handler let the request's exception go (a window's own guard).
  if (const std::optional<int> end = ProgramEndRequested()) throw fvdm::ProgramTerminated(*end);
}

TProgramRun::Outcome TProgramRun::Start() {
  programEndRequest.reset();
  // 2. Only one copy per user session; the guard is kept for the life of the run.
  guard_ = new Vexmo::InstanceGuard(options_.InstanceKey, qApp);
  if (guard_->state() == Vexmo::InstanceGuard::State::Another) {
    delete guard_;
    guard_ = nullptr;
    return Outcome::AnotherInstance;
  }
  if (guard_->state() == Vexmo::InstanceGuard::State::First) {
    QObject::connect(guard_, &Vexmo::InstanceGuard::activationRequested, guard_,
                     &Vexmo::BringApplicationForward);
  }
  started_ = true;
  // The run ends when the main window's close is accepted (TfvMain::closeEvent), never because
  // the last visible window closed: while the backup window shows, the main window is hidden,
  // and the closing of a box would otherwise start a quit in the middle of the backup.
  QApplication::setQuitOnLastWindowClosed(false);
  // What a stay-on-top window opens or says comes above it.
  fvui::installStayOnTopOpeners();
  // A menu key (Ctrl+E ...) is the menu's even where an X11 line edit has it as an editing key.
  fvui::installMenuKeysFirst();
  // The database's key is derived on a worker while the splash and the windows are built.
  TfvMain::BeginDatabasePreopen(options_.Main);
  // A handle the data module did not take (another file, a failed connect) is closed.
  struct DiscardUnclaimed {
    ~DiscardUnclaimed() { fvdb::discardPreopened(); }
  } discardUnclaimed;

  try {
    // 3. The splash.
    auto* splash = new TfvAbout();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    // 4.
    fvui::setApplicationTitle(QStringLiteral("Tax Form Preparation for 2015"));

    // 5. The main window, the password prompt, the data module, then the list.
    CreateGuarded(QStringLiteral("TfvMain"), [this]() -> QObject* {
      auto* main = new TfvMain(options_.Main);
      owned_.emplace_back(main);  // kept even when its creation handler fails
      try {
        main->FormCreate();
      } catch (const fvdm::ProgramTerminated&) {
        throw;
      } catch (...) {
        fvui::handleCurrentException();
      }
      return nullptr;
    });
    CreateGuarded(QStringLiteral("TfmGetPasswordDlg"), []() -> QObject* {
      fmGetPasswordDlg = new TfmGetPasswordDlg();
      return fmGetPasswordDlg;
    });
    CreateGuarded(QStringLiteral("TFVDM"), []() -> QObject* {
      auto* dm = new TFVDM(fvMain->DataModuleSettings(), fvMain->MainServices());
      dm->FVDMCreate();
      return dm;
    });
    for (const TStartupWindow& w : options_.Windows) CreateGuarded(w.ClassName, w.Create);

    // 6. The splash goes, at once: a hidden splash left for later would be what Help > About
    // shows again (without its links, deaf to clicks and keys).
    if (fvAbout) {
      fvAbout->hide();
      delete fvAbout;  // empties fvAbout
    }
    // 7. The main window shows when the loop is about to run.
    if (fvMain) fvMain->showMaximized();
  } catch (const fvdm::ProgramTerminated& e) {
    exitCode_ = e.exitCode;
    if (fvAbout) fvAbout->close();
    return Outcome::Terminated;
  }
  return Outcome::Started;
}

int TProgramRun::Exec() {
  if (const std::optional<int> end = ProgramEndRequested()) return exitCode_ = *end;
  programLoopRunning = true;
  struct LoopEnded {
    ~LoopEnded() { programLoopRunning = false; }
  } loopEnded;
  exitCode_ = QApplication::exec();
  return exitCode_;
}

void TProgramRun::FreeAll() {
  // The main window first (its close has run), then the rest in reverse order.
  for (auto& p : owned_) {
    if (p && p == fvMain) delete p.data();
  }
  for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) {
    if (*it) delete it->data();
  }
  owned_.clear();
  if (fmGetPasswordDlg) fmGetPasswordDlg = nullptr;
  delete fvAbout;
  delete guard_;
  guard_ = nullptr;
}

int RunFV2015(TStartupOptions options) {
  TProgramRun run(std::move(options));
  switch (run.Start()) {
    case TProgramRun::Outcome::AnotherInstance:
      return 0;
    case TProgramRun::Outcome::Terminated:
      return run.ExitCode();
    case TProgramRun::Outcome::Started:
      break;
  }
  return run.Exec();
}
