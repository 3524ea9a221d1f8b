// The e-file map of Form 1099-B: which return column fills each payment-amount code and each
// named field of its B record (the sale, the type of gain, the reported-to-IRS boxes, the
// CUSIP number and the Form 8949 check box), its state tax, state boxes, Combined Federal/State
// code and the state trailer of its special data. Its amounts keep their sign: losses are
// written as negative amounts.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap BEFileMap();
