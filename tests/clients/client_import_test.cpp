// Client import and export: every kind of bad file stops the import before anything is written
// and names its line; good files import with the field rules; duplicates, cancel and a second
// run; the export writer's lines read back by the import's splitter.
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QProgressBar>

#include "clients/ClientImport.h"
#include "core/Vexmo.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/SilentAbort.h"
#include "dialogs/ExportOptions.h"
#include "tests/clients/clientdata_fixture.h"

namespace clientdata {
namespace {

// Joins n values with n - 1 commas, so Fields(129) has 128 commas and splits into 129 fields, one
// short of a full line.
QString Fields(int n) { return QStringList(n, "x").join(','); }

// One refused file and what the user must see. The message is matched as a part of the box text,
// in which "\r" separates the lines and "Record: n" counts from 1.
struct BadFile {
  const char* name;
  QStringList lines;
  bool silentAbort;  // the client-id messages show their own box and abort silently
  QString message;   // expected in the box
};

// Adds nothing to the fixture. It gives these tests a suite name of their own.
class ClientImportTest : public ClientDataTest {};

// In many cases good lines stand before the bad one, yet the client table must stay empty. This
// holds the import to checking the whole file before it writes the first client.
TEST_F(ClientImportTest, BadFilesStopBeforeAnythingIsWrittenAndNameTheLine) {
  const QString good = ImportLine("GOOD1");
  const QVector<BadFile> cases = {
      {"129 fields on line 1",
       {QStringList(129, "A").join(','), good},
       false,
       "is not a valid CLIENT import file!"},
      {"131 fields on line 1",
       {QStringList(131, "A").join(','), good},
       false,
       "is not a valid CLIENT import file!"},
      {"129 fields on line 2", {good, Fields(129)}, false, "Error: Bad schema\rRecord: 2"},
      {"131 fields on line 3",
       {good, ImportLine("GOOD2"), Fields(131)},
       false,
       "Error: Bad schema\rRecord: 3"},
      {"trailing empty line",
       {good, ImportLine("GOOD2"), ""},
       false,
       "Error: Bad schema\rRecord: 3"},
      {"unbalanced quote swallows the commas",
       {good, ImportLine("Q1", {{2, "\"Smith, Jones"}})},
       false,
       "Error: Bad schema\rRecord: 2"},
      {"TIN type in lower case",
       {good, ImportLine("T1", {{20, "ein"}})},
       false,
       "Unknown TIN Type \"ein\"\r(SSN, EIN, or N/A required)\rRecord: 2"},
      {"N/A with a TIN",
       {ImportLine("T2", {{20, "N/A"}})},
       false,
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"\rRecord: 1"},
      {"EIN with 8 digits",
       {good, good, ImportLine("T3", {{21, "12345678"}})},
       false,
       "TIN Type \"EIN\" cannot be used with TIN \"12345678\"\rRecord: 3"},
      {"type of employer F",
       {good, ImportLine("E1", {{22, "F"}})},
       false,
       "Error: Unknown TYPE of employer \"F\"\rRecord: 2"},
      {"kind of employer Q",
       {good, ImportLine("E2", {{23, "Q"}})},
       false,
       "Error: Unknown KIND of employer \"Q\"\rRecord: 2"},
      {"missing id", {good, ImportLine("")}, true, "A client id is required on record 2."},
      {"nine-character id",
       {ImportLine("ABCDEFGHI")},
       true,
       "Client id \"ABCDEFGHI\" on record 1 exceeds 8 characters."},
      {"id with a dash",
       {good, good, ImportLine("ab-1")},
       true,
       "Client id \"AB-1\" on record 3 contains unacceptable characters."},
      {"id with a byte above 127",
       {good, ImportLine(QString::fromUtf8("CAF\u00c9"))},
       true,
       QString::fromUtf8("Client id \"CAF\u00c9\" on record 2 contains unacceptable characters.")},
  };
  Batch();
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the boxes of the case before, so the single text expected below belongs to this file.
    script.clear();
    const QString file = WriteLines("bad.txt", c.lines);
    // The client-id errors leave the import by exception after their box, while the others are
    // caught inside, shown, and followed by a normal return. A case with the wrong flag fails here
    // even if its text is right.
    if (c.silentAbort)
      EXPECT_THROW(ImportClientFile(context, file), fvui::SilentAbort);
    else
      EXPECT_NO_THROW(ImportClientFile(context, file));
    const QStringList texts = script.texts();
    // Exactly one box also means that the question whether to import was not asked: the checks
    // come before it. The ASSERT guards the access to texts[0].
    ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts[0].contains(c.message)) << texts[0].toStdString();
    // The caption and the file name are required of the general failure box only, since the
    // client-id messages have a box of their own.
    if (!c.silentAbort) {
      EXPECT_EQ(script.prompts()[0].caption, "Import failed!");
      EXPECT_TRUE(texts[0].contains(file));
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client}"), 0);
    // Checked after both ways out of the import, the exception included. A handler left unset
    // would change how later posts on this shared table report their errors.
    EXPECT_TRUE(dm->Client.onPostError) << "the engine-error handler is back";
  }
}

