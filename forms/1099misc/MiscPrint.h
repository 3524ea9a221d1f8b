// The print layout of Form 1099-MISC: where each value goes on the dot-matrix, laser and
// form-image paths, the tokens of its templates and its page composition.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& MiscPrintLayout();
// Registers the layout for TfvMISC (called when the window class is created).
void RegisterMiscPrint();
