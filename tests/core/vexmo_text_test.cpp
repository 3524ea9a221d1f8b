// Padding, cleaning, amount and comma-text routines of the helper unit.
#include <gtest/gtest.h>

#include "core/Vexmo.h"
#include "tests/core/vexmo_support.h"

namespace {

// Checks the text, amount and date helpers by comparing literal inputs with exact results, mostly
// through tables of cases whose failure message shows the input. Amounts are compared as raw
// integers in ten-thousandths, so 24.99 is 249900 and neither formatting nor floating point can
// hide a difference. Some helpers return their result while others change the QString passed to
// them; tests of the second kind reuse one variable, so the order of their statements matters.
qint64 Raw(Currency c) { return CurrencyRaw(c); }

TEST(VexmoText, PaddingAndCutting) {
  EXPECT_EQ(PadZeroLeft(5, "42"), "00042");
  // Text that is too long loses its front here, while PadZeroRight and PadRight cut the end:
  // "98765" to three gives "765" on the left-padding side and "987" on the other.
  EXPECT_EQ(PadZeroLeft(3, "98765"), "765");
  EXPECT_EQ(PadZeroRight(5, "42"), "42000");
  EXPECT_EQ(PadZeroRight(3, "98765"), "987");
  EXPECT_EQ(PadRight(4, "abcdef"), "abcd");
  EXPECT_EQ(PadRight(4, "ab"), "ab  ");
  EXPECT_EQ(PadLeft(4, "x"), "   x");
  EXPECT_EQ(PadLeft(0, "x"), "");
  // Positions count from 1, so this asks for characters 2 to 6 of a three-character text; the
  // result is five blanks, not the partial "bc".
  EXPECT_EQ(MidChars("abc", 2, 5), "     ");  // shorter than from + count - 1
  EXPECT_EQ(MidChars("abcdef", 2, 3), "bcd");
  EXPECT_EQ(MidChars("abcd", 2, 3), "bcd");  // exactly long enough
  EXPECT_EQ(RightChars("ab", 5), "ab");
  EXPECT_EQ(RightChars("abcdef", 2), "ef");
  EXPECT_EQ(LeftChars("ab", 5), "ab");
  EXPECT_EQ(LeftChars("abc", -1), "");
  EXPECT_EQ(RepeatChar('*', 3), "***");
  EXPECT_EQ(RepeatChar('*', -2), "");
  EXPECT_EQ(Spaces(2), "  ");
  EXPECT_EQ(Zeros(0), "");
}

TEST(VexmoText, SmallCleaners) {
  // The null is added as a QChar because a null inside a plain literal would end the text there.
  QString s = QString("abc") + QChar(0) + "def";
  TrimAtNull(s);
  EXPECT_EQ(s, "abc");
  EXPECT_FALSE(IsNotBlank(" \t "));
  EXPECT_TRUE(IsNotBlank(" a "));
  EXPECT_EQ(AddBackslash(""), "\\");
  EXPECT_EQ(AddBackslash("C:\\x\\"), "C:\\x\\");
  EXPECT_EQ(RemoveBackslash("C:\\x\\\\"), "C:\\x\\");
  EXPECT_EQ(AddPeriod(""), ".");
  EXPECT_EQ(AddPeriod("Done."), "Done.");
  EXPECT_EQ(AddPeriod("Done!"), "Done!.");  // only "." counts here
  EXPECT_EQ(Possessive("Jones"), "Jones'");
  EXPECT_EQ(Possessive("Smith"), "Smith's");
  s = "a;b;;";
  RemoveTrailingSemicolon(s);
  EXPECT_EQ(s, "a;b;");
  EXPECT_EQ(RemoveTrailingBar("hint||"), "hint|");
  // The leading sign turns into a blank, so the length stays, and the later one is untouched;
  // RemoveCommas then works on this result.
  s = "$1,234$";
  BlankDollarSign(s);
  EXPECT_EQ(s, " 1,234$");
  RemoveCommas(s);
  EXPECT_EQ(s, " 1234$");
  EXPECT_EQ(RemoveSpaces(" 1 2 "), "12");
  EXPECT_EQ(RemoveAmpersands("A&B & C"), "AB  C");
  s = QString("a") + QChar(0xA0) + "b";
  ReplaceNbsp(s);
  EXPECT_EQ(s, "a b");
}

TEST(VexmoText, DigitsAndNames) {
  QString s = "(800) 555-1234";
  DigitsOnly(s);
  EXPECT_EQ(s, "8005551234");
  s = "   ";
  DigitsOnly(s);
  EXPECT_EQ(s, "   ");  // blank texts are left as they are
  s = "abc";
  DigitsOnly(s);
  EXPECT_EQ(s, "");
  // Each replaced character becomes one blank and runs are not merged: the period, the 0xE9 letter
  // and the tab give the three blanks before "-x".
  s = QString("O'Brien & Sons, Inc.") + QChar(0xE9) + "\t-x";
  CleanNameChars(s);
  EXPECT_EQ(s, "O Brien & Sons  Inc   -x");
  // Here punctuation is deleted instead of blanked, runs of blanks shrink to one, the ends are
  // trimmed and "--" becomes a single "-".
  s = "  J.R.  O'Neil,,  #4 -- Co  ";
  StripPunctuation(s);
  EXPECT_EQ(s, "JR ONeil 4 - Co");
}

TEST(VexmoText, ProperCase) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"the bank of the west", "The Bank of the West"},
      {"j.r. smith", "J.R. Smith"},
      {"McDONALD", "McDONALD"},
      {"of mice and men", "Of Mice and Men"},  // a small word at the start stays capitalised
      {"bread and", "Bread And"},              // ... and at the end
      {"a of of b", "A of of B"},              // shared blanks between two small words
      {"land", "Land"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProperCase(c.in, true), QString(c.out)) << c.in;
  EXPECT_EQ(ProperCase("the bank", false), "the bank");
  // This variant lowers the text before capitalising, so "McDONALD" loses its inner capitals,
  // which ProperCase keeps.
  EXPECT_EQ(ProperCaseLower("McDONALD AND SONS"), "Mcdonald and Sons");
}

