// The print layout of Form 3922: the dot-matrix, laser and form-image positions of its boxes, the
// template tokens of its copies (B, B with instructions, C, pressure seal; no copy D), the 1096
// type box and its control report and register listing.
//
// What it must never do: print a position that is not typed from the form's own layout, or a
// zero box 8.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& S3922PrintLayout();
