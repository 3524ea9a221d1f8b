// Value types of stored records: money as an exact Currency (int64 ten-thousandths) and
// dates as day numbers since 1899-12-30 with the time of day as fraction. Conversions to
// and from doubles, text and Qt's date types live here so that every field, filter and
// statement agrees on them. Never loses a cent: sums are made on the int64 form.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

namespace fvdb {

class Currency {
 public:
  static constexpr qint64 kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency fromStored(qint64 tenThousandths) {
    Currency c;
    c.v_ = tenThousandths;
    return c;
  }
  static constexpr Currency fromUnits(qint64 units) { return fromStored(units * kScale); }
  // Nearest ten-thousandth, halves away from zero, read from the shortest decimal form of
  // the double (so 0.285 is 0.285 and not 0.2849). NaN, infinities and amounts outside
  // the range give nullopt.
  static std::optional<Currency> fromDouble(double amount);
  // "1234.5", "-0.01", "+12", " 7.125 " (blanks around are ignored); more than four
  // decimals round half away from zero. No thousands separators, no currency sign, no
  // exponent. Anything else (and the empty text) gives nullopt.
  static std::optional<Currency> parse(const QString& text);

  constexpr qint64 stored() const { return v_; }
  double toDouble() const { return static_cast<double>(v_) / kScale; }
  // The shortest exact decimal: "1234.5", "0", "-0.01".
  QString toString() const;
  // Fixed decimals (0..4), halves away from zero: toFixed(2) of 1234.5 is "1234.50".
  QString toFixed(int decimals) const;

  constexpr Currency operator-() const { return fromStored(-v_); }
  constexpr Currency operator+(Currency o) const { return fromStored(v_ + o.v_); }
  constexpr Currency operator-(Currency o) const { return fromStored(v_ - o.v_); }
  constexpr Currency operator*(qint64 n) const { return fromStored(v_ * n); }
  constexpr Currency& operator+=(Currency o) {
    v_ += o.v_;
    return *this;
  }
  constexpr Currency& operator-=(Currency o) {
    v_ -= o.v_;
    return *this;
  }
  constexpr auto operator<=>(const Currency&) const = default;

 private:
  qint64 v_ = 0;
};

// --- day numbers (the original TDateTime): 0 is 1899-12-30, a real date.
QDate dayZero();                         // 1899-12-30
double daysFromDate(const QDate& date);  // date must be valid
// Whole days count from 1899-12-30; the fraction is the time of day. For days before
// 1899-12-30 the number is negative and the fraction still counts forward
// (-1.25 is 1899-12-29 06:00).
double daysFromDateTime(const QDateTime& dateTime);
QDate dateFromDays(double days);          // the date part; NaN gives an invalid date
QDateTime dateTimeFromDays(double days);  // to the millisecond, local time
// Date of a day number without its time (truncation toward zero of the whole part).
double dateOnly(double days);

// Text forms used by fields: dates show as "MM/dd/yy"; a date-time adds " hh:mm:ss" when
// its time is not midnight.
QString dateText(double days);
QString dateTimeText(double days);
// Reads "M/d/yy", "M/d/yyyy", "yyyy-MM-dd", optionally followed by a time "h:mm[:ss]"
// (with an optional AM/PM). A two-digit year lies in the hundred years from
// 1950 on ("12" is 2012, "50" is 1950), whatever today's date.
std::optional<double> parseDateTimeText(const QString& text);

}  // namespace fvdb

Q_DECLARE_METATYPE(fvdb::Currency)
