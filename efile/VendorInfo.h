// The software vendor block of the IRS transmitter record: the maker of this program, the same
// for every file it writes (not the user's data).
#pragma once

namespace fvvendor {
inline constexpr const char* kName = "FORMVALE SOFTWARE";
inline constexpr const char* kAddress = "100 MAIN STREET";
inline constexpr const char* kCity = "SPRINGFIELD";
inline constexpr const char* kState = "IL";
inline constexpr const char* kZip = "627010000";
inline constexpr const char* kContact = "FORMVALE SUPPORT";
inline constexpr const char* kPhone = "2175550100";
}  // namespace fvvendor

#include <QString>

namespace fvvendor {
// The code the SSA assigned to the maker of this program when the installation names none.
inline constexpr const char* kSsaSoftwareVendorCode = "1015";
// The installation section and value that hold the SSA software vendor code (in the program
// folder's ADS.INI, shared by every user of the installation).
inline constexpr const char* kInstallationSection = "Efile";
inline constexpr const char* kSsaSoftwareVendorCodeValue = "SsaSoftwareVendorCode";
// The SSA software vendor code written as it stands to every wage file (RA 20-23) and
// correction file (RCA 21-24): the installation setting, kSsaSoftwareVendorCode when it is
// missing or blank. `adsIniPath` empty: the running program's ADS.INI.
QString SsaSoftwareVendorCode(const QString& adsIniPath = QString());
}  // namespace fvvendor
