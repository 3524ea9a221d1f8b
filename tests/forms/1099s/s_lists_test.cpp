// The 1099-S file lists typed from the form's rules: the text-import columns, the roll-forward
// groups, the fields the export offers and the print-and-mail field list, against the lists
// the module derives from its table; and the property description of the payee record.
#include <gtest/gtest.h>

#include <QSet>

#include "forms/1099s/SEFile.h"
#include "forms/1099s/SFiles.h"

namespace slists {
namespace {

QSet<QString> SetOf(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

TEST(SFileLists, TextImportRollForwardExportAndPrintAndMailFollowTheForm) {
  const fvfiles::TFormFileTables& t = SFileTables();
  EXPECT_EQ(t.TextImport.ColumnCount, 25);
  EXPECT_FALSE(t.TextImport.CheckTinType);
  // The form's own columns 14 to 23, typed from its text layout.
  const std::vector<std::pair<int, const char*>> own = {
      {14, "Closing"},      {15, "Receive"},      {16, "Description1"}, {17, "Description2"},
      {18, "Description3"}, {19, "Description4"}, {20, "Gross"},        {21, "Tax"},
      {22, "Printed"},      {23, "Email"}};
  for (const auto& [column, field] : own) {
    bool found = false;
    for (const fvfiles::TTextColumn& c : t.TextImport.Columns)
      if (c.Column == column) {
        found = true;
        EXPECT_EQ(c.Field, field) << column;
      }
    EXPECT_TRUE(found) << column;
  }
  // Always copied: identity, matching and notice fields; never a CFSP code.
  EXPECT_EQ(SetOf(t.RollAlways),
            SetOf({"TINType", "TIN",     "Name1",         "Name2",     "NameControl",   "Street",
                   "Street2", "Street3", "Foreign",       "Apartment", "City",          "State",
                   "Zip",     "ZipExt",  "DeliveryPoint", "Account",   "BulkTinResult", "BulkTinId",
                   "Email",   "W9Date",  "B1Date",        "B2Date"}));
  // Only without "Initialize for a new calendar year.": the flags and last year's values.
  EXPECT_EQ(SetOf(t.RollNewYear),
            SetOf({"CorrectedG", "CorrectedC", "Printed", "Closing", "Receive", "Gross", "Tax",
                   "Description1", "Description2", "Description3", "Description4"}));
  EXPECT_TRUE(t.RollDefaults);
  EXPECT_EQ(t.ExportChosen,
            QStringList({"Name1", "Name2", "Street", "Street2", "Foreign", "Street3", "Apartment",
                         "City", "State", "Zip", "ZipExt", "DeliveryPoint"}));
  EXPECT_EQ(SetOf(t.ExportOffered),
            SetOf({"Printed",      "Summary",    "Mag",          "NameControl",   "Account",
                   "Closing",      "Gross",      "Description1", "Description2",  "Description3",
                   "Description4", "Receive",    "Tax",          "CreateDate",    "CreateUser",
                   "UpdateDate",   "UpdateUser", "TaxpayerID",   "BulkTinResult", "Email",
                   "W9Date"}));
  EXPECT_EQ(t.PrintAndMailFields,
            QStringList(
                {"CorrectedG",   "TaxpayerID",   "Name1",   "Name2", "Street",       "Street2",
                 "Apartment",    "Foreign",      "Street3", "City",  "State",        "Zip",
                 "ZipExt",       "Account",      "Closing", "Gross", "Description1", "Description2",
                 "Description3", "Description4", "Receive", "Tax"}));
  EXPECT_TRUE(t.PrintAndMailFilerColumns.isEmpty());
}

TEST(SPropertyDescription, JoinsTheFourLinesTrimmedAndFitsThirtyNineCharacters) {
  struct Case {
    const char* one;
    const char* two;
    const char* three;
    const char* four;
    const char* written;
  };
  const Case cases[] = {{"", "", "", "", ""},
                        // Only the third line: that line alone, without leading blanks.
                        {"", "", "  LOT 4 ", "", "LOT 4"},
                        {" 12 ELM ST", "SPRINGFIELD IL ", "", "", "12 ELM ST SPRINGFIELD IL"},
                        {"A", "B", "C", "D", "A B C D"},
                        // An empty line between two filled ones still gives its blank.
                        {"A", "", "C", "", "A  C"},
                        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "X", "Y",
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKL"}};
  for (const Case& c : cases) {
    const QString d = SPropertyDescription(c.one, c.two, c.three, c.four);
    EXPECT_EQ(d.size(), 39) << c.written;
    EXPECT_EQ(d.trimmed(), QString(c.written)) << c.written;
  }
}

}  // namespace
}  // namespace slists
