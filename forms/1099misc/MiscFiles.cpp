// The 1099-MISC tables of the files in and out of the window. See MiscFiles.h.
#include "forms/1099misc/MiscFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

using namespace fvfiles;

namespace {

// Fills the import tables by hand, then lets DeriveFileLists supply what follows from the table's
// columns, and last sets the one list that differs.
TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099MISC));

  // Text import: 40 columns, the client id last.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 40;
  ti.CheckTinType = true;
  // The shared columns come first; this form's own columns, 14 to 38, are appended by number.
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn{14, QStringLiteral("CFSP"), TTextRule::Cfsp}
             << TTextColumn{15, QStringLiteral("DirectSalesIndicator"), TTextRule::Flag}
             << TTextColumn{16, QStringLiteral("SecondTINNotice"), TTextRule::Flag}
             << TTextColumn{17, QStringLiteral("FATCA"), TTextRule::Flag};
  // Thirteen amounts take consecutive columns from 18: Rents is 18, Substitute 25, CropInsurance
  // 26 and Box15b 30. The state columns after them are numbered by hand from 31, so an amount
  // added here means renumbering those and ColumnCount.
  int col = 18;
  for (const char* amount :
       {"Rents", "Royalties", "Other", "Federal", "Fishing", "Medical", "Nonemployee", "Substitute",
        "CropInsurance", "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b"})
    ti.Columns << TTextColumn{col++, QString::fromLatin1(amount), TTextRule::Added};
  ti.Columns << TTextColumn{31, QStringLiteral("State1")}
             << TTextColumn{32, QStringLiteral("State1Income"), TTextRule::Added}
             << TTextColumn{33, QStringLiteral("State1IncomeTax"), TTextRule::Added}
             << TTextColumn{34, QStringLiteral("State2")}
             << TTextColumn{35, QStringLiteral("State2Income"), TTextRule::Added}
             << TTextColumn{36, QStringLiteral("State2IncomeTax"), TTextRule::Added}
             << TTextColumn{37, QStringLiteral("Printed"), TTextRule::Flag}
             << TTextColumn{38, QStringLiteral("Email"), TTextRule::Replace};

  // IRSTAX import.
  using R = TFireRule;
  using W = TFireWhen;
  // The columns here are given by start position and width instead of by column number. Entries
  // marked W::Payment are limited to that case; the first two name no case.
  TFireImportTable& fi = t.FireImport;
  fi.Columns = {{QStringLiteral("SecondTINNotice"), 544, 1, R::Flag, QStringLiteral("2")},
                {QStringLiteral("FATCA"), 548, 1, R::Flag, QStringLiteral("1")}};
  // Eight amounts of 12 characters each: Rents starts at 55, Royalties at 67 and Substitute at
  // 139, which ends at 150.
  int start = 55;
  for (const char* amount : {"Rents", "Royalties", "Other", "Federal", "Fishing", "Medical",
                             "Nonemployee", "Substitute"}) {
    fi.Columns << TFireColumn{QString::fromLatin1(amount), start, 12, R::Amount, {}, W::Payment};
    start += 12;
  }
  // The start jumps to 163, passing over 151 to 162, one amount's width. That is the ninth slot,
  // which the e-file map also leaves empty. CropInsurance starts at 163 and Box15b at 211.
  start = 163;
  for (const char* amount :
       {"CropInsurance", "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b"}) {
    fi.Columns << TFireColumn{QString::fromLatin1(amount), start, 12, R::Amount, {}, W::Payment};
    start += 12;
  }
  fi.Columns << TFireColumn{QStringLiteral("DirectSalesIndicator"),
                            547,
                            1,
                            R::Flag,
                            QStringLiteral("1"),
                            W::Payment}
             << TFireColumn{QStringLiteral("State1IncomeTax"), 723, 12, R::Amount, {}, W::Payment};
  fi.CfspRule = true;
  // Names the column that holds the state tax read from position 723. This import fills no second
  // state's tax.
  fi.StateTaxField = QStringLiteral("State1IncomeTax");

  // Roll forward and export: from the roles of the table's columns.
  DeriveFileLists(t);
  // Print and mail departs from the common order: no second TIN notice, and each state line
  // gives its tax before the state and its income after the payer's state number.
  t.PrintAndMailFields = {"CorrectedG",    "TaxpayerID",
                          "Name1",         "Name2",
                          "Street",        "Street2",
                          "Apartment",     "Foreign",
                          "Street3",       "City",
                          "State",         "Zip",
                          "ZipExt",        "Account",
                          "FATCA",         "Rents",
                          "Royalties",     "Other",
                          "Federal",       "Fishing",
                          "Medical",       "Nonemployee",
                          "Substitute",    "DirectSalesIndicator",
                          "CropInsurance", "ExcessGoldenParachute",
                          "AttorneyFees",  "Box15a",
                          "Box15b",        "State1IncomeTax",
                          "State1",        "PayerState1Number",
                          "State1Income",  "State2IncomeTax",
                          "State2",        "PayerState2Number",
                          "State2Income"};
  // The print-and-mail list is assigned after DeriveFileLists, so the explicit order is the one
  // that stays. Deriving later could replace it.
  return t;
}

}  // namespace

// Built on first use and kept for the life of the program, so the registered tables stay valid.
const TFormFileTables& MiscFileTables() {
  static const TFormFileTables tables = BuildFileTables();
  return tables;
}

// Calling this also builds the tables, if nothing has asked for them before.
void RegisterMiscFileTables() { RegisterFormFileTables(MiscFileTables()); }
