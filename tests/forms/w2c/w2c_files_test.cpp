// The W-2c window's file commands through its menus: a backup of the non-void returns (the
// file named for the W-2c, the SSN scrambled) restored over the returns; a restore that fails on
// a line keeping the returns it was to erase; the export's first choice of the 19 employee
// columns.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "forms/w2c/W2CFiles.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2cfilestest {
namespace {

using formtest::Values;
using formtest::With;
using fvui::DialogResult;

// Each test lays its own SSN and changed fields over these values with With. PWages and CWages
// differ, so a mix-up of the two would show. The line break in Notes has to survive a file that is
// itself split on "\r\n".
const Values kCorrection = {{"Year", 2014},          {"Summary", true},       {"Mag", true},
                            {"FirstName", "JANE"},   {"LastName", "DOE"},     {"Street", "1 MAIN ST"},
                            {"City", "FRESNO"},      {"State", "CA"},         {"Zip", "93650"},
                            {"PWages", "1000.00"},   {"CWages", "1100.00"},  {"PState1", "CA"},
                            {"CB12Code1", "D"},      {"CB12Amt1", "7.50"},    {"Notes", "two\r\nlines"}};

// The commands run their dialogs inside Trigger, so the order is fixed: clear the script, queue
// the answers, trigger, then check that pending() is 0.
class W2CFilesTest : public formtest::FormWindowTest<TfvW2C, &fvW2C, fiW2C> {
 protected:
  // Runs the click handlers of both menus before looking up the caption. An ASSERT here leaves
  // only this helper, not the calling test, so callers still check the outcome themselves.
  void Trigger(TfvW2C* w, const QString& caption) {
    w->muMainFileClick();
    w->muMainToolsClick();
    QAction* a = w->MenuItem(caption);
    ASSERT_TRUE(a) << caption.toStdString();
    ASSERT_TRUE(a->isEnabled()) << caption.toStdString();
    // A command may end by throwing SilentAbort. It is swallowed here so that the test goes on to
    // check what the command left behind.
    try {
      a->trigger();
    } catch (const fvui::SilentAbort&) {
    }
    // Lets events the command posted run before the caller looks at the table or the script.
    QCoreApplication::processEvents();
  }
  // Queues the answer only; the dialog opens later, so path is captured by value. The class name
  // "QFileDialog" is what makes the static_cast valid. Serves for the backup folder as well as for
  // the file to restore.
  void ChooseFile(const QString& path) {
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  // A backup of the returns on file; the file's path.
  QString Backup(TfvW2C* w) {
    const QString folder = dir.file("backups");
    QDir().mkpath(folder);
    // Drops leftover answers, so that the pending() check below counts just the two queued here.
    script.clear();
    ChooseFile(folder);
    script.answer(DialogResult::Yes, "will be written to");
    Trigger(w, "Backup...");
    EXPECT_EQ(script.pending(), 0);
    // The path is built here, not read back from the command, so opening it in a test also checks
    // the file's name. Its 2015 is not taken from the returns, whose Year is 2014.
    return QDir(folder).filePath("FV2015_ABC_W-2C.W2C");
  }
  static QString Text(fvdb::Dataset& t, const char* f) { return t.fieldByName(f).asString(); }
  // Two fixed decimals let amounts be compared as text, such as "1100.00".
  static QString Money(fvdb::Dataset& t, const char* f) {
    return t.fieldByName(f).asCurrency().toFixed(2);
  }
};

TEST_F(W2CFilesTest, BackupOfTheNonVoidReturnsRestoredOverTheReturns) {
  AddReturns({With(kCorrection, {{"SSN", "111223333"}, {"CWages", "1100.00"}}),
              With(kCorrection, {{"SSN", "444556666"}, {"LastName", "ROE"}, {"PWages", "2.00"}}),
              With(kCorrection, {{"SSN", "777889999"}, {"Void", true}, {"LastName", "VOIDED"}})});
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString file = Backup(w);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  const QString text = QString::fromLatin1(f.readAll());
  f.close();
  // The last line's "\r\n" leaves an empty part, which is skipped. A count of 3 also shows that
  // the break inside Notes is not written as a bare "\r\n", which would add lines.
  const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);  // the header and the two non-void returns
  // Every stored column but Counter, in table order, upper-cased.
  EXPECT_TRUE(lines[0].startsWith("ID,VOID,PRINTED,SUMMARY,MAG,YEAR,SSN,FIRSTNAME,PFIRSTNAME,"))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(",EMAIL,CREATEDAY,UPDATEDAY,RGUID,NOTES"));
  EXPECT_FALSE(text.contains("111223333"));  // the SSN is scrambled
  // The header's VOID column does not match this text; only the third return's last name would.
  EXPECT_FALSE(text.contains("VOIDED"));

