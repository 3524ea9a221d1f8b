// Tests of the 1098-T window's files in: bad lines of the ASCII text import reported with their
// line number and nothing written (box 1 and box 2 both, a ZIP cut short), every one of the 27
// columns landing in its field, and the roll forward of last year's returns.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>

#include "core/schema/Schema.h"
#include "forms/1098t/fmT98T.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_files_fixture.h"

namespace t98tfilestest {
namespace {

using formtest::ImportLines;
using formtest::Values;

// A 1098-T import line: 27 columns, changed where given (column -> text).
QByteArray T98TLine(const QMap<int, QString>& changes = {}) {
  // Positions are zero-based, so keys in `changes` must lie between 0 and 26. A column not set
  // here stays an empty string.
  QStringList v;
  for (int i = 0; i < 27; ++i) v << QString();
  v[0] = "JANE STUDENT";
  v[2] = "1 ELM ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  // The six amount columns start as "0": in order they are boxes 1, 2, 4, 5, 6 and 10. With boxes
  // 1 and 2 both zero, an unchanged line passes the rule that only one of them may be reported.
  for (int i : {14, 15, 17, 18, 19, 23}) v[i] = "0";
  // Applied after the defaults, so a given text replaces them; {14, "1.00"} turns the "0" of box 1
  // into "1.00".
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // A comma inside a value would otherwise split it in two and make 28 columns of the 27.
  for (const QString& s : v) quoted << (s.contains(',') ? '"' + s + '"' : s);
  return quoted.join(',').toLatin1();
}

// Adds nothing to the shared fixture beyond binding it to the 1098-T window; the roll forward
// fixture below builds on it.
class T98TFilesTest : public formtest::FormFilesTest<TfvT98T, &fvT98T, fi1098T> {
 protected:
};

// One existing return is planted first. Each bad file must leave exactly that one behind, which
// shows both that nothing was added and that nothing was erased.
TEST_F(T98TFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  // `record` is the 1-based line expected in the report and also picks which of the two checks is
  // run below.
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;  // empty: not checked
    int record;     // 0: the file is not an import file of this form
  };
  // The last column of this line is empty, so cutting at the last comma leaves 26 columns and
  // adding a comma makes 28.
  const QByteArray good = T98TLine();
  const Case cases[] = {
      {"26 columns on line 1", ImportLines({good.left(good.lastIndexOf(','))}), "", 0},
      {"an empty line 1", ImportLines({"", good, good}), "", 0},
      {"28 columns on line 2", ImportLines({good, good + ","}), "Bad schema", 2},
      {"an empty line 2", ImportLines({good, "", good}), "Bad schema", 2},
      {"box 1 and box 2 both", ImportLines({good, good, T98TLine({{14, "1.00"}, {15, "2.00"}})}),
       "Report either Box 1 or Box 2, not both", 3},
      {"a negative box 1 with box 2", ImportLines({T98TLine({{14, "-1"}, {15, "2"}})}),
       "Report either Box 1 or Box 2, not both", 1},
      {"a four-digit ZIP", ImportLines({good, good, good, T98TLine({{6, "6270"}})}),
       "Zip code \"6270\" on record 4 has fewer than five digits", 4},
      {"a one-digit ZIP", ImportLines({good, T98TLine({{6, "6"}})}),
       "Zip code \"6\" on record 2 has fewer than five digits", 2},
      {"N/A with a TIN", ImportLines({T98TLine({{10, "N/A"}})}),
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"", 1},
      {"a letter in box 10", ImportLines({good, T98TLine({{23, "1O"}})}), "", 2},
  };
  // One window serves all the cases, so a failed import must also leave it fit to run the next.
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Write("t98t.txt", c.bytes);
    // The answer has to be waiting before the click, since the file is asked for while the import
    // runs.
    ChooseFile(path);
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    if (c.record == 0) {
      // A fatal failure inside a helper returns only from the helper; the wrapper makes it end
      // this test too.
      ASSERT_NO_FATAL_FAILURE(ExpectNotAnImportFile(path, "1098-T"));
    } else {
      ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, c.record));
    }
    // The flag must be down again even though the import broke off.
    EXPECT_FALSE(w->Importing);
    ASSERT_EQ(ReturnCount(), 1);
    // No answer or recorded text may carry over into the next case.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(T98TFilesTest, EveryColumnLandsInItsField) {
  // Texts and amounts differ from column to column, so two swapped columns would show. Box 1 stays
  // "0" because box 2 is filled. The ZIP has an extension to split off, the TIN has blanks to
  // drop, and column 22 holds a lower-case x.
  const QMap<int, QString> cols = {{1, "PARENT"},
                                   {3, "APT 2"},
                                   {6, "60614-2301"},
                                   {7, "12"},
                                   {8, "X"},
                                   {9, "PARIS"},
                                   {11, "123 45 6789"},
                                   {12, "STUD"},
                                   {13, "S-9"},
                                   {14, "0"},
                                   {15, "2500.50"},
                                   {16, "X"},
                                   {17, "-4.04"},
                                   {18, "500.05"},
                                   {19, "-6.06"},
                                   {20, "X"},
                                   {21, "X"},
                                   {22, "x"},
                                   {23, "10.10"},
                                   {24, "X"},
                                   {25, "a@b.example"},
                                   {26, ""}};
  // A second line: a five-digit ZIP gives no extension; an empty ZIP is taken as it is.
  const QString path =
      Write("t98t.txt", ImportLines({T98TLine(cols), T98TLine({{6, "62702"}, {11, "111111111"}}),
                                     T98TLine({{6, ""}, {8, "X"}, {11, "222222222"}})}));
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(path);
  // The count covers every line of the file, so the import has accepted all three before it asks.
  script.answer(fvui::DialogResult::Yes, "contains 3 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([w] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  // The checks below go by position, so they need a fixed order: the full line first, then the one
  // with ZIP 62702. This is not TIN order, as 123456789 comes before 111111111.
  t.setIndexName("IX_DEFAULT");
  t.first();
  // "60614-2301" is expected as Zip 60614 and ZipExt 2301, and "123 45 6789" as nine digits
  // without blanks.
  const Values texts = {
      {"Name1", "JANE STUDENT"}, {"Name2", "PARENT"},     {"Street", "1 ELM ST"},
      {"Street2", "APT 2"},      {"City", "SPRINGFIELD"}, {"State", "IL"},
      {"Zip", "60614"},          {"ZipExt", "2301"},      {"DeliveryPoint", "12"},
      {"Street3", "PARIS"},      {"TINType", "SSN"},      {"TIN", "123456789"},
      {"NameControl", "STUD"},   {"Account", "S-9"},      {"Email", "a@b.example"},
      {"Apartment", ""}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  // Compared as text with two decimals, so the "0" of box 1 reads "0.00" and the minus signs of
  // boxes 4 and 6 must survive.
  const Values amounts = {{"Box1", "0.00"},   {"Box2", "2500.50"}, {"Box4", "-4.04"},
                          {"Box5", "500.05"}, {"Box6", "-6.06"},   {"Box10", "10.10"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  for (const char* f : {"Foreign", "Box3", "Box7", "Halftime", "Printed", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Graduate", "CorrectedG", "Void"})  // only "X" is true
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // Box 3 was marked on the first line only; finding it false here shows that a mark does not leak
  // into the next record.
  t.next();
  EXPECT_EQ(t.fieldByName("Zip").asString(), "62702");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "");
  EXPECT_FALSE(t.fieldByName("Box3").asBoolean());
}

TEST_F(T98TFilesTest, BackupThenRestoreGivesBackEveryBox) {
  // This return has every box but box 2, which the second return fills, so between them each box
  // makes the trip with a value.
  const Values full = {{"TINType", "SSN"},     {"TIN", "111223333"},    {"Name1", "FIRST"},
                       {"Street", "1 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                       {"Zip", "62701"},       {"Account", "S-1"},      {"Box1", "1000.01"},
                       {"Box3", true},         {"Box4", "4.04"},        {"Box5", "5.05"},
                       {"Box6", "6.06"},       {"Box7", true},          {"Halftime", true},
                       {"Graduate", true},     {"Box10", "10.10"}};
  AddReturns(
      {full, {{"TINType", "SSN"}, {"TIN", "444556666"}, {"Name1", "SECOND"}, {"Box2", "2.02"}}});
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString folder = dir.file("backups");
  // The folder must exist before it is offered as the place for the backup.
  QDir().mkpath(folder);
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  Run([w] { w->muMainFileBackupClick(); });
  const QString file = QDir(folder).filePath("FV2015_ABC_1098-T.008");
  ASSERT_TRUE(QFile::exists(file)) << script.texts().join("|").toStdString();
  {
    // The header, typed from the form's backup layout: the common tail in its older order.
    QFile f(file);
    // The inner block closes the file before the restore opens it. The whole header line is
    // compared, so a moved column fails as surely as a missing one.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine().trimmed().toStdString(),
              "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,"
              "NAMECONTROL,STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,"
              "ACCOUNT,BOX1,BOX2,BOX3,BOX4,BOX5,BOX6,BOX7,HALFTIME,GRADUATE,BOX10,CREATEDATE,"
              "CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,"
              "CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE");
  }

  // Added after the backup was written, so it can vanish only if the restore really erases the
  // existing returns first.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "777889999"}, {"Name1", "THIRD"}}});
  w->txForm->refresh();
  ChooseFile(file);
  // Two questions are expected: the count of 2 comes from the backup file, not from the three
  // returns now in the table.
  script.answer(fvui::DialogResult::Yes, "contains 2 return(s).");
  script.answer(fvui::DialogResult::Yes, "erase the existing returns prior to restoring?");
  Run([w] { w->muMainFileRestoreClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_FALSE(t.locate("Name1", {"THIRD"}));
  ASSERT_TRUE(t.locate("Name1", {"SECOND"}));
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), "2.02");
  ASSERT_TRUE(t.locate("Name1", {"FIRST"}));
  for (const auto& [column, value] : full) {
    const fvdb::Field& f = t.fieldByName(column);
    // Marks are known by the type of the expected value, amounts by the type of the field. Amounts
    // are parsed and compared as currency, so their text format plays no part.
    if (value.typeId() == QMetaType::Bool)
      EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
    else if (f.dataType() == fvdb::FieldType::Currency)
      EXPECT_EQ(f.asCurrency(), *fvdb::Currency::parse(value.toString())) << column.toStdString();
    else
      EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
  }
}

// --- roll forward

class T98TRollForwardTest : public T98TFilesTest {
 protected:
  // Builds a 2014 database holding one return for client ABC, then points the settings at it. The
  // base set-up comes first because the folder and the settings used here are its work.
  void SetUp() override {
    T98TFilesTest::SetUp();
    const QString path = dir.file("2014DATA/VO2014.ABS");
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    // With no prior-year password set, the current database password is used for last year's file.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T008", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T008ABC");
    t.open();
    t.append();
    // All four marks are on and the listed amounts are not zero, so a cleared field can be told
    // from a carried one.
    formtest::SetFields(t, {{"Id", "ABC"},
                            {"TINType", "SSN"},
                            {"TIN", "111223333"},
                            {"Name1", "CARRIED"},
                            {"Street", "1 ELM ST"},
                            {"Account", "S-7"},
                            {"Printed", true},
                            {"Box1", "100.00"},
                            {"Box3", true},
                            {"Box5", "7.00"},
                            {"Box7", true},
                            {"Halftime", true},
                            {"Graduate", true},
                            {"Box10", "3.00"},
                            {"Notes", "a note"}});
    // The record is posted and the file let go before the roll forward opens it by its path.
    t.post();
    t.close();
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

// Rolls the same 2014 return forward three times with different dialog choices. Name1 comes over
// each time; amounts and marks depend on the choices.
TEST_F(T98TRollForwardTest, TheBoxesComeOnlyWhenTheYearIsNotInitialized) {
  struct Case {
    const char* what;
    bool initialize;
    Values expected;
    bool reportingMethod = false;  // the form's own box of the dialog
  };
  // Box 3 was on in 2014 but is expected off in the first two cases and on in the third, so it
  // follows the dialog's method box alone. Boxes 1, 5 and 10, by contrast, keep 100.00, 7.00 and
  // 3.00 when the year is not initialized and drop to 0.00 when it is.
  const Case cases[] = {
      {"initialized for the new year (the default)",
       true,
       {{"Name1", "CARRIED"},
        {"Account", "S-7"},
        {"Printed", false},
        {"Box1", "0.00"},
        {"Box5", "0.00"},
        {"Box10", "0.00"},
        {"Box3", false},
        {"Box7", false},
        {"Halftime", false},
        {"Graduate", false}}},
      {"last year's values",
       false,
       {{"Name1", "CARRIED"},
        {"Printed", true},
        {"Box1", "100.00"},
        {"Box5", "7.00"},
        {"Box10", "3.00"},
        {"Box3", false},  // never last year's
        {"Box7", true},
        {"Halftime", true},
        {"Graduate", true}}},
      {"the reporting method changed",
       true,
       {{"Name1", "CARRIED"}, {"Box1", "0.00"}, {"Box3", true}, {"Halftime", false}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(FVDM->EnsureFormTable("T008", ::ActiveClientId));
    // Empties the table of the previous case's return; otherwise the count of 1 below would not
    // hold from the second case on. The table must exist first, hence the call before it.
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T008ABC}");
    TfvT98T* w = OpenWindow();
    ASSERT_TRUE(w);
    const bool initialize = c.initialize, method = c.reportingMethod;
    script.answerDialog(
        QDialog::Accepted,
        [initialize, method](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          // Set explicitly in both directions, so a case does not lean on the dialog's default.
          dlg.chZeroNumerics->setChecked(initialize);
          // Despite its name, this check box asks about the reporting method here. It must be
          // offered and start unticked before the case sets it.
          EXPECT_TRUE(dlg.chErase1098Box4->isEnabled());
          EXPECT_EQ(dlg.chErase1098Box4->text(),
                    "Check if you have changed your reporting method for 2015");
          EXPECT_FALSE(dlg.chErase1098Box4->isChecked());
          dlg.chErase1098Box4->setChecked(method);
        },
        "TfvRollForwardDlg");
    Run([w] { w->muMainFileImportRollForwardClick(); });
    fvdb::Table& t = *w->txForm;
    t.refresh();
    ASSERT_EQ(t.recordCount(), 1) << script.texts().join("|").toStdString();
    t.first();
    // Only the columns a case lists are compared; the third lists just those that show the method
    // box at work.
    for (const auto& [column, value] : c.expected) {
      const fvdb::Field& f = t.fieldByName(column);
      if (f.dataType() == fvdb::FieldType::Currency)
        EXPECT_EQ(f.asCurrency().toFixed(2), value.toString()) << column.toStdString();
      else if (value.typeId() == QMetaType::Bool)
        EXPECT_EQ(f.asBoolean(), value.toBool()) << column.toStdString();
      else
        EXPECT_EQ(f.asString(), value.toString()) << column.toStdString();
    }
    // The window is closed before the next pass clears the table and opens a new one.
    CloseWindow();
    script.clear();
    script.setAcceptNotices(true);
  }
}

}  // namespace
}  // namespace t98tfilestest
