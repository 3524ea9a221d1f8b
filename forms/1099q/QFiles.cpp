// The 1099-Q tables of the files in and out of the window. See QFiles.h.
#include "forms/1099q/QFiles.h"

#include "core/FormCatalog.h"
#include "forms/1099q/fmQ.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace q_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

const int kDistCodeColumn = 23;

// An empty distribution code is accepted; any other must be one of the six codes.
void CheckDistCode(const QStringList& values) {
  const QString code = values.value(kDistCodeColumn);
  const QString trimmed = code.trimmed();
  if (trimmed.isEmpty()) return;
  if (trimmed.size() == 1 && trimmed.at(0) >= QLatin1Char('1') && trimmed.at(0) <= QLatin1Char('6'))
    return;
  throw EBadImportData(QStringLiteral("Distribution Code, ") + code +
                       QStringLiteral(", is not acceptable!\r\nThe following "
                                      "distribution codes are acceptable: ") +
                       QString::fromLatin1(kQDistCodes));
}

fvfiles::TFormFileTables BuildFileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099Q));

  // Text import: 27 columns, the client id last; any TIN type is taken (only the TIN's length
  // is held to it), the distribution code is checked instead.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 27;
  ti.CheckTinType = false;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Box1"), TTextRule::Added)
             << TTextColumn(15, QStringLiteral("Box2"), TTextRule::Added)
             << TTextColumn(16, QStringLiteral("Box3"), TTextRule::Added)
             << TTextColumn(17, QStringLiteral("Box4"), TTextRule::Flag)
             << TTextColumn(18, QStringLiteral("Box5P"), TTextRule::Flag)
             << TTextColumn(19, QStringLiteral("Box5S"), TTextRule::Flag)
             << TTextColumn(20, QStringLiteral("Box5C"), TTextRule::Flag)
             << TTextColumn(21, QStringLiteral("Box6"), TTextRule::Flag)
             << TTextColumn(22, QStringLiteral("FMV"), TTextRule::Added)
             << TTextColumn(kDistCodeColumn, QStringLiteral("DistCode"))
             << TTextColumn(24, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(25, QStringLiteral("Email"), TTextRule::Replace);
  ti.ExtraCheck = &CheckDistCode;

  // IRSTAX import: boxes 1 to 3 and the indicators of boxes 4 to 6, with payment information of
  // the prior or current year; FMV and the distribution code are not in the file.
  using R = fvfiles::TFireRule;
  const auto W = fvfiles::TFireWhen::PaymentYear;
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("Box1"), 55, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Box2"), 67, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Box3"), 79, 12, R::Amount, {}, W),
                TFireColumn(QStringLiteral("Box4"), 547, 1, R::Flag, "1", W),
                TFireColumn(QStringLiteral("Box5P"), 548, 1, R::Flag, "1", W),
                TFireColumn(QStringLiteral("Box5S"), 548, 1, R::Flag, "2", W),
                TFireColumn(QStringLiteral("Box5C"), 548, 1, R::Flag, "3", W),
                TFireColumn(QStringLiteral("Box6"), 549, 1, R::Flag, "1", W)};

  // Roll forward, export and print and mail: from the roles of the table's columns.
  fvfiles::DeriveFileLists(t);
  // The backup file follows the window's field list, not the table's order.
  t.BackupFields = {"Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign", "TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint", "Account", "Box1", "Box2", "Box3", "Box4", "Box5P", "Box5S", "Box5C", "Box6", "FMV", "DistCode", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult", "BulkTinId", "Email", "W9Date", "Notes", "CreateDay", "UpdateDay", "RGuid", "B1Date", "B2Date"};
  return t;
}

}  // namespace q_files_detail

const fvfiles::TFormFileTables& QFileTables() {
  static const fvfiles::TFormFileTables tables = q_files_detail::BuildFileTables();
  return tables;
}
