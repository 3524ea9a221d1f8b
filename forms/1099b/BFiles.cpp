// The 1099-B tables of the files in and out of the window. See BFiles.h.
#include "forms/1099b/BFiles.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "forms/1099b/fmB.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

using fvfiles::TFireColumn;
using fvfiles::TFormFileTables;
using fvfiles::TTextColumn;

namespace bfiles_detail {

// The two dates of a line (the sale first, then the acquisition), each only when given: a text
// that is no date stops the import with the conversion error, a date after the latest one boxes
// 1b and 1c take with the line's number.
void CheckBDates(const QStringList& values, int record) {
  // These are zero-based positions in the split line and must agree with the text import list
  // below, where 20 is Disposition and 19 is Acquisition. The line must have at least 21 values,
  // because at() does not accept an index past the end.
  for (int column : {20, 19}) {
    const QString text = values.at(column);
    // An empty date is allowed, and it has to be skipped before the conversion, which would
    // otherwise be handed a text that is no date.
    if (text.isEmpty()) continue;
    // The text is first rewritten into a form for StrToDate, and only the converted date is
    // compared.
    const QDate date = Vexmo::StrToDate(fvfiles::RewriteImportDate(text));
    // The comparison is strict, so the latest date itself is accepted and the day after it is
    // refused. The refusal gets the text as it stood in the file, not the rewritten one, along
    // with the record number and the limit.
    if (date > BLatestDate()) fvfiles::RefuseLateImportDate(text, record, BLatestDate());
  }
}

// Fills one table object section by section: identity, text import, IRSTAX import, export, print
// and mail, backup. Columns are named by plain strings that recur in several of these lists, and
// the compiler cannot check them, so a renamed column must be changed in each list that holds it.
// The lists differ on purpose in places: backup carries the single CB8949 field, while print and
// mail carries CB8949A, CB8949B and CB8949C.
TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099B));

  // Text import: 45 columns, the client id last; any TIN type text is taken.
  using TR = fvfiles::TTextRule;
  // A reference, so the settings below go straight into t.
  fvfiles::TTextImportTable& ti = t.TextImport;
  // Positions run from 0 to 44. The entries added below take 14 to 43, which is 30 columns, and
  // position 44 is the client id.
  ti.ColumnCount = 45;
  // This assignment replaces the whole list, so it must come before the form's own columns are
  // appended.
  ti.Columns = fvfiles::CommonTextColumns();
  // The first argument is the zero-based position in the line. Moving Acquisition or Disposition
  // also means changing the two numbers in CheckBDates.
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TR::Cfsp)
             << TTextColumn(15, QStringLiteral("SecondTINNotice"), TR::Flag)
             << TTextColumn(16, QStringLiteral("Cusip"))
             << TTextColumn(17, QStringLiteral("CB8949"), TR::Upper)
             << TTextColumn(18, QStringLiteral("Description"))
             << TTextColumn(19, QStringLiteral("Acquisition"), TR::Date)
             << TTextColumn(20, QStringLiteral("Disposition"), TR::Date)
             << TTextColumn(21, QStringLiteral("Proceeds"), TR::Added)
             << TTextColumn(22, QStringLiteral("Cost"), TR::Added)
             << TTextColumn(23, QStringLiteral("Code"))
             << TTextColumn(24, QStringLiteral("Adjustments"), TR::Added)
             << TTextColumn(25, QStringLiteral("ShortTerm"), TR::Flag)
             << TTextColumn(26, QStringLiteral("LongTerm"), TR::Flag)
             << TTextColumn(27, QStringLiteral("BasisReported"), TR::Flag)
             << TTextColumn(28, QStringLiteral("Federal"), TR::Added)
             << TTextColumn(29, QStringLiteral("Noncovered"), TR::Flag)
             << TTextColumn(30, QStringLiteral("Gp"), TR::Flag)
             << TTextColumn(31, QStringLiteral("Gplc"), TR::Flag)
             << TTextColumn(32, QStringLiteral("LossNotAllowed"), TR::Flag);
  // The counter gives the five amounts consecutive positions: Profit 33, UnrealLastYear 34,
  // UnrealThisYear 35, Aggregate 36 and Bartering 37. The order of names in the loop is therefore
  // the order of columns in the file.
  int col = 33;
  for (const char* amount :
       {"Profit", "UnrealLastYear", "UnrealThisYear", "Aggregate", "Bartering"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TR::Added);
  // Fixed numbers resume at 38, exactly where the counter stops. Another amount in the loop would
  // collide with State1 unless everything from here on, and ColumnCount, moved up by one.
  ti.Columns << TTextColumn(38, QStringLiteral("State1"))
             << TTextColumn(39, QStringLiteral("State1Tax"), TR::Added)
             << TTextColumn(40, QStringLiteral("State2"))
             << TTextColumn(41, QStringLiteral("State2Tax"), TR::Added)
             << TTextColumn(42, QStringLiteral("Printed"), TR::Flag)
             << TTextColumn(43, QStringLiteral("Email"), TR::Replace);
  // Stores the function without calling it. It sees the raw texts of a line, which is why it
  // converts the dates itself.
  ti.RecordCheck = CheckBDates;

  // IRSTAX import: the B record's own fields and amounts only when amounts are read and the
  // record is of the prior or the current year.
  using R = fvfiles::TFireRule;
  // Passed with each column below except SecondTINNotice, which is thus not tied to the payment
  // year condition.
  const auto W = fvfiles::TFireWhen::PaymentYear;
  fvfiles::TFireImportTable& fi = t.FireImport;
  // The numbers are the start position and length in the record. One position can feed two
  // columns: at 545 a "1" sets only Noncovered, a "2" sets BasisReported as well, and a blank sets
  // neither. At 546 and 547 the code chooses one of two flags, so a record cannot set both. The
  // amounts are 12 characters wide and start at 67, 79, 91 and 103, then 127, then 151 to 187 in
  // steps of 12. The starts left out, 115 and 139, match the two empty slots between named amounts
  // in BEFileMap.
  fi.Columns = {TFireColumn(QStringLiteral("SecondTINNotice"), 544, 1, R::Flag, "2"),
                TFireColumn(QStringLiteral("Noncovered"), 545, 1, R::NotBlank, {}, W),
                TFireColumn(QStringLiteral("BasisReported"), 545, 1, R::Flag, "2", W),
                TFireColumn(QStringLiteral("ShortTerm"), 546, 1, R::Flag, "1", W),
                TFireColumn(QStringLiteral("LongTerm"), 546, 1, R::Flag, "2", W),
                TFireColumn(QStringLiteral("Gp"), 547, 1, R::Flag, "1", W),
                TFireColumn(QStringLiteral("Gplc"), 547, 1, R::Flag, "2", W),
                TFireColumn(QStringLiteral("Disposition"), 548, 8, R::Date8, {}, W),
                TFireColumn(QStringLiteral("Cusip"), 556, 13, R::Trim, {}, W),
                TFireColumn(QStringLiteral("Description"), 569, 30, R::Trim, {}, W),
                TFireColumn(QStringLiteral("Acquisition"), 608, 8, R::Date8, {}, W),
                TFireColumn(QStringLiteral("LossNotAllowed"), 616, 1, R::Flag, "1", W),
                TFireColumn(QStringLiteral("CB8949"), 617, 1, R::Trim, {}, W),
                TFireColumn(QStringLiteral("Code"), 618, 1, R::Trim, {}, W),
                TFireColumn(QStringLiteral("State1Tax"), 723, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Proceeds"), 67, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Cost"), 79, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Federal"), 91, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Adjustments"), 103, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Bartering"), 127, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Profit"), 151, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("UnrealLastYear"), 163, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("UnrealThisYear"), 175, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Aggregate"), 187, 12, R::Amount, {}, W)};
  fi.CfspRule = true;
  // This must name the same column that the list above fills from position 723.
  fi.StateTaxField = QStringLiteral("State1Tax");

  // Export: the second TIN notice is offered, the other fields as every form offers them.
  t.ExportOffered = {"Account",
                     "SecondTINNotice",
                     "Cusip",
                     "CB8949",
                     "Description",
                     "Acquisition",
                     "Disposition",
                     "Proceeds",
                     "Cost",
                     "Code",
                     "Adjustments",
                     "ShortTerm",
                     "LongTerm",
                     "BasisReported",
                     "Federal",
                     "Noncovered",
                     "Gp",
                     "Gplc",
                     "LossNotAllowed",
                     "Profit",
                     "UnrealLastYear",
                     "UnrealThisYear",
                     "Aggregate",
                     "Bartering",
                     "State1",
                     "State1Tax",
                     "State2",
                     "State2Tax",
                     "Email",
                     "BulkTinResult",
                     "NameControl",
                     "CFSP",
                     "CreateDate",
                     "CreateUser",
                     "UpdateDate",
                     "UpdateUser",
                     "Printed",
                     "Summary",
                     "Mag",
                     "W9Date",
                     "B1Date",
                     "B2Date",
                     "TaxpayerID"};
  // Print and mail: the Form 8949 texts follow the CUSIP number; no second TIN notice.
  t.PrintAndMailFields = {"CorrectedG",
                          "TaxpayerID",
                          "Name1",
                          "Name2",
                          "Street",
                          "Street2",
                          "Apartment",
                          "Foreign",
                          "Street3",
                          "City",
                          "State",
                          "Zip",
                          "ZipExt",
                          "Account",
                          "Cusip",
                          "CB8949A",
                          "CB8949B",
                          "CB8949C",
                          "Description",
                          "Acquisition",
                          "Disposition",
                          "Proceeds",
                          "Cost",
                          "Code",
                          "Adjustments",
                          "ShortTerm",
                          "LongTerm",
                          "BasisReported",
                          "Federal",
                          "Noncovered",
                          "Gp",
                          "Gplc",
                          "LossNotAllowed",
                          "Profit",
                          "UnrealLastYear",
                          "UnrealThisYear",
                          "Aggregate",
                          "Bartering",
                          "State1",
                          "PayerState1Number",
                          "State1Tax",
                          "State2",
                          "PayerState2Number",
                          "State2Tax"};
  // Backup: the stored fields in the window's own order (the Form 8949 box, not its lines).
  t.BackupOrder = {"Id",
                   "CorrectedG",
                   "CorrectedC",
                   "Void",
                   "Printed",
                   "Summary",
                   "Mag",
                   "Foreign",
                   "TINType",
                   "TIN",
                   "Name1",
                   "Name2",
                   "NameControl",
                   "Street",
                   "Street2",
                   "Street3",
                   "Apartment",
                   "City",
                   "State",
                   "Zip",
                   "ZipExt",
                   "DeliveryPoint",
                   "Account",
                   "SecondTINNotice",
                   "Cusip",
                   "Acquisition",
                   "ShortTerm",
                   "LongTerm",
                   "Gp",
                   "Gplc",
                   "LossNotAllowed",
                   "Cost",
                   "Federal",
                   "Noncovered",
                   "Bartering",
                   "Profit",
                   "UnrealLastYear",
                   "UnrealThisYear",
                   "Aggregate",
                   "Email",
                   "CreateDate",
                   "CreateUser",
                   "UpdateDate",
                   "UpdateUser",
                   "BulkTinResult",
                   "BulkTinId",
                   "W9Date",
                   "Notes",
                   "CreateDay",
                   "UpdateDay",
                   "RGuid",
                   "CFSP",
                   "CB8949",
                   "Disposition",
                   "Proceeds",
                   "Code",
                   "Adjustments",
                   "BasisReported",
                   "State1",
                   "State1Tax",
                   "State2",
                   "State2Tax",
                   "B1Date",
                   "B2Date",
                   "Description"};
  // Roll forward and the export's first choice: from the roles of the table's columns.
  fvfiles::DeriveFileLists(t);
  return t;
}

}  // namespace bfiles_detail

// The tables are built on the first call and kept until the program ends, so callers may hold the
// reference. C++ guarantees that the local static is initialised once, even when several threads
// make the first call together. Building on demand also means the form catalog is not consulted
// while global objects are still being constructed, unless a caller asks that early. The result is
// const and shared, so a change to BuildFileTables reaches every caller.
const TFormFileTables& BFileTables() {
  static const TFormFileTables tables = bfiles_detail::BuildFileTables();
  return tables;
}
