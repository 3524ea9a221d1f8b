// The print layout of Form 1099-CAP: where each item of a return and of its 1096 goes on the
// dot-matrix form (22 lines, three a page), on the laser page over the overlays of its copies,
// and in the text of the pre-printed Copy A; the "~" tokens of its templates (cap.json) and
// the places of its copies on a sheet; its control report and register listing.
//
// What it must never do: print another form's picture, or a share count with decimals.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& CAPPrintLayout();
