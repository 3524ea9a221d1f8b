// The e-file map of Form 1099-A: the balance of principal (amount code 2) and the fair market
// value (code 4), the personal-liability indicator, the acquisition date and the description
// of the property of its B record. The form has no state boxes, state or local tax, Combined
// Federal/State code or special data; a state-only run tests the borrower's address state.
//
// What it must never do: read anything but the return's own columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap AEFileMap();
// The property description of the B record: each line trimmed, joined with one blank, trimmed
// again, then padded with blanks or cut to 39 characters.
QString APropertyDescription(const QString& line1, const QString& line2);
