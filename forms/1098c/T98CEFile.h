// The e-file map of Form 1098-C: boxes 4c and 6b in amount codes 4 and 6, the donee's
// certifications, the vehicle, the dates of contribution and sale and the description of the
// goods and services at their B-record positions, the odometer in the special data, no account
// number, no state tax and no combined federal/state filing.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap T98CEFileMap();
