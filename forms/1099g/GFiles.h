// The 1099-G tables of the files in and out of the window: the text-import columns with the
// tax-year check of box 3, the positions of its IRSTAX import, the roll-forward fields, the
// export and print-and-mail fields.
//
// What it must never do: hold anything but fixed column names of the 1099-G table, or let a
// line through whose box-3 year the posting pass would store out of range.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& GFileTables();
