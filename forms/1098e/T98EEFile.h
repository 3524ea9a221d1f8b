// The e-file map of Form 1098-E: its one amount (code 1, the student loan interest) and the
// origination-fees indicator of its B record (position 547). The form has no state boxes, no
// Combined Federal/State code and no special data, and its payer record never carries the
// combined filer mark.
//
// What it must never do: read anything but the return's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap T98EEFileMap();
