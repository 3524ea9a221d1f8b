// The Form 3922 tables of the files in and out of the window. See S3922Files.h.
#include "forms/3922/S3922Files.h"

#include "core/FormCatalog.h"
#include "forms/3921/S3921Files.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace s3922_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

// Fills the tables that drive text import, fixed-position import, export and print-and-mail for
// Form 3922. Each part names the same table columns, so a renamed column has to be changed in all
// of them. S3922FileTables runs this once and keeps the result.
fvfiles::TFormFileTables Build3922FileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi3922));

  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 25;
  ti.CheckTinType = false;
  ti.AppendOnly = true;
  ti.Columns = fvfiles::CommonTextColumns();
  // These are appended to the common columns assigned just above; assigning here instead would
  // drop the common ones.
  ti.Columns << TTextColumn(14, QStringLiteral("OptionGranted"), TTextRule::Date)
             << TTextColumn(15, QStringLiteral("OptionExercised"), TTextRule::Date)
             << TTextColumn(16, QStringLiteral("FMVG"), TTextRule::Added)
             << TTextColumn(17, QStringLiteral("FMVE"), TTextRule::Added)
             << TTextColumn(18, QStringLiteral("SharePrice"), TTextRule::Added)
             << TTextColumn(19, QStringLiteral("SharesTransferred"))
             << TTextColumn(20, QStringLiteral("TransferDate"), TTextRule::Date)
             << TTextColumn(21, QStringLiteral("SharePriceDetermined"), TTextRule::Added)
             << TTextColumn(22, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(23, QStringLiteral("Email"));
  // The 19 is the number given to SharesTransferred above, so the two must move together. That
  // column has no text rule of its own, which leaves this check to look at it.
  ti.ExtraCheck = [](const QStringList& values) { stockforms::CheckSharesColumn(values, 19); };

  using R = fvfiles::TFireRule;
  using W = fvfiles::TFireWhen;
  // The amounts are 12 wide and lie in order of their amount codes: code 3 (FMVG) is at 79, so
  // code 8 (SharePriceDetermined) is at 79 + 5 * 12 = 139. The dates and the share count fill four
  // adjoining 8-wide fields from 547.
  t.FireImport.Columns = {
      TFireColumn(QStringLiteral("OptionGranted"), 547, 8, R::Date8, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("OptionExercised"), 555, 8, R::Date8, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("SharesTransferred"), 563, 8, R::Decimal, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("TransferDate"), 571, 8, R::Date8, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("SharePrice"), 103, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("FMVG"), 79, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("FMVE"), 91, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("SharePriceDetermined"), 139, 12, R::Amount, {}, W::PaymentYear),
  };

  // Export and print and mail: the boxes in the form's order after the common columns.
  const QStringList boxes = {
      "OptionGranted", "OptionExercised",   "SharePrice",   "FMVG",
      "FMVE",          "SharesTransferred", "TransferDate", "SharePriceDetermined"};
  // Both lists come from the same box list, so a box added there reaches the export and the
  // print-and-mail file alike.
  t.ExportOffered = stockforms::ExportOffered(boxes);
  t.PrintAndMailFields = stockforms::PrintAndMailFields(boxes);
  // Comes last, when the tables it derives from are filled.
  fvfiles::DeriveFileLists(t);
  return t;
}

}  // namespace s3922_files_detail

const fvfiles::TFormFileTables& S3922FileTables() {
  static const fvfiles::TFormFileTables tables = s3922_files_detail::Build3922FileTables();
  return tables;
}
