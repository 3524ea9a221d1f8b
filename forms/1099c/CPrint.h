// The print layout of Form 1099-C: where each item of a return and of its 1096 goes on the
// dot-matrix form (22 lines, three a page), on the laser page over the overlays of its copies,
// and in the text of the pre-printed Copy A; the "~" tokens of its templates (c.json) and the
// places of its copies on a sheet; its control report and register listing.
//
// What it must never do: print another form's picture, or a date that the return does not hold.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& CPrintLayout();
