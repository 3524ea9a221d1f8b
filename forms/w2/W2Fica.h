// FICA of a Form W-2 for reporting year 2015: social security and Medicare wages from box 1,
// box 7 and the box 12 deferrals, and the two taxes, with the year's rates and limits. Pure
// arithmetic on one return's amounts; the window (fmW2) reads and writes its table.
//
// Wages are rounded to the cent with a half cent going up; taxes are formed in extended
// (80-bit) floating point and rounded to the cent with an exact half cent going to the even
// cent, so that results agree to the cent with the figures employers already filed.
//
// What it must never do: round a sum of amounts (sums are exact), or let social security wages
// go below zero when the tips exceed the wage base (the return is reported instead).
#pragma once

#include <QString>

#include "platform/db/Values.h"

namespace w2fica {

using fvdb::Currency;

inline constexpr Currency kWageBase = Currency::fromUnits(118500);
inline constexpr Currency kAdditionalMedicareThreshold = Currency::fromUnits(200000);
inline constexpr Currency kHouseholdThreshold = Currency::fromUnits(1900);
// The rates as the extended values nearest to them.
inline constexpr long double kSocialSecurityRate = 0.062L;
inline constexpr long double kMedicareRate = 0.0145L;
inline constexpr long double kAdditionalMedicareRate = 0.009L;

// Box 12 code sets (a code is trimmed, then compared exactly).
bool IsDeferredCompensationCode(const QString& code);  // D E F G H S Y AA BB EE
bool IsRothCode(const QString& code);                  // AA BB EE
bool IsCodeH(const QString& code);                     // H
bool IsRetirementDeferralCode(const QString& code);    // D E F H S

// Rounding to the cent: wages with a half cent up, taxes from an extended product with an
// exact half cent to the even cent.
Currency RoundWages(Currency amount);
Currency RoundTax(long double product);

// The amounts of one return that FICA reads and writes.
struct TFicaReturn {
  Currency Wages, SSTips;
  bool NSF = false;
  QString Codes[4];
  Currency Amounts[4];
  Currency SSWages, MDWages, SSTax, MDTax;
};

struct TDeferredSum {
  Currency Sum, CodeHTotal, RothTotal;
};
TDeferredSum SumDeferredCompensation(const TFicaReturn& r);

// Boxes 3 and 5 (and, for a household employer, box 7) from box 1, box 7 and box 12.
// employerType: the client's one-letter employment code ("H" household). Returns true when the
// tips exceeded the wage base and social security wages were held at zero.
bool ComputeFICAWages(TFicaReturn& r, const QString& employerType);
// The taxes of the wages as they stand.
Currency SocialSecurityTax(Currency ssWages, Currency ssTips);
Currency MedicareTax(Currency mdWages);

}  // namespace w2fica
