// Tests of the Form 4419 values and the recorded-TCC rule.
#include "efile/Form4419.h"

#include <gtest/gtest.h>

// Checks how transmitter data and the choices passed in become the form's printed values, which
// are upper-cased or punctuated by field, and when a TCC counts as recorded.
TEST(Form4419, TokensRevisionAndBlankOption) {
  const T4419Transmitter t{"361234567",      " 12ABC ", "Acme Books", "",        "1 First St",
                           "Chicago",        "IL",      "606011234",  "Pat Doe", "3125550000",
                           "Pat@Example.com"};
  const auto v = Form4419Tokens(t, "owner", 2016, false, true, false);
  EXPECT_EQ(v["~1.A"], "ACME BOOKS");
  EXPECT_EQ(v["~1.F"], "60601-1234");
  EXPECT_EQ(v["~2"], "36-1234567");
  EXPECT_EQ(v["~3.B"], "OWNER");
  EXPECT_EQ(v["~3.C"], "Pat@Example.com");
  EXPECT_EQ(v["~3.D"], "312-555-0000");
  EXPECT_EQ(v["~6"], "2016");
  EXPECT_EQ(v["~R"], ",");
  // The transmitter has a TCC, but it is printed just for a revision, where it also loses its
  // surrounding blanks.
  EXPECT_EQ(v["~R.TCC"], "");
  const auto r = Form4419Tokens(t, "", 2015, true, true, false);
  EXPECT_EQ(r["~R"], "+");
  EXPECT_EQ(r["~R.TCC"], "12ABC");
  for (const QString& value : Form4419Tokens(t, "x", 2015, true, false, false))
    EXPECT_TRUE(value.isEmpty());

  // "EFILE" in either case, even with blanks around it, counts as no TCC, just as a blank does.
  struct Case {
    const char* tcc;
    bool recorded;
  } cases[] = {{"12ABC", true}, {" efile ", false}, {"EFILE", false}, {"  ", false}};
  for (const Case& c : cases) EXPECT_EQ(HasRecordedTCC(c.tcc), c.recorded) << c.tcc;
}
