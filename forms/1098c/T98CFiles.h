// The 1098-C tables of the files in and out of the window: the text-import columns with the
// date checks and the unique vehicle identification numbers, the positions of its IRSTAX
// import, the roll-forward, export and print-and-mail fields.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& T98CFileTables();
