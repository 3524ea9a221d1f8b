// The 5498-SA tables of the files in and out of the window. See T5498SAFiles.h.
#include "forms/5498sa/T5498SAFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace t5498sa_files_detail {

fvfiles::TFormFileTables BuildFileTables() {
  using fvfiles::TFireColumn;
  using fvfiles::TTextColumn;
  using R = fvfiles::TFireRule;
  using W = fvfiles::TFireWhen;
  using T = fvfiles::TTextRule;
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi5498SA));

  // Text import: 25 columns, the client id last; no check beyond the count and the TIN.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 25;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Box1"), T::Added)
             << TTextColumn(15, QStringLiteral("Box2"), T::Added)
             << TTextColumn(16, QStringLiteral("Box3"), T::Added)
             << TTextColumn(17, QStringLiteral("Box4"), T::Added)
             << TTextColumn(18, QStringLiteral("Box5"), T::Added)
             << TTextColumn(19, QStringLiteral("Box6HSA"), T::Flag)
             << TTextColumn(20, QStringLiteral("Box6Archer"), T::Flag)
             << TTextColumn(21, QStringLiteral("Box6MSA"), T::Flag)
             << TTextColumn(22, QStringLiteral("Printed"), T::Flag)
             << TTextColumn(23, QStringLiteral("Email"), T::Replace);

  // IRSTAX import: the kinds of account and the amounts only with payment information.
  t.FireImport.Columns = {
      TFireColumn(QStringLiteral("Box6MSA"), 547, 1, R::Flag, "1", W::PaymentYear),
      TFireColumn(QStringLiteral("Box6HSA"), 548, 1, R::Flag, "1", W::PaymentYear),
      TFireColumn(QStringLiteral("Box6Archer"), 549, 1, R::Flag, "1", W::PaymentYear),
      TFireColumn(QStringLiteral("Box1"), 55, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box2"), 67, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box3"), 79, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box4"), 91, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box5"), 103, 12, R::Amount, {}, W::PaymentYear)};

  // Roll forward, export and print and mail: from the roles of the table's columns; the
  // export never offers the B-notice dates.
  fvfiles::TFileListOptions lists;
  lists.OfferBNoticeDates = false;
  fvfiles::DeriveFileLists(t, lists);
  // The backup file keeps the window's field order, which departs from the table's at the end.
  t.BackupFields = {
      "Id",          "CorrectedG", "CorrectedC", "Void",          "Printed",    "Summary",
      "Mag",         "Foreign",    "TINType",    "TIN",           "Name1",      "Name2",
      "NameControl", "Street",     "Street2",    "Street3",       "Apartment",  "City",
      "State",       "Zip",        "ZipExt",     "DeliveryPoint", "Account",    "Box1",
      "Box2",        "Box3",       "Box4",       "Box5",          "Box6HSA",    "Box6Archer",
      "Box6MSA",     "CreateDate", "CreateUser", "UpdateDate",    "UpdateUser", "BulkTinResult",
      "BulkTinId",   "Email",      "W9Date",     "Notes",         "CreateDay",  "UpdateDay",
      "RGuid",       "B1Date",     "B2Date"};
  return t;
}

}  // namespace t5498sa_files_detail

const fvfiles::TFormFileTables& T5498SAFileTables() {
  static const fvfiles::TFormFileTables tables = t5498sa_files_detail::BuildFileTables();
  return tables;
}
