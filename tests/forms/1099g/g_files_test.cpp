// Tests of the 1099-G window's files in and out: the 31-column text import (bad lines reported
// with their line number and nothing written; box 3's year rules on good lines; rollup), the
// IRSTAX import's rule of which fields need the amounts and this or last year, print and mail,
// the export's fields and the roll forward's copy of last year's values.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include "core/schema/Schema.h"
#include "efile/MagWriters.h"
#include "platform/db/Database.h"
#include "taxchild/ImportDialogs.h"
#include "dialogs/ExportOptions.h"
#include "tests/forms/1099g/g_fixture.h"
#include "tests/forms/1099misc/fire_fixture.h"

namespace gfilestest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;
using gtest_fixture::kGood;

// Fixture for runs that move returns in and out through files. The helpers cover the text import's
// one-line format, the chain of dialogs that import opens, and clearing the table between passes.
// Dialog answers are queued on script before the menu handler runs, because the handler does not
// return until its dialogs have been answered; script.verify() then follows the run.
class GFilesTest : public gtest_fixture::GTest {
 protected:
  // A line of the 1099-G text import: a complete recipient with zero amounts, then `changes`
  // by column.
  static QByteArray GLine(const std::map<int, QString>& changes, int columns = 31) {
    QStringList v;
    // All 31 columns are created whatever `columns` asks for, so `changes` can address any index
    // from 0 to 30. The trimming or padding to another width comes last.
    for (int i = 0; i < 31; ++i) v << QString();
    v[0] = "ANN LEE";
    v[2] = "1 MAIN ST";
    v[4] = "SPRINGFIELD";
    v[5] = "IL";
    v[6] = "62701";
    v[10] = "SSN";
    v[11] = "111223333";
    // The amount columns need an explicit "0": the import refuses an empty amount, as the
    // EmptyAmount case shows. Column 17, the refund year, stays blank because blank is a valid
    // value there.
    for (int amount : {15, 16, 18, 19, 20, 21, 23, 25, 27}) v[amount] = "0";
    v[30] = "ABC";
    // Changes are applied after the defaults, so a case can also blank a default, as {27, ""}
    // does. A column above 30 would index past the end of the list.
    for (const auto& [column, value] : changes) v[column] = value;
    while (v.size() > columns) v.removeLast();
    while (v.size() < columns) v << QString();
    // Values are joined without quoting, so a comma inside a value would shift every later column.
    // No line end is added; callers append "\r\n".
    return v.join(',').toLatin1();
  }

  // Imports the text file (answering every question) in append or rollup mode.
  void ImportText(const QString& file, int lines, bool rollup) {
    // An already open window is reused, so a test may open and prepare it first.
    TfvG* w = fvG ? fvG.data() : OpenWindow();
    ASSERT_TRUE(w);
    ChooseFile(file);
    // The answers are queued in the order the import asks: its options dialog, the record count
    // question, then the append or rollup choice.
    script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
    // The question's text must carry the exact count, so `lines` also checks that the import
    // counted each line of the file.
    script.answer(fvui::DialogResult::Yes, QString("contains %1 record(s).").arg(lines));
    script.answerDialog(
        QDialog::Accepted,
        [rollup](QDialog& d) {
          // Append mode leaves the dialog's own default in place; only rollup changes a button.
          if (rollup) static_cast<TfmTwoPass&>(d).rbRollup->setChecked(true);
        },
        "TfmTwoPass");
    Run([&] { w->muMainFileImportTextClick(); });
    script.verify();
  }

  static void EmptyTable() {
    // The table is created if it does not exist yet, since opening a missing one would fail. A
    // failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(FVDM->EnsureFormTable(Prefix(), ::ActiveClientId));
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName(Prefix() + ::ActiveClientId);
    t.open();
    t.emptyTable();
  }
};

