// The print layout of Form 1099-G: where each value goes on the dot-matrix, PCL laser and
// form-image paths (three forms a page), the "~" tokens of its templates, its page
// composition, its 1096 boxes and its control report and register listing.
//
// What it must never do: drop a line of the recipient's address on the Federal copy A (its
// second street line rides on the street line there), or name another form's templates.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& GPrintLayout();
