// The cooperative-housing rules of Form 1098. See T98Coop.h.
#include "forms/1098/T98Coop.h"

#include <cmath>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"

namespace t98 {

QDate YearStart() { return QDate(2015, 1, 1); }
QDate YearEnd() { return QDate(2015, 12, 31); }
// Both end days count: January 1 to December 31, 2015 is 364 days apart, which gives 365.
int DaysInYear() { return int(YearStart().daysTo(YearEnd())) + 1; }

// Counts both the first and the last day, so January 1 to January 31 gives 31. A missing date is
// replaced by fvdb::dayZero().
int DaysOccupied(const QDate& from, const QDate& to, bool isVoid) {
  if (isVoid) return 0;
  const QDate f = from.isValid() ? from : fvdb::dayZero();
  const QDate t = to.isValid() ? to : fvdb::dayZero();
  return int(f.daysTo(t)) + 1;
}

double ShareRatio(double shares, double coopShares, double days, double percentage) {
  // Written as a negated test so that NaN is caught along with zero and negative counts before the
  // division.
  if (!(coopShares > 0)) return 0;
  // For example, 200 of 10,000 shares for 73 days at 50 percent give 0.02 * 0.2 * 0.5 = 0.002.
  const long double r =
      static_cast<long double>(shares) / coopShares * days / DaysInYear() * percentage / 100.0L;
  return static_cast<double>(r);
}

fvdb::Currency Apportioned(double ratio, fvdb::Currency total) {
  // Rounds to whole cents, then scales by 100 to the stored unit: 0.002 of $51,000 is 10,200
  // cents, stored as 1,020,000.
  const double cents = std::nearbyint(ratio * total.toDouble() * 100.0);
  return fvdb::Currency::fromStored(static_cast<qint64>(cents) * 100);
}

double EquivalentShares(double days, double shares, double percentage) {
  return days / DaysInYear() * shares * percentage / 100.0;
}

QString OwnershipLine(bool printOwnership, double coopShares, double shares,
                      const QString& apartment, const QDate& from, const QDate& to,
                      double percentage) {
  // The line needs a cooperative share count, the payer's own shares and an apartment; lacking one
  // of them it is empty, and Box5Lines then leaves it out.
  if (!printOwnership || !(coopShares > 0) || !(shares > 0)) return QString();
  const QString apt = apartment.trimmed();
  if (apt.isEmpty()) return QString();
  const auto mmddyy = [](const QDate& d) {
    return (d.isValid() ? d : fvdb::dayZero()).toString(QStringLiteral("MMddyy"));
  };
  // The shares are scaled by the percentage but not by the days: 200 at 50 percent in 4B reads "4B
  // 010115-123115 100".
  return apartment + QLatin1Char(' ') + mmddyy(from) + QLatin1Char('-') + mmddyy(to) +
         QLatin1Char(' ') + Vexmo::FloatToStr(shares * percentage / 100.0);
}

QString MIPText(fvdb::Currency insurance) {
  if (!(insurance > fvdb::Currency())) return QString();
  return QStringLiteral("MIP ") +
         Vexmo::Format(QStringLiteral("%m"), {QVariant::fromValue(insurance)});
}

QStringList Box5Lines(const QStringList& descriptions, fvdb::Currency reTax,
                      fvdb::Currency amortization, fvdb::Currency capitalReserve,
                      const QString& ownership) {
  QStringList lines;
  for (const QString& d : descriptions)
    if (!d.trimmed().isEmpty()) lines << d.trimmed();
  // One blank for each of the four texts that may follow. Unused blanks stay in the result, so
  // callers must expect empty lines at the end.
  for (int i = 0; i < 4; ++i) lines << QString();
  const auto put = [&lines](const QString& text) {
    for (QString& l : lines)
      if (l.isEmpty()) {
        l = text;
        return;
      }
    lines << text;
  };
  const auto money = [](fvdb::Currency c) {
    return Vexmo::Format(QStringLiteral("%m"), {QVariant::fromValue(c)});
  };
  const fvdb::Currency zero;
  // The order of these calls is the order on the form, and so decides which texts fall into the
  // overflow.
  if (reTax != zero) put(QStringLiteral("R/E TAXES ") + money(reTax));
  if (amortization != zero) put(QStringLiteral("AMORTIZATION ") + money(amortization));
  if (capitalReserve != zero) put(QStringLiteral("CAPITAL FUND ") + money(capitalReserve));
  if (!ownership.isEmpty()) put(ownership);
  return lines;
}

// An MIP text takes one of the two lines.
int Box5LinesPrinted(bool withMIP) { return withMIP ? 1 : 2; }

// With three filled lines, one is left over without MIP and two with it.
QStringList Box5Overflow(const QStringList& lines, bool withMIP) {
  QStringList rest;
  for (qsizetype i = Box5LinesPrinted(withMIP); i < lines.size(); ++i)
    if (!lines.at(i).isEmpty()) rest << lines.at(i);
  return rest;
}

// Reads back the text MIPText makes. Another prefix or an unreadable amount gives zero.
fvdb::Currency MIPAmountOf(const QString& description) {
  const QString text = description.trimmed();
  if (!text.startsWith(QLatin1String("MIP "))) return fvdb::Currency();
  fvdb::Currency amount;
  if (!Vexmo::TryStrToCurr(Vexmo::NormalizeAmountText(text), amount)) return fvdb::Currency();
  return amount;
}

}  // namespace t98
