// The W-2 window's file commands reached through its menus: the roll forward of last year's
// returns with the W-2's own rules (SSN-applied-for, box 14 texts, box 12 codes of this year),
// a backup restored into the window, the export's first choice, the print-and-mail file's
// columns and the shared employee list filled by "Update Taxpayer Database...".
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>

#include "core/schema/Schema.h"
#include "forms/w2/W2Files.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/fvProg.h"
#include "taxchild/ImportDialogs.h"
#include "dialogs/ExportOptions.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2filestest {
namespace {

using formtest::Values;
using formtest::With;
using fvui::DialogResult;

// The base return of these tests, with no TIN: each test lays its own TIN and fields over it. The
// expected texts further down (JANE DOE, 1 MAIN ST, 1000.00) come from here, so a change in this
// list moves them too.
const Values kEmployee = {{"TINType", "SSN"},   {"Summary", true},      {"Mag", true},
                          {"FirstName", "JANE"}, {"LastName", "DOE"},    {"Street", "1 MAIN ST"},
                          {"City", "FRESNO"},    {"State", "CA"},        {"Zip", "93650"},
                          {"Wages", "1000.00"},  {"Federal", "100.00"}, {"State1", "CA"},
                          {"State1Wages", "1000.00"}, {"Local1Type", "D"}};

// Adds to the form fixture what a menu command needs: opening the menus and clicking an item,
// answering the file dialog, and a last year's database on disk. Answers are queued in script
// first and used up while Trigger runs, so a test queues them in the order the command asks.
class W2FilesTest : public formtest::FormWindowTest<TfvW2, &fvW2, fiW2> {
 protected:
  // Clicks an item of the window's menus (enabled as the menus enable it when opened).
  void Trigger(TfvW2* w, const QString& caption) {
    // Both menus are opened whichever one holds the caption, so a caller names just the item.
    w->muMainFileClick();
    w->muMainToolsClick();
    QAction* a = w->MenuItem(caption);
    // An ASSERT in a helper leaves the helper and not the test. A missing or disabled item
    // therefore shows up again in the caller, where the queued answers are still pending.
    ASSERT_TRUE(a) << caption.toStdString();
    ASSERT_TRUE(a->isEnabled()) << caption.toStdString();
    // A command may end by throwing SilentAbort. Here that counts as a normal end: uncaught, it
    // would leave the test body before the checks on texts and returns could run.
    try {
      a->trigger();
    } catch (const fvui::SilentAbort&) {
    }
    // Lets events the command has posted be handled before the caller looks at the result.
    QCoreApplication::processEvents();
  }
  void ChooseFile(const QString& path) {
    // Queues the answer, so it has to come before the Trigger that opens the dialog. The path is
    // captured by value because the callback runs after this method has returned. A folder works
    // as well as a file, as the backup test shows.
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  // Last year's W-2 table of client ABC with these returns.
  QString PriorYear(const std::vector<Values>& rows) {
    const QString path = dir.file("2014DATA/VO2014.ABS");
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    // The file gets last year's password from the settings, and this year's database password when
    // that one is empty.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    EXPECT_TRUE(CreateFormTable(prior, "T0W2", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T0W2ABC");
    t.open();
    for (const Values& r : rows) {
      t.append();
      // Id is set ahead of the row's own values, so a row that names Id itself would win over ABC.
      t.fieldByName("Id").setAsString("ABC");
      formtest::SetFields(t, r);
      t.post();
    }
    // Table and connection are closed before the command opens the same file through its own
    // connection.
    t.close();
    prior.disconnect();
    // The setting changes here, so a test of the missing database has to run before its call of
    // PriorYear.
    FVDM->Settings().PriorYearDatabasePath = path;
    return path;
  }
  static QString Text(fvdb::Dataset& t, const char* f) { return t.fieldByName(f).asString(); }
  // Formats to two decimals so that amounts compare as text: a cleared amount reads "0.00" and not
  // an empty string.
  static QString Money(fvdb::Dataset& t, const char* f) {
    return t.fieldByName(f).asCurrency().toFixed(2);
  }
};

// Last year's three returns are written once and rolled forward twice, with chZeroNumerics on and
// then off, each time into an emptied table. What the two runs share is checked with fixed values,
// what differs with the fields of Case.
TEST_F(W2FilesTest, RollForwardCarriesTheW2sOwnRules) {
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  // Without last year's database: the error, nothing changed.
  FVDM->Settings().PriorYearDatabasePath = dir.file("missing/VO2014.ABS");
  // Runs first, while the table is still empty, so a count of 0 shows that the failed command
  // added nothing.
  Trigger(w, "Roll Forward Prior Year...");
  ASSERT_FALSE(script.texts().isEmpty());
  EXPECT_TRUE(script.texts().last().startsWith("Prior year information not found"));
  EXPECT_EQ(ReturnCount(), 0);

  // The first return mixes what is carried with what is not: box 14 texts starting with DE or DS
  // beside an SDI one, and code D beside ZZ. The second has no TIN and the third is void.
  PriorYear({With(kEmployee, {{"TIN", "111223333"}, {"AppliedFor", true}, {"Control", "D1"},
                              {"B14Line1", "DE 12.00"}, {"B14Line2", "SDI 5.00"},
                              {"B14Line3", "DS X"}, {"B12Code1", "D"}, {"B12Amt1", "100.00"},
                              {"B12Code2", "ZZ"}, {"B12Amt2", "50.00"}, {"Local1", "FRESNO"},
                              {"RetirementPlan", true}, {"Notes", "kept"}}),
             With(kEmployee, {{"TIN", ""}, {"TINType", "N/A"}, {"AppliedFor", true},
                              {"LastName", "ROE"}}),
             With(kEmployee, {{"TIN", "999887777"}, {"Void", true}, {"LastName", "GONE"}})});

  // The two choices of the dialog and what a rolled return holds after each.
  struct Case {
    // Goes into chZeroNumerics; the other members are the values expected after that choice.
    bool newYear;
    const char* wages;
    const char* code1;
    const char* amt1;
    const char* line2;
    bool retirement;
  };
  for (const Case& c : {Case{true, "0.00", "", "0.00", "", false},
                        Case{false, "1000.00", "D", "100.00", "SDI 5.00", true}}) {
    SCOPED_TRACE(c.newYear ? "initialised for a new year" : "amounts carried");
    // Without this the second run would start with the two returns of the first, and the count and
    // the searches below would mix both. The DELETE goes past the window's open table, hence the
    // refresh after it.
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T0W2ABC}");
    w->txForm->refresh();
    script.clear();
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          // The cast is unchecked; the class name given after the callback is what ties it to this
          // dialog.
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          EXPECT_EQ(dlg.windowTitle(), "Roll Forward W-2 for Filer \"ABC\"");
          EXPECT_TRUE(dlg.chExcludeVoids->isChecked());
          // Set in both runs, so neither depends on how the dialog presets the box.
          dlg.chZeroNumerics->setChecked(c.newYear);
        },
        "TfvRollForwardDlg");
    Trigger(w, "Roll Forward Prior Year...");
    // Shows that the dialog did appear and was answered; otherwise the checks below would be about
    // a table no one had filled.
    EXPECT_EQ(script.pending(), 0);
    // The flag and the connection to last year's file have to be released, as the next run uses
    // both again.
    EXPECT_FALSE(w->Importing);
    EXPECT_FALSE(FVDM->ABSPYearDataBase.isConnected());
    ASSERT_EQ(ReturnCount(), 2);  // the void return stays behind
    fvdb::Table& t = *w->txForm;
    ASSERT_TRUE(t.locate("LastName", {"DOE"}));
    EXPECT_EQ(Text(t, "Id"), "ABC");
    EXPECT_EQ(Text(t, "TIN"), "111223333");
    EXPECT_EQ(Text(t, "Control"), "D1");
    // It was ticked last year beside TIN 111223333; the number wins and the tick is cleared. ROE
    // below has no number and keeps its tick.
    EXPECT_FALSE(t.fieldByName("AppliedFor").asBoolean());  // it has an SSN
    EXPECT_EQ(Text(t, "Street"), "1 MAIN ST");
    EXPECT_EQ(Text(t, "State1"), "CA");
    EXPECT_EQ(Text(t, "Local1"), "FRESNO");
    EXPECT_EQ(Text(t, "Notes"), "kept");
    EXPECT_EQ(Text(t, "B14Line1"), "DE 12.00");
    EXPECT_EQ(Text(t, "B14Line3"), "DS X");
    EXPECT_EQ(Text(t, "B14Line2"), c.line2);
    EXPECT_EQ(Money(t, "Wages"), c.wages);
    EXPECT_EQ(Money(t, "State1Wages"), c.wages);
    // Trimmed so that a blank code passes whether it is stored empty or as spaces.
    EXPECT_EQ(Text(t, "B12Code1").trimmed(), c.code1);
    EXPECT_EQ(Money(t, "B12Amt1"), c.amt1);
    // A code not in this year's list goes with its amount.
    EXPECT_EQ(Text(t, "B12Code2").trimmed(), "");
    // This holds in the run that carries amounts too: 50.00 becomes 0.00 because its code ZZ is
    // dropped.
    EXPECT_EQ(Money(t, "B12Amt2"), "0.00");
    EXPECT_EQ(t.fieldByName("RetirementPlan").asBoolean(), c.retirement);
    ASSERT_TRUE(t.locate("LastName", {"ROE"}));
    EXPECT_TRUE(t.fieldByName("AppliedFor").asBoolean());  // still without an SSN
  }
}

