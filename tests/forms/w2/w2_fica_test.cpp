// FICA of reporting year 2015 as a table of cases typed from the written rules: the wage base
// from box 1 and the box 12 deferrals, the social security cap, tips, the household employer,
// NSF, the wage rounding (half cent up) and the tax rounding (exact half cent to even, a
// product that only reads as a half cent to its nearer side).
#include <gtest/gtest.h>

#include "forms/w2/W2Fica.h"

namespace w2ficatest {
namespace {

using fvdb::Currency;

// The result of parse is dereferenced without a check, so the text must be a well-formed amount.
// It may carry more than two decimals, which the 1000.005 wage case relies on.
Currency M(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// One return going in (wages to employer) and what must come out of it. Amounts stay text so that
// a row reads like the written rules and M() converts them exactly, with no binary floating point
// in between.
struct FicaCase {
  const char* name;
  const char* wages;
  const char* tips;
  const char* code;  // box 12a
  const char* amount;
  // When true both wage bases become zero, yet the tips keep their social security tax: 100.00 of
  // tips still gives 6.20.
  bool nsf;
  // "H" applies the household threshold: 1800.00 gives no FICA wages, while 2000.00 counts in
  // full, not just the part above the threshold.
  const char* employer;
  const char* ssWages, *mdWages, *ssTax, *mdTax, *tipsAfter;
  // The expected return value of ComputeFICAWages: true when tips exceed the cap and the wages
  // would go negative, as 118,500 - 120,000 does.
  bool floored;
};

// With tips, the wages get what the cap leaves: 118,500 - 1,000 = 117,500, and the tax on both
// together is again 7,347.00.
const FicaCase kCases[] = {
    {"deferral D raises the base", "50000.00", "0", "D", "5000.00", false, "R", "55000.00",
     "55000.00", "3410.00", "797.50", "0", false},
    {"the cap on social security wages", "130000.00", "0", "D", "10000.00", false, "R",
     "118500.00", "140000.00", "7347.00", "2030.00", "0", false},
    {"additional Medicare tax", "250000.00", "0", " ", "0", false, "R", "118500.00", "250000.00",
     "7347.00", "4075.00", "0", false},
    {"exact half cent goes to the even cent", "200010.00", "0", " ", "0", false, "R", "118500.00",
     "200010.00", "7347.00", "2900.23", "0", false},
    {"a product that only reads as a half cent", "10.00", "0", " ", "0", false, "R", "10.00",
     "10.00", "0.62", "0.15", "0", false},
    {"Roth AA does not raise the base", "40000.00", "0", "AA", "3000.00", false, "R", "40000.00",
     "40000.00", "2480.00", "580.00", "0", false},
    {"code H does not raise the base", "40000.00", "0", "H", "2000.00", false, "R", "40000.00",
     "40000.00", "2480.00", "580.00", "0", false},
    {"tips come off the capped wages", "120000.00", "1000.00", " ", "0", false, "R", "117500.00",
     "120000.00", "7347.00", "1740.00", "1000.00", false},
    {"household under the threshold", "1800.00", "0", " ", "0", false, "H", "0", "0", "0", "0",
     "0", false},
    {"household over the threshold", "2000.00", "0", " ", "0", false, "H", "2000.00", "2000.00",
     "124.00", "29.00", "0", false},
    {"not subject to FICA keeps its tips taxed", "5000.00", "100.00", " ", "0", true, "R", "0",
     "0", "6.20", "0", "100.00", false},
    {"wages rounded with a half cent up", "1000.005", "0", " ", "0", false, "R", "1000.01",
     "1000.01", "62.00", "14.50", "0", false},
    {"tips above the base hold wages at zero", "130000.00", "120000.00", " ", "0", false, "R",
     "0", "130000.00", "7440.00", "1885.00", "120000.00", true},
};

TEST(W2Fica, CasesOfTheYear) {
  for (const FicaCase& c : kCases) {
    SCOPED_TRACE(c.name);
    w2fica::TFicaReturn r;
    r.Wages = M(c.wages);
    r.SSTips = M(c.tips);
    r.NSF = c.nsf;
    r.Codes[0] = QString::fromLatin1(c.code);
    r.Amounts[0] = M(c.amount);
    // This has to run before the tax checks: it fills SSWages and MDWages in r, which the tax
    // functions take as input.
    const bool floored = w2fica::ComputeFICAWages(r, QString::fromLatin1(c.employer));
    EXPECT_EQ(floored, c.floored);
    // Both sides are formatted to two decimals, so an expected "0" matches "0.00".
    EXPECT_EQ(r.SSWages.toFixed(2), M(c.ssWages).toFixed(2));
    EXPECT_EQ(r.MDWages.toFixed(2), M(c.mdWages).toFixed(2));
    EXPECT_EQ(r.SSTips.toFixed(2), M(c.tipsAfter).toFixed(2));
    EXPECT_EQ(w2fica::SocialSecurityTax(r.SSWages, r.SSTips).toFixed(2), M(c.ssTax).toFixed(2));
    // The two parts are rounded separately: 200,010.00 gives 2,900.14 plus 0.09 on the 10.00 above
    // 200,000, so 2,900.23. Rounding the sum 2,900.235 once would give 2,900.24.
    EXPECT_EQ(w2fica::MedicareTax(r.MDWages).toFixed(2), M(c.mdTax).toFixed(2));
  }
}

TEST(W2Fica, TaxRoundingOfSingleProducts) {
  // Medicare wages 200,010.00: 2,900.145 exactly, to the even cent; 10.00: 0.145 read from an
  // extended product slightly above it.
  EXPECT_EQ(w2fica::RoundTax(200010.0L * w2fica::kMedicareRate).toFixed(2), "2900.14");
  EXPECT_EQ(w2fica::RoundTax(10.0L * w2fica::kMedicareRate).toFixed(2), "0.15");
  // 0.09 is already a whole cent, so rounding must leave it alone.
  EXPECT_EQ(w2fica::RoundTax(10.0L * w2fica::kAdditionalMedicareRate).toFixed(2), "0.09");
}

TEST(W2Fica, CodeSetsAndTheDeferredSum) {
  // The sets, typed from the written table.
  const QStringList deferred = {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE"};
  // These codes are in the deferred set too, so they count in the sum although they do not raise
  // the wage base.
  const QStringList roth = {"AA", "BB", "EE"};
  const QStringList retirement = {"D", "E", "F", "H", "S"};
  // Includes the blank code and codes outside all the sets, so that a wrongly accepted code fails
  // as well as a missing one.
  const QStringList all = {" ", "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M", "N",
                           "P", "Q", "R", "S", "T", "V", "W", "Y", "Z", "AA", "BB", "DD", "EE"};
  for (const QString& c : all) {
    SCOPED_TRACE(c.toStdString());
    EXPECT_EQ(w2fica::IsDeferredCompensationCode(c), deferred.contains(c));
    EXPECT_EQ(w2fica::IsRothCode(c), roth.contains(c));
    EXPECT_EQ(w2fica::IsRetirementDeferralCode(c), retirement.contains(c));
    EXPECT_EQ(w2fica::IsCodeH(c), c == "H");
  }
  EXPECT_TRUE(w2fica::IsDeferredCompensationCode(" D "));  // trimmed
  EXPECT_FALSE(w2fica::IsDeferredCompensationCode("d"));   // exact
  // H and BB count in Sum as well as in their own totals: 100 + 20 + 3 = 123. DD is no deferral,
  // and its large 4000 would show at once if it were added.
  w2fica::TFicaReturn r;
  r.Codes[0] = "D";
  r.Amounts[0] = M("100");
  r.Codes[1] = "H";
  r.Amounts[1] = M("20");
  r.Codes[2] = "BB";
  r.Amounts[2] = M("3");
  r.Codes[3] = "DD";
  r.Amounts[3] = M("4000");
  const w2fica::TDeferredSum s = w2fica::SumDeferredCompensation(r);
  EXPECT_EQ(s.Sum.toFixed(2), "123.00");
  EXPECT_EQ(s.CodeHTotal.toFixed(2), "20.00");
  EXPECT_EQ(s.RothTotal.toFixed(2), "3.00");
}

}  // namespace
}  // namespace w2ficatest
