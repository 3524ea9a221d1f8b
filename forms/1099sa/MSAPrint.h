// The print layout of Form 1099-SA: the dot-matrix form (22 lines, three a page), the laser
// form over the overlays (22 rows, three a page; the copy with the instructions overlay one a
// page), the form-image text body and the places of the templates of a copy by their number
// (one, two with the instructions page, three for the pressure-seal mailer), the "~" tokens of
// the templates, the 1096 type box of the form, and its control report and register listing.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& MSAPrintLayout();
