// The e-file map of Form 1099-INT: which return column fills each payment-amount code and each
// named field of its B record (second TIN notice, foreign country, CUSIP number, FATCA), its
// state tax, state boxes, Combined Federal/State code and the state trailer of its special data.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap IntEFileMap();
