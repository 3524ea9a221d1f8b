// FICA arithmetic of a Form W-2 (see W2Fica.h).
#include "forms/w2/W2Fica.h"

#include <cmath>
#include <initializer_list>

namespace w2fica {

namespace {

bool W2FicaCodeIn(const QString& code, std::initializer_list<const char*> set) {
  const QString c = code.trimmed();
  for (const char* s : set)
    if (c == QLatin1String(s)) return true;
  return false;
}

}  // namespace

bool IsDeferredCompensationCode(const QString& code) {
  return W2FicaCodeIn(code, {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE"});
}
bool IsRothCode(const QString& code) { return W2FicaCodeIn(code, {"AA", "BB", "EE"}); }
bool IsCodeH(const QString& code) { return W2FicaCodeIn(code, {"H"}); }
bool IsRetirementDeferralCode(const QString& code) {
  return W2FicaCodeIn(code, {"D", "E", "F", "H", "S"});
}

// stored() counts ten-thousandths. 12.345 is 123450; adding 50 and dividing by 100 gives 1235
// whole cents, that is 12.35.
Currency RoundWages(Currency amount) {
  // trunc(amount / 0.01 + 0.5) * 0.01, exactly on the ten-thousandths.
  const qint64 cents = (amount.stored() + 50) / 100;
  return Currency::fromStored(cents * 100);
}

// 0.125 makes 12.5 cents and rounds to 0.12, while 0.375 makes 37.5 and rounds to 0.38.
Currency RoundTax(long double product) {
  // The default rounding mode rounds an exact half to the even whole number.
  const long double cents = std::nearbyint(product * 100.0L);
  return Currency::fromStored(static_cast<qint64>(cents) * 100);
}

namespace {

long double W2FicaExtended(Currency c) {
  return static_cast<long double>(c.stored()) / static_cast<long double>(Currency::kScale);
}

}  // namespace

// The totals overlap: an amount under AA enters both Sum and RothTotal, and the caller subtracts
// it again.
TDeferredSum SumDeferredCompensation(const TFicaReturn& r) {
  TDeferredSum s;
  for (int i = 0; i < 4; ++i) {
    if (IsDeferredCompensationCode(r.Codes[i])) s.Sum += r.Amounts[i];
    if (IsCodeH(r.Codes[i])) s.CodeHTotal += r.Amounts[i];
    if (IsRothCode(r.Codes[i])) s.RothTotal += r.Amounts[i];
  }
  return s;
}

bool ComputeFICAWages(TFicaReturn& r, const QString& employerType) {
  // Tips stay as they are; only the two wage boxes are zeroed.
  if (r.NSF) {
    r.SSWages = Currency();
    r.MDWages = Currency();
    return false;
  }
  const TDeferredSum d = SumDeferredCompensation(r);
  // With wages of 50,000, D 2,000 and AA 1,000, this is 50,000 + 3,000 - 0 - 1,000 = 52,000.
  const Currency base = r.Wages + d.Sum - d.CodeHTotal - d.RothTotal;
  // The cap applies before tips come off: a base of 120,000 with tips of 1,000 gives 118,500 -
  // 1,000 = 117,500. Medicare wages keep the full 120,000.
  Currency ss = base < kWageBase ? base : kWageBase;
  ss -= r.SSTips;
  bool floored = false;
  if (ss < Currency() && r.SSTips > Currency()) {
    ss = Currency();
    floored = true;
  }
  r.SSWages = RoundWages(ss);
  r.MDWages = RoundWages(base);
  if (employerType.trimmed() == QLatin1String("H")) {
    // A total of exactly 1,900 is still zeroed. Medicare wages are tested separately.
    if (r.SSWages + r.SSTips <= kHouseholdThreshold) {
      r.SSWages = Currency();
      r.SSTips = Currency();
    }
    if (r.MDWages <= kHouseholdThreshold) r.MDWages = Currency();
  }
  return floored;
}

Currency SocialSecurityTax(Currency ssWages, Currency ssTips) {
  return RoundTax(W2FicaExtended(ssWages + ssTips) * kSocialSecurityRate);
}

Currency MedicareTax(Currency mdWages) {
  Currency tax = RoundTax(W2FicaExtended(mdWages) * kMedicareRate);
  // Only the excess is taxed again, and each part is rounded by itself: 250,000 gives 3,625.00 +
  // 450.00 = 4,075.00.
  if (mdWages > kAdditionalMedicareThreshold)
    tax += RoundTax(W2FicaExtended(mdWages - kAdditionalMedicareThreshold) *
                    kAdditionalMedicareRate);
  return tax;
}

}  // namespace w2fica
