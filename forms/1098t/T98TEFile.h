// The e-file map of Form 1098-T: amount codes 1, 2, 3, 4, 5 and 7 (boxes 1, 2, 4, 5, 6 and
// 10; code 6 stays zero) and the four marks of its B record (half-time student, graduate
// student, academic period of the next year, changed reporting method). The form has no state
// boxes and no Combined Federal/State code, and the payer record never claims the combined
// program: a state-only run tests the student's address state.
//
// What it must never do: read anything but the return's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap T98TEFileMap();
