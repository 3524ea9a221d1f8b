// The e-file subsystem's registrations with the main window: the filer list of a transmittal,
// the transmittal viewer of "Prepare IRS Transmittal 4804...", the transmitter window, the
// client list's extension-of-time window and Module > "SSA Software Vendor Code...".
#include "efile/EFileServices.h"

#include <QDir>

#include "clients/ClientReports.h"
#include "core/vexmo/Messages.h"
#include "efile/AppendDialog.h"
#include "efile/ExtOfTime.h"
#include "efile/Form4419Options.h"
#include "efile/MagBase.h"
#include "efile/MagViewerForm.h"
#include "efile/MagW2Dialogs.h"
#include "efile/MagW2c.h"
#include "efile/TransmitterInfo.h"
#include "efile/VendorInfo.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "shell/ModuleMenu.h"

void ManageIrsTransmittal(const QString& folder) {
  TMagBase writer;
  writer.SetManageMode(true);
  writer.SetFileName(folder);
  writer.OnExisting = ExistingTransmittalHandler();
  writer.OnScanProgress = ScanWaitHandler();
  writer.OnCannotCreate = CannotCreateHandler();
  try {
    writer.Open();  // the dialog alone; it ends when the dialog is closed
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
}

// The employer list of an SSA wage file, from which employers can be deleted.
void ManageW2Report(const QString& folder) {
  TMagW2 writer;
  writer.SetManageMode(true);
  writer.SetFileName(folder);
  writer.OnExisting = W2ExistingFileHandler();
  writer.OnScanProgress = W2ScanWaitHandler();
  try {
    writer.Open();  // the dialog alone; it ends when the dialog is closed
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
}

// The employer list of an SSA wage correction file, from which employers can be deleted.
void ManageW2cReport(const QString& folder) {
  TMagW2C writer;
  writer.SetManageMode(true);
  writer.SetFileName(folder);
  writer.OnExisting = W2cExistingFileHandler();
  writer.OnScanProgress = W2ScanWaitHandler();
  try {
    writer.Open();  // the dialog alone; it ends when the dialog is closed
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
}

void RegisterEFileServices() {
  TModuleMenu::SetTransmittalManager([](TTransmittalKind kind, const QString& folder) {
    if (kind == TTransmittalKind::Irs) ManageIrsTransmittal(folder);
    if (kind == TTransmittalKind::W2) ManageW2Report(folder);
    if (kind == TTransmittalKind::W2c) ManageW2cReport(folder);
  });
  // "Prepare IRS Transmittal 4804...": the viewer shown again, or opened on a chosen file.
  // Form 4804 prints on the form printer of the configured printer kind.
  TModuleMenu::SetPrepare4804Runner(
      [] { OpenTransmittalViewer(FormPrinterOfConfiguredKind(), QDir::currentPath()); });
  // The client list's "Extension of Time" command (after its transmitter check).
  // "Transmitter / Submitter Information..." and the Edit buttons of the e-file dialogs.
  TModuleMenu::SetTransmitterWindowRunner([](const TTransmitterStart& start) {
    RunTransmitterWindow(start.AtTCC, start.AtCompany, start.AtSubmitter,
                         start.AtSubmitterContact);
  });
  // Module > "SSA Software Vendor Code...": the installation's code for the SSA files.
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleSsaVendorCode"),
                          [] { fvvendor::EnterSsaSoftwareVendorCode(); });
  TClientListReports::SetExtensionOfTimeRunner([] {
    TfmExtensionOfTime dialog(fvMain);
    fvui::prompter().execDialog(dialog);
  });
}