TEST(VexmoText, ParseAmount) {
  const struct {
    const char* text;
    bool implied;
    qint64 raw;
  } cases[] = {
      {"2499", true, 249900},      // 24.99
      {"2499.5", true, 24995000},  // a point: no implied decimals
      {"", true, 0},
      {"2499", false, 24990000},
      {"-12", true, -1200},
      {" 7.125 ", false, 71250},
      {"1.00005", false, 10001},  // rounded to four decimals, halves away from zero
      {"-1.00005", false, -10001},
      {"1.00004", false, 10000},
      {"5", true, 500},
      {"1e2", true, 10000},  // exponent syntax is a number too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Raw(ParseAmount(c.text, c.implied)), c.raw) << c.text << " " << c.implied;
  }
  EXPECT_THROW(ParseAmount("12a", false), EConvertError);
  EXPECT_THROW(ParseAmount("$5", true), EConvertError);
  // A lone blank is an error although empty text is zero and blanks around a number are accepted;
  // a caller with blank fields has to trim them first.
  EXPECT_THROW(ParseAmount(" ", true), EConvertError);
}

TEST(VexmoText, CentsFields) {
  EXPECT_EQ(FormatCentsField(CurrencyFromRaw(249900), 10), "0000002499");
  // The sign takes one place of the width: a minus and nine digits make ten characters.
  EXPECT_EQ(FormatCentsField(CurrencyFromRaw(-249900), 10), "-000002499");
  EXPECT_EQ(FormatCentsField(CurrencyFromRaw(190), 4), "0001");        // 0.019: fraction cut off
  EXPECT_EQ(FormatCentsField(CurrencyFromRaw(123456700), 4), "4567");  // too wide: last digits
  EXPECT_EQ(FormatCentsField(Currency{}, 3), "000");
  // The start column counts from 1: column 3 for ten characters skips "xx" and stops before "yy".
  EXPECT_EQ(Raw(ParseCentsField("xx0000002499yy", 3, 10)), 249900);
  EXPECT_EQ(Raw(ParseCentsField("-000002499", 1, 10)), -249900);
  // Unlike ParseAmount, a field that is no number, or one starting past the end of the text, reads
  // as zero without an exception.
  EXPECT_EQ(Raw(ParseCentsField("  12ab", 1, 6)), 0);
  EXPECT_EQ(Raw(ParseCentsField("12", 5, 3)), 0);
}

TEST(VexmoText, NormalizeAmountText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"($1,234.50)", "-1234.5"},
      {"--5", "5"},
      {"abc", "0"},
      {"", "0"},
      {"1.2.3", "0"},
      {"-0", "0"},
      {"007", "7"},
      {"$.5", "0.5"},
      {"1,000,000.00", "1000000"},
      {"12-", "-12"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeAmountText(c.in), QString(c.out)) << c.in;
}

TEST(VexmoText, SuppressLeadingZeros) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"000,123.45", "    123.45"},
      {"0.00", "0.00"},  // blanked, then put back before ".00"
      {"(0000012.00)", "(     12.00)"},
      {"-000.00", "-   .00"},  // only a bare ".00" gets its zero
                               // back
      {"00000000.00", "       0.00"},
      {"123.00", "123.00"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Works on a copy because the routine changes its argument; the length is kept, so
    // "000,123.45" gets four blanks for three zeros and a comma.
    QString s = c.in;
    SuppressLeadingZeros(s);
    EXPECT_EQ(s, QString(c.out)) << c.in;
  }
}

