// The data module's boxes over the prompter.
#include "core/fvdm/FvdmBoxes.h"

#include "platform/ui/SilentAbort.h"

namespace fvdm {

fvui::DialogResult TopMostBox(const QString& text, const QString& caption, fvui::ButtonSet buttons,
                              int defaultButton, fvui::MessageKind kind) {
  fvui::prompter().beep(fvui::BeepKind::Default);
  fvui::MessageRequest r;
  r.kind = kind;
  r.caption = caption;
  r.text = text;
  r.buttons = fvui::buttonsOf(buttons);
  // Default-button kinds 0 and 1 both make the first button the default.
  r.defaultButton = qBound(0, defaultButton - 1, int(r.buttons.size()) - 1);
  r.topMost = true;
  return fvui::prompter().message(r);
}

void ErrorDialog(const QString& text) {
  fvui::prompter().message(fvui::MessageKind::Error, QStringLiteral("Error"), text);
}

void ErrorAbortBox(const QString& text) {
  fvui::prompter().beep(fvui::BeepKind::Error);
  QString shown = text;
  if (!shown.endsWith(QLatin1Char('!')) && !shown.endsWith(QLatin1Char('.')))
    shown += QLatin1Char('.');
  ErrorDialog(shown);
  fvui::abortSilently();
}

void SilentAbort() { fvui::abortSilently(); }

bool ConfirmProceedBox(const QString& text) {
  return fvui::prompter().confirm(QStringLiteral("Confirm"),
                                  text + QStringLiteral("\r\n\r\nOkay to proceed?"));
}

bool ConfirmYesNo(const QString& text) {
  return fvui::prompter().confirm(QStringLiteral("Confirm"), text);
}

void InfoBoxAt(const QString& text, int x, int y) {
  fvui::prompter().beep(fvui::BeepKind::Default);
  fvui::MessageRequest r;
  r.kind = fvui::MessageKind::Information;
  r.caption = QStringLiteral("Information");
  r.text = text;
  if (x >= 0 || y >= 0) r.position = QPoint(qMax(x, 0), qMax(y, 0));
  fvui::prompter().message(r);
}

bool ConfirmDeleteBox(const QString& item) {
  fvui::prompter().beep(fvui::BeepKind::Default);
  return fvui::prompter().confirm(QStringLiteral("Confirm"),
                                  QStringLiteral("Okay to delete\r\n") + item + QLatin1Char('?'));
}

void Beep() { fvui::prompter().beep(fvui::BeepKind::Default); }

}  // namespace fvdm
