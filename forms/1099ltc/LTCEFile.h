// The e-file map of Form 1099-LTC: its two payment-amount codes and the named fields of its
// B record (type of payment, the insured's SSN, name and address, status of illness, date
// certified, qualified contract). The form has no state boxes and no Combined Federal/State
// code: a state-only run tests the policyholder's address state.
//
// What it must never do: read anything but the return's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap LTCEFileMap();
