// The W-2 tables of the files in and out of the window. See W2Files.h.
#include "forms/w2/W2Files.h"

#include "core/FormCatalog.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"

namespace w2_files_detail {

// The box 12 codes a W-2 of this year may hold (as the window's code lists spell them).
QString W2ListedCode(const QString& code) {
  // Both sides are compared trimmed and without regard to case, but the list's item is returned as
  // it stands there. If the list holds "DD", a stored " dd " yields "DD".
  const QString c = code.trimmed();
  // The control named co12a stands for all four box 12 pairs: its item list is the only one
  // consulted, so a code missing there counts as unlisted for every pair.
  for (const fvform::TBoxDescription& b : W2Description().Boxes)
    for (const fvform::TBoxControl& ctl : b.Controls)
      if (ctl.Name == QLatin1String("co12a"))
        for (const QString& item : ctl.Items)
          if (!item.trimmed().isEmpty() && item.trimmed().compare(c, Qt::CaseInsensitive) == 0)
            return item;
  // An empty result means the code is not in the list. A blank code ends here too, because blank
  // items never match.
  return QString();
}

// The W-2's own steps on a rolled return, after last year's fields were copied.
void W2RollAfterCopy(fvdb::Dataset& r, bool newYear) {
  // An employee with an SSN has no card applied for.
  if (!r.fieldByName(QStringLiteral("TIN")).asString().trimmed().isEmpty())
    r.fieldByName(QStringLiteral("AppliedFor")).setAsBoolean(false);
  // The three box 14 lines are among the RollAlways fields, so last year's text is already in the
  // record and has to be taken out again here. Within the same year all three texts stay.
  for (int i = 1; i <= 3; ++i) {
    fvdb::Field& line = r.fieldByName(QStringLiteral("B14Line%1").arg(i));
    if (newYear && !IsCarriedBox14Text(line.asString())) line.setAsString(QString());
  }
  // Box 12 is checked only in a roll within the same year. For a new year the step ends here and
  // leaves the pairs as the copy left them.
  if (newYear) return;
  for (int i = 1; i <= 4; ++i) {
    fvdb::Field& code = r.fieldByName(QStringLiteral("B12Code%1").arg(i));
    fvdb::Field& amount = r.fieldByName(QStringLiteral("B12Amt%1").arg(i));
    // A pair without a code is passed over, and whatever stands in its amount is left alone.
    if (code.asString().trimmed().isEmpty()) continue;
    const QString listed = W2ListedCode(code.asString());
    // An unlisted code goes together with its amount, so that no amount is left behind without the
    // code that explains it.
    if (listed.isEmpty()) {
      code.setAsString(QString());
      amount.setAsCurrency(fvdb::Currency());
    } else {
      // The list's own spelling replaces the stored one, so later exact comparisons with the
      // list's items succeed: "dd" becomes "DD" where the list has "DD".
      code.setAsString(listed);
    }
  }
}

fvfiles::TFormFileTables BuildW2FileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fiW2));
  t.FileReturnCode = QStringLiteral("W2");
  // Identity, address and the state and locality names stand here, but no amounts. A new amount
  // field belongs in RollNewYear, since a name put here is meant to roll into a new year as well.
  t.RollAlways = {"Control",       "TINType",       "TIN",          "AppliedFor",
                  "FirstName",     "MiddleInitial", "LastName",     "Suffix",
                  "Street",        "Street2",       "City",         "State",
                  "Zip",           "ZipExt",        "DeliveryPoint", "Foreign",
                  "ForeignState",  "ForeignPostalCode", "CountryCode", "StatutoryEmployee",
                  "State1",        "Local1",        "Local1Type",   "State2",
                  "Local2",        "Local2Type",    "BulkTinResult", "BulkTinId",
                  "Email",         "B14Line1",      "B14Line2",     "B14Line3",
                  "NSF",           "PaymentEntity"};
  // The amounts, the box 12 codes and two of the box 13 marks. Each code stands beside its amount,
  // so both halves of a pair follow the same rule.
  t.RollNewYear = {"Wages",       "Federal",       "SSWages",     "SSTax",       "MDWages",
                   "MDTax",       "SSTips",        "AllTips",     "DepCare",     "Nonqual",
                   "NonqualNot457", "B12Code1",    "B12Amt1",     "B12Code2",    "B12Amt2",
                   "B12Code3",    "B12Amt3",       "B12Code4",    "B12Amt4",     "RetirementPlan",
                   "ThirdPartySickPay", "State1Wages", "State1Tax", "Local1Wages", "Local1Tax",
                   "State2Wages", "State2Tax",     "Local2Wages", "Local2Tax"};
  t.RollAfterCopy = W2RollAfterCopy;
  // No name stands in both export lists: a field is either chosen from the start or offered.
  // Moving a field means taking it out of the one and adding it to the other.
  t.ExportChosen = {"LastName", "MiddleInitial", "FirstName", "Suffix",        "EmployeeFullName",
                    "Street",   "Street2",       "City",      "State",         "Zip",
                    "ZipExt",   "DeliveryPoint", "Foreign",   "ForeignStatePostalCC",
                    "ForeignCountry"};
  t.ExportOffered = {
      "Email",        "Control",       "EmployeeId",   "NSF",           "ForeignState",
      "ForeignPostalCode", "CountryCode", "Wages",     "Federal",       "SSWages",
      "SSTax",        "MDWages",       "MDTax",        "SSTips",        "AllTips",
      "PaymentEntity", "DepCare",      "Nonqual",      "NonqualNot457", "B12Code1",
      "B12Amt1",      "B12Code2",      "B12Amt2",      "B12Code3",      "B12Amt3",
      "B12Code4",     "B12Amt4",       "B14Line1",     "B14Line2",      "B14Line3",
      "StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay", "Reissue", "Corrected",
      "State1",       "State1Wages",   "State1Tax",    "Local1",        "Local1Wages",
      "Local1Tax",    "State2",        "State2Wages",  "State2Tax",     "Local2",
      "Local2Wages",  "Local2Tax",     "CreateDate",   "CreateUser",    "UpdateDate",
      "UpdateUser",   "Printed",       "Summary",      "Mag",           "AppliedFor",
      "TaxpayerID"};
  // Several names here are the print versions of stored fields: State1ToPrint for State1,
  // TaxpayerID for TIN, and NQPlans where the other lists have Nonqual and NonqualNot457.
  t.PrintAndMailFields = {
      "Control",     "TaxpayerID",  "FirstName",   "MiddleInitial", "LastName",
      "Suffix",      "EmployeeFullName", "Street", "Street2",       "City",
      "State",       "Zip",         "ZipExt",      "Foreign",       "ForeignStatePostalCC",
      "ForeignCountry", "Wages",    "Federal",     "SSWages",       "SSTax",
      "MDWages",     "MDTax",       "SSTips",      "AllTips",       "DepCare",
      "NQPlans",     "B12Code1",    "B12Amt1",     "B12Code2",      "B12Amt2",
      "B12Code3",    "B12Amt3",     "B12Code4",    "B12Amt4",       "StatutoryEmployee",
      "RetirementPlan", "ThirdPartySickPay", "B14Line1", "B14Line2", "B14Line3",
      "State1ToPrint", "PayerState1Number", "State1Wages", "State1Tax", "Local1Wages",
      "Local1Tax",   "Local1",      "State2ToPrint", "PayerState2Number", "State2Wages",
      "State2Tax",   "Local2Wages", "Local2Tax",   "Local2"};
  return t;
}

}  // namespace w2_files_detail

bool IsCarriedBox14Text(const QString& text) {
  // The test is exact: capitals, the blank after the two letters and no leading blank. "DE 125.00"
  // passes, while "de 125.00", "DE125.00" and an empty text do not.
  return text.startsWith(QLatin1String("DE ")) || text.startsWith(QLatin1String("DS "));
}

const fvfiles::TFormFileTables& W2FileTables() {
  // The tables are built on the first call and kept until the program ends, so callers may hold on
  // to the reference. Later calls return the same object.
  static const fvfiles::TFormFileTables tables = w2_files_detail::BuildW2FileTables();
  return tables;
}
