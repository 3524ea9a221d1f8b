// The client list's reports rendered to PDF and read back with pdftotext: the client master
// list, the recipient and employee master lists after their rebuild, and the activity report
// with its totals and text file; also the address close-up, the line rules of the master lists
// and the active-forms window's counts and advice.
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

#include "clients/ActiveForms.h"
#include "clients/ClientReports.h"
#include "clients/RClientMaster.h"
#include "clients/RRecipientMaster.h"
#include "platform/report/Report.h"
#include "platform/ui/SilentAbort.h"
#include "tests/clients/clientdata_fixture.h"

namespace clientdata {
namespace {

// The fixture swaps the report's outward hooks for test versions: the printer check and the event
// pump do nothing, and the preview writes a PDF and notes the title. An empty `titles` therefore
// means that no report got as far as its preview, which several tests rely on.
class ClientReportsTest : public ClientDataTest {
 protected:
  void SetUp() override {
    ClientDataTest::SetUp();
    Open();
    reports = std::make_unique<TClientListReports>(*dm);
    reports->PrinterCheck = [] {};
    reports->ProcessEvents = [] {};
    reports->Preview = [this](fvreport::Report& report) {
      // The fixed print time is set before generate(), so the pages don't depend on the clock of
      // the machine that runs the tests.
      report.setPrintedAt(QDateTime(QDate(2016, 1, 15), QTime(9, 30)));
      report.generate();
      // The counter is raised first, so the files are report1.pdf, report2.pdf and so on. `pdf`
      // names the latest one, which is the one Text() reads.
      pdf = dir.file(QString("report%1.pdf").arg(++previews));
      // A failed ASSERT leaves only this lambda, not the test. The title is then not recorded, so
      // the test's own check of `titles` fails as well.
      ASSERT_TRUE(report.writePdf(pdf));
      titles << report.title();
    };
  }
  void TearDown() override {
    // The reports were built on *dm, so they go before the base class takes its part down.
    reports.reset();
    // The dialog outlives the reports object, so without this a box ticked in one test would still
    // be ticked in the next.
    delete fmRecipientMasterOptions;  // the run's options dialog (kept between reports)
    ClientDataTest::TearDown();
  }

  // Each key of `values` serves both as the column name and as the name of the bound parameter.
  // AddClient("A", {{"Name1", "Alpha"}}) runs INSERT INTO {Client} (Id,"Name1") VALUES
  // (:Id,:Name1). Don't put Id in the map as well, or the column would be listed twice.
  void AddClient(const QString& id, const QVariantMap& values) {
    QStringList columns{"Id"}, params{":Id"};
    QVariantMap p = values;
    p["Id"] = id;
    for (auto it = values.begin(); it != values.end(); ++it) {
      columns << "\"" + it.key() + "\"";  // "Foreign" is a word of SQL
      params << ":" + it.key();
    }
    dm->ZADOVeroDoreBase.execSql(
        QString("INSERT INTO {Client} (%1) VALUES (%2)").arg(columns.join(','), params.join(',')),
        p);
  }
  // The state id is built from both arguments, so AL for ACME becomes AL-ACME. A test can then
  // tell from the printed text which row it came from.
  void AddState(const QString& id, const QString& state) {
    dm->ZADOVeroDoreBase.execSql(
        "INSERT INTO {CSID} (ClientID, State, StateID) VALUES (:id, :st, :sid)",
        {{"id", id}, {"st", state}, {"sid", state + "-" + id}});
  }
  // Returns of a form for a client in a database (created with the schema's own creators).
  static void AddReturns(fvdb::Database& db, const QString& prefix, const QString& id, int count,
                         int voids, const QString& extraColumns = {},
                         const QVariantMap& extra = {}) {
    // A form's returns are kept in one table per client, named prefix plus id: T006 for client A
    // is T006A. The table named by the prefix alone is created too if it is missing. Existing
    // tables are left as they are, so a second call for the same client adds rows. A prefix that
    // FormTables() doesn't list creates nothing.
    for (const FormTableEntry& e : FormTables()) {
      if (prefix != e.prefix) continue;
      if (!db.tableExists(prefix)) e.create(db, QString());
      if (!db.tableExists(prefix + id)) e.create(db, id);
    }
    for (int i = 0; i < count; ++i) {
      QVariantMap p = extra;
      // The void returns come first: a count of 2 with 1 void gives one row with Void 1 and one
      // with Void 0.
      p["void"] = i < voids ? 1 : 0;
      // The column list is used twice, once as names and once as parameters: "TIN,Name1" adds
      // ",TIN,Name1" to the columns and ",:TIN,:Name1" to the values. The keys of `extra` must
      // match these names, and all rows of one call get the same values.
      db.execSql(QString("INSERT INTO {%1} (Void%2) VALUES (:void%3)")
                     .arg(prefix + id, extraColumns.isEmpty() ? "" : "," + extraColumns,
                          extraColumns.isEmpty() ? "" : ",:" + extraColumns.split(',').join(",:")),
                 p);
    }
  }
  // Without pdftotext this is an empty string, on which a "contains" check would fail and a "does
  // not contain" check would pass for no reason. Callers therefore ask HavePdfToText() first.
  QString Text() { return HavePdfToText() ? PdfText(pdf) : QString(); }

