// Currency and day-number conversions (see Values.h).
#include "platform/db/Values.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

namespace fvdb {

namespace {

constexpr qint64 kMaxStored = std::numeric_limits<qint64>::max();
constexpr qint64 kMsPerDay = 86400000;

// Digits of a decimal number split in whole and fraction parts -> ten-thousandths,
// halves away from zero. False on overflow.
bool decimalToStored(bool negative, QStringView whole, QStringView frac, qint64& out) {
  qint64 units = 0;
  for (QChar c : whole) {
    const int d = c.unicode() - '0';
    if (units > (kMaxStored / Currency::kScale - d) / 10) return false;
    units = units * 10 + d;
  }
  qint64 f = 0;
  for (int i = 0; i < 4; ++i) f = f * 10 + (i < frac.size() ? frac[i].unicode() - '0' : 0);
  if (frac.size() > 4 && frac[4].unicode() >= '5') ++f;  // half away from zero
  if (units > (kMaxStored - f) / Currency::kScale) return false;
  out = units * Currency::kScale + f;
  if (negative) out = -out;
  return true;
}

}  // namespace

std::optional<Currency> Currency::fromDouble(double amount) {
  if (!std::isfinite(amount)) return std::nullopt;
  if (std::fabs(amount) >= 9.2e14) return std::nullopt;
  // Eight decimals of the correctly rounded decimal form: the binary error of any amount
  // in range lies far below them, so the fifth decimal decides the rounding.
  const QString text = QString::number(amount, 'f', 8);
  return parse(text);
}

std::optional<Currency> Currency::parse(const QString& text) {
  QStringView s = QStringView(text).trimmed();
  if (s.isEmpty()) return std::nullopt;
  bool negative = false;
  if (s[0] == u'-' || s[0] == u'+') {
    negative = s[0] == u'-';
    s = s.mid(1);
  }
  const qsizetype dot = s.indexOf(u'.');
  const QStringView whole = dot < 0 ? s : s.left(dot);
  const QStringView frac = dot < 0 ? QStringView() : s.mid(dot + 1);
  if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
  for (QChar c : whole)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  for (QChar c : frac)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  qint64 stored = 0;
  if (!decimalToStored(negative, whole, frac, stored)) return std::nullopt;
  return fromStored(stored);
}

QString Currency::toString() const {
  QString s = toFixed(4);
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

QString Currency::toFixed(int decimals) const {
  decimals = qBound(0, decimals, 4);
  // |v| as unsigned so that the minimum value does not overflow.
  const bool negative = v_ < 0;
  quint64 a = negative ? quint64(0) - quint64(v_) : quint64(v_);
  quint64 div = 1;
  for (int i = decimals; i < 4; ++i) div *= 10;
  a = (a + div / 2) / div;  // halves away from zero
  quint64 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  QString out = QString::number(a / scale);
  if (decimals > 0) out += u'.' + QString::number(a % scale).rightJustified(decimals, u'0');
  if (negative && a != 0) out.prepend(u'-');
  return out;
}

QDate dayZero() { return QDate(1899, 12, 30); }

double daysFromDate(const QDate& date) { return static_cast<double>(dayZero().daysTo(date)); }

double daysFromDateTime(const QDateTime& dateTime) {
  const double days = daysFromDate(dateTime.date());
  const double frac = static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / kMsPerDay;
  return days < 0 ? days - frac : days + frac;
}

QDate dateFromDays(double days) {
  if (!std::isfinite(days)) return QDate();
  return dayZero().addDays(static_cast<qint64>(std::trunc(days)));
}

namespace values_detail {

QDateTime buildDateTime(double days) {
  double whole = std::trunc(days);
  qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
  if (ms >= kMsPerDay) {  // rounding reached the next midnight
    ms -= kMsPerDay;
    whole += days < 0 ? -1 : 1;
  }
  return QDateTime(dayZero().addDays(static_cast<qint64>(whole)),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

// A local date-time costs a look at the system's time zone (the C library checks the zone
// file on every call), and a pass over many rows asks for the same few values again and
// again. The latest results are kept by the exact day number, per thread, and all are
// forgotten every second so that a change of the system's zone is still followed.
struct DateTimeMemo {
  struct Slot {
    quint64 bits = 0;
    bool used = false;
    QDateTime value;
  };
  static constexpr int kSlots = 1024;
  std::array<Slot, kSlots> entries;
  qint64 second = -1;
};

qint64 coarseSecond() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<qint64>(ts.tv_sec);
}

}  // namespace values_detail

QDateTime dateTimeFromDays(double days) {
  if (!std::isfinite(days)) return QDateTime();
  thread_local values_detail::DateTimeMemo memo;
  const qint64 now = values_detail::coarseSecond();
  if (now != memo.second) {
    for (values_detail::DateTimeMemo::Slot& s : memo.entries) {
      if (!s.used) continue;
      s.used = false;
      s.value = QDateTime();
    }
    memo.second = now;
  }
  quint64 bits = 0;
  std::memcpy(&bits, &days, sizeof bits);
  const quint64 mixed = (bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ULL;
  values_detail::DateTimeMemo::Slot& slot =
      memo.entries[static_cast<size_t>(mixed >> 54) % values_detail::DateTimeMemo::kSlots];
  if (!slot.used || slot.bits != bits) {
    slot.value = values_detail::buildDateTime(days);
    slot.bits = bits;
    slot.used = true;
  }
  return slot.value;
}

double dateOnly(double days) { return std::trunc(days); }

QString dateText(double days) { return dateFromDays(days).toString(QStringLiteral("MM/dd/yy")); }

QString dateTimeText(double days) {
  const QDateTime dt = dateTimeFromDays(days);
  QString s = dt.date().toString(QStringLiteral("MM/dd/yy"));
  if (dt.time().msecsSinceStartOfDay() != 0) s += dt.time().toString(QStringLiteral(" hh:mm:ss"));
  return s;
}

namespace {

// A two-digit year lies in the hundred years from this one on.
constexpr int kTwoDigitYearStart = 1950;

}  // namespace

std::optional<double> parseDateTimeText(const QString& text) {
  static const QRegularExpression us(QStringLiteral(
      R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
  static const QRegularExpression iso(QStringLiteral(
      R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[T\s]+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
  int y = 0, m = 0, d = 0;
  QRegularExpressionMatch match = us.match(text);
  if (match.hasMatch()) {
    m = match.captured(1).toInt();
    d = match.captured(2).toInt();
    y = match.captured(3).toInt();
    if (match.captured(3).size() == 2) {
      y += kTwoDigitYearStart / 100 * 100;
      if (y < kTwoDigitYearStart) y += 100;
    }
  } else {
    match = iso.match(text);
    if (!match.hasMatch()) return std::nullopt;
    y = match.captured(1).toInt();
    m = match.captured(2).toInt();
    d = match.captured(3).toInt();
  }
  const QDate date(y, m, d);
  if (!date.isValid()) return std::nullopt;
  QTime time(0, 0);
  if (!match.captured(4).isEmpty()) {
    int h = match.captured(4).toInt();
    const QString ampm = match.captured(7).toUpper();
    if (!ampm.isEmpty()) {
      if (h < 1 || h > 12) return std::nullopt;
      h = (h % 12) + (ampm == QLatin1String("PM") ? 12 : 0);
    }
    time = QTime(h, match.captured(5).toInt(), match.captured(6).toInt());
    if (!time.isValid()) return std::nullopt;
  }
  return daysFromDateTime(QDateTime(date, time));
}

}  // namespace fvdb
