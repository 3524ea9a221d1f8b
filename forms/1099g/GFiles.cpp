// The 1099-G tables of the files in and out of the window. See GFiles.h.
#include "forms/1099g/GFiles.h"

#include <QRegularExpression>

#include "core/FormCatalog.h"
#include "forms/1099g/fmG.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace g_files_detail {

using namespace fvfiles;

constexpr int kBox3Column = 17;

// Box 3 of a line: empty (taken as the last year), 0, or a whole year within the box's range.
void CheckGLine(const QStringList& v) {
  const QString text = v.at(kBox3Column);
  const QString year = text.trimmed().isEmpty() ? QString::number(GBox3LastYear()) : text.trimmed();
  static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
  bool ok = whole.match(year).hasMatch();
  const qint64 value = ok ? year.toLongLong(&ok) : 0;
  if (!ok) throw EBadImportData(QStringLiteral("Cannot validate tax year: ") + text);
  if (value != 0 && (value < GBox3FirstYear() || value > GBox3LastYear()))
    throw EBadImportData(QStringLiteral("Tax year ") + text + QStringLiteral(" is out of range ") +
                         QString::number(GBox3FirstYear()) + QStringLiteral(" - ") +
                         QString::number(GBox3LastYear()));
}

// A new return with a box 2 amount and no year gets the last year box 3 accepts.
void FillGBox3(fvdb::Dataset& row, bool isNew) {
  if (!isNew) return;
  fvdb::Field& box3 = row.fieldByName(QStringLiteral("Box3"));
  if (row.fieldByName(QStringLiteral("Box2")).asCurrency() != fvdb::Currency() &&
      box3.asString().trimmed().isEmpty())
    box3.setAsString(QString::number(GBox3LastYear()));
}

TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099G));

  // Text import: 31 columns, the client id last.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 31;
  ti.CheckTinType = true;
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TTextRule::Cfsp)
             << TTextColumn(15, QStringLiteral("Box1"), TTextRule::Added)
             << TTextColumn(16, QStringLiteral("Box2"), TTextRule::Added)
             << TTextColumn(kBox3Column, QStringLiteral("Box3"));
  int col = 18;
  for (const char* amount : {"Box4", "Box5", "Box6", "Box7"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  ti.Columns << TTextColumn(22, QStringLiteral("Box8"), TTextRule::Flag)
             << TTextColumn(23, QStringLiteral("Box9"), TTextRule::Added)
             << TTextColumn(24, QStringLiteral("State1"))
             << TTextColumn(25, QStringLiteral("State1Tax"), TTextRule::Added)
             << TTextColumn(26, QStringLiteral("State2"))
             << TTextColumn(27, QStringLiteral("State2Tax"), TTextRule::Added)
             << TTextColumn(28, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(29, QStringLiteral("Email"), TTextRule::Replace);
  ti.ExtraCheck = CheckGLine;
  ti.BeforePost = FillGBox3;

  // IRSTAX import: box 8 and box 3 with the amounts, the amounts only of this or last year.
  using R = TFireRule;
  using W = TFireWhen;
  TFireImportTable& fi = t.FireImport;
  fi.Columns = {
      TFireColumn(QStringLiteral("Box8"), 547, 1, R::Flag, QStringLiteral("1"), W::Payment),
      TFireColumn(QStringLiteral("Box3"), 548, 4, R::Trim, {}, W::Payment)};
  const std::pair<const char*, int> amounts[] = {{"Box1", 55},  {"Box2", 67},      {"Box4", 91},
                                                 {"Box5", 103}, {"Box6", 115},     {"Box7", 127},
                                                 {"Box9", 151}, {"State1Tax", 723}};
  for (const auto& [field, start] : amounts)
    fi.Columns << TFireColumn(QString::fromLatin1(field), start, 12, R::Amount, {}, W::PaymentYear);
  fi.CfspRule = true;
  fi.StateTaxField = QStringLiteral("State1Tax");

  // Roll forward, export and print and mail: from the roles of the table's columns. The form
  // has no B-notices, so the export offers no B-notice dates; print and mail writes the
  // filer's-use box as its printed text.
  TFileListOptions lists;
  lists.OfferBNoticeDates =
      QString::fromLatin1(FormCatalog[fi1099G][fcBNotices]) == QLatin1String("1");
  lists.PrintAndMailAs.insert(QStringLiteral("BlankBox"), QStringLiteral("PMailBlankBox"));
  DeriveFileLists(t, lists);
  return t;
}

}  // namespace g_files_detail

const fvfiles::TFormFileTables& GFileTables() {
  static const fvfiles::TFormFileTables tables = g_files_detail::BuildFileTables();
  return tables;
}
