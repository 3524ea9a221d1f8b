// The e-file map of Form 1099-CAP: the aggregate amount received (amount code 2), and the
// date of sale or exchange, the number of shares exchanged and the classes of stock of its
// B record. The form has no state boxes, state or local tax, Combined Federal/State code or
// special data; a state-only run tests the shareholder's address state. A share count the
// record cannot hold (more than eight digits) is refused by the writer with the return's ID.
//
// What it must never do: read anything but the return's own columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap CAPEFileMap();
