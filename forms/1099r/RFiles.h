// The Form 1099-R tables of the files in and out of the window: the 46 columns of its text
// import (with the check of the first Roth year), the positions its IRSTAX import reads (the
// distribution code, box 2b and IRA/SEP marks, percentage, first Roth year, the state of the
// Combined Federal/State code and the first state's and locality's tax), and the roll-forward,
// export and print-and-mail fields.
//
// What it must never do: hold anything but fixed column names of the 1099-R table.
#pragma once

#include <QStringList>

#include "taxchild/FormFileTables.h"

// Refuses a text-import line whose first year of designated Roth contribution (column 30) is
// given but is no whole number from 0 to 9999 (EBadImportData).
void CheckRImportLine(const QStringList& values);

const fvfiles::TFormFileTables& RFileTables();
