// The data module's boxes: the helper unit's message routines where it has them, the
// prompter's plain dialogs for the class library's error and yes/no dialogs.
#include "core/fvdm/FvdmBoxes.h"

#include "core/vexmo/Messages.h"
#include "platform/ui/SilentAbort.h"

namespace fvdm {
namespace {

int IconOf(fvui::MessageKind kind) {
  switch (kind) {
    case fvui::MessageKind::Error:
      return Vexmo::miError;
    case fvui::MessageKind::Warning:
      return Vexmo::miExclamation;
    case fvui::MessageKind::Confirmation:
      return Vexmo::miQuestion;
    default:
      return Vexmo::miInformation;
  }
}

}  // namespace

fvui::DialogResult TopMostBox(const QString& text, const QString& caption, fvui::ButtonSet buttons,
                              int defaultButton, fvui::MessageKind kind) {
  // The button sets are in the helper unit's table order.
  return static_cast<fvui::DialogResult>(Vexmo::MessageBoxTopMost(
      text, caption, static_cast<int>(buttons), defaultButton, IconOf(kind)));
}

void ErrorDialog(const QString& text) {
  fvui::prompter().message(fvui::MessageKind::Error, QStringLiteral("Error"), text);
}

void ErrorAbortBox(const QString& text) { Vexmo::ErrorAbort(text); }

void SilentAbort() { fvui::abortSilently(); }

bool ConfirmProceedBox(const QString& text) { return Vexmo::ConfirmProceed(text); }

bool ConfirmYesNo(const QString& text) {
  return fvui::prompter().confirm(QStringLiteral("Confirm"), text);
}

void InfoBoxAt(const QString& text, int x, int y) { Vexmo::ShowInfoAt(text, x, y); }

bool ConfirmDeleteBox(const QString& item) { return Vexmo::ConfirmDelete(item, true); }

void Beep() { fvui::prompter().beep(fvui::BeepKind::Default); }

}  // namespace fvdm
