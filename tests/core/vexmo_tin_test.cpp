// TIN formatting, masking and validity by TIN type.
#include <gtest/gtest.h>

#include "core/Vexmo.h"
#include "tests/core/vexmo_support.h"

namespace {

struct FormatCase {
  const char* type;
  const char* tin;
  bool suppress;
  const char* expected;
};

TEST(VexmoTin, FormatTIN) {
  const FormatCase cases[] = {
      {"EIN", "12345678", false, "01-2345678"},  // padded, dash after the second
      {"EIN", "123456789", false, "12-3456789"},
      {"SSN", "123456789", false, "123-45-6789"},
      {"SSN", "0123456789", false, "123-45-6789"},  // ten digits: the first dropped
      {"SSN", "6789", false, "000-00-6789"},
      {"EIN", "12345678", true, "12345678"},  // suppress dashes: as stored
      {"SSN", "123456789", true, "123456789"},
      {"", "12345", false, "12345"},             // unknown type: unpadded
      {"ssn", "123456789", false, "123456789"},  // types compare case-sensitively
      {"N/A", "123456789", false, ""},
      {"SSN", "   ", false, "   "},  // blanks come back unchanged
      {"SSN", "", false, ""},
      {"N/A", "", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vexmo::FormatTIN(c.type, c.tin, c.suppress), QString(c.expected))
        << c.type << " '" << c.tin << "' " << c.suppress;
  }
}

TEST(VexmoTin, MaskTIN) {
  const struct {
    const char* type;
    const char* tin;
    const char* expected;
  } cases[] = {
      {"SSN", "123456789", "XXX-XX-6789"},
      {"EIN", "123456789", "XX-XXX-6789"},
      {"EIN", "4321", "XX-XXX-4321"},  // padded first
      {"SSN", "21", "XXX-XX-0021"},
      {"N/A", "123456789", ""},
      {"Foo", "123456789", "123456789"},
      {"SSN", "  ", "  "},
      {"N/A", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vexmo::MaskTIN(c.type, c.tin), QString(c.expected)) << c.type << " " << c.tin;
  }
}

TEST(VexmoTin, FormatTINOrPlaceholder) {
  const struct {
    const char* type;
    const char* tin;
    bool sickPay, appliedFor, suppress;
    const char* expected;
  } cases[] = {
      {"SSN", "", false, true, false, "APPLIED FOR"},
      {"SSN", "", false, false, false, "000-00-0000"},
      {"SSN", "", true, true, false, ""},  // third-party sick pay: no placeholder
      {"N/A", "123456789", false, false, false, "000-00-0000"},
      {"SSN", "123456789", false, true, false, "123-45-6789"},
      {"EIN", "12345678", true, false, false, "01-2345678"},
      {"SSN", "", false, true, true, ""},  // suppress dashes: as passed, even empty
      {"SSN", "123456789", false, false, true, "123456789"},
      {"XYZ", "123456789", true, false, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vexmo::FormatTINOrPlaceholder(c.type, c.tin, c.sickPay, c.appliedFor, c.suppress),
              QString(c.expected))
        << c.type << " " << c.tin;
  }
}

TEST(VexmoTin, IsInvalidTIN) {
  const struct {
    const char* tin;
    bool invalid;
  } cases[] = {
      {"", false},         // a missing TIN is reported elsewhere
      {"   ", false},      // blank trims to empty
      {"12345678", true},  // eight digits
      {"1", true},           {"123456789", false},  {"111111111", true},   {"000000000", true},
      {"999999999", true},   {"12-3456789", true},   // the dash is among the first nine
      {"1234567890", false},                         // only the first nine are judged
      {"12345678A", true},   {" 123456789", false},  // trimmed before judging
      {"123456789X", false},                         // the tenth character is not judged
      {"1111111111", false}, {" 111111111", false},  // nine of one digit only as the whole text
      {"111111111 ", false}, {"11111111", true},    {"\t12345678 ", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vexmo::IsInvalidTIN(c.tin), c.invalid) << "'" << c.tin << "'";
}

}  // namespace
