// The client list's Delete action: refused while any run works on the client, asks for the
// master password of a protected client and for confirmation, then removes everything of the
// client in one transaction (ClientDelete.h).
#include <QApplication>
#include <QCoreApplication>

#include "clients/ClientDelete.h"
#include "clients/LocCli.h"
#include "clients/MasterPassword.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"

namespace {

bool DeleteEditing(const fvdb::Dataset& ds) {
  return ds.state() == fvdb::DatasetState::Edit || ds.state() == fvdb::DatasetState::Insert;
}

// Asks for a master password with the shared prompt (or one of its own when there is none).
// Cancel ends silently; the typed text otherwise.
QString AskPassword(const QString& title) {
  std::unique_ptr<TfmGetPasswordDlg> own;
  TfmGetPasswordDlg* dialog = fmGetPasswordDlg;
  if (!dialog) {
    own = std::make_unique<TfmGetPasswordDlg>();
    dialog = own.get();
  }
  if (!title.isEmpty()) dialog->SetTitle(title);
  dialog->setProperty("HelpContext", 5228);  // passwords
  if (dialog->Execute() != QDialog::Accepted) fvui::abortSilently();
  return dialog->EnteredPassword();
}

}  // namespace

void TfvLocateClient::ActionDeleteClientExecute() {
  fvdb::Table& dm = FVDM->Client;
  const auto cleanUp = [&] {
    try {
      if (DeleteEditing(Client)) Client.cancel();
      if (DeleteEditing(dm)) dm.cancel();
      Client.refresh();
      if (dm.active()) dm.refresh();
    } catch (const std::exception&) {
    }
    QApplication::restoreOverrideCursor();
  };
  QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  try {
    // 1. The edit takes the row's lock: a row another run holds ends the deletion here.
    Client.refresh();
    if (Client.isEmpty()) fvui::abortSilently();
    Client.edit();
    // 2.
    const QString id = RowText("Id").trimmed();
    if (id.isEmpty())
      Vexmo::ErrorAbort(QStringLiteral(
          "Unable to delete this client!\r\nThere is a problem with the Client ID."));
    if (id == ActiveClientId.trimmed()) Vexmo::ErrorAbortResFmt(1009, {id, QStringLiteral("THIS")});
    // 3.
    const QString users = ListClientStations(id);
    const int n = CountClientStations(id);
    if (n == 1) Vexmo::ErrorAbortResFmt(1009, {id, Vexmo::Possessive(users)});
    if (n > 1) Vexmo::ErrorAbortResFmt(1053, {id, users});
    // 4.
    const QString description =
        QStringLiteral("Client ") + id + QStringLiteral(": ") + RowText("Name1");
    // 5.
    const QString stored = RowText("Password");
    if (!fvclients::MasterPasswordBlank(stored)) {
      const QString typed = AskPassword(QString());
      if (fvclients::CheckMasterPassword(id, typed, stored) == fvclients::MasterCheck::Denied)
        Vexmo::ErrorAbortRes(505);
    }
    // 6.
    if (!Vexmo::ConfirmDelete(description)) fvui::abortSilently();
    // 7.
    QCoreApplication::processEvents();
    QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    // 8, 9: one transaction for all of it.
    Client.cancel();
    fvclients::DeleteClientData(*FVDM, id);
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  UpdateActions();
  UpdateHints();
}
