// Form passwords and locks: each client can protect each form type with a password (kept as a
// salted verifier in its Client column, never as the password) and lock a form type so that
// its returns open read-only. The client's master password guards clearing, locking and
// unlocking. Nothing here keeps or logs a typed password.
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <memory>

#include "clients/MasterPassword.h"
#include "core/Encrypt.h"
#include "platform/ui/WaitCursor.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/fvdm/uPasswordDlg.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/FormPasswords.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/TaxChild.h"

QString TTaxChild::FormPasswordColumn() const { return TfvMain::FormPasswordColumn(Tag()); }

// Nothing is stored unless the dialog is accepted. The client's column is written first and the
// user told; the settings copy follows, so a failure there leaves the recorded password in force.
void TTaxChild::SetFormPassword() {
  const QString column = FormPasswordColumn();
  if (column.isEmpty()) return;
  std::unique_ptr<TfmPasswordDlg> own;
  TfmPasswordDlg* dialog = fmPasswordDlg;
  if (!dialog) {
    own = std::make_unique<TfmPasswordDlg>();
    dialog = own.get();
  }
  dialog->setWindowTitle(QStringLiteral("Security for Form ") + FormName);
  dialog->setProperty("HelpContext", 5228);  // passwords
  if (dialog->Execute() != QDialog::Accepted) return;
  const QString verifier = MakeFormPasswordVerifier(dialog->Password->text());
  // Both boxes are emptied once the verifier is made, because a shared dialog lives on after this
  // method and would keep the typed text.
  dialog->Password->clear();
  dialog->Verify->clear();
  {
    fvui::WaitCursor wait;
    fvdb::Table& client = ActiveClientRow();
    client.edit();
    client.fieldByName(column).setAsString(verifier);
    client.post();
  }
  fvui::prompter().information(windowTitle(),
                               QStringLiteral("Password has been successfully recorded."));
  // The settings copy: the verifier, scrambled with the per-form key.
  if (fvMain) {
    try {
      // Key and mode are set anew before the input is given, since Encrypt is not local to this
      // method and may have been left with other settings.
      Encrypt->SetKey(TEncrypt::FormKey);
      Encrypt->SetMode(MODE_ENCRYPT);
      Encrypt->SetInString(verifier);
      fvMain->SettingsKey().writeString(
          QStringLiteral("SAM\\FV2015\\") + ActiveClientId + QLatin1Char('\\') + FormName,
          QStringLiteral("Pswd"), Encrypt->OutString());
    } catch (const std::exception&) {
      // the key cannot be opened: nothing is written and nothing is said
    }
  }
}

// Each refusal goes through abortSilently, which must not return: there is no other exit before
// the column is emptied. The master password is checked before the question, so someone who cannot
// give it is not asked to confirm.
void TTaxChild::ClearFormPassword() {
  const QString column = FormPasswordColumn();
  if (column.isEmpty()) fvui::abortSilently();
  if (!CheckMasterPassword(QStringLiteral("C"))) fvui::abortSilently();
  if (!fvui::prompter().confirm(windowTitle(), QStringLiteral("Okay to clear this client's ") +
                                                   FormName + QStringLiteral(" password?"))) {
    fvui::abortSilently();
  }
  {
    fvui::WaitCursor wait;
    fvdb::Table& client = ActiveClientRow();
    client.edit();
    client.fieldByName(column).setAsString(QString());
    client.post();
  }
  fvui::prompter().beep();
  fvui::prompter().information(windowTitle(),
                               QStringLiteral("Password has been successfully cleared."));
}

// True if the client has no master password or the right one was typed. Cancelling and a wrong
// entry both give false, but just the wrong entry gets a message. Mode selects the dialog title
// and has no influence on the check.
bool TTaxChild::CheckMasterPassword(const QString& Mode) {
  fvui::prompter().beep();
  fvdb::Table& client = ActiveClientRow();
  const QString stored = client.fieldByName(QStringLiteral("Password")).asString();
  if (fvclients::MasterPasswordBlank(stored)) return true;

  std::unique_ptr<TfmGetPasswordDlg> own;
  TfmGetPasswordDlg* dialog = fmGetPasswordDlg;
  if (!dialog) {
    own = std::make_unique<TfmGetPasswordDlg>();
    dialog = own.get();
  }
  dialog->setProperty("HelpContext", 5228);  // passwords
  // Another Mode leaves the title as it was, which in a shared dialog may be that of an earlier
  // call.
  if (Mode == QLatin1String("C"))
    dialog->SetTitle(FormName + QStringLiteral(": Clear Password"));
  else if (Mode == QLatin1String("U"))
    dialog->SetTitle(QStringLiteral("Unlock Form ") + FormName);
  else if (Mode == QLatin1String("L"))
    dialog->SetTitle(QStringLiteral("Lock Form ") + FormName);
  dialog->GroupBox1->setTitle(QStringLiteral(" ") + ClientId +
                              QStringLiteral(": Master Password Required "));
  if (dialog->Execute() != QDialog::Accepted) return false;
  // The text has to be taken before the box is emptied; emptying it keeps a shared dialog from
  // opening with the last entry.
  const QString typed = dialog->EnteredPassword();
  dialog->Password->clear();
  // The client window's own check: a verifier, or an earlier release's scrambled value.
  const QString id = client.fieldByName(QStringLiteral("Id")).asString();
  // Every result other than Denied passes, so a new value added to MasterCheck would grant access
  // unless it is handled here.
  if (fvclients::CheckMasterPassword(id, typed, stored) != fvclients::MasterCheck::Denied)
    return true;
  fvui::prompter().message(fvui::MessageKind::Error, QStringLiteral("Incorrect Master Password"),
                           QStringLiteral("Access denied!"));
  return false;
}

// LockedForms holds one character per form, "1" for locked. With "0100" the form in row 1 is
// locked, row 0 is not, and row 5 lies past the end and counts as unlocked. An unknown name or a
// failed read also gives unlocked. ChangeFormLock writes at Tag(), so tags and catalog rows must
// stay the same numbers.
bool TTaxChild::IsFormLocked(const QString& AFormName) {
  const int row = FormCatalogIndexOfName(AFormName);
  if (row < 0) return false;
  try {
    const QString locked = ActiveClientRow().fieldByName(QStringLiteral("LockedForms")).asString();
    return row < locked.size() && locked.at(row) == QLatin1Char('1');
  } catch (const std::exception&) {
    return false;
  }
}

void TTaxChild::ChangeFormLock(bool Unlock) {
  // The lock is written further down without another check, so abortSilently has to leave the
  // method here.
  if (!CheckMasterPassword(Unlock ? QStringLiteral("U") : QStringLiteral("L")))
    fvui::abortSilently();
  const int tag = Tag();
  if (tag < 0 || tag >= 64) return;
  fvdb::Table& client = ActiveClientRow();
  QString locked = client.fieldByName(QStringLiteral("LockedForms")).asString();
  // A short or empty value is filled with "0" up to 64 characters, so any tag from 0 to 63 has a
  // position to write to. "01" keeps its two characters and gains 62 zeros; the forms added this
  // way are unlocked.
  if (locked.size() < 64) locked = locked.leftJustified(64, QLatin1Char('0'));
  locked[tag] = Unlock ? QLatin1Char('0') : QLatin1Char('1');
  client.edit();
  client.fieldByName(QStringLiteral("LockedForms")).setAsString(locked);
  client.post();
}
