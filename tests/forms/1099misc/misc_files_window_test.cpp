// Tests of the 1099-MISC window's file commands with scripted dialogs: the File menu items, the
// ASCII text import with the client filter, a bad line reported in the "Import failed!" box, and
// a backup written by the window and restored into it with the existing returns erased.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <memory>

#include "core/schema/Schema.h"
#include "efile/MagWriters.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/fvProg.h"
#include "taxchild/ImportDialogs.h"
#include "dialogs/ExportOptions.h"
#include "tests/forms/1099misc/fire_fixture.h"
#include "tests/shell/main_fixture.h"

namespace {

// Drives the 1099-MISC window's file commands by calling their click handlers directly, against a
// started program and a temporary folder. A test first queues the answers to the coming dialogs in
// `script`, then calls the handler, then reads the result back from the window's own table
// `txForm`. The order is essential: a handler runs its dialogs before it returns, so an answer
// queued afterwards comes too late. Error boxes get no queued answer and are read back from
// `script`. Input files are either built here byte by byte or written by the program's own backup
// and IRSTAX writers and then altered.
class MiscFilesWindowTest : public shelltest::ShellTest {
 protected:
  // Brings the program to the point where a user has opened the form for client ABC. The client
  // has to exist and be the active one before the window opens, because the window works on that
  // client's table.
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    AddClient("ABC");
    ::ActiveClientId = "ABC";
    TfvMISC::Register();
    script.clear();
    // The tests queue answers for questions and dialogs but none for notices such as "Import
    // failed!"; those they look up afterwards through prompts() and texts().
    script.setAcceptNotices(true);
    fvMain->OpenFormWindow(fi1099MISC);
    ASSERT_TRUE(fvMISC);
    QCoreApplication::processEvents();
    // Activation is called by hand, so the tests do not depend on the platform delivering a window
    // activation event.
    fvMISC->FormActivate();
    w = fvMISC.data();
  }
  // Runs even when an assertion in SetUp failed, hence the check that the window exists. The
  // window must be gone before the base class takes the program down, and the posted deferred
  // deletes are flushed here for the same reason.
  void TearDown() override {
    if (fvMISC) {
      // A test that stopped halfway may leave a record in edit or insert state; it is cancelled so
      // that the half-finished record is not still pending when the window is deleted.
      if (fvMISC->txForm->active() && fvMISC->txForm->state() != fvdb::DatasetState::Browse)
        fvMISC->txForm->cancel();
      delete fvMISC.data();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
    shelltest::ShellTest::TearDown();
  }
  // The next file dialog chooses `path`.
  void ChooseFile(const QString& path) {
    // Only queues the answer, so it must come before the command that opens the dialog. Backup
    // tests pass a folder instead of a file. The cast relies on the class name given as the last
    // argument.
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  // Creates a file in the test's temporary folder and returns its full path. The bytes are written
  // as given, with no line ending added, and the file is closed when `f` goes out of scope. The
  // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
  // value.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Adds a complete domestic return for ABC to the window's own table. Name1 is what the tests
  // later search by, and the rents of 12.5 are the amount the backup test expects to get back.
  void AddReturn(const QString& tin, const QString& name) {
    fvdb::Table& t = *w->txForm;
    t.append();
    t.fieldByName("Id").setAsString("ABC");
    t.fieldByName("TINType").setAsString("SSN");
    t.fieldByName("TIN").setAsString(tin);
    t.fieldByName("Name1").setAsString(name);
    t.fieldByName("Street").setAsString("1 MAIN ST");
    t.fieldByName("City").setAsString("SPRINGFIELD");
    t.fieldByName("State").setAsString("IL");
    t.fieldByName("Zip").setAsString("62701");
    t.fieldByName("Rents").setAsCurrency(*fvdb::Currency::parse("12.5"));
    // The flag is raised just around the post and lowered at once, because later checks expect
    // `Importing` to be false when a command has finished.
    w->Importing = true;  // straight in, as an import would
    t.post();
    w->Importing = false;
  }
  // Builds one line of the ASCII import layout: 40 columns, numbered 0 to 39, with the name in 0,
  // the TIN type in 10, the TIN in 11 and the client ID in 39. Values are joined without quotes,
  // so a comma inside one would shift the columns after it. An empty `client` leaves the line
  // ending in a comma; the caller adds the line break.
  static QByteArray MiscLine(const QString& name, const QString& tinType, const QString& client) {
    QStringList v;
    for (int i = 0; i < 40; ++i) v << QString();
    v[0] = name;
    v[10] = tinType;
    v[11] = "123456789";
    // Columns 18 to 36 without 31 and 34 give 17 columns holding "1". A test that wants a bad
    // amount overwrites one of them.
    for (int i = 18; i <= 36; ++i)
      if (i != 31 && i != 34) v[i] = "1";
    v[39] = client;
    return v.join(',').toLatin1();
  }

  // The client's TIN set to 123456789 and an IRSTAX file in the folder "irs" that holds two of
  // its 1099-MISC payees (Ann Lee, rents 250; Bob Ray, nonemployee compensation 900).
  QString ClientsFireFile() {
    fvdb::Table& client = FVDM->Client;
    client.setIndexName("CLIENT");
    if (!client.findKey({"ABC"})) return QString();
    client.edit();
    client.fieldByName("TIN").setAsString("123456789");
    client.post();
    const QString folder = dir.file("irs");
    QDir().mkpath(folder);
    TMagForm writer("1099-MISC");
    // In each payee the inner pair is an amount's index and its value: {0, 250} is the 250 of
    // rents, {6, 900} the 900 of nonemployee compensation.
    return firefixture::WriteFire(writer, folder, "1099-MISC", "123456789",
                                  {{"Ann Lee", "111223333", "SSN", {{0, 250}}, false, "IL", 0, 0},
                                   {"Bob Ray", "444556666", "EIN", {{6, 900}}, false, "IL", 0, 0}});
  }

  TfvMISC* w = nullptr;
};

TEST_F(MiscFilesWindowTest, TheFileMenuHoldsTheCommands) {
  for (const char* caption :
       {"Import", "ASCII Text File...", "IRSTAX File...", "Another Client's Returns...",
        "Roll Forward Prior Year...", "Export...", "Print and Mail...", "Backup...", "Restore..."})
    EXPECT_TRUE(w->MenuItem(caption)) << caption;
  EXPECT_EQ(w->MenuItem("ASCII Text File...")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_EQ(w->MenuItem("IRSTAX File...")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
  EXPECT_EQ(w->MenuItem("Export...")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
  // They come before the last group of the menu, which ends with "Exit this Form".
  const QList<QAction*> items = w->muMainFile->actions();
  // indexOf gives -1 for an item that is not in the list, so the order means something only
  // because the loop above has already required "Restore..." to exist.
  EXPECT_LT(items.indexOf(w->MenuItem("Restore...")), items.indexOf(w->MenuItem("Exit this Form")));
}

TEST_F(MiscFilesWindowTest, ClosingTheRollupBoxKeepsTheImportFolderAtOnce) {
  const QString file = Write("misc.txt", MiscLine("MINE", "SSN", "ABC") + "\n");
  // A different folder is stored first, so that finding the temporary folder at the end proves
  // that this command wrote it.
  fvMain->SettingsKey().writeString("Import\\FV2015", "TextDirectory", "elsewhere");
  ChooseFile(file);
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  script.answerDialog(QDialog::Rejected, {}, "TfmTwoPass");  // the import is not begun
  // Rejecting the rollup box may end the command by a silent abort or by a plain return; the test
  // accepts both and judges by what was stored and by the empty table.
  try {
    w->muMainFileImportTextClick();
  } catch (const fvui::SilentAbort&) {
  }
  script.verify();
  EXPECT_EQ(w->txForm->recordCount(), 0);
  // Closing the rollup box stored the "Import" section at once.
  EXPECT_EQ(fvMain->SettingsKey().readString("Import\\FV2015", "TextDirectory"), dir.path());
}

TEST_F(MiscFilesWindowTest, TextImportTakesTheClientsLinesAfterTheQuestions) {
  // One line belongs to ABC and one to XYZ. With the client filter on, as the options dialog is
  // expected to open, the question must speak of 1 record, not 2.
  const QString file = Write(
      "misc.txt", MiscLine("MINE", "SSN", "ABC") + "\n" + MiscLine("OTHER", "SSN", "XYZ") + "\n");
  ChooseFile(file);
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) { EXPECT_TRUE(static_cast<TfmASCImportDialog&>(d).FilterChecked()); },
      "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  w->muMainFileImportTextClick();
  script.verify();
  EXPECT_FALSE(w->Importing);
  EXPECT_EQ(fvMain->Settings().TextImportFolder, dir.path());
  ASSERT_EQ(w->txForm->recordCount(), 1);
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "MINE");
  EXPECT_EQ(w->txForm->fieldByName("Id").asString(), "ABC");
  EXPECT_TRUE(w->txForm->fieldByName("BulkTinId").asInteger() > 0);  // the window's defaults
}

// The first line is good and the second has the TIN type "XXX". The good line must not be imported
// either, so one bad line refuses the whole file. Records are counted from 1, which makes the bad
// line record 2. Only the file dialog is scripted, so the error has to come before the import
// options are asked.
TEST_F(MiscFilesWindowTest, ABadLineIsReportedAndNothingIsImported) {
  const QString file =
      Write("bad.txt", MiscLine("ONE", "SSN", "") + "\r\n" + MiscLine("TWO", "XXX", "") + "\r\n");
  ChooseFile(file);
  w->muMainFileImportTextClick();
  script.verify();
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().caption, "Import failed!");
  EXPECT_TRUE(script.texts().last().endsWith("Record: 2")) << script.texts().last().toStdString();
  EXPECT_EQ(w->txForm->recordCount(), 0);
}

// Takes four sources in turn through the same check: text file, IRSTAX file, backup and prior-year
// database. What is counted as a record differs between them, so the expected number does too.
TEST_F(MiscFilesWindowTest, ControlCharactersAreReportedWithTheirRecordAndNothingIsImported) {
  // Looks at the last prompt, so questions answered earlier in the same command do not matter. The
  // ASSERT inside leaves just this lambda, not the test.
  const auto expectRefused = [this](const QString& error, int record) {
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().caption, "Import failed!");
    const QString text = script.texts().last();
    EXPECT_TRUE(text.contains("Error: " + error)) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Record: " + QString::number(record))) << text.toStdString();
  };
  // ASCII text file: a NUL in the second line's name.
  QByteArray text = MiscLine("ONE", "SSN", "") + "\r\n" + MiscLine("TWO", "SSN", "") + "\r\n";
  // The length is passed because a QByteArray made from a plain C string would stop at the NUL and
  // hold "T" alone. The NUL is the second character of a line that starts with the name, hence
  // position 2.
  text.replace("TWO", QByteArray("T\0O", 3));
  ChooseFile(Write("nul.txt", text));
  w->muMainFileImportTextClick();
  expectRefused("Control character #0 at position 2", 2);
  EXPECT_EQ(w->txForm->recordCount(), 0);

  // IRSTAX file: an escape in the first payee's name (record 3).
  const QString fire = ClientsFireFile();
  ASSERT_FALSE(fire.isEmpty());
  const QString folder = dir.file("irs");
  QFile f(fire);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  // Records are 750 bytes long, so 2 * 750 skips two of them and 247 is the offset in the third.
  // The message counts from 1: record 3, position 248.
  bytes[2 * 750 + 247] = '\x1b';
  ChooseFile(Write("IRSTAX.BAD", bytes));
  w->muMainFileImportIRSTAXClick();
  expectRefused("Control character #27 at position 248", 3);
  EXPECT_EQ(w->txForm->recordCount(), 0);

  // Restore: a NUL put into the name of a backed-up return; the return on file stays.
  AddReturn("111223333", "FIRST");
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  w->muMainFileBackupClick();
  const QString backup = QDir(folder).filePath("FV2015_ABC_1099-MISC.00A");
  f.setFileName(backup);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bytes = f.readAll();
  f.close();
  // Five bytes replace five, so the rest of the backup keeps its place. The header line counts as
  // record 1, so the single return is reported as record 2.
  bytes.replace("FIRST", QByteArray("FI\0ST", 5));
  ChooseFile(Write("bad.00A", bytes));
  script.answer(fvui::DialogResult::Yes, "contains 1 return(s).");
  // The erase is agreed to and the file then turns out to be bad. The return on file must survive,
  // so consent to erase may not cost any data until the file has been found readable.
  script.answer(fvui::DialogResult::Yes, "erase the existing returns");
  w->muMainFileRestoreClick();
  expectRefused("Control character #0 in Name1", 2);
  EXPECT_FALSE(w->Importing);
  ASSERT_EQ(w->txForm->recordCount(), 1);
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "FIRST");

