// The e-file map of Form 3922: amount codes 3 (fair market value per share on the grant date),
// 4 (on the exercise date), 5 (exercise price paid per share) and 8 (exercise price determined
// as if exercised on the grant date), the grant, exercise and title-transfer dates and the
// shares transferred of the B record.
//
// What it must never do: write a zero date as a date.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap S3922EFileMap();
