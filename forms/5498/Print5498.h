// The print layout of Form 5498: where each value goes on the dot-matrix, laser and
// form-image paths, the "~" tokens of its templates, its page places (two forms a page; the
// pressure-seal set of three templates on legal paper, one return a sheet) and its control
// report and register listing.
//
// What it must never do: print the telephone line when the client has turned it off.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& PrintLayout5498();
