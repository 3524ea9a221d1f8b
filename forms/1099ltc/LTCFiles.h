// The 1099-LTC tables of the files in and out of the window: the text-import columns and the
// certification-date check, the positions of its IRSTAX import, the roll-forward fields, the
// export and print-and-mail fields.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& LTCFileTables();
// Makes the tables known to the window's file commands (under "TfvLTC").
void RegisterLTCFileTables();
