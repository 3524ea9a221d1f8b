// The 5498-ESA tables of the files in and out of the window. See ESAFiles.h.
#include "forms/5498esa/ESAFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace esa_files_detail {

fvfiles::TFormFileTables BuildFileTables() {
  using namespace fvfiles;
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi5498ESA));

  // Text import: 19 fields, the client id last; no check beyond the count and the TIN.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 19;
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Box1"), TTextRule::Added)
             << TTextColumn(15, QStringLiteral("Box2"), TTextRule::Added)
             << TTextColumn(16, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(17, QStringLiteral("Email"), TTextRule::Replace);

  // IRSTAX import: the two amounts, with payment information only.
  using R = TFireRule;
  using W = TFireWhen;
  t.FireImport.Columns = {
      TFireColumn(QStringLiteral("Box1"), 55, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box2"), 67, 12, R::Amount, {}, W::PaymentYear)};

  // The backup file keeps the order of the form's own field list, not the table's.
  t.BackupFields = {"Id",         "CorrectedG",    "CorrectedC",  "Void",       "Printed",
                    "Summary",    "Mag",           "Foreign",     "TINType",    "TIN",
                    "Name1",      "Name2",         "NameControl", "Street",     "Street2",
                    "Street3",    "Apartment",     "City",        "State",      "Zip",
                    "ZipExt",     "DeliveryPoint", "Account",     "Box1",       "Box2",
                    "CreateDate", "CreateUser",    "UpdateDate",  "UpdateUser", "BulkTinResult",
                    "BulkTinId",  "Email",         "W9Date",      "Notes",      "CreateDay",
                    "UpdateDay",  "RGuid",         "B1Date",      "B2Date"};

  // Roll forward, export and print and mail: from the roles of the table's columns; the export
  // never offers the B-notice dates.
  TFileListOptions lists;
  lists.OfferBNoticeDates = false;
  DeriveFileLists(t, lists);
  return t;
}

}  // namespace esa_files_detail

const fvfiles::TFormFileTables& ESAFileTables() {
  static const fvfiles::TFormFileTables tables = esa_files_detail::BuildFileTables();
  return tables;
}
