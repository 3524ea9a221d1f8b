// The event-loop guard (see Guard.h).
#include "platform/ui/Guard.h"

#include <QGuiApplication>
#include <QtDebug>

#include "platform/db/Dataset.h"
#include "platform/ui/Prompter.h"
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

void showExceptionBox(const QString& message) {
  if (showingError) {
    // A handler failing again while the box is up (a repaint, a timer) would pile up boxes.
    qWarning().noquote() << "Error while an error box is shown:" << message;
    return;
  }
  showingError = true;
  try {
    prompter().message(MessageKind::Error, QGuiApplication::applicationDisplayName(),
                       exceptionBoxText(message));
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
  try {
    fn();
    return true;
  } catch (...) {
    handleCurrentException();
    return false;
  }
}

}  // namespace fvui
