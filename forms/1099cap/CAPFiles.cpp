// The 1099-CAP tables of the files in and out of the window. See CAPFiles.h.
#include "forms/1099cap/CAPFiles.h"

#include "core/FormCatalog.h"
#include "forms/1099cap/fmCAP.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace capfiles_detail {

using namespace fvfiles;

// The share-count column of a text-import line must be a whole number: checked with the rest
// of the line before anything is stored, so a bad count never leaves half a file imported.
void CheckShareCount(const QStringList& values) {
  const QString shares = values.value(16).trimmed();
  bool ok = false;
  shares.toInt(&ok);
  if (!ok) throw EBadImportData(QStringLiteral("'%1' is not a valid integer value").arg(shares));
}

TFormFileTables BuildCAPFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099CAP));

  // Text import: 21 columns, the client id last. The TIN type is stored as written (cut to
  // its width); a date of sale, when there is one, must be a date no later than the form
  // allows; the share count must be a whole number.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 21;
  ti.CheckTinType = false;
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("TransactionDate"), TTextRule::Date)
             << TTextColumn(15, QStringLiteral("Receipts"), TTextRule::Added)
             << TTextColumn(16, QStringLiteral("Shares"), TTextRule::Integer)
             << TTextColumn(17, QStringLiteral("Classes"))
             << TTextColumn(18, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(19, QStringLiteral("Email"), TTextRule::Replace);
  ti.LatestDate = CAPLatestSaleDate();
  ti.LatestDateErrorBox = true;  // its own box, with the date as rewritten
  ti.ExtraCheck = CheckShareCount;

  // IRSTAX import, with the payment information of this or last year's records: the amount
  // received, the date of sale and the share count (blank or no date, or a count that is not a
  // whole number, stops the import, which then keeps nothing) and the classes as they stand.
  using R = TFireRule;
  using W = TFireWhen;
  TFireImportTable& fi = t.FireImport;
  fi.Columns = {
      TFireColumn(QStringLiteral("Receipts"), 67, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("TransactionDate"), 548, 8, R::Date8Required, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Shares"), 608, 8, R::WholeNumber, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Classes"), 616, 10, R::Raw, {}, W::PaymentYear)};

  // Roll forward, export and print and mail: from the roles of the table's columns.
  DeriveFileLists(t);
  // The backup file follows the window's field list, not the table's order.
  t.BackupFields = {"Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign",
                    "TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "Street2",
                    "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint",
                    "Account", "TransactionDate", "Receipts", "Shares", "Classes",
                    "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult",
                    "BulkTinId", "Email", "W9Date", "Notes", "CreateDay", "UpdateDay", "RGuid",
                    "B1Date", "B2Date"};
  return t;
}

}  // namespace capfiles_detail

const fvfiles::TFormFileTables& CAPFileTables() {
  static const fvfiles::TFormFileTables tables = capfiles_detail::BuildCAPFileTables();
  return tables;
}
