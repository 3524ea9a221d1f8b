// The e-file map of Form 1099-Q: boxes 1 to 3 as amount codes 1 to 3 (box 2, earnings, keeps
// its sign), and the trustee transfer, the kind of program and the beneficiary indicator of its
// B record. The form carries no state data and no Combined Federal/State code.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap QEFileMap();
