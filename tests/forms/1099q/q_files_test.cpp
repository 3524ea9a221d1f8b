// Tests of the 1099-Q window's files in and out: bad lines of the ASCII text import as a table
// (the distribution code and the TIN rule; no TIN-type check), every one of the 27 columns
// landing in its field, the roll-up by TIN summing the amounts, and a backup restored over the
// erased table giving the same returns.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QRadioButton>

#include "forms/1099q/QFiles.h"
#include "forms/1099q/fmQ.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_files_fixture.h"

namespace qfilestest {
namespace {

using formtest::ImportLines;
using formtest::Values;
using formtest::With;

// A 1099-Q import line: 27 columns, changed where given (column -> text).
QByteArray QLine(const QMap<int, QString>& changes = {}) {
  QStringList v;
  for (int i = 0; i < 27; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  // The four amount columns (Box1, Box2, Box3 and FMV) start as "0", because an empty amount can
  // make the line a bad one, as the last case of the bad-lines test shows for column 14.
  for (int i : {14, 15, 16, 22}) v[i] = "0";
  // The changes go in last and so win over the defaults. Keys count from 0 and must stay below 27,
  // since indexing does not grow the list.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  // Joining 27 values gives 26 commas. Nothing is quoted, so a value holding a comma would add one
  // more column to the line.
  return v.join(',').toLatin1();
}

const char* const kCodesText = "The following distribution codes are acceptable: 1,2,3,4,5,6";

class QFilesTest : public formtest::FormFilesTest<TfvQ, &fvQ, fi1099Q> {
 protected:
  // Queues the file name and the answers first and clicks last, because the import asks for them
  // while the click handler runs. `lines` is the number of records the question must name, not the
  // number of returns stored: the roll-up test passes 3 and ends with 2 returns.
  void ImportText(TfvQ* w, const QString& path, int lines, bool rollup) {
    ChooseFile(path);
    script.answer(fvui::DialogResult::Yes, QString("contains %1 record(s).").arg(lines));
    script.answerDialog(
        QDialog::Accepted,
        [rollup](QDialog& d) {
          // The cast is unchecked and rests on the dialog being the TfmTwoPass named below.
          // Without `rollup` the dialog is accepted as it stands.
          if (rollup) static_cast<TfmTwoPass&>(d).rbRollup->setChecked(true);
        },
        "TfmTwoPass");
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
  }
};

// One window serves all the cases, and the return KEPT is the witness: after each refused file the
// count must still be 1, also when good lines come before the bad one.
TEST_F(QFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;  // empty: not checked
    int record;     // 0: the file is not an import file of this form
  };
  // This line ends in a comma because column 26 is empty. Cutting it at the last comma therefore
  // leaves exactly 26 columns, and adding a comma gives 28.
  const QByteArray good = QLine();
  // `record` counts lines from 1 with the good ones included, so a letter code after two good
  // lines is record 3. Where `error` is empty but `record` is not 0, the record number is still
  // checked.
  const Case cases[] = {
      {"26 columns on line 1", ImportLines({good.left(good.lastIndexOf(','))}), "", 0},
      {"28 columns on line 2", ImportLines({good, good + ","}), "Bad schema", 2},
      // An empty line has no columns: on line 1 the file is not an import file, later it is a
      // bad line with its own number, also at the file's end.
      {"an empty line 1", ImportLines({"", good}), "", 0},
      {"an empty line 2", ImportLines({good, "", good}), "Bad schema", 2},
      {"distribution code 7", ImportLines({good, QLine({{23, "7"}})}),
       QString("Distribution Code, 7, is not acceptable!\r\n") + kCodesText, 2},
      {"distribution code of two characters", ImportLines({QLine({{23, "12"}})}),
       QString("Distribution Code, 12, is not acceptable!\r\n") + kCodesText, 1},
      {"a letter as distribution code", ImportLines({good, good, QLine({{23, "A"}})}),
       QString("Distribution Code, A, is not acceptable!\r\n") + kCodesText, 3},
      // No TIN-type check: a header line fails the TIN rule instead.
      {"a header line", ImportLines({QLine({{10, "TINType"}, {11, "TIN"}})}),
       "TIN Type \"TINType\" cannot be used with TIN \"TIN\"", 1},
      {"N/A with a TIN", ImportLines({QLine({{10, "N/A"}})}),
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"", 1},
      {"an empty gross distribution", ImportLines({good, QLine({{14, ""}})}), "", 2},
  };
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("q.txt", c.bytes);
    ChooseFile(path);
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    // Calling last() on an empty list is not allowed, so the test stops here if the import has
    // shown no message.
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().caption, "Import failed!");
    const QString text = script.texts().last();
    // A file refused as a whole is reported by its path, without a record number, and the entire
    // text is compared.
    if (c.record == 0) {
      EXPECT_EQ(text, "File specification\r\r" + QDir::toNativeSeparators(path) +
                          "\r\ris not a valid 1099-Q import file!")
          << text.toStdString();
    } else {
      if (!c.error.isEmpty()) {
        // The carriage returns on both sides pin the whole error, so extra words before or after
        // it fail the test too.
        EXPECT_TRUE(text.contains("\rError: " + c.error + "\r")) << text.toStdString();
      }
      EXPECT_TRUE(text.endsWith("\rRecord: " + QString::number(c.record))) << text.toStdString();
    }
    // This is an ASSERT because a line written by one case would spoil the count for all the cases
    // after it.
    ASSERT_EQ(ReturnCount(), 1);
    // Cleared after each case, so that last() in the next round cannot pick up this round's
    // message.
    script.clear();
    script.setAcceptNotices(true);
  }
}

