// The folders the filing runs write their files into, as the runs keep them: each run's options
// dialog stores the folder it was last given under its own setting of the settings key (section
// "Efile\FV2015"), its default being the program's work folder of that kind. A run killed while
// it writes leaves its private new copy (core/vexmo/PrivateCopies.h, every TIN of the run) in
// that folder; the start-up sweep visits every folder listed here, the chosen ones included.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fvsettings {
class SettingsStore;
}

namespace efile {

// The settings section of the filing runs' folders.
inline constexpr const char* kFilingFolderSection = "Efile\\FV2015";

// One run's folder setting: its value name, the work folder it falls back to, and the names of
// the files the run writes there (wildcards).
struct TFilingFolderSetting {
  const char* Value;
  QString (*DefaultFolder)();
  QStringList NamePatterns;
};

// The IRS transmittal (IRSTAX), the SSA wage file (W2REPORT), the SSA wage correction file
// (W2REPORT of the W-2c run) and the AIR transmittals.
inline constexpr const char* kIrsFolderValue = "IRSTAXDIR";
inline constexpr const char* kW2FolderValue = "W2REPORTDIR";
inline constexpr const char* kW2cFolderValue = "W2CREPORTDIR";
// The health-coverage (AIR) transmittals and their manifests.
inline constexpr const char* kAirFolderValue = "AIRTAXDIR";
const std::vector<TFilingFolderSetting>& FilingFolderSettings();

// A folder and the file names to look for in it.
struct TFilingFolder {
  QString Folder;
  QStringList NamePatterns;
};
// Every folder of the runs, the work folders and the folders stored in `settings`, each folder
// once (absolute, existing), with the names of every run that writes there.
std::vector<TFilingFolder> FilingFolders(fvsettings::SettingsStore* settings);

}  // namespace efile
