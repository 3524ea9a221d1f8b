// Backup/Restore and the TIN Matching items as the assembled program offers them: the backup
// window from the Module menu writes and verifies an archive of the data folder; a Bulk TIN
// transmittal is written from a return of the active payer, its response is opened, shown and
// posted to the return; a bad response is refused with its reason.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "core/fvdm/FVDMod.h"
#include "core/schema/Misc_f.h"
#include "platform/ui/HintText.h"
#include "services/BulkTinLetters.h"
#include "services/fvBack.h"
#include "services/uBulkTINReport.h"
#include "tests/app/app_fixture.h"

namespace {

using apptest::AssembledProgramTest;

class ServicesProgramTest : public AssembledProgramTest {
 protected:
  // The next file or folder dialog chooses `path`.
  void Choose(const QString& path) {
    script.answerDialog(QDialog::Accepted,
                        [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); });
  }
  // The payer ABC with one 1099-MISC return of Bulk TIN id 42; the folder of the TIN files.
  QString OneBulkTinReturn() {
    SelectPayer();
    fvdb::Database& db = FVDM->ZADOVeroDoreBase;
    if (!db.tableExists("T00AABC")) CreateT00ATable(db, "ABC");
    db.execSql(
        "INSERT INTO {T00AABC} (TINType, TIN, Name1, BulkTinId, Void) VALUES ('SSN', "
        "'000004321', 'O''Brien; Smith', 42, FALSE)");
    const QString folder = Prog("tin");
    QDir().mkpath(folder);
    return folder;
  }
};

TEST_F(ServicesProgramTest, BackupRestoreWindowWritesAndVerifiesAnArchiveOfTheDataFolder) {
  const QString archives = Prog("archives");
  QDir().mkpath(archives);
  QString verified, backedUp;
  int listed = -1;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& w = static_cast<TfvBackup&>(d);
        listed = w.lbFiles->count();
        w.SetDestinationFolder(archives);
        // Save dialog, confirmation, then the result box (accepted as a notice).
        Choose(archives + "/" + w.ProposedArchiveName());
        script.answer(fvui::DialogResult::Ok, "This backup will be saved in");
        w.bBackupClick();
        backedUp = script.texts().last();
        // The Restore page lists it; verify reads it whole.
        w.PageControl->setCurrentWidget(w.tabRestore);
        w.SetRestoreFolder(archives);
        ASSERT_EQ(w.ArchiveListBox->count(), 1);
        w.ArchiveListBox->setCurrentRow(0);
        script.answer(fvui::DialogResult::Ok, "Click OK to verify the selected archive.");
        w.bVerifyClick();
        verified = script.texts().last();
      },
      "Formvale Backup/Restore Utility");
  Click("Module", "Backup/Restore...");
  script.verify();
  EXPECT_GT(listed, 0);
  EXPECT_EQ(backedUp, "Backup successful.");
  EXPECT_EQ(verified, QStringLiteral("Verification complete. %1 files verified.").arg(listed));
  EXPECT_EQ(QDir(archives).entryList({"*.BCK"}).size(), 1);
  // The databases are open again afterwards.
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
}

