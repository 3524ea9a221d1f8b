// What the e-file subsystem registers with the main window at program start: the filer list of
// the "View/Delete Filers from a Transmittal" command for the IRS transmittal (a bare writer in
// manage mode over the existing-transmittal dialog), the transmittal viewer of "Prepare IRS
// Transmittal 4804...", the extension-of-time window of the client list and the item that sets
// the installation's SSA software vendor code.
#pragma once

#include <QString>

// Registers the services above; called once from main() before the main window starts.
void RegisterEFileServices();
// The IRS filer list of a folder's "IRSTAX": shows its payer groups and deletes the chosen one.
void ManageIrsTransmittal(const QString& folder);
