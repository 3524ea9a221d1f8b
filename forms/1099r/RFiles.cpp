// The 1099-R tables of the files in and out of the window. See RFiles.h.
#include "forms/1099r/RFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace r_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TFireRule;
using fvfiles::TFireWhen;
using fvfiles::TFormFileTables;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

// Builds the column lists by which 1099-R returns are imported, exported, printed and mailed, and
// backed up: plain data plus one check function, CheckRImportLine, attached to the text import.
// The positions for the two imports are written first; DeriveFileLists then works on the tables,
// and the export, mail and backup lists are assigned after it so that they have the last word.
// RFileTables runs the build once and hands out the same object from then on. Column names are
// bare strings, so a misspelt one still compiles.
TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099R));

  // Text import: 46 columns, the client id last; the TIN type must be SSN, EIN or N/A.
  fvfiles::TTextImportTable& ti = t.TextImport;
  // Must stay in step with the numbers below. The entries appended here run from 14 to 44 without
  // a gap, and the client id stands at 46.
  ti.ColumnCount = 46;
  ti.CheckTinType = true;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TTextRule::Cfsp)
             << TTextColumn(15, QStringLiteral("IRASEP"), TTextRule::Flag)
             << TTextColumn(16, QStringLiteral("DistCode"))
             << TTextColumn(17, QStringLiteral("TaxableNotDetermined"), TTextRule::Flag)
             << TTextColumn(18, QStringLiteral("TotalDist"), TTextRule::Flag);
  // Seven amounts take columns 19 (Gross) to 25 (Other), and the next entry is fixed at 26. An
  // eighth name in this list would collide with OtherPct unless the later numbers move as well.
  int col = 19;
  for (const char* amount :
       {"Gross", "Taxable", "Capital", "Federal", "Employee", "NetUnreal", "Other"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  ti.Columns << TTextColumn(26, QStringLiteral("OtherPct"), TTextRule::Integer)
             << TTextColumn(27, QStringLiteral("YourPct"), TTextRule::Integer)
             << TTextColumn(28, QStringLiteral("TotalEmployee"), TTextRule::Added)
             << TTextColumn(29, QStringLiteral("InRothRollover"), TTextRule::Added)
             << TTextColumn(30, QStringLiteral("RothDate"));
  // Each state takes six columns in the same order: 31 to 36 for the first and 37 to 42 for the
  // second, just before Printed at 43. State2Dist, for example, is 37 + 2 = 39, and Local2 is 37 +
  // 5 = 42. The field names are put together from the digit, so both groups must keep the same
  // pattern of names.
  col = 31;
  for (const char* state : {"1", "2"}) {
    const QString n = QString::fromLatin1(state);
    ti.Columns << TTextColumn(col, QStringLiteral("State") + n)
               << TTextColumn(col + 1, QStringLiteral("State") + n + QStringLiteral("Tax"),
                              TTextRule::Added)
               << TTextColumn(col + 2, QStringLiteral("State") + n + QStringLiteral("Dist"),
                              TTextRule::Added)
               << TTextColumn(col + 3, QStringLiteral("Local") + n + QStringLiteral("Tax"),
                              TTextRule::Added)
               << TTextColumn(col + 4, QStringLiteral("Local") + n + QStringLiteral("Dist"),
                              TTextRule::Added)
               << TTextColumn(col + 5, QStringLiteral("Local") + n);
    col += 6;
  }
  ti.Columns << TTextColumn(43, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(44, QStringLiteral("Email"), TTextRule::Replace);
  // RothDate, column 30, has no rule of its own in the list above; this function is what checks
  // it. It reads the value by the same number 30, so the two must move together.
  ti.ExtraCheck = CheckRImportLine;

  // IRSTAX import: the Combined Federal/State code gives CFSP always and, with the payment
  // information, the first state too.
  using R = TFireRule;
  using W = TFireWhen;
  // Each entry gives a start position and a length in the record, and neighbouring fields must not
  // overlap. DistCode takes 545 and 546, three one-character flags follow at 547 to 549, YourPct
  // takes 550 and 551, and RothDate 552 to 555. Further on, State1Tax fills 723 to 734, Local1Tax
  // 735 to 746, and State1 comes from the two characters at 747. RothDate is the one entry here
  // without the Payment condition.
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.Columns = {
      TFireColumn(QStringLiteral("RothDate"), 552, 4),
      TFireColumn(QStringLiteral("DistCode"), 545, 2, R::Raw, {}, W::Payment),
      TFireColumn(QStringLiteral("TaxableNotDetermined"), 547, 1, R::Flag, "1", W::Payment),
      TFireColumn(QStringLiteral("IRASEP"), 548, 1, R::Flag, "1", W::Payment),
      TFireColumn(QStringLiteral("TotalDist"), 549, 1, R::Flag, "1", W::Payment),
      TFireColumn(QStringLiteral("YourPct"), 550, 2, R::Integer, {}, W::Payment),
      TFireColumn(QStringLiteral("State1"), 747, 2, R::CfspState, {}, W::Payment),
      TFireColumn(QStringLiteral("State1Tax"), 723, 12, R::Amount, {}, W::Payment),
      TFireColumn(QStringLiteral("Local1Tax"), 735, 12, R::Amount, {}, W::Payment)};
  // The amounts are 12 wide and follow the slot order of REFileMap, so a start is 55 + 12 times
  // the slot index: Other is slot 7, 55 + 84 = 139, and InRothRollover slot 10, 55 + 120 = 175.
  // The gaps at 127 and 163 are slot 6, which names no column, and slot 9, which REFileMap derives
  // from Gross and IRASEP and so has no column of its own to fill.
  const struct {
    const char* field;
    int start;
  } amounts[] = {{"Gross", 55},   {"Taxable", 67},        {"Capital", 79},
                 {"Federal", 91}, {"Employee", 103},      {"NetUnreal", 115},
                 {"Other", 139},  {"TotalEmployee", 151}, {"InRothRollover", 175}};
  // These are appended under the PaymentYear condition, unlike the Payment condition of the flags
  // and taxes above; a new amount belongs in the array only if it shares that condition.
  for (const auto& a : amounts)
    fi.Columns << TFireColumn(QString::fromLatin1(a.field), a.start, 12, R::Amount, {},
                              W::PaymentYear);
  // No entry in fi.Columns fills CFSP, so the import depends on this switch for it. The CfspState
  // entry above covers only State1.
  fi.CfspRule = true;

  // Roll forward and export: from the roles of the table's columns.
  fvfiles::DeriveFileLists(t);
  // The export offers the window's own columns only, in the table's order.
  t.ExportOffered = {"Printed",       "Summary",        "Mag",        "CFSP",
                     "NameControl",   "Account",        "RothDate",   "Gross",
                     "Taxable",       "TaxableNotDetermined", "TotalDist", "Capital",
                     "Federal",       "Employee",       "NetUnreal",  "DistCode",
                     "IRASEP",        "Other",          "OtherPct",   "YourPct",
                     "TotalEmployee", "State1",         "State1Tax",  "State1Dist",
                     "Local1",        "Local1Tax",      "Local1Dist", "State2",
                     "State2Tax",     "State2Dist",     "Local2",     "Local2Tax",
                     "Local2Dist",    "CreateDate",     "CreateUser", "UpdateDate",
                     "UpdateUser",    "TaxpayerID",     "BulkTinResult", "InRothRollover",
                     "Email",         "W9Date"};
  // The order is part of the data. PayerState1Number and PayerState2Number appear in none of the
  // import, export or backup lists here, and the TIN goes out as TaxpayerID, while the backup list
  // keeps TINType and TIN.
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
                          "RothDate",
                          "Gross",
                          "Taxable",
                          "TaxableNotDetermined",
                          "TotalDist",
                          "Capital",
                          "Federal",
                          "Employee",
                          "NetUnreal",
                          "DistCode",
                          "IRASEP",
                          "Other",
                          "OtherPct",
                          "YourPct",
                          "TotalEmployee",
                          "InRothRollover",
                          "State1",
                          "PayerState1Number",
                          "State1Tax",
                          "State1Dist",
                          "Local1",
                          "Local1Tax",
                          "Local1Dist",
                          "State2",
                          "PayerState2Number",
                          "State2Tax",
                          "State2Dist",
                          "Local2",
                          "Local2Tax",
                          "Local2Dist"};
  // The backup file follows the window's field list, not the table's order.
  t.BackupFields = {"Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign", "CFSP", "TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint", "Account", "RothDate", "Gross", "Taxable", "TaxableNotDetermined", "TotalDist", "Capital", "Federal", "Employee", "NetUnreal", "DistCode", "IRASEP", "Other", "OtherPct", "YourPct", "TotalEmployee", "State1", "State1Tax", "State1Dist", "Local1", "Local1Tax", "Local1Dist", "State2", "State2Tax", "State2Dist", "Local2", "Local2Tax", "Local2Dist", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult", "BulkTinId", "InRothRollover", "Email", "W9Date", "Notes", "CreateDay", "UpdateDay", "RGuid", "B1Date", "B2Date"};
  return t;
}

}  // namespace r_files_detail

// Runs on the split values of an import line and reports a bad year by throwing EBadImportData;
// returning means the line passed. A missing year is accepted: value(30) gives an empty string
// both for an empty column and for a line too short to have one. Any whole number from 0 to 9999
// passes, so 98 is accepted as it stands, while 20x5, -1 and 10000 are refused.
void CheckRImportLine(const QStringList& values) {
  const QString year = values.value(30);
  if (year.isEmpty()) return;
  bool ok = false;
  const int n = year.toInt(&ok);
  // The ok test has to stay beside the range test: toInt returns 0 for text it can't convert or a
  // number too large for an int, and 0 alone would count as in range.
  if (!ok || n < 0 || n > 9999)
    throw EBadImportData(QStringLiteral("Invalid first year of designated Roth contribition: ") +
                         year);
}

// The tables are built on the first call and shared by reference afterwards, so callers may keep
// the reference but can't change the lists.
const fvfiles::TFormFileTables& RFileTables() {
  static const fvfiles::TFormFileTables tables = r_files_detail::BuildFileTables();
  return tables;
}
