// Tests of the 5498-ESA window's files: the text import's 19 columns (the two amounts added on
// roll-up, the printed flag and the e-mail) and its bad lines, the export's offered fields (never
// the B-notice dates or the raw TIN), and a backup in the form's column order that a restore
// turns back into the same returns.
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
#include "forms/5498esa/ESAFiles.h"
#include "forms/5498esa/fm5498ESA.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_window_fixture.h"

namespace esafilestest {
namespace {

using formtest::Values;

// A 5498-ESA import line: 19 columns, changed where given (column -> text).
QByteArray ESALine(const QMap<int, QString>& changes = {}) {
  // By position, counted from 0, the tests use 0 and 1 for the names, 2 street, 4 city, 5 state, 6
  // ZIP, 7 delivery point, 10 TIN type, 11 TIN, 12 name control, 13 account, 14 and 15 the two
  // boxes, 16 the printed flag and 17 the e-mail. The others stay empty but still need their
  // commas, since the import counts columns.
  QStringList v;
  for (int i = 0; i < 19; ++i) v << QString();
  v[0] = "AMY STUDENT";
  v[2] = "1 PARK AVE";
  v[4] = "TRENTON";
  v[5] = "NJ";
  v[6] = "08601";
  v[10] = "SSN";
  v[11] = "123456789";
  v[14] = "0";
  v[15] = "0";
  // The keys must lie between 0 and 18, because the list is indexed without a check. The values
  // are joined without quotes, so a comma inside one would add a column.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  return v.join(',').toLatin1();
}

QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray out;
  // The last line ends with CR LF too, so the number of line ends equals the number of records.
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}

class ESAFilesTest : public formtest::FormWindowTest<Tfv5498ESA, &fv5498ESA, fi5498ESA> {
 protected:
  void ChooseFile(const QString& path) {
    // The answer is queued here and used when the command opens its file dialog, so this has to be
    // called before the command runs. The backup test passes a folder in the same way.
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    // Truncating lets the cases reuse one file name without bytes left over from a longer file.
    // The file is closed when f goes out of scope on return, so its content is on disk before the
    // import reads it.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }
  template <class F>
  void Run(F&& command) {
    // SilentAbort is how a command ends early after it has told the user why. It is swallowed here
    // so that the test can look at the messages and the table; any other exception still fails the
    // test.
    try {
      command();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // Imports the lines with append (0) or roll-up (1).
  void Import(Tfv5498ESA* w, const QByteArray& bytes, int choice) {
    // The file choice, the Yes to the record count and the choice between append and roll-up are
    // all queued before the command starts, because it runs through its dialogs without returning
    // to the test.
    ChooseFile(Write("esa.txt", bytes));
    script.answer(fvui::DialogResult::Yes, "record(s).");
    script.answerDialog(
        QDialog::Accepted,
        [choice](QDialog& d) {
          auto& two = static_cast<TfmTwoPass&>(d);
          (choice == 1 ? two.rbRollup : two.rbAppend)->setChecked(true);
        },
        "TfmTwoPass");
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
  }
};

TEST_F(ESAFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  // One return is stored beforehand, so the count of 1 after each case shows both that no line was
  // added and that the existing return was not lost.
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Name1", "KEPT"}}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;
    int record;
  };
  const QByteArray good = ESALine();
  // The first case adds one comma to 19 columns, the second cuts the line at its last comma, and
  // the third adds six commas for 25. Records are numbered from 1, so a bad line after one good
  // line is record 2, and after two it is record 3. A record of 0 means that the message names no
  // line.
  const Case cases[] = {
      {"20 columns", Lines({good, ESALine() + ","}), "Bad schema", 2},
      // A first line of the wrong count refuses the file as a whole.
      {"18 columns", Lines({ESALine().left(ESALine().lastIndexOf(','))}),
       "is not a valid 5498-ESA import file!", 0},
      // The 5498 family's other field counts are not this form's.
      {"a 5498-SA line of 25 columns", Lines({good, good, ESALine() + ",,,,,,"}), "Bad schema", 3},
  };
  Tfv5498ESA* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseFile(Write("esa.txt", c.bytes));
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
    // last() on an empty list is undefined, so the test stops here if the import ended without a
    // prompt.
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().caption, "Import failed!");
    const QString text = script.texts().last();
    EXPECT_TRUE(text.contains(c.error)) << text.toStdString();
    if (c.record > 0) {
      EXPECT_TRUE(text.contains("\rError: " + c.error + "\r")) << text.toStdString();
      EXPECT_TRUE(text.endsWith("\rRecord: " + QString::number(c.record))) << text.toStdString();
    }
    // The good lines ahead of the bad one are not kept either: an import is taken whole or not at
    // all.
    ASSERT_EQ(ReturnCount(), 1);
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(ESAFilesTest, ColumnsLandInTheirFieldsAndRollUpAddsBothAmounts) {
  // The TIN is written with blanks here and without them in the next line. The two still have to
  // be recognised as the same taxpayer, or the roll-up would leave three returns and not two.
  const QByteArray first = ESALine({{1, "C/O PARENT"},
                                    {7, "5"},
                                    {11, "123 45 6789"},
                                    {12, "STUD"},
                                    {13, "ESA-1"},
                                    {14, "1000.10"},
                                    {15, "25"},
                                    {16, "X"},
                                    {17, "a@b.example"}});
  // The printed flag is empty in this line, yet the rolled-up return must stay printed from the
  // first. The account, name control and e-mail are empty as well and must not wipe out those of
  // the first line.
  const QByteArray second = ESALine({{14, "0.90"}, {15, "75"}, {16, ""}});
  const QByteArray other = ESALine({{11, "222333444"}, {14, "7"}});
  Tfv5498ESA* w = OpenWindow();
  ASSERT_TRUE(w);
  Import(w, Lines({first, second, other}), 1);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values texts = {{"Name2", "C/O PARENT"},  {"NameControl", "STUD"}, {"Account", "ESA-1"},
                        {"Email", "a@b.example"}, {"Zip", "08601"},        {"DeliveryPoint", "5"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  EXPECT_TRUE(t.fieldByName("Printed").asBoolean());
  // 1000.10 + 0.90 = 1001.00 for box 1, and 25 + 75 = 100.00 for box 2 below.
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "1001.00");
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), "100.00");
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "7.00");
  EXPECT_FALSE(t.fieldByName("Printed").asBoolean());
  // No column of the line gives Summary or Mag a value; an imported return must still have both
  // set.
  EXPECT_TRUE(t.fieldByName("Summary").asBoolean());
  EXPECT_TRUE(t.fieldByName("Mag").asBoolean());
}

class ESARollForwardTest : public ESAFilesTest {
 protected:
  void SetUp() override {
    ESAFilesTest::SetUp();
    const QString path = dir.file("2014DATA/VO2014.ABS");
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    // The prior-year file is opened with the prior-year password, or with the current database
    // password when the former is blank.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T00V", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T00VABC");
    t.open();
    t.append();
    // Both boxes hold amounts other than zero, so a box that was cleared can be told from one that
    // was carried over.
    formtest::SetFields(t, {{"Id", "ABC"},
                            {"TINType", "SSN"},
                            {"TIN", "111223333"},
                            {"Name1", "LAST YEAR"},
                            {"Street", "1 PARK AVE"},
                            {"Account", "ESA-7"},
                            {"Box1", "2000"},
                            {"Box2", "150.50"}});
    t.post();
    t.close();
    // The prior database is released before its path is put in the settings, so the roll forward
    // opens a complete file that no other connection holds.
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

// The two boxes come over only when the new calendar year is not initialized.
TEST_F(ESARollForwardTest, TheBoxesComeOverOnlyWithoutInitializingTheYear) {
  struct Case {
    bool initialize;
    const char* box1;
    const char* box2;
  };
  // Initializing the year gives 0.00 in both boxes, otherwise 2000.00 and 150.50 come over
  // unchanged. The name and the account are expected in both passes, since they are not amounts.
  for (const Case& c : {Case{true, "0.00", "0.00"}, Case{false, "2000.00", "150.50"}}) {
    SCOPED_TRACE(c.initialize);
    Tfv5498ESA* w = OpenWindow();
    ASSERT_TRUE(w);
    script.answerDialog(
        QDialog::Accepted,
        [&c](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          dlg.chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([w] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "LAST YEAR");
    EXPECT_EQ(t.fieldByName("Account").asString(), "ESA-7");
    EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), c.box1);
    EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), c.box2);
    // The return brought over is removed again, or the second pass would find it in the table and
    // the count of one record would not hold.
    t.emptyTable();
    script.clear();
    script.setAcceptNotices(true);
    CloseWindow();
  }
}

TEST_F(ESAFilesTest, ExportOffersTheBoxesButNeverTheBNoticeDatesOrTheRawTin) {
  // The lists are compared as a whole, so a field added, dropped or moved fails the test. The
  // offered and the chosen fields have no name in common, and the number is offered as TaxpayerID,
  // not under the column name TIN.
  const fvfiles::TFormFileTables& t = ESAFileTables();
  const QStringList offered = {"Email",      "BulkTinResult", "NameControl", "Account",
                               "Box1",       "Box2",          "CreateDate",  "CreateUser",
                               "UpdateDate", "UpdateUser",    "W9Date",      "Printed",
                               "Summary",    "Mag",           "TaxpayerID"};
  EXPECT_EQ(t.ExportOffered, offered);
  const QStringList chosen = {"Name1",   "Name2",   "Street",    "Street2",
                              "Foreign", "Street3", "Apartment", "City",
                              "State",   "Zip",     "ZipExt",    "DeliveryPoint"};
  EXPECT_EQ(t.ExportChosen, chosen);
  // This list mixes fields of the two above and adds CorrectedG, which is in neither of them.
  const QStringList mail = {"CorrectedG", "TaxpayerID", "Name1",   "Name2", "Street", "Street2",
                            "Apartment",  "Foreign",    "Street3", "City",  "State",  "Zip",
                            "ZipExt",     "Account",    "Box1",    "Box2"};
  EXPECT_EQ(t.PrintAndMailFields, mail);
}

TEST_F(ESAFilesTest, BackupKeepsTheFormsColumnOrderAndRestoreGivesTheSameReturns) {
  // Between them the two returns cover the kinds of value a text file could spoil: a ZIP with a
  // leading zero, a date, true flags, a one-cent amount and a negative one.
  const Values full = {{"TINType", "SSN"},
                       {"TIN", "111223333"},
                       {"Name1", "FIRST"},
                       {"Street", "1 PARK AVE"},
                       {"Apartment", "4B"},
                       {"City", "TRENTON"},
                       {"State", "NJ"},
                       {"Zip", "08601"},
                       {"Account", "ESA-9"},
                       {"Box1", "1999.99"},
                       {"Box2", "0.01"},
                       {"Email", "x@y.example"},
                       {"W9Date", QDate(2015, 2, 3)}};
  const Values second = {{"TINType", "EIN"},     {"TIN", "987654321"}, {"Name1", "SECOND TRUST"},
                         {"Street", "2 ELM ST"}, {"Foreign", true},    {"Street3", "PARIS FRANCE"},
                         {"Box1", "-3.00"},      {"CorrectedG", true}};
  formtest::AddReturnsTo("T00V", {full, second});
  Tfv5498ESA* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  // The backup asks for a folder and names the file itself from the client id, the form and the
  // ending 00V, as in the path put together below.
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  Run([w] { w->muMainFileBackupClick(); });
  const QString file = QDir(folder).filePath("FV2015_ABC_5498-ESA.00V");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray header = f.readLine().trimmed();
  f.close();
  // The order matters as much as the names, since the header fixes which value belongs to which
  // column. Unlike the export, the backup holds the TIN and both B-notice dates.
  const QByteArray expected =
      "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,"
      "NAMECONTROL,STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,"
      "BOX1,BOX2,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,"
      "W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE";
  EXPECT_EQ(header, expected);

  // The table is emptied before the restore, so the returns found afterwards can have come only
  // from the file.
  w->txForm->emptyTable();
  w->txForm->refresh();
  ChooseFile(file);
  script.answer(fvui::DialogResult::Yes, "contains 2 return(s).");
  Run([w] { w->muMainFileRestoreClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  for (const Values* v : {&full, &second}) {
    ASSERT_TRUE(t.locate("TIN", {v->at("TIN")}));
    // Only the fields given above are compared, each by its type. The boxes are compared as
    // currency, so that the way an amount is written does not matter. The Bool test has to come
    // first and the plain text comparison last, as the fallback for everything else.
    for (const auto& [column, value] : *v) {
      const fvdb::Field& field = t.fieldByName(column);
      if (value.typeId() == QMetaType::Bool)
        EXPECT_EQ(field.asBoolean(), value.toBool()) << column.toStdString();
      else if (column.startsWith("Box"))
        EXPECT_EQ(field.asCurrency(), *fvdb::Currency::parse(value.toString()))
            << column.toStdString();
      else if (value.typeId() == QMetaType::QDate)
        EXPECT_EQ(field.asDate(), value.toDate()) << column.toStdString();
      else
        EXPECT_EQ(field.asString(), value.toString()) << column.toStdString();
    }
  }
}

}  // namespace
}  // namespace esafilestest
