// The installation's SSA software vendor code. See VendorInfo.h.
#include "efile/VendorInfo.h"

#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsError.h"
#include "shell/Main.h"

namespace fvvendor {

QString SsaSoftwareVendorCode(const QString& adsIniPath) {
  const QString fallback = QLatin1String(kSsaSoftwareVendorCode);
  const QString path = !adsIniPath.isEmpty() ? adsIniPath : fvMain ? fvMain->AdsIniPath() : QString();
  if (path.isEmpty()) return fallback;
  try {
    const fvsettings::IniFile ads(path);
    const QString code = ads.readString(QLatin1String(kInstallationSection),
                                        QLatin1String(kSsaSoftwareVendorCodeValue));
    return code.trimmed().isEmpty() ? fallback : code;
  } catch (const fvsettings::SettingsError&) {
    return fallback;  // an unreadable ADS.INI stops the start long before a filing run
  }
}

}  // namespace fvvendor
