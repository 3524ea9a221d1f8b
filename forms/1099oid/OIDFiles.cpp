// The 1099-OID tables of the files in and out of the window. See OIDFiles.h.
#include "forms/1099oid/OIDFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

namespace oid_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

fvfiles::TFormFileTables BuildFileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099OID));

  // Text import: 34 columns, the client id last; the TIN type must be SSN, EIN or N/A. Only
  // the first two description lines are read.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 34;
  ti.CheckTinType = true;
  ti.Columns = fvfiles::CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TTextRule::Cfsp)
             << TTextColumn(15, QStringLiteral("Description1"))
             << TTextColumn(16, QStringLiteral("Description2"))
             << TTextColumn(17, QStringLiteral("SecondTINNotice"), TTextRule::Flag)
             << TTextColumn(18, QStringLiteral("FATCA"), TTextRule::Flag);
  int col = 19;
  for (const char* amount : {"Original", "Other", "Early", "Federal", "MarketDiscount",
                             "AcquisitionPremium", "OriginalUS", "Investment"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  ti.Columns << TTextColumn(27, QStringLiteral("State1"))
             << TTextColumn(28, QStringLiteral("State1Tax"), TTextRule::Added)
             << TTextColumn(29, QStringLiteral("State2"))
             << TTextColumn(30, QStringLiteral("State2Tax"), TTextRule::Added)
             << TTextColumn(31, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(32, QStringLiteral("Email"), TTextRule::Replace);

  // IRSTAX import: the form's own fields of every payee; the state tax with payment
  // information of any year, the amounts and the description with that of the prior or current
  // year. The 39 description positions fill the first line (26) and the second (13).
  using R = fvfiles::TFireRule;
  using W = fvfiles::TFireWhen;
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("SecondTINNotice"), 544, 1, R::Flag, "2"),
                TFireColumn(QStringLiteral("FATCA"), 586, 1, R::Flag, "1"),
                TFireColumn(QStringLiteral("State1Tax"), 723, 12, R::Amount, {}, W::Payment)};
  struct Slot {
    const char* column;
    int start;
  };
  // Amount codes 5 (103) and 8 onwards but A and B are not read: the form does not use them.
  static const Slot kSlots[] = {{"Original", 55},        {"Other", 67},
                                {"Early", 79},           {"Federal", 91},
                                {"OriginalUS", 115},     {"Investment", 127},
                                {"MarketDiscount", 163}, {"AcquisitionPremium", 175}};
  for (const Slot& s : kSlots)
    fi.Columns << TFireColumn(QString::fromLatin1(s.column), s.start, 12, R::Amount, {},
                              W::PaymentYear);
  fi.Columns << TFireColumn(QStringLiteral("Description1"), 547, 26, R::Trim, {}, W::PaymentYear)
             << TFireColumn(QStringLiteral("Description2"), 573, 13, R::Trim, {}, W::PaymentYear);
  fi.CfspRule = true;
  fi.StateTaxField = QStringLiteral("State1Tax");

  // Roll forward and export: from the roles of the table's columns.
  fvfiles::DeriveFileLists(t);
  // The print-and-mail file has no second TIN notice; each state line gives the state, the
  // payer's number there and the tax.
  t.PrintAndMailFields = {"CorrectedG",
                          "TaxpayerID",
                          "Name1",
                          "Name2",
                          "Street",
                          "Street2",
                          "Apartment",
                          "Foreign",
                          "Street3",
                          "City",
                          "State",
                          "Zip",
                          "ZipExt",
                          "Account",
                          "FATCA",
                          "Original",
                          "Other",
                          "Early",
                          "Federal",
                          "MarketDiscount",
                          "AcquisitionPremium",
                          "Description1",
                          "Description2",
                          "Description3",
                          "OriginalUS",
                          "Investment",
                          "State1",
                          "PayerState1Number",
                          "State1Tax",
                          "State2",
                          "PayerState2Number",
                          "State2Tax"};
  // The backup file follows the window's field list, not the table's order.
  t.BackupFields = {"Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign", "CFSP", "TINType", "TIN", "Name1", "Name2", "NameControl", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint", "Account", "SecondTINNotice", "Original", "Other", "Early", "Federal", "OriginalUS", "Investment", "Description1", "Description2", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult", "BulkTinId", "Email", "State1", "W9Date", "Notes", "Description3", "State1Tax", "State2", "State2Tax", "CreateDay", "UpdateDay", "RGuid", "MarketDiscount", "AcquisitionPremium", "B1Date", "B2Date", "FATCA"};
  return t;
}

}  // namespace oid_files_detail

const fvfiles::TFormFileTables& OidFileTables() {
  static const fvfiles::TFormFileTables tables = oid_files_detail::BuildFileTables();
  return tables;
}
