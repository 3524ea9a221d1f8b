// The e-file map of Form 3921: amount codes 3 (exercise price per share) and 4 (fair market
// value per share on the exercise date), the grant and exercise dates, the shares transferred
// and the box 6 transferor text of the B record. Also the B-record dates both stock forms share.
//
// What it must never do: write a zero date as a date (a zero date is no date).
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap S3921EFileMap();

namespace stockforms {
// A date column of the return for the B record: an invalid QDate for no date (null or zero).
QVariant EFileDate(const TColumnGetter& row, const QString& column);
}  // namespace stockforms
