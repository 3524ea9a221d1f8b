// The 1099-K tables of the files in and out of the window: the text-import columns and checks,
// the positions of its IRSTAX import, the roll-forward fields, the export and print-and-mail
// fields.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& KFileTables();
// Makes the tables known to the window's file commands (under "TfvK").
void RegisterKFileTables();
