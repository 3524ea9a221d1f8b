// The per-form tables of the files that move returns into and out of an information-return
// window: the columns of its comma-separated text import, the positions its IRS FIRE (IRSTAX)
// import reads from a payee record, the fields its roll forward carries into the new year, the
// fields its export offers and chooses at first, and the fields of its print-and-mail file.
// Each form folder fills one TFormFileTables and registers it under the form's class name; the
// shared import, roll-forward and file commands (FormImports.h, FormWindowFiles.cpp) read it.
//
// What it must never do: hold anything but fixed column names of the form's own return table.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace fvdb {
class Dataset;
}

namespace fvfiles {

// --- text import -----------------------------------------------------------------------------

enum class TTextRule {
  Insert,       // stored only when the line creates a new return
  Added,        // an amount added to the field's value (roll-up accumulates it)
  Flag,         // insert only; true when the column is exactly "X"
  Zip,          // insert only; Field = first five characters, Field2 (extension) = last four
  Cfsp,         // insert only; stored only when the state takes part in the combined program
  Replace,      // stored on insert; later lines replace it when not empty and different
  Integer,      // insert only; an empty or non-numeric column leaves the field as it is
  OneTwo,       // insert only; Field = (column is "1"), Field2 = (column is "2")
  Date,         // insert only; MMDDYY / MMDDYYYY rewritten, then read as a date
  Date8,        // insert only; empty: no date; else exactly eight digits MMDDYYYY that make a date,
                // any other text refuses the line in the checking pass
  Upper,        // insert only; the text upper-cased
  FlagNotBlank  // insert only; an empty column leaves the new return's value, else as Flag
};

struct TTextColumn {
  TTextColumn() = default;
  TTextColumn(int column, const QString& field, TTextRule rule = TTextRule::Insert,
              const QString& field2 = QString())
      : Column(column), Field(field), Rule(rule), Field2(field2) {}
  int Column = 0;  // 0-based
  QString Field;
  TTextRule Rule = TTextRule::Insert;
  QString Field2;
};

struct TTextImportTable {
  int ColumnCount = 0;        // the client id is the last column
  bool CheckTinType = false;  // the TIN type must be exactly SSN, EIN or N/A
  int TinTypeColumn = 10;
  int TinColumn = 11;
  QVector<TTextColumn> Columns;
  // Further checks of one split line in the checking pass; throws EBadImportData.
  std::function<void(const QStringList& values)> ExtraCheck;
  // A last step of the posting pass on the return a line made or found, right before it is
  // posted (isNew: the line made it); empty: none.
  std::function<void(fvdb::Dataset& row, bool isNew)> BeforePost;
  // Date columns that must hold a date (an empty one is refused as no date), and the latest
  // date a Date column may hold (invalid: no limit): a later one refuses the line with
  // "Date <column text> on record <line> exceeds maximum <mm/dd/yyyy>".
  QVector<int> RequiredDates;
  QDate LatestDate;
  // How a date past LatestDate is refused: false, as bad data of the line (above); true, in an
  // error box of its own, "Date <the date> on record <line> exceeds maximum <MM/DD/YYYY>.", after
  // which the import stops with nothing stored (RefuseLateImportDate). The box shows the date
  // as rewritten ("011517" as 01/15/2017), or, with LatestDateAsWritten, the column as written.
  bool LatestDateErrorBox = false;
  bool LatestDateAsWritten = false;
  // The same, for a check whose message names the line (`record`: its 1-based number); run
  // after ExtraCheck.
  std::function<void(const QStringList& values, int record)> RecordCheck;
  // A column whose non-empty value a return may hold once (a vehicle identification number),
  // and the index that finds it; -1: none. With it the import dialog offers "Append &ALL VINS"
  // and "Append &UNIQUE VINS" instead of append and roll-up, and a line whose value is already
  // in the table (or came earlier in the file) is skipped under the second choice.
  int UniqueColumn = -1;
  QString UniqueIndex;
  // The import only appends: the two-pass dialog offers no roll-up (a form whose returns are
  // not summed per TIN).
  bool AppendOnly = false;
};

// --- IRSTAX (FIRE) import ----------------------------------------------------------------------

enum class TFireRule {
  Trim,           // the positions, blanks trimmed
  Raw,            // the positions unchanged
  Flag,           // true when the positions hold Value
  Amount,         // twelve positions of cents
  Integer,        // an integer; a text that is not one leaves the field
  Date8,          // blank: no date; else exactly eight digits YYYYMMDD that make a date, any other
                  // text stops the import
  CfspState,      // the state whose Combined Federal/State code the positions hold; blank or a
                  // code of no state leaves the field empty
  NotBlank,       // true when the positions are not blank
  FlagNotBlank,   // blank positions leave the new return's value; else true when they hold Value
  WholeNumber,    // an integer; any other text (blank included) stops the import
  Date8Required,  // as Date8, but blank positions are no date either and stop the import
  Decimal         // blank: the field is left; else a decimal number, any other text stops the
                  // import
};

enum class TFireWhen {
  Always,
  Domestic,     // the payee is not foreign (position 247)
  Foreign,      // the payee is foreign
  Payment,      // with payment information
  PaymentYear,  // with payment information and a B-record year of the prior or current year
  NotPSE        // the active client is not marked as a payment settlement entity
};

struct TFireColumn {
  TFireColumn() = default;
  TFireColumn(const QString& field, int start, int count, TFireRule rule = TFireRule::Trim,
              const QString& value = QString(), TFireWhen when = TFireWhen::Always)
      : Field(field), Start(start), Count(count), Rule(rule), Value(value), When(when) {}
  QString Field;
  int Start = 0;  // 1-based, as in Publication 1220
  int Count = 0;
  TFireRule Rule = TFireRule::Trim;
  QString Value;  // Flag: the value that makes it true
  TFireWhen When = TFireWhen::Always;
};

struct TFireImportTable {
  bool RawAccount = false;       // 1099-K: the account number is taken untrimmed
  QVector<TFireColumn> Columns;  // the form's own, after the common columns
  bool CfspRule = false;         // CFSP := the CfspState rule over positions 747-748
  QString StateTaxField;         // non-zero: State1 := CFSP, else the address state
  // A last step on each new return after every column was filled (rec: the payee record as
  // read, positions 1-based as in Publication 1221; withPayments: payment information is taken
  // from this record); empty: none.
  std::function<void(fvdb::Dataset& ds, const QString& rec, bool withPayments)> AfterFill;
};

// --- print and mail ----------------------------------------------------------------------------

// A filer column of the print-and-mail file beyond the thirteen every form writes (they follow
// the filer's TIN): its header and its value, taken from the active client's row.
struct TFilerColumn {
  QString Header;
  std::function<QString(const fvdb::Dataset& client)> Value;
};

// --- the tables of one form --------------------------------------------------------------------

struct TFormFileTables {
  QString ClassName;     // "TfvMISC"
  QString FormName;      // "1099-MISC"
  QString TypeOfReturn;  // "A"
  QString TablePrefix;   // "T00A"
  // The code the form's backup and print-and-mail files are named by when the catalog gives
  // the form no type of return ("W2": ".0W2", "0W2_"); empty: the type of return.
  QString FileReturnCode;
  TTextImportTable TextImport;
  TFireImportTable FireImport;
  // Roll forward: copied always, only without "Initialize for a new calendar year."; CFSP (in
  // Always) is copied only when it is still a program state.
  QStringList RollAlways;
  QStringList RollNewYear;
  // Export: chosen at first (tags 1..n), offered but not chosen (-1).
  QStringList ExportChosen;
  QStringList ExportOffered;
  QStringList PrintAndMailFields;
  QVector<TFilerColumn> PrintAndMailFilerColumns;  // the form's own, in file order
  // The backup file's columns in the form's own order; empty: the table's order. A stored
  // field the list does not name still goes into the file, after the listed ones.
  QStringList BackupOrder;
  // The same for the backup file of the form's detail rows (its own file beside the returns').
  QStringList DetailBackupOrder;
  // Values the roll forward gives every new return before it copies last year's fields (a
  // copied field overwrites them); empty: none.
  std::function<void(fvdb::Dataset& newReturn)> RollDefaults;
  // A form whose roll forward departs: which of last year's returns are rolled at all (the
  // others count as excluded; empty: every one), the fields copied unless the roll-forward
  // dialog's description box is ticked (a non-empty list offers that box), and a last step on
  // each new return after the copy (newYear: "Initialize for a new calendar year." is ticked).
  std::function<bool(const fvdb::Dataset& prior)> RollTakes;
  QStringList RollDescriptions;
  std::function<void(fvdb::Dataset& newReturn, bool newYear)> RollAfterCopy;
  // The columns of the backup file in their order, where the form's file departs from the
  // table's order; empty: every stored field of the table in table order.
  QStringList BackupFields;
};

// The registry the shared commands read (one entry per class name; a second registration
// replaces the first): tables ready made, or the function that makes a class's tables when
// they are first asked for.
void RegisterFormFileTables(const TFormFileTables& tables);
void RegisterFormFileTablesMaker(const QString& className, std::function<TFormFileTables()> make);
const TFormFileTables* FindFormFileTables(const QString& className);

// The columns 0 to 13 of every text import (name, address, TIN, name control, account).
QVector<TTextColumn> CommonTextColumns();
// The export fields chosen at first by every form: the twelve name and address fields.
QStringList CommonExportChosen();

}  // namespace fvfiles
