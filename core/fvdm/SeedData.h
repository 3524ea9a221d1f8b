// The built-in rows the data module puts into an empty current-year database: the FIPS
// country list, the state list (with the Combined Federal/State program codes) and the
// default postal indicia. Pure data, read-only; nothing here touches a database.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace fvdm {

// One record of the built-in state list, in the order the list is seeded.
struct StateSeed {
  const char* id;        // `Id`, two characters
  const char* name;      // `Name`, up to 20 characters
  const char* cfsp;      // `CFSP`, two digits or empty
  const char* fipsCode;  // `FIPSCode`, two digits or empty
};

// The 265 entries "CC Name" in list order (United States not included).
const QStringList& CountryList();

// The 62 state records in list order.
const QVector<StateSeed>& StateList();

// The default indicia row.
struct IndiciaSeed {
  static constexpr bool Active = false;
  static constexpr const char* Line1 = "FIRST-CLASS MAIL";
  static constexpr const char* Line2 = "U.S. POSTAGE";
  static constexpr const char* Line3 = "PAID";
  static constexpr const char* Line4 = "CITY, STATE";
  static constexpr const char* Line5 = "PERMIT NO. XXXXX";
  static constexpr const char* IMBBID = "00";
  static constexpr const char* IMBSID = "700";
  static constexpr int SerialNumber = 1;
};

}  // namespace fvdm
