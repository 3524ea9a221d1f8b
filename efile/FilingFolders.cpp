// The filing runs' folders (see FilingFolders.h).
#include "efile/FilingFolders.h"

#include <QDir>
#include <QFileInfo>

#include "platform/settings/SettingsStore.h"
#include "shell/Main.h"

namespace efile {

const std::vector<TFilingFolderSetting>& FilingFolderSettings() {
  static const std::vector<TFilingFolderSetting> settings = {
      {kIrsFolderValue, [] { return ::IrsFolder; }, {QStringLiteral("IRSTAX*")}},
      {kW2FolderValue, [] { return ::SsaW2Folder; }, {QStringLiteral("W2REPORT*")}},
      {kW2cFolderValue, [] { return ::SsaW2cFolder; }, {QStringLiteral("W2REPORT*")}},
      {kAirFolderValue, [] { return ::AirFolder; }, {QStringLiteral("*.xml")}},
  };
  return settings;
}

std::vector<TFilingFolder> FilingFolders(fvsettings::SettingsStore* settings) {
  std::vector<TFilingFolder> folders;
  auto add = [&folders](const QString& folder, const QStringList& patterns) {
    if (folder.trimmed().isEmpty()) return;
    const QFileInfo info(folder);
    if (!info.isDir()) return;
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    for (TFilingFolder& f : folders) {
      if (f.Folder != path) continue;
      for (const QString& p : patterns)
        if (!f.NamePatterns.contains(p)) f.NamePatterns << p;
      return;
    }
    folders.push_back({path, patterns});
  };
  for (const TFilingFolderSetting& s : FilingFolderSettings()) {
    add(s.DefaultFolder(), s.NamePatterns);
    if (settings)
      add(settings->readString(QLatin1String(kFilingFolderSection), QLatin1String(s.Value)),
          s.NamePatterns);
  }
  return folders;
}

}  // namespace efile
