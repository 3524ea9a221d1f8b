// The one way the report layer and the program's own controls run a modal dialog or ask a
// yes/no question, so that tests can script the answer and nothing ever waits for a person
// in a test. Without an installed hook the dialog runs modally and the question is asked
// with a message box.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace fvreport {

// Runs the dialog modally (or as the installed hook decides) and gives its result code
// (QDialog::Accepted / Rejected).
int execModal(QDialog& dialog);
using ExecModalHook = std::function<int(QDialog&)>;
void setExecModalHook(ExecModalHook hook);  // empty: the dialog's own exec()

// Asks a yes/no question; true for Yes.
bool askYesNo(QWidget* parent, const QString& caption, const QString& text);
using AskYesNoHook = std::function<bool(const QString& caption, const QString& text)>;
void setAskYesNoHook(AskYesNoHook hook);  // empty: a message box

// Sounds the warning beep (through the hook when one is installed: tests count them).
void beep();
void setBeepHook(std::function<void()> hook);

}  // namespace fvreport
