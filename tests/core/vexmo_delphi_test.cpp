// Format, picture masks, number and date texts, and comma text with the results the
// program's screens, reports and files were written against.
#include <gtest/gtest.h>

#include "core/Vexmo.h"
#include "tests/core/vexmo_support.h"

namespace {

QVariant Money(qint64 raw) { return QVariant::fromValue(CurrencyFromRaw(raw)); }

TEST(VexmoFormat, Specifiers) {
  const struct {
    const char* format;
    QVariantList args;
    const char* expected;
  } cases[] = {
      {"%d", {42}, "42"},
      {"%5d|", {42}, "   42|"},
      {"%-5d|", {42}, "42   |"},
      {"%.5d", {-12}, "-00012"},
      {"%d", {qint64(-9000000000LL)}, "-9000000000"},
      {"%u", {-1}, "4294967295"},
      {"%x", {255}, "FF"},
      {"%.4x", {255}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%s!", {QString("abc")}, "abc!"},
      {"%.2s", {QString("abc")}, "ab"},
      {"[%6s][%-6s]", {QString("ab"), QString("cd")}, "[    ab][cd    ]"},
      {"%s", {QByteArray("\x80")}, "\u20AC"},  // byte texts are Windows-1252
      {"%8.2f", {3.14159}, "    3.14"},
      {"%f", {2.0}, "2.00"},
      {"%.0f", {2.5}, "3"},        // halves away from zero
      {"%.2f", {2.675}, "2.68"},   // on the decimal digits a person typed
      {"%.2f", {-0.001}, "0.00"},  // no "-0.00"
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%.0n", {999.5}, "1,000"},
      {"%m", {-1234.5}, "($1,234.50)"},
      {"%m", {0.5}, "$0.50"},
      {"%m", {Money(12345678)}, "$1,234.57"},
      {"%20.2n", {Money(-123456789)}, "          -12,345.68"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {-0.00012345}, "-1.23E-004"},
      {"%g", {1234.5}, "1234.5"},
      {"%1:s %0:s %s", {QString("a"), QString("b"), QString("c")}, "b a b"},
      {"%*d|%-*d|", {5, 42, 4, 7}, "   42|7   |"},
      {"100%%", {}, "100%"},
      {"ID # %d", {7}, "ID # 7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.format, c.args), QString::fromUtf8(c.expected)) << c.format;
  }
}

TEST(VexmoFormat, MismatchThrows) {
  EXPECT_THROW(Format("%d", {QString("x")}), EConvertError);
  EXPECT_THROW(Format("%s", {1}), EConvertError);
  EXPECT_THROW(Format("%f", {1}), EConvertError);  // an integer is not a float argument
  EXPECT_THROW(Format("%d %d", {1}), EConvertError);
  EXPECT_THROW(Format("%d", {true}), EConvertError);
  EXPECT_THROW(Format("%q", {1}), EConvertError);
  EXPECT_THROW(Format("50%", {}), EConvertError);
  try {
    Format("%d", {QString("x")});
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.message(), "Format '%d' invalid or incompatible with argument");
  }
}

TEST(VexmoFormat, FormatFloatMasks) {
  const struct {
    const char* mask;
    double value;
    const char* expected;
  } cases[] = {
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"0000000000.00;(000000000.00)", 24.99, "0000000024.99"},
      {"0000000000.00;(000000000.00)", -24.99, "(000000024.99)"},
      {"0000000000.00;(000000000.00)", 0, "0000000000.00"},
      {"00000000.00;(0000000.00)", 123456789.5, "123456789.50"},  // too wide: all digits
      {"$#,##0.00", 5, "$5.00"},
      {"$#,##0.00;($#,##0.00)", -1234.5, "($1,234.50)"},
      {"#,##0.00", -1234.5, "-1,234.50"},  // no negative section: a leading "-"
      {"#", 0, ""},
      {"0.##", 1, "1"},
      {"0.##", 1.5, "1.5"},
      {"0.##", 1.555, "1.56"},
      {"0.0", -1.25, "-1.3"},
      {"0.00", -0.001, "0.00"},  // rounds to zero: no sign
      {"0.00;(0.00);\"zero\"", 0.001, "zero"},
      {"000-00-0000", 123456789, "123-45-6789"},
      {"00", 12345, "12345"},
      {"#,##0", 1234567, "1,234,567"},
      {"###,###,###,###.000", 1234.5, "1,234.500"},
      {"\"$\"#,##0.00", 1, "$1.00"},
      {"0.00E+00", 1234, "1.23E+03"},
      {"0.0E-0", 0.00012, "1.2E-4"},
      {"", 24.99, "24.99"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloat(c.mask, c.value), QString(c.expected)) << c.mask << " " << c.value;
  }
  EXPECT_EQ(FormatCurr("#,##0.00;(#,##0.00)", CurrencyFromRaw(-12345)), "(1.23)");
  EXPECT_EQ(FormatCurr("0.0000", CurrencyFromRaw(1)), "0.0001");
  EXPECT_EQ(FormatCurr("#,##0.00", CurrencyFromRaw(std::numeric_limits<qint64>::max())),
            "922,337,203,685,477.58");
}

TEST(VexmoFormat, NumberTexts) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {24.99, "24.99"},
      {5, "5"},
      {1e20, "1E20"},
      {1.5e-7, "1.5E-7"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {0.1 + 0.2, "0.3"},
      {-2.5, "-2.5"},
      {0, "0"},
      {1e15, "1E15"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), QString(c.expected)) << c.value;
  EXPECT_EQ(CurrToStr(CurrencyFromRaw(249900)), "24.99");
  EXPECT_EQ(CurrToStr(CurrencyFromRaw(-50000)), "-5");
  EXPECT_EQ(CurrToStr(CurrencyFromRaw(std::numeric_limits<qint64>::min())),
            "-922337203685477.5808");
}

