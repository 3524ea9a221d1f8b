// The print layout of Form 1099-OID: where each value goes on the dot-matrix, laser and
// form-image paths (two forms a page), the tokens of its templates, its page composition, its
// control report and register listing.
//
// What it must never do: name a column the 1099-OID table does not have.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& OidPrintLayout();
