// The few prompts the report layer and the program's own controls need - a modal dialog, a
// yes/no question, a beep - all through the program's one prompter, so that tests script
// the answers and nothing ever waits for a person.
#pragma once

#include <QString>

class QDialog;

namespace fvreport {

// Runs the dialog modally through the prompter; gives its result code.
int execModal(QDialog& dialog);
// A confirmation box (question icon) with Yes and No; true on Yes.
bool askYesNo(const QString& caption, const QString& text);
void beep();

}  // namespace fvreport
