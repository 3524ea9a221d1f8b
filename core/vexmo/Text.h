// The small text and number routines every window, report, import and e-file writer uses:
// fixed-width padding and cutting (records and printed boxes are fixed-width), cleaning of
// names and amounts typed or imported by users, amount conversions between text, money and
// whole-cent fields, comma-separated import lines, the character shift of the backup files'
// TIN fields, the client-password key and the date text of letters.
// Positions are 1-based as in the record layouts. Routines taking a QString& change the
// text in place; all others are pure. Character codes are Windows-1252 codes.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/vexmo/Money.h"

namespace Vexmo {

// --- padding and cutting
QString RepeatChar(QChar c, int count);  // empty for a count of 0 or less
QString Spaces(int count);
QString Zeros(int count);
QString LeftChars(const QString& text, int count);
QString RightChars(const QString& text, int count);
// `count` characters from position `from`; `count` blanks when the text is shorter than
// from + count - 1 characters.
QString MidChars(const QString& text, int from, int count);
QString PadZeroLeft(int width, const QString& text);  // "42" -> "00042"; keeps the last width
QString PadZeroRight(int width, const QString& text);
QString PadLeft(int width, const QString& text);
QString PadRight(int width, const QString& text);

// --- cleaning
void TrimAtNull(QString& text);
bool IsNotBlank(const QString& text);
QString AddBackslash(const QString& text);
QString RemoveBackslash(const QString& text);
QString AddPeriod(const QString& text);
QString Possessive(const QString& text);
void RemoveTrailingSemicolon(QString& text);
QString RemoveTrailingBar(const QString& text);
void BlankDollarSign(QString& text);
void RemoveCommas(QString& text);
QString RemoveSpaces(const QString& text);
QString RemoveAmpersands(const QString& text);
void ReplaceNbsp(QString& text);
void DigitsOnly(QString& text);
void CleanNameChars(QString& text);
void StripPunctuation(QString& text);
// Capitalises the first letter of every word (after a blank or a "."), then lower-cases
// the small words An And For In Of Or The To With between blanks. Unchanged when off.
QString ProperCase(const QString& text, bool flag);
QString ProperCaseLower(const QString& text);

// --- numbers
// The empty text gives 0; a malformed text throws EConvertError. With impliedDecimal and
// no "." in the text, the value is read as cents: "2499" gives 24.99.
Currency ParseAmount(const QString& text, bool impliedDecimal);
// `count` characters from `from` read as whole cents; 0 when they are not a number.
Currency ParseCentsField(const QString& line, int from, int count);
// Whole cents (fractions of a cent cut off) zero-filled to width; "-" first when negative.
QString FormatCentsField(Currency value, int width);
// "($1,234.50)" -> "-1234.5"; "0" when no number is left.
QString NormalizeAmountText(const QString& text);
// Leading zeros and commas of a formatted amount become blanks; " .00" becomes "0.00".
void SuppressLeadingZeros(QString& text);
QString ChooseNumberMask(const QString& fractionMask, const QString& wholeMask, double value);
double MinExtended(double a, double b);
int Sign(qint64 value);
// value * 10^digits rounded to the nearest integer (halves to even), divided back.
double RoundToDigits(int digits, double value);

// --- other
void SplitCommaText(const QString& line, QStringList& list);
QStringList SplitCommaText(const QString& line);
QString ShiftEncode(const QString& text, quint8 key);
QString ShiftDecode(const QString& text, quint8 key);
// The key byte the form backup files shift their TIN fields with; writer and restorers
// must all use this one.
constexpr quint8 BackupShiftKey = 0x1F;
quint16 TextToKey(const QString& text);
// date + days, moved forward to Monday from a weekend day, as "mm/dd/yyyy".
QString NextWeekdayText(int days, const QDate& date);

}  // namespace Vexmo