// One two-line import in which exactly one line is bad. `changes` and `columns` are passed to
// GLine to build that line.
struct BadLineCase {
  // Used as the suffix of the generated test name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  int badLine;  // 1 or 2: the line that is refused (the other is good)
  std::map<int, QString> changes;
  int columns;
  // Not read when the first line has the wrong column count, because that case is checked by
  // ExpectNotAnImportFile instead.
  QString error;  // the text after "Error: "; for a bad first line, the box's own text
};

class GBadLineTest : public GFilesTest, public ::testing::WithParamInterface<BadLineCase> {};

// The import must be all or nothing. One return is on file beforehand, and the count must still be
// 1 afterwards, even when the good line comes before the bad one.
TEST_P(GBadLineTest, IsReportedWithItsLineAndNothingIsWritten) {
  const BadLineCase& c = GetParam();
  AddReturns({kGood});
  // This line would import by itself: a refund of 10 with 2014, the last year of the accepted
  // range. A refusal can therefore come only from the other line.
  const QByteArray good = GLine({{16, "10"}, {17, "2014"}});
  const QByteArray bad = GLine(c.changes, c.columns);
  const QString file =
      Write("bad.txt", (c.badLine == 1 ? bad + "\r\n" + good : good + "\r\n" + bad) + "\r\n");
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(file);
  // Only the file choice is scripted, without the three answers ImportText queues, since a refused
  // file is not expected to get as far as those dialogs.
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  if (c.badLine == 1 && c.columns != 31) {
    ASSERT_NO_FATAL_FAILURE(ExpectNotAnImportFile(file, "1099-G"));
  } else {
    ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, c.badLine));
  }
  EXPECT_EQ(ReturnCount(), 1);
  // The flag must be cleared on the failure path too, or the window would still count itself as
  // importing.
  EXPECT_FALSE(w->Importing);
}