TEST_F(ClientImportTest, GoodLinesImportWithTheFieldRules) {
  // The number in each pair is the field's position, counted from 1; fields not named keep the
  // values of ImportLine. State ids come in pairs of state and id from field 31 on, and the last
  // pair, 129 and 130, is used here to test the end of the line.
  const QString file = WriteLines(
      "clients.txt",
      {ImportLine("abc1", {{2, "\"Smith, Jones & Co\""},
                           {7, "wa"},
                           {8, "123456789"},
                           {16, "X"},
                           {17, "x"},
                           {18, "X"},
                           {22, "M"},
                           {23, "T"},
                           {25, ""},
                           {26, "Pat Lee"},
                           {31, "ca"},
                           {32, " 123-4 "},
                           {33, "CAL"},
                           {34, "9"},
                           {35, "NY"},
                           {36, ""},
                           {129, "or"},
                           {130, "last"}}),
       ImportLine("B2", {{8, "12345-6789"}, {15, "12345-6789"}, {20, "N/A"}, {21, ""}}),
       ImportLine("C3", {{2, QString::fromUtf8("Caf\u00e9 M\u00fcller")}, {8, "1234"}})});
  Batch();
  // The answer is tied to the text with the count, so the question must speak of three records.
  script.answer(fvui::DialogResult::Yes, "contains 3 record(s).");
  const TClientImportResult r = ImportClientFile(context, file);
  script.verify();
  EXPECT_EQ(r.Imported, 3);
  EXPECT_EQ(r.Excluded, 0);
  // The file holds a three-letter state, a state without an id and a four-digit ZIP. These values
  // are dropped without a warning and do not exclude their client.
  EXPECT_TRUE(log.Lines().isEmpty());
  EXPECT_EQ(ClientIds(), QStringList({"ABC1", "B2", "C3"}));

  // The column name is put into the SQL text because a parameter can stand for a value but not for
  // a column. The id is bound as a parameter.
  auto client = [this](const QString& id, const char* column) {
    return Value(QString("SELECT %1 FROM {Client} WHERE Id = :id").arg(column), {{"id", id}});
  };
  EXPECT_EQ(client("ABC1", "Name1").toString(), "Smith, Jones & Co");
  EXPECT_EQ(client("ABC1", "State").toString(), "WA");
  EXPECT_EQ(client("ABC1", "CorporateApplies").toInt(), 1);
  EXPECT_EQ(client("ABC1", "CFSP").toInt(), 0) << "\"x\" counts as not set";
  EXPECT_EQ(client("ABC1", "FinalReturn").toInt(), 1);
  EXPECT_EQ(client("ABC1", "W2TypeOfEmployer").toString(), "M");
  EXPECT_EQ(client("ABC1", "W2KindOfEmployer").toString(), "T");
  EXPECT_EQ(client("B2", "W2TypeOfEmployer").toString(), "R") << "blank keeps the default";
  // ABC1 leaves field 25 blank, and both telephone columns then hold the filler number. B2 does
  // not touch that field and keeps the number of its line.
  EXPECT_EQ(client("ABC1", "Telephone").toString(), "999-999-9999");
  EXPECT_EQ(client("ABC1", "TelephoneForQuestions").toString(), "999-999-9999");
  EXPECT_EQ(client("ABC1", "ContactForQuestions").toString(), "Pat Lee");
  EXPECT_EQ(client("B2", "Telephone").toString(), "503-555-0100");
  EXPECT_EQ(client("ABC1", "TaxYear").toString(), "2015");
  EXPECT_EQ(client("B2", "TINType").toString(), "N/A");
  // Accented letters are accepted in a name, though the same kind of letter is refused in a client
  // id.
  EXPECT_EQ(client("C3", "Name1").toString(), QString::fromUtf8("Caf\u00e9 M\u00fcller"));

  struct Zip {
    const char* id;
    const char* zipColumn;
    const char* extColumn;
    const char* zip;
    const char* ext;
  };
  // Nine digits with or without a dash split into five and four: "123456789" and "12345-6789" both
  // give 12345 and 6789. "1234" is too short, and both columns stay empty instead of keeping a
  // part of it.
  for (const Zip& z :
       {Zip{"ABC1", "Zip", "ZipExt", "12345", "6789"}, Zip{"B2", "Zip", "ZipExt", "12345", "6789"},
        Zip{"B2", "CorporateZip", "CorporateZipExt", "12345", "6789"},
        Zip{"C3", "Zip", "ZipExt", "", ""}}) {
    SCOPED_TRACE(std::string(z.id) + " " + z.zipColumn);
    EXPECT_EQ(client(z.id, z.zipColumn).toString(), z.zip);
    EXPECT_EQ(client(z.id, z.extColumn).toString(), z.ext);
  }

  QStringList states;
  // Sorted by client and state, so the comparison does not depend on the order in which the rows
  // were written.
  for (const fvdb::Row& row : dm->ZADOVeroDoreBase.select(
           "SELECT ClientID, State, StateID, StateIndicator FROM {CSID} ORDER BY ClientID, State"))
    states << QStringList{row[0].toString(), row[1].toString(), row[2].toString(),
                          row[3].toString()}
                  .join('/');
  // Of ABC1's four pairs two remain. "ca" with " 123-4 " becomes CA and 123-4, and "or" with
  // "last" becomes OR and LAST. "CAL" is no two-letter state, and NY has no id.
  EXPECT_EQ(states, QStringList({"ABC1/CA/123-4/1", "ABC1/OR/LAST/1"}));
}

