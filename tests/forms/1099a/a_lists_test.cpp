// The 1099-A file lists typed from the form's rules: the roll-forward groups, the fields the
// export offers and the print-and-mail field list, against the lists the module derives from
// its table.
#include <gtest/gtest.h>

#include <QSet>

#include "forms/1099a/AFiles.h"

namespace alists {
namespace {

QSet<QString> SetOf(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

TEST(AFileLists, RollForwardExportAndPrintAndMailFollowTheForm) {
  const fvfiles::TFormFileTables& t = AFileTables();
  EXPECT_EQ(t.TextImport.ColumnCount, 23);
  // Always copied: identity, matching and notice fields; never a CFSP code or second notice.
  EXPECT_EQ(SetOf(t.RollAlways),
            SetOf({"TINType", "TIN",     "Name1",         "Name2",     "NameControl",   "Street",
                   "Street2", "Street3", "Foreign",       "Apartment", "City",          "State",
                   "Zip",     "ZipExt",  "DeliveryPoint", "Account",   "BulkTinResult", "BulkTinId",
                   "Email",   "W9Date",  "B1Date",        "B2Date"}));
  // Only without "Initialize for a new calendar year.": the flags and last year's values.
  EXPECT_EQ(SetOf(t.RollNewYear),
            SetOf({"CorrectedG", "CorrectedC", "Printed", "Acquired", "Responsible", "Balance",
                   "FairMarket", "Description1", "Description2"}));
  EXPECT_TRUE(t.RollDefaults);
  EXPECT_EQ(t.ExportChosen,
            QStringList({"Name1", "Name2", "Street", "Street2", "Foreign", "Street3", "Apartment",
                         "City", "State", "Zip", "ZipExt", "DeliveryPoint"}));
  // Offered: no B-notice dates on this form.
  EXPECT_EQ(
      SetOf(t.ExportOffered),
      SetOf({"Email", "BulkTinResult", "NameControl", "Account", "Acquired", "Responsible",
             "Balance", "FairMarket", "Description1", "Description2", "CreateDate", "CreateUser",
             "UpdateDate", "UpdateUser", "W9Date", "Printed", "Summary", "Mag", "TaxpayerID"}));
  EXPECT_EQ(
      t.PrintAndMailFields,
      QStringList({"CorrectedG",  "TaxpayerID", "Name1",      "Name2",        "Street",
                   "Street2",     "Apartment",  "Foreign",    "Street3",      "City",
                   "State",       "Zip",        "ZipExt",     "Account",      "Acquired",
                   "Responsible", "Balance",    "FairMarket", "Description1", "Description2"}));
  EXPECT_TRUE(t.PrintAndMailFilerColumns.isEmpty());
}

}  // namespace
}  // namespace alists