  std::unique_ptr<TClientListReports> reports;
  QString pdf;
  int previews = 0;
  QStringList titles;
};

TEST(ClientMasterLines, CloseUpMovesLinesUpOnce) {
  struct Case {
    const char* name;
    QStringList in;   // name1, name2, street1, street2, city line
    QStringList out;  // lines 1..5
  };
  const QVector<Case> cases = {
      {"full", {"N1", "N2", "S1", "S2", "CITY"}, {"N1", "N2", "S1", "S2", "CITY"}},
      {"no name 2", {"N1", "", "S1", "S2", "CITY"}, {"N1", "S1", "S2", "CITY", ""}},
      {"name 2 and street 1 empty", {"N1", "", "", "S2", "CITY"}, {"N1", "", "S2", "CITY", ""}},
      {"only name and city", {"N1", "", "", "", "CITY"}, {"N1", "", "CITY", "", ""}},
      {"blanks are empty", {"N1", "  ", "S1", "", "CITY"}, {"N1", "S1", "CITY", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sixth argument is empty in all of these cases, so only the five address lines are
    // compared.
    const TClientMasterAddress a =
        ClientMasterAddress(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], QString());
    EXPECT_EQ(QStringList({a.Line1, a.Line2, a.Line3, a.Line4, a.Line5}), c.out);
  }
}

// Layout 0 is the name alone, layout 1 has at most three lines and layout 2 has them all. In
// layout 1 a recipient's empty second name gives its place to the lines below, so the city line
// fits; with a second name present the city line is cut off.
TEST(PersonMasterLines, LayoutsKeepTheirLines) {
  EXPECT_EQ(RecipientMasterLines(1, "Ann Lee", "dba Lee Co", "1 Elm", "", "SALEM OR 97301"),
            QStringList({"ANN LEE", "DBA LEE CO", "1 ELM"}));
  EXPECT_EQ(RecipientMasterLines(1, "Ann Lee", "", "1 Elm", "", "Salem OR 97301"),
            QStringList({"ANN LEE", "1 ELM", "SALEM OR 97301"}));
  EXPECT_EQ(RecipientMasterLines(0, "Ann Lee", "x", "1 Elm", "", "c"), QStringList({"ANN LEE"}));
  EXPECT_EQ(RecipientMasterLines(2, " a ", "b", "c", "d", "e").size(), 5);
  // The two spaces before JR are expected: the empty middle name keeps its separator. With no
  // suffix either, as in the next case, nothing trails after ANN.
  EXPECT_EQ(EmployeeMasterLines(0, "Lee", "Ann", "", "Jr", "1 Elm", "", "c", ""),
            QStringList({"LEE, ANN  JR"}));
  // The three-line employee layout drops the second street line and the country but keeps the city
  // line, unlike the recipient layout, which cuts from the end.
  EXPECT_EQ(EmployeeMasterLines(1, "Lee", "Ann", "", "", "1 Elm", "Apt 2", "c", "Canada"),
            QStringList({"LEE, ANN", "1 ELM", "C"}));
  EXPECT_EQ(EmployeeMasterLines(2, "Lee", "Ann", "Q", "", "1 Elm", "Apt 2", "c", "Canada"),
            QStringList({"LEE, ANN Q", "1 ELM", "APT 2", "C", "CANADA"}));
}

TEST_F(ClientReportsTest, ClientMasterListPrintsBlocksFlagsStatesAndTotals) {
  AddClient("ACME", {{"Name1", "Acme Supply"},
                     {"Street2", "Suite 9"},
                     {"City", "Salem"},
                     {"State", "OR"},
                     {"Zip", "97301"},
                     {"TaxYear", "2015"},
                     {"TINType", "EIN"},
                     {"TIN", "123456789"},
                     {"Contact", "Pat Poe"}});
  // Six state ids are two more than a client's block prints; CA and CO are the ones left out
  // below.
  for (const char* st : {"AL", "AK", "AZ", "AR", "CA", "CO"}) AddState("ACME", st);
  // This client feeds two checks: InActive gives the "Inactive = 1" in the totals line, and
  // CorrectedReturns gives the "c" after the tax year in "2015c".
  AddClient("OLD",
            {{"Name1", "Old Mill"}, {"InActive", 1}, {"CorrectedReturns", 1}, {"TaxYear", "2015"}});
  // For a foreign client CA is a country code and must come out as CANADA, while in the state ids
  // above CA is a state.
  AddClient("FOR", {{"Name1", "Maple Ltd"},
                    {"Foreign", 1},
                    {"Street3", "Toronto"},
                    {"MMREFForeignState", "ON"},
                    {"MMREFPostalCode", "M5V"},
                    {"MMREFCountryCode", "CA"},
                    {"TaxYear", "2015"}});
  reports->ActionReportClientMasterExecute();
  ASSERT_EQ(titles, QStringList({"Client Master List (2015)"}));
  // The skip leaves the test here, so the title is checked before it. A machine without pdftotext
  // still proves that the report was generated and written.
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = Text();
  EXPECT_TRUE(text.contains("Sorted by Client ID"));
  // The TIN is stored as bare digits and gets its dashes from TINType: an EIN is split 2-7, an SSN
  // 3-2-4.
  EXPECT_TRUE(text.contains("12-3456789"));
  EXPECT_TRUE(text.contains("2015c"));
  EXPECT_TRUE(text.contains("(Foreign)"));
  EXPECT_TRUE(text.contains("CANADA"));
  EXPECT_TRUE(text.contains("Pat Poe (W-2 Contact)"));
  EXPECT_TRUE(text.contains("Suite 9"));
  EXPECT_TRUE(text.contains("SALEM, OR 97301") || text.contains("Salem, OR 97301") ||
              text.contains("Salem OR 97301"))
      << text.toStdString();
  // The first four state ids of six (in the CSID index order).
  for (const char* shown : {"AK/AK-ACME", "AL/AL-ACME", "AR/AR-ACME", "AZ/AZ-ACME"})
    EXPECT_TRUE(text.contains(shown)) << shown;
  for (const char* hidden : {"CA/CA-ACME", "CO/CO-ACME"}) EXPECT_FALSE(text.contains(hidden));
  EXPECT_TRUE(text.contains("Total clients recorded: 3, Inactive = 1"));
  EXPECT_EQ(dm->Client.indexName(), "CLIENT");
}

TEST_F(ClientReportsTest, ActivityReportCountsBothYearsWithTotalsAndWritesTheFile) {
  AddClient("A", {{"Name1", "Alpha Co"}, {"TINType", "EIN"}, {"TIN", "111111111"}});
  AddClient("B", {{"Name1", "Beta, Inc"}, {"TINType", "SSN"}, {"TIN", "222334444"}});
  AddClient("C", {{"Name1", "Gamma"}, {"InActive", 1}, {"TINType", "EIN"}, {"TIN", "333333333"}});
  // Delta has no returns in either year and must not show up in the rows at all.
  AddClient("D", {{"Name1", "Delta"}});
  fvdb::Database& db = dm->ZADOVeroDoreBase;
  AddReturns(db, "T00A", "A", 2, 1);
  AddReturns(db, "T006", "A", 1, 0);
  AddReturns(db, "T00A", "B", 1, 1);
  AddReturns(db, "T0W2", "C", 3, 0);
  {
    // The block ends the life of `py` before the report runs and opens the prior-year database for
    // itself.
    auto py = PriorYear();
    AddReturns(*py, "T00A", "A", 4, 0);
    AddReturns(*py, "T001", "B", 2, 0);
  }
  script.answer(fvui::DialogResult::Yes, "Do you want to exclude void returns?");
  script.answer(fvui::DialogResult::Yes, "Do you want to save the results to a text file?");
  // The name is chosen without an extension; the report adds .csv, as the check of ActivityFile()
  // shows.
  const QString out = dir.file("activity");
  script.answerDialog(
      QDialog::Accepted, [&out](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(out); },
      "QFileDialog");
  reports->ActionActivityReportExecute();
  script.verify();

  struct Row {
    const char* id;
    const char* form;
    int current, prior;
  };
  // Client A's 1099-MISC has two current returns, one of them void, so 1 counts, against 4 last
  // year. Client B's only 1099-MISC is void and there is none last year, so that row is dropped
  // and B keeps just its prior-year 1099-DIV. Client C is inactive but is still counted.
  const QVector<Row> expected = {{"A", "1099-MISC", 1, 4},
                                 {"A", "1099-INT", 1, 0},
                                 {"B", "1099-DIV", 0, 2},
                                 {"C", "W-2", 3, 0}};
  const QVector<TActivityRow>& rows = reports->ActivityRows();
  // The sizes have to agree before the loop, which uses one index for both lists.
  ASSERT_EQ(rows.size(), expected.size());
  for (int i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Id, expected[i].id);
    EXPECT_EQ(rows[i].Form, expected[i].form);
    EXPECT_EQ(rows[i].CCount, expected[i].current);
    EXPECT_EQ(rows[i].PCount, expected[i].prior);
  }
  EXPECT_EQ(rows[0].Name, "Alpha Co");
  EXPECT_EQ(rows[1].Name, "") << "the name is on the client's first row only";

  // The text file repeats the name and TIN on every line of a client.
  EXPECT_EQ(reports->ActivityFile(), out + ".csv");
  QFile file(out + ".csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is opened without text mode, so the CR LF line ends are compared as written. Names
  // are in capitals, and a field is quoted when it holds a blank or a comma: "ALPHA CO" and "BETA,
  // INC" are, GAMMA and TOTAL are not. The last number adds the two years, for example 1 + 4 = 5.
  EXPECT_EQ(QString::fromLatin1(file.readAll()),
            "\"CLIENT ID\",\"CLIENT'S NAME\",\"TAXPAYER ID\",\"TAX FORM\",2015,2014,TOTAL\r\n"
            "A,\"ALPHA CO\",11-1111111,1099-MISC,1,4,5\r\n"
            "A,\"ALPHA CO\",11-1111111,1099-INT,1,0,1\r\n"
            "B,\"BETA, INC\",222-33-4444,1099-DIV,0,2,2\r\n"
            "C,GAMMA,33-3333333,W-2,3,0,3\r\n");

  EXPECT_TRUE(dm->ZADOVeroDoreBase.memoryTableNames().isEmpty()) << "the activity table is gone";
  // The report connects to the prior-year database for its counts and must let go of it when it is
  // done.
  EXPECT_FALSE(dm->ABSPYearDataBase.isConnected());
  ASSERT_EQ(titles, QStringList({"Reporting Year 2015/2014 Activity Report"}));
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = Text();
  EXPECT_TRUE(text.contains("Sorted by Client ID [ VOIDS Excluded ]"));
  QString grand, wage, info, misc;
  for (const QString& line : text.split('\n')) {
    // simplified() folds runs of blanks into one, so the checks below don't depend on how
    // pdftotext spaces the columns.
    if (line.contains("1099-MISC")) misc = line.simplified();
    if (line.contains("Grand Totals")) grand = line.simplified();
    if (line.contains("Annual Wage Reports")) wage = line.simplified();
    if (line.contains("Information Returns")) info = line.simplified();
  }
  EXPECT_TRUE(misc.endsWith("1099-MISC 1 4 5")) << misc.toStdString();
  // The grand totals add the rows by year: 1 + 1 + 0 + 3 = 5 and 4 + 0 + 2 + 0 = 6. The two
  // partial lines must add up to the same figures: the W-2 row gives 3 and 0, the information
  // returns 2 and 6.
  EXPECT_TRUE(grand.endsWith(". 5 6"))
      << grand.toStdString() << " (the total column is not summed)";
  EXPECT_TRUE(wage.endsWith(". 3 0")) << wage.toStdString();
  EXPECT_TRUE(info.endsWith(". 2 6")) << info.toStdString();
}

// The first run finds no returns, so it ends with the notice and never asks about a text file. The
// second has one return, which is void: it would vanish if voids were excluded, so a count of 1
// shows that the answer No was followed.
TEST_F(ClientReportsTest, ActivityWithVoidsCountedAndWithoutActivity) {
  AddClient("A", {{"Name1", "Alpha"}});
  script.answer(fvui::DialogResult::No, "exclude void returns");
  reports->ActionActivityReportExecute();
  EXPECT_TRUE(script.texts().contains("No current or prior year activity was encountered."));
  EXPECT_TRUE(titles.isEmpty()) << "no report";
  EXPECT_TRUE(reports->ActivityFile().isEmpty());

  AddReturns(dm->ZADOVeroDoreBase, "T00A", "A", 1, 1);
  script.answer(fvui::DialogResult::No, "exclude void returns");
  script.answer(fvui::DialogResult::No, "save the results");
  reports->ActionActivityReportExecute();
  script.verify();
  ASSERT_EQ(reports->ActivityRows().size(), 1);
  EXPECT_EQ(reports->ActivityRows()[0].CCount, 1) << "the void return counts";

  // A second request while one runs asks to stop it.
  bool running = true;
  // Pointing ReportRunning at a local that is true stands in for a run in progress. The answer Yes
  // then only raises ReportCancelRequested; the run itself reads that flag while it counts, as
  // ActivityStopsOnRequestOrAtShutdown shows.
  reports->ReportRunning = &running;
  script.answer(fvui::DialogResult::Yes, "Activity report");
  reports->ActionActivityReportExecute();
  EXPECT_TRUE(*reports->ReportCancelRequested);
}

TEST_F(ClientReportsTest, RecipientMasterRebuildsFromEveryClientAndTruncatesTins) {
  AddClient("A", {{"Name1", "Alpha"}});
  AddClient("B", {{"Name1", "Beta"}});
  // The same column list serves both information returns, and its names must match the keys of the
  // maps below.
  const QString cols = "TIN,TINType,Name1,Street,City,State,Zip";
  AddReturns(dm->ZADOVeroDoreBase, "T00A", "A", 1, 0, cols,
             {{"TIN", "222334444"},
              {"TINType", "SSN"},
              {"Name1", "Ann Lee"},
              {"Street", "1 Elm"},
              {"City", "Salem"},
              {"State", "OR"},
              {"Zip", "97301"}});
  AddReturns(dm->ZADOVeroDoreBase, "T006", "B", 1, 0, cols,
             {{"TIN", "987654321"},
              {"TINType", "EIN"},
              {"Name1", "Bo Ray Corp"},
              {"Street", "2 Oak"},
              {"City", "Dover"},
              {"State", "DE"},
              {"Zip", "19901"}});
  // A W-2 row has a first and a last name instead of Name1. It belongs in the employee list and
  // must not raise the recipient count.
  AddReturns(
      dm->ZADOVeroDoreBase, "T0W2", "A", 1, 0, "TIN,TINType,FirstName,LastName",
      {{"TIN", "555667777"}, {"TINType", "SSN"}, {"FirstName", "Eve"}, {"LastName", "Wage"}});
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& o = static_cast<TfmRecipientMasterOptions&>(d);
        EXPECT_EQ(o.windowTitle(), "Recipient Master Reporting Options");
        o.chTruncateTINs->setChecked(true);
      },
      "RecipientMaster");
  reports->ActionReportRecipientMasterExecute();
  script.verify();
  EXPECT_TRUE(dm->RecipientLookupBuilt);
  EXPECT_EQ(dm->Recipient.recordCount(), 2) << "W-2 employees are not recipients";
  ASSERT_EQ(titles, QStringList({"Formvale Recipient Master"}));
  if (HavePdfToText()) {
    const QString text = Text();
    // Truncation keeps the last four digits: 222334444 prints as XXX-XX-4444, and the full number
    // may appear nowhere on the page.
    EXPECT_TRUE(text.contains("XXX-XX-4444")) << text.toStdString();
    EXPECT_FALSE(text.contains("222-33-4444"));
    EXPECT_TRUE(text.contains("ANN LEE"));
    EXPECT_TRUE(text.contains("BO RAY CORP"));
    EXPECT_TRUE(text.contains("Total Recipients Recorded: 2"));
    EXPECT_TRUE(text.contains("Sorted by Taxpayer ID"));
  }