// Several values are written so that the import has to convert them: the nine-digit zip 606142301
// becomes Zip 60614 and ZipExt 2301, the TIN loses its blanks, and the code " 5 " is trimmed to
// "5".
TEST_F(QFilesTest, EveryColumnLandsInItsFieldAndAnyTinTypeIsTaken) {
  const QMap<int, QString> cols = {
      {1, "PARENT"}, {6, "606142301"},   {10, "ITN"},  {11, "123 45 6789"}, {13, "A9"},
      {14, "1.01"},  {15, "-2.02"},      {16, "3.03"}, {17, "X"},           {18, "X"},
      {19, "x"},     {20, ""},           {21, "X"},    {22, "4.04"},        {23, " 5 "},
      {24, "X"},     {25, "a@b.example"}};
  const QString path = Write("q.txt", ImportLines({QLine(cols)}));
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  ImportText(w, path, 1, false);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  const Values texts = {{"Name2", "PARENT"}, {"Zip", "60614"},        {"ZipExt", "2301"},
                        {"TINType", "ITN"},  {"TIN", "123456789"},    {"Account", "A9"},
                        {"DistCode", "5"},   {"Email", "a@b.example"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  // Amounts are compared as text with two decimals, which keeps binary rounding out of the
  // comparison and shows the sign of -2.02.
  const Values amounts = {{"Box1", "1.01"}, {"Box2", "-2.02"}, {"Box3", "3.03"}, {"FMV", "4.04"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  for (const char* f : {"Box4", "Box5P", "Box6", "Printed", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  // Box5S is expected to be false although column 19 holds a lower-case x, next to the capital X
  // in column 18 that sets Box5P.
  for (const char* f : {"Box5S", "Box5C", "Void"}) EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
}

// The first two lines share the default TIN 123456789 and the third has its own, so three records
// become two returns.
TEST_F(QFilesTest, RollupSumsTheAmountsByTin) {
  const QString path =
      Write("rollup.txt", ImportLines({QLine({{14, "100"}, {15, "10"}, {18, "X"}}),
                                       QLine({{14, "50.50"}, {15, "-15"}, {19, "X"}, {22, "1"}}),
                                       QLine({{11, "987654321"}, {14, "7"}})}));
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  ImportText(w, path, 3, true);
  fvdb::Table& t = *w->txForm;
  EXPECT_EQ(ReturnCount(), 2);
  // A successful locate leaves the table on the found return, and the field reads below depend on
  // that.
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  // 100 + 50.50 = 150.50 for Box1, 10 - 15 = -5.00 for Box2, and 0 + 1 = 1.00 for FMV.
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "150.50");
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), "-5.00");
  EXPECT_EQ(t.fieldByName("FMV").asCurrency().toFixed(2), "1.00");
  // The indicators are the first line's (they are set only on a new return).
  EXPECT_TRUE(t.fieldByName("Box5P").asBoolean());
  EXPECT_FALSE(t.fieldByName("Box5S").asBoolean());
}

// The two returns differ in which fields they fill, so the round trip covers text, negative
// amounts, indicators and fields left unset.
TEST_F(QFilesTest, BackupThenErasingRestoreGivesTheSameReturns) {
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "ANN LEE"},
               {"Box1", "12.34"},
               {"Box2", "-1.50"},
               {"Box5C", true},
               {"Box6", true},
               {"FMV", "8"},
               {"DistCode", "4"}},
              {{"TINType", "EIN"}, {"TIN", "222334444"}, {"Name1", "BOB RAY"}, {"Box3", "0.99"}}});
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  // The backup is given a folder and picks the file name itself, while the restore further down is
  // given the file.
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  Run([&] { w->muMainFileBackupClick(); });
  script.verify();
  const QStringList written = QDir(folder).entryList({"FV2015_ABC_1099-Q.*"}, QDir::Files);
  // Exactly one file must match. The ASSERT also protects written.first() below, which needs a
  // list that is not empty.
  ASSERT_EQ(written, QStringList({"FV2015_ABC_1099-Q.00Q"}));
  ChooseFile(QDir(folder).filePath(written.first()));
  // The answers are queued in the order of the questions: first the restore itself, then erasing.
  // Yes to the second means that the count of 2 below comes from the file alone.
  script.answer(fvui::DialogResult::Yes, "return(s).");
  script.answer(fvui::DialogResult::Yes, "erase the existing returns prior to restoring");
  Run([&] { w->muMainFileRestoreClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "12.34");
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), "-1.50");
  EXPECT_EQ(t.fieldByName("FMV").asCurrency().toFixed(2), "8.00");
  EXPECT_EQ(t.fieldByName("DistCode").asString(), "4");
  EXPECT_TRUE(t.fieldByName("Box5C").asBoolean());
  EXPECT_TRUE(t.fieldByName("Box6").asBoolean());
  // Box5P was never set, so this shows that the restore does not turn an unset indicator on.
  EXPECT_FALSE(t.fieldByName("Box5P").asBoolean());
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  EXPECT_EQ(t.fieldByName("Box3").asCurrency().toFixed(2), "0.99");
}

