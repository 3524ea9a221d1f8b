// The 1099-Q tables of the files in and out of the window: the 27 text-import columns with the
// distribution-code check, the positions its IRSTAX import reads, the roll-forward fields, the
// export fields and the print-and-mail fields.
//
// What it must never do: name anything but the columns of the 1099-Q table and the client's.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& QFileTables();
