// The e-file map of Form 1099-K: which return column fills each payment-amount code (gross,
// card not present, federal tax and the twelve months) and each named field of its B record,
// the filer type taken from the client's filer flags, the PSE's name and telephone, its state
// tax, state boxes, Combined Federal/State code and the state trailer of its special data.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap KEFileMap();
