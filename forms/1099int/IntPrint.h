// The print layout of Form 1099-INT: where each value goes on the dot-matrix, laser and
// form-image paths, the "~" tokens of its templates, its 1096 page and its reports.
// It only describes; it never prints or reads a return by itself.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& IntPrintLayout();
