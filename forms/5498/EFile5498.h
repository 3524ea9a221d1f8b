// The e-file map of Form 5498: its thirteen amount codes (1-9 and A-D; the life insurance
// cost and box 15a go out as codes 6 and 7), the named fields of its B record (the four kinds
// of IRA, the RMD mark and date, the postponed contribution's year and code, the repayment
// code and the specified-asset codes) and the Combined Federal/State code of the return's
// program state, which also sends the return into that state's totals.
//
// What it must never do: read anything but the return's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap EFileMap5498();