// Each case changes as little as possible from a good line. TinWithNA changes only the type, so
// the default TIN 111223333 is what conflicts with it. The year cases keep the refund at "0",
// which shows that a year is validated even without a refund; 2003 and 2015 lie one step outside
// 2004 - 2014.
INSTANTIATE_TEST_SUITE_P(
    Cases, GBadLineTest,
    ::testing::Values(
        BadLineCase{"FirstLineWrongColumnCount", 1, {}, 30, ""},
        BadLineCase{"LaterLineWrongColumnCount", 2, {}, 32, "Bad schema"},
        BadLineCase{"UnknownTinType",
                    2,
                    {{10, "ITIN"}},
                    31,
                    "Unknown TIN Type \"ITIN\"\r(SSN, EIN, or N/A required)"},
        BadLineCase{"TinOfTheWrongLength",
                    2,
                    {{11, "12345"}},
                    31,
                    "TIN Type \"SSN\" cannot be used with TIN \"12345\""},
        BadLineCase{"TinWithNA",
                    1,
                    {{10, "N/A"}},
                    31,
                    "TIN Type \"N/A\" cannot be used with TIN \"111223333\""},
        BadLineCase{"YearNotANumber", 2, {{17, "20X4"}}, 31, "Cannot validate tax year: 20X4"},
        BadLineCase{
            "YearWithAFraction", 2, {{17, "2010.5"}}, 31, "Cannot validate tax year: 2010.5"},
        BadLineCase{"YearAfterTheRange",
                    2,
                    {{17, "2015"}},
                    31,
                    "Tax year 2015 is out of range 2004 - 2014"},
        BadLineCase{"YearBeforeTheRange",
                    1,
                    {{17, "2003"}},
                    31,
                    "Tax year 2003 is out of range 2004 - 2014"},
        BadLineCase{
            "AmountNotANumber", 2, {{18, "12a"}}, 31, "'12a' is not a valid floating point value"},
        BadLineCase{"EmptyAmount", 2, {{27, ""}}, 31, "'' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

TEST_F(GFilesTest, TextImportStoresTheColumnsAndFillsAMissingRefundYear) {
  struct LineCase {
    const char* tin;
    std::map<int, QString> changes;
    const char* box2;
    const char* box3;
  };
  // The year is filled in only when it is blank and box 2 is not zero: 120.50 and -3 both get
  // 2014, while 0 leaves box 3 empty. A written year is kept, including "0", which is exempt from
  // the range check, and 2004, the lower limit.
  const LineCase lines[] = {
      {"100000001", {{16, "120.50"}}, "120.50", "2014"},   // blank year: the last one
      {"100000002", {{16, "0"}}, "0.00", ""},              // no refund, no year
      {"100000003", {{16, "-3"}}, "-3.00", "2014"},        // any refund but 0
      {"100000004", {{16, "5"}, {17, "0"}}, "5.00", "0"},  // 0 passes, stored as written
      {"100000005", {{16, "7.25"}, {17, "2004"}}, "7.25", "2004"},
  };
  QByteArray text;
  for (const LineCase& l : lines) {
    std::map<int, QString> changes = l.changes;
    // Each line gets its own TIN in place of GLine's default, which also identifies the row in the
    // checks below.
    changes[11] = l.tin;
    text += GLine(changes) + "\r\n";
  }
  // One line with every other column: the program state, boxes 1 and 4 to 9, the states, the
  // printed mark and the e-mail.
  text += GLine({{11, "100000006"},
                 {14, "CA"},
                 {15, "1.01"},
                 {18, "4.04"},
                 {19, "5.05"},
                 {20, "6.06"},
                 {21, "7.07"},
                 {22, "X"},
                 {23, "9.09"},
                 {24, "CA"},
                 {25, "2.50"},
                 {26, "AZ"},
                 {27, "1.25"},
                 {28, "X"},
                 {29, "ann@example.com"}}) +
          "\r\n";
  ImportText(Write("g.txt", text), 6, false);
  const auto rows =
      Rows({"TIN", "Box1", "Box2", "Box3", "Box4", "Box5", "Box6", "Box7", "Box8", "Box9", "CFSP",
            "State1", "State1Tax", "State2", "State2Tax", "Printed", "Email", "Summary", "Mag"});
  // Fatal on purpose: the checks below index rows 0 to 5 directly, in the order of the lines.
  ASSERT_EQ(rows.size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].at("TIN").toString(), lines[i].tin);
    EXPECT_EQ(rows[i].at("Box2").toString(), lines[i].box2) << lines[i].tin;
    EXPECT_EQ(rows[i].at("Box3").toString(), lines[i].box3) << lines[i].tin;
    // None of the test lines supplies a value for these two marks, so the new return must get them
    // set without help from the file.
    EXPECT_TRUE(rows[i].at("Summary").toBool());
    EXPECT_TRUE(rows[i].at("Mag").toBool());
  }
  const auto& all = rows[5];
  const std::map<QString, QString> expected = {{"CFSP", "CA"},      {"Box1", "1.01"},
                                               {"Box4", "4.04"},    {"Box5", "5.05"},
                                               {"Box6", "6.06"},    {"Box7", "7.07"},
                                               {"Box8", "true"},    {"Box9", "9.09"},
                                               {"State1", "CA"},    {"State1Tax", "2.50"},
                                               {"State2", "AZ"},    {"State2Tax", "1.25"},
                                               {"Printed", "true"}, {"Email", "ann@example.com"}};
  for (const auto& [column, value] : expected)
    EXPECT_EQ(all.at(column).toString(), value) << column.toStdString();
}

// The first two lines share GLine's default TIN and become one return: 10 + 5 gives 15.00. The
// first line's blank year has already become 2014, so the second line's 2010 does not replace it.
TEST_F(GFilesTest, RollupAddsTheAmountsAndKeepsTheFirstLinesYear) {
  const QByteArray text = GLine({{16, "10"}}) + "\r\n" + GLine({{16, "5"}, {17, "2010"}}) + "\r\n" +
                          GLine({{11, ""}, {10, "N/A"}, {16, "1"}}) + "\r\n";
  ImportText(Write("rollup.txt", text), 3, true);
  const auto rows = Rows({"TIN", "Box2", "Box3"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("Box2").toString(), "15.00");
  EXPECT_EQ(rows[0].at("Box3").toString(), "2014");
  // A line without a TIN always makes a new return.
  EXPECT_EQ(rows[1].at("TIN").toString(), "");
  // The blank year is filled for this line as well, because its refund of 1 is not zero.
  EXPECT_EQ(rows[1].at("Box3").toString(), "2014");
}

// Two rules are separated here. Boxes 8 and 3 are read whenever the amounts option is on, but the
// money amounts and the state only if the payee's payment year is recent enough. Ann keeps the
// file's year 2015 and Bob is changed to 2013, so Bob gets box 8 and 2012 but no amounts.
TEST_F(GFilesTest, IrstaxImportReadsBoxesEightAndThreeWithAmountsAndAmountsOnlyOfRecentYears) {
  // The client's TIN is the same as the payer TIN written into the file below.
  SetClient({{"TIN", "123456789"}});
  const QString folder = dir.file("irs");
  QDir().mkpath(folder);
  TMagForm writer("1099-G");
  const QString written = firefixture::WriteFire(
      writer, folder, "1099-G", "123456789",
      {{"Ann Lee", "111223333", "SSN", {{0, 250}, {1, 80}}, false, "IL", 0, 4},
       {"Bob Ray", "444556666", "SSN", {{0, 100}}, false, "IL", 0, 0}},
      "2015", [](TMagBase& w, const firefixture::Payee&) {
        static_cast<TMagForm&>(w).Values = {{"TradeOrBusiness", true}, {"RefundTaxYear", "2012"}};
      });
  ASSERT_FALSE(written.isEmpty());
  QFile f(written);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  // FIRE records are 750 bytes long, so 3 * 750 skips the T, A and first B records, and + 1 skips
  // the record type letter. That puts the year at offset 2251. The replacement is also four bytes,
  // so no later position moves.
  bytes.replace(3 * 750 + 1, 4, "2013");  // the second payee's payment year
  const QString file = Write("IRSTAX.G", bytes);

  struct ImportCase {
    bool amounts;
    const char* tin;
    bool box8;
    const char* box3;
    const char* box1;
    const char* state1Tax;
    const char* state1;
  };
  // With the option off, boxes 8 and 3 stay empty too, not just the amounts. State1 is filled only
  // where a state tax was imported: IL with 4.00 for the first payee.
  const ImportCase cases[] = {
      {true, "111223333", true, "2012", "250.00", "4.00", "IL"},
      {true, "444556666", true, "2012", "0.00", "0.00", ""},  // a payment year of 2013
      {false, "111223333", false, "", "0.00", "0.00", ""},
      {false, "444556666", false, "", "0.00", "0.00", ""},
  };
  for (bool amounts : {true, false}) {
    // The window is closed before its table is emptied through a separate table object. Starting
    // each pass empty means the two rows found are the ones this pass imported.
    CloseWindow();
    EmptyTable();
    TfvG* w = OpenWindow();
    ASSERT_TRUE(w);
    ChooseFile(file);
    script.answerDialog(
        QDialog::Accepted,
        [amounts](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(amounts); },
        "TfmIRSTAX");
    Run([&] { w->muMainFileImportIRSTAXClick(); });
    script.verify();
    const auto rows = Rows({"TIN", "Box8", "Box3", "Box1", "Box2", "State1Tax", "State1"});
    ASSERT_EQ(rows.size(), 2u);
    for (const ImportCase& c : cases) {
      if (c.amounts != amounts) continue;
      // Rows follow the file's order, Ann then Bob. Wrapping one side in QString makes this a
      // comparison of text, not of pointers.
      const auto& r = rows[c.tin == QString("111223333") ? 0 : 1];
      SCOPED_TRACE(std::string(c.tin) + (amounts ? " with amounts" : " without amounts"));
      EXPECT_EQ(r.at("TIN").toString(), c.tin);
      EXPECT_EQ(r.at("Box8").toBool(), c.box8);
      EXPECT_EQ(r.at("Box3").toString(), c.box3);
      EXPECT_EQ(r.at("Box1").toString(), c.box1);
      EXPECT_EQ(r.at("State1Tax").toString(), c.state1Tax);
      EXPECT_EQ(r.at("State1").toString(), c.state1);
    }
  }
}

// Only the return not yet printed goes into the file. Its filer's-use amount of 12.5 is written as
// text with a label and two decimals, "INTEREST 12.50".
TEST_F(GFilesTest, PrintAndMailWritesTheFormsFieldsWithTheFilerUseText) {
  AddReturns({With(kGood, {{"Name1", "FIRST"}, {"BlankBox", "12.5"}, {"Box3", "2014"}}),
              With(kGood, {{"TIN", "222334444"}, {"Name1", "PRINTED"}, {"Printed", true}})});
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  QByteArray file;
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "00F_*.txt", file));
  const QList<QByteArray> lines = file.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 2);  // the header and the unprinted return
  const QByteArray fields =
      "CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,"
      "ZipExt,Account,Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,Box9,PMailBlankBox,State1,"
      "PayerState1Number,State1Tax,State2,PayerState2Number,State2Tax";
  // Only the end of the header is fixed here; the leading comma shows that other columns come
  // before the form's own.
  EXPECT_TRUE(lines.at(0).trimmed().endsWith("," + fields)) << lines.at(0).toStdString();
  EXPECT_TRUE(lines.at(1).contains("FIRST"));
  EXPECT_TRUE(lines.at(1).contains("INTEREST 12.50"));
}