// A client already on file is passed over as a whole: neither its row nor its state ids are
// written again, and it counts as excluded, not as an error that stops the run.
TEST_F(ClientImportTest, ASecondRunAddsNothingAndLogsEachClient) {
  const QString file =
      WriteLines("twice.txt", {ImportLine("A1", {{31, "OR"}, {32, "111"}}), ImportLine("B2")});
  Batch();
  script.answer(fvui::DialogResult::Yes);
  ASSERT_EQ(ImportClientFile(context, file).Imported, 2);
  // A state the client gained since must not come back, and none may double.
  dm->ZADOVeroDoreBase.execSql("DELETE FROM {CSID}");
  script.answer(fvui::DialogResult::Yes);
  const TClientImportResult r = ImportClientFile(context, file);
  EXPECT_EQ(r.Imported, 0);
  EXPECT_EQ(r.Excluded, 2);
  EXPECT_EQ(log.Lines(), QStringList({"Client ID \"A1\" is already on file",
                                      "Client ID \"B2\" is already on file"}));
  EXPECT_EQ(log.Caption(), "Client Import Warning Log");
  // One log window for the whole run, although it has two lines. The first run had no warnings and
  // must not have shown it.
  EXPECT_EQ(log.TimesShown(), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {CSID}"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client}"), 2);
  // The progress window has to agree with the count in the result.
  EXPECT_EQ(progress->ExcludedCount, 2);
}

