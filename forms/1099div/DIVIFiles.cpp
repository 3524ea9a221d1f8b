// The 1099-DIV tables of the files in and out of the window. See DIVIFiles.h.
#include "forms/1099div/DIVIFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace divifiles_detail {

using namespace fvfiles;

TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099DIV));

  // Text import: 39 columns, the client id last.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 39;
  ti.CheckTinType = true;
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TTextRule::Cfsp)
             << TTextColumn(15, QStringLiteral("SecondTINNotice"), TTextRule::Flag)
             << TTextColumn(16, QStringLiteral("FATCA"), TTextRule::Flag);
  int col = 17;
  for (const char* amount : {"Ordinary", "QualifiedDividends", "Capital", "S1250", "S1202",
                             "Collectibles", "Nondividend", "Federal", "Investment", "ForeignTax"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  ti.Columns << TTextColumn(27, QStringLiteral("ForeignCountry"));
  col = 28;
  for (const char* amount : {"Cash", "NonCash", "Exempt", "Private"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  ti.Columns << TTextColumn(32, QStringLiteral("State1"))
             << TTextColumn(33, QStringLiteral("State1Tax"), TTextRule::Added)
             << TTextColumn(34, QStringLiteral("State2"))
             << TTextColumn(35, QStringLiteral("State2Tax"), TTextRule::Added)
             << TTextColumn(36, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(37, QStringLiteral("Email"), TTextRule::Replace);

  // IRSTAX import: the flags of every payee; the amounts (codes 1-3 and 6-G), the foreign
  // country and the state tax with payment information of the prior or current year.
  using R = TFireRule;
  using W = TFireWhen;
  TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("SecondTINNotice"), 544, 1, R::Flag, "2"),
                TFireColumn(QStringLiteral("FATCA"), 587, 1, R::Flag, "1")};
  const struct {
    const char* column;
    int start;
  } amounts[] = {{"Ordinary", 55},     {"QualifiedDividends", 67},
                 {"Capital", 79},      {"S1250", 115},
                 {"S1202", 127},       {"Collectibles", 139},
                 {"Nondividend", 151}, {"Federal", 163},
                 {"Investment", 175},  {"ForeignTax", 187},
                 {"Cash", 199},        {"NonCash", 211},
                 {"Exempt", 223},      {"Private", 235}};
  for (const auto& a : amounts)
    fi.Columns << TFireColumn(QString::fromLatin1(a.column), a.start, 12, R::Amount, {},
                              W::PaymentYear);
  fi.Columns << TFireColumn(QStringLiteral("ForeignCountry"), 547, 10, R::Trim, {}, W::PaymentYear)
             << TFireColumn(QStringLiteral("State1Tax"), 723, 12, R::Amount, {}, W::PaymentYear);
  fi.CfspRule = true;
  fi.StateTaxField = QStringLiteral("State1Tax");

  // Roll forward, export and print and mail: from the roles of the table's columns (the state
  // boxes go with last year's values; FATCA is never carried).
  DeriveFileLists(t);
  return t;
}

}  // namespace divifiles_detail

const fvfiles::TFormFileTables& DIVIFileTables() {
  static const fvfiles::TFormFileTables tables = divifiles_detail::BuildFileTables();
  return tables;
}
