// Tests of the 1099-OID window's files in and out: bad lines of the ASCII text import reported
// with their line number and nothing written, every one of the 34 columns landing in its field,
// the roll-up of lines by TIN, the roll forward of last year's returns, backup then restore and
// the columns of the print-and-mail file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QRadioButton>

#include "core/schema/Schema.h"
#include "forms/1099oid/OIDFiles.h"
#include "forms/1099oid/fmOID.h"
#include "forms/1099patr/PatrFiles.h"
#include "forms/1099q/QFiles.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_files_fixture.h"

namespace oidfilestest {
namespace {

using formtest::ImportLines;
using formtest::Values;

// A 1099-OID import line: 34 columns, changed where given (column -> text).
QByteArray OidLine(const QMap<int, QString>& changes = {}) {
  // Starts from 34 empty columns and fills in only what a plain valid SSN return needs, so a test
  // names just the columns it cares about and the rest of the line stays acceptable to the import.
  QStringList v;
  for (int i = 0; i < 34; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  // The ten amount columns get "0" because an empty amount makes a line bad, as the box 8 case
  // below shows. Columns 27 and 29 between them are state codes and may stay empty.
  for (int i : {19, 20, 21, 22, 23, 24, 25, 26, 28, 30}) v[i] = "0";
  // Applied last, so a change overrides a default. Keys must lie in 0 to 33: this loop replaces
  // columns and cannot add one, which is why the 35-column cases append a comma to the finished
  // line instead.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // Only a text with a comma is quoted, so "BOND, SERIES A" stays one column. Quotes inside a text
  // are not doubled, so a change must not hold both a comma and a quote.
  for (const QString& s : v) quoted << (s.contains(',') ? '"' + s + '"' : s);
  // The line becomes Latin-1 bytes; characters outside that set would be lost, so test texts have
  // to stay within it.
  return quoted.join(',').toLatin1();
}

// Compares the table's current record with the listed columns only, so the caller must first
// position the table with first() or locate(). The checks are EXPECTs: one run shows every column
// that differs.
void ExpectValues(const fvdb::Dataset& t, const Values& expected) {
  for (const auto& [column, value] : expected) {
    const fvdb::Field& f = t.fieldByName(column);
    // The kind of comparison follows the expected value first and the column second. A flag must
    // therefore be given as true or false, not as text. Currency columns are compared as parsed
    // amounts, so "15.5" and "15.50" would be equal; the expected text must parse, as the result
    // is dereferenced unchecked.
    if (value.typeId() == QMetaType::Bool)
      EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
    else if (f.dataType() == fvdb::FieldType::Currency)
      EXPECT_EQ(f.asCurrency(), *fvdb::Currency::parse(value.toString())) << column.toStdString();
    else
      EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
  }
}

// Binds the shared file fixture to this form through the window class, the global pointer to its
// window and the form's id.
class OidFilesTest : public formtest::FormFilesTest<TfvOID, &fvOID, fi1099OID> {
 protected:
};

// All cases run in one open window, so each one also shows that the failed import before it left
// the window usable.
TEST_F(OidFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  // With one return stored beforehand, the count of 1 after each case catches both a line that was
  // written and a table that was emptied.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;  // empty: not compared (or, with record 0, not an import file of this form)
    int record;
  };
  // Good lines put before a bad one move its number: with four of them in front, the bad line must
  // be reported as record 5.
  const QByteArray good = OidLine();
  // The first case drops the last, empty column by cutting at the last comma. The header line has
  // its full 34 columns, so it passes the column count and fails only on its TIN type, as record 1
  // rather than 0. In "1O" the second character is the letter O, not a zero.
  const Case cases[] = {
      {"33 columns on line 1", ImportLines({OidLine().left(OidLine().lastIndexOf(','))}), "", 0},
      {"35 columns on line 1", ImportLines({OidLine() + ","}), "", 0},
      {"35 columns on line 5", ImportLines({good, good, good, good, OidLine() + ","}), "Bad schema",
       5},
      // An empty line has no columns: on line 1 the file is not an import file, later it is a
      // bad line with its own number (the lines are counted with it), also at the file's end.
      {"an empty line 1", ImportLines({"", good}), "", 0},
      {"an empty line 3", ImportLines({good, good, "", good}), "Bad schema", 3},
      {"a blank line at the end", ImportLines({good, good, "  "}), "Bad schema", 3},
      {"a header line", ImportLines({OidLine({{10, "TINType"}}), good}),
       "Unknown TIN Type \"TINType\"\r(SSN, EIN, or N/A required)", 1},
      {"TIN type in lower case", ImportLines({good, OidLine({{10, "ssn"}})}),
       "Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)", 2},
      {"N/A with a TIN", ImportLines({OidLine({{10, "N/A"}})}),
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"", 1},
      {"EIN with eight digits", ImportLines({good, good, OidLine({{10, "EIN"}, {11, "12345678"}})}),
       "TIN Type \"EIN\" cannot be used with TIN \"12345678\"", 3},
      {"an empty amount in box 8", ImportLines({good, OidLine({{25, ""}})}), "", 2},
      {"a letter in the second state's tax", ImportLines({good, good, good, OidLine({{30, "1O"}})}),
       "", 4},
  };
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("oid.txt", c.bytes);
    ChooseFile(path);
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    // The two kinds of failure are checked by different helpers, because a refused file has no
    // record number to compare.
    if (c.record == 0) {
      ASSERT_NO_FATAL_FAILURE(ExpectNotAnImportFile(path, "1099-OID"));
    } else {
      // A fatal check inside a helper ends only the helper. The macro passes the failure on, so
      // the loop does not continue on a broken state.
      ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, c.record));
    }
    // The flag must be down again after a failure too, since the next case imports through the
    // same window.
    EXPECT_FALSE(w->Importing);
    // Fatal on purpose: a row left by one case would make the count wrong in all the later ones.
    ASSERT_EQ(ReturnCount(), 1);
    // Each case starts with an empty script, so no answer left from one case can serve the next;
    // accepting notices is then switched on anew.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(OidFilesTest, EveryColumnLandsInItsField) {
  // Amounts and texts differ from column to column, so two swapped columns cannot pass unnoticed.
  // Some values also need converting: the ZIP code is split at its hyphen, the spaces leave the
  // TIN, and the lower-case "x" in column 18 must not set its flag.
  const QMap<int, QString> cols = {
      {1, "TRUSTEE"},         {3, "SUITE 2"},      {6, "60614-2301"},   {7, "12"},     {8, "X"},
      {9, "PARIS FRANCE"},    {11, "123 45 6789"}, {12, "SMIT"},        {13, "ACC-9"}, {14, "WI"},
      {15, "BOND, SERIES A"}, {16, "DUE 2030"},    {17, "X"},           {18, "x"},     {19, "1.01"},
      {20, "2.02"},           {21, "3.03"},        {22, "4.04"},        {23, "5.05"},  {24, "6.06"},
      {25, "8.08"},           {26, "9.09"},        {27, "WI"},          {28, "15.5"},  {29, "MN"},
      {30, "17.25"},          {31, "X"},           {32, "a@b.example"}, {33, "ABC"}};
  const QString path =
      Write("oid.txt", ImportLines({OidLine(cols), OidLine({{11, "111111111"}, {33, "XYZ"}})}));
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(path);
  // The file carries client ids: the filter dialog, then the count of the client's lines.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  // The file has two lines, but the one with id XYZ belongs to another client, so the count
  // announced after the filter is 1.
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  // The dialog is accepted as it opens; the roll-up test below is the one that changes its choice.
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([w] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  // Only the ABC line may arrive; the line with TIN 111111111 must not be stored.
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  // "60614-2301" arrives as Zip 60614 and ZipExt 2301, and "123 45 6789" as 123456789.
  // Description3 and Void have no column in the import line, so they must be empty and false even
  // when every column is filled.
  ExpectValues(t, {{"Name1", "JOHN SMITH"},
                   {"Name2", "TRUSTEE"},
                   {"Street2", "SUITE 2"},
                   {"Zip", "60614"},
                   {"ZipExt", "2301"},
                   {"DeliveryPoint", "12"},
                   {"Street3", "PARIS FRANCE"},
                   {"TIN", "123456789"},
                   {"NameControl", "SMIT"},
                   {"Account", "ACC-9"},
                   {"CFSP", "WI"},
                   {"Description1", "BOND, SERIES A"},
                   {"Description2", "DUE 2030"},
                   {"Description3", ""},
                   {"Original", "1.01"},
                   {"Other", "2.02"},
                   {"Early", "3.03"},
                   {"Federal", "4.04"},
                   {"MarketDiscount", "5.05"},
                   {"AcquisitionPremium", "6.06"},
                   {"OriginalUS", "8.08"},
                   {"Investment", "9.09"},
                   {"State1", "WI"},
                   {"State1Tax", "15.50"},
                   {"State2", "MN"},
                   {"State2Tax", "17.25"},
                   {"Email", "a@b.example"},
                   {"Id", "ABC"},
                   {"Foreign", true},
                   {"SecondTINNotice", true},
                   {"FATCA", false},  // only an upper-case "X" is true
                   {"Printed", true},
                   {"Summary", true},
                   {"Mag", true},
                   {"Void", false}});
}

// Roll-up: lines of one TIN make one return whose amounts are the sums and whose name,
// address and description are those of the first line; a later e-mail that differs replaces it.
TEST_F(OidFilesTest, RollupSumsTheAmountsOfOneTin) {
  // Two lines share the default TIN and differ in name, description and e-mail, which shows whose
  // text wins. The third line has another TIN and must stay a return of its own.
  const QString path = Write("oid.txt", ImportLines({OidLine({{15, "FIRST BOND"},
                                                              {19, "10.25"},
                                                              {22, "1.00"},
                                                              {28, "2.00"},
                                                              {32, "one@example.com"}}),
                                                     OidLine({{0, "OTHER NAME"},
                                                              {15, "SECOND BOND"},
                                                              {19, "4.75"},
                                                              {24, "3.30"},
                                                              {28, "0.50"},
                                                              {32, "two@example.com"}}),
                                                     OidLine({{11, "987654321"}, {19, "7.00"}})}));
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(path);
  // No line carries a client id here, so no filter dialog is scripted. The count is that of the
  // lines, 3, not of the 2 returns they are rolled up into.
  script.answer(fvui::DialogResult::Yes, "contains 3 record(s).");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmTwoPass&>(d).rbRollup->setChecked(true); },
      "TfmTwoPass");
  Run([w] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  // Original is 10.25 + 4.75 = 15.00 and State1Tax 2.00 + 0.50 = 2.50. Federal and
  // AcquisitionPremium are each given on one line only, so the other line adds its default 0.
  ExpectValues(t, {{"Name1", "JOHN SMITH"},
                   {"Description1", "FIRST BOND"},
                   {"Original", "15.00"},
                   {"Federal", "1.00"},
                   {"AcquisitionPremium", "3.30"},
                   {"State1Tax", "2.50"},
                   {"Email", "two@example.com"}});
  // Its 7.00 must not have been added to the other TIN's sum.
  ASSERT_TRUE(t.locate("TIN", {"987654321"}));
  ExpectValues(t, {{"Original", "7.00"}});
}