TEST_F(ClientImportTest, CancelKeepsTheClientsAlreadyImported) {
  QStringList lines;
  for (int i = 1; i <= 5; ++i) lines << ImportLine(QString("C%1").arg(i));
  const QString file = WriteLines("cancel.txt", lines);
  Batch();
  // The cancel comes as row 3 begins, so rows 1 and 2 are complete and stay. Rows 3 to 5 are not
  // written, which gives the two imported clients below.
  cancelAtRow = 3;
  script.answer(fvui::DialogResult::Yes);
  const TClientImportResult r = ImportClientFile(context, file);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(r.Imported, 2);
  EXPECT_EQ(ClientIds(), QStringList({"C1", "C2"}));
  // A cancelled run shows no completion box.
  for (const QString& text : script.texts()) EXPECT_FALSE(text.startsWith("Import complete"));
}

TEST_F(ClientImportTest, NoToTheQuestionImportsNothing) {
  const QString file = WriteLines("no.txt", {ImportLine("N1")});
  Batch();
  script.answer(fvui::DialogResult::No, "Okay to import?");
  const TClientImportResult r = ImportClientFile(context, file);
  // Confirmed tells a refused import from one that ran and found nothing to add, since both import
  // no client.
  EXPECT_FALSE(r.Confirmed);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client}"), 0);
  script.verify();
}

// The command runs twice. No to the warning leads to the instructions and imports nothing; Yes
// leads to the file dialog and then to the import's own question.
TEST_F(ClientImportTest, TheCommandWarnsFirstThenAsksForTheFile) {
  const QString file = WriteLines("cmd.txt", {ImportLine("K1")});
  Batch();
  script.answer(fvui::DialogResult::No, "Only Clients can be imported!");
  ActionImportTextFileExecute(context);
  EXPECT_TRUE(script.texts().contains("Click OK to display detailed instructions."));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client}"), 0);

  script.answer(fvui::DialogResult::Yes, "Only Clients can be imported!");
  // The cast relies on the name given with the answer: it must be a QFileDialog that takes this
  // step. The answers are queued in the order in which the prompts appear.
  script.answerDialog(
      QDialog::Accepted, [&file](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(file); },
      "QFileDialog");
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  ActionImportTextFileExecute(context);
  script.verify();
  EXPECT_EQ(ClientIds(), QStringList({"K1"}));
  EXPECT_EQ(TextImportFolder, dir.path()) << "the next import starts in the file's folder";
}

TEST_F(ClientImportTest, ExportLinesReadBackThroughTheImportSplitter) {
  Batch();
  // The name and street contain commas, so they are quoted in the import file and must be quoted
  // again by the export. R2 has plain values and no final return, for the opposite case.
  const QString file = WriteLines(
      "round.txt", {ImportLine("R1", {{2, "\"Lee, Pat\""}, {4, "\"12 Elm St, Apt 4\""}, {18, "X"}}),
                    ImportLine("R2", {{2, "Plain"}, {7, "NV"}})});
  script.answer(fvui::DialogResult::Yes);
  ASSERT_EQ(ImportClientFile(context, file).Imported, 2);

  fvdb::Table list(dm->ZADOVeroDoreBase);
  list.setTableName("Client");
  list.setIndexName("CLIENT");
  list.open();
  fvsettings::IniFile settingsFile(dir.file("FORMVALE.ini"));
  TfmExportOptions dialog;
  const QString out = dir.file("export.csv");
  const QStringList fields = {"Id", "Name1", "Street1", "State", "FinalReturn", "T98TotalShares"};
  WriteClientExport(list, &settingsFile, dialog, out, fields, true);

  const QStringList lines = ClientImport::ReadImportLines(out);
  // The heading and two clients make three lines. The line end after the last client must not be
  // read as a fourth, empty line, which the import would refuse as a bad schema.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "Id,Name1,Street1,State,FinalReturn,T98TotalShares");
  // Quotes appear only around the values with a comma. A true boolean is written as X, the same
  // mark that the import accepts, and the share count is written as 0.
  EXPECT_EQ(lines[1], "R1,\"Lee, Pat\",\"12 Elm St, Apt 4\",OR,X,0");
  EXPECT_EQ(Vexmo::SplitCommaText(lines[1]),
            QStringList({"R1", "Lee, Pat", "12 Elm St, Apt 4", "OR", "X", "0"}));
  // The false boolean comes back as an empty field between two commas, so the number of fields
  // stays at six.
  EXPECT_EQ(Vexmo::SplitCommaText(lines[2]),
            QStringList({"R2", "Plain", "1 Main St", "NV", "", "0"}));
}

