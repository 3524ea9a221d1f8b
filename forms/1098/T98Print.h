// The print layout of Form 1098: where each value goes on the dot-matrix, laser and form-image
// paths (three forms a page), the tokens of its templates (printing/templates/t98.json) and its
// page composition.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& T98PrintLayout();
