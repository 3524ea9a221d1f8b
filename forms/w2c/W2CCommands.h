// The W-2c window's print and report commands as its description and module take them: the
// print layout (Print Forms, Print Forms for Selected Record, Control Report, Register Listing
// are the common window's commands over it) and the File item "State && Local Wage Report"
// (Ctrl+S). The window's registration adds them; nothing else of the window is needed here.
#pragma once

#include "taxchild/FormDescription.h"
#include "taxchild/FormModule.h"

// "State && Local Wage Report" with Ctrl+S, after `after` (empty: before Exit).
fvform::TFileCommand W2CStateWageCommand(const QString& after = QString());
// Gives the module the W-2c print layout.
void AddW2CPrinting(fvform::TFormModule& module);
