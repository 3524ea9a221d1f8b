// Installation: how FV2015 tells that it is installed, and which kind of installation it runs in.
// An installation is known by its entries, each a freedesktop desktop entry named after it:
//   - the installation record that `cmake --install` writes into the program folder
//     ("fv2015-installation.desktop", named "Formvale 2015 Tax Form Preparation"), which names the
//     machine it was installed on: every user who runs the program from that folder on that
//     machine sees it (the server installation);
//   - the entries in the application folders of the user and of the system ($XDG_DATA_HOME and
//     $XDG_DATA_DIRS "applications"): a system's own package, or the workstation entry
//     ("Formvale 2015 Concurrent User Setup") that FVCS2015 writes for a workstation's user of a
//     shared installation.
// Shared with FVCS2015, which writes the workstation entry.
#pragma once

#include <QString>
#include <QStringList>

namespace fvinstall {

// The names the entries carry (compared ignoring case).
inline const char* const kServerInstallationName = "Formvale 2015 Tax Form Preparation";
inline const char* const kWorkstationInstallationName = "Formvale 2015 Concurrent User Setup";

// The installation record's file in the program folder.
QString InstallationRecordFile(const QString& programFolder);
// The key of the record that names the machine it was installed on.
inline const char* const kMachineKey = "X-Formvale-Machine";
// This machine as the record names it: the system's machine id (/etc/machine-id, else
// /var/lib/dbus/machine-id), else the host name.
QString ThisMachine();

// The Name of a desktop entry (its "Desktop Entry" group), or empty when it has none.
QString DesktopEntryName(const QString& file);

// The names of the entries the program counts: the installation record of `programFolder` when
// it names this machine (or no machine), then every entry in `entryFolders`.
QStringList InstallationEntryNames(const QString& programFolder, const QStringList& entryFolders);

// The workstation entry FVCS2015 writes into `folder` (the user's applications folder): it starts
// the set-up program `setupProgram`. False when it could not be written.
bool WriteWorkstationEntry(const QString& folder, const QString& setupProgram);
// Its file name in that folder.
inline const char* const kWorkstationEntryFile = "fvcs2015.desktop";

}  // namespace fvinstall
