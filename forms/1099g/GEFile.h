// The e-file map of Form 1099-G: which return column fills each payment-amount code (boxes 1,
// 2, 4 to 7 and 9), the trade-or-business indicator and the tax year of the refund in its B
// record, its state tax, state boxes, Combined Federal/State code and the state trailer of its
// special data.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap GEFileMap();