TEST_F(ServicesProgramTest, BulkTinTransmittalResponseAndPosting) {
  const QString folder = OneBulkTinReturn();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;

  // Create: the client (blank for all), the folder, then the summary box.
  script.answerInput(QString(""), "Specific Client ID < leave blank for all clients >");
  Choose(folder);
  Click("Module", "Create a BULKTIN Transmittal...");
  script.verify();
  EXPECT_TRUE(script.texts().last().contains("has been written to folder"));
  QFile request(folder + "/BULKTIN.TXT");
  ASSERT_TRUE(request.open(QIODevice::ReadOnly));
  const QByteArray sent = request.readAll();
  EXPECT_TRUE(sent.contains("2;000004321;O BRIEN SMITH;0000042T00AABC\r\n")) << sent.constData();

  // The IRS answers "3" for it; the response is opened, shown and posted.
  QFile response(folder + "/BULKTIN_1.TXT");
  ASSERT_TRUE(response.open(QIODevice::WriteOnly));
  response.write("2;000004321;O BRIEN SMITH;0000042T00AABC;3\r\n");
  response.close();
  Choose(folder + "/BULKTIN_1.TXT");
  int shownRows = -1;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& v = static_cast<TfmBulkTINReport&>(d);
        shownRows = int(v.ShownRows().size());
        // Print W-9: the options as they come (codes 1-3), the letters to a PDF file.
        v.ChoosePrinter = [&](QPrinter& printer) {
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(folder + "/letters.pdf");
          return true;
        };
        script.answerDialog(QDialog::Accepted, {}, "Form W-9 Options");
        v.bPrintW9->click();
        script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
        v.bPost->click();
      },
      "BULKTIN Test Response Processing");
  Click("Module", "Open a BULKTIN Response File...");
  script.verify();
  EXPECT_EQ(shownRows, 1);
  EXPECT_TRUE(script.texts().last().startsWith("Posting complete")) << script.texts().last().toStdString();
  EXPECT_EQ(db.selectValue("SELECT BulkTinResult FROM {T00AABC} WHERE BulkTinId=42").toString(), "3");
  // The W-9 was printed for the code-3 row and its date stamped.
  EXPECT_GT(QFileInfo(folder + "/letters.pdf").size(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_FALSE(db.selectValue("SELECT W9Date FROM {T00AABC} WHERE BulkTinId=42").isNull());

  // A response with a bad code is refused with its reason and record.
  response.open(QIODevice::WriteOnly | QIODevice::Truncate);
  response.write("2;000004321;O BRIEN SMITH;0000042T00AABC;3\r\n2;000004321;X;0000042T00AABC;9\r\n");
  response.close();
  Choose(folder + "/BULKTIN_1.TXT");
  Click("Module", "Open a BULKTIN Response File...");
  script.verify();
  EXPECT_TRUE(script.texts().last().contains("(INVALID RESPONSE CODE ;9)  (RECORD 2)"))
      << script.texts().last().toStdString();
}

TEST_F(ServicesProgramTest, AResponseWaitsForAFormWindowsUnpostedChanges) {
  SelectPayer();
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  fvdb::Dataset* data = w->MainDataSet();
  ASSERT_TRUE(data && data->active());
  data->append();
  ASSERT_EQ(data->state(), fvdb::DatasetState::Insert);
  script.clear();
  Click("Module", "Open a BULKTIN Response File...");
  // No open dialog: only the warning naming the form.
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts()[0].caption, "Response File Processing");
  EXPECT_EQ(script.prompts()[0].text,
            "Please post or cancel your changes to form " + w->FormName + " before continuing.");
  data->cancel();
}