TEST_F(GFilesTest, ExportOffersTheFormsFieldsWithoutTinOrNoticeDates) {
  AddReturns({kGood});
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  QStringList selected, available;
  QString caption, fileName;
  // The dialog is cancelled, so no export is written. Its lists and names are copied out inside
  // the callback, while the dialog still exists.
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& dlg = static_cast<TfmExportOptions&>(d);
        selected = dlg.SelectedFieldList();
        available = dlg.AvailableFieldList();
        caption = dlg.windowTitle();
        fileName = dlg.OutputFileName();
      },
      "TfmExportOptions");
  Run([&] { w->muMainFileExportClick(); });
  // The window's caption names the dialog; the file proposed is "FV2015 <client> <form>".
  EXPECT_EQ(caption, "1099-G - ABC Export Options");
  EXPECT_EQ(fileName, "FV2015 ABC 1099-G");
  // The preselected fields are compared in order, whereas the available ones are sorted first, so
  // only their set matters. Both are full comparisons: a field added to the form fails this test
  // until it is listed.
  EXPECT_EQ(selected,
            QStringList({"Name1", "Name2", "Street", "Street2", "Foreign", "Street3", "Apartment",
                         "City", "State", "Zip", "ZipExt", "DeliveryPoint"}));
  QStringList offered = {"Email",      "BulkTinResult", "NameControl", "CFSP",      "Account",
                         "Box1",       "Box2",          "Box3",        "Box4",      "Box5",
                         "Box6",       "Box7",          "Box8",        "Box9",      "BlankBox",
                         "State1",     "State1Tax",     "State2",      "State2Tax", "CreateDate",
                         "CreateUser", "UpdateDate",    "UpdateUser",  "W9Date",    "Printed",
                         "Summary",    "Mag",           "TaxpayerID"};
  offered.sort();
  available.sort();
  EXPECT_EQ(available, offered);
}

