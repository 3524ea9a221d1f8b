// The print layout of Form 1098-C: where each value goes on the dot-matrix (one return a page),
// laser (two a page over the overlays, one a page on pre-printed sheets) and form-image paths,
// the tokens of its templates (printing/templates/t98c.json) and its page composition.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& T98CPrintLayout();
