// The event-loop guard (see Guard.h).
#include "platform/ui/Guard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QtDebug>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/db/Dataset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/SilentAbort.h"

namespace fvui {

namespace {
bool showingError = false;  // an error box of the guard is up
}  // namespace

QString exceptionBoxText(const QString& message) {
  QString text = message;
  if (!text.isEmpty() && text.back() > u'.') text += u'.';
  return text;
}

QString failureClassName(const std::exception& e) {
  const char* raw = typeid(e).name();
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(raw, nullptr, nullptr, &status), &std::free);
  QString name = QString::fromLatin1(status == 0 && readable ? readable.get() : raw);
  const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
  return scope < 0 ? name : name.mid(scope + 2);
}

void showExceptionBox(const QString& message) {
  if (showingError) {
    // A handler failing again while the box is up (a repaint, a timer) would pile up boxes.
    qWarning().noquote() << "Error while an error box is shown:" << message;
    return;
  }
  showingError = true;
  try {
    prompter().message(MessageKind::Error, applicationTitle(), exceptionBoxText(message));
  } catch (...) {
    showingError = false;
    throw;
  }
  showingError = false;
}

void handleCurrentException() {
  try {
    throw;
  } catch (const SilentAbort&) {
  } catch (const ProgramEnding&) {          // the program is ending: nothing more to say
  } catch (const fvdb::DatasetAborted&) {  // a dataset error handler chose Abort
  } catch (const PromptScriptError&) {
    throw;
  } catch (const std::exception& e) {
    showExceptionBox(QString::fromUtf8(e.what()));
  } catch (...) {
    showExceptionBox(QStringLiteral("Unknown error"));
  }
}

bool runGuarded(const std::function<void()>& fn) {
  CleanupLevel level;
  try {
    fn();
  } catch (...) {
    level.reportWithCurrentException();
    return false;
  }
  return !level.reportAfterNormalEnd();
}

// --- clean-up failures (see ScopeCleanup.h) ----------------------------------------------------

namespace {

thread_local CleanupLevel* currentLevel = nullptr;

QString describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

bool quietEnd(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SilentAbort&) {
    return true;
  } catch (const ProgramEnding&) {
    return true;
  } catch (const fvdb::DatasetAborted&) {
    return true;
  } catch (...) {
    return false;
  }
}

void logDropped(const std::exception_ptr& failure) {
  try {
    qWarning().noquote() << "Clean-up failed after the command's own failure:" << describe(failure);
  } catch (...) {
  }
}

void handle(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (...) {
    handleCurrentException();
  }
}

}  // namespace

void keepCleanupFailure(std::exception_ptr failure) noexcept {
  if (!failure) return;
  if (currentLevel && !currentLevel->first_) {
    currentLevel->first_ = std::move(failure);
    return;
  }
  // A later failure of the same clean-up, or one outside any guard: logged only.
  try {
    qWarning().noquote() << "Clean-up failed:" << describe(failure);
  } catch (...) {
  }
}

void cleanUp(const std::function<void()>& step) noexcept {
  try {
    step();
  } catch (...) {
    keepCleanupFailure(std::current_exception());
  }
}

CleanupLevel::CleanupLevel() noexcept : outer_(currentLevel) { currentLevel = this; }

namespace {
void queueGuarded(std::function<void()> step) {
  QTimer::singleShot(0, QCoreApplication::instance(), guarded(std::move(step)));
}
}  // namespace

CleanupLevel::~CleanupLevel() {
  currentLevel = outer_;
  if (first_) logDropped(first_);
  try {
    for (std::function<void()>& step : after_) queueGuarded(std::move(step));
  } catch (...) {
  }
}

void afterCommand(std::function<void()> step) {
  CleanupLevel* level = currentLevel;
  while (level && !level->outermost()) level = level->outer_;
  if (level)
    level->after_.push_back(std::move(step));
  else
    queueGuarded(std::move(step));
}

std::exception_ptr CleanupLevel::take() noexcept { return std::exchange(first_, nullptr); }

bool CleanupLevel::reportAfterNormalEnd() {
  const std::exception_ptr kept = take();
  if (!kept) return false;
  handle(kept);
  return true;
}

void CleanupLevel::reportWithCurrentException() {
  const std::exception_ptr own = std::current_exception();
  const std::exception_ptr kept = take();
  if (kept && quietEnd(own)) {
    handle(kept);
    return;
  }
  if (kept) logDropped(kept);
  handleCurrentException();
}

}  // namespace fvui
