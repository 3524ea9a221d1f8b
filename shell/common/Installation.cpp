// The installation's entries (see Installation.h).
#include "shell/common/Installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>

#include "shell/common/ShellLnk.h"

namespace fvinstall {

QString InstallationRecordFile(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("fv2015-installation.desktop"));
}

QString ThisMachine() {
  // The same files, in the same order, as the installation reads them.
  for (const char* name : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    QFile file{QString::fromLatin1(name)};
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Trimming removes the line's newline, which would spoil the comparison with the record's key;
    // a file with a blank first line counts as missing and the next source is tried.
    const QString id = QString::fromLatin1(file.readLine()).trimmed();
    if (!id.isEmpty()) return id;
  }
  return QSysInfo::machineHostName().trimmed();
}

// Reads the entry as an INI file and sets nothing in it. A file that is missing or has no Name
// gives an empty text, not an error.
QString DesktopEntryName(const QString& file) {
  QSettings entry(file, QSettings::IniFormat);
  entry.beginGroup(QStringLiteral("Desktop Entry"));
  return entry.value(QStringLiteral("Name")).toString().trimmed();
}

// The record's name, if counted, comes first. The list is raw: entries without a Name add empty
// texts, and the same name can appear more than once.
QStringList InstallationEntryNames(const QString& programFolder, const QStringList& entryFolders) {
  QStringList names;
  const QString record = InstallationRecordFile(programFolder);
  if (QFileInfo(record).isFile()) {
    QSettings entry(record, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    const QString machine = entry.value(QLatin1String(kMachineKey)).toString().trimmed();
    // A program folder reached from another machine is not that machine's installation.
    if (machine.isEmpty() || machine == ThisMachine()) names << DesktopEntryName(record);
  }
  for (const QString& folder : entryFolders) {
    // Looks at readable files directly in the folder, not in its subfolders; a folder that does
    // not exist adds nothing.
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable);
    while (it.hasNext()) names << DesktopEntryName(it.next());
  }
  return names;
}

bool WriteWorkstationEntry(const QString& folder, const QString& setupProgram) {
  // The folder must be made first, since CreateShellLink refuses a link whose folder does not
  // exist; mkpath also succeeds when it is already there.
  if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
  // Made absolute because the entry is started later from elsewhere, where a relative path would
  // point to another place.
  const QString target = QFileInfo(setupProgram).absoluteFilePath();
  // The file name is fixed, so a second call replaces the earlier entry. Its ".desktop" ending
  // lets InstallationEntryNames find it when this folder is among those searched.
  return CreateShellLink(QLatin1String(kWorkstationInstallationName), target,
                         QFileInfo(target).absolutePath(), QString(), QString(),
                         QDir(folder).filePath(QLatin1String(kWorkstationEntryFile)), 0);
}

}  // namespace fvinstall
