// The e-file map of Form 1099-DIV: which return column fills each payment-amount code, the
// named fields of its B record (second TIN notice, foreign country, FATCA), its state tax,
// state boxes, Combined Federal/State code and the state trailer of its special data.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap DIVIEFileMap();
