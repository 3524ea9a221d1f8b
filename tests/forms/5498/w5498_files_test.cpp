// Tests of the 5498 window's files in and out: bad lines of the ASCII text import (the RMD date
// and the postponed year among them) reported with their line number and nothing written, the
// date field rewritten from six or eight characters, the CFSP field kept only for a program
// state, a backup restored over other returns giving back every box of the form, and the roll
// forward of last year's returns with and without "Initialize for a new calendar year.".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QRadioButton>

#include "core/schema/Schema.h"
#include "forms/5498/fm5498.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w5498filestest {
namespace {

using formtest::Values;

// A 5498 import line: 41 columns, changed where given (column -> text, 0-based).
QByteArray Line5498(const QMap<int, QString>& changes = {}) {
  // Starts from 41 blank columns so that an index in a change map means the same column in each
  // line the tests build. The identity columns then describe one SSN payee in Denver, which is
  // enough for the line to count as good when nothing is changed.
  QStringList v;
  for (int i = 0; i < 41; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "DENVER";
  v[5] = "CO";
  v[6] = "80201";
  v[10] = "SSN";
  v[11] = "123456789";
  // These are the amount columns. They hold a zero rather than a blank, so a test that changes one
  // amount leaves the others as valid numbers.
  for (int i : {15, 16, 17, 18, 19, 20, 25, 26, 27, 30, 31, 34, 36}) v[i] = "0";
  // Changes go in last and therefore win over the defaults. Keys must lie between 0 and 40,
  // because the list is indexed directly and does not grow.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  // The values are joined without quoting, so a change that contains a comma would push the later
  // columns one place to the right.
  return v.join(',').toLatin1();
}

// Puts a CRLF after each line, the last one included, so the record number in an error message is
// the 1-based position in this list.
QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray out;
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}

// Fixture for the file commands of the window. Those commands open their dialogs and prompts while
// they run, so a test first queues the answers on the script, then runs the command, then calls
// verify and looks at the table.
class W5498FilesTest : public formtest::FormWindowTest<Tfv5498, &fv5498, fi5498> {
 protected:
  // Queues the answer for the next file dialog and must be called before the command that opens
  // it. The backup test passes a folder here instead of a file.
  void ChooseFile(const QString& path) {
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  // Truncates, because a test may write the same name again with shorter content. The bytes are
  // complete on disk when the path is returned, since the local QFile closes as it goes out of
  // scope. The open is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }
  // Runs a menu command and absorbs the SilentAbort with which it may end, so the test can go on
  // to check what the command left behind. Other exceptions pass through and fail the test.
  template <class F>
  void Run(F&& command) {
    try {
      command();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // Drives a text import that is expected to succeed, accepting the import dialogs with their
  // settings untouched. The count is part of the prompt text to be matched, so an import that read
  // a different number of lines would not get its Yes.
  void Import(Tfv5498* w, const QString& path, int count) {
    ChooseFile(path);
    script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
    script.answer(fvui::DialogResult::Yes, "contains " + QString::number(count) + " record(s).");
    script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
  }
};

// The return added first is the reference for "nothing written": the count must still be 1 after
// each failed import, which shows both that no line was posted and that the existing return was
// left alone.
TEST_F(W5498FilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  // The error is the bare message without its "Error: " label, and the record is the 1-based
  // number of the bad line.
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;
    int record;
  };
  // Good lines put ahead of a bad one serve two checks: the reported number has to be that of the
  // bad line, and the good lines must not stay in the table. With two good lines in front, the
  // postponed year case expects record 3.
  const QByteArray good = Line5498();
  // The date cases show when the rewriting happens. Six characters are split and given a century,
  // so "123215" is reported as 12/32/2015, while the seven characters of "1231215" appear in the
  // message exactly as typed.
  const Case cases[] = {
      {"month 13 in the RMD date", Lines({good, Line5498({{29, "13/45/2015"}})}),
       "Bad RMD Date: 13/45/2015", 2},
      {"six characters that make no date", Lines({Line5498({{29, "123215"}})}),
       "Bad RMD Date: 12/32/2015", 1},
      {"seven characters are not rewritten", Lines({Line5498({{29, "1231215"}})}),
       "Bad RMD Date: 1231215", 1},
      {"a postponed year with the letter O", Lines({good, good, Line5498({{32, "2O14"}})}),
       "Bad postponed contribution year: 2O14", 3},
      {"a letter in the fair market value", Lines({Line5498({{19, "1O0"}})}),
       "'1O0' is not a valid floating point value", 1},
      {"the TIN of an N/A type", Lines({Line5498({{10, "N/A"}})}),
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"", 1},
  };
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  // One window serves all the cases, so a failed import must also leave it able to run the next
  // one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("l.txt", c.bytes);
    ChooseFile(path);
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().caption, "Import failed!");
    const QString text = script.texts().last();
    // The carriage returns on both sides make the error fill its whole line of the message. The
    // same holds for the record number at the end, where "Record: 1" cannot be mistaken for the
    // tail of a longer number.
    EXPECT_TRUE(text.contains("\rError: " + c.error + "\r")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\rRecord: " + QString::number(c.record))) << text.toStdString();
    ASSERT_EQ(ReturnCount(), 1);
    // Cleared only after the checks above have read the last prompt. Accepting notices is then
    // switched on again, because no answer is queued here for the failure notice of the next case.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(W5498FilesTest, TheRmdDateIsRewrittenAndTheColumnsLandInTheirFields) {
  // The amounts all differ, so two columns landing in each other's fields would show. Columns 23
  // and 24 stay blank, which leaves two of the IRA flags to be expected false below.
  const QMap<int, QString> all = {
      {14, "CO"},    {15, "1.01"},  {16, "2.02"}, {17, "3.03"},        {18, "4.04"},
      {19, "5.05"},  {20, "6.06"},  {21, "X"},    {22, "X"},           {25, "8.08"},
      {26, "9.09"},  {27, "10.10"}, {28, "X"},    {29, "123115"},      {30, "12.12"},
      {31, "13.13"}, {32, "2014"},  {33, "FD"},   {34, "14.14"},       {35, "QR"},
      {36, "15.15"}, {37, "AB"},    {38, "X"},    {39, "a@b.example"}, {40, "ABC"}};
  // The three lines have different TINs, by which the checks find them again. Their date columns
  // have six, eight and nine characters, to cover both rewritten lengths and one that is left
  // alone.
  const QString path = Write(
      "l.txt", Lines({Line5498(all),
                      Line5498({{11, "111111111"}, {14, "TX"}, {29, "12312015"}, {40, "ABC"}}),
                      Line5498({{11, "222222222"}, {29, "01/5/2016"}, {40, "ABC"}})}));
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  Import(w, path, 3);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values texts = {{"CFSP", "CO"},   {"Box13b", "2014"}, {"Box13c", "FD"},
                        {"Box14b", "QR"}, {"Box15b", "AB"},   {"Email", "a@b.example"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  // Amounts are compared as text with two decimals, so each expected value has to be written with
  // both of them.
  const Values amounts = {
      {"IRA", "1.01"},     {"Rollover", "2.02"},   {"RothIRAConversion", "3.03"},
      {"Rechar", "4.04"},  {"FairMarket", "5.05"}, {"LifeInsurance", "6.06"},
      {"SEP", "8.08"},     {"SIMPLE", "9.09"},     {"RothIRA", "10.10"},
      {"Box12b", "12.12"}, {"Box13a", "13.13"},    {"Box14a", "14.14"},
      {"Box15a", "15.15"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  for (const char* f : {"IRAInd", "SEPInd", "RMDInd", "Printed"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"SIMPLEInd", "RothIRAInd"}) EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_EQ(t.fieldByName("Box12a").asDate(), QDate(2015, 12, 31));
  // Eight characters give the same date; a state outside the program leaves CFSP empty.
  ASSERT_TRUE(t.locate("TIN", {"111111111"}));
  EXPECT_EQ(t.fieldByName("Box12a").asDate(), QDate(2015, 12, 31));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
  // Any other length is taken as it stands.
  ASSERT_TRUE(t.locate("TIN", {"222222222"}));
  EXPECT_EQ(t.fieldByName("Box12a").asDate(), QDate(2016, 1, 5));
}

// Roll-up: two lines of one TIN make one return whose amounts are summed; the RMD date, the
// codes and the CFSP state are those of the first line.
TEST_F(W5498FilesTest, RollUpSumsTheAmountsAndKeepsTheFirstLinesDateAndCodes) {
  // Both lines keep the default TIN, and that is what makes them one return.
  const QByteArray first = Line5498({{14, "CO"},
                                     {15, "1.00"},
                                     {19, "100.00"},
                                     {29, "123115"},
                                     {31, "10.00"},
                                     {32, "2014"},
                                     {33, "FD"},
                                     {36, "5.00"}});
  // Each code and the date differ from the first line, so a value taken from the wrong line cannot
  // pass. The amounts are there to be added: 1.00 + 2.00 gives the 3.00 expected in IRA, and 5.00
  // + 7.00 the 12.00 in Box15a.
  const QByteArray second = Line5498({{14, "AZ"},
                                      {15, "2.00"},
                                      {19, "200.00"},
                                      {29, "010116"},
                                      {31, "20.00"},
                                      {32, "2013"},
                                      {33, "XY"},
                                      {36, "7.00"}});
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(Write("l.txt", Lines({first, second})));
  script.answer(fvui::DialogResult::Yes, "record(s).");
  // Roll-up has to be chosen in this dialog before it is accepted, which is why the shared Import
  // helper, which leaves the dialog as it opens, is not used here.
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmTwoPass&>(d).rbRollup->setChecked(true); },
      "TfmTwoPass");
  Run([w] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  const Values expected = {{"IRA", "3.00"},     {"FairMarket", "300.00"}, {"Box13a", "30.00"},
                           {"Box15a", "12.00"}, {"CFSP", "CO"},           {"Box13b", "2014"},
                           {"Box13c", "FD"}};
  for (const auto& [column, value] : expected) {
    const fvdb::Field& f = t.fieldByName(column);
    // The expected map mixes amounts and codes, so the type of the column decides how the value is
    // turned into text.
    EXPECT_EQ(f.dataType() == fvdb::FieldType::Currency ? f.asCurrency().toFixed(2) : f.asString(),
              value.toString())
        << column.toStdString();
  }
  EXPECT_EQ(t.fieldByName("Box12a").asDate(), QDate(2015, 12, 31));
}

TEST_F(W5498FilesTest, BackupThenRestoreGivesBackEveryBoxOfTheForm) {
  // The amounts are all different and the flags all true, so a swapped amount or a flag that was
  // not restored shows up in the comparison at the end.
  const Values full = {{"TINType", "EIN"},
                       {"TIN", "111223333"},
                       {"Name1", "FIRST"},
                       {"Street", "1 MAIN ST"},
                       {"City", "DENVER"},
                       {"State", "CO"},
                       {"Zip", "80201"},
                       {"CFSP", "CO"},
                       {"IRA", "1.01"},
                       {"Rollover", "2.02"},
                       {"RothIRAConversion", "3.03"},
                       {"Rechar", "4.04"},
                       {"FairMarket", "5.05"},
                       {"LifeInsurance", "6.06"},
                       {"IRAInd", true},
                       {"SEPInd", true},
                       {"SIMPLEInd", true},
                       {"RothIRAInd", true},
                       {"SEP", "8.08"},
                       {"SIMPLE", "9.09"},
                       {"RothIRA", "10.10"},
                       {"RMDInd", true},
                       {"Box12a", QDate(2016, 4, 1)},
                       {"Box12b", "12.12"},
                       {"Box13a", "13.13"},
                       {"Box13b", "2014"},
                       {"Box13c", "FD"},
                       {"Box14a", "14.14"},
                       {"Box14b", "QR"},
                       {"Box15a", "15.15"},
                       {"Box15b", "AB"}};
  AddReturns({full, {{"TINType", "SSN"}, {"TIN", "444556666"}, {"Name1", "SECOND"}}});
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  // A backup asks for a folder, and the command makes up the file name itself. The test looks for
  // that name below.
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  Run([w] { w->muMainFileBackupClick(); });
  const QString file = QDir(folder).filePath("FV2015_ABC_5498.00L");
  ASSERT_TRUE(QFile::exists(file));
  {
    // The enclosing block closes this handle before the restore has to open the same file.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first line of the backup names its columns. The two checks pin the order of parts of it,
    // with BOX12A behind the update columns and the box 15 columns near the end.
    const QByteArray header = f.readLine().trimmed();
    EXPECT_TRUE(header.contains("RMDIND,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BOX12A"))
        << header.toStdString();
    EXPECT_TRUE(header.endsWith("RGUID,BOX15A,BOX15B,B1DATE,B2DATE")) << header.toStdString();
  }

  // Added after the backup, so it exists in the table but not in the file. It is written outside
  // the window, whose table must be refreshed to see it.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "777889999"}, {"Name1", "THIRD"}}});
  w->txForm->refresh();
  ChooseFile(file);
  // Two is the number of returns in the backup; the table holds three at this point. Answering Yes
  // to the erase question that follows is what has to remove the third.
  script.answer(fvui::DialogResult::Yes, "contains 2 return(s).");
  script.answer(fvui::DialogResult::Yes, "erase the existing returns prior to restoring?");
  Run([w] { w->muMainFileRestoreClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_FALSE(t.locate("Name1", {"THIRD"}));
  ASSERT_TRUE(t.locate("Name1", {"FIRST"}));
  // Flags and dates are recognised by the type of the expected value. Amounts are given as text,
  // so for them the column type decides, and they are compared as parsed currency rather than as
  // strings.
  for (const auto& [column, value] : full) {
    const fvdb::Field& f = t.fieldByName(column);
    if (value.typeId() == QMetaType::Bool)
      EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
    else if (value.typeId() == QMetaType::QDate)
      EXPECT_EQ(f.asDate(), value.toDate()) << column.toStdString();
    else if (f.dataType() == fvdb::FieldType::Currency)
      EXPECT_EQ(f.asCurrency(), *fvdb::Currency::parse(value.toString())) << column.toStdString();
    else
      EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
  }
}

// --- roll forward

class W5498RollForwardTest : public W5498FilesTest {
 protected:
  // Builds last year's database as a separate file with two returns in it, then points the
  // settings at it. The base fixture is set up first because the path comes from its directory.
  void SetUp() override {
    W5498FilesTest::SetUp();
    const QString path = dir.file("2014DATA/VO2014.ABS");
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    // The file gets the prior-year password from the settings or, when that is empty, the password
    // of the current database, so the settings alone are enough to open it again.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T00L", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T00LABC");
    t.open();
    // A return of a program state, and one whose state left the program.
    for (const char* cfsp : {"CO", "NY"}) {
      // Comparing with a QString compares the characters; two plain char pointers would be
      // compared by address.
      const bool co = cfsp == QString("CO");
      t.append();
      // Both returns carry the same filled boxes and differ in TIN, name and state, so a
      // difference in their CFSP after the roll forward comes from the state alone.
      formtest::SetFields(t, {{"Id", "ABC"},
                              {"TINType", "SSN"},
                              {"TIN", co ? "111223333" : "444556666"},
                              {"Name1", co ? "COLORADO" : "NEW YORK"},
                              {"Street", "1 MAIN ST"},
                              {"CFSP", cfsp},
                              {"Account", "A-7"},
                              {"IRA", "100.01"},
                              {"FairMarket", "5000"},
                              {"Box15a", "15"},
                              {"IRAInd", true},
                              {"RMDInd", true},
                              {"Box12a", QDate(2015, 12, 31)},
                              {"Box13b", "2013"},
                              {"Box13c", "FD"},
                              {"Box14b", "QR"},
                              {"Box15b", "AB"}});
      t.post();
    }
    // The table and the connection are closed before the path is handed over, so this connection
    // no longer holds the file when a test rolls forward from it.
    t.close();
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

TEST_F(W5498RollForwardTest, TheParticipantComesAlongAndTheBoxesOnlyWithLastYearsValues) {
  struct Case {
    const char* what;
    bool initialize;
    Values expected;  // of the Colorado return
  };
  // The first case expects the participant's name, account and state to stay while amounts become
  // zero, flags false and codes blank. The second expects the boxes as seeded, with amounts shown
  // to two decimals: "5000" comes back as "5000.00".
  const Case cases[] = {
      {"initialized for the new year (the default)",
       true,
       {{"Name1", "COLORADO"},
        {"Account", "A-7"},
        {"CFSP", "CO"},
        {"IRA", "0.00"},
        {"FairMarket", "0.00"},
        {"Box15a", "0.00"},
        {"IRAInd", false},
        {"RMDInd", false},
        {"Box13b", ""},
        {"Box13c", ""},
        {"Box14b", ""},
        {"Box15b", ""}}},
      {"last year's values",
       false,
       {{"Name1", "COLORADO"},
        {"CFSP", "CO"},
        {"IRA", "100.01"},
        {"FairMarket", "5000.00"},
        {"Box15a", "15.00"},
        {"IRAInd", true},
        {"RMDInd", true},
        {"Box13b", "2013"},
        {"Box13c", "FD"},
        {"Box14b", "QR"},
        {"Box15b", "AB"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tfv5498* w = OpenWindow();
    ASSERT_TRUE(w);
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          // Set explicitly in both cases, so the test does not depend on how the dialog opens.
          static_cast<TfvRollForwardDlg&>(d).chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([w] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 2);
    ASSERT_TRUE(t.locate("Name1", {"COLORADO"}));
    for (const auto& [column, value] : c.expected) {
      const fvdb::Field& f = t.fieldByName(column);
      if (value.typeId() == QMetaType::Bool)
        EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
      else if (f.dataType() == fvdb::FieldType::Currency)
        EXPECT_EQ(f.asCurrency().toFixed(2), value.toString()) << column.toStdString();
      else
        EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
    }
    // Checked apart from the expected map because a cleared date may be either null or day 0, 30
    // December 1899, and both count as no date.
    const fvdb::Field& rmd = t.fieldByName("Box12a");
    if (c.initialize)
      EXPECT_TRUE(rmd.isNull() || rmd.asDate() == QDate(1899, 12, 30));
    else
      EXPECT_EQ(rmd.asDate(), QDate(2015, 12, 31));
    // A state that no longer takes part in the combined program loses its code.
    ASSERT_TRUE(t.locate("Name1", {"NEW YORK"}));
    EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
    // The next case rolls the same two returns forward again and expects exactly two, so this
    // year's table is emptied first. That has to happen before the window closes, since the table
    // belongs to it.
    t.emptyTable();
    script.clear();
    script.setAcceptNotices(true);
    CloseWindow();
  }
}

}  // namespace
}  // namespace w5498filestest
