// The 5498-SA tables of the files in and out of the window: the text-import columns, the
// positions of its IRSTAX import, the roll-forward fields, the export and print-and-mail fields.
//
// What it must never do: name a column the 5498-SA table does not have.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& T5498SAFileTables();
