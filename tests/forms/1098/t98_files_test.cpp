// Tests of the 1098 window's files in: the text import's 33 columns (occupancy dates of the
// reporting year, the apartment, shares and percentage, the seven amounts added on roll-up) and
// its bad lines, and the roll forward (only owners to the end of last year, the period set anew,
// the mortgage insurance found in the first description line, the description box left out).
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
#include "forms/1098/fmT98.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_files_fixture.h"

namespace t98filestest {
namespace {

using formtest::ImportLines;
using formtest::Values;

// A 1098 import line: 33 columns, changed where given (column -> text).
QByteArray T98Line(const QMap<int, QString>& changes = {}) {
  // Columns count from 0, so the keys in changes must lie between 0 and 32. Defaults go in first
  // and changes last, which lets a test blank or replace any of them. Columns without a default,
  // such as 15 and 16 for the occupancy dates, stay empty.
  QStringList v;
  for (int i = 0; i < 33; ++i) v << QString();
  v[0] = "JANE OWNER";
  v[2] = "1 PARK AVE";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[11] = "SSN";
  v[12] = "123456789";
  for (int i = 23; i <= 29; ++i) v[i] = "0";
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // Only a value with a comma gets quotes, so that it stays one column. A quote inside a value is
  // not doubled, so changes must not contain one.
  for (const QString& s : v) quoted << (s.contains(',') ? '"' + s + '"' : s);
  return quoted.join(',').toLatin1();
}

// Binds the shared file fixture to the 1098 window; the roll-forward fixture below builds on it.
class T98FilesTest : public formtest::FormFilesTest<TfvT98, &fvT98, fi1098> {
 protected:
  // Imports the lines (no client ids) with append (0) or roll-up (1).
  void Import(TfvT98* w, const QByteArray& bytes, int choice) {
    // The file choice and both answers are set before the click, because the import asks for them
    // while the click is still running.
    ChooseFile(Write("t98.txt", bytes));
    script.answer(fvui::DialogResult::Yes, "record(s).");
    script.answerDialog(
        QDialog::Accepted,
        [choice](QDialog& d) {
          // The cast is unchecked, so this handler must only receive a TfmTwoPass. A choice of 1
          // ticks roll-up; every other value ticks append.
          auto& two = static_cast<TfmTwoPass&>(d);
          (choice == 1 ? two.rbRollup : two.rbAppend)->setChecked(true);
        },
        "TfmTwoPass");
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
  }
};

// Each case imports a file with one bad line into a table that already holds one return. The count
// must still be 1 afterwards, so even a good line ahead of the bad one is not written: the import
// is all or nothing.
TEST_F(T98FilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;
    int record;
  };
  const QByteArray good = T98Line();
  // The dates sit at the edges of 2015: "123114" is read as 12/31/2014, one day early, and
  // "01012016" as 01/01/2016, one day late, which covers years of two and four digits. In the
  // reversed period both dates lie inside 2015, so only their order is wrong. The shares text "1O"
  // ends in a letter, not a zero.
  const Case cases[] = {
      {"34 columns", ImportLines({good, T98Line() + ","}), "Bad schema", 2},
      {"occupied from last year", ImportLines({T98Line({{15, "123114"}})}),
       "Date occupied, 12/31/2014, is not in the 2015 calendar year.", 1},
      {"occupied into next year", ImportLines({good, T98Line({{16, "01012016"}})}),
       "Date occupied, 01/01/2016, is not in the 2015 calendar year.", 2},
      {"to before from", ImportLines({T98Line({{15, "070115"}, {16, "063015"}})}),
       "Occupancy period 07/01/2015 to 06/30/2015?", 1},
      {"a from date that is no date", ImportLines({T98Line({{15, "0701"}})}), "", 1},
      {"shares that are no number", ImportLines({good, T98Line({{17, "1O"}})}),
       "'1O' is not a valid floating point value", 2},
      {"a percentage that is no number", ImportLines({T98Line({{18, "HALF"}})}),
       "'HALF' is not a valid floating point value", 1},
  };
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseFile(Write("t98.txt", c.bytes));
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    // A fatal failure inside a helper only leaves the helper. The wrapper ends the test as well,
    // so later cases do not run on a broken state.
    ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, c.record));
    ASSERT_EQ(ReturnCount(), 1);
    script.clear();
    script.setAcceptNotices(true);
  }
}

