// The e-file run of a form window: the IRS FIRE transmittal of the window's returns through the
// form's writer (TMag1099MISC, TMag1099K, TMag1099LTC).
#include "core/vexmo/Messages.h"
#include "taxchild/FormWindow.h"

namespace fvform {

void TFormWindow::muMainFileMagMediaClick() {
  Vexmo::MessageBoxTopMost(QStringLiteral("Electronic reporting is not available yet."),
                           QStringLiteral("Information"), Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miInformation);
}

}  // namespace fvform
