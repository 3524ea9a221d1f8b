// The Form 3921 tables of the files in and out of the window. See S3921Files.h.
#include "forms/3921/S3921Files.h"

#include <QRegularExpression>

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace stockforms {

void CheckSharesColumn(const QStringList& values, int column) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  const QString t = values.value(column).trimmed();
  if (!number.match(t).hasMatch())
    throw Vexmo::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
}

QStringList ExportOffered(const QStringList& boxes) {
  return QStringList{"Email", "NameControl", "Account"} + boxes +
         QStringList{"CreateDate", "CreateUser", "UpdateDate", "UpdateUser",
                     "Printed",    "Summary",    "Mag",        "TaxpayerID"};
}

QStringList PrintAndMailFields(const QStringList& boxes) {
  return QStringList{"CorrectedG", "TaxpayerID", "Name1", "Name2", "Street", "Street2", "Apartment",
                     "Foreign",    "Street3",    "City",  "State", "Zip",    "ZipExt",  "Account"} +
         boxes;
}

}  // namespace stockforms

namespace s3921_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

fvfiles::TFormFileTables Build3921FileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi3921));

  // Text import: 26 columns, the client id last; the returns are only appended. Amounts and
  // the share count are checked in the checking pass, so a bad line stores nothing.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 26;
  ti.CheckTinType = false;
  ti.AppendOnly = true;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("OptionGranted"), TTextRule::Date)
             << TTextColumn(15, QStringLiteral("OptionExercised"), TTextRule::Date)
             << TTextColumn(16, QStringLiteral("SharePrice"), TTextRule::Added)
             << TTextColumn(17, QStringLiteral("FMV"), TTextRule::Added)
             << TTextColumn(18, QStringLiteral("SharesTransferred"))
             << TTextColumn(19, QStringLiteral("Other1"))
             << TTextColumn(20, QStringLiteral("Other2"))
             << TTextColumn(21, QStringLiteral("Other3"))
             << TTextColumn(22, QStringLiteral("Other4"))
             << TTextColumn(23, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(24, QStringLiteral("Email"));
  ti.ExtraCheck = [](const QStringList& values) { stockforms::CheckSharesColumn(values, 18); };

  // IRSTAX import: with payment information of the prior or current year, the dates, shares,
  // the box 6 text and the amounts of codes 3 and 4.
  using R = fvfiles::TFireRule;
  using W = fvfiles::TFireWhen;
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.Columns = {
      TFireColumn(QStringLiteral("OptionGranted"), 547, 8, R::Date8, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("OptionExercised"), 555, 8, R::Date8, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("SharesTransferred"), 563, 8, R::Decimal, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Other1"), 575, 25, R::Trim, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Other2"), 600, 15, R::Trim, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("SharePrice"), 79, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("FMV"), 91, 12, R::Amount, {}, W::PaymentYear),
  };

  // Export and print and mail: the boxes in the form's order after the common columns.
  const QStringList boxes = {
      "OptionGranted", "OptionExercised", "SharePrice", "FMV",   "SharesTransferred",
      "Other1",        "Other2",          "Other3",     "Other4"};
  t.ExportOffered = stockforms::ExportOffered(boxes);
  t.PrintAndMailFields = stockforms::PrintAndMailFields(boxes);
  // Roll forward and backup: from the roles of the table's columns.
  fvfiles::DeriveFileLists(t);
  return t;
}

}  // namespace s3921_files_detail

const fvfiles::TFormFileTables& S3921FileTables() {
  static const fvfiles::TFormFileTables tables = s3921_files_detail::Build3921FileTables();
  return tables;
}