// The first two lines carry the same TIN, once typed with spaces, and merge into one return; the
// third has its own, so three lines give two records. On the merge the apartment, shares and first
// description stay as the first line had them, the email comes from the later line, and the seven
// amounts are added.
TEST_F(T98FilesTest, ColumnsLandInTheirFieldsAndRollUpAddsTheSevenAmounts) {
  const QByteArray first = T98Line({{1, "CO-BORROWER"},
                                    {10, "4B"},
                                    {12, "123 45 6789"},
                                    {13, "OWNE"},
                                    {14, "LOAN-1"},
                                    {16, "06302015"},
                                    {17, "12.5"},
                                    {18, "50"},
                                    {19, "UNIT 4B"},
                                    {22, "LINE 4"},
                                    {23, "100.10"},
                                    {24, "2"},
                                    {25, "3"},
                                    {26, "4"},
                                    {27, "5"},
                                    {28, "6"},
                                    {29, "7"},
                                    {31, "a@b.example"}});
  const QByteArray second = T98Line({{10, "9Z"},
                                     {17, "99"},
                                     {19, "OTHER"},
                                     {23, "0.90"},
                                     {24, "1"},
                                     {25, "1"},
                                     {26, "1"},
                                     {27, "1"},
                                     {28, "1"},
                                     {29, "1"},
                                     {31, "new@b.example"}});
  const QByteArray other = T98Line({{12, "222333444"}});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  Import(w, ImportLines({first, second, other}), 1);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  // Finding the row by its digits alone shows that the spaces in "123 45 6789" were dropped. It
  // also makes this return the current row, which the field reads below depend on.
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values texts = {{"Name2", "CO-BORROWER"},  {"Apartment", "4B"},  {"NameControl", "OWNE"},
                        {"Account", "LOAN-1"},     {"Desc1", "UNIT 4B"}, {"Desc4", "LINE 4"},
                        {"Email", "new@b.example"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  // Column 15 was empty while 16 held 06302015, so a missing from date is filled in by itself and
  // the given end date is kept.
  EXPECT_EQ(t.fieldByName("OwnedFrom").asDate(), QDate(2015, 1, 1));
  EXPECT_EQ(t.fieldByName("OwnedTo").asDate(), QDate(2015, 6, 30));
  EXPECT_DOUBLE_EQ(t.fieldByName("TotalShares").asFloat(), 12.5);
  EXPECT_DOUBLE_EQ(t.fieldByName("MntPaidPct").asFloat(), 50.0);
  // Columns 23 to 29 in their order, each the sum of both lines: 100.10 + 0.90 = 101.00 for
  // Interest, 2 + 1 = 3.00 for PointsPaid, up to 7 + 1 = 8.00 for CapitalReserve. The amounts all
  // differ, so two swapped columns would show.
  const Values sums = {{"Interest", "101.00"},    {"PointsPaid", "3.00"}, {"Refund", "4.00"},
                       {"Insurance", "5.00"},     {"RETax", "6.00"},      {"Amortization", "7.00"},
                       {"CapitalReserve", "8.00"}};
  for (const auto& [column, value] : sums)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  // A line without occupancy dates, shares or percentage: the whole year at 100 %.
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_EQ(t.fieldByName("OwnedFrom").asDate(), QDate(2015, 1, 1));
  EXPECT_EQ(t.fieldByName("OwnedTo").asDate(), QDate(2015, 12, 31));
  EXPECT_DOUBLE_EQ(t.fieldByName("MntPaidPct").asFloat(), 100.0);
  EXPECT_DOUBLE_EQ(t.fieldByName("TotalShares").asFloat(), 0.0);
}

// Writes a 2014 database with two owners before each test and points the settings to it, so that a
// roll forward into 2015 has something to read.
class T98RollForwardTest : public T98FilesTest {
 protected:
  void SetUp() override {
    T98FilesTest::SetUp();
    const QString path = dir.file("2014DATA/VO2014.ABS");
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T003", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T003ABC");
    t.open();
    // The owners differ in the end of their period: 12/31/2014 reaches the end of last year and is
    // carried over, 6/30/2014 is not. The first row's Insurance of 3 differs from the 1,234.56 in
    // Desc1, so the result tells which of the two was used.
    const Values rows[] = {{{"TIN", "111223333"},
                            {"Name1", "STAYED ALL YEAR"},
                            {"OwnedFrom", QDate(2014, 1, 1)},
                            {"OwnedTo", QDate(2014, 12, 31)},
                            {"TotalShares", 12.5},
                            {"MntPaidPct", 100.0},
                            {"Account", "A-7"},
                            {"Interest", "100"},
                            {"RETax", "20"},
                            {"Insurance", "3"},
                            {"Desc1", "MIP $1,234.56"},
                            {"Desc2", "UNIT 4B"}},
                           {{"TIN", "444555666"},
                            {"Name1", "SOLD IN JUNE"},
                            {"OwnedFrom", QDate(2014, 1, 1)},
                            {"OwnedTo", QDate(2014, 6, 30)}}};
    for (const Values& r : rows) {
      t.append();
      formtest::SetFields(t, r);
      formtest::SetFields(t, {{"Id", "ABC"}, {"TINType", "SSN"}, {"Street", "1 PARK AVE"}});
      t.post();
    }
    // The table is closed and the connection dropped before the settings name the file, so the
    // roll forward opens it on its own.
    t.close();
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

TEST_F(T98RollForwardTest, OwnersToTheEndOfLastYearComeWithTheirInsuranceFromBox5) {
  struct Case {
    const char* what;
    bool initialize, eraseDescriptions;
    Values expected;
  };
  // From the first description line "MIP $1,234.56" the amount moves to Insurance as 1234.56 and
  // the line is emptied. Initializing sets the amount to 0.00 but still empties the line. With the
  // descriptions left out there is no text to find it in, so Insurance is 0.00 and not the 3
  // stored last year.
  const Case cases[] = {
      {"initialized for the new year (the default)",
       true,
       false,
       {{"Interest", "0.00"}, {"Insurance", "0.00"}, {"Desc1", ""}, {"Desc2", "UNIT 4B"}}},
      {"last year's amounts: the insurance comes from the description",
       false,
       false,
       {{"Interest", "100.00"},
        {"RETax", "20.00"},
        {"Insurance", "1234.56"},
        {"Desc1", ""},
        {"Desc2", "UNIT 4B"}}},
      {"without the description box: no insurance is found",
       false,
       true,
       {{"Interest", "100.00"}, {"Insurance", "0.00"}, {"Desc1", ""}, {"Desc2", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TfvT98* w = OpenWindow();
    ASSERT_TRUE(w);
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          // The defaults are checked before they are changed. The second case unticks
          // chZeroNumerics and the third expects it ticked again, so a choice must not carry over
          // to the next dialog.
          EXPECT_TRUE(dlg.chZeroNumerics->isChecked());
          EXPECT_TRUE(dlg.chErase1098Box4->isEnabled());
          EXPECT_FALSE(dlg.chErase1098Box4->isChecked());
          dlg.chZeroNumerics->setChecked(c.initialize);
          dlg.chErase1098Box4->setChecked(c.eraseDescriptions);
        },
        "TfvRollForwardDlg");
    Run([w] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);  // the owner who sold in June is left behind
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "STAYED ALL YEAR");
    EXPECT_EQ(t.fieldByName("Account").asString(), "A-7");
    EXPECT_DOUBLE_EQ(t.fieldByName("TotalShares").asFloat(), 12.5);
    EXPECT_EQ(t.fieldByName("OwnedFrom").asDate(), QDate(2015, 1, 1));
    EXPECT_EQ(t.fieldByName("OwnedTo").asDate(), QDate(2015, 12, 31));
    for (const auto& [column, value] : c.expected) {
      const fvdb::Field& f = t.fieldByName(column);
      // Amounts compare as text with two decimals, so the expected "0.00" matches a zero amount;
      // other columns compare by their plain text.
      if (f.dataType() == fvdb::FieldType::Currency)
        EXPECT_EQ(f.asCurrency().toFixed(2), value.toString()) << column.toStdString();
      else
        EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
    }
    // Emptied before the window closes, so the next case again finds exactly one return.
    t.emptyTable();
    script.clear();
    script.setAcceptNotices(true);
    CloseWindow();
  }
}

}  // namespace
}  // namespace t98filestest

namespace t98backuptest {
namespace {

using formtest::Values;

class T98BackupTest : public formtest::FormFilesTest<TfvT98, &fvT98, fi1098> {
 protected:
};

// The backup file's 52 columns in the order of the form's field list (typed from the form's
// file layout), and a restore that gives back the shareholder's shares, period and percentage.
TEST_F(T98BackupTest, BackupKeepsTheFormsColumnOrderAndRestoresTheShareholder) {
  // The period starts on July 1, so a restore that filled in the whole year instead of reading the
  // file would be noticed.
  const Values full = {{"TINType", "SSN"},
                       {"TIN", "111223333"},
                       {"Name1", "FIRST"},
                       {"Street", "1 PARK AVE"},
                       {"Apartment", "4B"},
                       {"City", "SPRINGFIELD"},
                       {"State", "IL"},
                       {"Zip", "62701"},
                       {"TotalShares", 12.5},
                       {"MntPaidPct", 100.0},
                       {"OwnedFrom", QDate(2015, 7, 1)},
                       {"OwnedTo", QDate(2015, 12, 31)},
                       {"Interest", "504.11"},
                       {"Insurance", "7.00"},
                       {"RETax", "100.82"},
                       {"Desc1", "UNIT 4B"}};
  formtest::AddReturnsTo("T003", {full});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  // A SilentAbort thrown out of the click is swallowed and the test goes on either way; opening
  // the file below shows whether the backup was written.
  try {
    w->muMainFileBackupClick();
  } catch (const fvui::SilentAbort&) {
  }
  const QString file = QDir(folder).filePath("FV2015_ABC_1098.003");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray header = f.readLine().trimmed();
  f.close();
  // Compared as one string, so an added, missing or moved column fails the test. INSURANCE stands
  // at the very end, away from the other amounts, and has to stay there.
  const QByteArray expected =
      "NAME1,APARTMENT,OWNEDFROM,OWNEDTO,TIN,ACCOUNT,VOID,MAG,SUMMARY,PRINTED,ID,CORRECTEDG,"
      "CORRECTEDC,FOREIGN,TINTYPE,NAME2,NAMECONTROL,STREET,STREET2,STREET3,CITY,STATE,ZIP,ZIPEXT,"
      "DELIVERYPOINT,TOTALSHARES,MNTPAIDPCT,INTEREST,POINTSPAID,REFUND,RETAX,AMORTIZATION,DESC1,"
      "DESC2,DESC3,DESC4,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,CAPITALRESERVE,"
      "BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,RGUID,CREATEDAY,UPDATEDAY,B1DATE,B2DATE,"
      "INSURANCE";
  EXPECT_EQ(header, expected);

  // Clears the return that was backed up, so that the values read at the end can only come from
  // the file.
  w->txForm->emptyTable();
  w->txForm->refresh();
  ChooseFile(file);
  script.answer(fvui::DialogResult::Yes, "contains 1 return(s).");
  try {
    w->muMainFileRestoreClick();
  } catch (const fvui::SilentAbort&) {
  }
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  EXPECT_DOUBLE_EQ(t.fieldByName("TotalShares").asFloat(), 12.5);
  EXPECT_DOUBLE_EQ(t.fieldByName("MntPaidPct").asFloat(), 100.0);
  EXPECT_EQ(t.fieldByName("OwnedFrom").asDate(), QDate(2015, 7, 1));
  EXPECT_EQ(t.fieldByName("OwnedTo").asDate(), QDate(2015, 12, 31));
  EXPECT_EQ(t.fieldByName("Apartment").asString(), "4B");
  EXPECT_EQ(t.fieldByName("Desc1").asString(), "UNIT 4B");
  // Compares Currency with Currency, so "7.00" only has to parse to the same amount.
  for (const char* c : {"Interest", "Insurance", "RETax"})
    EXPECT_EQ(t.fieldByName(c).asCurrency(), *fvdb::Currency::parse(full.at(c).toString())) << c;
}

}  // namespace
}  // namespace t98backuptest
