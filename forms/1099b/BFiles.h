// The 1099-B tables of the files in and out of the window: the text-import columns and their
// date checks, the positions of its IRSTAX import, the roll-forward fields, the export and
// print-and-mail fields.
//
// What it must never do: name a column that is not in the 1099-B table or its calculated
// fields.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& BFileTables();
