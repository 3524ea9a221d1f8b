// The 1099-LTC tables of the files in and out of the window. See LTCFiles.h.
#include "forms/1099ltc/LTCFiles.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

using namespace fvfiles;

namespace {

// The certification date, rewritten as the posting pass reads it, must be a date.
void CheckLTCLine(const QStringList& v) {
  // Index 28 is the position that the "Certified" column has in the table below, so the two
  // numbers must change together. The list must hold at least 29 fields, as at() does not accept
  // an index past the end.
  const QString date = RewriteImportDate(v.at(28));
  // An empty date passes. The converted value is thrown away, as the call is made only so that
  // text which is no date fails here, before posting.
  if (!date.isEmpty()) (void)Vexmo::StrToDate(date);
}

TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099LTC));

  // Text import: 32 columns, the client id last; any TIN type text is taken.
  TTextImportTable& ti = t.TextImport;
  // Fields count from 0, so the last one is 31. The form's own columns take 14 to 30.
  ti.ColumnCount = 32;
  ti.Columns = CommonTextColumns();
  // Columns 16 and 27 each name a second return column, because one field of the line chooses
  // between two check boxes.
  ti.Columns
      << TTextColumn(14, QStringLiteral("Box1"), TTextRule::Added)
      << TTextColumn(15, QStringLiteral("Box2"), TTextRule::Added)
      << TTextColumn(16, QStringLiteral("PerDiem"), TTextRule::OneTwo, QStringLiteral("Reimbursed"))
      << TTextColumn(17, QStringLiteral("Qualified"), TTextRule::Flag)
      << TTextColumn(18, QStringLiteral("InsTIN")) << TTextColumn(19, QStringLiteral("InsName1"))
      << TTextColumn(20, QStringLiteral("InsName2")) << TTextColumn(21, QStringLiteral("InsStreet"))
      << TTextColumn(22, QStringLiteral("InsStreet2")) << TTextColumn(23, QStringLiteral("InsCity"))
      << TTextColumn(24, QStringLiteral("InsState")) << TTextColumn(25, QStringLiteral("InsZip"))
      << TTextColumn(26, QStringLiteral("InsStreet3"))
      << TTextColumn(27, QStringLiteral("Chronic"), TTextRule::OneTwo, QStringLiteral("Terminal"))
      << TTextColumn(28, QStringLiteral("Certified"), TTextRule::Date)
      << TTextColumn(29, QStringLiteral("Printed"), TTextRule::Flag)
      << TTextColumn(30, QStringLiteral("Email"), TTextRule::Replace);
  ti.ExtraCheck = CheckLTCLine;

  // IRSTAX import.
  using R = TFireRule;
  using W = TFireWhen;
  // Each entry gives a start position and a length. The foreign line overlays the domestic city,
  // state and ZIP: 40 + 2 + 9 = 51 characters from 637, ending just before the illness code at
  // 688. The Domestic and Foreign conditions keep one return from reading that stretch both ways.
  t.FireImport.Columns = {
      TFireColumn(QStringLiteral("PerDiem"), 547, 1, R::Flag, "1"),
      TFireColumn(QStringLiteral("Reimbursed"), 547, 1, R::Flag, "2"),
      TFireColumn(QStringLiteral("InsTIN"), 548, 9, R::Raw),
      TFireColumn(QStringLiteral("InsName1"), 557, 26),
      TFireColumn(QStringLiteral("InsName2"), 583, 14),
      TFireColumn(QStringLiteral("InsStreet"), 597, 40),
      TFireColumn(QStringLiteral("InsCity"), 637, 40, R::Trim, {}, W::Domestic),
      TFireColumn(QStringLiteral("InsState"), 677, 2, R::Trim, {}, W::Domestic),
      TFireColumn(QStringLiteral("InsZip"), 679, 9, R::Trim, {}, W::Domestic),
      TFireColumn(QStringLiteral("InsStreet3"), 637, 51, R::Trim, {}, W::Foreign),
      TFireColumn(QStringLiteral("Chronic"), 688, 1, R::Flag, "1"),
      TFireColumn(QStringLiteral("Terminal"), 688, 1, R::Flag, "2"),
      TFireColumn(QStringLiteral("Certified"), 689, 8, R::Date8),
      TFireColumn(QStringLiteral("Qualified"), 697, 1, R::Flag, "1"),
      TFireColumn(QStringLiteral("Box1"), 55, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box2"), 67, 12, R::Amount, {}, W::PaymentYear)};

  // Roll forward, export and print and mail: from the roles of the table's columns; the
  // insured's TIN goes out only formatted.
  TFileListOptions lists;
  lists.ExportExtra = {QStringLiteral("InsuredSSN")};
  lists.PrintAndMailAs = {{QStringLiteral("InsTIN"), QStringLiteral("InsuredSSN")}};
  // Comes last because it takes the options filled above and the table that already carries the
  // form's identity.
  DeriveFileLists(t, lists);
  return t;
}

}  // namespace

const TFormFileTables& LTCFileTables() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const TFormFileTables tables = BuildFileTables();
  return tables;
}

void RegisterLTCFileTables() { RegisterFormFileTables(LTCFileTables()); }
