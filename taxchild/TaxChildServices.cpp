// The shared services bound to a form window. See TaxChildServices.h.
#include "taxchild/TaxChildServices.h"

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "taxchild/LocateFilers.h"
#include "taxchild/RecipientAddress.h"
#include "taxchild/ReturnImport.h"
#include "taxchild/TaxChild.h"

TFormServiceContext FormServiceContextOf(TTaxChild& window) {
  TFormServiceContext c;
  c.Db = FVDM ? &FVDM->ZADOVeroDoreBase : nullptr;
  c.Table = window.MainTable();
  c.Tag = window.Tag();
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
  const fvdb::Field* password =
      column.isEmpty() ? nullptr : window.tbFetchClient->findField(column);
  const QString stored = password ? password->asString() : QString();
  if (fvMain && !stored.isEmpty())
    import.CheckPassword = [=] {
      fvMain->CheckClientPassword(form.Tag, stored, import.SourceClientId);
};
TRollForwardAviMonitor monitor(
    0, QStringLiteral("Importing %1 Information").arg(import.SourceClientId));
import.Monitor = &monitor;
import.Importing = &window.Importing;
return ImportOtherClientReturns(form, import);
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

void LocateFilersByTIN(TTaxChild& window, const QString& TIN) {
  if (!FVDM) return;
  const TFormServiceContext form = FormServiceContextOf(window);
  LocateFilersByTIN(FVDM->ZADOVeroDoreBase, TIN, form.RecipientNoun);
}

void BuildRecipientAddress(TTaxChild& window, bool OmitApartment, bool ApartmentOnStreet) {
  if (fvdb::Dataset* ds = window.MainDataSet())
    BuildRecipientAddress(ReturnColumnsOf(*ds), OmitApartment, ApartmentOnStreet);
}
