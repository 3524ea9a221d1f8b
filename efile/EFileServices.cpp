// The e-file subsystem's registrations with the main window.
#include "efile/EFileServices.h"

#include "core/vexmo/Messages.h"
#include "efile/AppendDialog.h"
#include "efile/MagBase.h"
#include "shell/ModuleMenu.h"

void ManageIrsTransmittal(const QString& folder) {
  TMagBase writer;
  writer.SetManageMode(true);
  writer.SetFileName(folder);
  writer.OnExisting = ExistingTransmittalHandler();
  try {
    writer.Open();  // the dialog alone; it ends when the dialog is closed
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
}

void RegisterEFileServices() {
  TModuleMenu::SetTransmittalManager([](TTransmittalKind kind, const QString& folder) {
    if (kind == TTransmittalKind::Irs) ManageIrsTransmittal(folder);
  });
}