TEST(W2FileRules, CarriedBox14Texts) {
  // The text has to begin with DE or DS and a space, counted from its first character. "DE" fails
  // for want of the space, "DEF 1" because an F stands in its place, and " DE 1" because the
  // leading space shifts the letters.
  const std::pair<const char*, bool> cases[] = {{"DE 12.00", true}, {"DS ABC", true},
                                                {"DE", false},      {"DEF 1", false},
                                                {" DE 1", false},   {"SDI 5", false},
                                                {"", false}};
  for (const auto& [text, carried] : cases) EXPECT_EQ(IsCarriedBox14Text(text), carried) << text;
}

// One backup file is restored twice: first erasing the returns, which must bring back the old
// values, then keeping them, which must add to them.
TEST_F(W2FilesTest, BackupThenRestoreReproducesTheReturns) {
  AddReturns({With(kEmployee, {{"TIN", "111223333"}, {"B12Code1", "D"}, {"B12Amt1", "7.50"},
                               {"B14Line1", "SDI 3.00"}}),
              With(kEmployee, {{"TIN", "444556666"}, {"LastName", "ROE"}, {"Wages", "2.00"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  // The command asks for the folder first and then for consent, so the answers are queued in that
  // order.
  ChooseFile(folder);
  script.answer(DialogResult::Yes, "will be written to");
  Trigger(w, "Backup...");
  EXPECT_EQ(script.pending(), 0);
  const QStringList files = QDir(folder).entryList({"*W-2.0W2"}, QDir::Files);
  // value(0) gives an empty string for an empty list, so this check may stand before the size
  // check, which guards first() below.
  EXPECT_EQ(files.value(0), "FV2015_ABC_W-2.0W2");
  ASSERT_EQ(files.size(), 1) << QDir(folder).entryList().join(",").toStdString();
  const QString file = QDir(folder).filePath(files.first());

  // Restored over the returns (erase): the same two returns.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {T0W2ABC} SET Wages = 0, LastName = 'CHANGED'");
  // The rows were just changed by SQL behind the window's table. The changed wages and names make
  // a restore that did nothing fail the checks below.
  w->txForm->refresh();
  script.clear();
  ChooseFile(file);
  script.answer(DialogResult::Yes, "contains 2 return(s).");
  script.answer(DialogResult::Yes, "erase the existing returns");
  Trigger(w, "Restore...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  fvdb::Table& t = *w->txForm;
  // Two and not four: the changed returns were erased before the file's two were added.
  ASSERT_EQ(ReturnCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"111223333"}));
  EXPECT_EQ(Text(t, "LastName"), "DOE");
  EXPECT_EQ(Money(t, "Wages"), "1000.00");
  EXPECT_EQ(Text(t, "B12Code1"), "D");
  EXPECT_EQ(Money(t, "B12Amt1"), "7.50");
  EXPECT_EQ(Text(t, "B14Line1"), "SDI 3.00");
  EXPECT_EQ(Text(t, "Id"), "ABC");
  ASSERT_TRUE(t.locate("TIN", {"444556666"}));
  EXPECT_EQ(Text(t, "LastName"), "ROE");
  EXPECT_EQ(Money(t, "Wages"), "2.00");

  // Restored again and not erased: appended.
  script.clear();
  ChooseFile(file);
  script.answer(DialogResult::Yes, "contains 2 return(s).");
  script.answer(DialogResult::No, "erase the existing returns");
  Trigger(w, "Restore...");
  // 2 kept + 2 restored = 4. Returns with a TIN already in the table are added again and not
  // merged.
  EXPECT_EQ(ReturnCount(), 4);
}

TEST_F(W2FilesTest, ExportStartsWithTheEmployeesNameAndAddress) {
  AddReturns({With(kEmployee, {{"TIN", "111223333"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString out = dir.file("export.csv");
  QStringList selected, available;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& dlg = static_cast<TfmExportOptions&>(d);
        // The lists are copied inside the callback, while the dialog exists, and checked after the
        // command has ended.
        selected = dlg.SelectedFieldList();
        available = dlg.AvailableFieldList();
        dlg.bBegin->click();
      },
      "TfmExportOptions");
  ChooseFile(out);
  Trigger(w, "Export...");
  // The order counts as well as the names, since the row checked below follows it column by
  // column.
  EXPECT_EQ(selected,
            QStringList({"LastName", "MiddleInitial", "FirstName", "Suffix", "EmployeeFullName",
                         "Street", "Street2", "City", "State", "Zip", "ZipExt", "DeliveryPoint",
                         "Foreign", "ForeignStatePostalCC", "ForeignCountry"}));
  for (const char* offered : {"Email", "Control", "Wages", "B12Code1", "B14Line3", "Local2Tax",
                              "AppliedFor", "TaxpayerID", "Summary"})
    EXPECT_TRUE(available.contains(offered)) << offered;
  // TIN is not offered under its own name, although TaxpayerID is; B14Line3 is offered and
  // B14Line4 is not.
  for (const char* kept : {"TIN", "RGuid", "Notes", "Counter", "Id", "B14Line4", "NQPlans"})
    EXPECT_FALSE(available.contains(kept)) << kept;
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  // Reads along the first choice: DOE, no middle initial, JANE, no suffix, full name, street, no
  // Street2, then city, state and zip. The values with a space in them are quoted here and the
  // empty ones are not.
  EXPECT_TRUE(text.contains("DOE,,JANE,,\"JANE DOE\",\"1 MAIN ST\",,FRESNO,CA,93650,")) << text.toStdString();
}

// Print and Mail: one question, whether to write the file, and the SSNs whole (no truncation
// is offered); the W-2's columns in their order.
TEST_F(W2FilesTest, PrintAndMailWritesTheW2Columns) {
  AddReturns({With(kEmployee, {{"TIN", "111223333"}, {"Control", "C7"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(DialogResult::Yes, "Okay to proceed?");
  Trigger(w, "Print and Mail...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  ASSERT_EQ(script.prompts().size(), 1) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(script.prompts().first().caption, "Create Print and Mail File");
  const QStringList written = QDir(PMailFolder).entryList({"0W2_*.txt"}, QDir::Files);
  // Exactly one file may match, so a file left in the folder by an earlier run would fail this.
  ASSERT_EQ(written.size(), 1);
  QFile f(QDir(PMailFolder).filePath(written.first()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A line break at the end leaves an empty last entry, hence at least two lines and not exactly
  // two. The header is trimmed to lose a carriage return.
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_GE(lines.size(), 2);
  const QByteArray header = lines.at(0).trimmed();
  // The 54 fields of the file after the filer's, in their order.
  const QByteArray fields =
      "Control,TaxpayerID,FirstName,MiddleInitial,LastName,Suffix,EmployeeFullName,Street,"
      "Street2,City,State,Zip,ZipExt,Foreign,ForeignStatePostalCC,ForeignCountry,Wages,Federal,"
      "SSWages,SSTax,MDWages,MDTax,SSTips,AllTips,DepCare,NQPlans,B12Code1,B12Amt1,B12Code2,"
      "B12Amt2,B12Code3,B12Amt3,B12Code4,B12Amt4,StatutoryEmployee,RetirementPlan,"
      "ThirdPartySickPay,B14Line1,B14Line2,B14Line3,State1ToPrint,PayerState1Number,State1Wages,"
      "State1Tax,Local1Wages,Local1Tax,Local1,State2ToPrint,PayerState2Number,State2Wages,"
      "State2Tax,Local2Wages,Local2Tax,Local2";
  // The comma in front shows that other columns precede Control; as one unbroken piece of text the
  // list fixes names and order together.
  EXPECT_TRUE(header.contains("," + fields)) << header.toStdString();
  // Checks the list typed above and not the program: 53 commas make 54 names.
  EXPECT_EQ(fields.count(',') + 1, 54);
  EXPECT_TRUE(lines.at(1).contains("JANE DOE")) << lines.at(1).toStdString();
  EXPECT_TRUE(lines.at(1).contains("C7")) << lines.at(1).toStdString();
  // Stored as 111223333, the number is written in full and with dashes.
  EXPECT_TRUE(lines.at(1).contains("111-22-3333")) << lines.at(1).toStdString();
}

TEST_F(W2FilesTest, AnotherClientsW2sCopiesItsNonVoidReturns) {
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  // These go to the client active at this moment, so the switch back to ABC has to come before the
  // next AddReturns and before the window opens.
  AddReturns({With(kEmployee, {{"TIN", "555667777"}, {"LastName", "OTHER"}}),
              With(kEmployee, {{"TIN", "888990000"}, {"LastName", "VOIDED"}, {"Void", true}})});
  ::ActiveClientId = "ABC";
  AddReturns({With(kEmployee, {{"TIN", "111223333"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  // The choice is made by moving tbFetchClient to XYZ; accepting the dialog then takes the record
  // the table stands on.
  script.answerDialog(
      QDialog::Accepted,
      [w](QDialog&) { ASSERT_TRUE(w->tbFetchClient->locate("Id", {"XYZ"})); },
      "Select the client");
  // XYZ has two returns, but the void one is left out of the number shown.
  script.answer(DialogResult::Yes, "Client \"XYZ\" contains 1 non-void return.");
  Trigger(w, "Another Client's W-2s...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  fvdb::Table& t = *w->txForm;
  // One return of ABC's own and one copied.
  ASSERT_EQ(ReturnCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"555667777"}));
  EXPECT_EQ(Text(t, "LastName"), "OTHER");
  // The copy takes the Id of the client it was copied into and not XYZ.
  EXPECT_EQ(Text(t, "Id"), "ABC");
  EXPECT_EQ(Money(t, "Wages"), "1000.00");
  EXPECT_FALSE(t.locate("TIN", {"888990000"}));
}

TEST_F(W2FilesTest, UpdateTaxpayerDatabaseFillsTheEmployeeList) {
  AddReturns({With(kEmployee, {{"TIN", "111223333"}}),
              With(kEmployee, {{"TIN", "444556666"}, {"LastName", "ROE"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  // Gives -1 when the query yields no row, which keeps that apart from a true count of 0. The
  // table name is joined into the SQL, the TIN is passed as a parameter.
  const auto count = [](const QString& table, const QString& tin) {
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        "SELECT COUNT(*) FROM {" + table + "} WHERE TIN = :t", {{"t", tin}});
    return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
  };
  script.answer(DialogResult::Yes, "shared taxpayer database");
  Trigger(w, "Update Taxpayer Database...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(script.texts().contains("Update complete."));
  EXPECT_EQ(count("Employee", "444556666"), 1);
  EXPECT_EQ(count("Employee", "111223333"), 1);
  // The recipient list of the 1099 forms is not the W-2's.
  EXPECT_EQ(count("Recipient", "444556666"), 0);

  // A double-click on the SSN of a new return picks from the employee list.
  script.clear();
  w->muMainFileNewClick();
  fvdb::Table& employees = FVDM->Employee;
  // The table may already be open from the update, so it is opened just when needed.
  if (!employees.active()) employees.open();
  script.answerDialog(
      QDialog::Accepted,
      [&employees](QDialog&) { ASSERT_TRUE(employees.locate("TIN", {"444556666"})); });
  ASSERT_TRUE(w->TINEdit);
  // sendEvent delivers the click before it returns and leaves the event with the caller, so it can
  // live on the stack and the dialog is already answered when the next line runs.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w->TINEdit, &dbl);
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(Text(*w->txForm, "TIN"), "444556666");
  EXPECT_EQ(Text(*w->txForm, "LastName"), "ROE");
  // The new return was not posted; cancel drops it so that no edit is left open when the test
  // ends.
  w->txForm->cancel();
}

}  // namespace
}  // namespace w2filestest
