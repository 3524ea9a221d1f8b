// The e-file map of Form 1099-PATR: which return column fills each payment-amount code (boxes 1
// to 10 as codes 1 to 9 and A), the second TIN notice of its B record and the Combined
// Federal/State code of a return of a client in the program. The form carries no state or local
// tax and no special data.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap PatrEFileMap();
