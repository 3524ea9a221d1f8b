// The 5498-ESA tables of the files in and out of the window: the text-import columns (19
// fields), the positions of its IRSTAX import (the two amounts), the roll-forward fields, the
// export (never the B-notice dates) and print-and-mail fields.
//
// What it must never do: write anything but the two boxes beyond the common columns.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& ESAFileTables();
