// The per-user settings key "FORMVALE": one INI file in the user's configuration folder, used
// the way the system used its registry key. Sections are sub-keys and nest with "\"
// ("Printer\FV2015" is the sub-key "FV2015" of "Printer"); values are strings (Booleans "1"/"0",
// integers in decimal) except the typed 32-bit values some components keep ("Tips").
// Writes are on disk when they return (see IniFile); use IniFile::Batch for a group.
// The file is readable by its owner only. Nothing is ever deleted but single named values.
#pragma once

#include "platform/settings/IniFile.h"

namespace fvsettings {

class SettingsStore : public IniFile {
 public:
  // <user configuration folder>/FORMVALE/FORMVALE.ini
  static QString defaultPath();

  SettingsStore();
  explicit SettingsStore(const QString& path);

  // True when the section holds values, was created empty, or has sub-sections (a registry key
  // exists when any key below it exists) - as opposed to a section never written.
  bool sectionExists(const QString& section) const override;
  // The names of the sections directly below section ("" for the top level), file order.
  QStringList subSectionNames(const QString& section) const;

 protected:
  // "\Printer\\FV2015\" and "Printer\FV2015" name the same section.
  QString normalizeSection(const QString& section) const override;
};

}  // namespace fvsettings
