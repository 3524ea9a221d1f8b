// The print layout of Form 5498-ESA: where each value goes on the dot-matrix, laser and
// form-image paths (three forms a page), the tokens of its templates, its page composition and
// its control report and register listing. The payer's telephone line follows the client's
// "print telephone" choice on every path.
//
// What it must never do: print the telephone line the client asked to leave off.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& ESAPrintLayout();
