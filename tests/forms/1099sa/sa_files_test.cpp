// Tests of the 1099-SA window's files in and out: bad lines of the ASCII text import (wrong
// column count, the distribution code missing or out of 1 to 6, amounts) reported with their
// line number and nothing written, every one of the 24 columns landing in its field, a backup
// restored over other returns giving back every box of the form, and the roll forward of last
// year's returns with and without "Initialize for a new calendar year.".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>

#include "core/schema/Schema.h"
#include "forms/1099sa/MSAFiles.h"
#include "forms/1099sa/fmMSA.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "taxchild/ImportErrors.h"
#include "tests/forms/common/form_files_fixture.h"

namespace safilestest {
namespace {

using formtest::ImportLines;
using formtest::Values;

// A 1099-SA import line: 24 columns, changed where given (column -> text).
QByteArray SALine(const QMap<int, QString>& changes = {}) {
  // Columns are counted from 0 here: 11 is the TIN, 14, 15 and 17 are boxes 1, 2 and 4, 16 is the
  // distribution code and 18 the HSA mark. Columns not set stay empty but still count toward the
  // 24.
  QStringList v;
  for (int i = 0; i < 24; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  v[14] = "0";
  v[15] = "0";
  v[16] = "1";
  v[17] = "0";
  v[18] = "X";
  // Keys must lie within 0 to 23, since the list is not extended.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // Text with a comma is quoted so that it stays one column. Without this, "1,200.00" would make a
  // line of 25 columns and fail for its count, not for its amount. Quotes inside a text are not
  // doubled, so callers must not pass them.
  for (const QString& s : v) quoted << (s.contains(',') ? '"' + s + '"' : s);
  return quoted.join(',').toLatin1();
}

// Adds nothing to the common fixture, but gives these tests their name and the roll forward tests
// a base.
class SAFilesTest : public formtest::FormFilesTest<TfvMSA, &fvMSA, fi1099SA> {
 protected:
};

// Only the first character of the distribution code is examined.
TEST(SAImportLineCheck, TheCodeMustBeginWithADigitFromOneToSix) {
  // The message repeats the whole code although its first character decides: "71" is refused for
  // its 7 and reported as 71, while "3X" passes on its 3.
  const struct {
    const char* code;
    QString error;  // empty: accepted
  } cases[] = {{"1", ""},
               {"6", ""},
               {"3X", ""},
               {"", "Distribution code required"},
               {"0", "Bad distribution code 0"},
               {"7", "Bad distribution code 7"},
               {"A", "Bad distribution code A"},
               {"71", "Bad distribution code 71"}};
  for (const auto& c : cases) {
    // Only the code is filled in, so the accepted cases also show that this check does not mind
    // the other columns being empty.
    QStringList line(24, QString());
    line[16] = c.code;
    try {
      CheckMSAImportLine(line);
      // Reached only when nothing was thrown, so a case that expects an error fails here instead
      // of passing unnoticed.
      EXPECT_TRUE(c.error.isEmpty()) << c.code;
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.message(), c.error) << c.code;
    }
  }
}

TEST_F(SAFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  // This return must outlast each failed import; the loop looks for it after every case.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;  // empty: not checked (or the file is no import file of this form)
    int record;     // 0: the file is no import file of this form
  };
  const QByteArray good = SALine();
  const Case cases[] = {
      {"23 columns on line 1", ImportLines({good.left(good.lastIndexOf(','))}), "", 0},
      {"25 columns on line 1", ImportLines({good + ","}), "", 0},
      {"25 columns on line 2", ImportLines({good, good + ","}), "", 2},
      {"no distribution code", ImportLines({good, SALine({{16, ""}})}),
       "Distribution code required", 2},
      {"distribution code 7", ImportLines({good, good, SALine({{16, "7"}})}),
       "Bad distribution code 7", 3},
      {"a thousands separator in box 1", ImportLines({SALine({{14, "1,200.00"}})}),
       "'1,200.00' is not a valid floating point value", 1},
      {"a letter in box 4", ImportLines({good, SALine({{17, "1O"}})}), "", 2},
  };
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("sa.txt", c.bytes);
    // The answer to the file dialog must be queued before the click that opens it.
    ChooseFile(path);
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    if (c.record == 0) {
      ASSERT_NO_FATAL_FAILURE(ExpectNotAnImportFile(path, "1099-SA"));
    } else {
      // Record numbers count from 1. An empty error text stands for a case whose wording is not
      // pinned.
      ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, c.record));
    }
    // A failed import must also take the window out of its importing state.
    EXPECT_FALSE(w->Importing);
    ASSERT_EQ(ReturnCount(), 1);
    w->txForm->first();
    EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "KEPT");
    // The window stays open across the cases, but each one starts with an empty script that
    // accepts notices.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(SAFilesTest, EveryColumnLandsInItsField) {
  // These replace the defaults of SALine wherever both name a column. Column 6 is split at the
  // hyphen into Zip and ZipExt, the blanks in the TIN are dropped, and column 18 is emptied so
  // that HSA comes out unmarked while the other two sources are marked.
  const QMap<int, QString> cols = {
      {1, "TRUSTEE"}, {3, "SUITE 2"}, {6, "60614-2301"},   {7, "12"},           {8, "X"},
      {9, "PARIS"},   {10, "n/a"},    {11, "123 45 6789"}, {12, "SMIT"},        {13, "ACC-9"},
      {14, "1.01"},   {15, "2.02"},   {16, "5"},           {17, "4.04"},        {18, ""},
      {19, "X"},      {20, "X"},      {21, "X"},           {22, "a@b.example"}, {23, "ABC"}};
  // The last column is the client's Id. The second line belongs to XYZ, so an import into ABC must
  // count and add one return out of two lines.
  const QString path =
      Write("sa.txt", ImportLines({SALine(cols), SALine({{11, "111111111"}, {23, "XYZ"}})}));
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(path);
  // The three answers are queued in the order in which the import asks: its options, the count
  // found, then the TfmTwoPass dialog.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([w] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  const Values texts = {{"Name1", "JOHN SMITH"},  {"Name2", "TRUSTEE"},
                        {"Street", "1 MAIN ST"},  {"Street2", "SUITE 2"},
                        {"City", "SPRINGFIELD"},  {"State", "IL"},
                        {"Zip", "60614"},         {"ZipExt", "2301"},
                        {"DeliveryPoint", "12"},  {"Street3", "PARIS"},
                        {"TIN", "123456789"},     {"NameControl", "SMIT"},
                        {"Account", "ACC-9"},     {"DistributionCode", "5"},
                        {"Email", "a@b.example"}, {"Id", "ABC"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  const Values amounts = {{"Box1", "1.01"}, {"Box2", "2.02"}, {"Box4", "4.04"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  // Foreign, the two sources and Printed come from the four columns holding X. Summary and Mag
  // have no column in the line, yet must be true on an imported return.
  for (const char* f : {"Foreign", "Box5Archer", "Box5MSA", "Printed", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Box5HSA", "CorrectedG", "CorrectedC", "Void"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
}

TEST_F(SAFilesTest, BackupThenRestoreGivesBackEveryBoxOfTheForm) {
  // Two sources are marked at once and HSA is given as false, so that the restore is checked for
  // marks both set and unset. Real returns have one source.
  const Values full = {{"TINType", "EIN"},      {"TIN", "111223333"},      {"Name1", "FIRST"},
                       {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"},   {"State", "IL"},
                       {"Zip", "62701"},        {"Account", "A-1"},        {"Box1", "1000.01"},
                       {"Box2", "2.02"},        {"DistributionCode", "3"}, {"Box4", "4.04"},
                       {"Box5HSA", false},      {"Box5Archer", true},      {"Box5MSA", true}};
  AddReturns({full,
              {{"TINType", "SSN"}, {"TIN", "444556666"}, {"Name1", "SECOND"}},
              {{"TINType", "SSN"}, {"TIN", "555667777"}, {"Name1", "VOIDED"}, {"Void", true}}});
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-SA.00M", file));
  // The header names the 44 columns of the form in their order.
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Trimming takes off the line end, which would otherwise stay on the last column name.
    const QString header = QString::fromLatin1(f.readLine()).trimmed();
    EXPECT_TRUE(
        header.contains("ACCOUNT,BOX1,BOX2,DISTRIBUTIONCODE,BOX4,BOX5HSA,BOX5ARCHER,"
                        "BOX5MSA,CREATEDATE"))
        << header.toStdString();
    // Column names hold no commas, so 43 commas mean 44 columns.
    EXPECT_EQ(header.count(',') + 1, 44) << header.toStdString();
  }

  // Added after the backup, so it must vanish when the restore erases what is on file. The refresh
  // lets the table of the open window take it in.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "777889999"}, {"Name1", "THIRD"}}});
  w->txForm->refresh();
  // The backup leaves out void returns, which is why it counts 2 of the 3 returns on file when it
  // was made and why the restore warns about the void one.
  ASSERT_NO_FATAL_FAILURE(
      Restore(w, file,
              {"contains 2 return(s).", "erase the existing returns prior to restoring?",
               "1 void return(s) on file are not in the backup file"}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_FALSE(t.locate("Name1", {"THIRD"}));
  ASSERT_TRUE(t.locate("Name1", {"FIRST"}));
  // The column decides how a value is compared: marks as booleans, amounts as Currency so that
  // their text format does not matter, the rest as text.
  for (const auto& [column, value] : full) {
    const fvdb::Field& f = t.fieldByName(column);
    if (value.typeId() == QMetaType::Bool)
      EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
    else if (f.dataType() == fvdb::FieldType::Currency)
      EXPECT_EQ(f.asCurrency(), *fvdb::Currency::parse(value.toString())) << column.toStdString();
    else
      EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
  }
}

TEST(SAFileTables, PrintAndMailAndExportListTheBoxesInTheFormsOrder) {
  const fvfiles::TFormFileTables& t = MSAFileTables();
  const QStringList boxes = {"Box1",    "Box2",       "DistributionCode", "Box4",
                             "Box5HSA", "Box5Archer", "Box5MSA"};
  const QStringList mail = {"CorrectedG", "TaxpayerID", "Name1",   "Name2",   "Street",
                            "Street2",    "Apartment",  "Foreign", "Street3", "City",
                            "State",      "Zip",        "ZipExt",  "Account"};
  // The lists are compared whole, so a change of order fails as well as a missing column. The
  // distribution code stands between boxes 2 and 4, as on the form.
  EXPECT_EQ(t.PrintAndMailFields, mail + boxes);
}

// --- roll forward

class SARollForwardTest : public SAFilesTest {
 protected:
  // Builds a database of last year with one return for client ABC, then points the settings at it.
  // The base SetUp must run first, because the directory and FVDM's settings are used here.
  void SetUp() override {
    SAFilesTest::SetUp();
    const QString path = dir.file("2014DATA/VO2014.ABS");
    // The 2014DATA folder has to exist before a database file can be created in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    // Without a password of its own for the prior year, the database gets the current one's.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    // The form's table name and the client's Id together make the name opened below, T00MABC.
    ASSERT_TRUE(CreateFormTable(prior, "T00M", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T00MABC");
    t.open();
    t.append();
    // Printed, CorrectedG and every box with a changing expectation are filled here, so that a
    // cleared value differs from one that was never there.
    formtest::SetFields(t, {{"Id", "ABC"},
                            {"TINType", "SSN"},
                            {"TIN", "111223333"},
                            {"Name1", "LAST YEAR"},
                            {"Street", "1 MAIN ST"},
                            {"Account", "A-7"},
                            {"Printed", true},
                            {"CorrectedG", true},
                            {"Box1", "100"},
                            {"Box2", "2"},
                            {"Box4", "4"},
                            {"DistributionCode", "3"},
                            {"Box5Archer", true},
                            {"Notes", "a note"}});
    t.post();
    // Table and connection are closed before the path goes into the settings, so the roll forward
    // does not meet a file still held open by this set-up.
    t.close();
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

TEST_F(SARollForwardTest, TheRecipientComesAlongAndTheBoxesOnlyWithLastYearsValues) {
  struct Case {
    const char* what;
    bool initialize;
    Values expected;
  };
  // Both cases start from the same prior return. Initializing keeps the name, account and notes
  // but clears the amounts, the code, the source and the Printed and CorrectedG marks; otherwise
  // all of these come over as they were.
  const Case cases[] = {
      {"initialized for the new year (the default)",
       true,
       {{"Name1", "LAST YEAR"},
        {"Account", "A-7"},
        {"Printed", false},
        {"CorrectedG", false},
        {"Box1", "0.00"},
        {"Box2", "0.00"},
        {"Box4", "0.00"},
        {"DistributionCode", ""},
        {"Box5Archer", false},
        {"Notes", "a note"}}},
      {"last year's values",
       false,
       {{"Name1", "LAST YEAR"},
        {"Printed", true},
        {"CorrectedG", true},
        {"Box1", "100.00"},
        {"Box2", "2.00"},
        {"Box4", "4.00"},
        {"DistributionCode", "3"},
        {"Box5Archer", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TfvMSA* w = OpenWindow();
    ASSERT_TRUE(w);
    // The check box is set in both cases, so neither result depends on how the dialog first shows
    // it.
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          static_cast<TfvRollForwardDlg&>(d).chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([w] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    for (const auto& [column, value] : c.expected) {
      const fvdb::Field& f = t.fieldByName(column);
      if (value.typeId() == QMetaType::Bool)
        EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
      else if (f.dataType() == fvdb::FieldType::Currency)
        EXPECT_EQ(f.asCurrency().toFixed(2), value.toString()) << column.toStdString();
      else
        EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
    }
    // The next case expects exactly one return, so the one rolled forward here must go before the
    // window is closed and opened again.
    t.emptyTable();
    script.clear();
    script.setAcceptNotices(true);
    CloseWindow();
  }
}

}  // namespace
}  // namespace safilestest
