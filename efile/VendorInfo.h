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
// The SSA software vendor code of the installation: the four-character code the SSA assigns to
// the maker of the filing software, written as it stands to every wage file (RA 20-23) and
// correction file (RCA 21-24). It is not shipped with the program: the installation enters it
// (Module > "SSA Software Vendor Code..."), and a wage or correction run without one stops
// before anything is written. The EFW2 and EFW2C layouts allow blanks there only for software
// that is not off-the-shelf, and the files say off-the-shelf (software code "99").
//
// The installation section and value that hold it (in the program folder's ADS.INI, shared by
// every user of the installation).
inline constexpr const char* kInstallationSection = "Efile";
inline constexpr const char* kSsaSoftwareVendorCodeValue = "SsaSoftwareVendorCode";
// The menu item that sets it, named in the run's refusal.
inline constexpr const char* kSsaVendorCodeItem = "SSA Software Vendor Code...";

// The installation's code, empty when none is set. `adsIniPath` empty: the running program's
// ADS.INI.
QString SsaSoftwareVendorCode(const QString& adsIniPath = QString());
// Whether `code` can be written as the code: four letters or digits.
bool IsSsaSoftwareVendorCode(const QString& code);
// Stores `code` (upper-cased; empty removes the setting). False when ADS.INI cannot be written.
bool SetSsaSoftwareVendorCode(const QString& code, const QString& adsIniPath = QString());
// Stops a wage or correction run (an error box, then a silent abort) when the installation has
// no valid code, saying where to enter it; `fileKind` names the file ("wage file").
void RequireSsaSoftwareVendorCode(const QString& fileKind);
// Module > "SSA Software Vendor Code...": asks for the code with the stored one as default and
// stores it; a code that is not four letters or digits is refused and nothing changes.
void EnterSsaSoftwareVendorCode();
}  // namespace fvvendor
