// The 1098-T tables of the files in and out of the window. See T98TFiles.h.
#include "forms/1098t/T98TFiles.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace t98t_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

// An amount column of a text line (0 when it is no number: the value check refuses it later).
double LineAmount(const QString& text) {
  double value = 0.0;
  return Vexmo::TryStrToFloat(text.trimmed(), value) ? value : 0.0;
}

// Payments received and amounts billed are never both reported.
void CheckBoxes(const QStringList& v) {
  if (LineAmount(v.at(14)) != 0.0 && LineAmount(v.at(15)) != 0.0)
    throw EBadImportData(QStringLiteral("Report either Box 1 or Box 2, not both"));
}

// A ZIP of one to four characters would leave the new return with the ZIP it was given on
// insert, which with the city, state and ZIP repeated is the last student's: such a line is
// refused, naming its line.
void CheckZip(const QStringList& v, int record) {
  const QString zip = v.at(6);
  if (!zip.isEmpty() && zip.size() < 5)
    throw EBadImportData(QStringLiteral("Zip code \"%1\" on record %2 has fewer than five digits")
                             .arg(zip, QString::number(record)),
                         record);
}

fvfiles::TFormFileTables BuildFileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1098T));

  // Text import: 27 columns, the client id last.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 27;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("Box1"), TTextRule::Added)
             << TTextColumn(15, QStringLiteral("Box2"), TTextRule::Added)
             << TTextColumn(16, QStringLiteral("Box3"), TTextRule::Flag)
             << TTextColumn(17, QStringLiteral("Box4"), TTextRule::Added)
             << TTextColumn(18, QStringLiteral("Box5"), TTextRule::Added)
             << TTextColumn(19, QStringLiteral("Box6"), TTextRule::Added)
             << TTextColumn(20, QStringLiteral("Box7"), TTextRule::Flag)
             << TTextColumn(21, QStringLiteral("Halftime"), TTextRule::Flag)
             << TTextColumn(22, QStringLiteral("Graduate"), TTextRule::Flag)
             << TTextColumn(23, QStringLiteral("Box10"), TTextRule::Added)
             << TTextColumn(24, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(25, QStringLiteral("Email"), TTextRule::Replace);
  ti.ExtraCheck = CheckBoxes;
  ti.RecordCheck = CheckZip;

  // IRSTAX import: the four marks are read with or without the payment information.
  using R = fvfiles::TFireRule;
  using W = fvfiles::TFireWhen;
  t.FireImport.Columns = {
      TFireColumn(QStringLiteral("Halftime"), 547, 1, R::Flag, "1"),
      TFireColumn(QStringLiteral("Graduate"), 548, 1, R::Flag, "1"),
      TFireColumn(QStringLiteral("Box7"), 549, 1, R::Flag, "1"),
      TFireColumn(QStringLiteral("Box3"), 550, 1, R::Flag, "1"),
      TFireColumn(QStringLiteral("Box1"), 55, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box2"), 67, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box4"), 79, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box5"), 91, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box6"), 103, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box10"), 127, 12, R::Amount, {}, W::PaymentYear)};

  // Roll forward: the name and address always; the boxes and the marks only when the new
  // year is not initialized. Export and print and mail: from the roles of the table's columns;
  // the form marks no B-notices, so their dates are not offered by the export.
  fvfiles::TFileListOptions lists;
  lists.OfferBNoticeDates = false;
  fvfiles::DeriveFileLists(t, lists);
  // The backup keeps the older order of the common tail.
  t.BackupFields = fvfiles::BackupFieldsOlderTail(
      {"Box1", "Box2", "Box3", "Box4", "Box5", "Box6", "Box7", "Halftime", "Graduate", "Box10"});
  // Box 3 is never last year's: it follows the dialog's reporting-method box (registered with
  // the window).
  t.RollAlways.removeAll(QStringLiteral("Box3"));
  t.RollNewYear.removeAll(QStringLiteral("Box3"));
  return t;
}

}  // namespace t98t_files_detail

const fvfiles::TFormFileTables& T98TFileTables() {
  static const fvfiles::TFormFileTables tables = t98t_files_detail::BuildFileTables();
  return tables;
}
