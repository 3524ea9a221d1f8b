// The print layout of Form W-2G: where each value goes on the dot-matrix form (33 lines, two a
// page) and its 1096, the tokens of its form images (printing/templates/w2g.json), the places of
// its copies (two a letter page; the form and its instructions; the 4-up sheet; the pressure-seal
// sheet on legal paper), and its control report (with the date-range dialog) and register. The
// W-2G has no overlay path: a laser printer prints the form images.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& W2GPrintLayout();

// The token values of the current return of the context (the form's own, with "~F.6" the
// payer's TIN and "~F.7" the telephone), as the template callback puts them in place.
void W2GTokens(const fvform::TPrintContext& c, QHash<QString, QString>& m);
