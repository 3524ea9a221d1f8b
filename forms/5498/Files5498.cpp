// The 5498 tables of the files in and out of the window. See Files5498.h.
#include "forms/5498/Files5498.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace files5498_detail {

using fvfiles::TFireColumn;
using fvfiles::TFireRule;
using fvfiles::TFireWhen;
using fvfiles::TFormFileTables;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

// Fills one table object step by step: identity, text import, IRSTAX import, export list, backup
// list, and last the lists that DeriveFileLists works out from it. The column names are plain
// strings, so a misspelt one is not caught when the program is built.
TFormFileTables BuildFileTables() {
  TFormFileTables t;
  // The identity comes from the catalog entry fi5498, the same one the print layout of this form
  // uses, so the two cannot disagree about which form they serve.
  fvform::SetIdentity(t, fvform::FormIdentity(fi5498));

  // Text import: 41 columns, the client id last.
  fvfiles::TTextImportTable& ti = t.TextImport;
  // Columns are numbered from 0, so 41 columns run from 0 to 40. CheckImportLine5498 reads fields
  // 29 and 32 by the same numbers; moving a column here means changing it there too.
  ti.ColumnCount = 41;
  ti.Columns = fvfiles::CommonTextColumns();
  // The state goes through the Cfsp rule instead of a plain copy, because a line's state may be
  // stored only when it belongs to the combined program.
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TTextRule::Cfsp);
  // The counter hands out consecutive column numbers, so the order of names in the next three
  // loops is the file's column order. Inserting a name shifts the ones after it.
  int col = 15;
  // These six amounts take columns 15 to 20: IRA is 15 and LifeInsurance is 20.
  for (const char* amount :
       {"IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  // The four kinds of IRA continue at columns 21 to 24, between the two groups of amounts.
  for (const char* flag : {"IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(flag), TTextRule::Flag);
  // SEP, SIMPLE and RothIRA take columns 25 to 27 and leave the counter at 28, which is where the
  // fixed numbers below begin. A name added to one of the loops would collide with column 28.
  for (const char* amount : {"SEP", "SIMPLE", "RothIRA"})
    ti.Columns << TTextColumn(col++, QString::fromLatin1(amount), TTextRule::Added);
  // From here the numbers are written out because the rules differ from column to column. The text
  // boxes 13b, 13c, 14b and 15b name no rule and get the default of TTextColumn.
  ti.Columns << TTextColumn(28, QStringLiteral("RMDInd"), TTextRule::Flag)
             << TTextColumn(29, QStringLiteral("Box12a"), TTextRule::Date)
             << TTextColumn(30, QStringLiteral("Box12b"), TTextRule::Added)
             << TTextColumn(31, QStringLiteral("Box13a"), TTextRule::Added)
             << TTextColumn(32, QStringLiteral("Box13b"))
             << TTextColumn(33, QStringLiteral("Box13c"))
             << TTextColumn(34, QStringLiteral("Box14a"), TTextRule::Added)
             << TTextColumn(35, QStringLiteral("Box14b"))
             << TTextColumn(36, QStringLiteral("Box15a"), TTextRule::Added)
             << TTextColumn(37, QStringLiteral("Box15b"))
             << TTextColumn(38, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(39, QStringLiteral("Email"), TTextRule::Replace);
  // This hook adds the checks that the column rules do not express for this form: the RMD date and
  // the postponed year.
  ti.ExtraCheck = CheckImportLine5498;

  // IRSTAX import: the Combined Federal/State code always; the rest with the payment
  // information of a B record of the prior or current year.
  using R = TFireRule;
  using W = TFireWhen;
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.CfspRule = true;
  // The ten fields lie end to end, start plus length giving the next start: Box13b at 552 with
  // length 4 is followed by Box13c at 556, and the run ends with Box15b at 574 and 575. Changing
  // one length moves the fields after it.
  fi.Columns = {TFireColumn(QStringLiteral("IRAInd"), 547, 1, R::Flag, "1", W::PaymentYear),
                TFireColumn(QStringLiteral("SEPInd"), 548, 1, R::Flag, "1", W::PaymentYear),
                TFireColumn(QStringLiteral("SIMPLEInd"), 549, 1, R::Flag, "1", W::PaymentYear),
                TFireColumn(QStringLiteral("RothIRAInd"), 550, 1, R::Flag, "1", W::PaymentYear),
                TFireColumn(QStringLiteral("RMDInd"), 551, 1, R::Flag, "1", W::PaymentYear),
                TFireColumn(QStringLiteral("Box13b"), 552, 4, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box13c"), 556, 8, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box14b"), 564, 2, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box12a"), 566, 8, R::Date8, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box15b"), 574, 2, R::Trim, {}, W::PaymentYear)};
  // The thirteen amounts stand in a row of 12-character fields beginning at position 55.
  int start = 55;
  // The order is that of the amount slots in EFileMap5498, not that of the text import: Box15a is
  // seventh, before SEP. Swapping two names would load money into the wrong boxes without an
  // error.
  for (const char* amount :
       {"IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance", "Box15a",
        "SEP", "SIMPLE", "RothIRA", "Box12b", "Box13a", "Box14a"}) {
    // The fifth name, FairMarket, starts at 55 + 4 * 12 = 103 and ends at 114.
    fi.Columns << TFireColumn(QString::fromLatin1(amount), start, 12, R::Amount, {},
                              W::PaymentYear);
    // The step must equal the field length of 12 given above. The last amount, Box14a, starts at
    // 199 and ends at 210.
    start += 12;
  }

  // Export: the kinds of IRA and the RMD mark before the amounts; never the B-notice dates.
  t.ExportOffered = {"Email",
                     "BulkTinResult",
                     "NameControl",
                     "CFSP",
                     "Account",
                     "IRAInd",
                     "SEPInd",
                     "SIMPLEInd",
                     "RothIRAInd",
                     "RMDInd",
                     "IRA",
                     "Rollover",
                     "RothIRAConversion",
                     "Rechar",
                     "FairMarket",
                     "LifeInsurance",
                     "SEP",
                     "SIMPLE",
                     "RothIRA",
                     "Box12a",
                     "Box12b",
                     "Box13a",
                     "Box13b",
                     "Box13c",
                     "Box14a",
                     "Box14b",
                     "Box15a",
                     "Box15b",
                     "CreateDate",
                     "CreateUser",
                     "UpdateDate",
                     "UpdateUser",
                     "W9Date",
                     "Printed",
                     "Summary",
                     "Mag",
                     "TaxpayerID"};
  // The backup file follows the window's field list: the audit columns before box 12a.
  t.BackupFields = {"Id",         "CorrectedG",    "CorrectedC",
                    "Void",       "Printed",       "Summary",
                    "Mag",        "Foreign",       "CFSP",
                    "TINType",    "TIN",           "Name1",
                    "Name2",      "NameControl",   "Street",
                    "Street2",    "Street3",       "Apartment",
                    "City",       "State",         "Zip",
                    "ZipExt",     "DeliveryPoint", "Account",
                    "IRA",        "Rollover",      "RothIRAConversion",
                    "Rechar",     "FairMarket",    "LifeInsurance",
                    "IRAInd",     "SEPInd",        "SIMPLEInd",
                    "RothIRAInd", "SEP",           "SIMPLE",
                    "RothIRA",    "RMDInd",        "CreateDate",
                    "CreateUser", "UpdateDate",    "UpdateUser",
                    "Box12a",     "Box12b",        "Box13a",
                    "Box13b",     "Box13c",        "Box14a",
                    "Box14b",     "BulkTinResult", "BulkTinId",
                    "Email",      "W9Date",        "Notes",
                    "CreateDay",  "UpdateDay",     "RGuid",
                    "Box15a",     "Box15b",        "B1Date",
                    "B2Date"};
  // Roll forward and print and mail (CFSP is not in the print-and-mail file): from the roles of
  // the table's columns.
  fvfiles::DeriveFileLists(t);
  return t;
}

}  // namespace files5498_detail

void CheckImportLine5498(const QStringList& values) {
  // A line too short to have this field yields an empty string from value(), so it passes as if
  // the date had been left blank.
  const QString date = values.value(29);
  // Only an empty field is skipped here; one holding spaces still goes through the conversion,
  // unlike the year below, which is trimmed first.
  if (!date.isEmpty()) {
    const QString rewritten = fvfiles::RewriteImportDate(date);
    QDate d;
    // The parsed date is thrown away, since this pass only accepts or refuses the line. The
    // message shows the rewritten text, which is what failed to convert.
    if (!Vexmo::TryStrToDate(rewritten, d))
      throw EBadImportData(QStringLiteral("Bad RMD Date: ") + rewritten);
  }
  const QString year = values.value(32);
  // A blank year is allowed, since the contribution box is optional on a line.
  if (!year.trimmed().isEmpty()) {
    bool ok = false;
    (void)year.trimmed().toInt(&ok);
    // Only the form of the number is tested: "2016" passes, "2016.0" and "16x" do not. The message
    // quotes the field as it came, spaces included.
    if (!ok) throw EBadImportData(QStringLiteral("Bad postponed contribution year: ") + year);
  }
}

const fvfiles::TFormFileTables& FileTables5498() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const fvfiles::TFormFileTables tables = files5498_detail::BuildFileTables();
  return tables;
}
