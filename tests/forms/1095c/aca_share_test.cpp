// Line 15 of the 1095-C (employee required contribution) as the printing and the filing file
// take it: the text typed from the form's rules for shares of 0, small, large and negative
// amounts, with and without an offer code that leaves the line empty.
#include <gtest/gtest.h>

#include "forms/aca/ACAShared.h"

namespace {

struct ShareCase {
  const char* Name;
  qint64 Cents;
  const char* OfferCode;
  const char* Expected;
};

TEST(AcaEmployeeShare, FormattedFromTheOfferCodeAndAmount) {
  const ShareCase cases[] = {
      {"zero with an offer that needs a share", 0, "1E", "0.00"},
      {"zero without an offer code", 0, "", ""},
      {"zero with 1A", 0, "1A", ""},
      {"zero with 1F", 0, "1F", ""},
      {"zero with 1G", 0, "1G", ""},
      {"zero with 1H", 0, "1H", ""},
      {"zero with 1I", 0, "1I", ""},
      {"zero with 1B", 0, "1B", "0.00"},
      {"right-aligned in six digits", 12340, "1E", "   123.40"},
      {"below one dollar", 45, "1E", "      .45"},
      {"seven digits written in full", 123456789, "1E", "1234567.89"},
      {"a share is kept whatever the code", 9512, "1A", "    95.12"},
      {"negative in parentheses", -2550, "1E", "(   25.50)"},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(aca::FormatEmployeeShare(fvdb::Currency::fromStored(c.Cents * 100),
                                       QString::fromLatin1(c.OfferCode)),
              QString::fromLatin1(c.Expected));
  }
}

}  // namespace
