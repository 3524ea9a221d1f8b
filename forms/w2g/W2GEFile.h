// The e-file map of Form W-2G: boxes 1, 4 and 7 in amount codes 1, 2 and 7, the account number
// from box 11, the type of wager, date won, transaction, race, cashier, window and the two
// identifications at their B-record positions (547-615), the state trailer of box 13 in the
// special data (663-722), boxes 15 and 17 as the state and local tax withheld (723-746), and the
// Combined Federal/State code (747-748) only in the state files of Wisconsin and Indiana. The
// state that decides exclusion and state files is box 13 (the state of the winnings), and a
// federal file keeps a return without a box 13 state.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap W2GEFileMap();