// Builds a small prior-year database with one filled return, then rolls it forward twice: once
// initialized for the new year and once keeping last year's values.
TEST_F(GFilesTest, RollForwardCopiesTheStatesOnlyWithLastYearsValues) {
  const QString path = dir.file("2014DATA/VO2014.ABS");
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    fvdb::Database prior;
    prior.setFileName(path);
    // The prior year's own password is used if one is set, otherwise the current database's.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T00F", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T00FABC");
    t.open();
    t.append();
    formtest::SetFields(t, With(kGood, {{"Id", "ABC"},
                                        {"Email", "ann@example.com"},
                                        {"CFSP", "CA"},
                                        {"Box1", "100"},
                                        {"Box2", "20"},
                                        {"Box3", "2013"},
                                        {"Box8", true},
                                        {"BlankBox", "3"},
                                        {"State1", "CA"},
                                        {"State1Tax", "4"},
                                        {"State2", "AZ"},
                                        {"Printed", true}}));
    t.post();
    t.close();
    // The prior database is disconnected before the window is pointed at its file, so the roll
    // forward does not meet a connection still held by the test.
    prior.disconnect();
  }
  FVDM->Settings().PriorYearDatabasePath = path;
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  const QStringList columns = {"TIN",  "Email",    "CFSP",   "Box1",      "Box2",   "Box3",
                               "Box8", "BlankBox", "State1", "State1Tax", "State2", "Printed"};
  struct RollCase {
    bool initialize;  // "Initialize for a new calendar year."
    std::map<QString, QString> expected;
  };
  // TIN, e-mail and program state are copied in both modes. Initializing zeroes the amounts and
  // clears the refund year, box 8, both states and the printed mark; otherwise all of them arrive
  // unchanged.
  const RollCase cases[] = {
      {true,
       {{"TIN", "123456789"},
        {"Email", "ann@example.com"},
        {"CFSP", "CA"},
        {"Box1", "0.00"},
        {"Box2", "0.00"},
        {"Box3", ""},
        {"Box8", "false"},
        {"BlankBox", "0.00"},
        {"State1", ""},
        {"State1Tax", "0.00"},
        {"State2", ""},
        {"Printed", "false"}}},
      {false,
       {{"TIN", "123456789"},
        {"Email", "ann@example.com"},
        {"CFSP", "CA"},
        {"Box1", "100.00"},
        {"Box2", "20.00"},
        {"Box3", "2013"},
        {"Box8", "true"},
        {"BlankBox", "3.00"},
        {"State1", "CA"},
        {"State1Tax", "4.00"},
        {"State2", "AZ"},
        {"Printed", "true"}}},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.initialize ? "initialized" : "last year's values");
    bool checkedAtFirst = false;
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          // The default is read before the next line overwrites it; the dialog must offer
          // initialization already checked.
          checkedAtFirst = dlg.chZeroNumerics->isChecked();
          dlg.chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([&] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    EXPECT_TRUE(checkedAtFirst);
    const auto rows = Rows(columns);
    // Guards the rows.back() below. The table is not emptied between the two passes, so the check
    // reads the last row.
    ASSERT_FALSE(rows.empty());
    for (const auto& [column, value] : c.expected)
      EXPECT_EQ(rows.back().at(column).toString(), value) << column.toStdString();
  }
}

