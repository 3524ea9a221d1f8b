// The W-2c window's print and report commands (see W2CCommands.h).
#include "forms/w2c/W2CCommands.h"

#include "forms/w2c/W2CPrint.h"
#include "forms/w2c/W2CStateWage.h"
#include "taxchild/FormWindow.h"

fvform::TFileCommand W2CStateWageCommand(const QString& after) {
  fvform::TFileCommand c;
  c.Caption = QStringLiteral("State && Local Wage Report");
  c.After = after;
  c.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_S);
  c.Run = [](fvform::TFormWindow& w) { W2CStateWageReport(w); };
  // Always enabled; without an open table the command does nothing.
  return c;
}

void AddW2CPrinting(fvform::TFormModule& module) {
  module.Print = [] { return W2CPrintLayout(); };
}
