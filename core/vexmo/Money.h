// The money type of every amount field: a fixed-point count of ten-thousandths in 64 bits,
// so that sums are exact. The helper unit reaches the raw count only through the three
// functions below, so that the type itself can be the database layer's own.
#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Vexmo {

// Until the database layer publishes its Currency, this is the program's money value.
struct Currency {
  qint64 raw = 0;  // ten-thousandths
  constexpr bool operator==(const Currency&) const = default;
  constexpr auto operator<=>(const Currency&) const = default;
};

constexpr qint64 CurrencyRaw(Currency c) { return c.raw; }
constexpr Currency CurrencyFromRaw(qint64 raw) { return Currency{raw}; }
// The nearest money value of a floating-point number (halves to even, as the FPU does).
Currency CurrencyFromDouble(double value);
double CurrencyToDouble(Currency c);

}  // namespace Vexmo

Q_DECLARE_METATYPE(Vexmo::Currency)
