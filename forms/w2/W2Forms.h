// The W-2 copies on paper: where every value of a return goes on the three print paths.
// Dot matrix: continuous forms one or two copies wide (the right-hand or only copy at the same
// columns moved by 54 on two-wide forms, the left-hand copy a layout of its own), 33 lines a
// form, two forms a page; the amount masks and locality width of the right-hand copy follow the
// column offset of two-wide forms. PCL laser: two forms a page (rows within the half page) and
// the 4-up sheet (one return four times). Form images: the template codes of the copies, and the
// values of copy A on the pre-printed red form when it is not drawn from templates.
//
// Every value is read from the return, the active client and the payer lines Print Forms
// prepared; the employee's address block is the street block of the return (no name line).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "taxchild/FormPrint.h"

namespace fvdb {
class Dataset;
}

// The dot-matrix form width (1 or 2, the "W2Width" preference; any other value as stored, so
// Print Forms can refuse it) and column offset (0 to 3, a larger value read as 0).
int W2DotWidth();
int W2DotOffset();

// The dot-matrix body of one W-2 (33 lines) for every width and offset: each item holds only
// while the preferences name its variant.
QVector<fvform::TPrintItem> W2DotFormItems();
// The laser body of one W-2 in a half page (rows from the top of the half).
QVector<fvform::TPrintItem> W2LaserFormItems();
// The 4-up laser sheet: the body of a quarter repeated at the four quarters.
fvform::TLaserBody W2LaserFourUpBody();
// Copy A on the pre-printed form (two a sheet, 12-point type): line and column of each value.
QVector<fvform::TPrintItem> W2PreprintedItems();
// The template codes of one return (the W-2 codes; the common ones come from the driver).
void W2Tokens(const fvform::TPrintContext& c, QHash<QString, QString>& m);
// The employee's street block of a return: street lines, then the city line or the foreign
// state/postal code line and the country (six lines, empty beyond the block).
QStringList W2StreetAddress(const fvdb::Dataset& ret);
// The values of the dot-matrix alignment sample (a record never saved).
void W2AlignmentSample(fvdb::Dataset& t);

// "- CORRECTED -" for a corrected return, else the reissue text, else empty.
QString W2CorrectionMark(const fvform::TPrintContext& c, const QString& reissued);
// The employee's SSN as printed: formatted, "APPLIED FOR" or "000-00-0000" when empty (empty
// for third-party sick pay); empty when concealable and the context conceals TINs.
QString W2EmployeeSsn(const fvform::TPrintContext& c, bool concealable);
// The employer's EIN as printed (empty TIN: the placeholder unless the client pays third-party
// sick pay).
QString W2EmployerEin(const fvform::TPrintContext& c);
