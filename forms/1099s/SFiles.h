// The 1099-S tables of the files in and out of the window: the text-import columns and the
// closing-date rule, the positions of its IRSTAX import, the roll-forward fields and the start
// values of a rolled-forward return, the export and print-and-mail fields.
//
// What it must never do: name a column the 1099-S table does not hold.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& SFileTables();
