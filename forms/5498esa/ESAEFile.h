// The e-file map of Form 5498-ESA: amount code 1 the Coverdell ESA contributions (box 1), code
// 2 the rollover contributions (box 2). The form has no B-record fields of its own, no state
// boxes and never takes part in the Combined Federal/State Filing Program, so its runs write no
// K record and its A record never marks a combined filer.
//
// What it must never do: read anything but the return's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap ESAEFileMap();