  // The options dialog keeps "Truncate TINs" from one use to the next; cleared here.
  bool keptTruncate = false;
  script.answerDialog(
      QDialog::Accepted,
      [&keptTruncate](QDialog& d) {
        auto& o = static_cast<TfmRecipientMasterOptions&>(d);
        // The box has to be read before it is cleared. Clearing it is what lets the employee list
        // print 555-66-7777 in full below, so the one box governs both lists.
        keptTruncate = o.chTruncateTINs->isChecked();
        o.chTruncateTINs->setChecked(false);
      },
      "RecipientMaster");
  reports->ActionReportEmployeeMasterExecute();
  script.verify();
  EXPECT_TRUE(keptTruncate);
  EXPECT_EQ(dm->Employee.recordCount(), 1);
  ASSERT_EQ(titles.size(), 2);
  EXPECT_EQ(titles[1], "Formvale Employee Master");
  if (HavePdfToText()) {
    const QString text = Text();
    EXPECT_TRUE(text.contains("WAGE, EVE"));
    EXPECT_TRUE(text.contains("555-66-7777"));
    EXPECT_TRUE(text.contains("Total Employees Recorded: 1"));
    EXPECT_TRUE(text.contains("Sorted Alphabetically"));
  }
}

// A source table needs a form prefix followed by a client id, so the bare T00A is left out, as are
// Client and Recipient. T0W2ABC is taken for employees only, while TW2CABC, T5BMABC and T5CDABC
// are in neither list. The results keep the order of the input.
TEST(MasterSourceTables, RecipientsFromInformationReturnsEmployeesFromW2Only) {
  const QStringList names = {"Client",  "T00A",    "T00AABC", "T006Z9",  "T0W2ABC",
                             "TW2CABC", "T00WABC", "T5BMABC", "T5CDABC", "Recipient"};
  EXPECT_EQ(TClientListReports::MasterSourceTables(names, false),
            QStringList({"T00AABC", "T006Z9", "T00WABC"}));
  EXPECT_EQ(TClientListReports::MasterSourceTables(names, true), QStringList({"T0W2ABC"}));
}

TEST_F(ClientReportsTest, ASecondRecipientListSkipsTheRebuildUntilAReturnChanges) {
  AddClient("A", {{"Name1", "Alpha"}});
  AddReturns(dm->ZADOVeroDoreBase, "T00A", "A", 1, 0, "TIN,TINType,Name1",
             {{"TIN", "222334444"}, {"TINType", "SSN"}, {"Name1", "Ann Lee"}});
  // An empty handler accepts the dialog with the settings it opens with.
  script.answerDialog(QDialog::Accepted, {}, "RecipientMaster");
  reports->ActionReportRecipientMasterExecute();
  ASSERT_TRUE(dm->RecipientLookupBuilt);
  // Without the rebuild the emptied list stays empty: the notice, and the flag is cleared.
  dm->ZADOVeroDoreBase.execSql("DELETE FROM {Recipient}");
  // No dialog answer is scripted for this request, because an empty list ends with the notice
  // before the options are asked for.
  reports->ActionReportRecipientMasterExecute();
  EXPECT_TRUE(main.calls.contains("ShowNotification(Recipient Master|No recipients to report)"));
  EXPECT_FALSE(dm->RecipientLookupBuilt);
  // The next request rebuilds again.
  script.answerDialog(QDialog::Rejected, {}, "RecipientMaster");
  reports->ActionReportRecipientMasterExecute();
  script.verify();
  // The dialog was rejected, yet the recipient is back: the rebuild comes before the dialog.
  EXPECT_EQ(dm->Recipient.recordCount(), 1);
}

TEST_F(ClientReportsTest, ActivityStopsOnRequestOrAtShutdown) {
  for (const char* id : {"A", "B", "C"}) {
    AddClient(id, {{"Name1", QString("Payer %1").arg(id)}});
    AddReturns(dm->ZADOVeroDoreBase, "T00A", id, 1, 0);
  }
  // The user asks to stop while the first client is being counted.
  int pumps = 0;
  // The report calls this hook while it counts, so raising the flag at the first call stops the
  // run partway, as a user's click would.
  reports->ProcessEvents = [&] {
    if (++pumps == 1) *reports->ReportCancelRequested = true;
  };
  script.answer(fvui::DialogResult::Yes, "exclude void returns");
  EXPECT_THROW(reports->ActionActivityReportExecute(), fvui::SilentAbort);
  EXPECT_TRUE(script.texts().contains("Activity report has been terminated."));
  // The flag must be lowered on this way out too. If it stayed up, the next request would be taken
  // for a second one during a run and would ask to stop it.
  EXPECT_FALSE(*reports->ReportRunning);
  EXPECT_TRUE(titles.isEmpty());
  EXPECT_TRUE(dm->ZADOVeroDoreBase.memoryTableNames().isEmpty());

  // Shutdown: ends silently, no report.
  script.clear();
  bool abort = false;
  reports->AbortReport = &abort;
  // At shutdown the flag is raised from inside the pump as well, but the run then has to return
  // quietly instead of throwing.
  reports->ProcessEvents = [&] { abort = true; };
  script.answer(fvui::DialogResult::Yes, "exclude void returns");
  reports->ActionActivityReportExecute();
  script.verify();
  // The one text is the question about void returns; no message that the report was terminated may
  // follow it.
  EXPECT_EQ(script.texts().size(), 1);
  EXPECT_TRUE(titles.isEmpty());
}

// With no clients at all, both lists end with their own notice and without a dialog. The lookup
// flag stays down, so the next request rebuilds.
TEST_F(ClientReportsTest, EmptyMasterListsShowTheNotice) {
  reports->ActionReportRecipientMasterExecute();
  reports->ActionReportEmployeeMasterExecute();
  EXPECT_TRUE(main.calls.contains("ShowNotification(Recipient Master|No recipients to report)"));
  EXPECT_TRUE(main.calls.contains("ShowNotification(Employee Master|No employees to report)"));
  EXPECT_FALSE(dm->RecipientLookupBuilt);
  EXPECT_TRUE(titles.isEmpty());
}

// Order 2 is refused for kind E even with the full layout, and for kind R with layout 0, which
// prints the name only. With layout 1 kind R gets IX_ZIP. Orders 0 and 1 are accepted in each case
// tried and pick the name index and the table's main index of that kind.
TEST(RecipientMasterOptions, RefusesTheOrdersItCannotHave) {
  fvui::ScriptedPrompter script;
  script.setAcceptNotices(true);
  fvui::ScopedPrompter use(script);
  TfmRecipientMasterOptions dialog;
  struct Case {
    const char* kind;
    int layout, order;
    bool accepted;
    QString index;
  };
  for (const Case& c : {Case{"E", 2, 2, false, ""}, Case{"E", 1, 0, true, "IX_NAME"},
                        Case{"E", 1, 1, true, "EMPLOYEE"}, Case{"R", 0, 2, false, ""},
                        Case{"R", 1, 2, true, "IX_ZIP"}, Case{"R", 0, 0, true, "IX_NAME1"},
                        Case{"R", 2, 1, true, "RECIPIENT"}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.layout) + std::to_string(c.order));
    dialog.SetReportKind(c.kind);
    dialog.SetLayout(c.layout);
    dialog.SetOrder(c.order);
    // One dialog serves all cases, so a result of Accepted would carry over to the next. The value
    // -1 is neither Accepted nor Rejected, so a refusal shows up as no change.
    dialog.setResult(-1);
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(dialog.GetIndexName(), c.index);
    }
  }
  // One message for each of the two refused cases, and none for the accepted ones.
  EXPECT_EQ(script.texts().size(), 2);
}

