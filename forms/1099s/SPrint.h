// The print layout of Form 1099-S: where each value goes on the dot-matrix, laser and
// form-image paths, the tokens of its templates and its page compositions (three forms a page,
// the transferor's copy with its instructions, the pressure-seal mailer).
//
// What it must never do: print a value of another form or a closing date the return lacks.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& SPrintLayout();
