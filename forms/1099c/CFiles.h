// The 1099-C tables of the files in and out of the window: the text-import columns with their
// date and event-code rules, the positions of its IRSTAX import, the roll-forward fields and
// the first event date of a rolled-forward return, the export and print-and-mail fields.
//
// What it must never do: name a column the 1099-C table does not hold.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& CFileTables();
