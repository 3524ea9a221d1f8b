// The print layout of Form 5498-SA: the dot-matrix body (22 lines, three forms a page), the
// laser body (over pre-printed paper or an overlay), the typed form image and the "~" tokens of
// its templates (boxes 1 to 5 and the three kinds of account), its 1096 places, and its control
// report and register listing.
//
// What it must never do: print the telephone line of a client whose PrintTelephone is off.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& T5498SAPrintLayout();