  // Restored over changed returns (erase): the two returns as they were, the void one gone.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {TW2CABC} SET CWages = 0, LastName = 'CHANGED'");
  // The UPDATE went to the database directly, so the open table has to read its rows again.
  w->txForm->refresh();
  script.clear();
  ChooseFile(file);
  script.answer(DialogResult::Yes, "contains 2 return(s).");
  script.answer(DialogResult::Yes, "erase the existing returns");
  script.answer(DialogResult::Yes);  // the void return the backup does not hold
  Trigger(w, "Restore...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(ReturnCount(), 2);
  // Finding the plain number shows that the restore undoes the scrambling.
  ASSERT_TRUE(t.locate("SSN", {"111223333"}));
  EXPECT_EQ(Text(t, "LastName"), "DOE");
  EXPECT_EQ(Money(t, "CWages"), "1100.00");
  EXPECT_EQ(Text(t, "CB12Code1"), "D");
  EXPECT_EQ(Money(t, "CB12Amt1"), "7.50");
  EXPECT_EQ(t.fieldByName("Year").asInteger(), 2014);
  EXPECT_EQ(Text(t, "Notes"), "two\r\nlines");
  EXPECT_EQ(Text(t, "Id"), "ABC");
  ASSERT_TRUE(t.locate("SSN", {"444556666"}));
  EXPECT_EQ(Money(t, "PWages"), "2.00");
}

TEST_F(W2CFilesTest, ARestoreThatFailsOnALineKeepsTheReturnsItWasToErase) {
  AddReturns({With(kCorrection, {{"SSN", "111223333"}, {"CWages", "1100.00"}}),
              With(kCorrection, {{"SSN", "444556666"}, {"CWages", "1100.00"}})});
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString file = Backup(w);
  // The file's second return holds a wage that is no number.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  f.close();
  ASSERT_EQ(lines.size(), 3);
  // Without this check, a replace that found nothing would leave the file good and the restore
  // would simply succeed.
  ASSERT_TRUE(lines[2].contains("1100"));
  // The new character is the letter O, not a zero. lines[0] is the header, so lines[2] is the
  // second return, and a good return comes before the bad one.
  lines[2].replace("1100", "11O0");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write((lines.join("\r\n") + "\r\n").toLatin1());
  f.close();
  // The file holds DOE for both returns, so KEPT tells the rows on file from restored ones.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {TW2CABC} SET LastName = 'KEPT'");
  w->txForm->refresh();
  script.clear();
  ChooseFile(file);
  script.answer(DialogResult::Yes, "contains 2 return(s).");
  script.answer(DialogResult::Yes, "erase the existing returns");
  Trigger(w, "Restore...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  // The header counts as record 1, so the second return is record 3. The message must appear
  // exactly once.
  EXPECT_TRUE(script.texts().filter("Record: 3").size() == 1)
      << script.texts().join(" | ").toStdString();
  EXPECT_EQ(ReturnCount(), 2);
  // The count of 2 alone proves little, since a full restore would also give 2 returns. Both must
  // still carry KEPT.
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT COUNT(*) FROM {TW2CABC} WHERE LastName = 'KEPT'");
  EXPECT_EQ(rows.first().value(0).toInt(), 2);
}

TEST(W2CFileTables, TheExportChoosesTheNineteenEmployeeColumnsFirst) {
  // Typed from the written export choice, in its order.
  const QStringList chosen = {"LastName",  "MiddleInitial", "FirstName",       "Suffix",
                              "EmployeeFullName", "EmployeePFullName", "Street", "Street2",
                              "City",      "State",         "Zip",             "ZipExt",
                              "Foreign",   "ForeignStatePostalCC", "ForeignCountry",
                              "TaxpayerID", "IncorrectSSN", "Email",          "Year"};
  // List equality compares the order as well as the names.
  EXPECT_EQ(W2CFileTables().ExportChosen, chosen);
  const QStringList& offered = W2CFileTables().ExportOffered;
  for (const char* never : {"Id", "Counter", "Void", "SSN", "PFirstName", "PMiddleInitial",
                            "PLastName", "ForeignState", "ForeignPostalCode", "CountryCode",
                            "BulkTinResult", "BulkTinId", "Notes", "CreateDay", "UpdateDay",
                            "RGuid", "PB14Line4", "CB14Line4", "PAdvEIC", "CAdvEIC"})
    EXPECT_FALSE(offered.contains(never) || chosen.contains(never)) << never;
  for (const char* some : {"PSTA", "CTPS", "PWages", "CNonqual", "PB12Code4", "CB12Amt1",
                           "PB14Line3", "CState2ID", "PLocal1", "CLocal2Tax", "CreateDate",
                           "UpdateUser", "Printed", "Summary", "Mag"})
    EXPECT_TRUE(offered.contains(some)) << some;
  // Comes to 6 + 2 * 35 + 7 = 83, so a column added or dropped fails here even if neither list
  // above names it.
  EXPECT_EQ(offered.size(), 6 + 2 * (10 + 8 + 3 + 14) + 7);
}

}  // namespace
}  // namespace w2cfilestest
