// The payee inputs of the IRS FIRE run taken from a return row through the form's e-file map:
// which returns go into a run (the selection rules, the state test) and what fills each B-record
// input, payment-amount slot and named value. A row is read through a column getter, so the
// e-file handler of a form window passes its current record and tests pass a map.
//
// What it must never do: know a form by its name; everything that differs is the map's.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "efile/EFileMap.h"
#include "efile/MagWriters.h"

enum class TEFileKind { Originals, CorrectionG, CorrectionC };

// Mag set, not Void, and of the run's file kind. (The state exclusion of the options dialog is
// ReturnStateExcluded.)
bool ReturnIsReported(const TColumnGetter& row, TEFileKind kind);

// Whether the options leave the return out for its states: every state column of the map is
// excluded (the address "State" when the map names none). `isExcluded` is the options'
// answer for a state and the return's "Foreign" flag.
bool ReturnStateExcluded(const fvefile::TEFileMap& map, const TColumnGetter& row,
                         const std::function<bool(const QString& state, bool foreign)>& isExcluded);

// The same for a federal file: a map that keeps state-less returns (FederalKeepsStateless) never
// leaves out a domestic return whose state columns are all blank.
bool FederalReturnStateExcluded(
    const fvefile::TEFileMap& map, const TColumnGetter& row,
    const std::function<bool(const QString& state, bool foreign)>& isExcluded);

struct TPayeeContext {
  QString TaxYear;
  QString OfficeCode;
  int StateCode = 0;             // the CFSP code of the return's state, 0 outside the program
  fvefile::TEFilePayer Payer{};  // what the map's derived values read of the client
};

// Fills the common B inputs, the payment amounts, the state and local tax, the combined
// federal/state code and the form's named values of writer w from the row, as the map says.
void FillPayee(TMagForm& w, const fvefile::TEFileMap& map, const TColumnGetter& row,
               const TPayeeContext& ctx);
