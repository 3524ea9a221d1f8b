// The e-file map of Form 1099-OID: which return column fills each payment-amount code and each
// named field of its B record (second TIN notice, the description of box 7, FATCA), its state
// tax, the state box of a state-only run, the Combined Federal/State code and the state trailer
// of its special data.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap OidEFileMap();

// The box 7 description as the B record carries it: the three lines, each trimmed, joined by
// one blank, the whole trimmed (an empty middle line leaves two blanks between the others).
QString OidEFileDescription(const QString& line1, const QString& line2, const QString& line3);