TEST_F(ClientReportsTest, ActiveFormsListsCountsAndExplainsWhyAFormCannotOpen) {
  // Two current returns, one of them void: this window shows 2, where the activity report without
  // voids would show 1.
  AddReturns(dm->ZADOVeroDoreBase, "T00A", "A", 2, 1);
  {
    auto py = PriorYear();
    AddReturns(*py, "T001", "A", 3, 0);
  }
  TfmActiveForms window(*dm);
  window.SetClientName("Alpha");
  window.SetActiveClientId("B");
  window.OpenFormWindows = 1;
  window.LoadActivity("A");
  // Another client than the active one: the pane's second glyph and " (NOT SELECTED)".
  EXPECT_EQ(window.pnClient->text(), "A (NOT SELECTED)");
  EXPECT_EQ(window.pnClient->property("fvGlyph").toInt(), 2);
  // QIcon has no comparison operator, so the cache keys are compared to show that the two glyphs
  // differ.
  const qint64 second = window.pnClient->icon().cacheKey();
  EXPECT_FALSE(window.pnClient->icon().isNull());
  {
    TfmActiveForms active(*dm);
    active.SetActiveClientId("A");
    active.LoadActivity("A");
    EXPECT_EQ(active.pnClient->text(), "A");
    EXPECT_EQ(active.pnClient->property("fvGlyph").toInt(), 1);
    EXPECT_NE(active.pnClient->icon().cacheKey(), second);
  }
  ASSERT_EQ(window.lvActivity->topLevelItemCount(), 2);
  // The columns are the form, this year's count and last year's count, with N/A for a year that
  // has nothing.
  auto row = [&window](int i) {
    const QTreeWidgetItem* item = window.lvActivity->topLevelItem(i);
    return QStringList{item->text(0), item->text(1), item->text(2)};
  };
  EXPECT_EQ(row(0), QStringList({"1099-MISC", "2", "N/A"})) << "void returns count here";
  EXPECT_EQ(row(1), QStringList({"1099-DIV", "N/A", "3"}));
  window.lvActivity->setCurrentItem(window.lvActivity->topLevelItem(0));
  window.SelectRow();
  // The button stays enabled even though the form can't be opened. The refusal comes with the
  // click, which throws and leaves ChosenFormIndex at -1.
  EXPECT_TRUE(window.bOpen->isEnabled());
  EXPECT_EQ(window.ErrorText,
            "Unable to open tax form 1099-MISC for client \"A\".\r\n"
            "Client \"B\" is currently active!\r\nTo release client \"B\", close the 'Active "
            "Forms List' window,\r\nclose any open tax forms,  then click the 'Release' button");
  EXPECT_THROW(window.bOpenClick(), fvui::SilentAbort);
  EXPECT_EQ(window.ChosenFormIndex, -1);

  window.SetActiveClientId("");
  // SelectRow() is called again after each change of the active client to bring ErrorText up to
  // date. The three cases are another client active, none active, and this client active, where
  // the text is empty and the click goes through.
  window.SelectRow();
  EXPECT_TRUE(
      window.ErrorText.endsWith("To select \"A\", close the 'Active Forms List' window,"
                                "\r\nthen click the 'Select' button"));
  window.SetActiveClientId("A");
  window.SelectRow();
  EXPECT_TRUE(window.ErrorText.isEmpty());
  window.bOpenClick();
  EXPECT_EQ(window.ChosenFormIndex, 0);

  TfmActiveForms empty(*dm);
  empty.LoadActivity("Z");
  EXPECT_TRUE(empty.NoActivity);
  // A client without activity still gets one row in the list, so the test selects it to show that
  // this doesn't enable the button.
  ASSERT_EQ(empty.lvActivity->topLevelItemCount(), 1);
  empty.lvActivity->setCurrentItem(empty.lvActivity->topLevelItem(0));
  empty.SelectRow();
  EXPECT_FALSE(empty.bOpen->isEnabled());
}

