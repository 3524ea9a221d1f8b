// The print layout of Form 1099-R: the dot-matrix form (33 lines, two a page), the laser form
// over the overlays (33 rows, two a page), the 4-up body of the "4-UP (Copies B-C-2-2)" copy (four
// quarters of one return on a page in the compressed font), the form-image text body and the
// places of the templates of a copy by their number (one, two with the instructions page, four
// for the 4-up sheet, five for the pressure-seal mailer on legal paper), and the "~" tokens of
// the templates. A zero box 2a is printed when the distribution code asks for it.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include <QStringList>

#include "taxchild/FormPrint.h"

// The recipient block of the 4-up quarters: the name lines, the street with " APT " and the
// apartment, the second street line and the city line, blank lines left out.
QStringList RFourUpRecipient(const fvform::TPrintContext& c);

const fvform::TFormPrintLayout& RPrintLayout();
