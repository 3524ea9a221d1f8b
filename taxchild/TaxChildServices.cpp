// The shared services bound to a form window. See TaxChildServices.h.
#include "taxchild/TaxChildServices.h"

#include <QFileDialog>
#include <QFileInfo>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/report/Prompts.h"
#include "shell/Main.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/LocateFilers.h"
#include "taxchild/RecipientAddress.h"
#include "taxchild/ReturnImport.h"
#include "taxchild/TaxChild.h"

// Adapts a form window to services that run without one. FormServiceContextOf copies what they
// need from the window into a context, and the other functions build a fresh context per call, so
// each sees the window as it is at that moment. Import and restore also point at or set the
// window's Importing flag and turn bad-data exceptions into message boxes, returning 0. Calls that
// repeat the function's own name go to the overload taking a context or database, not back here.
TFormServiceContext FormServiceContextOf(TTaxChild& window) {
  TFormServiceContext c;
  c.Db = FVDM ? &FVDM->ZADOVeroDoreBase : nullptr;
  c.Table = window.MainTable();
  c.Tag = window.Tag();
  // A window without a client of its own works on the active client.
  c.ClientId = window.ClientId.isEmpty() ? ActiveClientId : window.ClientId;
  c.TypeOfReturn = window.TypeOfReturn;
  if (!window.RecipientNoun.isEmpty()) c.RecipientNoun = window.RecipientNoun;
  c.Caption = window.windowTitle();
  return c;
}

int ImportOtherClientReturns(TTaxChild& window) {
  if (!window.tbFetchClient) return 0;
  const TFormServiceContext form = FormServiceContextOf(window);
  TOtherClientImport import;
  import.SourceClientId = window.tbFetchClient->fieldByName(QStringLiteral("Id")).asString();
  const QString column = TfvMain::FormPasswordColumn(form.Tag);
  // A form without a password column, a missing field and an empty password all end as an empty
  // `stored`, and then no check is set.
  const fvdb::Field* password =
      column.isEmpty() ? nullptr : window.tbFetchClient->findField(column);
  const QString stored = password ? password->asString() : QString();
  if (fvMain && !stored.isEmpty())
    import.CheckPassword = [=] {
      // Captured by value: the lambda holds its own copy of `import`, taken before CheckPassword,
      // Monitor and Importing are set.
      fvMain->CheckClientPassword(form.Tag, stored, import.SourceClientId);
};
TRollForwardAviMonitor monitor(
    0, QStringLiteral("Importing %1 Information").arg(import.SourceClientId));
import.Monitor = &monitor;
import.Importing = &window.Importing;
try {
  return ImportOtherClientReturns(form, import);
} catch (const EBadImportData& e) {
  ShowBadImportData(QStringLiteral("Client \"%1\"").arg(import.SourceClientId), e);
}
return 0;
}

taxfiles::TWriteCounts WriteExportFile(TTaxChild& window, const QString& FileName,
                                       const QStringList& Fields, bool IncludeHeader,
                                       const taxfiles::TExportOptions& Options) {
  TRollForwardAviMonitor monitor(1, QStringLiteral("Exporting..."));
  return taxfiles::WriteExportFile(FormServiceContextOf(window), FileName, Fields, IncludeHeader,
                                   Options, &monitor);
}

taxfiles::TWriteCounts WriteBackupFile(TTaxChild& window, const QString& FileName,
                                       const QStringList& Fields) {
  TRollForwardAviMonitor monitor(3, QString());
  return taxfiles::WriteBackupFile(FormServiceContextOf(window), FileName, Fields, &monitor);
}

int RestoreReturns(TTaxChild& window, bool RealTimeMode, const QString& ClientBackupFolder,
                   const QString& PMailFolder) {
  const TFormServiceContext form = FormServiceContextOf(window);
  const taxfiles::TRestoreDialogSetup setup =
      taxfiles::PrepareRestoreDialog(form, RealTimeMode, ClientBackupFolder, PMailFolder);
  QFileDialog dialog(&window, QStringLiteral("Restore"), setup.InitialFolder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = setup.NameFilters();
  dialog.setNameFilters(filters);
  // FilterIndex counts from 1, so 1 picks filters.at(0); an index out of range leaves the dialog's
  // own choice.
  if (setup.FilterIndex >= 1 && setup.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters.at(setup.FilterIndex - 1));
  if (fvreport::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return 0;
  const QString file = dialog.selectedFiles().first();
  // Set only after a file is chosen, so a cancelled dialog never touches it. Each way out below
  // clears it, and does so before a message box opens.
  window.Importing = true;
  try {
    // Declared inside the try, so the monitor is already destroyed when a handler shows its box.
    TRollForwardAviMonitor monitor(0, QString());
    const int restored = taxfiles::RestoreBackupFile(form, file, false, &monitor);
    window.Importing = false;
    return restored;
  } catch (const EBadImportFile&) {
    window.Importing = false;
    ShowBadImportFile(QFileInfo(file).fileName(), form.FormName());
  } catch (const EBadImportData& e) {
    window.Importing = false;
    ShowBadImportData(QFileInfo(file).fileName(), e);
  } catch (...) {
    // Other exceptions are not handled here; the flag is cleared and they go on to the caller.
    window.Importing = false;
    throw;
  }
  return 0;
}

void LocateFilersByTIN(TTaxChild& window, const QString& TIN) {
  // The database is passed by reference below, so a data module must exist first.
  if (!FVDM) return;
  const TFormServiceContext form = FormServiceContextOf(window);
  LocateFilersByTIN(FVDM->ZADOVeroDoreBase, TIN, form.RecipientNoun);
}

void BuildRecipientAddress(TTaxChild& window, bool OmitApartment, bool ApartmentOnStreet) {
  if (fvdb::Dataset* ds = window.MainDataSet())
    BuildRecipientAddress(ReturnColumnsOf(*ds), OmitApartment, ApartmentOnStreet);
}
