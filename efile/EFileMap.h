// The e-file map of a form: everything the IRS FIRE run needs to know of one form, written in
// the form's own folder. It says which return column (or derived value) fills each of the 16
// payment-amount slots, which value goes into each named B-record field of the form's row of
// the B-record table, which columns hold the state and local tax withheld, which state boxes
// decide whether a return belongs to a state-only run, how the Combined Federal/State code is
// found, and what the special-data positions carry.
//
// The shared e-file run reads only this map: it names no form. A form without a registered map
// cannot be e-filed; the run says so and writes nothing. Which amount codes may be negative is
// not the map's: it is a property of the record layout (the B-record table, MagWriters.h).
//
// What it must never do: hold anything typed by a user; column names are the return table's
// own, fixed at build time.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>

#include "platform/db/Values.h"

// A column of the current return (null QVariant for a missing or null column).
using TColumnGetter = std::function<QVariant(const QString& column)>;

namespace fvefile {

// What a derived value may read besides the return: the active client's columns.
struct TEFilePayer {
  TColumnGetter Client;  // a column of the active client row
  QString TINType;       // the payer's TIN type ("EIN", "SSN" ...)
  QString TIN;           // the payer's TIN as stored
};

// One payment-amount slot (0 = code "1" ... 15 = code "G"): a column, or a derived amount.
// Both empty: the slot is not used by the form (written as zero, not declared in the A record).
// With both set the derived amount is written and the column names the slot in a refusal.
struct TEFileSlot {
  QString Column;
  std::function<fvdb::Currency(const TColumnGetter& row, const TEFilePayer& payer)> Derived{};
  bool Used() const { return !Column.isEmpty() || static_cast<bool>(Derived); }
};

// One named value of the form's B-record row ("SecondTINNotice", "InsuredName" ...): a column
// (texts are upper-cased when Upper is set) or a derived value.
struct TEFileValue {
  QString Field;   // the field name of the B-record table
  QString Column;  // the return column; empty when Derived is set
  bool Upper = false;
  std::function<QVariant(const TColumnGetter& row, const TEFilePayer& payer)> Derived{};
};

// How a return's Combined Federal/State code is found.
enum class TCfspRule {
  None,          // the form carries no code
  ProgramState,  // the return's "CFSP" column looked up in the program states, for a
                 // non-foreign return of a client in the program
  StateFile,     // only in a state-only file of one of CfspStateFiles: the payer record is marked
                 // a combined federal/state filer, and a return whose CfspStateColumn is that
                 // state carries the state's code (found in the program states)
};

struct TEFileMap {
  QString FormName;  // the display name, the key of the B-record table ("1099-MISC")
  std::array<TEFileSlot, 16> Slots;
  QVector<TEFileValue> Values;
  QStringList StateTaxColumns;  // summed into the state tax withheld (723-734)
  QStringList LocalTaxColumns;  // summed into the local tax withheld (735-746)
  // The state test of a state-only run: the return is left out when every one of these state
  // columns is excluded. Empty: the recipient's address "State".
  QStringList StateColumns;
  TCfspRule Cfsp = TCfspRule::None;
  // Whether the payer record's combined federal/state indicator (A 6) follows the client's
  // "CFSP" flag; false: never set (the StateFile rule sets it for its state files).
  bool PayerCombinedFiler = false;
  // The StateFile rule: the states whose state-only files are combined federal/state files, and
  // the return column that names the return's state for the code.
  QStringList CfspStateFiles;
  QString CfspStateColumn;
  // A federal file (not state-only) leaves a return out only for a state it names: a return
  // whose state columns are all blank stays in, whatever states the options exclude.
  bool FederalKeepsStateless = false;
  // The special-data positions (663-722), e.g. the state trailer; empty function: blank.
  std::function<QString(const TColumnGetter& row, const TEFilePayer& payer)> SpecialData;
  // The payee's mailing address (368-407) and account number (21-40) where the form departs
  // from the common rule ("Street", one blank and "Apartment"; "Account"), upper-cased by the
  // run; empty function: the common rule.
  std::function<QString(const TColumnGetter& row, const TEFilePayer& payer)> PayeeAddress;
  std::function<QString(const TColumnGetter& row, const TEFilePayer& payer)> PayeeAccount;
};

// The registry the e-file run reads, keyed by the form's display name (a second registration
// replaces the first). The forms register at start-up; a map found stays valid until the next
// registration.
void RegisterEFileMap(const TEFileMap& map);
const TEFileMap* EFileMapOf(const QString& formName);

// Helpers the forms' maps are written with.

// Slots filled from plain columns, in slot order (an empty name leaves the slot unused).
std::array<TEFileSlot, 16> ColumnSlots(const QStringList& columns);

// The special data of a return with two state boxes: the state trailer of "State1" with the
// payer's state id "PayerState1Number", or when that gives nothing, of "State2" with
// "PayerState2Number". `incomeColumns` (the state income of each box) are written into an
// Oregon trailer; empty: the trailer carries no amount.
QString TwoStateTrailer(const TColumnGetter& row, const TEFilePayer& payer,
                        const QStringList& incomeColumns = {});

}  // namespace fvefile
