// The print layout of Form 1098-E: where each value goes on the dot-matrix, laser and
// form-image paths, the tokens of its templates, its page compositions (three forms a page,
// the form over its instructions, the pressure-seal mailer) and its reports.
#pragma once

#include "taxchild/FormPrint.h"

fvform::TFormPrintLayout T98EPrintLayout();