// --- roll forward

class OidRollForwardTest : public OidFilesTest {
 protected:
  // Builds a prior-year database holding a single return, then points the settings at it, so the
  // roll forward in the test has a real file to read.
  void SetUp() override {
    OidFilesTest::SetUp();
    const QString path = dir.file("2014DATA/VO2014.ABS");
    // The folder has to exist before the database file can be created in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    // Uses the prior-year password from the settings, or the current database's password when none
    // is set, so that the file matches what the settings say about it.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T00D", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T00DABC");
    t.open();
    t.append();
    // The flags are set and the amounts and descriptions filled, so a column the roll forward
    // clears can be told from one it carries over.
    formtest::SetFields(t, {{"Id", "ABC"},
                            {"TINType", "SSN"},
                            {"TIN", "111223333"},
                            {"Name1", "CARRIED"},
                            {"Street", "1 MAIN ST"},
                            {"Account", "A-7"},
                            {"SecondTINNotice", true},
                            {"FATCA", true},
                            {"Printed", true},
                            {"Original", "100"},
                            {"Description1", "OLD BOND"},
                            {"Description3", "LINE 3"},
                            {"State1", "WI"},
                            {"State1Tax", "4"},
                            {"Notes", "a note"}});
    t.post();
    t.close();
    // The file is closed completely before the window under test opens it through the path set
    // below.
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

// The same stored return is rolled forward twice, once with the dialog's box checked and once
// without. FATCA is stored as true and must come out false both times, while the second TIN notice
// is carried over both times.
TEST_F(OidRollForwardTest, DescriptionsAndAmountsOnlyWithoutANewYearAndFatcaNever) {
  struct Case {
    const char* what;
    // The state given to chZeroNumerics. Despite that name it decides about more than numbers: the
    // descriptions, the state code and the Printed flag are cleared with it too.
    bool initialize;
    Values expected;
  };
  // For example, last year's Original of 100 becomes 0.00 in the first case and stays 100.00 in
  // the second. Name, account and notes are not amounts and survive the initialization.
  const Case cases[] = {
      {"initialized for the new year (the default)",
       true,
       {{"Name1", "CARRIED"},
        {"Account", "A-7"},
        {"SecondTINNotice", true},
        {"FATCA", false},
        {"Printed", false},
        {"Original", "0.00"},
        {"Description1", ""},
        {"Description3", ""},
        {"State1", ""},
        {"State1Tax", "0.00"},
        {"Notes", "a note"}}},
      {"last year's values",
       false,
       {{"Name1", "CARRIED"},
        {"SecondTINNotice", true},
        {"FATCA", false},
        {"Printed", true},
        {"Original", "100.00"},
        {"Description1", "OLD BOND"},
        {"Description3", "LINE 3"},
        {"State1", "WI"},
        {"State1Tax", "4.00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TfvOID* w = OpenWindow();
    ASSERT_TRUE(w);
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          // Read before it is changed, so the dialog's own default is tested in both passes.
          EXPECT_TRUE(dlg.chZeroNumerics->isChecked());
          dlg.chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([w] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    ExpectValues(t, c.expected);
    // Removes the carried return, so the count of 1 in the next pass can come only from that
    // pass's own roll forward.
    t.emptyTable();
    script.clear();
    script.setAcceptNotices(true);
    // Each pass opens its own window, so this one has to be closed before the loop goes round.
    CloseWindow();
  }
}

// --- backup and restore

TEST_F(OidFilesTest, BackupThenRestoreGivesBackEveryBoxOfTheForm) {
  // One list serves both as the stored return and as the expected result. Description1 holds a
  // comma and quotes, the characters most likely to break a text format, and the amounts all
  // differ so that swapped boxes show.
  const Values full = {{"TINType", "EIN"},
                       {"TIN", "111223333"},
                       {"Name1", "FIRST"},
                       {"Street", "1 MAIN ST"},
                       {"City", "SPRINGFIELD"},
                       {"State", "IL"},
                       {"Zip", "62701"},
                       {"CFSP", "WI"},
                       {"Email", "first@example.com"},
                       {"SecondTINNotice", true},
                       {"FATCA", true},
                       {"Original", "1.01"},
                       {"Other", "2.02"},
                       {"Early", "3.03"},
                       {"Federal", "4.04"},
                       {"MarketDiscount", "5.05"},
                       {"AcquisitionPremium", "6.06"},
                       {"Description1", "BOND, SERIES \"A\""},
                       {"Description2", "LINE 2"},
                       {"Description3", "LINE 3"},
                       {"OriginalUS", "8.08"},
                       {"Investment", "9.09"},
                       {"State1", "WI"},
                       {"State1Tax", "15.50"},
                       {"State2", "MN"},
                       {"State2Tax", "17.25"}};
  AddReturns({full, {{"TINType", "SSN"}, {"TIN", "444556666"}, {"Name1", "SECOND"}}});
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-OID.00D", file));

  // Added after the backup, so the file does not know this return; it is there to prove that a
  // restore replaces the table.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "777889999"}, {"Name1", "THIRD"}}});
  // The window's table is already open and must be read again to take in the row added outside it.
  w->txForm->refresh();
  ASSERT_NO_FATAL_FAILURE(
      Restore(w, file, {"contains 2 return(s).", "erase the existing returns"}));
  fvdb::Table& t = *w->txForm;
  // Merging the 2 returns of the file into the 3 present would give 5; replacing them gives 2.
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_FALSE(t.locate("Name1", {"THIRD"}));
  // Also moves the table to the full return, which the comparison below reads.
  ASSERT_TRUE(t.locate("Name1", {"FIRST"}));
  ExpectValues(t, full);
}

// --- print and mail

TEST_F(OidFilesTest, PrintAndMailWritesTheFormsColumnsInOrder) {
  // The second TIN notice is set so that its absence from the file cannot be due to an empty
  // value, and the description is in lower case to show that the file holds it in capitals.
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "FIRST"},
               {"Street", "1 MAIN ST"},
               {"SecondTINNotice", true},
               {"Original", "12.50"},
               {"Description1", "bond"}}});
  TfvOID* w = OpenWindow();
  ASSERT_TRUE(w);
  QByteArray file;
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "00D_*.txt", file));
  const QList<QByteArray> lines = file.split('\n');
  ASSERT_GE(lines.size(), 2);
  const QList<QByteArray> header = lines.at(0).trimmed().split(',');
  // A plain split at commas is enough only because no value of this return contains one; the size
  // check below would reveal a row that splits differently from its header.
  const QList<QByteArray> row = lines.at(1).trimmed().split(',');
  ASSERT_EQ(header.size(), row.size());
  // The form's columns, typed from the file's description: no second TIN notice.
  const QList<QByteArray> fields = {"CorrectedG",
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
                                    "FATCA",
                                    "Original",
                                    "Other",
                                    "Early",
                                    "Federal",
                                    "MarketDiscount",
                                    "AcquisitionPremium",
                                    "Description1",
                                    "Description2",
                                    "Description3",
                                    "OriginalUS",
                                    "Investment",
                                    "State1",
                                    "PayerState1Number",
                                    "State1Tax",
                                    "State2",
                                    "PayerState2Number",
                                    "State2Tax"};
  ASSERT_GE(header.size(), fields.size());
  // Columns common to other forms may come first, so only the end of the header is compared: with
  // 40 columns, the 32 of this form would be those at index 8 to 39. The order counts.
  EXPECT_EQ(header.mid(header.size() - fields.size()), fields);
  EXPECT_FALSE(header.contains("SecondTINNotice"));
  // The position is taken from the header, so the check does not depend on how many columns stand
  // in front.
  EXPECT_EQ(row.at(header.indexOf("Original")), "12.50");
  EXPECT_EQ(row.at(header.indexOf("Description1")), "BOND");
}

