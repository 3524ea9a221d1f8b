// What the two stock-option forms share (Form 3921, exercise of an incentive stock option, and
// Form 3922, transfer of stock acquired through an employee stock purchase plan): the parts of
// their window descriptions that are the same (employee block, box 1 and 2 dates, the new-return
// defaults with the grant date carried from the last return, the save checks, Order By and
// Locate), the dressing of the window (payer captions, four-digit dates), and the share-count
// formatting every print path and report uses. The 3922 module links this library.
//
// What it must never do: name a column the two tables do not both have, outside the functions
// that take the form's own columns as arguments.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "taxchild/FormDescription.h"

namespace fvform {
class TFormWindow;
}
namespace fvdb {
class Dataset;
}

namespace stockforms {

// The reporting year of the forms and the grant date a new return gets when the table holds
// no return to carry one from (January 1 of that year).
constexpr int kReportingYear = 2015;
QDate DefaultGrantDate();

// The parts of a description the two forms share; the caller adds its boxes (`boxes`, after the
// employee block), titles and any list it sets itself, then calls DeriveDescriptionLists.
// `exercisedFormat` is the Locate grid's format of the exercise date (QDate's).
fvform::TFormDescription StockDescription(int catalogRow, const QString& title1,
                                          const QString& title2,
                                          const QVector<fvform::TBoxDescription>& boxes,
                                          const QStringList& amountColumns,
                                          const QString& exercisedFormat);

// A date box of the form (the "MM/DD/YYYY" picker) and a money box, on the window's grid.
fvform::TBoxDescription DateBox(const char* name, const QString& caption, const char* edit,
                                const char* field, int row, int column);

// The window's own dressing: the payer captions with `payerWord`, the payer memo's hint and the
// dates shown "MM/DD/YYYY" with a date picker (the named date edits).
void DressStockWindow(fvform::TFormWindow& w, const QString& payerWord,
                      const QStringList& dateEdits);

// The share count as the print paths write it: the fraction mask when the count has a fraction,
// else the whole mask (FormatFloat masks).
QString SharesText(double shares, const QString& fractionMask, const QString& wholeMask);
// A date column as "MM/DD/YYYY"; empty for no date (null or the zero date).
QString DateText(const fvdb::Dataset& row, const QString& column);
QString DateText(const QDate& date);
// A date column read as a date; an invalid QDate for no date.
QDate DateOf(const fvdb::Dataset& row, const QString& column);
double FloatOf(const fvdb::Dataset& row, const QString& column);

}  // namespace stockforms
