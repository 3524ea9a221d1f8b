// The W-2c tables of the files in and out of the window: the export's field choice (the 19
// demographic columns chosen at first, the box columns offered) and the backup file's code.
//
// What it must never do: offer the columns the W-2c keeps out of its files (its keys, the
// scrambled-only SSN, box 9 and line 4 of box 14).
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& W2CFileTables();
