// The 1099-DIV tables of the files in and out of the window: the text-import columns, the
// positions of its IRSTAX import, the roll-forward fields, the export and print-and-mail fields.
//
// What it must never do: name a column that is not in the 1099-DIV table.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& DIVIFileTables();
