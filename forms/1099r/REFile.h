// The e-file map of Form 1099-R: which return column fills each payment-amount code (a negative
// gross distribution sent as zero, the IRA/SEP amount of code A derived from it), the named
// fields of its B record (distribution code, box 2b marks, IRA/SEP, percentage, first Roth
// year), the state and local tax withheld of its two lines, the Combined Federal/State code and
// the state trailer of its special data.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include <QString>
#include <QVariant>

#include "efile/EFileMap.h"
#include "platform/db/Values.h"

// The gross distribution as filed (amount code 1): a negative one goes as zero.
fvdb::Currency RFiledGross(const QVariant& gross);

fvefile::TEFileMap REFileMap();
