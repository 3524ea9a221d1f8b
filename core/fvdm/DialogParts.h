// Small pieces shared by the data module's dialogs: the password edit look ("*" for every
// character, Courier New bold), the security picture, and the one door through which the
// dialogs are run modally (the prompter's modal hook, so that tests script them).
#pragma once

#include <QPixmap>

class QDialog;
class QLineEdit;

namespace fvdm {

// A password edit: every character shown as "*", Courier New bold with a 13-pixel height,
// at most maxLength characters.
void MakePasswordEdit(QLineEdit* edit, int maxLength);

// The 32 x 32 security picture at the bottom left of the password dialogs.
QPixmap SecurityPicture();

// Runs the dialog modally through the prompter; returns QDialog::Accepted or Rejected.
int RunModalDialog(QDialog& dialog);

}  // namespace fvdm
