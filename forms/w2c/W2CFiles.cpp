// The W-2c tables of the files in and out of the window. See W2CFiles.h.
#include "forms/w2c/W2CFiles.h"

#include "core/FormCatalog.h"
#include "taxchild/FormModule.h"

namespace {

// Builds the W-2c export table on first request and hands the same one out by reference
// afterwards, composing the offered box columns from a side letter, P or C, and a stem so that
// both sides get the same set in the same order.
fvfiles::TFormFileTables BuildW2CFileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fiW2C));
  t.FileReturnCode = QStringLiteral("W2C");
  t.ExportChosen = {"LastName",  "MiddleInitial",        "FirstName",       "Suffix",
                    "EmployeeFullName", "EmployeePFullName", "Street",       "Street2",
                    "City",      "State",                "Zip",             "ZipExt",
                    "Foreign",   "ForeignStatePostalCC", "ForeignCountry",  "TaxpayerID",
                    "IncorrectSSN", "Email",             "Year"};
  QStringList offered = {"PSTA", "PRET", "PTPS", "CSTA", "CRET", "CTPS"};
  for (const char* side : {"P", "C"}) {
    const QString s = QString::fromLatin1(side);
    for (const char* stem : {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips",
                             "AllTips", "DepCare", "Nonqual"})
      offered << s + QString::fromLatin1(stem);
    // Each code is followed by its own amount (PB12Code1, PB12Amt1, PB12Code2 and so on), which
    // keeps a pair together in the offered list.
    for (int i = 1; i <= 4; ++i)
      offered << s + QStringLiteral("B12Code%1").arg(i) << s + QStringLiteral("B12Amt%1").arg(i);
    for (int i = 1; i <= 3; ++i) offered << s + QStringLiteral("B14Line%1").arg(i);
    // The # becomes the line number: side C, stem "State#ID" and i = 2 give CState2ID, the
    // spelling the text import uses too.
    for (int i = 1; i <= 2; ++i)
      for (const char* stem : {"State#", "State#ID", "State#Wages", "State#Tax", "Local#Wages",
                               "Local#Tax", "Local#"})
        offered << s + QString::fromLatin1(stem).replace(QLatin1Char('#'), QString::number(i));
  }
  offered << "CreateDate" << "CreateUser" << "UpdateDate" << "UpdateUser" << "Printed"
          << "Summary" << "Mag";
  t.ExportOffered = offered;
  return t;
}

}  // namespace

const fvfiles::TFormFileTables& W2CFileTables() {
  // Being a function static, it is built on the first call and lives until the program ends, so
  // callers may keep the reference.
  static const fvfiles::TFormFileTables tables = BuildW2CFileTables();
  return tables;
}
