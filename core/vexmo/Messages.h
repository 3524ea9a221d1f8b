// How every window reports and asks: the message-box variants (a beep first, the box in
// front of every window), the information box at a chosen place, the fixed yes/no
// questions, and the ErrorAbort family, which shows an error and then unwinds the current
// operation with the silent abort (fvui::SilentAbort) - no second message follows.
// Everything goes through the prompter of platform/ui, so tests script the answers.
// Buttons come back as the system's identifiers: IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4,
// IDIGNORE 5, IDYES 6, IDNO 7.
#pragma once

#include <QIcon>
#include <QString>
#include <QVariantList>

namespace Vexmo {

// Icon kinds (index into the icon table).
enum TMsgIcon { miStop = 0, miError, miInformation, miExclamation, miQuestion, miWarning };
// Button sets.
enum TMsgButtons {
  mbsAbortRetryIgnore = 0,
  mbsOK,
  mbsOKCancel,
  mbsRetryCancel,
  mbsYesNo,
  mbsYesNoCancel
};
// Default buttons (0 and 1 both make the first button the default).
enum TMsgDefButton { mdbNone = 0, mdbFirst, mdbSecond, mdbThird, mdbFourth };
// Standard icons for GetSystemIcon.
enum TSystemIcon { siApplication = 0, siAsterisk, siExclamation, siHand, siQuestion, siWinLogo };

constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// The system's style value of a box: icon, button set and default button from their
// tables, plus MB_SETFOREGROUND (65536) or, for a top-most box, MB_TOPMOST (262144).
// Indexes outside a table add nothing.
unsigned MessageBoxFlags(int buttons, int defaultButton, int icon, bool topMost = false);

// --- message boxes: text, caption, button set, default button, icon kind (and for the
// formatted variants the argument lists of the text and of the caption). Formatting errors
// throw EConvertError before anything is shown; an unknown resource id gives an empty text.
int MessageBoxRes(int textId, int captionId, int buttons, int defaultButton, int icon);
int MessageBoxResCaption(int textId, const QString& caption, int buttons, int defaultButton,
                         int icon);
int MessageBoxTopMost(const QString& text, const QString& caption, int buttons, int defaultButton,
                      int icon);
int MessageBoxResFmt(int textId, int captionId, int buttons, int defaultButton, int icon,
                     const QVariantList& textArgs, const QVariantList& captionArgs = {});
int MessageBoxFmt(const QString& textFormat, const QString& captionFormat, int buttons,
                  int defaultButton, int icon, const QVariantList& textArgs,
                  const QVariantList& captionArgs = {});

// --- the ErrorAbort family: error sound, error box ("Error"; a "." added unless the text
// ends in "!" or "."), then the silent abort. Never return.
[[noreturn]] void ErrorAbort(const QString& text);
[[noreturn]] void ErrorAbortRes(int id);
[[noreturn]] void ErrorAbortResFmt(int id, const QVariantList& args);
[[noreturn]] void ErrorAbortFmt(const QString& format, const QVariantList& args);

// --- other boxes
// Information box with OK, its top-left corner at (x, y) on the screen; a negative
// coordinate leaves the placement to the default (centred).
void ShowInfoAt(const QString& text, int x, int y);
QIcon GetSystemIcon(int kind);
// The large icon when the system's small icons are wider than 22 pixels, else the small
// one. Icons are the program's resources (":/..." paths).
QIcon LoadIconForSize(const QString& smallIcon, const QString& largeIcon);
int DockedDialogLeft();  // 100
// The screen height less the dialog height less 100 (the primary screen's height).
int DockedDialogTop(int dialogHeight);
int DockedDialogTop(int dialogHeight, int screenHeight);

// --- the fixed questions (caption "Confirm", question icon, Yes and No)
bool ConfirmCancelChanges();
bool ConfirmCancelProcess();
bool ConfirmDeleteAllReturns();
bool ConfirmDelete(const QString& item, bool ask = true);
bool ConfirmAddDuplicate(const QString& kind, const QString& value);
int ConfirmPostDuplicateTIN(const QString& tin);  // IDYES, IDNO or IDABORT
int ConfirmAbortUnfinished(const QString& task);
int ConfirmVerifyFile(const QString& name);
int ConfirmImport(const QString& text);
bool ConfirmProceed(const QString& text);
bool ConfirmRestore(const QString& text);
bool ConfirmQuestion(const QString& text);
bool ConfirmAddAnother(const QString& item);
bool ConfirmOperatorAbort();

}  // namespace Vexmo
