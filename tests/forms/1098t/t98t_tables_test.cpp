// The 1098-T file tables against a second copy typed here: the print-and-mail fields in their
// order, the fields the export offers, and what the roll forward copies always and only when the
// new year is not initialized.
#include <gtest/gtest.h>

#include <QSet>

#include "forms/1098t/T98TFiles.h"

namespace t98ttablestest {
namespace {

QSet<QString> SetOf(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

TEST(T98TTables, PrintAndMailFieldsInTheirOrder) {
  const QStringList expected = {
      "CorrectedG", "TaxpayerID", "Name1", "Name2", "Street", "Street2",  "Apartment", "Foreign",
      "Street3",    "City",       "State", "Zip",   "ZipExt", "Account",  "Box1",      "Box2",
      "Box3",       "Box4",       "Box5",  "Box6",  "Box7",   "Halftime", "Graduate",  "Box10"};
  EXPECT_EQ(T98TFileTables().PrintAndMailFields, expected);
}

TEST(T98TTables, ExportChoosesTheAddressAndOffersTheBoxes) {
  const fvfiles::TFormFileTables& t = T98TFileTables();
  EXPECT_EQ(t.ExportChosen,
            QStringList({"Name1", "Name2", "Street", "Street2", "Foreign", "Street3", "Apartment",
                         "City", "State", "Zip", "ZipExt", "DeliveryPoint"}));
  // The dialog lists the offered fields in table order, so only the set matters.
  EXPECT_EQ(
      SetOf(t.ExportOffered),
      SetOf({"Email",    "BulkTinResult", "NameControl", "Account",    "Box1",       "Box2",
             "Box3",     "Box4",          "Box5",        "Box6",       "Box7",       "Box10",
             "Halftime", "Graduate",      "CreateDate",  "CreateUser", "UpdateDate", "UpdateUser",
             "Printed",  "Summary",       "Mag",         "W9Date",     "TaxpayerID"}));
}

TEST(T98TTables, RollForwardLists) {
  const fvfiles::TFormFileTables& t = T98TFileTables();
  EXPECT_EQ(SetOf(t.RollAlways),
            SetOf({"TINType", "TIN",     "Name1",         "Name2",     "NameControl",   "Street",
                   "Street2", "Street3", "Foreign",       "Apartment", "City",          "State",
                   "Zip",     "ZipExt",  "DeliveryPoint", "Account",   "BulkTinResult", "BulkTinId",
                   "Email",   "W9Date",  "B1Date",        "B2Date"}));
  EXPECT_EQ(SetOf(t.RollNewYear),
            SetOf({"CorrectedG", "CorrectedC", "Printed", "Box1", "Box2", "Box4", "Box5", "Box6",
                   "Box7", "Halftime", "Graduate", "Box10"}));
}

}  // namespace
}  // namespace t98ttablestest