// A backup followed by a restore replaces the existing returns. The void return is left out of the
// backup, so it is gone afterwards, and the restore must warn about that.
TEST_F(GFilesTest, BackupIsNamedForTheFormAndRestoresItsReturns) {
  // The values cover what could be lost on the way: amounts with decimals, a checked box and a
  // note containing a line break.
  AddReturns({With(kGood, {{"Box2", "20"},
                           {"Box3", "2013"},
                           {"Box8", true},
                           {"BlankBox", "7.5"},
                           {"State1", "CA"},
                           {"State1Tax", "1.5"},
                           {"Notes", "line 1\r\nline 2"}}),
              With(kGood, {{"TIN", "222334444"}, {"Void", true}})});
  const QStringList columns = {"TIN",      "Box2",   "Box3",      "Box8",
                               "BlankBox", "State1", "State1Tax", "Notes"};
  const auto before = Rows(columns);
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-G.00F", file));

  // The expected messages carry the counts: one return in the file, and one void return on file
  // that the restore will not bring back.
  ASSERT_NO_FATAL_FAILURE(Restore(w, file,
                                  {"contains 1 return(s).", "erase the existing returns",
                                   "1 void return(s) on file are not in the backup file"}));
  const auto after = Rows(columns);
  ASSERT_EQ(after.size(), 1u);  // the void return was not backed up
  for (const QString& c : columns)
    EXPECT_EQ(after[0].at(c).toString(), before[0].at(c).toString()) << c.toStdString();
}

}  // namespace
}  // namespace gfilestest
