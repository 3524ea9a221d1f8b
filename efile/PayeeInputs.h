// The payee inputs of the 1099-MISC, 1099-K and 1099-LTC writers taken from a return row: which
// returns go into a run (the selection rules) and which column fills each B-record input and
// payment-amount slot. A row is read through a column getter, so the e-file handler of a form
// window passes its current record and tests pass a map.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "efile/MagWriters.h"

using TColumnGetter = std::function<QVariant(const QString& column)>;

enum class TEFileKind { Originals, CorrectionG, CorrectionC };

// Mag set, not Void, and of the run's file kind. (The state exclusion of the options dialog is
// the caller's.)
bool ReturnIsReported(const TColumnGetter& row, TEFileKind kind);

// The return column of each amount slot (0..15 = codes 1-9, A-G) of a form; empty: zero.
QString AmountColumn(const QString& formName, int slot);

struct TPayeeContext {
  QString TaxYear;
  QString OfficeCode;
  int StateCode = 0;  // the CFSP code of the return's state, 0 outside the program
};

// Fills the common B inputs and the payment amounts of writer w (any of the three forms) from
// the row; the form-specific fields of TMag1099MISC/TMag1099K/TMag1099LTC as far as they are
// return columns.
void FillPayee(TMagForm& w, const TColumnGetter& row, const TPayeeContext& ctx);
