// Tests of the 5498-SA files: the text import (25 columns, the kinds of account of box 6 as "X"
// flags, amounts summed in roll-up mode, a table of refused lines of which none is written) and
// the backup file (the window's column order) that restores the same returns.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QRadioButton>

#include "core/fvdm/FVDMod.h"
#include "core/schema/T5498S_f.h"
#include "forms/5498sa/fm5498SA.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_window_fixture.h"

namespace msafilestest {
namespace {

using formtest::Values;
using formtest::With;

// A 5498-SA import line: 25 columns, changed where given (column from 0 -> text).
QByteArray MSALine(const QMap<int, QString>& changes = {}) {
  // Starts from 25 empty columns and fills in a participant who has a nine-digit zip, an SSN and
  // one amount. The columns left empty still count, because join writes a comma for them too.
  QStringList v;
  for (int i = 0; i < 25; ++i) v << QString();
  v[0] = "PAT PARTICIPANT";
  v[2] = "2 ELM ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "627011234";
  v[10] = "SSN";
  v[11] = "123456789";
  for (int i = 14; i <= 18; ++i) v[i] = "0";  // every amount is a number
  v[14] = "100.10";
  // Applied last, so a change overrides a default, and {16, ""} empties a column again. Keys must
  // lie between 0 and 24, because operator[] does not extend the list. Nothing is quoted, so a
  // comma in a text would shift the columns after it.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  return v.join(',').toLatin1();
}

// Ends every line with CR LF, the last one included.
QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray out;
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}

class MSAFilesTest : public formtest::FormWindowTest<Tfv5498MSA, &fv5498MSA, fi5498SA> {
 protected:
  // Replaces msa.txt on each call, so the cases of one test can share the path. The QFile closes
  // when the method returns, which puts the bytes on disk before the window reads them. EXPECT is
  // used for the open because ASSERT cannot be used in a function that returns a value.
  QString Write(const QByteArray& bytes) {
    const QString path = dir.file("msa.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }
  // Has to be called before the window action that opens the dialog, since the answer is given
  // while that action runs. The path is captured by value because the lambda outlives this call.
  // It may also name a folder, as the backup test does.
  void ChooseFile(const QString& path) {
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  // Swallows SilentAbort, so a caller cannot tell from Run whether the import went through; it has
  // to look at the recorded prompts or at the table.
  void Run(Tfv5498MSA* w) {
    try {
      w->muMainFileImportTextClick();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // Imports the lines appending (rollUp false) or rolling up returns of one TIN.
  void Import(Tfv5498MSA* w, const QByteArray& bytes, bool rollUp) {
    // The file, the count question and the two-pass dialog all get their answers before Run,
    // because they come up inside that one call.
    ChooseFile(Write(bytes));
    script.answer(fvui::DialogResult::Yes, "record(s).");
    script.answerDialog(
        QDialog::Accepted,
        [rollUp](QDialog& d) {
          // The cast is unchecked and relies on the dialog being the TfmTwoPass named below.
          auto& two = static_cast<TfmTwoPass&>(d);
          (rollUp ? two.rbRollup : two.rbAppend)->setChecked(true);
        },
        "TfmTwoPass");
    Run(w);
    script.verify();
  }
};

// One window runs through all the cases. That works because a refused file leaves no return
// behind, so the count of 0 holds for every case, also where good lines come before the bad one.
TEST_F(MSAFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;
    int record;
  };
  const QByteArray good = MSALine();
  QByteArray shortLine = MSALine();
  shortLine.chop(1);
  shortLine = shortLine.left(shortLine.lastIndexOf(','));  // 24 columns
  // Record counts lines from 1 and includes the good ones: two good lines and then an SSN of eight
  // digits give record 3. The EIN case expects "12345678" in the message although the file has "12
  // 345 678", so blanks are gone before the length is judged. The N/A case fails only because the
  // default TIN is still in column 11.
  const Case cases[] = {
      {"24 columns after a good line", Lines({good, shortLine}), "Bad schema", 2},
      {"EIN of eight digits written with blanks",
       Lines({MSALine({{10, "EIN"}, {11, "12 345 678"}})}),
       "TIN Type \"EIN\" cannot be used with TIN \"12345678\"", 1},
      {"SSN with eight digits", Lines({good, good, MSALine({{11, "12345678"}})}),
       "TIN Type \"SSN\" cannot be used with TIN \"12345678\"", 3},
      {"N/A with a TIN", Lines({MSALine({{10, "N/A"}})}),
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"", 1},
      {"empty box 3", Lines({good, MSALine({{16, ""}})}), "'' is not a valid floating point value",
       2},
  };
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the file dialog is answered here; unlike in Import, no answer is prepared for the count
    // question or the two-pass dialog.
    ChooseFile(Write(c.bytes));
    Run(w);
    script.verify();
    // Stops the test before last() is called on an empty list.
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().caption, "Import failed!");
    const QString text = script.texts().last();
    // The carriage returns on both sides make the error match as a whole line, and the one before
    // "Record: " does the same for the number at the end.
    EXPECT_TRUE(text.contains("\rError: " + c.error + "\r")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\rRecord: " + QString::number(c.record))) << text.toStdString();
    EXPECT_EQ(ReturnCount(), 0);
    // Drops the prompts of this case so that last() in the next one finds its own. Notices are
    // switched on after clear(), so the setting is in place for the next case.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(MSAFilesTest, EveryColumnLandsInItsFieldAndRollUpSumsTheAmounts) {
  // Keys count from 0: 13 is the account, 14 to 18 are boxes 1 to 5, 19 to 21 the kinds of
  // account, 22 the printed flag and 23 the e-mail address.
  const QByteArray first = MSALine({{1, "JR"},
                                    {13, "ACCT-9"},
                                    {14, "100.10"},
                                    {15, "2000"},
                                    {16, "30.5"},
                                    {17, "4"},
                                    {18, "5000.01"},
                                    {19, "X"},
                                    {21, "X"},
                                    {22, "X"},
                                    {23, "pat@example.com"}});
  // The second line of the same TIN: its amounts are added, its flags are not taken.
  const QByteArray second = MSALine({{14, "0.90"}, {15, "1"}, {20, "X"}});
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  Import(w, Lines({first, second}), true);
  fvdb::Table& t = *w->txForm;
  // Both lines keep the default TIN 123456789, so rolling up leaves one return. The reads below
  // need that row, hence ASSERT.
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  EXPECT_EQ(t.fieldByName("Name2").asString(), "JR");
  EXPECT_EQ(t.fieldByName("Account").asString(), "ACCT-9");
  // The default 627011234 is split into the first five digits and the remaining four.
  EXPECT_EQ(t.fieldByName("Zip").asString(), "62701");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
  EXPECT_EQ(t.fieldByName("Email").asString(), "pat@example.com");
  // Box 1 is 100.10 + 0.90 and box 2 is 2000 + 1. The second line has "0" in the other three, so
  // they keep the first line's amounts, and "30.5" reads as "30.50" with two decimals.
  const Values amounts = {{"Box1", "101.00"},
                          {"Box2", "2001.00"},
                          {"Box3", "30.50"},
                          {"Box4", "4.00"},
                          {"Box5", "5000.01"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  // "X" in the 20th and 22nd fields: HSA and MA MSA, not Archer.
  EXPECT_TRUE(t.fieldByName("Box6HSA").asBoolean());
  // Stays false although the second line has an "X" in this column, which shows that flags come
  // from the first line alone.
  EXPECT_FALSE(t.fieldByName("Box6Archer").asBoolean());
  EXPECT_TRUE(t.fieldByName("Box6MSA").asBoolean());
  EXPECT_TRUE(t.fieldByName("Printed").asBoolean());
}

TEST_F(MSAFilesTest, BackupKeepsTheWindowsColumnOrderAndRestoresTheSameReturns) {
  // The five boxes of the first return all differ, so two swapped columns would show up after the
  // restore. The second return has the other kind of account, a foreign address and a correction
  // flag, and leaves most fields unset.
  const std::vector<Values> rows = {{{"TINType", "SSN"},
                                     {"TIN", "111223333"},
                                     {"Name1", "FIRST"},
                                     {"Street", "1 PARK AVE"},
                                     {"Apartment", "4B"},
                                     {"City", "SPRINGFIELD"},
                                     {"State", "IL"},
                                     {"Zip", "62701"},
                                     {"Account", "A-1"},
                                     {"Box1", "1.01"},
                                     {"Box2", "22.02"},
                                     {"Box3", "333.03"},
                                     {"Box4", "4444.04"},
                                     {"Box5", "55555.05"},
                                     {"Box6HSA", true},
                                     {"Box6MSA", true},
                                     {"Email", "a@b.example"},
                                     {"W9Date", QDate(2015, 2, 3)}},
                                    {{"TINType", "EIN"},
                                     {"TIN", "987654321"},
                                     {"Name1", "SECOND"},
                                     {"Street", "2 OAK ST"},
                                     {"Foreign", true},
                                     {"Street3", "TORONTO ON CANADA"},
                                     {"Box6Archer", true},
                                     {"Box2", "0.01"},
                                     {"CorrectedG", true}}};
  formtest::AddReturnsTo("T00K", rows);
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  // Only the folder is chosen; the window makes up the file name, which is expected exactly below.
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  try {
    w->muMainFileBackupClick();
  } catch (const fvui::SilentAbort&) {
  }
  const QString file = QDir(folder).filePath("FV2015_ABC_5498-SA.00K");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray header = f.readLine().trimmed();
  f.close();
  const QByteArray expected =
      "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,"
      "NAMECONTROL,STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,"
      "BOX1,BOX2,BOX3,BOX4,BOX5,BOX6HSA,BOX6ARCHER,BOX6MSA,CREATEDATE,CREATEUSER,UPDATEDATE,"
      "UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,"
      "B2DATE";
  // Compares the whole header, so a column that is added, dropped, renamed or moved fails here.
  EXPECT_EQ(header, expected);

  // Without emptying the table, the original two returns would satisfy the checks below even if
  // the restore did nothing.
  w->txForm->emptyTable();
  w->txForm->refresh();
  ChooseFile(file);
  script.answer(fvui::DialogResult::Yes, "contains 2 return(s).");
  try {
    w->muMainFileRestoreClick();
  } catch (const fvui::SilentAbort&) {
  }
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  for (const Values& row : rows) {
    const QString tin = row.at("TIN").toString();
    ASSERT_TRUE(t.locate("TIN", {tin})) << tin.toStdString();
    for (const auto& [column, value] : row) {
      const fvdb::Field& field = t.fieldByName(column);
      // The rows give amounts as text, so "22.02" has to be parsed into a Currency before it can
      // be compared; other types compare as they are.
      if (field.dataType() == fvdb::FieldType::Currency)
        EXPECT_EQ(field.asCurrency(), *fvdb::Currency::parse(value.toString()))
            << tin.toStdString() << " " << column.toStdString();
      else
        EXPECT_EQ(field.value(), value) << tin.toStdString() << " " << column.toStdString();
    }
    // The loop above checks only the columns a row lists. This one also catches a flag that comes
    // back set without being listed; a listed flag is always true, so its presence is the expected
    // value.
    for (const char* flag : {"Box6HSA", "Box6Archer", "Box6MSA"})
      EXPECT_EQ(t.fieldByName(flag).asBoolean(), row.count(flag) > 0)
          << tin.toStdString() << " " << flag;
  }
}

// Roll forward: last year's participants always; the boxes and the kinds of account only
// without "Initialize for a new calendar year."; a void return is left behind.
TEST_F(MSAFilesTest, RollForwardCarriesTheBoxesUnlessANewYearIsInitialized) {
  const QString path = dir.file("2014DATA/VO2014.ABS");
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    // The block ends the life of the prior-year table and connection before the window opens the
    // same file.
    fvdb::Database prior;
    prior.setFileName(path);
    // The prior-year file gets its own password if one is set, otherwise the current database's.
    // It must be set before connect.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    prior.createClientTable("T00K", "ABC", T00KTableDef());
    fvdb::Table t(prior);
    t.setTableName("T00KABC");
    t.open();
    // The two returns differ only in name and in Void, so nothing but Void can explain why one of
    // them is left out.
    for (const char* name : {"CARRIED", "VOIDED"}) {
      t.append();
      formtest::SetFields(t, {{"Id", "ABC"},
                              {"TINType", "SSN"},
                              {"TIN", "111223333"},
                              {"Name1", name},
                              {"Account", "HSA-9"},
                              {"Void", QString(name) == "VOIDED"},
                              {"Box1", "10.01"},
                              {"Box5", "5000.55"},
                              {"Box6HSA", true},
                              {"Box6MSA", true}});
      t.post();
    }
    t.close();
    prior.disconnect();
  }
  // Points the window at the file just built, and so has to come before the import runs.
  FVDM->Settings().PriorYearDatabasePath = path;
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    bool initialize;
    const char* box1;
    const char* box5;
    bool kinds;
  };
  // The first pass carries 10.01, 5000.55 and the kinds of account; the second expects zeros and
  // cleared flags. Name and account are expected in both.
  for (const Case& c : {Case{false, "10.01", "5000.55", true}, Case{true, "0.00", "0.00", false}}) {
    SCOPED_TRACE(c.initialize);
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          static_cast<TfvRollForwardDlg&>(d).chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    try {
      w->muMainFileImportRollForwardClick();
    } catch (const fvui::SilentAbort&) {
    }
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "CARRIED");
    EXPECT_EQ(t.fieldByName("Account").asString(), "HSA-9");
    EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), c.box1);
    EXPECT_EQ(t.fieldByName("Box5").asCurrency().toFixed(2), c.box5);
    EXPECT_EQ(t.fieldByName("Box6HSA").asBoolean(), c.kinds);
    EXPECT_EQ(t.fieldByName("Box6MSA").asBoolean(), c.kinds);
    EXPECT_FALSE(t.fieldByName("Box6Archer").asBoolean());
    // Empties the table again, so that the single return counted in the next pass comes from its
    // own roll forward.
    t.deleteRecord();
    script.clear();
    script.setAcceptNotices(true);
  }
}

}  // namespace
}  // namespace msafilestest