// The fields of the print-and-mail file, typed from the form's file layout.
TEST_F(QFilesTest, PrintAndMailFieldsAreTheRecipientAndTheBoxes) {
  const QStringList expected = {
      "CorrectedG", "TaxpayerID", "Name1", "Name2", "Street", "Street2", "Apartment", "Foreign",
      "Street3",    "City",       "State", "Zip",   "ZipExt", "Account", "Box1",      "Box2",
      "Box3",       "Box4",       "Box5P", "Box5S", "Box5C",  "Box6",    "FMV",       "DistCode"};
  // Comparing the lists whole fixes the order as well as the names, so a field that is moved,
  // added or dropped fails here.
  EXPECT_EQ(QFileTables().PrintAndMailFields, expected);
}

// The export offers these fields (in any order) besides the twelve it chooses at first.
TEST_F(QFilesTest, ExportOffersTheFormsFieldsButNoKeys) {
  const QStringList offered = {
      "Printed",       "Summary",    "Mag",        "NameControl", "Account",
      "Box1",          "Box2",       "Box3",       "Box4",        "Box5P",
      "Box5S",         "Box5C",      "Box6",       "FMV",         "DistCode",
      "CreateDate",    "CreateUser", "UpdateDate", "UpdateUser",  "TaxpayerID",
      "BulkTinResult", "Email",      "W9Date",     "B1Date",      "B2Date"};
  const fvfiles::TFormFileTables& t = QFileTables();
  for (const QString& f : offered)
    EXPECT_TRUE(t.ExportOffered.contains(f) || t.ExportChosen.contains(f)) << f.toStdString();
  // Each name must be missing from both lists, since a field in either one counts as offered.
  // TaxpayerID is offered above, but TIN and TINType are not.
  for (const char* f :
       {"Id", "Counter", "CorrectedG", "CorrectedC", "Void", "TINType", "TIN", "ZipCode",
        "BulkTinId", "EDelivers", "Notes", "CreateDay", "UpdateDay", "RGuid", "CFSP"}) {
    EXPECT_FALSE(t.ExportOffered.contains(f)) << f;
    EXPECT_FALSE(t.ExportChosen.contains(f)) << f;
  }
}

// Roll forward: the boxes, indicators, FMV and code only when the new year is not initialised.
TEST_F(QFilesTest, RollForwardCarriesTheBoxesOnlyWithoutANewYear) {
  const fvfiles::TFormFileTables& t = QFileTables();
  for (const char* f : {"TIN", "Name1", "Account"}) EXPECT_TRUE(t.RollAlways.contains(f)) << f;
  for (const char* f :
       {"Box1", "Box2", "Box3", "Box4", "Box5P", "Box5S", "Box5C", "Box6", "FMV", "DistCode"}) {
    // Both checks are needed: a box that was also in RollAlways would be carried forward in either
    // case.
    EXPECT_TRUE(t.RollNewYear.contains(f)) << f;
    EXPECT_FALSE(t.RollAlways.contains(f)) << f;
  }
}

}  // namespace
}  // namespace qfilestest
