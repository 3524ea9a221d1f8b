// Text, number and date conversions with the results the rest of the program was written
// against: trimming of control characters and blanks, printf-like Format with its %s %d %f
// %n %m family, picture masks for amounts ("#,##0.00;(#,##0.00)"), the shortest general
// number text, comma text with its quoting, and dates as "MM/DD/YY".
// Number texts use the US conventions: "." decimal point, "," thousands separator and "$".
// Conversions that can fail throw EConvertError; nothing here touches files or windows.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

#include "core/vexmo/Money.h"

namespace Vexmo {

// A text that is not a number or a date, or a format that does not fit its arguments.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const QString& message);
  QString message() const { return message_; }

 private:
  QString message_;
};

// --- trimming and case (only a-z and A-Z change case, as with single-byte texts)
QString Trim(const QString& s);  // removes leading and trailing characters up to the blank
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);

// --- Format: "%" [index ":"] ["-"] [width] ["." precision] type, with width and precision
// also given as "*" (taken from the arguments). Types:
//   d, u, x  integers (precision = minimum digits)     s  texts (precision = maximum length)
//   f, n     fixed, n with thousands separators        e  scientific "1.2345E+003"
//   g        general (shortest)                        m  money "$1,234.50" / "($1,234.50)"
//   p        pointer-sized hex                         %% a percent sign
// Floating-point types take double, float or Currency; an argument of another kind, or a
// missing one, throws EConvertError before anything is returned.
QString Format(const QString& format, const QVariantList& args);

// --- numbers to text
QString IntToStr(qint64 value);
// Shortest general form with 15 significant digits: "24.99", "5", "1E20", "1.5E-7".
QString FloatToStr(double value);
QString CurrToStr(Currency value);
// Picture masks: up to three sections "positive;negative;zero". In a section: "0" a digit
// always shown, "#" a digit shown when significant, "." the decimal point, "," (anywhere)
// thousands separators, "E+0" / "E-0" scientific, '...' and "..." literal text; any other
// character is copied. A negative value with no negative section gets a leading "-". An
// empty mask gives FloatToStr. Rounding is half away from zero on the decimal digits.
QString FormatFloat(const QString& mask, double value);
QString FormatCurr(const QString& mask, Currency value);

// --- text to numbers (leading and trailing blanks allowed; "." decimal point; optional
// sign and exponent; no thousands separators). Malformed text throws EConvertError.
double StrToFloat(const QString& s);
bool TryStrToFloat(const QString& s, double& value);
// Exact decimal reading into ten-thousandths, halves away from zero beyond the fourth
// decimal.
Currency StrToCurr(const QString& s);
bool TryStrToCurr(const QString& s, Currency& value);
qint64 StrToInt(const QString& s);
qint64 StrToIntDef(const QString& s, qint64 fallback);

// --- dates
// "MM/DD/YY"; the empty text for an invalid date.
QString DateToStr(const QDate& date);
// Date and time masks: d dd ddd dddd ddddd (short date) m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz t (short time) tt (long time) am/pm a/p ampm "/" ":" and quoted literals;
// "m" right after an hour means minutes. Other characters are copied.
QString FormatDateTime(const QString& mask, const QDateTime& value);
QString FormatDateTime(const QString& mask, const QDate& value);
// Month/day/year with "/" (two-digit years fall within 50 years of today's year).
QDate StrToDate(const QString& s);  // throws EConvertError
bool TryStrToDate(const QString& s, QDate& date);

// --- comma text, as string lists read and write it
// Items joined with ","; an item holding a blank, a control character, a comma or a double
// quote is written between double quotes with its quotes doubled; a single empty item
// gives "\"\"".
QString GetCommaText(const QStringList& items);
// The reverse: items separated by commas or blanks outside double quotes; "" inside a
// quoted item is one double quote.
QStringList SetCommaText(const QString& text);

}  // namespace Vexmo
