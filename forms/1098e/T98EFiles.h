// The 1098-E tables of the files in and out of the window: the text-import columns and the
// check of a short ZIP code, the positions of its IRSTAX import, the roll-forward fields, the
// export and print-and-mail fields.
#pragma once

#include <QStringList>

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& T98EFileTables();

// The text-import check of one split line (`record`: its 1-based number): a ZIP code of one to
// four characters is refused, since the import would keep the new return's ZIP code (with the
// carry-over preference, another borrower's) in its place. Throws EBadImportData.
void CheckT98EZip(const QStringList& values, int record);
