// The e-file map of Form 5498-SA: which return column fills each payment-amount code (boxes 1
// to 5) and the three kinds of account of box 6 in the B record. The form takes no part in the
// Combined Federal/State program: no state code, no K record, the payer record never marked.
//
// What it must never do: read anything but the return's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap T5498SAEFileMap();