// --- export fields

// What the export dialog of each window chooses at first (in this order) and what else it
// offers, typed from the forms' export description; a field in neither list is not offered.
TEST(OidPatrQExportFields, ChosenInOrderAndOfferedExactly) {
  // The three forms must all start with this same list, so it is typed once and compared for each.
  const QStringList chosen = {"Name1",   "Name2",   "Street",    "Street2",
                              "Foreign", "Street3", "Apartment", "City",
                              "State",   "Zip",     "ZipExt",    "DeliveryPoint"};
  // The head and tail hold the fields offered by all three forms; each case adds only those of its
  // own form between them.
  const QStringList head = {"Printed", "Summary", "Mag"};
  const QStringList tail = {"CreateDate", "CreateUser",    "UpdateDate", "UpdateUser",
                            "TaxpayerID", "BulkTinResult", "Email",      "W9Date"};
  struct Case {
    const char* form;
    const fvfiles::TFormFileTables& tables;
    QStringList offered;
  };
  const Case cases[] = {
      {"1099-OID", OidFileTables(),
       head + QStringList{"CFSP",         "NameControl",    "Account",
                          "Original",     "Other",          "Early",
                          "Federal",      "OriginalUS",     "Investment",
                          "Description1", "Description2",   "Description3",
                          "State1",       "State1Tax",      "State2",
                          "State2Tax",    "MarketDiscount", "AcquisitionPremium",
                          "B1Date",       "B2Date",         "FATCA"} +
           tail},
      {"1099-PATR", PatrFileTables(),
       head +
           QStringList{"CFSP", "NameControl", "Account", "Patronage", "NonPatronage",
                       "PerUnitRetain", "Federal", "Redemption", "DomesticDeduction",
                       "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment", "Box10",
                       "Box10Type", "B1Date", "B2Date"} +
           tail},
      {"1099-Q", QFileTables(),
       head +
           QStringList{"NameControl", "Account", "Box1", "Box2", "Box3", "Box4", "Box5P", "Box5S",
                       "Box5C", "Box6", "FMV", "DistCode", "B1Date", "B2Date"} +
           tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // This comparison includes the order, as the chosen fields must appear in exactly this
    // sequence.
    EXPECT_EQ(c.tables.ExportChosen, chosen);
    QStringList offered = c.tables.ExportOffered;
    // Repeated fields, and fields that are already chosen, are taken out first, so what remains is
    // the set of further fields the dialog can offer.
    offered.removeDuplicates();
    for (const QString& f : chosen) offered.removeAll(f);
    QStringList expected = c.offered;
    // Both lists are sorted because only membership matters here. The typed list is not cleared of
    // duplicates, so naming a field twice in it would make the test fail.
    offered.sort();
    expected.sort();
    EXPECT_EQ(offered, expected);
  }
}

}  // namespace
}  // namespace oidfilestest
