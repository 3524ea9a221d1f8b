// The e-file map of Form 1099-S (proceeds from real estate transactions): its two amount slots,
// the property-or-services mark, the date of closing and the property description of the
// payee record.
//
// What it must never do: write a closing date the return does not hold.
#pragma once

#include <QString>

#include "efile/EFileMap.h"

// The property description of the payee record: the four description lines, each trimmed,
// joined with one blank, trimmed again and cut or filled with blanks to 39 characters.
QString SPropertyDescription(const QString& line1, const QString& line2, const QString& line3,
                             const QString& line4);

fvefile::TEFileMap SEFileMap();
