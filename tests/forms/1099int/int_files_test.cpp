// Tests of the 1099-INT window's files in and out: bad lines of the ASCII text import reported
// with their line number and nothing written, every one of the 37 columns landing in its field,
// the roll forward of last year's returns with and without "Initialize for a new calendar year.",
// and the print-and-mail file with the payer's routing number.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>

#include "core/schema/Schema.h"
#include "forms/1099int/fmINT.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_files_fixture.h"

namespace intfilestest {
namespace {

using formtest::ImportLines;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A 1099-INT import line: 37 columns, changed where given (column -> text).
QByteArray IntLine(const QMap<int, QString>& changes = {}) {
  // Columns are counted from 0, so index 36 is the last of the 37. A test that moves, adds or
  // drops a column has to change the numbers used here and in the change maps below.
  QStringList v;
  // All 37 places are filled with empty text first, because the assignments below go by index and
  // need an existing element. A key above 36 in the change map would fall outside the list.
  for (int i = 0; i < 37; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  // The numeric columns get a "0" so that the plain line imports without error; an empty amount is
  // one of the rejected cases below. The gaps are text columns: 23 is the foreign country, 29 the
  // CUSIP, 30 and 32 the two states.
  for (int i : {17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 31, 33}) v[i] = "0";
  // Changes go in after the defaults and so win: {10, "EIN"} replaces the "SSN" set above, and an
  // empty text clears a default.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // Only a value with a comma is quoted, so 1,200.00 stays one column instead of becoming two.
  // Quote marks inside a value are not doubled, so test values must not mix them with commas.
  for (const QString& s : v) quoted << (s.contains(',') ? '"' + s + '"' : s);
  return quoted.join(',').toLatin1();
}

// Ties the shared fixture to this form through the window class, the address of its global
// variable and the form's id. The roll-forward fixture further down derives from this one.
class IntFilesTest : public formtest::FormFilesTest<TfvINT, &fvINT, fi1099INT> {
 protected:
};

TEST_F(IntFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  // One return is stored beforehand as a witness. After each failed import the count must still be
  // 1 and the name still KEPT, which shows that nothing was added and nothing was replaced.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;  // empty: the file is not an import file of this form
    // Line number expected in the message, counted from 1. The value 0 marks a file refused as a
    // whole, and it is this number, not an empty error text, that selects the check in the loop.
    int record;
  };
  const QByteArray good = IntLine();
  const Case cases[] = {
      {"36 columns on line 1", ImportLines({IntLine().left(IntLine().lastIndexOf(','))}), "", 0},
      {"38 columns on line 1", ImportLines({IntLine() + ","}), "", 0},
      {"38 columns on line 3", ImportLines({good, good, IntLine() + ","}), "Bad schema", 3},
      {"TIN type in lower case", ImportLines({good, IntLine({{10, "ssn"}})}),
       "Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)", 2},
      {"N/A with a TIN", ImportLines({IntLine({{10, "N/A"}})}),
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"", 1},
      {"EIN with eight digits", ImportLines({good, good, IntLine({{10, "EIN"}, {11, "12345678"}})}),
       "TIN Type \"EIN\" cannot be used with TIN \"12345678\"", 3},
      {"an empty amount in box 8", ImportLines({good, IntLine({{24, ""}})}), "", 2},
      {"a thousands separator in box 1", ImportLines({IntLine({{17, "1,200.00"}})}),
       "'1,200.00' is not a valid floating point value", 1},
      {"a letter in the second state's tax", ImportLines({good, good, good, IntLine({{33, "1O"}})}),
       "", 4},
  };
  // One window serves all the cases, so state left behind by a failed import would disturb the
  // next one.
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("int.txt", c.bytes);
    ChooseFile(path);
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    if (c.record == 0) {
      // A fatal failure inside a helper only leaves that helper. The wrapper ends the test too, so
      // later cases don't run on from a broken state.
      ASSERT_NO_FATAL_FAILURE(ExpectNotAnImportFile(path, "1099-INT"));
    } else {
      ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, c.record));
    }
    // The flag has to be down again after an import that stopped on an error, not just after a
    // successful one.
    EXPECT_FALSE(w->Importing);
    ASSERT_EQ(ReturnCount(), 1);
    w->txForm->first();
    EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "KEPT");
    // Each case starts with an empty script, so that no answer is carried over. Accepting notices
    // is switched on again after the clear, and the order of the two calls matters if clearing
    // resets it.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(IntFilesTest, EveryColumnLandsInItsField) {
  // Nearly every column has a value of its own, so two swapped columns would show. Column 16 holds
  // a lower-case x on purpose: it must not count as a set flag.
  const QMap<int, QString> cols = {
      {1, "TRUSTEE"},    {3, "SUITE 2"},      {6, "60614-2301"},   {7, "12"},
      {8, "X"},          {9, "PARIS FRANCE"}, {11, "123 45 6789"}, {12, "SMIT"},
      {13, "ACC-9"},     {14, "WI"},          {15, "X"},           {16, "x"},
      {17, "1.01"},      {18, "2.02"},        {19, "3.03"},        {20, "4.04"},
      {21, "5.05"},      {22, "6.06"},        {23, "CANADA"},      {24, "8.08"},
      {25, "9.09"},      {26, "10.1"},        {27, "-11.11"},      {28, "13.13"},
      {29, "912828XY1"}, {30, "WI"},          {31, "15.5"},        {32, "MN"},
      {33, "17.25"},     {34, "X"},           {35, "a@b.example"}, {36, "ABC"}};
  // The last column is the client id. The first line belongs to ABC and the second to XYZ, so one
  // return out of two lines is expected.
  const QString path = Write(
      "int.txt", ImportLines({IntLine(cols),
                              IntLine({{6, "6061"}, {11, "111111111"}, {14, "TX"}, {36, "XYZ"}})}));
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(path);
  // The file carries client ids: the filter dialog, then the count of the client's lines.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  // The count is taken after the client filter: the file has two lines, but the question must
  // speak of 1 record.
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([w] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  // Some texts change on the way in: 60614-2301 is split into Zip 60614 and ZipExt 2301, and the
  // TIN 123 45 6789 loses its spaces.
  const Values texts = {{"Name1", "JOHN SMITH"}, {"Name2", "TRUSTEE"},
                        {"Street", "1 MAIN ST"}, {"Street2", "SUITE 2"},
                        {"City", "SPRINGFIELD"}, {"State", "IL"},
                        {"Zip", "60614"},        {"ZipExt", "2301"},
                        {"DeliveryPoint", "12"}, {"Street3", "PARIS FRANCE"},
                        {"TINType", "SSN"},      {"TIN", "123456789"},
                        {"NameControl", "SMIT"}, {"Account", "ACC-9"},
                        {"CFSP", "WI"},          {"ForeignCountry", "CANADA"},
                        {"CUSIP", "912828XY1"},  {"State1", "WI"},
                        {"State2", "MN"},        {"Email", "a@b.example"},
                        {"Apartment", ""},       {"Id", "ABC"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  // Amounts are compared as text with two decimals, so 10.1 in the file is expected as 10.10 and
  // 15.5 as 15.50. The negative bond premium must keep its sign.
  const Values amounts = {{"InterestIncome", "1.01"},
                          {"Early", "2.02"},
                          {"InterestOnBonds", "3.03"},
                          {"Federal", "4.04"},
                          {"Investment", "5.05"},
                          {"ForeignTax", "6.06"},
                          {"TaxExempt", "8.08"},
                          {"PrivateActivity", "9.09"},
                          {"MarketDiscount", "10.10"},
                          {"BondPremium", "-11.11"},
                          {"BondPremiumOnExemptBond", "13.13"},
                          {"State1Tax", "15.50"},
                          {"State2Tax", "17.25"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  for (const char* f : {"Foreign", "SecondTINNotice", "Printed", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"FATCA", "CorrectedG", "CorrectedC", "Void"})  // only "X" is true
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
}

// --- roll forward

class IntRollForwardTest : public IntFilesTest {
 protected:
  // Builds a prior-year database with one return for the roll forward to read. The base SetUp runs
  // first because the temporary folder and the settings used here come from the shared fixture. If
  // an ASSERT fails in here, GoogleTest does not run the test body.
  void SetUp() override {
    IntFilesTest::SetUp();
    const QString path = dir.file("2014DATA/VO2014.ABS");
    // The folder has to exist before the database file can be created in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T006", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T006ABC");
    t.open();
    t.append();
    // The fields checked later get values that differ from blank, zero and false, so a field that
    // is carried over can be told from one that is reset.
    formtest::SetFields(t, {{"Id", "ABC"},
                            {"TINType", "SSN"},
                            {"TIN", "111223333"},
                            {"Name1", "CARRIED"},
                            {"Street", "1 MAIN ST"},
                            {"CFSP", "WI"},
                            {"Account", "A-7"},
                            {"SecondTINNotice", true},
                            {"FATCA", true},
                            {"Printed", true},
                            {"InterestIncome", "100"},
                            {"BondPremiumOnExemptBond", "7"},
                            {"ForeignCountry", "CANADA"},
                            {"CUSIP", "912828XY1"},
                            {"State1", "WI"},
                            {"State1Tax", "4"},
                            {"State2", "MN"},
                            {"Notes", "a note"}});
    t.post();
    t.close();
    // The prior-year file is closed before its path goes into the settings, so the roll forward
    // does not meet a connection still open from here.
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

TEST_F(IntRollForwardTest, StatesAlwaysComeAlongAndBox13AndFatcaNever) {
  struct Case {
    const char* what;
    bool initialize;
    Values expected;
  };
  // Only the treatment of the yearly values depends on the choice: interest of 100 becomes 0.00 or
  // stays 100.00, and state tax of 4 becomes 0.00 or stays 4.00. The 7 in box 13 and the FATCA
  // mark are dropped both times, while the name, the second TIN notice and the state stay both
  // times.
  const Case cases[] = {
      {"initialized for the new year (the default)",
       true,
       {{"Name1", "CARRIED"},
        {"Account", "A-7"},
        {"CFSP", "WI"},
        {"SecondTINNotice", true},
        {"State1", "WI"},
        {"State2", "MN"},
        {"FATCA", false},
        {"Printed", false},
        {"InterestIncome", "0.00"},
        {"BondPremiumOnExemptBond", "0.00"},
        {"State1Tax", "0.00"},
        {"ForeignCountry", ""},
        {"CUSIP", ""},
        {"Notes", "a note"}}},
      {"last year's values",
       false,
       {{"Name1", "CARRIED"},
        {"SecondTINNotice", true},
        {"State1", "WI"},
        {"FATCA", false},
        {"Printed", true},
        {"InterestIncome", "100.00"},
        {"BondPremiumOnExemptBond", "0.00"},
        {"State1Tax", "4.00"},
        {"ForeignCountry", "CANADA"},
        {"CUSIP", "912828XY1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TfvINT* w = OpenWindow();
    ASSERT_TRUE(w);
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          // The cast is unchecked and relies on the class name given to answerDialog below; the
          // two must be changed together.
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          EXPECT_TRUE(dlg.chZeroNumerics->isChecked());
          dlg.chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([w] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    for (const auto& [column, value] : c.expected) {
      const fvdb::Field& f = t.fieldByName(column);
      // The type of the expected value picks the flag comparison and the type of the field picks
      // the amount comparison; the rest is compared as text. An amount must therefore be written
      // with two decimals in the table above.
      if (value.typeId() == QMetaType::Bool)
        EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
      else if (f.dataType() == fvdb::FieldType::Currency)
        EXPECT_EQ(f.asCurrency().toFixed(2), value.toString()) << column.toStdString();
      else
        EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
    }
    // The rolled-forward return is removed so that the next case again starts empty and can expect
    // exactly one record.
    t.emptyTable();
    script.clear();
    script.setAcceptNotices(true);
    CloseWindow();
  }
}

// --- backup and restore

TEST_F(IntFilesTest, BackupThenRestoreGivesBackEveryBoxOfTheForm) {
  // Each amount is different, so a box restored into the wrong field is noticed. The same list is
  // used to store the return and to check it afterwards.
  const Values full = {{"TINType", "EIN"},
                       {"TIN", "111223333"},
                       {"Name1", "FIRST"},
                       {"Street", "1 MAIN ST"},
                       {"City", "SPRINGFIELD"},
                       {"State", "IL"},
                       {"Zip", "62701"},
                       {"CFSP", "WI"},
                       {"SecondTINNotice", true},
                       {"FATCA", true},
                       {"InterestIncome", "1.01"},
                       {"Early", "2.02"},
                       {"InterestOnBonds", "3.03"},
                       {"Federal", "4.04"},
                       {"Investment", "5.05"},
                       {"ForeignTax", "6.06"},
                       {"ForeignCountry", "CANADA"},
                       {"TaxExempt", "8.08"},
                       {"PrivateActivity", "9.09"},
                       {"MarketDiscount", "10.10"},
                       {"BondPremium", "11.11"},
                       {"BondPremiumOnExemptBond", "13.13"},
                       {"CUSIP", "912828XY1"},
                       {"State1", "WI"},
                       {"State1Tax", "15.50"},
                       {"State2", "MN"},
                       {"State2Tax", "17.25"}};
  AddReturns({full, {{"TINType", "SSN"}, {"TIN", "444556666"}, {"Name1", "SECOND"}}});
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-INT.006", file));

  // Added after the backup was made, so it exists only in the table. Restoring must replace the
  // returns and not merge them: three before, two after.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "777889999"}, {"Name1", "THIRD"}}});
  // The return was added without going through the window, so its open table is read again before
  // the restore.
  w->txForm->refresh();
  ASSERT_NO_FATAL_FAILURE(
      Restore(w, file, {"contains 2 return(s).", "erase the existing returns"}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_FALSE(t.locate("Name1", {"THIRD"}));
  // This search also places the table on FIRST, and the loop below reads from that record. It must
  // stay the last move before the loop.
  ASSERT_TRUE(t.locate("Name1", {"FIRST"}));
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

// --- print and mail

TEST_F(IntFilesTest, PrintAndMailNamesThePayersRoutingNumber) {
  SetClient({{"RTN", "021000021"}});
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "FIRST"},
               {"Street", "1 MAIN ST"},
               {"InterestIncome", "12.50"},
               {"CUSIP", "912828XY1"}}});
  TfvINT* w = OpenWindow();
  ASSERT_TRUE(w);
  QByteArray file;
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "006_*.txt", file));
  const QList<QByteArray> lines = file.split('\n');
  ASSERT_GE(lines.size(), 2);
  // Trimming removes a carriage return at the line end. The plain split knows nothing of quotes,
  // so the test data must not contain a comma within a value, or the row would no longer match the
  // header in size.
  const QList<QByteArray> header = lines.at(0).trimmed().split(',');
  const QList<QByteArray> row = lines.at(1).trimmed().split(',');
  ASSERT_EQ(header.size(), row.size());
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
                                    "SecondTINNotice",
                                    "FATCA",
                                    "InterestIncome",
                                    "Early",
                                    "InterestOnBonds",
                                    "Federal",
                                    "Investment",
                                    "ForeignTax",
                                    "ForeignCountry",
                                    "TaxExempt",
                                    "PrivateActivity",
                                    "MarketDiscount",
                                    "BondPremium",
                                    "BondPremiumOnExemptBond",
                                    "CUSIP",
                                    "State1",
                                    "PayerState1Number",
                                    "State1Tax",
                                    "State2",
                                    "PayerState2Number",
                                    "State2Tax"};
  // Guards the subtraction in the next check. The 35 names must be the last columns, in this
  // order: with a header of 50 columns the comparison would start at index 15. Columns in front of
  // them are left open.
  ASSERT_GE(header.size(), fields.size());
  EXPECT_EQ(header.mid(header.size() - fields.size()), fields);
  const int rtn = header.indexOf("PayerRTN");
  ASSERT_GE(rtn, 0);
  EXPECT_EQ(header.at(rtn - 1), "FilerTaxpayerID");
  // The leading zero must survive, so the number has to travel as text.
  EXPECT_EQ(row.at(rtn), "021000021");
  EXPECT_EQ(row.at(header.indexOf("InterestIncome")), "12.50");
  EXPECT_EQ(row.at(header.indexOf("CUSIP")), "912828XY1");
}

}  // namespace
}  // namespace intfilestest
