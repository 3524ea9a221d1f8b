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
// The laser items both stock forms print in the same places: the CORR (G) mark at
// `markColumn`, the payer block and telephone, both TINs, the employee's lines (on a blank
// copy A) or name and address (on a pre-printed one), the account and the two dates.
QVector<fvform::TPrintItem> LaserPartyItems(float markColumn);
// The form image's items of the same boxes, but for the employee's lines, which follow the
// form's own amounts.
QVector<fvform::TPrintItem> GdiPartyItems(float markColumn);
// The payer's telephone line, on every path and copy, only when the client asks for it
// ("Always print telephone number"): the condition of its items and its template token.
fvform::TCondition PrintsTelephone();
QString TelephoneLine(const fvform::TPrintContext& c);
// The sheet both stock forms print on: payer lines of each path, three forms a page of 22
// lines (dot matrix and laser) or a third of a page (form image), the copies' places, no tax
// withheld on the 1096, and zero amounts printed on a return's own CORR (G) mark. The 1096
// type box and the forms' own items are the caller's.
void SetStockSheet(fvform::TFormPrintLayout& l, int formRow);
}  // namespace stockforms
