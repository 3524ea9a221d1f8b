// The shared services of the form windows as a form window calls them: each takes the
// TTaxChild and hands the service the window's database, return table, form and client.
// (The services themselves live in FormFiles, ReturnImport, LocateFilers, RecipientAddress,
// RegisterReport and ReportPrompts and run without a window.)
#pragma once

#include <QString>
#include <QStringList>

#include "taxchild/FormFiles.h"
#include "taxchild/FormServices.h"

class TTaxChild;

// The window as the services see it (null database and table while no data module exists).
TFormServiceContext FormServiceContextOf(TTaxChild& window);

// File > Import > Another Client: OK in the picker runs this with tbFetchClient on the chosen
// client; its password of this form is asked through the main window when set.
int ImportOtherClientReturns(TTaxChild& window);
// The writers over the window's main table.
taxfiles::TWriteCounts WriteExportFile(TTaxChild& window, const QString& FileName,
                                       const QStringList& Fields, bool IncludeHeader,
                                       const taxfiles::TExportOptions& Options);
taxfiles::TWriteCounts WriteBackupFile(TTaxChild& window, const QString& FileName,
                                       const QStringList& Fields);
// File > Restore: the restore dialog (PrepareRestoreDialog's filters and folder), then the
// chosen backup file restored for the active client in one transaction; a bad file shows its
// "Import failed!" box. Returns the number restored (0 when cancelled or failed).
int RestoreReturns(TTaxChild& window, bool RealTimeMode, const QString& ClientBackupFolder,
                   const QString& PMailFolder);
// Tools > Locate Filers: the search for the TIN of the current return.
void LocateFilersByTIN(TTaxChild& window, const QString& TIN);
// The recipient block of the current return into RecipientAddress.
void BuildRecipientAddress(TTaxChild& window, bool OmitApartment, bool ApartmentOnStreet);
