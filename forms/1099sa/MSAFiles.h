// The Form 1099-SA tables of the files in and out of the window: the 24 columns of its text
// import (with the check of the distribution code), the positions its IRSTAX import reads
// (the distribution code, boxes 1, 2 and 4 and the three source marks of box 5), and the
// roll-forward, export and print-and-mail fields.
//
// What it must never do: hold anything but fixed column names of the 1099-SA table.
#pragma once

#include <QStringList>

#include "taxchild/FormFileTables.h"

// Refuses a text-import line whose distribution code (column 16) is empty ("Distribution code
// required") or does not begin with a digit from 1 to 6 ("Bad distribution code " and the
// code) (EBadImportData).
void CheckMSAImportLine(const QStringList& values);

const fvfiles::TFormFileTables& MSAFileTables();
