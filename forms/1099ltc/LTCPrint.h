// The print layout of Form 1099-LTC: where each value goes on the dot-matrix, laser and
// form-image paths, the tokens of its templates and its page composition (three forms a page).
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& LTCPrintLayout();
// Registers the layout for TfvLTC.
void RegisterLTCPrint();
