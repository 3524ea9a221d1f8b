// The 5498 tables of the files in and out of the window: the 41 text-import columns with the
// RMD date and postponed-year checks, the positions of its IRSTAX import, the roll-forward
// fields, the export, print-and-mail and backup fields.
//
// What it must never do: write a line's CFSP state unless it is a state of the combined program.
#pragma once

#include <QStringList>

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& FileTables5498();
// The checking pass of a text-import line: a date field that does not make a date ("Bad RMD
// Date: " and the rewritten field) or a postponed year that is not a whole number ("Bad
// postponed contribution year: " and the field) refuses the line (EBadImportData).
void CheckImportLine5498(const QStringList& values);
