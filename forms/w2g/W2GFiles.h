// The W-2G tables of the files in and out of the window: the 32 columns of its text import
// (the type-of-wager and date-won checks, amounts added on roll-up), the positions of its IRSTAX
// import (names and addresses cut as the W-2G record reads them, box 13 from the state tax), the
// roll-forward, export, print-and-mail and backup fields.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& W2GFileTables();
