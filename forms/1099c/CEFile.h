// The e-file map of Form 1099-C: the amount of debt discharged (amount code 2), the interest
// (code 3) and the fair market value (code 7), the event code, the event date, the debt
// description and the personal-liability indicator of its B record. The form has no state
// boxes, state or local tax, Combined Federal/State code or special data; a state-only run
// tests the debtor's address state.
//
// What it must never do: read anything but the return's own columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap CEFileMap();
// The debt description of the B record: each of the three lines trimmed, joined with one
// blank, trimmed again, then padded with blanks or cut to 39 characters.
QString CDebtDescription(const QString& line1, const QString& line2, const QString& line3);
