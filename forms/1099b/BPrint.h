// The print layout of Form 1099-B: where each value goes on the dot-matrix, laser and
// form-image paths, the tokens of its templates and its page composition.
//
// What it must never do: hold a rule of the print drivers; it is positions and values only.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& BPrintLayout();
