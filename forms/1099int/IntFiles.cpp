// The 1099-INT tables of the files in and out of the window. See IntFiles.h.
#include "forms/1099int/IntFiles.h"

#include "core/FormCatalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace int_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

fvfiles::TFormFileTables BuildFileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099INT));

  // Text import: 37 columns, the client id last; the TIN type must be SSN, EIN or N/A.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 37;
  ti.CheckTinType = true;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TTextRule::Cfsp)
             << TTextColumn(15, QStringLiteral("SecondTINNotice"), TTextRule::Flag)
             << TTextColumn(16, QStringLiteral("FATCA"), TTextRule::Flag);
  int col = 17;
  for (const char* amount :
       {"InterestIncome", "Early", "InterestOnBonds", "Federal", "Investment", "ForeignTax"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  ti.Columns << TTextColumn(23, QStringLiteral("ForeignCountry"));
  col = 24;
  for (const char* amount :
       {"TaxExempt", "PrivateActivity", "MarketDiscount", "BondPremium", "BondPremiumOnExemptBond"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  ti.Columns << TTextColumn(29, QStringLiteral("CUSIP"))
             << TTextColumn(30, QStringLiteral("State1"))
             << TTextColumn(31, QStringLiteral("State1Tax"), TTextRule::Added)
             << TTextColumn(32, QStringLiteral("State2"))
             << TTextColumn(33, QStringLiteral("State2Tax"), TTextRule::Added)
             << TTextColumn(34, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(35, QStringLiteral("Email"), TTextRule::Replace);

  // IRSTAX import: the form's own fields of every payee, and the amounts with payment
  // information of the prior or current year.
  using R = fvfiles::TFireRule;
  using W = fvfiles::TFireWhen;
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("SecondTINNotice"), 544, 1, R::Flag, "2"),
                TFireColumn(QStringLiteral("ForeignCountry"), 547, 10, R::Trim),
                TFireColumn(QStringLiteral("CUSIP"), 587, 13, R::Trim),
                TFireColumn(QStringLiteral("FATCA"), 600, 1, R::Flag, "1")};
  struct Slot {
    const char* column;
    int start;
  };
  // Amount codes 7 (127) and C (187) are not read: the form does not use them.
  static const Slot kSlots[] = {{"InterestIncome", 55},
                                {"Early", 67},
                                {"InterestOnBonds", 79},
                                {"Federal", 91},
                                {"Investment", 103},
                                {"ForeignTax", 115},
                                {"TaxExempt", 139},
                                {"PrivateActivity", 151},
                                {"MarketDiscount", 163},
                                {"BondPremium", 175},
                                {"BondPremiumOnExemptBond", 199},
                                {"State1Tax", 723}};
  for (const Slot& s : kSlots)
    fi.Columns << TFireColumn(QString::fromLatin1(s.column), s.start, 12, R::Amount, {},
                              W::PaymentYear);
  fi.CfspRule = true;
  fi.StateTaxField = QStringLiteral("State1Tax");

  // Roll forward, export and print and mail: from the roles of the table's columns.
  fvfiles::DeriveFileLists(t);
  // Of the forms of this family only the 1099-INT file names the payer's routing and transit
  // number.
  t.PrintAndMailFilerColumns = {{QStringLiteral("PayerRTN"), [](const fvdb::Dataset& client) {
                                   const fvdb::Field* f = client.findField(QStringLiteral("RTN"));
                                   return f ? f->asString().trimmed() : QString();
                                 }}};
  return t;
}

}  // namespace int_files_detail

const fvfiles::TFormFileTables& IntFileTables() {
  static const fvfiles::TFormFileTables tables = int_files_detail::BuildFileTables();
  return tables;
}
