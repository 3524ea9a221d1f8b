// The database errors of an options dialog's row. See OptionsRowError.h.
#include "dialogs/OptionsRowError.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include "core/vexmo/Messages.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

namespace fvform {

// Turns a database error into one message box and a verdict in `action`. The verdict starts as
// Abort, and only the two locked cases can change it to Retry. Deleted and modified rows run their
// callback after the box is dismissed, and other codes show the error's own message. Override
// cursors are removed first so that no box appears under an hourglass.
void OptionsRowError(const QString& noun, const QString& caption, fvdb::DbError& error,
                     fvdb::ErrorAction& action, const std::function<void()>& reopen,
                     const std::function<void()>& refresh) {
  action = fvdb::ErrorAction::Abort;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  auto retry = [&](const QString& text) {
    if (Vexmo::MessageBoxTopMost(text, caption, Vexmo::mbsRetryCancel, Vexmo::mdbFirst,
                                 Vexmo::miInformation) == Vexmo::IDRETRY) {
      // Must come before the cursor is set: processing events afterwards would fire the zero timer
      // and remove the hourglass before the retry starts.
      QApplication::processEvents();
      // The hourglass while the row is tried again, until the event loop runs next.
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      QTimer::singleShot(0, [] { QGuiApplication::restoreOverrideCursor(); });
      action = fvdb::ErrorAction::Retry;
    }
  };
  auto thenTry = [](const std::function<void()>& work) {
    // An empty callback is allowed; the row is then not read again.
    if (!work) return;
    // A failed re-read is dropped here so that it does not escape from the handling of the first
    // error. The action stays Abort either way.
    try {
      work();
    } catch (const std::exception&) {
    }
  };
  switch (error.code()) {
    case fvdb::ErrorCode::TableLocked:
      retry(noun + QStringLiteral(" table is locked!"));
      break;
    case fvdb::ErrorCode::RecordLocked:
      retry(noun + QStringLiteral(" record is locked by another user!"));
      break;
    case fvdb::ErrorCode::DeletedByOther:
    case fvdb::ErrorCode::DeletedByOther2:
      Vexmo::MessageBoxTopMost(
          noun + QStringLiteral(" were deleted by another user.\r\nFile will now be refreshed!"),
          caption, Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
      thenTry(reopen);
      break;
    case fvdb::ErrorCode::ModifiedByOther:
    case fvdb::ErrorCode::ModifiedByOther2:
      Vexmo::MessageBoxTopMost(
          noun + QStringLiteral(" were modified by another user and will be refreshed!"), caption,
          Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
      thenTry(refresh);
      break;
    default:
      Vexmo::MessageBoxTopMost(error.message(), caption, Vexmo::mbsOK, Vexmo::mdbFirst,
                               Vexmo::miError);
  }
}

}  // namespace fvform
