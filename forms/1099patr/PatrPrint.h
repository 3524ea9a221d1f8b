// The print layout of Form 1099-PATR: where each value goes on the dot-matrix, laser and
// form-image paths (three forms a page), the tokens of its templates, its page composition and
// its 1096 marks, with its control report and register listing.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& PatrPrintLayout();
// The payer's address lines of the text on preprinted copy A: the five lines with the second
// name line given up when all five are used, at most four.
QStringList PatrFourPayerLines(const QStringList& five);
