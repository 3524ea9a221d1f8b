// The 1099-PATR tables of the files in and out of the window. See PatrFiles.h.
#include "forms/1099patr/PatrFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace patr_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

// The ten amounts in the order of the text import, of the IRSTAX amount codes 1-9 and A.
const char* const kPatrAmounts[] = {"Patronage",           "NonPatronage",
                                    "PerUnitRetain",       "Federal",
                                    "Redemption",          "DomesticDeduction",
                                    "InvestmentCredit",    "WorkOpportunityCredit",
                                    "PatronAMTAdjustment", "Box10"};

fvfiles::TFormFileTables BuildFileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099PATR));

  // Text import: 30 columns, the client id last; the TIN type must be SSN, EIN or N/A.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 30;
  ti.CheckTinType = true;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TTextRule::Cfsp)
             << TTextColumn(15, QStringLiteral("SecondTINNotice"), TTextRule::Flag);
  int col = 16;
  for (const char* amount : kPatrAmounts)
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  ti.Columns << TTextColumn(26, QStringLiteral("Box10Type"))
             << TTextColumn(27, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(28, QStringLiteral("Email"), TTextRule::Replace);

  // IRSTAX import: the second TIN notice and the program state of every payee, the ten amounts
  // with payment information of the prior or current year.
  using R = fvfiles::TFireRule;
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("SecondTINNotice"), 544, 1, R::Flag, "2")};
  int start = 55;
  for (const char* amount : kPatrAmounts) {
    fi.Columns << TFireColumn(QString::fromLatin1(amount), start, 12, R::Amount, {},
                              fvfiles::TFireWhen::PaymentYear);
    start += 12;
  }
  fi.CfspRule = true;

  // Roll forward, export and print and mail: from the roles of the table's columns.
  fvfiles::DeriveFileLists(t);
  // The print-and-mail file of this form carries no second-TIN-notice column.
  t.PrintAndMailFields.removeAll(QStringLiteral("SecondTINNotice"));
  // The backup file follows the window's field list, not the table's order.
  t.BackupFields = {"Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign", "CFSP", "TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint", "Account", "SecondTINNotice", "Patronage", "NonPatronage", "PerUnitRetain", "Federal", "Redemption", "DomesticDeduction", "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment", "Box10", "Box10Type", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult", "BulkTinId", "Email", "W9Date", "Notes", "CreateDay", "UpdateDay", "RGuid", "B1Date", "B2Date"};
  return t;
}

}  // namespace patr_files_detail

const fvfiles::TFormFileTables& PatrFileTables() {
  static const fvfiles::TFormFileTables tables = patr_files_detail::BuildFileTables();
  return tables;
}
