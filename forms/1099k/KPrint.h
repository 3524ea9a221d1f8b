// The print layout of Form 1099-K: where each value goes on the dot-matrix, laser and
// form-image paths, the tokens of its templates and its page composition.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& KPrintLayout();
// Registers the layout for TfvK.
void RegisterKPrint();