  // Roll forward: last year's return with a bell in its city.
  const QString path = dir.file("2014DATA/VO2014.ABS");
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    fvdb::Database prior;
    prior.setFileName(path);
    // The prior-year file is opened with its own password if one is set and otherwise with the
    // current database's password; the file made here has to follow the same choice for the
    // command to open it.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    // Creates the table that is opened below as "T00AABC": the form's prefix T00A followed by the
    // client ID.
    ASSERT_TRUE(CreateFormTable(prior, "T00A", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T00AABC");
    t.open();
    t.append();
    t.fieldByName("Id").setAsString("ABC");
    t.fieldByName("TIN").setAsString("444556666");
    t.fieldByName("Name1").setAsString("CARRIED");
    t.fieldByName("City").setAsString(QString("PEO") + QChar(7) + "RIA");
    t.post();
    t.close();
    // The database is closed and disconnected inside this block so that the roll forward opens the
    // finished file itself.
    prior.disconnect();
  }
  FVDM->Settings().PriorYearDatabasePath = path;
  script.answerDialog(QDialog::Accepted, {}, "TfvRollForwardDlg");
  w->muMainFileImportRollForwardClick();
  script.verify();
  expectRefused("Control character #7 in City", 1);
  EXPECT_FALSE(w->Importing);
  // The return counted here is FIRST from the restore step; nothing came over from the prior year.
  EXPECT_EQ(w->txForm->recordCount(), 1);
}

TEST_F(MiscFilesWindowTest, BackupThenRestoreWithErase) {
  AddReturn("111223333", "FIRST");
  AddReturn("444556666", "SECOND");
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  w->muMainFileBackupClick();
  const QString file = QDir(folder).filePath("FV2015_ABC_1099-MISC.00A");
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(fvMain->Settings().ClientBackupFolder, folder);

  // Added after the backup was written, so it tells a real erase from a mere addition: with the
  // erase 2 returns remain, without it there would be 5.
  AddReturn("777889999", "THIRD");
  ChooseFile(file);
  script.answer(fvui::DialogResult::Yes, "contains 2 return(s).");
  script.answer(fvui::DialogResult::Yes, "erase the existing returns");
  w->muMainFileRestoreClick();
  script.verify();
  EXPECT_FALSE(w->Importing);
  ASSERT_EQ(w->txForm->recordCount(), 2);
  // locate also moves the table to the record it finds, so the TIN and rents checks below read the
  // return FIRST.
  EXPECT_TRUE(w->txForm->locate("Name1", {"FIRST"}));
  EXPECT_EQ(w->txForm->fieldByName("TIN").asString(), "111223333");
  EXPECT_EQ(w->txForm->fieldByName("Rents").asCurrency(), *fvdb::Currency::parse("12.5"));
  EXPECT_FALSE(w->txForm->locate("Name1", {"THIRD"}));

  // A file with the header alone.
  const QString empty = Write("empty.00A", "TIN,NAME1\r\n");
  ChooseFile(empty);
  // An empty file ends the command with a silent abort that reaches the caller, unlike the "Import
  // failed!" refusals, after which the handler returns normally. No question is scripted, since
  // the file is turned down before one is asked.
  EXPECT_THROW(w->muMainFileRestoreClick(), fvui::SilentAbort);
  EXPECT_TRUE(script.texts().last().contains("File is empty"));
  EXPECT_EQ(w->txForm->recordCount(), 2);
}

TEST_F(MiscFilesWindowTest, AnErasingRestoreNamesTheVoidsItLosesAndGivesNewIdentities) {
  AddReturn("111223333", "FIRST");
  AddReturn("444556666", "SECOND");
  // The identities in use before the backup are remembered here, to be compared with those the
  // restored returns receive.
  QSet<QString> guids;
  QSet<int> bulkIds;
  fvdb::Table& t = *w->txForm;
  for (t.first(); !t.eof(); t.next()) {
    guids << t.fieldByName("RGuid").asString();
    bulkIds << t.fieldByName("BulkTinId").asInteger();
  }
  const QString folder = dir.file("backups");
  QDir().mkpath(folder);
  ChooseFile(folder);
  script.answer(fvui::DialogResult::Yes, "will be written to");
  w->muMainFileBackupClick();
  const QString file = QDir(folder).filePath("FV2015_ABC_1099-MISC.00A");
  ASSERT_TRUE(QFile::exists(file));
  // A void return, which the backup does not hold.
  AddReturn("777889999", "VOIDED");
  ASSERT_TRUE(t.locate("Name1", {"VOIDED"}));
  t.edit();
  t.fieldByName("Void").setAsBoolean(true);
  w->Importing = true;
  t.post();
  w->Importing = false;

  // The order of the cases matters. Declining leaves FIRST, SECOND and VOIDED, so the void is
  // still there to be asked about in the second case; accepting then removes all three and brings
  // back the 2 in the file.
  struct Case {
    const char* what;
    fvui::DialogResult answer;
    int returnsAfter;
  } cases[] = {{"declined", fvui::DialogResult::No, 3}, {"accepted", fvui::DialogResult::Yes, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseFile(file);
    script.answer(fvui::DialogResult::Yes, "contains 2 return(s).");
    script.answer(fvui::DialogResult::Yes, "erase the existing returns");
    script.answer(c.answer, "1 void return(s) on file are not in the backup file");
    w->muMainFileRestoreClick();
    script.verify();
    EXPECT_EQ(w->txForm->recordCount(), c.returnsAfter);
  }
  // The restored returns are new returns: neither RGuid nor Bulk TIN id comes from the file.
  for (t.first(); !t.eof(); t.next()) {
    EXPECT_FALSE(guids.contains(t.fieldByName("RGuid").asString()));
    EXPECT_FALSE(bulkIds.contains(t.fieldByName("BulkTinId").asInteger()));
    guids << t.fieldByName("RGuid").asString();
    bulkIds << t.fieldByName("BulkTinId").asInteger();
  }
  EXPECT_EQ(guids.size(), 4);
  EXPECT_EQ(bulkIds.size(), 4);

  // A print-and-mail file chosen for an erasing restore: refused, nothing erased. Without the
  // erase it still restores its return columns.
  const QString pmail =
      Write("00A_pmail.txt", "FormType,FilerName1,Name1,Rents\r\n1099-MISC,ACME,DOE,5\r\n");
  ChooseFile(pmail);
  script.answer(fvui::DialogResult::Yes, "contains 1 return(s).");
  script.answer(fvui::DialogResult::Yes, "erase the existing returns");
  // Both questions are answered with Yes and the refusal comes after them, so the count of 2 shows
  // that the erase had not been carried out.
  w->muMainFileRestoreClick();
  script.verify();
  EXPECT_EQ(script.prompts().last().caption, "Import failed!");
  EXPECT_TRUE(script.texts().last().contains("no TIN and TIN type columns"))
      << script.texts().last().toStdString();
  EXPECT_EQ(w->txForm->recordCount(), 2);
  ChooseFile(pmail);
  script.answer(fvui::DialogResult::Yes, "contains 1 return(s).");
  // With No the same file is accepted and its one return is added to the 2 on file, giving 3.
  script.answer(fvui::DialogResult::No, "erase the existing returns");
  w->muMainFileRestoreClick();
  script.verify();
  EXPECT_EQ(w->txForm->recordCount(), 3);
}

TEST_F(MiscFilesWindowTest, ABadAmountIsReportedBeforeAnyQuestionAndNothingIsErased) {
  AddReturn("111223333", "KEPT");
  // Columns 18 and 24 are both amount columns in MiscLine. The first value is a one followed by
  // the letter O, the second has two decimal points.
  struct Case {
    const char* what;
    int column;
    QByteArray value;
  } cases[] = {{"letter in an amount", 18, "1O"}, {"two points", 24, "1.2.3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bad = MiscLine("TWO", "SSN", "");
    // split keeps empty parts, so the 40 columns survive being taken apart and joined again and
    // only the chosen one changes.
    QList<QByteArray> values = bad.split(',');
    values[c.column] = c.value;
    bad = values.join(',');
    ChooseFile(Write("amount.txt", MiscLine("ONE", "SSN", "") + "\r\n" + bad + "\r\n"));
    w->muMainFileImportTextClick();  // no question, no rollup choice: the file is refused first
    script.verify();
    EXPECT_EQ(script.prompts().last().caption, "Import failed!");
    EXPECT_TRUE(script.texts().last().endsWith("Record: 2")) << script.texts().last().toStdString();
    // KEPT must be the one return left after both cases; the good first line of the file is not
    // imported either.
    ASSERT_EQ(w->txForm->recordCount(), 1);
  }
}

// The payer's state number is not stored with the return by this test: it is looked up from the
// client's state IDs when the table is read. With State1 "IL" the row below gives "IL-12345";
// State2 is left blank, so its number must stay empty.
TEST_F(MiscFilesWindowTest, StateNumbersAreFilledWhetherOrNotAProgressWindowShows) {
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  csid.append();
  csid.fieldByName("ClientID").setAsString("ABC");
  csid.fieldByName("State").setAsString("IL");
  csid.fieldByName("StateID").setAsString("IL-12345");
  csid.post();
  AddReturn("111223333", "STATED");
  fvdb::Table& t = *w->txForm;
  ASSERT_TRUE(t.locate("Name1", {"STATED"}));
  t.edit();
  t.fieldByName("State1").setAsString("IL");
  w->Importing = true;
  t.post();
  w->Importing = false;

  struct Case {
    const char* what;
    bool progressShowing;
  } cases[] = {{"no progress window", false}, {"progress window showing", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TfvProgress> progress;
    if (c.progressShowing) {
      progress = std::make_unique<TfvProgress>();
      progress->show();
      // The global pointer is set by hand to stand for a long operation in progress. It is cleared
      // again before the end of the iteration, when `progress` destroys the window it points to.
      fvProgress = progress.get();
    }
    // Reads the records afresh, so that the state numbers are worked out again under this case's
    // condition.
    t.refresh();
    ASSERT_TRUE(t.locate("Name1", {"STATED"}));
    EXPECT_EQ(t.fieldByName("PayerState1Number").asString(), "IL-12345");
    EXPECT_EQ(t.fieldByName("PayerState2Number").asString(), "");
    if (progress) {
      // Set before close() so that the progress window lets itself be closed.
      progress->MayClose = true;
      progress->close();
      fvProgress = nullptr;
    }
  }
}

TEST_F(MiscFilesWindowTest, IrstaxImportTakesTheClientsPayeesWithAmounts) {
  fvdb::Table& client = FVDM->Client;
  const QString file = ClientsFireFile();
  ASSERT_FALSE(file.isEmpty());

  ChooseFile(file);
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& options = static_cast<TfmIRSTAX&>(d);
        EXPECT_EQ(options.lbPayeeCount->text().contains("2"), true);
        // Ticked for the 900 of nonemployee compensation checked below.
        options.cbAmounts->setChecked(true);
      },
      "TfmIRSTAX");
  w->muMainFileImportIRSTAXClick();
  script.verify();
  EXPECT_FALSE(w->Importing);
  EXPECT_EQ(fvMain->Settings().IrstaxImportFolder, dir.file("irs"));
  ASSERT_EQ(w->txForm->recordCount(), 2);
  ASSERT_TRUE(w->txForm->locate("TIN", {"444556666"}));
  // The name was written to the file as "Bob Ray" and comes back in capitals.
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "BOB RAY");
  EXPECT_EQ(w->txForm->fieldByName("Nonemployee").asCurrency(), *fvdb::Currency::parse("900"));

  // Another client's TIN: nothing for this filer.
  client.edit();
  // The file still names 123456789 as the filer, so after this change none of its payees belong to
  // the client and the import stops with nothing added.
  client.fieldByName("TIN").setAsString("987654321");
  client.post();
  ChooseFile(file);
  EXPECT_THROW(w->muMainFileImportIRSTAXClick(), fvui::SilentAbort);
  EXPECT_TRUE(script.texts().last().contains("does not contain any 1099-MISC returns"));
  EXPECT_EQ(w->txForm->recordCount(), 2);
}

// After an IRSTAX import the window shows the return it showed before; after an import into an
// empty table, its first return.
TEST_F(MiscFilesWindowTest, IrstaxImportLeavesTheWindowOnItsReturn) {
  const QString file = ClientsFireFile();
  ASSERT_FALSE(file.isEmpty());
  auto import = [&] {
    ChooseFile(file);
    script.answerDialog(QDialog::Accepted, {}, "TfmIRSTAX");
    w->muMainFileImportIRSTAXClick();
    script.verify();
  };
  fvdb::Table& t = *w->txForm;
  // Identifies a return by its Counter. Names will not do, because importing the same file twice
  // puts two returns named BOB RAY in the table.
  const auto counter = [&t] { return t.fieldByName("Counter").asInteger(); };

  import();  // into the empty table: its first return
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_EQ(t.fieldByName("Name1").asString(), "ANN LEE");
  const int first = counter();

  // Moves off the first return, so that staying put can be told apart from jumping back to the
  // start. The second import adds another 2 returns, 4 in all, and the Counter shown must not
  // change.
  t.last();  // the user is on the second return
  const int shown = counter();
  ASSERT_NE(shown, first);
  import();
  EXPECT_EQ(t.recordCount(), 4);
  EXPECT_EQ(counter(), shown);
  EXPECT_EQ(t.fieldByName("Name1").asString(), "BOB RAY");
}

TEST_F(MiscFilesWindowTest, PrintAndMailWritesTheUnprintedReturns) {
  AddReturn("111223333", "FIRST");
  AddReturn("444556666", "SECOND");
  script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  script.answer(fvui::DialogResult::No, "truncate taxpayer identification numbers");
  w->muMainFilePrintandMailClick();
  script.verify();
  EXPECT_FALSE(w->MailTruncateTINs);
  // The file is found by pattern, since the rest of its name is not fixed here; exactly one match
  // is required.
  const QStringList written = QDir(PMailFolder).entryList({"00A_*.txt"}, QDir::Files);
  ASSERT_EQ(written.size(), 1);
  QFile f(QDir(PMailFolder).filePath(written.first()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  // At least three lines: the header and two returns. A line break at the end of the file adds an
  // empty last element, so the exact number is not tested.
  ASSERT_GE(lines.size(), 3);
  EXPECT_TRUE(lines.at(0).startsWith("FormType,FilerName1,"));
  EXPECT_TRUE(lines.at(0).contains(",CorrectedG,TaxpayerID,Name1,Name2,"));
  EXPECT_TRUE(lines.at(1).contains("FIRST"));
  EXPECT_TRUE(lines.at(2).contains("SECOND"));
}

TEST_F(MiscFilesWindowTest, RollForwardCarriesLastYearsReturnsAndDisconnects) {
  // Without a prior-year database: the error, nothing changed.
  FVDM->Settings().PriorYearDatabasePath = dir.file("missing/VO2014.ABS");
  EXPECT_THROW(w->muMainFileImportRollForwardClick(), fvui::SilentAbort);
  EXPECT_EQ(script.texts().last(), "Prior year information not found.");
  EXPECT_EQ(w->txForm->recordCount(), 0);

  const QString path = dir.file("2014DATA/VO2014.ABS");
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    fvdb::Database prior;
    prior.setFileName(path);
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T00A", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T00AABC");
    t.open();
    // Two returns alike except for name and the Void flag. The void one must stay behind, which
    // leaves 1 return after the roll forward.
    for (const char* name : {"CARRIED", "VOIDED"}) {
      t.append();
      t.fieldByName("Id").setAsString("ABC");
      t.fieldByName("TIN").setAsString("111223333");
      t.fieldByName("Name1").setAsString(name);
      t.fieldByName("Rents").setAsCurrency(*fvdb::Currency::parse("40"));
      t.fieldByName("Void").setAsBoolean(QString(name) == "VOIDED");
      t.post();
    }
    t.close();
    prior.disconnect();
  }
  FVDM->Settings().PriorYearDatabasePath = path;
  // The dialog starts 1099-MISC with "Initialize for a new calendar year." unchecked.
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& dlg = static_cast<TfvRollForwardDlg&>(d);
        EXPECT_FALSE(dlg.chZeroNumerics->isChecked());
        // Ticked so that amounts are cleared: the rents of 40 must arrive as zero while the name
        // is carried over.
        dlg.chZeroNumerics->setChecked(true);
      },
      "TfvRollForwardDlg");
  w->muMainFileImportRollForwardClick();
  script.verify();
  EXPECT_FALSE(w->Importing);
  // The connection to the prior-year file must not stay open after the command.
  EXPECT_FALSE(FVDM->ABSPYearDataBase.isConnected());
  ASSERT_EQ(w->txForm->recordCount(), 1);
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "CARRIED");
  EXPECT_EQ(w->txForm->fieldByName("Rents").asCurrency(), fvdb::Currency());
  EXPECT_EQ(w->txForm->fieldByName("Id").asString(), "ABC");
}

