// The 1099-SA tables of the files in and out of the window. See MSAFiles.h.
#include "forms/1099sa/MSAFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace msa_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TFireRule;
using fvfiles::TFireWhen;
using fvfiles::TFormFileTables;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099SA));

  // Text import: 24 columns, the client id last; the TIN type is taken as it comes.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 24;
  ti.CheckTinType = false;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Box1"), TTextRule::Added)
             << TTextColumn(15, QStringLiteral("Box2"), TTextRule::Added)
             << TTextColumn(16, QStringLiteral("DistributionCode"))
             << TTextColumn(17, QStringLiteral("Box4"), TTextRule::Added)
             << TTextColumn(18, QStringLiteral("Box5HSA"), TTextRule::Flag)
             << TTextColumn(19, QStringLiteral("Box5Archer"), TTextRule::Flag)
             << TTextColumn(20, QStringLiteral("Box5MSA"), TTextRule::Flag)
             << TTextColumn(21, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(22, QStringLiteral("Email"), TTextRule::Replace);
  ti.ExtraCheck = CheckMSAImportLine;

  // IRSTAX import: the distribution code always, the amounts and source marks with the payment
  // information of a current or prior year.
  using R = TFireRule;
  using W = TFireWhen;
  t.FireImport.Columns = {
      TFireColumn(QStringLiteral("DistributionCode"), 545, 1, R::Raw),
      TFireColumn(QStringLiteral("Box1"), 55, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box2"), 67, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box4"), 91, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box5MSA"), 547, 1, R::Flag, "1", W::PaymentYear),
      TFireColumn(QStringLiteral("Box5HSA"), 548, 1, R::Flag, "1", W::PaymentYear),
      TFireColumn(QStringLiteral("Box5Archer"), 549, 1, R::Flag, "1", W::PaymentYear)};

  // Roll forward, export, print and mail: from the roles of the table's columns.
  fvfiles::DeriveFileLists(t);
  // The export offers the window's own columns only, in the table's order.
  t.ExportOffered = {"Printed",    "Summary",    "Mag",        "NameControl", "Account",
                     "Box1",       "Box2",       "DistributionCode", "Box4",  "Box5HSA",
                     "Box5Archer", "Box5MSA",    "CreateDate", "CreateUser", "UpdateDate",
                     "UpdateUser", "TaxpayerID", "BulkTinResult", "Email",   "W9Date"};
  // The backup file follows the window's field list, not the table's order.
  t.BackupFields = {"Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign", "TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint", "Account", "Box1", "Box2", "DistributionCode", "Box4", "Box5HSA", "Box5Archer", "Box5MSA", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult", "BulkTinId", "Email", "W9Date", "Notes", "CreateDay", "UpdateDay", "RGuid", "B1Date", "B2Date"};
  return t;
}

}  // namespace msa_files_detail

void CheckMSAImportLine(const QStringList& values) {
  const QString code = values.value(16);
  if (code.isEmpty()) throw EBadImportData(QStringLiteral("Distribution code required"));
  // Only the first character is examined.
  if (code.at(0) < QLatin1Char('1') || code.at(0) > QLatin1Char('6'))
    throw EBadImportData(QStringLiteral("Bad distribution code ") + code);
}

const fvfiles::TFormFileTables& MSAFileTables() {
  static const fvfiles::TFormFileTables tables = msa_files_detail::BuildFileTables();
  return tables;
}
