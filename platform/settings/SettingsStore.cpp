// The per-user settings key as an INI file (see SettingsStore.h).
#include "platform/settings/SettingsStore.h"

#include <QStandardPaths>

namespace fvsettings {

QString SettingsStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/FORMVALE/FORMVALE.ini");
}

SettingsStore::SettingsStore() : SettingsStore(defaultPath()) {}

SettingsStore::SettingsStore(const QString& path) : IniFile(path) { setPrivate(true); }

QString SettingsStore::normalizeSection(const QString& section) const {
  QStringList parts;
  for (const QString& p : section.split(u'\\', Qt::SkipEmptyParts)) {
    const QString t = p.trimmed();
    if (!t.isEmpty()) parts << t;
  }
  return parts.join(u'\\');
}

bool SettingsStore::sectionExists(const QString& section) const {
  const QString s = normalizeSection(section);
  if (document().hasSection(s)) return true;
  const QString prefix = s + u'\\';
  for (const QString& name : document().sectionNames())
    if (s.isEmpty() || normalizeSection(name).startsWith(prefix, Qt::CaseInsensitive)) return true;
  return false;
}

QStringList SettingsStore::subSectionNames(const QString& section) const {
  const QString s = normalizeSection(section);
  const QString prefix = s.isEmpty() ? QString() : s + u'\\';
  QStringList out;
  for (const QString& raw : document().sectionNames()) {
    const QString name = normalizeSection(raw);
    if (name.isEmpty() || !name.startsWith(prefix, Qt::CaseInsensitive) ||
        name.size() == prefix.size())
      continue;
    const QString child = name.mid(prefix.size()).section(u'\\', 0, 0);
    bool seen = false;
    for (const QString& c : out)
      seen = seen || QString::compare(c, child, Qt::CaseInsensitive) == 0;
    if (!seen) out << child;
  }
  return out;
}

}  // namespace fvsettings
