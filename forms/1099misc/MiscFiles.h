// The 1099-MISC tables of the files in and out of the window: the text-import columns, the
// positions of its IRSTAX import, the roll-forward fields, the export and print-and-mail fields.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& MiscFileTables();
// Makes the tables known to the window's file commands (under "TfvMISC").
void RegisterMiscFileTables();
