// The 1098 tables of the files in and out of the window. See T98Files.h.
#include "forms/1098/T98Files.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "forms/1098/T98Coop.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace t98files_detail {

using namespace fvfiles;

// The period occupied of a line: columns 15 and 16 within the reporting year, "to" not
// before "from"; an empty column stands for the first or last day of the year. The shares and
// the percentage (columns 17 and 18), when given, are numbers: one that is not refuses the file
// in the checking pass, before anything is stored.
void CheckOccupancy(const QStringList& v) {
  for (int column : {17, 18})
    if (!v.at(column).trimmed().isEmpty()) Vexmo::StrToFloat(v.at(column).trimmed());
  QDate dates[2] = {t98::YearStart(), t98::YearEnd()};
  QString texts[2];
  for (int i = 0; i < 2; ++i) {
    texts[i] = v.at(15 + i);
    if (texts[i].isEmpty()) continue;
    texts[i] = RewriteImportDate(texts[i]);
    dates[i] = Vexmo::StrToDate(texts[i]);
    if (dates[i] < t98::YearStart() || dates[i] > t98::YearEnd())
      throw EBadImportData(QStringLiteral("Date occupied, %1, is not in the %2 calendar year.")
                               .arg(texts[i], QStringLiteral("2015")));
  }
  if (dates[1] < dates[0])
    throw EBadImportData(QStringLiteral("Occupancy period ") + texts[0] + QStringLiteral(" to ") +
                         texts[1] + QLatin1Char('?'));
}

TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1098));

  // Text import: 33 columns, the client id last; the apartment is a column of the file.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 33;
  ti.TinTypeColumn = 11;
  ti.TinColumn = 12;
  for (const TTextColumn& c : CommonTextColumns())
    if (c.Column < 10) ti.Columns << c;
  ti.Columns << TTextColumn(10, QStringLiteral("Apartment"))
             << TTextColumn(11, QStringLiteral("TINType")) << TTextColumn(12, QStringLiteral("TIN"))
             << TTextColumn(13, QStringLiteral("NameControl"))
             << TTextColumn(14, QStringLiteral("Account"))
             << TTextColumn(15, QStringLiteral("OwnedFrom"), TTextRule::Date)
             << TTextColumn(16, QStringLiteral("OwnedTo"), TTextRule::Date)
             << TTextColumn(17, QStringLiteral("TotalShares"))
             << TTextColumn(18, QStringLiteral("MntPaidPct"));
  int col = 19;
  for (const char* d : {"Desc1", "Desc2", "Desc3", "Desc4"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(d));
  for (const char* a :
       {"Interest", "PointsPaid", "Refund", "Insurance", "RETax", "Amortization", "CapitalReserve"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(a), TTextRule::Added);
  ti.Columns << TTextColumn(30, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(31, QStringLiteral("Email"), TTextRule::Replace);
  ti.ExtraCheck = CheckOccupancy;
  // An empty share or percentage column leaves the new return's value.
  ti.BeforePost = [](fvdb::Dataset& row, bool isNew) {
    if (!isNew) return;
    for (const char* c : {"TotalShares", "MntPaidPct"}) {
      fvdb::Field& f = row.fieldByName(QString::fromLatin1(c));
      if (f.isNull()) f.setAsFloat(QLatin1String(c) == QLatin1String("MntPaidPct") ? 100.0 : 0.0);
    }
  };

  // IRSTAX import: the common payee fields (the account included) and boxes 1 to 4.
  using R = TFireRule;
  using W = TFireWhen;
  int start = 55;
  for (const char* a : {"Interest", "PointsPaid", "Refund", "Insurance"}) {
    t.FireImport.Columns << TFireColumn(QString::fromLatin1(a), start, 12, R::Amount, {},
                                        W::PaymentYear);
    start += 12;
  }

  // Roll forward: the owners to the end of last year, with the period set anew.
  t.RollAlways = {"TINType", "TIN",         "Name1",      "Name2",         "NameControl",
                  "Street",  "Street2",     "Street3",    "Foreign",       "Apartment",
                  "City",    "State",       "Zip",        "ZipExt",        "DeliveryPoint",
                  "Account", "TotalShares", "MntPaidPct", "BulkTinResult", "BulkTinId",
                  "Email",   "W9Date",      "B1Date",     "B2Date"};
  t.RollNewYear = {"CorrectedG", "CorrectedC", "Printed",      "Interest",      "PointsPaid",
                   "Refund",     "RETax",      "Amortization", "CapitalReserve"};
  t.RollDescriptions = {"Desc1", "Desc2", "Desc3", "Desc4"};
  t.RollDefaults = [](fvdb::Dataset& r) {
    r.fieldByName(QStringLiteral("OwnedFrom")).setAsDate(t98::YearStart());
    r.fieldByName(QStringLiteral("OwnedTo")).setAsDate(t98::YearEnd());
  };
  t.RollTakes = [](const fvdb::Dataset& prior) {
    const fvdb::Field* to = prior.findField(QStringLiteral("OwnedTo"));
    return to && !to->isNull() && to->asDate() == QDate(2014, 12, 31);
  };
  // The mortgage insurance premiums of last year stand in the first description line
  // ("MIP $1,234.56"): that line is emptied and, with the amounts, gives box 4.
  t.RollAfterCopy = [](fvdb::Dataset& r, bool newYear) {
    fvdb::Field& desc = r.fieldByName(QStringLiteral("Desc1"));
    const fvdb::Currency mip = t98::MIPAmountOf(desc.asString());
    if (mip != fvdb::Currency()) desc.setAsString(QString());
    if (!newYear) r.fieldByName(QStringLiteral("Insurance")).setAsCurrency(mip);
  };

  t.ExportOffered = {
      "OwnedFrom",     "OwnedTo",      "Account",    "Mag",        "Summary",    "Printed",
      "NameControl",   "TotalShares",  "MntPaidPct", "Interest",   "PointsPaid", "Refund",
      "RETax",         "Amortization", "Desc1",      "Desc2",      "Desc3",      "Desc4",
      "CreateDate",    "CreateUser",   "UpdateDate", "UpdateUser", "TaxpayerID", "CapitalReserve",
      "BulkTinResult", "Email",        "W9Date",     "Insurance"};
  t.PrintAndMailFields = {
      "CorrectedG",     "TaxpayerID",   "Name1",        "Name2",        "Street",
      "Street2",        "Apartment",    "Foreign",      "Street3",      "City",
      "State",          "Zip",          "ZipExt",       "Account",      "Interest",
      "PointsPaid",     "Refund",       "Insurance",    "RETax",        "Amortization",
      "CapitalReserve", "Description1", "Description2", "Description3", "Description4"};
  // The backup file keeps the order of the form's own field list, not the table's.
  t.BackupFields = {"Name1",
                    "Apartment",
                    "OwnedFrom",
                    "OwnedTo",
                    "TIN",
                    "Account",
                    "Void",
                    "Mag",
                    "Summary",
                    "Printed",
                    "Id",
                    "CorrectedG",
                    "CorrectedC",
                    "Foreign",
                    "TINType",
                    "Name2",
                    "NameControl",
                    "Street",
                    "Street2",
                    "Street3",
                    "City",
                    "State",
                    "Zip",
                    "ZipExt",
                    "DeliveryPoint",
                    "TotalShares",
                    "MntPaidPct",
                    "Interest",
                    "PointsPaid",
                    "Refund",
                    "RETax",
                    "Amortization",
                    "Desc1",
                    "Desc2",
                    "Desc3",
                    "Desc4",
                    "CreateDate",
                    "CreateUser",
                    "UpdateDate",
                    "UpdateUser",
                    "CapitalReserve",
                    "BulkTinResult",
                    "BulkTinId",
                    "Email",
                    "W9Date",
                    "Notes",
                    "RGuid",
                    "CreateDay",
                    "UpdateDay",
                    "B1Date",
                    "B2Date",
                    "Insurance"};
  DeriveFileLists(t);
  return t;
}

}  // namespace t98files_detail

const fvfiles::TFormFileTables& T98FileTables() {
  static const fvfiles::TFormFileTables tables = t98files_detail::BuildFileTables();
  return tables;
}
