// The 1099-S tables of the files in and out of the window. See SFiles.h.
#include "forms/1099s/SFiles.h"

#include <QDate>

#include "core/FormCatalog.h"
#include "forms/1099s/fmS.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace s_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TFireRule;
using fvfiles::TFireWhen;
using fvfiles::TFormFileTables;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

TFormFileTables BuildSFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099S));

  // Text import: 25 columns, the client id last. The TIN type is stored as written (cut to its
  // width); an empty closing date leaves the date a new return gets, a later one than the
  // window accepts refuses the line.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 25;
  ti.CheckTinType = false;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Closing"), TTextRule::Date)
             << TTextColumn(15, QStringLiteral("Receive"), TTextRule::Flag)
             << TTextColumn(16, QStringLiteral("Description1"))
             << TTextColumn(17, QStringLiteral("Description2"))
             << TTextColumn(18, QStringLiteral("Description3"))
             << TTextColumn(19, QStringLiteral("Description4"))
             << TTextColumn(20, QStringLiteral("Gross"), TTextRule::Added)
             << TTextColumn(21, QStringLiteral("Tax"), TTextRule::Added)
             << TTextColumn(22, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(23, QStringLiteral("Email"), TTextRule::Replace);
  ti.LatestDate = SLatestClosingDate();
  ti.LatestDateErrorBox = true;

  // IRSTAX import, all with the payment information: the property-or-services mark, the date
  // of closing (positions that make no date, blank ones too, stop the import), the description
  // in its two parts, and the two amounts of this or last year's records.
  using R = TFireRule;
  using W = TFireWhen;
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("Receive"), 547, 1, R::Flag, "1", W::Payment),
                TFireColumn(QStringLiteral("Closing"), 548, 8, R::Date8Required, {}, W::Payment),
                TFireColumn(QStringLiteral("Description1"), 556, 26, R::Trim, {}, W::Payment),
                TFireColumn(QStringLiteral("Description2"), 582, 13, R::Trim, {}, W::Payment),
                TFireColumn(QStringLiteral("Gross"), 67, 12, R::Amount, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Tax"), 103, 12, R::Amount, {}, W::PaymentYear)};

  // Roll forward, export and print and mail: from the roles of the table's columns (the
  // B-notice dates are not offered by this form's export).
  fvfiles::TFileListOptions lists;
  lists.OfferBNoticeDates = false;
  fvfiles::DeriveFileLists(t, lists);
  // The export offers the window's own columns only, in the table's order.
  t.ExportOffered = {"Printed",      "Summary",      "Mag",          "NameControl",
                     "Account",      "Closing",      "Gross",        "Description1",
                     "Description2", "Description3", "Description4", "Receive",
                     "Tax",          "CreateDate",   "CreateUser",   "UpdateDate",
                     "UpdateUser",   "TaxpayerID",   "BulkTinResult", "Email",
                     "W9Date"};
  // A rolled-forward return closes on January 1 of the reporting year and has no description
  // unless last year's values are copied over them.
  t.RollDefaults = [](fvdb::Dataset& r) {
    r.fieldByName(QStringLiteral("Closing")).setAsDate(SFirstClosingDate());
    for (const char* f : {"Description1", "Description2", "Description3", "Description4"})
      r.fieldByName(QString::fromLatin1(f)).setAsString(QString());
  };
  // The backup file follows the window's field list, not the table's order.
  t.BackupFields = {"Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign", "TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint", "Account", "Closing", "Gross", "Description1", "Description2", "Description3", "Description4", "Receive", "Tax", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult", "BulkTinId", "Email", "W9Date", "Notes", "CreateDay", "UpdateDay", "RGuid", "B1Date", "B2Date"};
  return t;
}

}  // namespace s_files_detail

const fvfiles::TFormFileTables& SFileTables() {
  static const fvfiles::TFormFileTables tables = s_files_detail::BuildSFileTables();
  return tables;
}