// The name holds a comma on purpose, to show that the export quotes such a value instead of
// splitting it into two columns.
TEST_F(MiscFilesWindowTest, ExportStartsWithTheNameAndAddressFieldsAndWritesThem) {
  AddReturn("111223333", "DOE, JANE");
  const QString out = dir.file("export.csv");
  QStringList selected;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& dlg = static_cast<TfmExportOptions&>(d);
        // Copied out before the Begin click, while the dialog still exists; the comparison is made
        // after the command has ended.
        selected = dlg.SelectedFieldList();
        EXPECT_FALSE(dlg.AvailableFieldList().contains("TIN"));
        EXPECT_TRUE(dlg.AvailableFieldList().contains("Rents"));
        dlg.bBegin->click();
      },
      "TfmExportOptions");
  ChooseFile(out);
  w->muMainFileExportClick();
  script.verify();
  EXPECT_EQ(selected,
            QStringList({"Name1", "Name2", "Street", "Street2", "Foreign", "Street3", "Apartment",
                         "City", "State", "Zip", "ZipExt", "DeliveryPoint"}));
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  // The empty column between the two commas is Name2, which AddReturn leaves blank; Name1 and
  // Street stand on either side, in the order of the selected fields.
  EXPECT_TRUE(text.contains("\"DOE, JANE\",,\"1 MAIN ST\"")) << text.toStdString();
  // After the selected fields the row closes with the client ID and the form's name.
  EXPECT_TRUE(text.contains(",ABC,1099-MISC\r\n")) << text.toStdString();
}

}  // namespace
