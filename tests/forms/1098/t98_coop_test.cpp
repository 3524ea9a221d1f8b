// Tests of the cooperative-housing rules of Form 1098: the apportionment by shares, days and
// maintenance percentage (with its cent rounding), the equivalent shares of the totals, the
// ownership line, the order of the box 5 lines and the lines the copies cannot hold, and the
// mortgage insurance line.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "forms/1098/T98Coop.h"

namespace t98cooptest {
namespace {

// Checks the cooperative arithmetic and line texts as plain function calls, without opening a
// window. Amounts are typed as text, turned into Currency here and compared again as text with two
// decimals, so an expectation is exact to the cent. The parse result is dereferenced unchecked, so
// a new case needs an amount that parse accepts. The rules build on each other: days give a ratio,
// the ratio gives an amount, and amounts and ownership text become box 5 lines, some of which may
// not fit.
fvdb::Currency Money(const char* text) { return *fvdb::Currency::parse(QString::fromLatin1(text)); }

// The part-year expectations below are worked with dates of 2015 and 365 days; moving the year
// means working them again.
TEST(T98Coop, TheReportingYearHas365Days) {
  EXPECT_EQ(t98::YearStart(), QDate(2015, 1, 1));
  EXPECT_EQ(t98::YearEnd(), QDate(2015, 12, 31));
  EXPECT_EQ(t98::DaysInYear(), 365);
}

// July 1 to December 31 is 31+31+30+31+30+31 = 184 days, one more than the plain difference of the
// dates. A void return gets 0 days, which is what brings its apportioned amounts to zero.
TEST(T98Coop, DaysOccupiedCountBothEndsAndNoneForAVoid) {
  EXPECT_EQ(t98::DaysOccupied(QDate(2015, 1, 1), QDate(2015, 12, 31), false), 365);
  EXPECT_EQ(t98::DaysOccupied(QDate(2015, 7, 1), QDate(2015, 12, 31), false), 184);
  EXPECT_EQ(t98::DaysOccupied(QDate(2015, 3, 3), QDate(2015, 3, 3), false), 1);
  EXPECT_EQ(t98::DaysOccupied(QDate(2015, 1, 1), QDate(2015, 12, 31), true), 0);
}

TEST(T98Coop, ApportionedAmountsFollowSharesDaysAndMaintenance) {
  struct Case {
    const char* what;
    double shares, coopShares;
    QDate from, to;
    bool isVoid;
    double percentage;
    const char* total;
    const char* expected;
  };
  // The ratio is shares / total shares x days / 365 x percentage / 100. For July 1: 100/1000 x
  // 184/365 = 0.050411, and times 10000.00 that is 504.1096, rounded to 504.11. Total shares of 0
  // must give 0.00 instead of a division by zero.
  const Case cases[] = {
      {"a tenth, all year",
       100,
       1000,
       {2015, 1, 1},
       {2015, 12, 31},
       false,
       100,
       "10000.00",
       "1000.00"},
      {"a tenth, July 1 to December 31 (184 days)",
       100,
       1000,
       {2015, 7, 1},
       {2015, 12, 31},
       false,
       100,
       "10000.00",
       "504.11"},
      {"one share of three", 1, 3, {2015, 1, 1}, {2015, 12, 31}, false, 100, "100.00", "33.33"},
      {"half the maintenance",
       100,
       1000,
       {2015, 1, 1},
       {2015, 12, 31},
       false,
       50,
       "10000.00",
       "500.00"},
      {"a void return", 100, 1000, {2015, 1, 1}, {2015, 12, 31}, true, 100, "10000.00", "0.00"},
      {"a client without total shares",
       100,
       0,
       {2015, 1, 1},
       {2015, 12, 31},
       false,
       100,
       "10000.00",
       "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The void flag enters only through the day count; ShareRatio itself is not told of it.
    const double r = t98::ShareRatio(c.shares, c.coopShares,
                                     t98::DaysOccupied(c.from, c.to, c.isVoid), c.percentage);
    EXPECT_EQ(t98::Apportioned(r, Money(c.total)).toFixed(2), c.expected);
  }
}

// Each third of 100.00 is rounded on its own to 33.33, and 3 x 33.33 = 99.99. The missing cent is
// expected: no shareholder's amount depends on the others.
TEST(T98Coop, ThreeEqualShareholdersAreNotAdjustedToTheTotal) {
  fvdb::Currency sum;
  for (int i = 0; i < 3; ++i)
    sum = sum + t98::Apportioned(t98::ShareRatio(1, 3, 365, 100), Money("100.00"));
  EXPECT_EQ(sum.toFixed(2), "99.99");
}

// The first line tells the rounding rule apart: 0.025 would become 0.03 if halves went up, but the
// even cent is 0.02. For 0.035 both rules give 0.04.
TEST(T98Coop, HalfCentsRoundToTheEvenCent) {
  EXPECT_EQ(t98::Apportioned(0.5, Money("0.05")).toFixed(2), "0.02");  // 0.025
  EXPECT_EQ(t98::Apportioned(0.5, Money("0.07")).toFixed(2), "0.04");  // 0.035
}

// The shares are weighted by time and maintenance: 73/365 x 50 x 100 / 100 = 10.
TEST(T98Coop, EquivalentSharesOfTheTotals) {
  EXPECT_DOUBLE_EQ(t98::EquivalentShares(365, 100, 100), 100.0);
  EXPECT_DOUBLE_EQ(t98::EquivalentShares(73, 50, 100), 10.0);
  EXPECT_DOUBLE_EQ(t98::EquivalentShares(365, 100, 0), 0.0);
}

TEST(T98Coop, OwnershipLine) {
  const QDate jan1(2015, 1, 1), dec31(2015, 12, 31);
  struct Case {
    const char* what;
    bool print;
    double coopShares, shares;
    const char* apartment;
    QDate from, to;
    double percentage;
    const char* expected;
  };
  // The dates print as month, day and two-digit year. The last figure is shares x percentage, 25 x
  // 50 % = 12.5, and the half year does not reduce it because the dates already show the period.
  // An apartment of blanks counts as empty, and one missing condition drops the whole line.
  const Case cases[] = {
      {"full year, 100 shares, 100 %", true, 1000, 100, "4B", jan1, dec31, 100,
       "4B 010115-123115 100"},
      {"part of the year, half the maintenance",
       true,
       1000,
       25,
       "12",
       {2015, 7, 1},
       dec31,
       50,
       "12 070115-123115 12.5"},
      {"empty apartment", true, 1000, 100, "  ", jan1, dec31, 100, ""},
      {"client does not print it", false, 1000, 100, "4B", jan1, dec31, 100, ""},
      {"client is no cooperative", true, 0, 100, "4B", jan1, dec31, 100, ""},
      {"return without shares", true, 1000, 0, "4B", jan1, dec31, 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(t98::OwnershipLine(c.print, c.coopShares, c.shares, c.apartment, c.from, c.to,
                                 c.percentage),
              QString::fromLatin1(c.expected));
  }
}

TEST(T98Coop, Box5LinesKeepTheirOrderAndFillTheGaps) {
  struct Case {
    const char* what;
    QStringList typed;
    const char *reTax, *amortization, *reserve;
    const char* ownership;
    QStringList expected;  // the four printed lines
    QStringList overflow;  // beyond the fourth line
  };
  // Typed descriptions come first, trimmed and without the blank ones; then taxes, amortization,
  // capital fund and ownership, where a zero amount or empty text takes no line. In the first case
  // two descriptions and two amounts fill the four lines, so the capital fund becomes the fifth.
  const Case cases[] = {
      {"descriptions 1 and 3, taxes and amortization; the capital fund overflows",
       {"PROPERTY 1", "", " UNIT 3 ", ""},
       "120.00",
       "45.50",
       "10.00",
       "",
       {"PROPERTY 1", "UNIT 3", "R/E TAXES $120.00", "AMORTIZATION $45.50"},
       {"CAPITAL FUND $10.00"}},
      {"a cooperative shareholder without descriptions",
       {"", "", "", ""},
       "1.00",
       "0",
       "2.00",
       "4B 010115-123115 100",
       {"R/E TAXES $1.00", "CAPITAL FUND $2.00", "4B 010115-123115 100", ""},
       {}},
      {"four descriptions push every cooperative line out",
       {"A", "B", "C", "D"},
       "1.00",
       "1234.00",
       "0",
       "4B 010115-123115 100",
       {"A", "B", "C", "D"},
       {"R/E TAXES $1.00", "AMORTIZATION $1,234.00", "4B 010115-123115 100"}},
      {"nothing at all", {"", "", "", ""}, "0", "0", "0", "", {"", "", "", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList lines = t98::Box5Lines(c.typed, Money(c.reTax), Money(c.amortization),
                                             Money(c.reserve), QString::fromLatin1(c.ownership));
    // The result must be padded with empty strings to at least four lines, or this comparison
    // fails on the shorter lists.
    EXPECT_EQ(lines.mid(0, 4), c.expected);
    // The pattern "." keeps only lines with some text, so empty entries after the fourth line
    // would not count as overflow.
    EXPECT_EQ(lines.mid(4).filter(QRegularExpression(".")), c.overflow);
  }
}

// The text bodies print two box 5 lines, one beside the mortgage insurance line: what is left
// out is named (the capital fund and the ownership line of a full cooperative box).
TEST(T98Coop, LinesTheTextBodiesCannotHold) {
  struct Case {
    const char* what;
    QStringList lines;
    bool withMIP;
    QStringList unprinted;
  };
  const QStringList full = {"R/E TAXES $1.00", "AMORTIZATION $2.00", "CAPITAL FUND $3.00",
                            "4B 010115-123115 100"};
  // The room is two lines, or one when insurance is printed: {"A", "B"} with insurance leaves out
  // "B". Empty lines are not reported, but text beyond the fourth line is.
  const Case cases[] = {
      {"two lines fit", {"A", "B", "", ""}, false, {}},
      {"two lines beside insurance", {"A", "B", "", ""}, true, {"B"}},
      {"a full cooperative box", full, false, {"CAPITAL FUND $3.00", "4B 010115-123115 100"}},
      {"lines beyond the fourth",
       full + QStringList{"E"},
       false,
       {"CAPITAL FUND $3.00", "4B 010115-123115 100", "E"}},
      {"nothing", {"", "", "", ""}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(t98::Box5Overflow(c.lines, c.withMIP), c.unprinted);
  }
}

// The two functions are checked separately: a zero amount writes no line at all, and reading a
// line without a usable amount gives zero.
TEST(T98Coop, MortgageInsuranceLine) {
  EXPECT_EQ(t98::MIPText(Money("0.00")), "");
  EXPECT_EQ(t98::MIPText(Money("1.00")), "MIP $1.00");
  struct Case {
    const char* line;
    const char* amount;
  };
  // The line must start, after trimming, with a capital "MIP" as a word of its own, so "mip" and
  // "MIPS" give nothing. The dollar sign and the thousands comma are optional.
  const Case cases[] = {{"MIP 1,234.56", "1234.56"}, {"  MIP $75.00 ", "75.00"},
                        {"mip 75.00", "0.00"},       {"MIPS 75.00", "0.00"},
                        {"PROPERTY TAX", "0.00"},    {"MIP ", "0.00"}};
  for (const Case& c : cases)
    EXPECT_EQ(t98::MIPAmountOf(QString::fromLatin1(c.line)).toFixed(2), c.amount) << c.line;
}

}  // namespace
}  // namespace t98cooptest
