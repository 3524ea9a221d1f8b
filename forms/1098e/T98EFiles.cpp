// The 1098-E tables of the files in and out of the window. See T98EFiles.h.
#include "forms/1098e/T98EFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace t98e_files_detail {

fvfiles::TFormFileTables BuildFileTables() {
  using namespace fvfiles;
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1098E));

  // Text import: 19 columns, the client id last; any TIN type text is taken.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 19;
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Box1"), TTextRule::Added)
             << TTextColumn(15, QStringLiteral("Box2"), TTextRule::Flag)
             << TTextColumn(16, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(17, QStringLiteral("Email"), TTextRule::Replace);
  ti.RecordCheck = CheckT98EZip;

  // IRSTAX import: the indicator and the amount only with payment information.
  using R = TFireRule;
  using W = TFireWhen;
  t.FireImport.Columns = {
      TFireColumn(QStringLiteral("Box2"), 547, 1, R::Flag, "1", W::PaymentYear),
      TFireColumn(QStringLiteral("Box1"), 55, 12, R::Amount, {}, W::PaymentYear)};

  // Roll forward, export and print and mail: from the roles of the table's columns. The form
  // sends no B-notices, so the notice dates are not offered.
  TFileListOptions lists;
  lists.OfferBNoticeDates = false;
  DeriveFileLists(t, lists);
  // The backup keeps the older order of the common tail.
  t.BackupFields = fvfiles::BackupFieldsOlderTail({"Box1", "Box2"});
  return t;
}

}  // namespace t98e_files_detail

void CheckT98EZip(const QStringList& values, int record) {
  const QString zip = values.value(6);
  if (!zip.isEmpty() && zip.size() < 5)
    throw EBadImportData(QStringLiteral("Zip code \"%1\" must have five or nine digits").arg(zip),
                         record);
}

const fvfiles::TFormFileTables& T98EFileTables() {
  static const fvfiles::TFormFileTables tables = t98e_files_detail::BuildFileTables();
  return tables;
}
