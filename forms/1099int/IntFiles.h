// The 1099-INT tables of the files in and out of the window: the 37 text-import columns, the
// positions its IRSTAX import reads, the roll-forward fields, the export fields and the
// print-and-mail fields with the payer's routing and transit number.
//
// What it must never do: name anything but the columns of the 1099-INT table and the client's.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& IntFileTables();
