// The Form 3921 tables of the files in and out of the window: the 26-column text import (client
// id last), the IRSTAX positions of the form's own B-record fields, roll forward, export,
// backup and print-and-mail lists. Also the checks both stock forms make on a text-import line.
//
// What it must never do: name a column the T00N table does not have.
#pragma once

#include <QStringList>

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& S3921FileTables();

namespace stockforms {
// The share count of a text-import line: a decimal number; anything else refuses the line in the
// checking pass (a Vexmo::EConvertError naming the text).
void CheckSharesColumn(const QStringList& values, int column);
}  // namespace stockforms
