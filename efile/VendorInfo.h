// The software vendor block of the IRS transmitter record (T 518-704) and the SSA software
// vendor code of the wage files: the maker of this program, the same for every file an
// installation writes (not the user's data). Neither is shipped with the program: both are
// settings of the installation that the maker supplies.
#pragma once

#include <QString>
#include <QStringList>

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

// The vendor block of the IRS transmitter record: the maker's name, street address, city,
// state, ZIP code (with its extension), contact name and telephone number, each a value of the
// installation section ("VendorName" ... "VendorPhone"). With all seven set the T record says
// "V" (software from a vendor) and carries them upper-cased; with any missing it says "I" (the
// only indicator whose vendor fields are blank in Publication 1220) and the e-file run tells
// the user what is missing and where it comes from.
struct TFireVendor {
  QString Name, Address, City, State, Zip, Contact, Phone;
  // The captions of the values not set, in record order.
  QStringList Missing() const;
  bool IsComplete() const { return Missing().isEmpty(); }
};
// The ADS.INI values of the vendor block, in record order.
inline constexpr const char* kFireVendorValues[] = {"VendorName",  "VendorAddress", "VendorCity",
                                                     "VendorState", "VendorZip",     "VendorContact",
                                                     "VendorPhone"};
// The installation's vendor block; `adsIniPath` empty: the running program's ADS.INI.
TFireVendor FireVendor(const QString& adsIniPath = QString());
// The notice of an e-file run whose vendor block is not set: what is missing, what the file
// says instead, where the values come from and where they are entered.
QString FireVendorMissingText(const TFireVendor& vendor);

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
