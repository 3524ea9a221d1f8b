// The 1098-T tables of the files in and out of the window: the 27 text-import columns with the
// checks of a line (never both box 1 and box 2, no ZIP cut short), the positions of its IRSTAX
// import, the roll-forward fields, the export and print-and-mail fields.
//
// What it must never do: let a line through whose ZIP would leave the new return with another
// student's ZIP.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& T98TFileTables();
