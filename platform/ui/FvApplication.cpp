// The application object with the guarded notify (see FvApplication.h).
#include "platform/ui/FvApplication.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/SilentAbort.h"

namespace fvui {

FvApplication::FvApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // A dataset error handler that answers Abort ends the operation as the silent abort does.
  fvdb::raiseSilentAbort = [] { throw SilentAbort(); };
}

bool FvApplication::notify(QObject* receiver, QEvent* event) {
  CleanupLevel level;
  try {
    const bool handled = QApplication::notify(receiver, event);
    level.reportAfterNormalEnd();
    return handled;
  } catch (...) {
    level.reportWithCurrentException();
    return false;
  }
}

}  // namespace fvui
