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

namespace fvvendor {
// The code the SSA assigned to the maker of this program, written to every wage file (RA 20-23).
inline constexpr const char* kSsaSoftwareVendorCode = "1015";
}  // namespace fvvendor
