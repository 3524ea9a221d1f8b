// The 1098 tables of the files in and out of the window: the text-import columns and the
// occupancy checks, the positions of its IRSTAX import, the roll forward (only owners to the
// end of last year, the mortgage insurance found in the first description line), the export
// and print-and-mail fields.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& T98FileTables();
