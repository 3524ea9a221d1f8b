// The 1099-CAP tables of the files in and out of the window: the text-import columns with
// their date and share-count rules, the positions of its IRSTAX import, the roll-forward,
// export and print-and-mail fields.
//
// What it must never do: name a column the 1099-CAP table does not hold.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& CAPFileTables();
