// The money type of every amount field: the database layer's Currency, a fixed-point count
// of ten-thousandths in 64 bits, so that sums are exact. The helper unit reaches the raw
// count only through the functions below.
#pragma once

#include <QtGlobal>

#include "platform/db/Values.h"

namespace Vexmo {

using Currency = fvdb::Currency;

constexpr qint64 CurrencyRaw(Currency c) { return c.stored(); }
constexpr Currency CurrencyFromRaw(qint64 raw) { return Currency::fromStored(raw); }
// The nearest money value of a floating-point number, as the database layer rounds it
// (halves away from zero on its shortest decimal form); throws EConvertError outside the
// money range and for NaN or infinities.
Currency CurrencyFromDouble(double value);
double CurrencyToDouble(Currency c);

}  // namespace Vexmo