// The TIN-matching pane of the main window: each state's glyph and hint, then a form window
// showing its current return's response code and control number as the user moves.
TEST_F(ServicesProgramTest, TinStatusPaneShowsTheCurrentReturnsResponse) {
  struct Case {
    bool applies;
    const char* code;
    int id;
    int glyph;
    QString hint;
  };
  const Case cases[] = {
      {false, "0", 7, 79, "TIN Matching does not apply|"},
      {true, "0", -1, 0, ""},
      {true, "0", 7,
       76, "TIN Matching Result = 0~TIN and Name combination matches IRS records|Bulk TIN Control # 7"},
      {true, " 3 ", 12, 77,
       "TIN Matching Result = 3~TIN and Name combination does not match IRS records|Bulk TIN "
       "Control # 12"},
      {true, "5", 9, 78, "TIN is ready for testing against IRS records|Bulk TIN Control # 9"},
      {true, "", 0, 78, "TIN is ready for testing against IRS records|Bulk TIN Control # 0"},
      {true, "X", 4, 77, "TIN Matching Result = X|Bulk TIN Control # 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.id));
    fvMain->ShowTINStatus(c.applies, c.code, c.id);
    EXPECT_EQ(fvMain->pnTINStatus->property("fvGlyph").toInt(), c.glyph);
    EXPECT_EQ(fvui::hintOf(fvMain->pnTINStatus), c.hint);
  }

  SelectPayer();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  if (!db.tableExists("T00AABC")) CreateT00ATable(db, "ABC");
  db.execSql("INSERT INTO {T00AABC} (TINType, TIN, Name1, BulkTinId, BulkTinResult, Void) VALUES "
             "('SSN', '000004321', 'FIRST', 41, '0', FALSE), "
             "('SSN', '000004322', 'SECOND', 42, '2', FALSE)");
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  QCoreApplication::processEvents();
  const QString first = t.fieldByName("BulkTinId").asString();
  const auto expected = [](const QString& id) {
    return id == "41" ? QString("TIN Matching Result = 0~TIN and Name combination matches IRS "
                                "records|Bulk TIN Control # 41")
                      : QString("TIN Matching Result = 2~TIN entered is not currently issued|"
                                "Bulk TIN Control # 42");
  };
  EXPECT_EQ(fvui::hintOf(fvMain->pnTINStatus), expected(first));
  EXPECT_TRUE(fvMain->pnTINStatus->isEnabled());
  t.next();
  QCoreApplication::processEvents();
  const QString second = t.fieldByName("BulkTinId").asString();
  ASSERT_NE(first, second);
  EXPECT_EQ(fvui::hintOf(fvMain->pnTINStatus), expected(second));
  EXPECT_EQ(fvMain->pnTINStatus->property("fvGlyph").toInt(), second == "41" ? 76 : 77);
}

// The letter options' "Envelopes": Yes opens the forms shop on the W-9 envelopes (no search
// question); No opens nothing.
TEST_F(ServicesProgramTest, W9EnvelopesButtonOpensTheFormsShopOnTheEnvelopes) {
  TfmW9Options options(fvMain);
  ASSERT_TRUE(options.bEnvelopes);
  EXPECT_EQ(options.bEnvelopes->text(), "Envelopes");
  EXPECT_EQ(options.bEnvelopes->toolTip(), "Order W-9 or B-Notice envelopes");
  webPages.clear();
  script.clear();
  script.answer(fvui::DialogResult::No, "Do you need to order W-9 envelopes?");
  options.bEnvelopes->click();
  EXPECT_TRUE(webPages.isEmpty());
  script.answer(fvui::DialogResult::Yes, "Do you need to order W-9 envelopes?");
  options.bEnvelopes->click();
  script.verify();
  ASSERT_EQ(script.prompts().size(), 2);
  EXPECT_EQ(script.prompts()[1].caption, "Order Envelopes");
  EXPECT_TRUE(script.prompts()[1].topMost);
  ASSERT_EQ(webPages.size(), 1);
  EXPECT_TRUE(webPages[0].endsWith("/FormsListItems.php?FilterText=DW19W"))
      << webPages[0].toStdString();
  EXPECT_TRUE(fvMain->FormsShopSearch.isEmpty());  // the preset is used once
}

TEST_F(ServicesProgramTest, TinMatchingItemsAreBuilt) {
  for (const char* caption :
       {"Create a BULKTIN Transmittal...", "Rename a BULKTIN Transmittal...",
        "Open a BULKTIN Response File...", "Create a Missing TIN Response File...",
        "Open a Missing TIN Response File...", "IRS e-Services Login/Registration",
        "TIN Matching Service..."}) {
    QAction* a = MenuItem("Module", caption);
    ASSERT_TRUE(a) << caption;
    EXPECT_TRUE(a->isEnabled()) << caption;
  }
  // The e-Services item opens the IRS page (an address of the settings) in the browser.
  Click("Module", "IRS e-Services Login/Registration");
  ASSERT_FALSE(webPages.isEmpty());
  EXPECT_TRUE(webPages.last().startsWith("https://")) << webPages.last().toStdString();
}

// The W-9 run by response codes reads "&Cancel" on its Close button; Cancel, confirmed, stops it
// before the next row with the notice "Job aborted": nothing printed for that row, its date not
// stamped; the button reads "&Close" again.
TEST_F(ServicesProgramTest, CancelStopsTheLetterRunWithJobAborted) {
  const QString folder = OneBulkTinReturn();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  QFile response(folder + "/BULKTIN_1.TXT");
  ASSERT_TRUE(response.open(QIODevice::WriteOnly));
  response.write("2;000004321;O BRIEN SMITH;0000042T00AABC;3\r\n");
  response.close();
  Choose(folder + "/BULKTIN_1.TXT");
  QString duringRun, afterRun;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& v = static_cast<TfmBulkTINReport&>(d);
        v.ChoosePrinter = [&](QPrinter& printer) {
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(folder + "/letters.pdf");
          // The user presses Cancel as the run starts, and confirms.
          QTimer::singleShot(0, &v, [&] {
            duringRun = v.bClose->text();
            v.bClose->click();
          });
          return true;
        };
        script.answerDialog(QDialog::Accepted, {}, "Form W-9 Options");
        script.answer(fvui::DialogResult::Yes, "Okay to abort?");
        v.bPrintW9->click();
        afterRun = v.bClose->text();
      },
      "BULKTIN Test Response Processing");
  Click("Module", "Open a BULKTIN Response File...");
  script.verify();
  EXPECT_EQ(duringRun, "&Cancel");
  EXPECT_EQ(afterRun, "&Close");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "Job aborted");
  EXPECT_FALSE(QFileInfo::exists(folder + "/letters.pdf"));
  EXPECT_TRUE(db.selectValue("SELECT W9Date FROM {T00AABC} WHERE BulkTinId=42").isNull());
}

}  // namespace