TEST(VexmoFormat, TextToNumbers) {
  EXPECT_DOUBLE_EQ(StrToFloat(" 1.5 "), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloat("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(StrToFloat("1e3"), 1000);
  EXPECT_DOUBLE_EQ(StrToFloat("1."), 1);
  for (const char* bad : {"", " ", "1,5", "1.2.3", "abc", "1e", "--1", "."}) {
    double v;
    EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
    EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
  }
  EXPECT_EQ(CurrencyRaw(StrToCurr("922337203685477.5807")), std::numeric_limits<qint64>::max());
  EXPECT_EQ(CurrencyRaw(StrToCurr("-922337203685477.5808")), std::numeric_limits<qint64>::min());
  EXPECT_THROW(StrToCurr("922337203685477.5808"), EConvertError);
  EXPECT_THROW(StrToCurr("1e30"), EConvertError);
  EXPECT_EQ(CurrencyRaw(StrToCurr("0.00004")), 0);
  EXPECT_EQ(StrToInt(" 42 "), 42);
  EXPECT_THROW(StrToInt("4x"), EConvertError);
  EXPECT_EQ(StrToIntDef("4x", -1), -1);
  EXPECT_EQ(CurrencyRaw(CurrencyFromDouble(24.99)), 249900);
  EXPECT_DOUBLE_EQ(CurrencyToDouble(CurrencyFromRaw(249900)), 24.99);
}

TEST(VexmoFormat, Dates) {
  EXPECT_EQ(DateToStr(QDate(2015, 1, 31)), "01/31/15");
  EXPECT_EQ(DateToStr(QDate()), "");
  const QDateTime t(QDate(2015, 3, 7), QTime(14, 5, 9, 42));
  EXPECT_EQ(FormatDateTime("mm/dd/yyyy", t), "03/07/2015");
  EXPECT_EQ(FormatDateTime("m/d/yy hh:nn:ss", t), "3/7/15 14:05:09");
  EXPECT_EQ(FormatDateTime("h:mm am/pm", t), "2:05 pm");
  EXPECT_EQ(FormatDateTime("hh:mm AM/PM", QDateTime(QDate(2015, 1, 1), QTime(0, 30))), "12:30 AM");
  EXPECT_EQ(FormatDateTime("dddd, mmmm d, yyyy", t), "Saturday, March 7, 2015");
  EXPECT_EQ(FormatDateTime("ddd mmm", t), "Sat Mar");
  EXPECT_EQ(FormatDateTime("'Printed' yyyy", t), "Printed 2015");
  EXPECT_EQ(FormatDateTime("tt", t), "2:05:09 PM");
  EXPECT_EQ(FormatDateTime("zzz", t), "042");
  EXPECT_EQ(StrToDate("12/31/2015"), QDate(2015, 12, 31));
  EXPECT_EQ(StrToDate(" 1/2/2015 "), QDate(2015, 1, 2));
  QDate d;
  ASSERT_TRUE(TryStrToDate("1/2/15", d));
  EXPECT_EQ(d.month(), 1);
  EXPECT_EQ(d.year() % 100, 15);
  EXPECT_LE(std::abs(d.year() - QDate::currentDate().year()), 50);
  EXPECT_THROW(StrToDate("02/30/2015"), EConvertError);
  EXPECT_THROW(StrToDate("2015-01-01"), EConvertError);
  EXPECT_FALSE(TryStrToDate("a/b/c", d));
}

TEST(VexmoFormat, CommaText) {
  const QStringList items{"a", "b c", "d,e", "f\"g", ""};
  const QString text = "a,\"b c\",\"d,e\",\"f\"\"g\",";
  EXPECT_EQ(GetCommaText(items), text);
  EXPECT_EQ(SetCommaText(text), items);
  EXPECT_EQ(GetCommaText({""}), "\"\"");
  EXPECT_EQ(GetCommaText({}), "");
  EXPECT_EQ(SetCommaText("a b"), QStringList({"a", "b"}));  // a blank separates, too
  EXPECT_EQ(SetCommaText("a,,b"), QStringList({"a", "", "b"}));
  EXPECT_EQ(SetCommaText("  "), QStringList());
  EXPECT_EQ(SetCommaText(QString("a,b") + QChar(0) + ",c"), QStringList({"a", "b"}));
  const QStringList odd{"  lead", "tab\there", "", "\"\"", "x"};
  EXPECT_EQ(SetCommaText(GetCommaText(odd)), odd);
}

TEST(VexmoFormat, TrimAndCase) {
  EXPECT_EQ(Trim(QString("\t a b \r\n")), "a b");
  const QString nbsp = QString(QChar(0xA0)) + "x" + QChar(0xA0);
  EXPECT_EQ(Trim(nbsp), nbsp);  // only control characters and blanks are trimmed
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x "), "  x");
  EXPECT_EQ(UpperCase(QString("ab") + QChar(0xE9)), QString("AB") + QChar(0xE9));
  EXPECT_EQ(LowerCase("AbC"), "abc");
}

}  // namespace
