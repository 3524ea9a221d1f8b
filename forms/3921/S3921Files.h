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
// The columns the export of both forms offers besides the name and address: e-mail, name
// control and account, the form's own `boxes`, the audit stamps, the indicators and the
// formatted TIN (never the TIN itself, nor the TIN-matching or W-9 columns).
QStringList ExportOffered(const QStringList& boxes);
// The print-and-mail columns of both forms: the correction mark, the formatted TIN, the
// employee's name and address and the account, then the form's own `boxes` in their order.
QStringList PrintAndMailFields(const QStringList& boxes);
}  // namespace stockforms
