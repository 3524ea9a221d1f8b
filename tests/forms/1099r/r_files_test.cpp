// Tests of the 1099-R window's files in and out: bad lines of the ASCII text import (wrong
// column count, TIN type, first Roth year, amounts) reported with their line number and nothing
// written, every one of the 46 columns landing in its field, and a backup restored over other
// returns giving back every box of the form (a void return left out of the backup), and the
// roll forward of last year's returns with and without "Initialize for a new calendar year.".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>

#include "core/schema/Schema.h"
#include "forms/1099r/fmR.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_files_fixture.h"

namespace rfilestest {
namespace {

using formtest::ImportLines;
using formtest::Values;

// A 1099-R import line: 46 columns, changed where given (column -> text).
QByteArray RLine(const QMap<int, QString>& changes = {}) {
  // Column numbers are zero-based, as the tests' maps use them: 0 is the name and 45 the last
  // column. A key in changes must lie between 0 and 45, because the list is indexed directly and
  // does not grow. Columns not set here stay empty but still get their comma.
  QStringList v;
  for (int i = 0; i < 46; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  v[16] = "7";
  // These are the seventeen amount columns, from the gross in 19 to the last local amount in 41.
  // The gaps are not amounts: 26 and 27 are percentages, 30 is the first Roth year, 31, 36 and 37
  // are state and locality texts.
  for (int i : {19, 20, 21, 22, 23, 24, 25, 28, 29, 32, 33, 34, 35, 38, 39, 40, 41}) v[i] = "0";
  // Changes go in after the defaults, so a test can replace a default as well as fill an empty
  // column: {19, "1,200.00"} takes the place of the "0" in the gross.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // A value with a comma is put in quotes so that it stays one column. Without them "1,200.00"
  // would split in two, and the line would fail for its 47 columns instead of for its amount.
  for (const QString& s : v) quoted << (s.contains(',') ? '"' + s + '"' : s);
  return quoted.join(',').toLatin1();
}

// Adds nothing to the shared fixture. It gives these tests their suite name and serves as the base
// of the roll forward fixture below.
class RFilesTest : public formtest::FormFilesTest<TfvR, &fvR, fi1099R> {
 protected:
};

// Runs one faulty file after another through the same open window. A return already on file stands
// as the witness that a refused import neither adds to the table nor replaces what is there.
TEST_F(RFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;  // empty: not checked (or the file is no import file of this form)
    int record;     // 0: the file is no import file of this form
  };
  // The last column of this line is empty, so the line ends in a comma. Cutting at the last comma
  // therefore leaves exactly 45 columns, and adding one more comma makes 47.
  const QByteArray good = RLine();
  const Case cases[] = {
      {"45 columns on line 1", ImportLines({good.left(good.lastIndexOf(','))}), "", 0},
      {"47 columns on line 1", ImportLines({good + ","}), "", 0},
      {"47 columns on line 2", ImportLines({good, good + ","}), "", 2},
      {"TIN type in lower case", ImportLines({good, RLine({{10, "ein"}})}),
       "Unknown TIN Type \"ein\"\r(SSN, EIN, or N/A required)", 2},
      {"a Roth year with a letter", ImportLines({good, good, RLine({{30, "20I0"}})}),
       "Invalid first year of designated Roth contribition: 20I0", 3},
      {"a Roth year of five digits", ImportLines({RLine({{30, "20101"}})}),
       "Invalid first year of designated Roth contribition: 20101", 1},
      {"a negative Roth year", ImportLines({RLine({{30, "-1"}})}),
       "Invalid first year of designated Roth contribition: -1", 1},
      {"a thousands separator in the gross", ImportLines({RLine({{19, "1,200.00"}})}),
       "'1,200.00' is not a valid floating point value", 1},
      {"a letter in the second locality's tax", ImportLines({good, RLine({{40, "1O"}})}), "", 2},
  };
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("r.txt", c.bytes);
    ChooseFile(path);
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    // Record 0 stands for a file refused as a whole, which is checked by its path and the form's
    // name. Any other number is the line the error report must name.
    if (c.record == 0) {
      // An ASSERT that fails inside a helper only leaves the helper. The wrapper ends the test as
      // well, so later cases do not run on from a broken state.
      ASSERT_NO_FATAL_FAILURE(ExpectNotAnImportFile(path, "1099-R"));
    } else {
      ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, c.record));
    }
    // The window must leave its importing state after a failure too, since the next case starts
    // another import in the same window.
    EXPECT_FALSE(w->Importing);
    // The count stays at 1 even where good lines come before the bad one. In the case of the Roth
    // year with a letter two valid lines precede the fault, and neither may be written.
    ASSERT_EQ(ReturnCount(), 1);
    w->txForm->first();
    EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "KEPT");
    // Empties the script so that nothing from this case reaches the next one, then asks again for
    // notices to be accepted.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(RFilesTest, EveryColumnLandsInItsField) {
  // All seventeen amounts differ, so two columns swapped on the way in would show up as wrong
  // values. Columns 0, 2, 4, 5 and 10 are not listed and keep the defaults of RLine.
  const QMap<int, QString> cols = {
      {1, "TRUSTEE"}, {3, "SUITE 2"},      {6, "60614-2301"},   {7, "12"},
      {8, "X"},       {9, "PARIS FRANCE"}, {11, "123 45 6789"}, {12, "SMIT"},
      {13, "ACC-9"},  {14, "AZ"},          {15, "X"},           {16, "4G"},
      {17, "X"},      {18, "X"},           {19, "1.01"},        {20, "2.02"},
      {21, "3.03"},   {22, "4.04"},        {23, "5.05"},        {24, "6.06"},
      {25, "8.08"},   {26, "12"},          {27, "45"},          {28, "9.09"},
      {29, "10.10"},  {30, "2010"},        {31, "AZ"},          {32, "12.12"},
      {33, "14.14"},  {34, "15.15"},       {35, "17.17"},       {36, "PHOENIX"},
      {37, "CA"},     {38, "22.22"},       {39, "24.24"},       {40, "25.25"},
      {41, "27.27"},  {42, "LA"},          {43, "X"},           {44, "a@b.example"},
      {45, "ABC"}};
  // The second line differs in its TIN and carries XYZ in the last column. The prompt and the
  // table are both expected to count one record, so only the line marked ABC may come in.
  const QString path =
      Write("r.txt", ImportLines({RLine(cols), RLine({{11, "111111111"}, {45, "XYZ"}})}));
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(path);
  // The answers are set up before the click because the dialogs open while the click handler is
  // still running.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([w] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  // Most texts arrive as written, but two are reshaped: "60614-2301" in column 6 is divided into
  // Zip 60614 and ZipExt 2301, and "123 45 6789" in column 11 loses its blanks.
  const Values texts = {{"Name1", "JOHN SMITH"},
                        {"Name2", "TRUSTEE"},
                        {"Street", "1 MAIN ST"},
                        {"Street2", "SUITE 2"},
                        {"City", "SPRINGFIELD"},
                        {"State", "IL"},
                        {"Zip", "60614"},
                        {"ZipExt", "2301"},
                        {"DeliveryPoint", "12"},
                        {"Street3", "PARIS FRANCE"},
                        {"TINType", "SSN"},
                        {"TIN", "123456789"},
                        {"NameControl", "SMIT"},
                        {"Account", "ACC-9"},
                        {"CFSP", "AZ"},
                        {"DistCode", "4G"},
                        {"RothDate", "2010"},
                        {"State1", "AZ"},
                        {"Local1", "PHOENIX"},
                        {"State2", "CA"},
                        {"Local2", "LA"},
                        {"Email", "a@b.example"},
                        {"Id", "ABC"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  const Values amounts = {
      {"Gross", "1.01"},       {"Taxable", "2.02"},       {"Capital", "3.03"},
      {"Federal", "4.04"},     {"Employee", "5.05"},      {"NetUnreal", "6.06"},
      {"Other", "8.08"},       {"TotalEmployee", "9.09"}, {"InRothRollover", "10.10"},
      {"State1Tax", "12.12"},  {"State1Dist", "14.14"},   {"Local1Tax", "15.15"},
      {"Local1Dist", "17.17"}, {"State2Tax", "22.22"},    {"State2Dist", "24.24"},
      {"Local2Tax", "25.25"},  {"Local2Dist", "27.27"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  EXPECT_EQ(t.fieldByName("OtherPct").asInteger(), 12);
  EXPECT_EQ(t.fieldByName("YourPct").asInteger(), 45);
  // Only five columns of the line hold an X (8, 15, 17, 18 and 43), yet seven marks must be true.
  // At least two of them are therefore set without an X of their own in the line.
  for (const char* f :
       {"Foreign", "IRASEP", "TaxableNotDetermined", "TotalDist", "Printed", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"CorrectedG", "CorrectedC", "Void"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
}

TEST_F(RFilesTest, BackupThenRestoreGivesBackEveryBoxOfTheForm) {
  // This one map is both the input of the first return and the list of expected values after the
  // restore, so a box added here is checked without further code.
  const Values full = {{"TINType", "EIN"},        {"TIN", "111223333"},
                       {"Name1", "FIRST"},        {"Street", "1 MAIN ST"},
                       {"City", "SPRINGFIELD"},   {"State", "IL"},
                       {"Zip", "62701"},          {"CFSP", "AZ"},
                       {"RothDate", "2010"},      {"Gross", "1000.01"},
                       {"Taxable", "900.02"},     {"TaxableNotDetermined", true},
                       {"TotalDist", true},       {"Capital", "3.03"},
                       {"Federal", "4.04"},       {"Employee", "5.05"},
                       {"NetUnreal", "6.06"},     {"DistCode", "4G"},
                       {"IRASEP", true},          {"Other", "8.08"},
                       {"OtherPct", 12},          {"YourPct", 45},
                       {"TotalEmployee", "9.09"}, {"InRothRollover", "10.10"},
                       {"State1", "AZ"},          {"State1Tax", "12.12"},
                       {"State1Dist", "14.14"},   {"Local1", "PHOENIX"},
                       {"Local1Tax", "15.15"},    {"Local1Dist", "17.17"},
                       {"State2", "CA"},          {"State2Tax", "22.22"},
                       {"State2Dist", "24.24"},   {"Local2", "LA"},
                       {"Local2Tax", "25.25"},    {"Local2Dist", "27.27"}};
  AddReturns({full,
              {{"TINType", "SSN"}, {"TIN", "444556666"}, {"Name1", "SECOND"}},
              {{"TINType", "SSN"}, {"TIN", "555667777"}, {"Name1", "VOIDED"}, {"Void", true}}});
  TfvR* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  // The path of the backup comes back in file, which the restore below chooses in its file dialog.
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-R.009", file));

  // Added after the backup was written, so this return exists only in the table. Its absence at
  // the end proves that the restore erased the old returns first.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "777889999"}, {"Name1", "THIRD"}}});
  // Makes the table of the window, open since before the backup, read the new return before the
  // restore starts.
  w->txForm->refresh();
  ChooseFile(file);
  // Three returns were on file at the backup and one was void, which leaves 2 in the file.
  script.answer(fvui::DialogResult::Yes, "contains 2 return(s).");
  script.answer(fvui::DialogResult::Yes, "erase the existing returns prior to restoring?");
  // The void return on file is not in the backup: the restore says it goes with the erase.
  script.answer(fvui::DialogResult::Yes, "1 void return(s) on file are not in the backup file");
  Run([w] { w->muMainFileRestoreClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_FALSE(t.locate("Name1", {"THIRD"}));
  EXPECT_FALSE(t.locate("Name1", {"VOIDED"}));
  ASSERT_TRUE(t.locate("Name1", {"FIRST"}));
  for (const auto& [column, value] : full) {
    const fvdb::Field& f = t.fieldByName(column);
    // The kind of comparison follows the data: marks as booleans, currency fields as parsed
    // amounts, so the notation does not matter, and the rest as text. The percentages 12 and 45
    // are compared as text as well.
    if (value.typeId() == QMetaType::Bool)
      EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
    else if (f.dataType() == fvdb::FieldType::Currency)
      EXPECT_EQ(f.asCurrency(), *fvdb::Currency::parse(value.toString())) << column.toStdString();
    else
      EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
  }
}

// --- roll forward

class RRollForwardTest : public RFilesTest {
 protected:
  // Builds a small database of the prior year on disk with two returns, then points the settings
  // at it. The base SetUp must come first, because the folder and the settings used here belong to
  // it.
  void SetUp() override {
    RFilesTest::SetUp();
    const QString path = dir.file("2014DATA/VO2014.ABS");
    // The folder has to exist before the connection creates the database file in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    // A fatal failure in SetUp keeps the test body from running, so no roll forward is tried
    // without the table. The form's prefix and the client together make the table name opened
    // below, T009ABC.
    ASSERT_TRUE(CreateFormTable(prior, "T009", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T009ABC");
    t.open();
    // A return of a program state, and one whose state left the program (no code).
    for (const char* cfsp : {"AZ", "NY"}) {
      t.append();
      // The state is a plain character pointer. Wrapping the other side in QString makes each test
      // below compare text and not addresses.
      formtest::SetFields(t, {{"Id", "ABC"},
                              {"TINType", "SSN"},
                              {"TIN", cfsp == QString("AZ") ? "111223333" : "444556666"},
                              {"Name1", cfsp == QString("AZ") ? "ARIZONA" : "NEW YORK"},
                              {"Street", "1 MAIN ST"},
                              {"CFSP", cfsp},
                              {"Account", "A-7"},
                              {"Printed", true},
                              {"RothDate", "2010"},
                              {"Gross", "100"},
                              {"Taxable", "90"},
                              {"DistCode", "7"},
                              {"IRASEP", true},
                              {"TotalDist", true},
                              {"YourPct", 45},
                              {"OtherPct", 10},
                              {"InRothRollover", "5"},
                              {"State1", "AZ"},
                              {"State1Tax", "4"},
                              {"Local1", "PHOENIX"},
                              {"State2", "CA"},
                              {"Notes", "a note"}});
      t.post();
    }
    // The table and the connection are closed before the path is handed over, so the roll forward
    // opens a finished file that this fixture no longer holds.
    t.close();
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

TEST_F(RRollForwardTest, TheRecipientComesAlongAndTheBoxesOnlyWithLastYearsValues) {
  struct Case {
    const char* what;
    bool initialize;
    Values expected;  // of the Arizona return
  };
  // Name, account, program code and note are expected to survive the initialization, while marks,
  // texts and amounts of the boxes go back to false, empty and 0.00. Without it the boxes keep
  // their values, and even the Printed mark comes along.
  const Case cases[] = {
      {"initialized for the new year (the default)",
       true,
       {{"Name1", "ARIZONA"},
        {"Account", "A-7"},
        {"CFSP", "AZ"},
        {"Printed", false},
        {"RothDate", ""},
        {"DistCode", ""},
        {"IRASEP", false},
        {"TotalDist", false},
        {"Gross", "0.00"},
        {"InRothRollover", "0.00"},
        {"State1", ""},
        {"Local1", ""},
        {"State2", ""},
        {"State1Tax", "0.00"},
        {"Notes", "a note"}}},
      {"last year's values",
       false,
       {{"Name1", "ARIZONA"},
        {"CFSP", "AZ"},
        {"Printed", true},
        {"RothDate", "2010"},
        {"DistCode", "7"},
        {"IRASEP", true},
        {"TotalDist", true},
        {"Gross", "100.00"},
        {"Taxable", "90.00"},
        {"InRothRollover", "5.00"},
        {"State1", "AZ"},
        {"Local1", "PHOENIX"},
        {"State2", "CA"},
        {"State1Tax", "4.00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TfvR* w = OpenWindow();
    ASSERT_TRUE(w);
    // The check box is set in both rounds, so neither depends on its default. Capturing c by
    // reference is sound because the dialog opens and closes within this pass of the loop.
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          dlg.chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([w] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 2);
    ASSERT_TRUE(t.locate("Name1", {"ARIZONA"}));
    // Currency is compared here as text with two decimals, so expected amounts must be written
    // that way: the 100 stored last year is expected as "100.00".
    for (const auto& [column, value] : c.expected) {
      const fvdb::Field& f = t.fieldByName(column);
      if (value.typeId() == QMetaType::Bool)
        EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
      else if (f.dataType() == fvdb::FieldType::Currency)
        EXPECT_EQ(f.asCurrency().toFixed(2), value.toString()) << column.toStdString();
      else
        EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
    }
    EXPECT_EQ(t.fieldByName("YourPct").asInteger(), c.initialize ? 0 : 45);
    EXPECT_EQ(t.fieldByName("OtherPct").asInteger(), c.initialize ? 0 : 10);
    // A state that no longer takes part in the combined program loses its code.
    ASSERT_TRUE(t.locate("Name1", {"NEW YORK"}));
    EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
    // Clears the returns just rolled forward, so that the count of 2 in the next round covers only
    // what that round brings in.
    t.emptyTable();
    script.clear();
    script.setAcceptNotices(true);
    CloseWindow();
  }
}

}  // namespace
}  // namespace rfilestest
