// Dialogs, questions and beeps of the report layer, through the prompter.
#include "platform/report/Prompts.h"

#include "platform/ui/Prompter.h"

namespace fvreport {

int execModal(QDialog& dialog) { return fvui::prompter().execDialog(dialog); }

bool askYesNo(const QString& caption, const QString& text) {
  return fvui::prompter().message(fvui::MessageKind::Confirmation, caption, text,
                                  fvui::ButtonSet::YesNo) == fvui::DialogResult::Yes;
}

void beep() { fvui::prompter().beep(); }

}  // namespace fvreport
