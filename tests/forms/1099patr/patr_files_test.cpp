// Tests of the 1099-PATR window's files in and out: bad lines of the ASCII text import as a
// table (reported with their line number, nothing written), every one of the 30 columns landing
// in its field, the roll-up by TIN summing the amounts, and a backup restored over the erased
// table giving the same returns.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QRadioButton>

#include "forms/1099patr/PatrFiles.h"
#include "forms/1099patr/fmPATR.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_files_fixture.h"

namespace patrfilestest {
namespace {

using formtest::ImportLines;
using formtest::Values;
using formtest::With;

// A 1099-PATR import line: 30 columns, changed where given (column -> text).
QByteArray PatrLine(const QMap<int, QString>& changes = {}) {
  // Column numbers count from 0: 10 is the TIN type, 11 the TIN, 16 to 25 the ten amounts and 29
  // the last column, the client id. Columns not set here stay empty.
  QStringList v;
  for (int i = 0; i < 30; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  // The amounts start as "0" and not empty, because an empty amount makes a line bad, as the empty
  // patronage dividend case below shows.
  for (int i = 16; i <= 25; ++i) v[i] = "0";
  // The changes go in after the defaults, so they win over them. A key must lie between 0 and 29,
  // since it indexes the list directly.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // Only a comma causes quoting, and a quote mark inside a value is not doubled, so pass values
  // without quote marks.
  for (const QString& s : v) quoted << (s.contains(',') ? '"' + s + '"' : s);
  // The line has no line end of its own, which lets a test cut off or add columns at its end
  // before handing it to ImportLines.
  return quoted.join(',').toLatin1();
}

// Fixture for the tests of the 1099-PATR window. The menu handlers open their dialogs while they
// run, so a test queues the file choice and the answers first, then calls the handler through Run,
// then verifies the script.
class PatrFilesTest : public formtest::FormFilesTest<TfvPATR, &fvPATR, fi1099PATR> {
 protected:
  // Imports a file without client ids: the count, then append or roll-up.
  void ImportText(TfvPATR* w, const QString& path, int lines, bool rollup) {
    // The order of the answers follows the import: the file, the question with the count, then the
    // append or roll-up dialog. The count is part of the expected text, so `lines` must be the
    // number of records the import reports.
    ChooseFile(path);
    script.answer(fvui::DialogResult::Yes, QString("contains %1 record(s).").arg(lines));
    script.answerDialog(
        QDialog::Accepted,
        [rollup](QDialog& d) {
          // Without roll-up no button is touched and the dialog is accepted as it opens;
          // RollupSumsTheAmountsByTin relies on that meaning append. The cast is valid only
          // because this answer is meant for the TfmTwoPass dialog named below.
          if (rollup) static_cast<TfmTwoPass&>(d).rbRollup->setChecked(true);
        },
        "TfmTwoPass");
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
  }
};

TEST_F(PatrFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  // A return that exists beforehand makes "nothing written" testable: the count shows that no
  // return was added, and the name KEPT shows that this one was not replaced.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;  // empty: not checked
    int record;     // 0: the file is not an import file of this form
  };
  const QByteArray good = PatrLine();
  // The last column of the good line is empty, so the line ends in a comma. Cutting from that
  // comma leaves 29 columns, and adding one more comma gives 31.
  const QByteArray short29 = good.left(good.lastIndexOf(','));
  const Case cases[] = {
      {"29 columns on line 1", ImportLines({short29}), "", 0},
      {"31 columns on line 1", ImportLines({good + ","}), "", 0},
      {"31 columns on line 2", ImportLines({good, good + ","}), "Bad schema", 2},
      // An empty line has no columns: on line 1 the file is not an import file, later it is a
      // bad line with its own number, also at the file's end.
      {"an empty line 1", ImportLines({"", good}), "", 0},
      {"a blank line at the end", ImportLines({good, good, " "}), "Bad schema", 3},
      {"a header line",
       ImportLines({"Name,Name2,Street,Street2,City,State,Zip,DP,Foreign,Street3,"
                    "TINType,TIN,NameControl,Account,CFSP,2ndTIN,B1,B2,B3,B4,B5,B6,"
                    "B7,B8,B9,B10,B10Type,Printed,Email,Client"}),
       "Unknown TIN Type \"TINType\"\r(SSN, EIN, or N/A required)", 1},
      {"TIN type in lower case", ImportLines({good, PatrLine({{10, "ein"}})}),
       "Unknown TIN Type \"ein\"\r(SSN, EIN, or N/A required)", 2},
      {"N/A with a TIN", ImportLines({PatrLine({{10, "N/A"}})}),
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"", 1},
      {"EIN with eight digits",
       ImportLines({good, good, PatrLine({{10, "EIN"}, {11, "12345678"}})}),
       "TIN Type \"EIN\" cannot be used with TIN \"12345678\"", 3},
      {"an empty patronage dividend", ImportLines({good, PatrLine({{16, ""}})}), "", 2},
      {"a letter in box 10", ImportLines({good, good, PatrLine({{25, "1O"}})}), "", 3},
  };
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("patr.txt", c.bytes);
    // Only the file choice is queued. The count question and the append or roll-up dialog get no
    // answers, as a bad file is expected to end the import without them.
    ChooseFile(path);
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    if (c.record == 0) {
      // A fatal failure inside a helper returns only from the helper. The macro stops the test as
      // well, so later cases do not run on a state that is already wrong.
      ASSERT_NO_FATAL_FAILURE(ExpectNotAnImportFile(path, "1099-PATR"));
    } else {
      ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, c.record));
    }
    // The flag must be down again after a failed import too, since the next case imports through
    // the same window.
    EXPECT_FALSE(w->Importing);
    // This is an ASSERT because the name check below needs a record to read.
    ASSERT_EQ(ReturnCount(), 1);
    w->txForm->first();
    EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "KEPT");
    // The script is shared by all cases, so it is emptied here and notices are accepted again
    // before the next file.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(PatrFilesTest, EveryColumnLandsInItsField) {
  // Each amount is different, 1.01 up to 10.1, so two swapped boxes would show. Columns missing
  // from this map keep the defaults of PatrLine.
  const QMap<int, QString> cols = {
      {1, "TRUSTEE"}, {3, "SUITE 2"},      {6, "60614-2301"}, {7, "12"},           {8, "X"},
      {9, "PARIS"},   {11, "123 45 6789"}, {12, "SMIT"},      {13, "A9"},          {14, "AZ"},
      {15, "X"},      {16, "1.01"},        {17, "2.02"},      {18, "3.03"},        {19, "4.04"},
      {20, "5.05"},   {21, "6.06"},        {22, "7.07"},      {23, "8.08"},        {24, "9.09"},
      {25, "10.1"},   {26, "fuel credit"}, {27, "x"},         {28, "a@b.example"}, {29, "ABC"}};
  // The second line belongs to client XYZ and must be filtered out: the file has two lines, but
  // the question reports 1 record and the table ends with one return.
  const QString path = Write("patr.txt", ImportLines({PatrLine(cols), PatrLine({{29, "XYZ"}})}));
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(path);
  // The file carries client ids: the filter dialog, then the count of the client's lines.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([w] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  // Some values change on the way in: the ZIP "60614-2301" is split at the hyphen into Zip and
  // ZipExt, and the TIN "123 45 6789" loses its spaces.
  const Values texts = {
      {"Name2", "TRUSTEE"}, {"Street2", "SUITE 2"},       {"Zip", "60614"},
      {"ZipExt", "2301"},   {"DeliveryPoint", "12"},      {"Street3", "PARIS"},
      {"TIN", "123456789"}, {"NameControl", "SMIT"},      {"Account", "A9"},
      {"CFSP", "AZ"},       {"Box10Type", "fuel credit"}, {"Email", "a@b.example"},
      {"Id", "ABC"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  const Values amounts = {{"Patronage", "1.01"},           {"NonPatronage", "2.02"},
                          {"PerUnitRetain", "3.03"},       {"Federal", "4.04"},
                          {"Redemption", "5.05"},          {"DomesticDeduction", "6.06"},
                          {"InvestmentCredit", "7.07"},    {"WorkOpportunityCredit", "8.08"},
                          {"PatronAMTAdjustment", "9.09"}, {"Box10", "10.10"}};
  // Amounts are compared as text with two decimals, so the "10.1" of column 25 is expected back as
  // "10.10".
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  // Foreign and SecondTINNotice come from the "X" in columns 8 and 15. Summary and Mag have no
  // column in the file, yet must be set on an imported return.
  for (const char* f : {"Foreign", "SecondTINNotice", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  // Printed was given a small "x" in column 27; the other three have no column and must stay
  // false.
  for (const char* f : {"Printed", "CorrectedG", "CorrectedC", "Void"})  // only "X" is true
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
}

TEST_F(PatrFilesTest, RollupSumsTheAmountsByTin) {
  const QString path = Write(
      "rollup.txt",
      ImportLines(
          {PatrLine({{16, "10.50"}, {19, "1"}, {28, "first@example.com"}}),
           PatrLine({{0, "OTHER NAME"}, {16, "4.25"}, {25, "3"}, {28, "second@example.com"}}),
           PatrLine({{11, "987654321"}, {16, "7"}}), PatrLine({{10, "N/A"}, {11, ""}, {16, "1"}}),
           PatrLine({{10, "N/A"}, {11, ""}, {16, "2"}})}));
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  // The question counts the lines of the file, so 5 is expected although the roll-up makes fewer
  // returns.
  ImportText(w, path, 5, true);
  fvdb::Table& t = *w->txForm;
  // Two lines of one TIN make one return; lines without a TIN always make new ones.
  EXPECT_EQ(ReturnCount(), 4);
  // locate moves the table to the return found, and the checks below read that current record, so
  // it has to succeed first.
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  // 10.50 + 4.25 = 14.75. Federal and Box10 are filled in only one of the two lines, so there the
  // other line adds 0.
  EXPECT_EQ(t.fieldByName("Patronage").asCurrency().toFixed(2), "14.75");
  EXPECT_EQ(t.fieldByName("Federal").asCurrency().toFixed(2), "1.00");
  EXPECT_EQ(t.fieldByName("Box10").asCurrency().toFixed(2), "3.00");
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");  // the first line's
  // The e-mail is the second line's although the name stays the first's, so a roll-up does not
  // treat all text fields alike.
  EXPECT_EQ(t.fieldByName("Email").asString(), "second@example.com");
  ASSERT_TRUE(t.locate("TIN", {"987654321"}));
  EXPECT_EQ(t.fieldByName("Patronage").asCurrency().toFixed(2), "7.00");

  // Append mode adds every line again as a return of its own.
  ImportText(w, path, 5, false);
  // The 4 returns stay and 5 are added, even for TINs already in the table.
  EXPECT_EQ(ReturnCount(), 9);
}

TEST_F(PatrFilesTest, BackupThenErasingRestoreGivesTheSameReturns) {
  AddReturns({With({{"TINType", "SSN"}, {"TIN", "111223333"}, {"Name1", "ANN LEE"}},
                   {{"Patronage", "12.34"},
                    {"Box10", "5"},
                    {"Box10Type", "FUEL"},
                    {"SecondTINNotice", true},
                    {"CFSP", "AZ"}}),
              {{"TINType", "EIN"},
               {"TIN", "222334444"},
               {"Name1", "BOB RAY"},
               {"PatronAMTAdjustment", "0.99"}}});
  TfvPATR* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  // The backup asks for a folder, while the restore further down asks for the backup file itself.
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  Run([&] { w->muMainFileBackupClick(); });
  script.verify();
  // The pattern accepts any extension, so the comparison also fails if the backup writes a second
  // file for this form.
  const QStringList written = QDir(folder).entryList({"FV2015_ABC_1099-PATR.*"}, QDir::Files);
  ASSERT_EQ(written, QStringList({"FV2015_ABC_1099-PATR.007"}));
  // Changed after the backup: the restore brings back what was backed up.
  {
    // This is a second table object on the client's data, apart from the window's own. The block
    // ends its life before the window reads again.
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName("T007ABC");
    t.open();
    ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
    t.edit();
    t.fieldByName("Name1").setAsString("CHANGED");
    t.fieldByName("Box10").setAsCurrency(fvdb::Currency());
    t.post();
  }
  // The edit went past the window's table object, so that one is refreshed before the restore.
  w->txForm->refresh();
  ChooseFile(QDir(folder).filePath(written.first()));
  // The restore asks twice, in this order: first about the number of returns, then about erasing.
  // Yes to the second selects the erasing restore.
  script.answer(fvui::DialogResult::Yes, "return(s).");
  script.answer(fvui::DialogResult::Yes, "erase the existing returns prior to restoring");
  Run([&] { w->muMainFileRestoreClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  // Two returns, not four, show that the old ones were erased and not added to.
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "ANN LEE");
  EXPECT_EQ(t.fieldByName("Patronage").asCurrency().toFixed(2), "12.34");
  EXPECT_EQ(t.fieldByName("Box10").asCurrency().toFixed(2), "5.00");
  EXPECT_EQ(t.fieldByName("Box10Type").asString(), "FUEL");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "AZ");
  EXPECT_TRUE(t.fieldByName("SecondTINNotice").asBoolean());
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "BOB RAY");
  EXPECT_EQ(t.fieldByName("PatronAMTAdjustment").asCurrency().toFixed(2), "0.99");
}

// The fields of the print-and-mail file, typed from the form's file layout.
TEST_F(PatrFilesTest, PrintAndMailFieldsAreTheRecipientAndTheTenBoxes) {
  // Comparing string lists also compares their order, so moving a field fails this test just as
  // adding or dropping one does.
  const QStringList expected = {"CorrectedG",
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
                                "Patronage",
                                "NonPatronage",
                                "PerUnitRetain",
                                "Federal",
                                "Redemption",
                                "DomesticDeduction",
                                "InvestmentCredit",
                                "WorkOpportunityCredit",
                                "PatronAMTAdjustment",
                                "Box10",
                                "Box10Type"};
  EXPECT_EQ(PatrFileTables().PrintAndMailFields, expected);
}

// The export offers these fields (in any order) besides the twelve it chooses at first.
TEST_F(PatrFilesTest, ExportOffersTheFormsFieldsButNoKeysOrNotices) {
  const QStringList offered = {"Printed",
                               "Summary",
                               "Mag",
                               "CFSP",
                               "NameControl",
                               "Account",
                               "Patronage",
                               "NonPatronage",
                               "PerUnitRetain",
                               "Federal",
                               "Redemption",
                               "DomesticDeduction",
                               "InvestmentCredit",
                               "WorkOpportunityCredit",
                               "PatronAMTAdjustment",
                               "Box10",
                               "Box10Type",
                               "CreateDate",
                               "CreateUser",
                               "UpdateDate",
                               "UpdateUser",
                               "TaxpayerID",
                               "BulkTinResult",
                               "Email",
                               "W9Date",
                               "B1Date",
                               "B2Date"};
  const fvfiles::TFormFileTables& t = PatrFileTables();
  // A field may stand in either list, because both can be exported; the lists differ in what is
  // selected at first.
  for (const QString& f : offered)
    EXPECT_TRUE(t.ExportOffered.contains(f) || t.ExportChosen.contains(f)) << f.toStdString();
  // These must be missing from both lists. TIN and TINType are among them, while TaxpayerID is
  // offered above.
  for (const char* f :
       {"Id", "Counter", "CorrectedG", "CorrectedC", "Void", "TINType", "TIN", "SecondTINNotice",
        "ZipCode", "BulkTinId", "EDelivers", "Notes", "CreateDay", "UpdateDay", "RGuid"}) {
    EXPECT_FALSE(t.ExportOffered.contains(f)) << f;
    EXPECT_FALSE(t.ExportChosen.contains(f)) << f;
  }
}

// Roll forward: the second TIN notice and the program state always; the boxes and the type of
// credit only when the new year is not initialised.
TEST_F(PatrFilesTest, RollForwardCarriesTheBoxesOnlyWithoutANewYear) {
  const fvfiles::TFormFileTables& t = PatrFileTables();
  // Each field is checked in both lists, so one that stands in RollAlways and RollNewYear at once
  // fails too.
  for (const char* f : {"SecondTINNotice", "CFSP", "TIN", "Name1", "Account"}) {
    EXPECT_TRUE(t.RollAlways.contains(f)) << f;
    EXPECT_FALSE(t.RollNewYear.contains(f)) << f;
  }
  // The ten boxes and the credit type must be in RollNewYear alone; a box that is also in
  // RollAlways would be carried whatever the new-year choice.
  for (const char* f :
       {"Patronage", "NonPatronage", "PerUnitRetain", "Federal", "Redemption", "DomesticDeduction",
        "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment", "Box10", "Box10Type"}) {
    EXPECT_TRUE(t.RollNewYear.contains(f)) << f;
    EXPECT_FALSE(t.RollAlways.contains(f)) << f;
  }
}

}  // namespace
}  // namespace patrfilestest
