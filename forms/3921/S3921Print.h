// The print layout of Form 3921: the dot-matrix, laser and form-image positions of its boxes, the
// template tokens of its copies (B, B with instructions, C, D, pressure seal), the 1096 type box
// and its control report and register listing. Also the share-count items both stock forms print.
//
// What it must never do: print a position that is not typed from the form's own layout.
#pragma once

#include "taxchild/FormPrint.h"

const fvform::TFormPrintLayout& S3921PrintLayout();

namespace stockforms {
// The share count at (line, column): `fractionMask` when the count has a fraction, else
// `wholeMask`, under the run's zero rule (an amount item of each mask, one of which applies).
QVector<fvform::TPrintItem> SharesItems(float line, float column, const QString& fractionMask,
                                        const QString& wholeMask);
// A date column as "mm/dd/yyyy" at (line, column); nothing for no date.
fvform::TPrintItem DateItem(float line, float column, const char* field);
// The template token of the share count (the masks of the form-image copies).
QString SharesToken(double shares);
}  // namespace stockforms
