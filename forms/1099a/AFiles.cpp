// The 1099-A tables of the files in and out of the window. See AFiles.h.
#include "forms/1099a/AFiles.h"

#include "core/FormCatalog.h"
#include "forms/1099a/fmA.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace afiles_detail {

using namespace fvfiles;

TFormFileTables BuildAFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099A));

  // Text import: 23 columns, the client id last. The TIN type is stored as written (cut to
  // its width); the acquisition date must be a date no later than the form allows.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 23;
  ti.CheckTinType = false;
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Acquired"), TTextRule::Date)
             << TTextColumn(15, QStringLiteral("Responsible"), TTextRule::Flag)
             << TTextColumn(16, QStringLiteral("Description1"))
             << TTextColumn(17, QStringLiteral("Description2"))
             << TTextColumn(18, QStringLiteral("Balance"), TTextRule::Added)
             << TTextColumn(19, QStringLiteral("FairMarket"), TTextRule::Added)
             << TTextColumn(20, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(21, QStringLiteral("Email"), TTextRule::Replace);
  ti.RequiredDates = {14};
  ti.LatestDate = ALatestAcquisitionDate();
  ti.LatestDateErrorBox = true;  // its own box, with the date as written
  ti.LatestDateAsWritten = true;

  // IRSTAX import: the liability box, the acquisition date (blank or no date: the import stops
  // and keeps nothing), the description lines as they stand, and the two amounts of this or
  // last year's records.
  using R = TFireRule;
  using W = TFireWhen;
  TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("Responsible"), 547, 1, R::Flag, "1"),
                TFireColumn(QStringLiteral("Acquired"), 548, 8, R::Date8Required),
                TFireColumn(QStringLiteral("Description1"), 556, 26, R::Raw),
                TFireColumn(QStringLiteral("Description2"), 582, 13, R::Raw),
                TFireColumn(QStringLiteral("Balance"), 67, 12, R::Amount, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("FairMarket"), 91, 12, R::Amount, {}, W::PaymentYear)};

  // Roll forward, export and print and mail: from the roles of the table's columns (the
  // B-notice dates are not offered by this form's export).
  TFileListOptions lists;
  lists.OfferBNoticeDates = false;
  DeriveFileLists(t, lists);
  // A rolled-forward return is acquired on January 1 of the reporting year unless last year's
  // values are copied over it.
  t.RollDefaults = [](fvdb::Dataset& r) {
    r.fieldByName(QStringLiteral("Acquired")).setAsDate(QDate(AReportingYear(), 1, 1));
    r.fieldByName(QStringLiteral("Description1")).setAsString(QString());
    r.fieldByName(QStringLiteral("Description2")).setAsString(QString());
  };
  return t;
}

}  // namespace afiles_detail

const fvfiles::TFormFileTables& AFileTables() {
  static const fvfiles::TFormFileTables tables = afiles_detail::BuildAFileTables();
  return tables;
}
