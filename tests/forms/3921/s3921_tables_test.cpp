// The tables of the stock forms' file services, each checked against a second copy typed from
// the forms' layouts: the text-import columns of Form 3921 (26) and Form 3922 (25), the IRSTAX
// positions each reads from a payee record, the e-file amount slots, and the columns the roll
// forward carries always and only without "Initialize for a new calendar year.", the export's
// chosen and offered columns and the print-and-mail columns in their order.
#include <gtest/gtest.h>

#include <QSet>

#include "efile/EFileMap.h"
#include "forms/3921/S3921EFile.h"
#include "forms/3921/S3921Files.h"
#include "forms/3922/S3922EFile.h"
#include "forms/3922/S3922Files.h"

namespace s3921tablestest {
namespace {

// One expected entry of an import layout. Columns count from 0, and a number above 100 stands for
// the second field of a column, as ColumnsOf builds it.
struct ImportColumn {
  int column;
  const char* field;
};

// Flattens a table into one map that can be compared as a whole. A column that feeds two fields
// yields two entries, the second under 100 plus its number: column 6 gives Zip at 6 and ZipExt at
// 106. This holds apart from real columns as long as a layout has no more than 100 of them.
QMap<int, QString> ColumnsOf(const fvfiles::TTextImportTable& t) {
  QMap<int, QString> m;
  for (const fvfiles::TTextColumn& c : t.Columns) {
    m.insert(c.Column, c.Field);
    if (!c.Field2.isEmpty()) m.insert(100 + c.Column, c.Field2);
  }
  return m;
}

TEST(StockFormTables, TextImportColumnsAreThoseOfTheLayout) {
  // Columns 0 to 15 are the same on both forms. Each form's own boxes start at 16.
  const ImportColumn common[] = {{0, "Name1"},
                                 {1, "Name2"},
                                 {2, "Street"},
                                 {3, "Street2"},
                                 {4, "City"},
                                 {5, "State"},
                                 {6, "Zip"},
                                 {106, "ZipExt"},
                                 {7, "DeliveryPoint"},
                                 {8, "Foreign"},
                                 {9, "Street3"},
                                 {10, "TINType"},
                                 {11, "TIN"},
                                 {12, "NameControl"},
                                 {13, "Account"},
                                 {14, "OptionGranted"},
                                 {15, "OptionExercised"}};
  const ImportColumn only3921[] = {{16, "SharePrice"}, {17, "FMV"},     {18, "SharesTransferred"},
                                   {19, "Other1"},     {20, "Other2"},  {21, "Other3"},
                                   {22, "Other4"},     {23, "Printed"}, {24, "Email"}};
  const ImportColumn only3922[] = {{16, "FMVG"},         {17, "FMVE"},
                                   {18, "SharePrice"},   {19, "SharesTransferred"},
                                   {20, "TransferDate"}, {21, "SharePriceDetermined"},
                                   {22, "Printed"},      {23, "Email"}};
  // Holds the tables by reference, so the cases look at the forms' own tables and not at copies.
  struct Form {
    const char* name;
    const fvfiles::TFormFileTables& tables;
    int width;
    QVector<ImportColumn> own;
  };
  const Form forms[] = {{"3921", S3921FileTables(), 26,
                         QVector<ImportColumn>(std::begin(only3921), std::end(only3921))},
                        {"3922", S3922FileTables(), 25,
                         QVector<ImportColumn>(std::begin(only3922), std::end(only3922))}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    // The width is one more than the number of columns that have a field. Form 3921 ends at column
    // 24 with a width of 26, and Form 3922 at 23 with a width of 25, so the last column of each
    // has no field.
    EXPECT_EQ(f.tables.TextImport.ColumnCount, f.width);
    EXPECT_TRUE(f.tables.TextImport.AppendOnly);
    QMap<int, QString> expected;
    for (const ImportColumn& c : common) expected.insert(c.column, c.field);
    for (const ImportColumn& c : f.own) expected.insert(c.column, c.field);
    // Comparing whole maps catches an extra column as well as a missing or misplaced one.
    EXPECT_EQ(ColumnsOf(f.tables.TextImport), expected);
  }
}

TEST(StockFormTables, IrstaxPositionsAreThoseOfThePayeeRecord) {
  struct Position {
    const char* field;
    int start, count;
  };
  // The dates and shares follow each other in steps of eight: 547, 555, 563. The text of box 6
  // starts at 575 and continues at 600, where the first 25 characters end. Only Other1 and Other2
  // are read, so Other3 and Other4 get nothing from a payee record.
  const QVector<Position> p3921 = {{"OptionGranted", 547, 8},
                                   {"OptionExercised", 555, 8},
                                   {"SharesTransferred", 563, 8},
                                   {"Other1", 575, 25},
                                   {"Other2", 600, 15},
                                   {"SharePrice", 79, 12},
                                   {"FMV", 91, 12}};
  // Amounts are 12 wide, and their starts agree with the e-file slots tested below: a slot starts
  // at 79 + 12 x (slot - 3). Slots 3, 4, 5 and 8 thus give 79, 91, 103 and 139. A change to one
  // table therefore calls for a look at the other.
  const QVector<Position> p3922 = {{"OptionGranted", 547, 8},
                                   {"OptionExercised", 555, 8},
                                   {"SharesTransferred", 563, 8},
                                   {"TransferDate", 571, 8},
                                   {"FMVG", 79, 12},
                                   {"FMVE", 91, 12},
                                   {"SharePrice", 103, 12},
                                   {"SharePriceDetermined", 139, 12}};
  // Keyed by field, so the order in which a table lists its columns does not matter, only where
  // each field is read. Each column must also be bound to the payment year.
  auto check = [](const fvfiles::TFormFileTables& t, const QVector<Position>& expected) {
    QMap<QString, QPair<int, int>> got, want;
    for (const fvfiles::TFireColumn& c : t.FireImport.Columns) {
      got.insert(c.Field, {c.Start, c.Count});
      EXPECT_EQ(c.When, fvfiles::TFireWhen::PaymentYear) << c.Field.toStdString();
    }
    for (const Position& p : expected) want.insert(p.field, {p.start, p.count});
    EXPECT_EQ(got, want);
  };
  check(S3921FileTables(), p3921);
  check(S3922FileTables(), p3922);
}

TEST(StockFormTables, AmountSlotsAreCodesThreeAndFourOrThreeFourFiveAndEight) {
  // Collects the slots in use under their numbers from 1, while the array counts from 0: Slots[2]
  // is reported as 3. Unused slots are left out, so an exact match also proves that the others are
  // empty.
  auto used = [](const fvefile::TEFileMap& m) {
    QMap<int, QString> out;
    for (int i = 0; i < 16; ++i)
      if (m.Slots[i].Used()) out.insert(i + 1, m.Slots[i].Column);
    return out;
  };
  EXPECT_EQ(used(S3921EFileMap()), (QMap<int, QString>{{3, "SharePrice"}, {4, "FMV"}}));
  EXPECT_EQ(used(S3922EFileMap()),
            (QMap<int, QString>{
                {3, "FMVG"}, {4, "FMVE"}, {5, "SharePrice"}, {8, "SharePriceDetermined"}}));
}

TEST(StockFormTables, RollForwardCarriesThePayeeAlwaysAndTheBoxesForTheSameYearOnly) {
  const QStringList payee = {"TINType", "TIN",           "Name1",     "Name2",   "NameControl",
                             "Street",  "Street2",       "Street3",   "Foreign", "Apartment",
                             "City",    "State",         "Zip",       "ZipExt",  "DeliveryPoint",
                             "Account", "BulkTinResult", "BulkTinId", "Email",   "W9Date",
                             "B1Date",  "B2Date"};
  // These marks describe the return that was filed, not the payee, so they travel with the boxes
  // and not with the name and address.
  const QStringList indicators = {"CorrectedG", "CorrectedC", "Printed"};
  const QStringList boxes3921 = {
      "OptionGranted", "OptionExercised", "SharePrice", "FMV",   "SharesTransferred",
      "Other1",        "Other2",          "Other3",     "Other4"};
  const QStringList boxes3922 = {"OptionGranted", "OptionExercised",     "FMVG",
                                 "FMVE",          "SharePrice",          "SharesTransferred",
                                 "TransferDate",  "SharePriceDetermined"};
  // Turns a list into a set, so that neither order nor repetition counts in the comparisons.
  auto set = [](const QStringList& l) { return QSet<QString>(l.begin(), l.end()); };
  // The pairs hold pointers, so each form's tables are read in place while its list of boxes is
  // copied.
  for (const auto& [tables, boxes] :
       {std::pair{&S3921FileTables(), boxes3921}, std::pair{&S3922FileTables(), boxes3922}}) {
    SCOPED_TRACE(tables->FormName.toStdString());
    QSet<QString> always = set(tables->RollAlways);
    always.remove("Notes");  // the notes go unless "Erase each recipient's note register."
    EXPECT_EQ(always, set(payee));
    // A box added to a form has to appear in this list too, or it would be missing from the roll
    // forward within the same year.
    EXPECT_EQ(set(tables->RollNewYear), set(indicators + boxes));
  }
}

// The export and print-and-mail lists of both forms, typed from the forms' file tables.
struct FileListCase {
  // Expected lists for one form. Unlike the roll forward lists, their order counts, because it is
  // the order of the columns the user sees or sends.
  const char* form;
  const fvfiles::TFormFileTables* tables;
  QStringList offered;
  QStringList printAndMail;
};

TEST(StockFormTables, ExportAndPrintAndMailListsAreThoseOfTheForms) {
  // Both forms start the export with the same name and address columns. None of them appears again
  // in the offered lists.
  const QStringList chosen = {"Name1",   "Name2",   "Street",    "Street2",
                              "Foreign", "Street3", "Apartment", "City",
                              "State",   "Zip",     "ZipExt",    "DeliveryPoint"};
  // The print-and-mail columns open with this shared part, and the form's own boxes are appended
  // in order. The ID goes out as TaxpayerID, not as the stored TIN.
  const QStringList mailHead = {"CorrectedG", "TaxpayerID", "Name1",   "Name2",   "Street",
                                "Street2",    "Apartment",  "Foreign", "Street3", "City",
                                "State",      "Zip",        "ZipExt",  "Account"};
  const FileListCase cases[] = {
      {"3921",
       &S3921FileTables(),
       {"Email",      "NameControl", "Account",           "OptionGranted", "OptionExercised",
        "SharePrice", "FMV",         "SharesTransferred", "Other1",        "Other2",
        "Other3",     "Other4",      "CreateDate",        "CreateUser",    "UpdateDate",
        "UpdateUser", "Printed",     "Summary",           "Mag",           "TaxpayerID"},
       mailHead + QStringList{"OptionGranted", "OptionExercised", "SharePrice", "FMV",
                              "SharesTransferred", "Other1", "Other2", "Other3", "Other4"}},
      {"3922",
       &S3922FileTables(),
       {"Email", "NameControl", "Account", "OptionGranted", "OptionExercised", "SharePrice", "FMVG",
        "FMVE", "SharesTransferred", "TransferDate", "SharePriceDetermined", "CreateDate",
        "CreateUser", "UpdateDate", "UpdateUser", "Printed", "Summary", "Mag", "TaxpayerID"},
       mailHead + QStringList{"OptionGranted", "OptionExercised", "SharePrice", "FMVG", "FMVE",
                              "SharesTransferred", "TransferDate", "SharePriceDetermined"}},
  };
  for (const FileListCase& c : cases) {
    SCOPED_TRACE(c.form);
    // Joining the lists makes one comparison cover content, order and repetition, and a failure
    // shows both lists as readable text.
    EXPECT_EQ(c.tables->ExportChosen.join('|').toStdString(), chosen.join('|').toStdString());
    EXPECT_EQ(c.tables->ExportOffered.join('|').toStdString(), c.offered.join('|').toStdString());
    // The stored ID fields, the notice dates and the result of bulk matching must not be offered
    // for export, and the ID is offered only as TaxpayerID. The list compares whole names, so TIN
    // would not be found merely because TINType was there.
    for (const char* never : {"BulkTinResult", "W9Date", "TIN", "TINType", "B1Date", "B2Date"})
      EXPECT_FALSE(c.tables->ExportOffered.contains(never)) << never;
    EXPECT_EQ(c.tables->PrintAndMailFields.join('|').toStdString(),
              c.printAndMail.join('|').toStdString());
  }
}

}  // namespace
}  // namespace s3921tablestest
