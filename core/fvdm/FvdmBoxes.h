// The boxes and questions of the data module: the helper unit's message routines (top-most
// box, ErrorAbort, "Okay to proceed?", the information box at a position, the delete
// question) with the prompter's types, and the class library's error and yes/no dialogs.
// Everything goes through the prompter, so tests script every answer.
#pragma once

#include <QString>

#include "platform/ui/Prompter.h"

namespace fvdm {

// MessageBoxTopMost: a beep, then a top-most box; the button that closed it.
fvui::DialogResult TopMostBox(const QString& text, const QString& caption, fvui::ButtonSet buttons,
                              int defaultButton, fvui::MessageKind kind);
// The class library's error dialog: error icon, caption "Error", OK.
void ErrorDialog(const QString& text);
// ErrorAbort: error beep, the text with a final "." unless it ends in "!" or ".", the error
// dialog, then the silent abort.
[[noreturn]] void ErrorAbortBox(const QString& text);
// The silent abort alone.
[[noreturn]] void SilentAbort();
// ConfirmProceed: the text, a blank line and "Okay to proceed?"; true on Yes.
bool ConfirmProceedBox(const QString& text);
// The class library's confirmation dialog with Yes and No; true on Yes.
bool ConfirmYesNo(const QString& text);
// ShowInfoAt: a beep, then an information box at (x, y); -1, -1 centres it.
void InfoBoxAt(const QString& text, int x, int y);
// ConfirmDelete with asking on: "Okay to delete\r\n", the item, "?"; true on Yes.
bool ConfirmDeleteBox(const QString& item);
void Beep();

}  // namespace fvdm
