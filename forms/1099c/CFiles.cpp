// The 1099-C tables of the files in and out of the window. See CFiles.h.
#include "forms/1099c/CFiles.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "forms/1099c/fmC.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace cfiles_detail {

using namespace fvfiles;

// The checks of a text-import line of its own, in the order the line is read: the event date
// (a date no later than the form allows) before the event code (blank, or one of the window's
// codes in either case).
void CheckEventDateAndCode(const QStringList& values, int record) {
  const QString rewritten = RewriteImportDate(values.value(14));
  const QDate date = Vexmo::StrToDate(rewritten);
  if (date > CLatestEventDate()) RefuseLateImportDate(rewritten, record, CLatestEventDate());
  const QString code = values.value(21);
  if (code.isEmpty()) return;
  for (const QString& known : CEventCodes())
    if (!known.isEmpty() && known.compare(code, Qt::CaseInsensitive) == 0) return;
  throw EBadImportData(QStringLiteral("Invalid Event Code = ") + code, record);
}

TFormFileTables BuildCFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099C));

  // Text import: 26 columns, the client id last. The TIN type is stored as written (cut to
  // its width); the event date must be a date no later than the form allows; the event code
  // is blank or one of the window's.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 26;
  ti.CheckTinType = false;
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Canceled"), TTextRule::Date)
             << TTextColumn(15, QStringLiteral("Amount"), TTextRule::Added)
             << TTextColumn(16, QStringLiteral("Interest"), TTextRule::Added)
             << TTextColumn(17, QStringLiteral("Description1"))
             << TTextColumn(18, QStringLiteral("Description2"))
             << TTextColumn(19, QStringLiteral("Description3"))
             << TTextColumn(20, QStringLiteral("Liable"), TTextRule::Flag)
             << TTextColumn(21, QStringLiteral("ECode"))
             << TTextColumn(22, QStringLiteral("FairMarket"), TTextRule::Added)
             << TTextColumn(23, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(24, QStringLiteral("Email"), TTextRule::Replace);
  ti.RequiredDates = {14};
  ti.LatestDate = CLatestEventDate();
  ti.RecordCheck = CheckEventDateAndCode;

  // IRSTAX import, with the payment information of a record of any year: the event code as it
  // stands, the event date (blank or no date: the import stops and keeps nothing), the
  // description in its two parts, the liability indicator and the three amounts.
  using R = TFireRule;
  using W = TFireWhen;
  TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("ECode"), 547, 1, R::Raw, {}, W::Payment),
                TFireColumn(QStringLiteral("Canceled"), 548, 8, R::Date8Required, {}, W::Payment),
                TFireColumn(QStringLiteral("Description1"), 556, 26, R::Trim, {}, W::Payment),
                TFireColumn(QStringLiteral("Description2"), 582, 13, R::Trim, {}, W::Payment),
                TFireColumn(QStringLiteral("Liable"), 595, 1, R::Flag, "1", W::Payment),
                TFireColumn(QStringLiteral("Amount"), 67, 12, R::Amount, {}, W::Payment),
                TFireColumn(QStringLiteral("Interest"), 79, 12, R::Amount, {}, W::Payment),
                TFireColumn(QStringLiteral("FairMarket"), 127, 12, R::Amount, {}, W::Payment)};

  // Roll forward, export and print and mail: from the roles of the table's columns.
  DeriveFileLists(t);
  // A rolled-forward return's event is on January 1 of the reporting year, with no
  // description, unless last year's values are copied over them.
  t.RollDefaults = [](fvdb::Dataset& r) {
    r.fieldByName(QStringLiteral("Canceled")).setAsDate(QDate(CReportingYear(), 1, 1));
    for (const char* f : {"Description1", "Description2", "Description3"})
      r.fieldByName(QString::fromLatin1(f)).setAsString(QString());
  };
  // The backup file follows the window's field list, not the table's order.
  t.BackupFields = {"Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign",
                    "TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "Street2",
                    "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint",
                    "Account", "Canceled", "Amount", "Interest", "FairMarket",
                    "Description1", "Description2", "CreateDate", "CreateUser", "UpdateDate",
                    "UpdateUser", "Description3", "Liable", "BulkTinResult", "BulkTinId", "Email",
                    "ECode", "W9Date", "Notes", "CreateDay", "UpdateDay", "RGuid", "B1Date",
                    "B2Date"};
  return t;
}

}  // namespace cfiles_detail

const fvfiles::TFormFileTables& CFileTables() {
  static const fvfiles::TFormFileTables tables = cfiles_detail::BuildCFileTables();
  return tables;
}