TEST_F(ClientReportsTest, ExtensionWithoutTccShowsTheMessageThenTheTransmitter) {
  bool transmitter = false, extension = false;
  reports->OpenTransmitter = [&] { transmitter = true; };
  reports->RunExtensionOfTime = [&] { extension = true; };
  reports->ActionExtensionOfTimeExecute();
  ASSERT_EQ(script.texts().size(), 1);
  EXPECT_TRUE(script.texts()[0].contains("Transmitter Control Code (TCC)"));
  EXPECT_TRUE(transmitter);
  EXPECT_FALSE(extension);
  dm->ZADOVeroDoreBase.execSql("UPDATE {Transmitter} SET TCC = '12ABC'");
  // The UPDATE goes to the database past the open Transmitter table, which has to be read again
  // before it shows the new TCC.
  dm->Transmitter.refresh();
  reports->ActionExtensionOfTimeExecute();
  EXPECT_TRUE(extension);

  // Without a window of its own the list runs the one the e-file subsystem registered.
  bool registered = false;
  TClientListReports::SetExtensionOfTimeRunner([&] { registered = true; });
  // Clearing the hook of this object makes the call fall back to the runner registered for the
  // whole class.
  reports->RunExtensionOfTime = nullptr;
  reports->ActionExtensionOfTimeExecute();
  // The runner is static and its lambda refers to a local of this test, so it has to be taken out
  // before the test ends.
  TClientListReports::SetExtensionOfTimeRunner(nullptr);
  EXPECT_TRUE(registered);
}

}  // namespace
}  // namespace clientdata
