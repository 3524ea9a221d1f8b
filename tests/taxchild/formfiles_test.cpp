// The export, print-and-mail and backup files of a form window: their lines against small
// golden files, the comma quoting read back by the files' own reader, backup then restore,
// a restore that fails or is cancelled leaving the table as it was, and the PDF delivery
// index with its escaping.
#include "taxchild/FormFiles.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/vexmo/Text.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportErrors.h"
#include "tests/taxchild/misc_fixture.h"

using namespace taxfiles;
using fvtest::MiscFixture;

namespace {

TEST(FormFilesCsv, ValuesAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    QString value, written;
  } cases[] = {
      {"SMITH, JOHN", "\"SMITH, JOHN\""},
      {"A\"B", "\"A\"\"B\""},
      {"", ""},
      {"ABC", "ABC"},
      {"A B", "\"A B\""},
      {"A\tB", "\"A\tB\""},
      {"1,234.50", "\"1,234.50\""},
      {"^~^~", "^~^~"},
      {"x\r\ny", "\"x\r\ny\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvValue(c.value), c.written) << c.value.toStdString();
}

TEST(FormFilesCsv, EveryWrittenLineReadsBackToTheSameValues) {
  const QVector<QStringList> records = {
      {"SMITH, JOHN", "A\"B\"", "", "plain"},
      {"memo\r\nsecond line", "lf\nonly", "cr\ronly", " lead", "trail "},
      {"", "", ""},
      {"\"\"", ",", "\",\"", "x"},
      {"last"},
  };
  QString text;
  for (const QStringList& r : records) text += CsvLine(r) + "\r\n";
  EXPECT_EQ(ReadCsvText(text), records);
  // The restore's reader reads what the writer wrote the same way.
  EXPECT_EQ(ReadBackupText(text), records);
  // A file without a final line end reads the same.
  text.chop(2);
  EXPECT_EQ(ReadCsvText(text), records);
  EXPECT_EQ(ReadBackupText(text), records);
}

// How the restore splits a backup line: blanks before a value are skipped, a quoted value runs
// to its closing quote (a doubled quote gives one), an unquoted value ends at a comma or at the
// first blank, and a comma at the very end of the line gives a last empty value. A control
// character stays in its value, for the restore to refuse.
TEST(FormFilesCsv, TheRestoreSplitsALineByTheCommaTextRule) {
  struct Case {
    QString line;
    QStringList values;
  } cases[] = {
      {"A,B", {"A", "B"}},
      {"  A,  B", {"A", "B"}},
      {"\tA,B\x01", {"\tA", "B\x01"}},
      {"ADAMS JONES,B", {"ADAMS", "JONES", "B"}},
      {"\"ADAMS JONES\",B", {"ADAMS JONES", "B"}},
      {"\"SAID \"\"HI\"\"\",X", {"SAID \"HI\"", "X"}},
      {"\"1,250.50\",X", {"1,250.50", "X"}},
      {"A,", {"A", ""}},
      {"A,  ", {"A"}},
      {"A,,B", {"A", "", "B"}},
      {",A", {"", "A"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const QVector<QStringList> lines = ReadBackupText(c.line);
    const QStringList got = lines.isEmpty() ? QStringList() : lines.first();
    EXPECT_EQ(got, c.values) << c.line.toStdString();
  }
  // Lines end at CR LF, a lone CR or a lone LF; a final line end makes no extra line, an empty
  // line in the middle is a line of no values.
  EXPECT_EQ(ReadBackupText("H\r\nA\r\n\r\nB\nC\rD\r\n"),
            (QVector<QStringList>{{"H"}, {"A"}, {}, {"B"}, {"C"}, {"D"}}));
}

TEST_F(MiscFixture, ExportLinesMatchTheGoldenFiles) {
  fvdb::Table& t = sampleReturns();
  const QStringList fields = {"TINType",     "TIN",  "Name1",     "Rents",
                              "Nonemployee", "Void", "CreateDay", "Notes"};
  const QString file = dir.file("export.txt");

  TWriteCounts counts = WriteExportFile(context(t, "ABC"), file, fields, true, {});
  EXPECT_EQ(counts.Written, 3);
  EXPECT_EQ(counts.Skipped, 1);
  EXPECT_EQ(readBytes(file), golden("export_misc.txt"));

  TExportOptions all;
  all.IncludeVoids = true;
  all.HideZeroAmounts = true;
  counts = WriteExportFile(context(t, "ABC"), file, fields, false, all);
  EXPECT_EQ(counts.Written, 4);
  EXPECT_EQ(readBytes(file), golden("export_misc_voids_hidezero.txt"));
}

TEST_F(MiscFixture, ExportOfOnlyVoidReturnsIsTheHeaderAlone) {
  fvdb::Table& t = table("ABC");
  addReturn(t, "ABC", {{"TIN", "123456789"}, {"Void", true}});
  addReturn(t, "ABC", {{"TIN", "223456789"}, {"Void", true}});
  const QString file = dir.file("voids.txt");
  WriteExportFile(context(t, "ABC"), file, {"TIN"}, true, {});
  EXPECT_EQ(readBytes(file), QByteArray("TIN,ClientID,FormID\r\n"));
}

TEST_F(MiscFixture, WriterReturnsToTheCurrentRowAndKeepsItsFilter) {
  fvdb::Table& t = sampleReturns();
  t.setFilter("Rents > 6");
  t.setFiltered(true);
  t.last();
  const int counter = t.fieldByName("Counter").asInteger();
  const QString file = dir.file("filtered.txt");
  WriteExportFile(context(t, "ABC"), file, {"Name1"}, false, {});
  EXPECT_EQ(t.fieldByName("Counter").asInteger(), counter);
  EXPECT_FALSE(t.controlsDisabled());
  EXPECT_EQ(ReadCsvFile(file), (QVector<QStringList>{{"SMITH, JOHN", "ABC", "1099-MISC"},
                                                     {"lower case", "ABC", "1099-MISC"}}));
}

TEST_F(MiscFixture, CancelKeepsTheLinesWrittenAndRestoresTheDataset) {
  fvdb::Table& t = sampleReturns();
  t.next();
  const int counter = t.fieldByName("Counter").asInteger();
  const QString file = dir.file("cancel.txt");
  fvtest::CancelAfter monitor(1);
  EXPECT_THROW(WriteExportFile(context(t, "ABC"), file, {"TIN"}, true, {}, &monitor),
               fvui::SilentAbort);
  EXPECT_EQ(readBytes(file), QByteArray("TIN,ClientID,FormID\r\n123456789,ABC,1099-MISC\r\n"));
  EXPECT_EQ(t.fieldByName("Counter").asInteger(), counter);
  EXPECT_FALSE(t.controlsDisabled());
}

TEST_F(MiscFixture, PrintAndMailLinesMatchTheGoldenFile) {
  fvdb::Table& t = sampleReturns();
  TPayerInfo payer;
  payer.Name1 = "Payer Inc";
  payer.Street1 = "1 Oak Rd";
  payer.City = "Chicago";
  payer.State = "IL";
  payer.Zip = "60601";
  payer.ZipExt = "1234";
  payer.Telephone = "312-555-1212";
  payer.TIN = "12-3456789";
  TValueOptions options;
  options.SuppressZero = true;
  bool truncate = true;
  const QString file = dir.file(PrintAndMailFileName("00A", "PM_ABC"));
  const TWriteCounts counts = WritePrintAndMailFile(
      context(t, "ABC"), file, true, {"TIN", "Name1", "Street", "City", "Rents", "Nonemployee"},
      payer, options, nullptr, &truncate);
  EXPECT_EQ(counts.Written, 2);  // the void and the printed return are left out
  EXPECT_EQ(counts.Skipped, 2);
  EXPECT_FALSE(truncate);
  EXPECT_EQ(readBytes(file), golden("pmail_misc.txt"));
  EXPECT_TRUE(file.endsWith("00A_PM_ABC.txt"));
}

TEST_F(MiscFixture, ValueFormsByFileKind) {
  fvdb::Table& t = table("ABC");
  addReturn(t, "ABC",
            {{"Rents", "0"},
             {"Other", "1234567.891"},
             {"TIN", " 12345678"},
             {"Name1", QString("  A") + QChar(160) + "B  "},
             {"FATCA", true},
             {"W9Date", QDate(2015, 12, 31)},
             {"Notes", "a\r\nb\r\nc"}});
  struct Case {
    const char* field;
    TFileKind kind;
    TValueOptions options;
    QString expected;
  } cases[] = {
      {"Rents", TFileKind::PrintAndMail, {false, true, false}, ""},
      {"Rents", TFileKind::PrintAndMail, {false, false, false}, "0.00"},
      {"Rents", TFileKind::PrintAndMail, {false, true, true}, "0.00"},
      {"Rents", TFileKind::Export, {false, false, false}, "0"},
      {"Rents", TFileKind::Export, {true, false, false}, ""},
      {"Rents", TFileKind::Backup, {true, true, false}, "0"},
      {"Other", TFileKind::PrintAndMail, {}, "1,234,567.89"},
      {"Other", TFileKind::Export, {}, "1234567.891"},
      {"Name1", TFileKind::Export, {}, QString("  A") + QChar(160) + "B  "},
      {"Name1", TFileKind::Backup, {}, "A B"},
      {"Name1", TFileKind::PrintAndMail, {}, QString("A") + QChar(160) + "B"},
      {"TIN", TFileKind::Backup, {}, Vexmo::ShiftEncode(" 12345678", Vexmo::BackupShiftKey)},
      {"FATCA", TFileKind::Export, {}, "X"},
      {"Void", TFileKind::Backup, {}, ""},
      {"W9Date", TFileKind::Export, {}, "12/31/2015"},
      {"B1Date", TFileKind::Export, {}, ""},
      {"B1Date", TFileKind::Backup, {}, ""},
      {"Notes", TFileKind::Backup, {}, "a^~^~b^~^~c"},
      {"Notes", TFileKind::Export, {}, "?"},
      {"Counter", TFileKind::Backup, {}, "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldFileValue(t.fieldByName(c.field), c.kind, c.options), c.expected)
        << c.field << " kind " << int(c.kind);
  }
}

TEST_F(MiscFixture, BackupLinesMatchTheGoldenFile) {
  fvdb::Table& t = sampleReturns();
  const QString file = dir.file(BackupFileName("FV2015_ABC_", "1099-MISC", "00A"));
  EXPECT_TRUE(file.endsWith("FV2015_ABC_1099-MISC.00A"));
  const TWriteCounts counts = WriteBackupFile(
      context(t, "ABC"), file,
      {"Id", "TINType", "TIN", "Name1", "Street", "Rents", "Void", "Notes", "CreateDay"});
  EXPECT_EQ(counts.Written, 3);
  EXPECT_EQ(readBytes(file), golden("backup_misc.txt"));
}

TEST_F(MiscFixture, BackupThenRestoreGivesTheSameReturns) {
  fvdb::Table& source = sampleReturns();
  const QStringList fields = BackupFields(source);
  EXPECT_FALSE(fields.contains("Counter"));
  const QString file = dir.file("FV2015_ABC_1099-MISC.00A");
  WriteBackupFile(context(source, "ABC"), file, fields);

  // A name holding a line break is written as it is stored, and the restore refuses it.
  fvdb::Table& target = table("XYZ");
  try {
    RestoreBackupFile(context(target, "XYZ"), file);
    ADD_FAILURE() << "a name with a line break was restored";
  } catch (const EBadImportData& e) {
    EXPECT_EQ(e.message(), "Control character #10 in Name2");
    EXPECT_EQ(e.record(), 3);
  }
  EXPECT_EQ(target.recordCount(), 0);
  ASSERT_TRUE(source.locate("Name2", {"LINE\nBREAK"}));
  source.edit();
  source.fieldByName("Name2").setAsString("LINE BREAK");
  source.post();
  WriteBackupFile(context(source, "ABC"), file, fields);

  EXPECT_EQ(RestoreBackupFile(context(target, "XYZ"), file), 3);
  ASSERT_EQ(target.recordCount(), 3);
  source.first();
  target.first();
  while (!source.eof()) {
    if (source.fieldByName("Void").asBoolean()) {
      source.next();
      continue;
    }
    // A restored return is a new return with an identity of its own.
    EXPECT_NE(target.fieldByName("RGuid").asString(), source.fieldByName("RGuid").asString());
    EXPECT_EQ(target.fieldByName("RGuid").asString().size(), 32);
    EXPECT_GE(target.fieldByName("BulkTinId").asInteger(), 1);
    for (const QString& name : fields) {
      if (name == "Id" || name == "RGuid" || name == "BulkTinId") continue;
      // A never-written indicator or amount and a false or zero one are the same return.
      const fvdb::Field& was = source.fieldByName(name);
      const fvdb::Field& now = target.fieldByName(name);
      EXPECT_EQ(FieldFileValue(now, TFileKind::Backup, {}),
                FieldFileValue(was, TFileKind::Backup, {}))
          << name.toStdString() << " of return " << source.fieldByName("Counter").asInteger();
      // Texts come back as stored; the backup trims them, except the shifted TIN fields.
      if (was.dataType() == fvdb::FieldType::Memo || IsShiftedBackupField(name)) {
        EXPECT_EQ(now.asString(), was.asString()) << name.toStdString();
      } else if (was.dataType() == fvdb::FieldType::String) {
        EXPECT_EQ(now.asString(), was.asString().trimmed()) << name.toStdString();
      }
    }
    EXPECT_EQ(target.fieldByName("Id").asString(), "XYZ");
    source.next();
    target.next();
  }
}

TEST_F(MiscFixture, AFailedRestoreLeavesTheTableAsItWas) {
  fvdb::Table& source = sampleReturns();
  const QString good = dir.file("good.00A");
  WriteBackupFile(context(source, "ABC"), good, {"TINType", "TIN", "Name1", "Rents"});
  fvdb::Table& target = table("XYZ");
  addReturn(target, "XYZ", {{"TIN", "555555555"}, {"Name1", "KEPT"}});
  const TFormServiceContext ctx = context(target, "XYZ");

  // A bad amount on the third line: the two returns before it are not kept.
  QByteArray bytes = readBytes(good);
  bytes.replace("10", "1O");
  const QString bad = dir.file("bad.00A");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  try {
    RestoreBackupFile(ctx, bad, true);
    ADD_FAILURE() << "no error";
  } catch (const EBadImportData& e) {
    EXPECT_EQ(e.record(), 3);
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(target.recordCount(), 1);
  target.first();
  EXPECT_EQ(target.fieldByName("Name1").asString(), "KEPT");

  // Cancelled after one return: nothing kept either.
  fvtest::CancelAfter monitor(1);
  EXPECT_THROW(RestoreBackupFile(ctx, good, false, &monitor), fvui::SilentAbort);
  EXPECT_EQ(target.recordCount(), 1);
  EXPECT_FALSE(target.controlsDisabled());

  // A file that is missing.
  EXPECT_THROW(RestoreBackupFile(ctx, dir.file("missing.00A")), EBadImportFile);
  EXPECT_EQ(target.recordCount(), 1);
}

// A line of fewer values than the header leaves the columns it lacks as a new return has
// them, values beyond the header are not read, an empty line adds a return of the new-return
// values only, an unquoted blank separates two values, and a Boolean is true only for "X".
TEST_F(MiscFixture, RestoreTakesWhatEachLineHoldsAndGoesOn) {
  const QString file = dir.file("short.00A");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "NAME1,NAME2,ACCOUNT,PRINTED\r\n"
      "ADAMS\r\n"
      "\r\n"
      "BAKER JONES,A3,x\r\n"
      "\"COOK\",,A4,X,EXTRA,MORE\r\n"
      "DAVIS,,A5,True\r\n"
      "EVANS,,A6,\" X\"\r\n");
  f.close();
  fvdb::Table& target = table("XYZ");
  ASSERT_EQ(RestoreBackupFile(context(target, "XYZ"), file), 6);
  struct Want {
    const char* name1;
    const char* name2;
    const char* account;
    bool printed;
  } const want[] = {
      {"ADAMS", "", "", false}, {"", "", "", false},     {"BAKER", "JONES", "A3", false},
      {"COOK", "", "A4", true}, {"DAVIS", "", "A5", false}, {"EVANS", "", "A6", false},
  };
  target.first();
  for (const Want& w : want) {
    SCOPED_TRACE(w.name1);
    ASSERT_FALSE(target.eof());
    EXPECT_EQ(target.fieldByName("Name1").asString(), w.name1);
    EXPECT_EQ(target.fieldByName("Name2").asString(), w.name2);
    EXPECT_EQ(target.fieldByName("Account").asString(), w.account);
    EXPECT_EQ(target.fieldByName("Printed").asBoolean(), w.printed);
    EXPECT_EQ(target.fieldByName("Id").asString(), "XYZ");
    target.next();
  }

  // A file that names no column of the table still gives a return a line, of the new-return
  // values only.
  const QString other = dir.file("other.txt");
  QFile o(other);
  ASSERT_TRUE(o.open(QIODevice::WriteOnly));
  o.write("ClientID,FormID\r\nABC,1099-MISC\r\n");
  o.close();
  ASSERT_TRUE(CreateFormTable(db, "T00A", "QRS"));
  fvdb::Table& third = table("QRS");
  EXPECT_EQ(RestoreBackupFile(context(third, "QRS"), other), 1);
  third.first();
  EXPECT_EQ(third.fieldByName("Name1").asString(), "");
  EXPECT_EQ(third.fieldByName("Id").asString(), "QRS");
}

TEST_F(MiscFixture, RestoreSkipsTheColumnsThatAreNoStoredFields) {
  // A print-and-mail file: the filer's columns and the form name are not fields of the table.
  const QString file = dir.file("00A_pmail.txt");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "FormType,FilerName1,Name1,Rents,Printed\r\n"
      "1099-MISC,ACME,\"DOE, JANE\",\"1,250.50\",X\r\n");
  f.close();
  fvdb::Table& target = table("XYZ");
  EXPECT_EQ(RestoreBackupFile(context(target, "XYZ"), file), 1);
  target.first();
  EXPECT_EQ(target.fieldByName("Name1").asString(), "DOE, JANE");
  EXPECT_EQ(target.fieldByName("Rents").asCurrency(), *fvdb::Currency::parse("1250.5"));
  EXPECT_TRUE(target.fieldByName("Printed").asBoolean());
  EXPECT_EQ(target.fieldByName("Id").asString(), "XYZ");
}

TEST_F(MiscFixture, RestoreDialogChoicesFollowTheRealTimeSetting) {
  fvdb::Table& t = table("ABC");
  const TFormServiceContext ctx = context(t, "ABC");
  const TRestoreDialogSetup realTime = PrepareRestoreDialog(ctx, true, "/b/client", "/pm");
  EXPECT_EQ(realTime.Filter,
            "2015 1099-MISC Backup files (*.00A) |FV2015*.00A|Any 1099-MISC Backup file (*.00A) "
            "|*.00A|");
  EXPECT_EQ(realTime.FilterIndex, 1);
  EXPECT_EQ(realTime.InitialFolder, "/b/client");
  const TRestoreDialogSetup batch = PrepareRestoreDialog(ctx, false, "/b/client", "/pm");
  EXPECT_TRUE(batch.Filter.endsWith("|1099-MISC Print and Mail file (00A_*.txt) |00A_*.txt"));
  EXPECT_EQ(batch.FilterIndex, 3);
  EXPECT_EQ(batch.InitialFolder, "/pm");
  EXPECT_EQ(batch.NameFilters().value(2), "1099-MISC Print and Mail file (00A_*.txt) (00A_*.txt)");
}

TEST(PdfDeliveryIndex, NamesAreEscapedAndLinksPercentEncoded) {
  fvtest::TestDir dir;
  QStringList list = {
      "OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER",
      CsvLine({"/pdf/a b&c.pdf", "<b>O'Neil & \"Sons\"</b>", "1", "x y@ex.com", "1099-MISC", "F"}),
      CsvLine({"/pdf/plain.pdf", "JONES", "2", "", "1099-MISC", "F"}),
  };
  const QStringList original = list;
  QStringList second = {"anything"};
  const QDateTime when(QDate(2016, 1, 15), QTime(9, 5, 7));
  ASSERT_TRUE(
      WritePDFDeliveryIndex(true, true, "1099-MISC", "ABC", dir.path(), list, second, when));
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(second.isEmpty());

  QFile csv(dir.file("ABC_1099-MISC.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(csv.readAll()), original.join("\r\n") + "\r\n");

  QFile page(dir.file("ABC_1099-MISC.html"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromLatin1(page.readAll());
  EXPECT_TRUE(
      html.startsWith("<html><head><title>1099-MISC ENCRYPTED - CREATED 01/15/2016 9:05:07 "
                      "AM</title></head><body><font face=\"Arial\" size=\"3\"><strong>"
                      "FORM 1099-MISC - CLIENT ABC</strong></font><br><br>"));
  EXPECT_TRUE(
      html.contains("<a href=\"file:///pdf/a%20b&amp;c.pdf\" target=\"_blank\"><font "
                    "face=\"Arial\" size=\"2\">&lt;b&gt;O'Neil &amp; "
                    "&quot;Sons&quot;&lt;/b&gt; :: a b&amp;c.pdf</font></a>&nbsp;&nbsp;"
                    "<a href=\"mailto:x%20y@ex.com\"><font face=\"Arial\" size=\"2\">"
                    "x y@ex.com</font></a><br>"))
      << html.toStdString();
  // Without an e-mail address only the file link.
  EXPECT_TRUE(
      html.contains("<a href=\"file:///pdf/plain.pdf\" target=\"_blank\"><font "
                    "face=\"Arial\" size=\"2\">JONES :: plain.pdf</font></a><br>"
                    "</body></html>"));
  EXPECT_FALSE(html.contains("<b>"));
}

TEST(PdfDeliveryIndex, NothingWrittenUnlessEncryptedPerRecipientButListsEmptied) {
  fvtest::TestDir dir;
  QStringList list = {"OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER", "a,b,c,d,e,f"};
  QStringList second = {"x"};
  EXPECT_FALSE(WritePDFDeliveryIndex(true, false, "1099-MISC", "ABC", dir.path(), list, second));
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(second.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.file("ABC_1099-MISC.csv")));
}

}  // namespace