// With one column, a false value would leave the whole line empty. It is written as two quotes, so
// that the row can still be seen in the file.
TEST_F(ClientImportTest, ExportOfOneBooleanWritesXOrTwoQuotes) {
  Batch();
  const QString file = WriteLines("flags.txt", {ImportLine("F1", {{18, "X"}}), ImportLine("F2")});
  script.answer(fvui::DialogResult::Yes);
  ASSERT_EQ(ImportClientFile(context, file).Imported, 2);
  fvdb::Table list(dm->ZADOVeroDoreBase);
  list.setTableName("Client");
  list.setIndexName("CLIENT");
  list.open();
  // The cursor is put on the last row first, so that an export which stops at the first row or
  // past the end is noticed by the bookmark comparison.
  list.last();
  const fvdb::Bookmark before = list.bookmark();
  TfmExportOptions dialog;
  const QString out = dir.file("flags.csv");
  // The settings file is null here: the export has to work without a place to keep the choice of
  // fields.
  WriteClientExport(list, nullptr, dialog, out, {"FinalReturn"}, true);
  QFile f(out);
  // Opened without text mode, so the carriage returns reach the comparison unchanged.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("FinalReturn\r\nX\r\n\"\"\r\n"));
  EXPECT_EQ(list.bookmark(), before) << "the list returns to its row";
}

TEST_F(ClientImportTest, ExportDialogOffersTheMarkedFieldsAndKeepsTheChoice) {
  Batch();
  // The data module's cursor has the calculated TaxPayerID, as the list's own cursor does.
  fvdb::Table& list = dm->Client;
  if (!list.active()) list.open();
  // All three dialogs below use this one file, and it is what carries the choice from one to the
  // next.
  fvsettings::IniFile settingsFile(dir.file("FORMVALE.ini"));
  {
    // The inner block destroys the first dialog before the second is made, so the second cannot
    // take its fields from a dialog that is still open.
    TfmExportOptions dialog;
    SetUpClientExportDialog(dialog, list, &settingsFile);
    EXPECT_EQ(dialog.windowTitle(), "Client (Filer) Export Options");
    EXPECT_EQ(dialog.SelectedFieldList(),
              QStringList({"Name1", "Name2", "Street1", "Street2", "Street3", "City", "State",
                           "Zip", "ZipExt", "TaxPayerID"}));
    EXPECT_TRUE(dialog.AvailableFieldList().contains("T98RealEstateTaxes"));
    EXPECT_FALSE(dialog.AvailableFieldList().contains("Password"));
    EXPECT_FALSE(dialog.chIncludeVoids->isEnabled());
    // Emptying the selection and taking back the first available field leaves a choice of one,
    // which cannot be mistaken for the ten defaults.
    dialog.ExcludeAllClick();
    dialog.lbAvailable->setCurrentRow(0);
    dialog.lbAvailable->item(0)->setSelected(true);
    dialog.IncludeClick();
    // The export is given the settings file as well as the fields. It runs before the next dialog
    // is set up, which must then show the same single field.
    WriteClientExport(list, &settingsFile, dialog, dir.file("x.csv"), dialog.SelectedFieldList(),
                      false);
  }
  TfmExportOptions again;
  SetUpClientExportDialog(again, list, &settingsFile);
  ASSERT_EQ(again.SelectedFieldList().size(), 1);
  EXPECT_EQ(again.SelectedFieldList()[0], "City") << "alphabetically first of all fields";
  // "?" for both lists gives the defaults again.
  settingsFile.writeString("Export\\FV2015\\Client", "DstList", "?");
  // Both lists are reset, the chosen and the available fields. The ten fields expected afterwards
  // are the same number as the defaults named at the top of this test.
  settingsFile.writeString("Export\\FV2015\\Client", "SrcList", "?");
  TfmExportOptions defaults;
  SetUpClientExportDialog(defaults, list, &settingsFile);
  EXPECT_EQ(defaults.SelectedFieldList().size(), 10);
}

}  // namespace
}  // namespace clientdata
