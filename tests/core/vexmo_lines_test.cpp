// Name, city and telephone lines.
#include <gtest/gtest.h>

#include "core/Vexmo.h"
#include "tests/core/vexmo_support.h"

namespace {

struct CityCase {
  const char* city;
  const char* state;
  const char* zip;
  const char* ext;
  int limit;
  const char* expected;
};

TEST(VexmoLines, FormatCityLine) {
  const CityCase cases[] = {
      {"Springfield", "IL", "62704", "1234", 40, "Springfield IL 62704-1234"},
      {"Springfield", "", "62704", "1234", 40, "Springfield 627041234"},  // no state: no dash
      {" Springfield ", " IL ", " 62704 ", "", 40, "Springfield IL 62704"},
      // counted = 10 + 1 + 2 + 5 + 1 + 4 = 23 (the blank before the ZIP code is not counted)
      {"Abcdefghij", "IL", "62704", "1234", 23, "Abcdefghij IL 62704-1234"},
      {"Abcdefghij", "IL", "62704", "1234", 22, "Abcdefghij IL 627041234"},  // one over: no dash
      {"Abcdefghij", "IL", "62704", "1234", 21, "Abcdefghij IL 62704"},  // two over: no extension
      {"Abcdefghij", "IL", "62704", "1234", 0, "Abcdefghij IL 62704-1234"},  // no limit
      {"Abcdefghij", "IL", "62704", "1234", -3, "Abcdefghij IL 62704-1234"},
      {"", "", "", "", 40, " "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatCityLine(c.city, c.state, c.zip, c.ext, c.limit), QString(c.expected))
        << c.city << " " << c.limit;
  }
  EXPECT_EQ(FormatCityLine40("Springfield", "IL", "62704", "1234"), "Springfield IL 62704-1234");
  EXPECT_EQ(FormatCityLineFull(QString(60, 'C'), "IL", "62704", "1234"),
            QString(60, 'C') + " IL 62704-1234");
}

TEST(VexmoLines, FormatCityLine32CutsTheCity) {
  const QString city25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // 4 + 1 + 25 + 10 = 40: eight too many, the city keeps 17 characters.
  EXPECT_EQ(FormatCityLine32(city25, "CA", "90210", "1234"), "ABCDEFGHIJKLMNOPQ CA 90210-1234");
  EXPECT_EQ(FormatCityLine32(city25, "CA", "90210", ""), "ABCDEFGHIJKLMNOPQRSTUV CA 90210");
  EXPECT_EQ(FormatCityLine32("Short", "CA", "90210", "1234"), "Short CA 90210-1234");
}

TEST(VexmoLines, FitCityLine) {
  EXPECT_EQ(FitCityLine40("Toronto", "ON", "M5V 2T6", "ignored"), "Toronto ON M5V 2T6");
  const QString longCity(40, 'x');
  // 40 + 2 + 7 = 49: the city loses 9 characters.
  EXPECT_EQ(FitCityLine40(longCity, "ON", "M5V 2T6", ""), QString(31, 'x') + " ON M5V 2T6");
  // Province and postal code alone exceed 40: the whole city is kept.
  const QString province(30, 'P');
  const QString postal(11, '9');
  EXPECT_EQ(FitCityLine40("Paris", province, postal, ""), "Paris " + province + ' ' + postal);
  EXPECT_EQ(FitCityLine(" Lyon ", " RH ", " 69001 ", "", 11), "Lyon RH 69001");
  EXPECT_EQ(FitCityLine(" Lyon ", " RH ", " 69001 ", "", 10), "Lyo RH 69001");
  EXPECT_EQ(FitCityLine("Lyon", "RH", "69001", "", 8), "L RH 69001");
}

TEST(VexmoLines, NamesAndPhones) {
  EXPECT_EQ(JoinNameParts("Ann", "", "Lee", "Jr"), "Ann Lee Jr");
  EXPECT_EQ(JoinNameParts(" Ann ", " B ", " Lee ", " "), "Ann B Lee");
  EXPECT_EQ(JoinNameParts("", "", "Lee", ""), " Lee");  // a leading blank is kept
  EXPECT_EQ(JoinWithDash(" 12345 ", " 6789 "), "12345-6789");
  EXPECT_EQ(JoinWithDash("12345", "  "), "12345");
  const struct {
    const char* in;
    const char* out;
  } phones[] = {
      {"5551234", "555-1234"},
      {"8005551234", "800-555-1234"},
      {"800555123412", "800-555-1234/12"},
      {"55512345", "55512345"},
      {"", ""},
      {"(800)5551", "(800)5551"},
  };
  for (const auto& p : phones) EXPECT_EQ(FormatPhone(p.in), QString(p.out)) << p.in;
  EXPECT_EQ(TrimPhone("  555-1234 "), "555-1234");
}

}  // namespace