TEST(VexmoText, NumberHelpers) {
  EXPECT_EQ(ChooseNumberMask("#,##0.000", "#,##0", 12.0), "#,##0");
  EXPECT_EQ(ChooseNumberMask("#,##0.000", "#,##0", 12.5), "#,##0.000");
  EXPECT_EQ(MinExtended(2.5, -1.0), -1.0);
  EXPECT_EQ(Sign(-7), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(3), 1);
  EXPECT_DOUBLE_EQ(RoundToDigits(0, 2.5), 2.0);  // halves to even
  EXPECT_DOUBLE_EQ(RoundToDigits(0, 3.5), 4.0);
  EXPECT_DOUBLE_EQ(RoundToDigits(2, 1.234), 1.23);
  // Negative digits round left of the point: 1250 is 12.5 hundreds, and the half goes to the even
  // 12.
  EXPECT_DOUBLE_EQ(RoundToDigits(-2, 1250.0), 1200.0);
}

TEST(VexmoText, SplitCommaText) {
  const struct {
    QString line;
    QStringList fields;
  } cases[] = {
      {"", {}},
      {" ", {""}},
      {"a,b,c", {"a", "b", "c"}},
      {" a , b ,", {"a", "b", ""}},
      {"\"Smith, John\",12", {"Smith, John", "12"}},
      {"x\"\"y,z", {"xy", "z"}},  // no escape: two quotes flip twice
      {",,", {"", "", ""}},
      {"\"a,b", {"a,b"}},                               // an unclosed quote runs to the end
      {QString("a") + QChar(0xA0) + ",b", {"a", "b"}},  // non-breaking spaces become blanks
      {"\ta b\t, \" c \" ,\"\"", {"a b", "c", ""}},  // blanks and tabs trimmed, inner kept
      {"1,\"2\",3", {"1", "2", "3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaText(c.line), c.fields) << c.line.toStdString();
  // Starts with an old entry to show that the list is replaced, not appended to, even when the
  // line has no fields.
  QStringList list{"old"};
  SplitCommaText("", list);
  EXPECT_TRUE(list.isEmpty());
}

TEST(VexmoText, ShiftEncodeDecode) {
  EXPECT_EQ(ShiftEncode("", 5), "");
  QString blanks = ShiftEncode("   ", 0);
  EXPECT_EQ(blanks, "!\"#");  // 32 + 0 + position
  // 65 for "A", plus key 1, plus position 1 gives 67, "C".
  EXPECT_EQ(ShiftEncode("A", 1), "C");
  EXPECT_EQ(ShiftDecode("C", 1), "A");
  // Wraps modulo 256 and passes through the single-byte characters.
  QString all;
  // One text of all 256 codes makes positions run to 256, so sums pass 255 with every key, even 0.
  for (int b = 0; b < 256; ++b) all += Cp1252Char(static_cast<unsigned char>(b));
  for (quint8 key : {quint8(0), quint8(1), BackupShiftKey, quint8(255)}) {
    QString enc = ShiftEncode(all, key);
    EXPECT_EQ(enc.size(), all.size());
    EXPECT_EQ(ShiftDecode(enc, key), all) << int(key);
  }
  EXPECT_EQ(ShiftDecode(ShiftEncode(" 123-45-6789 ", BackupShiftKey), BackupShiftKey),
            " 123-45-6789 ");
}

TEST(VexmoText, TextToKey) {
  // Each upper-cased character code is multiplied by its position from 1 and summed: 65 * 1 + 66 *
  // 2 = 197. Outer blanks are trimmed first, so they don't shift the positions.
  EXPECT_EQ(TextToKey("ab"), 197);
  EXPECT_EQ(TextToKey(" AB "), 197);
  EXPECT_EQ(TextToKey(""), 0);
  // Kept in 16 bits: 300 characters of "z" upper-cased.
  quint32 sum = 0;
  // The sum is 90 * 45150 = 4063500, which leaves 268 in 16 bits.
  for (int i = 1; i <= 300; ++i) sum += 90u * i;
  EXPECT_EQ(TextToKey(QString(300, 'z')), quint16(sum & 0xFFFF));
}

TEST(VexmoText, NextWeekdayText) {
  // 2015-01-01 is a Thursday: +30 = Saturday 2015-01-31 -> Monday 02/02/2015.
  EXPECT_EQ(NextWeekdayText(30, QDate(2015, 1, 1)), "02/02/2015");
  EXPECT_EQ(NextWeekdayText(30, QDate(2015, 1, 2)), "02/02/2015");  // Sunday -> next day
  EXPECT_EQ(NextWeekdayText(30, QDate(2015, 1, 5)), "02/04/2015");  // a Wednesday stays
  // The weekend rule holds with no days added too: 2015-12-05 is a Saturday and moves to Monday.
  EXPECT_EQ(NextWeekdayText(0, QDate(2015, 12, 5)), "12/07/2015");
}

}  // namespace
