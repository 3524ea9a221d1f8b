// The e-file map of Form 1099-SA: boxes 1, 2 and 4 as payment-amount codes 1, 2 and 4, the
// distribution code and the three source marks of box 5 (MA MSA, HSA, Archer MSA) in their
// fields of the B record. No state or local tax and no Combined Federal/State code: the state
// test of a state-only run is the recipient's address state.
//
// What it must never do: read anything but the return's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap MSAEFileMap();
