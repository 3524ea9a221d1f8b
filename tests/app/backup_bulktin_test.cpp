// Backup/Restore and the TIN Matching items as the assembled program offers them: the backup
// window from the Module menu (the main window hidden meanwhile) writes and verifies an archive of
// the data folder, Del deletes an archive, and the reminder at exit knows of the backup; a Bulk TIN
// transmittal is written from a return of the active payer, its response is opened, shown and
// posted to the return; a bad response is refused with its reason.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>

#include "clients/LocCli.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/FormsDatabase.h"
#include "core/schema/Misc_f.h"
#include "core/vexmo/PrivateCopies.h"
#include "core/vexmo/PrivateFiles.h"
#include "efile/FilingFile.h"
#include "forms/aca/AirXml1095C.h"
#include "efile/TransmittalLock.h"
#include "platform/files/FileAccess.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/report/PrinterSetupDialog.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/HintText.h"
#include "printing/FormTemplate.h"
#include "printing/RawSink.h"
#include "services/BackupFile.h"
#include "services/BulkTinLetters.h"
#include "services/fvBack.h"
#include "services/uBulkTINReport.h"
#include "shell/umsgwindow.h"
#include "tests/app/app_fixture.h"
#include "tests/forms/common/pdf_words.h"
#include "tests/common/TestDir.h"
#include "tests/services/backup_craft.h"

namespace {

using apptest::AssembledProgramTest;

class ServicesProgramTest : public AssembledProgramTest {
 protected:
  // The next file or folder dialog chooses `path`.
  void Choose(const QString& path) {
    script.answerDialog(QDialog::Accepted,
                        [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); });
  }
  // Print W-9 with the options `options` sets (as they come when empty), the letters going to
  // the PDF file `pdf`; then Post, confirmed.
  void PrintLettersThenPost(TfmBulkTINReport& v, const QString& pdf,
                            fvui::ScriptedPrompter::DialogScript options = {}) {
    v.ChoosePrinter = [pdf](QPrinter& printer, const QString&) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    script.answerDialog(QDialog::Accepted, std::move(options), "Form W-9 Options");
    v.bPrintW9->click();
    script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
    v.bPost->click();
  }
  // The active payer's 1099-MISC returns FIRST (Bulk TIN id 41) and SECOND (42) with these
  // results, in the form window opened from the Forms menu.
  fvform::TFormWindow* TwoReturnsOpen(const QString& first, const QString& second) {
    SelectPayer();
    fvdb::Database& db = FVDM->ZADOVeroDoreBase;
    if (!db.tableExists("T00AABC")) CreateT00ATable(db, "ABC");
    db.execSql(QString("INSERT INTO {T00AABC} (TINType, TIN, Name1, BulkTinId, BulkTinResult, "
                       "Void) VALUES ('SSN', '000004321', 'FIRST', 41, '%1', FALSE), "
                       "('SSN', '000004322', 'SECOND', 42, '%2', FALSE)")
                   .arg(first, second));
    return OpenForm("1099-MISC");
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
  bool mainShownDuring = true;
  int archivesAfterDel = -1;
  EXPECT_TRUE(fvMain->isVisible());
  fvMain->Settings().BackupReminder = true;
  const bool dueBefore = fvMain->BackupReminderDue();
  EXPECT_TRUE(dueBefore);
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& w = static_cast<TfvBackup&>(d);
        mainShownDuring = fvMain->isVisible();  // hidden while the window shows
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
        // Del in the archive list deletes the selected archive after the question.
        script.answer(fvui::DialogResult::Yes, "Okay to delete");
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(w.ArchiveListBox, &del);
        archivesAfterDel = w.ArchiveListBox->count();
      },
      "Formvale Backup/Restore Utility");
  Click("Module", "Backup/Restore...");
  script.verify();
  EXPECT_GT(listed, 0);
  EXPECT_EQ(backedUp, "Backup successful.");
  EXPECT_EQ(verified, QStringLiteral("Verification complete. %1 files verified.").arg(listed));
  EXPECT_FALSE(mainShownDuring);
  EXPECT_TRUE(fvMain->isVisible());
  EXPECT_EQ(archivesAfterDel, 0);
  EXPECT_TRUE(QDir(archives).entryList({"*.BCK"}).isEmpty());
  // The databases are open again afterwards.
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
  // The backup is known, and the reminder at exit is offered all the same (work entered after
  // the backup would otherwise go without one).
  EXPECT_TRUE(fvMain->BackupDone);
  EXPECT_EQ(fvMain->BackupReminderDue(), dueBefore);
}

int gReadyFd = -1;  // the pipe the child of a killed run says it is writing on

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void PutFile(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
}

// Restore on the Restore page of the window: the archive chosen in the list, "Original" or
// "Other folder" (`other` not empty), Restore clicked and confirmed. The window's boxes and
// its Errors page, joined.
QString RestoreInWindow(fvui::ScriptedPrompter& script, TfvBackup& w, const QString& folder,
                        const QString& archive, const QString& other, bool verify = false) {
  w.PageControl->setCurrentWidget(w.tabRestore);
  w.SetRestoreFolder(folder);
  const auto found = w.ArchiveListBox->findItems(archive, Qt::MatchExactly);
  if (found.isEmpty()) return "<no archive " + archive + ">";
  w.ArchiveListBox->setCurrentItem(found.first());
  if (other.isEmpty()) {
    w.rbOriginalDrive->setChecked(true);
  } else {
    w.rbOtherDrive->setChecked(true);
    w.edOtherFolder->setText(other);
  }
  const int before = int(script.texts().size());
  if (verify) {
    script.answer(fvui::DialogResult::Ok, "Click OK to verify the selected archive.");
    w.bVerifyClick();
  } else {
    script.answer(fvui::DialogResult::Ok, "Click OK to restore the selected archive.");
    w.bRestoreClick();
  }
  return script.texts().mid(before).join(" | ") + " | " + w.memoErrors->toPlainText();
}

// Crafted archives on the Restore page: names that climb out, absolute names elsewhere, links
// planted in the data folder or the chosen folder; each is refused with its name and nothing
// is written anywhere.
TEST_F(ServicesProgramTest, RestoreWindowRefusesCraftedArchivesWritingNothing) {
  const QString archives = Prog("archives");
  QDir().mkpath(archives);
  fvtest::TestDir away;
  const QString outside = QFileInfo(away.file("outside")).absoluteFilePath();
  const QString other = QFileInfo(away.file("other")).absoluteFilePath();
  PutFile(outside + "/victim.txt", "victim");
  QDir().mkpath(other);
  const QString data = QFileInfo(::DataFolder).absoluteFilePath();
  PutFile(data + "/notes.txt", "current notes");
  ASSERT_TRUE(QFile::link(outside, data + "/linkdir"));
  ASSERT_TRUE(QFile::link(outside + "/victim.txt", data + "/link.txt"));
  ASSERT_TRUE(QFile::link(outside, other + "/linkdir"));
  const std::vector<backuptest::CraftedCase> cases =
      backuptest::CraftedCases(data.toUtf8(), outside.toUtf8());
  int n = 0;
  std::vector<std::pair<std::string, QString>> shown;
  for (const backuptest::CraftedCase& c : cases)
    PutFile(archives + QStringLiteral("/crafted%1.bck").arg(++n),
            backuptest::CraftArchive(
                {{(data + "/notes.txt").toUtf8(), "restored notes"}, {c.entry, "planted"}}));
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& dlg) {
        auto& w = static_cast<TfvBackup&>(dlg);
        int k = 0;
        for (const backuptest::CraftedCase& c : cases)
          shown.emplace_back(c.name, RestoreInWindow(script, w, archives,
                                                     QStringLiteral("crafted%1.bck").arg(++k),
                                                     c.toOther ? other : QString()));
      },
      "Formvale Backup/Restore Utility");
  Click("Module", "Backup/Restore...");
  script.verify();
  ASSERT_EQ(shown.size(), cases.size());
  for (const auto& [name, text] : shown) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(text.contains("Restore failed or aborted!")) << text.toStdString();
    EXPECT_TRUE(text.contains("Errors During Restore\nArchive entry refused: ")) << text.toStdString();
    EXPECT_FALSE(text.contains("Restore complete!")) << text.toStdString();
  }
  EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"victim.txt"});
  EXPECT_EQ(FileBytes(outside + "/victim.txt"), "victim");
  EXPECT_EQ(FileBytes(data + "/notes.txt"), "current notes");
  EXPECT_TRUE(QDir(data).entryList({"*.fvtmp-*"}, QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(other + "/outside"));
  QFile::remove(data + "/linkdir");
  QFile::remove(data + "/link.txt");
}

// An archive the window wrote, then damaged in a stored block, or cut: Verify and Restore fail
// naming the damaged file, and the files in place are kept.
TEST_F(ServicesProgramTest, RestoreWindowKeepsTheFilesWhenTheArchiveIsDamaged) {
  const QString archives = Prog("archives");
  QDir().mkpath(archives);
  const QString data = QFileInfo(::DataFolder).absoluteFilePath();
  QByteArray noise(40000, Qt::Uninitialized);
  QRandomGenerator gen(52);
  for (char& c : noise) c = char(gen.bounded(256));
  PutFile(data + "/scan.bin", noise);  // incompressible: stored blocks
  PutFile(data + "/notes.txt", "notes at backup");
  QString archive;
  QStringList shown;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& w = static_cast<TfvBackup&>(d);
        w.SetDestinationFolder(archives);
        script.answerDialog(QDialog::Accepted, [&](QDialog& f) {
          static_cast<QFileDialog&>(f).selectFile(archives + "/" + w.ProposedArchiveName());
        });
        script.answer(fvui::DialogResult::Ok, "This backup will be saved in");
        w.bBackupClick();
        archive = w.ArchiveName();
        const QString path = archives + "/" + archive;
        const QByteArray good = FileBytes(path);
        const QByteArray name = (data + "/scan.bin").toUtf8();
        const qsizetype at = good.lastIndexOf(name) + name.size() + 12;  // date, tag, length
        QByteArray damaged = good;
        damaged[at + 7000] = char(damaged[at + 7000] ^ 0x40);
        PutFile(data + "/scan.bin", "current scan");
        PutFile(data + "/notes.txt", "current notes");
        for (const QByteArray& bytes : {damaged, good.left(at + 9000)}) {
          PutFile(path, bytes);
          shown << RestoreInWindow(script, w, archives, archive, QString(), true);
          shown << RestoreInWindow(script, w, archives, archive, QString());
        }
      },
      "Formvale Backup/Restore Utility");
  Click("Module", "Backup/Restore...");
  script.verify();
  ASSERT_EQ(shown.size(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const bool verify = i % 2 == 0;
    EXPECT_TRUE(shown[i].contains(verify ? "Verification failed or aborted!"
                                         : "Restore failed or aborted!"))
        << shown[i].toStdString();
    EXPECT_TRUE(shown[i].contains(data + "/scan.bin")) << shown[i].toStdString();
    if (!verify) {
      EXPECT_TRUE(shown[i].contains("the files in place were kept"));
    }
  }
  EXPECT_EQ(FileBytes(data + "/scan.bin"), "current scan");
  EXPECT_EQ(FileBytes(data + "/notes.txt"), "current notes");
  EXPECT_TRUE(QDir(data).entryList({"*.fvtmp-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// What killed runs leave (a wage file's and a transmittal's new copies with SSNs, a restore's
// copies, the run folder of an Aggregate Copy B or per-recipient PDF run with its plain page)
// is gone after the next start; what a live run holds and what is not ours stays.
TEST_F(ServicesProgramTest, TheNextStartRemovesWhatKilledRunsLeft) {
  const QString data = QFileInfo(::DataFolder).absoluteFilePath();
  const QStringList left = {::SsaW2Folder + "/W2REPORT.fvtmp", ::SsaW2cFolder + "/W2REPORT.fvtmp",
                            ::IrsFolder + "/IRSTAX.fvtmp", data + "/FV2015.abs.fvrestore-AbC123",
                            data + "/sub/notes.txt.fvrestore-Zz9Zz9",
                            ::TempFolder + "/FVRUN-dead01/part.pdf"};
  for (const QString& f : left) PutFile(f, "123-45-6789 JANE DOE");
  PutFile(::TempFolder + "/FVRUN-dead01/.run.lock", "");
  const QStringList kept = {::SsaW2Folder + "/W2REPORT", ::SsaW2Folder + "/notes.fvtmp",
                            data + "/notes.txt"};
  for (const QString& f : kept) PutFile(f, "ours to keep");
  // A restore still writing holds its copy's lock.
  const QString live = data + "/live.fvrestore-LIVE01";
  PutFile(live, "being written");
  const int fd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  Stop();
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  ::close(fd);
  for (const QString& f : left) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
  EXPECT_FALSE(QFileInfo::exists(::TempFolder + "/FVRUN-dead01"));
  for (const QString& f : kept) EXPECT_EQ(FileBytes(f), "ours to keep") << f.toStdString();
  EXPECT_TRUE(QFileInfo::exists(live));
}

// The client question proposes the client list's current client when no client is active; with
// a form window open the main window is hidden while the folder is chosen, and shown again.
TEST_F(ServicesProgramTest, RequestProposesTheListsClientAndHidesTheMainWindowForTheFolder) {
  SelectPayer();
  fvLocateClient->ReleaseClient();
  ASSERT_TRUE(::ActiveClientId.isEmpty());
  script.answerInput(std::nullopt, "Specific Client ID");
  Click("Module", "Create a BULKTIN Transmittal...");
  script.verify();
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().defaultText, "ABC");

  const QString folder = OneBulkTinReturn();
  ASSERT_TRUE(OpenForm("1099-MISC"));
  fvMain->show();
  bool shownDuring = true;
  script.clear();
  script.answerInput(QString(""), "Specific Client ID");
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        shownDuring = fvMain->isVisible();
        static_cast<QFileDialog&>(d).selectFile(folder);
      },
      "Select a folder for your transmittal...");
  Click("Module", "Create a BULKTIN Transmittal...");
  script.verify();
  EXPECT_FALSE(shownDuring);
  EXPECT_TRUE(fvMain->isVisible());
  EXPECT_TRUE(QFileInfo::exists(folder + "/BULKTIN.TXT"));
}

// The viewer's panes: the internal table's name with its hint, and "ID #" with the current row's
// line number (window-coloured in natural order only). Post shows "Posting" and the response
// file in the progress notice (the caption in the status pane on a small screen) and runs the
// main window's meter over the rows, hidden again at the end.
TEST_F(ServicesProgramTest, ViewerPanesAndThePostsNoticeAndMeter) {
  const QString folder = OneBulkTinReturn();
  QFile response(folder + "/BULKTIN_7.TXT");
  ASSERT_TRUE(response.open(QIODevice::WriteOnly));
  const int lines = 120;
  for (int i = 1; i <= lines; ++i)
    response.write(QStringLiteral("2;%1;NAME %2;%3T00AABC;%4\r\n")
                       .arg(700000000 + i)
                       .arg(i)
                       .arg(i, 7, 10, QLatin1Char('0'))
                       .arg(i % 4)
                       .toLatin1());
  response.close();
  Choose(folder + "/BULKTIN_7.TXT");
  QString tableName, tableHint, idSorted, idNatural;
  QColor sortedColour, naturalColour, baseColour, buttonColour;
  int meterMax = -1;
  bool meterShown = false;
  QString noticeDuring, statusDuring;
  QString idAfterPost, noticeAfter, noticeAfterSuppress;
  int rowAfterPost = -1;
  bool helpHasPicture = false;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& v = static_cast<TfmBulkTINReport&>(d);
        tableName = v.pnTableName->text();
        tableHint = fvui::hintOf(v.pnTableName);
        baseColour = v.palette().color(QPalette::Base);
        buttonColour = v.palette().color(QPalette::Button);
        v.BulkTinGrid->setCurrentIndex(v.Model->index(2, 0));
        idSorted = v.pnIdNo->text();  // sorted by TIN: the third row is line 3
        sortedColour = v.pnIdNo->palette().color(QPalette::Window);
        v.TitleClick(TfmBulkTINReport::colResult);
        v.TitleClick(TfmBulkTINReport::colResult);  // natural order
        v.BulkTinGrid->setCurrentIndex(v.Model->index(4, 0));
        idNatural = v.pnIdNo->text();
        naturalColour = v.pnIdNo->palette().color(QPalette::Window);
        QObject::connect(fvMain->Meter, &QProgressBar::valueChanged, &v, [&](int value) {
          if (value < 5) return;
          meterShown = fvMain->Meter->isVisible();
          meterMax = fvMain->Meter->maximum();
          noticeDuring = fvMain->CurrentNotice().Text;
          statusDuring = fvMain->pnMessages->text();
        });
        script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
        v.bPost->click();
        // Posted: the user is still on the row of line 5; the notice stays while the viewer
        // is open, until Suppress is toggled.
        idAfterPost = v.pnIdNo->text();
        rowAfterPost = v.CurrentRow();
        noticeAfter = fvMain->CurrentNotice().Visible ? fvMain->CurrentNotice().Text : QString();
        v.cbSuppressIRSMatches->click();
        noticeAfterSuppress = fvMain->CurrentNotice().Visible ? fvMain->CurrentNotice().Text : QString();
        v.cbSuppressIRSMatches->click();
        // Posted again: the notice goes with the viewer.
        script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
        v.bPost->click();
        helpHasPicture = !v.bHelp->icon().isNull();
      },
      "BULKTIN Test Response Processing");
  Click("Module", "Open a BULKTIN Response File...");
  script.verify();
  EXPECT_EQ(idAfterPost, "ID # 5");
  EXPECT_EQ(rowAfterPost, 4);
  EXPECT_EQ(noticeAfter, "Posting complete");
  EXPECT_EQ(noticeAfterSuppress, "");
  EXPECT_TRUE(helpHasPicture);
  EXPECT_TRUE(QRegularExpression("^\\d{8}B$").match(tableName).hasMatch()) << tableName.toStdString();
  EXPECT_EQ(tableHint, "Internal response file~(used by Formvale)|");
  EXPECT_EQ(idSorted, "ID # 3");
  EXPECT_EQ(idNatural, "ID # 5");
  EXPECT_EQ(sortedColour, buttonColour);
  EXPECT_EQ(naturalColour, baseColour);
  EXPECT_TRUE(meterShown);
  EXPECT_EQ(meterMax, lines);
  EXPECT_FALSE(fvMain->Meter->isVisible());
  // The notice, or on a screen of 800 pixels or less its caption in the status pane.
  EXPECT_TRUE(noticeDuring == "Posting BULKTIN_7.TXT" ||
              statusDuring == "BULKTIN Test Response Processing")
      << noticeDuring.toStdString() << " / " << statusDuring.toStdString();
  EXPECT_FALSE(fvMain->CurrentNotice().Visible) << fvMain->CurrentNotice().Text.toStdString();
}

// The letter options open 50 pixels below the viewer's top (and 50 to its left); checking
// "Selected Recipient Only" shows the row's code in the main window's message window, another
// item or closing clears it. A run by codes starts with the notice "Printing Form W9 and First
// B-Notice" naming the file; a selected row whose client is gone is refused naming the client.
TEST_F(ServicesProgramTest, LetterOptionsPlaceMessageNoticesAndAMissingClient) {
  const QString folder = OneBulkTinReturn();
  QFile response(folder + "/BULKTIN_2.TXT");
  ASSERT_TRUE(response.open(QIODevice::WriteOnly));
  response.write("2;000004321;O BRIEN SMITH;0000042T00AABC;3\r\n"
                 "2;000004399;GONE;0000099T00AGONE;3\r\n");
  response.close();
  Choose(folder + "/BULKTIN_2.TXT");
  QPoint viewerAt, optionsAt;
  QString shownForSelected, afterOtherItem, afterClose, noticeAtStart, missingClient;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& v = static_cast<TfmBulkTINReport&>(d);
        v.move(300, 200);
        viewerAt = v.frameGeometry().topLeft();
        v.ChoosePrinter = [&](QPrinter& printer, const QString&) {
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(folder + "/bycodes.pdf");
          QTimer::singleShot(0, &v, [&] { noticeAtStart = fvMain->CurrentNotice().Title + " / " +
                                                          fvMain->CurrentNotice().Text; });
          return true;
        };
        // By codes, with the B-notice.
        script.answerDialog(
            QDialog::Accepted,
            [&](QDialog& o) {
              auto& options = static_cast<TfmW9Options&>(o);
              optionsAt = options.pos();
              options.Items[0]->setChecked(true);
              shownForSelected = fmMsgWindow ? fmMsgWindow->Text() : "<none>";
              options.Items[1]->setChecked(true);
              afterOtherItem = fmMsgWindow ? fmMsgWindow->Text() : "<none>";
              options.cbBNotice->setChecked(true);
            },
            "Form W-9 Options");
        v.bPrintW9->click();
        afterClose = fmMsgWindow ? fmMsgWindow->Text() : "<none>";
        // The row of the client that is gone, alone.
        v.TitleClick(TfmBulkTINReport::colRecipient);  // GONE, then O BRIEN SMITH
        v.BulkTinGrid->setCurrentIndex(v.Model->index(0, 0));
        script.answerDialog(
            QDialog::Accepted,
            [](QDialog& o) { static_cast<TfmW9Options&>(o).Items[0]->setChecked(true); },
            "Form W-9 Options");
        v.bPrintW9->click();
        missingClient = script.prompts().last().text;
      },
      "BULKTIN Test Response Processing");
  Click("Module", "Open a BULKTIN Response File...");
  script.verify();
  EXPECT_EQ(optionsAt, viewerAt + QPoint(-50, 50));
  EXPECT_EQ(shownForSelected, "Selected recipient's response code = 3");
  EXPECT_EQ(afterOtherItem, "");
  EXPECT_EQ(afterClose, "");
  EXPECT_EQ(noticeAtStart, "Printing Form W9 and First B-Notice / BULKTIN_2.TXT");
  EXPECT_TRUE(missingClient.startsWith("Client ID \"GONE\" not found")) << missingClient.toStdString();
}

QString PdfText(const QString& pdf) {
  QStringList words;
  for (const formtest::PdfWord& w : formtest::PdfWords(pdf)) words << w.Text;
  return words.join(' ');
}

// The letters are the forms database's templates replayed with their tokens: the shipped W-9
// request prints the row's recipient, reason and reference; a page the user stores under "W9"
// takes its place in the next run.
TEST_F(ServicesProgramTest, LettersAreTheFormsDatabasesTemplates) {
  const QString folder = OneBulkTinReturn();
  QFile response(folder + "/BULKTIN_3.TXT");
  ASSERT_TRUE(response.open(QIODevice::WriteOnly));
  response.write("2;000004321;O BRIEN SMITH;0000042T00AABC;3\r\n");
  response.close();
  auto printRun = [&](const QString& pdf) {
    Choose(folder + "/BULKTIN_3.TXT");
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& v = static_cast<TfmBulkTINReport&>(d);
          v.ChoosePrinter = [pdf](QPrinter& printer, const QString&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
          };
          script.answerDialog(QDialog::Accepted, {}, "Form W-9 Options");
          v.bPrintW9->click();
        },
        "BULKTIN Test Response Processing");
    Click("Module", "Open a BULKTIN Response File...");
    script.verify();
    return PdfText(pdf);
  };
  const QString shipped = printRun(folder + "/shipped.pdf");
  if (shipped.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* expected : {"REQUEST FOR TAXPAYER IDENTIFICATION NUMBER", "SMITH", "ACME",
                               "SUPPLY", "TIN DOES NOT MATCH IRS RECORDS", "ABC-1099-MISC-42"})
    EXPECT_TRUE(shipped.contains(expected)) << expected << " in " << shipped.toStdString();

  // The user's own page under "W9", written into the forms database.
  const fvprint::FormTemplate page = fvprint::GenerateTemplate(
      R"({"id": "W9", "width": 7.4945, "height": 10.2638, "texts": [
           {"x": 1, "y": 1, "text": "OUR OWN LETTERHEAD", "size": 12},
           {"x": 1, "y": 2, "text": "~R.1", "size": 12},
           {"x": 1, "y": 3, "text": "~REF", "size": 12}]})");
  {
    fvdb::Database forms;
    const fvdm::TFVDMSettings settings = fvMain->DataModuleSettings();
    forms.setFileName(settings.ProgramFolder + "/FORMS/2015/GDIFORMS.ABS");
    forms.setPassword(settings.DatabasePassword);
    forms.connect(/*createIfMissing=*/false);
    fvdm::StoreFormImage(forms, "W9", page.Serialize());
    forms.disconnect();
  }
  const QString users = printRun(folder + "/own.pdf");
  EXPECT_TRUE(users.contains("OUR OWN LETTERHEAD")) << users.toStdString();
  EXPECT_TRUE(users.contains("ABC-1099-MISC-42")) << users.toStdString();
  EXPECT_FALSE(users.contains("REQUEST FOR TAXPAYER")) << users.toStdString();

  // The program started again (the forms database changed since the last start): the user's
  // page is still the one printed.
  Stop();
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  if (fvMain->Timer1) fvMain->Timer1->stop();
  const QString again = printRun(folder + "/again.pdf");
  EXPECT_TRUE(again.contains("OUR OWN LETTERHEAD")) << again.toStdString();
  EXPECT_FALSE(again.contains("REQUEST FOR TAXPAYER")) << again.toStdString();
}

// "Print &W-9" starts on the form printer of the configured printer kind, as the form runs do:
// the print dialog opens on it.
TEST_F(ServicesProgramTest, PrintW9StartsOnTheConfiguredFormPrinter) {
  const QString folder = OneBulkTinReturn();
  QFile response(folder + "/BULKTIN_5.TXT");
  ASSERT_TRUE(response.open(QIODevice::WriteOnly));
  response.write("2;000004321;O BRIEN SMITH;0000042T00AABC;3\r\n");
  response.close();
  fvMain->Settings().Printers[pkDotForm] = "DOT FORMS";
  fvMain->Settings().Printers[pkGDIForm] = "IMAGE FORMS";
  fvMain->Settings().Printers[pkLaserForm] = "LASER FORMS";
  const struct {
    const char* kind;
    const char* printer;
  } cases[] = {{"D", "DOT FORMS"}, {"G", "IMAGE FORMS"}, {"L", "LASER FORMS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    fvMain->Settings().ConfigLGD = c.kind;
    QString offered = "(no print dialog)";
    Choose(folder + "/BULKTIN_5.TXT");
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& v = static_cast<TfmBulkTINReport&>(d);
          v.ChoosePrinter = [&offered](QPrinter&, const QString& formPrinter) {
            offered = formPrinter;
            return false;
          };
          script.answerDialog(QDialog::Accepted, {}, "Form W-9 Options");
          v.bPrintW9->click();
        },
        "BULKTIN Test Response Processing");
    Click("Module", "Open a BULKTIN Response File...");
    script.verify();
    EXPECT_EQ(offered, c.printer);
  }
}

// "&Print": the results report in the program's preview, "Page n" on every page; printed on the
// program's PDF output chosen in the preview's set-up, it is a private file of the PDF folder.
TEST_F(ServicesProgramTest, ResultsReportPagesAndItsPrivatePdf) {
  const QString folder = OneBulkTinReturn();
  fvtest::TestDir pdfDir;
  fvMain->Settings().PdfOutputFolder = pdfDir.file("pdf");
  QDir().mkpath(pdfDir.file("pdf"));
  QFile response(folder + "/BULKTIN_4.TXT");
  ASSERT_TRUE(response.open(QIODevice::WriteOnly));
  for (int i = 1; i <= 150; ++i)
    response.write(QStringLiteral("2;%1;NAME %2;%3T00AABC;%4\r\n")
                       .arg(800000000 + i)
                       .arg(i)
                       .arg(i, 7, 10, QLatin1Char('0'))
                       .arg(i % 2 ? 0 : 3)
                       .toLatin1());
  response.close();
  Choose(folder + "/BULKTIN_4.TXT");
  QStringList pageNumbers;
  int pages = 0;
  QString printedFile;
  bool secondIgnored = false;
  const mode_t umaskBefore = ::umask(022);
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& v = static_cast<TfmBulkTINReport&>(d);
        QTimer::singleShot(0, &v, [&] {
          TrptPreview* preview = nullptr;
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TrptPreview*>(top); p && p->isVisible()) preview = p;
          if (!preview || !preview->report()) return;
          fvreport::Report* report = preview->report();
          pages = report->pageCount();
          for (int i = 0; i < pages; ++i)
            for (const QString& t : report->page(i).texts())
              if (t.startsWith("Page ")) pageNumbers << t;
          // A second click while it is previewed opens nothing more.
          v.bPrint->click();
          int previews = 0;
          for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<TrptPreview*>(top) && top->isVisible()) ++previews;
          secondIgnored = previews == 1;
          script.answerDialog(
              QDialog::Accepted,
              [](QDialog& s) {
                auto* setup = qobject_cast<fvreport::TPrinterSetupDialog*>(&s);
                ASSERT_TRUE(setup);
                setup->cbPrinterName->setCurrentIndex(setup->cbPrinterName->findText("VexmoPDF"));
              },
              "Printer Setup");
          preview->Setup();
          preview->Print();
          printedFile = report->lastOutputFile();
          preview->close();
        });
        v.bPrint->click();
      },
      "BULKTIN Test Response Processing");
  Click("Module", "Open a BULKTIN Response File...");
  ::umask(umaskBefore);
  script.verify();
  fvreport::setApplicationPrinterName(QString());
  ASSERT_GE(pages, 2);
  QStringList expected;
  for (int i = 1; i <= pages; ++i) expected << QStringLiteral("Page %1").arg(i);
  EXPECT_EQ(pageNumbers, expected);
  EXPECT_TRUE(secondIgnored);
  ASSERT_FALSE(printedFile.isEmpty());
  EXPECT_TRUE(printedFile.startsWith(pdfDir.file("pdf"))) << printedFile.toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(printedFile).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u) << std::oct << (st.st_mode & 0777);
}

// Runs `write` in a child process that is killed once it said it is writing (its private copy
// made and part of its file written); true when it got that far.
bool KilledWhileWriting(const std::function<bool()>& write) {
  int ready[2];
  if (::pipe(ready) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(ready[0]);
    // `write` says so through the pipe and waits to be killed; returning is a failure.
    gReadyFd = ready[1];
    write();
    ::_exit(3);
  }
  ::close(ready[1]);
  char got = 0;
  pollfd wait{ready[0], POLLIN, 0};
  const bool started = ::poll(&wait, 1, 20000) == 1 && ::read(ready[0], &got, 1) == 1;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(ready[0]);
  return started;
}

// What the child of a killed run does once its copy holds the TINs: says so, and waits.
[[noreturn]] void SayWritingAndWait() {
  const char one = 1;
  if (::write(gReadyFd, &one, 1) != 1) ::_exit(4);
  for (;;) ::pause();
}

// The files under `folder` (and its subfolders) that hold `tin`, and the private copies (a
// backup's copy holds its TINs compressed).
QStringList FilesHolding(const QString& folder, const QByteArray& tin) {
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    if (Vexmo::IsPrivateCopyName(it.fileName()) || FileBytes(f).contains(tin)) found << f;
  }
  return found;
}

// The backup of the test below, in a process of its own: it backs up a file and waits to be
// killed once the archive's copy holds some of it (FV_KILLED_BACKUP: archive|file|pipe).
TEST(KilledBackupRun, WritesUntilKilled) {
  const QStringList args = QString::fromLocal8Bit(qgetenv("FV_KILLED_BACKUP")).split('|');
  if (args.size() != 3) GTEST_SKIP() << "the backup of a killed-run test";
  gReadyFd = args[2].toInt();
  TBackupFile backup;
  backup.OnProgress = [](const QString&, int percent, bool&) {
    if (percent > 0) SayWritingAndWait();
  };
  backup.Backup({args[1]}, args[0]);
  ADD_FAILURE() << "the backup ended before it was killed";
}

// The restore of the test below, in a process of its own: it restores an archive below a folder
// and waits to be killed once a copy holds some of it (FV_KILLED_RESTORE:
// archive|folder|pipe|program folder).
TEST(KilledRestoreRun, RestoresUntilKilled) {
  const QStringList args = QString::fromLocal8Bit(qgetenv("FV_KILLED_RESTORE")).split('|');
  if (args.size() != 4) GTEST_SKIP() << "the restore of a killed-run test";
  gReadyFd = args[2].toInt();
  Vexmo::SetInstallationFolder(args[3]);  // as the program's start sets it
  TBackupFile restore;
  restore.RestoreFullPath = true;
  restore.OnProgress = [](const QString& file, int percent, bool&) {
    if (percent > 0 && !file.isEmpty()) SayWritingAndWait();
  };
  restore.Restore(args[0], args[1]);
  ADD_FAILURE() << "the restore ended before it was killed";
}

// Every kind of run that writes a file carrying TINs, killed in a child process while it writes
// its private copy: the FIRE and SSA filing files, an AIR transmittal, a PDF, an export, a
// backup, a report's PDF, a Bulk TIN file, a restore and a dot-matrix job on a printer queue;
// those of a folder the user chose (outside every folder the program knows) included. After the
// next start nothing with a TIN is left in any of their folders (nor in the system's temporary
// folder), while a copy a live run still holds (a report's PDF among them) stays until that run
// ends.
TEST_F(ServicesProgramTest, TheNextStartRemovesWhatEveryKindOfKilledRunLeft) {
  const QByteArray tin = "987654321";
  QByteArray lines;
  for (int i = 0; i < 40000; ++i) lines += tin + " JANE DOE\r\n";
  fvtest::TestDir away;
  const QString chosen = QFileInfo(away.file("chosen")).absoluteFilePath();
  QDir().mkpath(chosen);
  fvMain->SettingsKey().writeString("Efile\\FV2015", "W2REPORTDIR", chosen);
  const QString backedUp = away.file("tins.txt");
  PutFile(backedUp, lines);
  const QString archive = away.file("tins.fvb");
  {
    TBackupFile b;
    ASSERT_TRUE(b.Backup({backedUp}, archive));
  }
  const QString systemTemp = away.file("tmp");
  QDir().mkpath(systemTemp);
  // A folder the user picked for an export, a report, a TIN file or a restore: no setting names
  // it.
  const QString picked = QFileInfo(away.file("picked")).absoluteFilePath();
  QDir().mkpath(picked);
  for (const QString& f : {::IrsFolder, ::SsaW2Folder, ::AirFolder, ::PdfFolder, ::ExportFolder,
                           ::BackupFolder})
    QDir().mkpath(f);
  // A filing file of the FIRE or SSA run, as the runs write them.
  const auto filing = [&lines](const QString& target) {
    return std::function<bool()>([target, &lines]() -> bool {
      TFilingFile out(target);
      if (!out.Begin()) return false;
      out.Append(lines);  // more than its buffer: on disk at once
      SayWritingAndWait();
    });
  };
  // A PDF or an export, through the writer both use.
  const auto privateFile = [&lines](const QString& target) {
    return std::function<bool()>([target, &lines]() -> bool {
      Vexmo::PrivateFileWriter out(target);
      if (!out.IsOpen()) return false;
      out.Device().write(lines);
      out.Device().flush();
      SayWritingAndWait();
    });
  };
  // A file written whole (a Bulk TIN file), as its writer makes its copy.
  const auto wholeFile = [&lines](const QString& target) {
    return std::function<bool()>([target, &lines]() -> bool {
      QByteArray name;
      const int fd = Vexmo::CreatePrivateCopy(target, name);
      if (fd < 0 || ::write(fd, lines.constData(), size_t(lines.size())) != lines.size())
        return false;
      SayWritingAndWait();
    });
  };
  const struct {
    const char* kind;
    QString folder;
    std::function<bool()> write;
    bool leavesCopy = true;  // what the killed run leaves before the next start
  } runs[] = {
      {"FIRE", ::IrsFolder, filing(::IrsFolder + "/IRSTAX")},
      {"SSA in a chosen folder", chosen, filing(chosen + "/W2REPORT")},
      {"AIR", ::AirFolder,
       [&]() -> bool {
         aca::TXML1095C out(::AirFolder, "ABC", "2015");
         out.NewTransmittal();
         for (int i = 0; i < 5000; ++i) {
           aca::TCoveredIndividual person;
           person.FirstName = "JANE";
           person.LastName = "DOE";
           person.TIN = QString::fromLatin1(tin);
           out.AddCoveredIndividual(person);
         }
         SayWritingAndWait();
       }},
      {"PDF", ::PdfFolder, privateFile(::PdfFolder + "/ABC_1099-MISC.pdf")},
      {"export", ::ExportFolder, privateFile(::ExportFolder + "/T00AABC.CSV")},
      {"backup", ::BackupFolder,
       [&]() -> bool {
         // A backup runs the event loop as it goes: in a process of its own (this test
         // program again, running only the run below).
         qputenv("FV_KILLED_BACKUP", (::BackupFolder + "/FV2015.FVB|" + backedUp + "|" +
                                      QString::number(gReadyFd))
                                         .toLocal8Bit());
         const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
         ::execl(self.constData(), self.constData(), "--gtest_filter=KilledBackupRun.*",
                 static_cast<char*>(nullptr));
         return false;
       }},
      {"export to a picked folder", picked, privateFile(picked + "/T00AABC.CSV")},
      {"report PDF in a picked folder", picked,
       [&]() -> bool {
         fvdb::RuledFileReplacement out(picked + "/1099-MISC Register Listing.pdf");
         if (out.fd() < 0 ||
             ::write(out.fd(), lines.constData(), size_t(lines.size())) != lines.size())
           return false;
         SayWritingAndWait();
       }},
      {"Bulk TIN file in a picked folder", picked, wholeFile(picked + "/BULKTIN_ABC.txt")},
      {"restore into a picked folder", picked,
       [&]() -> bool {
         qputenv("FV_KILLED_RESTORE",
                 (archive + "|" + picked + "/restored|" + QString::number(gReadyFd) + "|" +
                  ::ProgramFolder)
                     .toLocal8Bit());
         const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
         ::execl(self.constData(), self.constData(), "--gtest_filter=KilledRestoreRun.*",
                 static_cast<char*>(nullptr));
         return false;
       }},
      {"dot-matrix job on a printer queue", systemTemp,
       [&]() -> bool {
         qputenv("TMPDIR", QFile::encodeName(systemTemp));
         fvprint::TCupsRawSink queue("Office_Dot_Matrix");
         queue.BeginDoc("1099-MISC");
         if (queue.WriteBytes(lines) != lines.size()) return false;
         SayWritingAndWait();
       },
       false},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.kind);
    ASSERT_TRUE(KilledWhileWriting(r.write));
    EXPECT_EQ(FilesHolding(r.folder, tin).isEmpty(), !r.leavesCopy);
  }
  // The spooled job never had a name: nothing of it in the program's temporary folder either.
  EXPECT_EQ(FilesHolding(::TempFolder, tin), QStringList());
  // A report's PDF being written while the program starts, in a folder of the user's too.
  const QString reports = QFileInfo(away.file("reports")).absoluteFilePath();
  QDir().mkpath(reports);
  auto report = std::make_unique<fvdb::RuledFileReplacement>(reports + "/Control Report.pdf");
  ASSERT_GE(report->fd(), 0);
  ASSERT_EQ(::write(report->fd(), tin.constData(), size_t(tin.size())), tin.size());
  // A run still writing holds its copy.
  auto live = std::make_unique<Vexmo::PrivateFileWriter>(::PdfFolder + "/LIVE.pdf");
  ASSERT_TRUE(live->IsOpen());
  live->Device().write(tin);
  live->Device().flush();

  Stop();
  ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
  for (const auto& r : runs) {
    if (r.folder == ::PdfFolder) continue;
    EXPECT_EQ(FilesHolding(r.folder, tin), QStringList()) << r.kind;
  }
  EXPECT_EQ(FilesHolding(::PdfFolder, tin).size(), 1) << "the live run's copy stays";
  live.reset();  // the run ends without putting it in place
  EXPECT_EQ(FilesHolding(::PdfFolder, tin), QStringList());
  EXPECT_EQ(FilesHolding(reports, tin).size(), 1) << "the report being written keeps its copy";
  ASSERT_TRUE(report->commit());
  report.reset();
  EXPECT_EQ(FileBytes(reports + "/Control Report.pdf"), tin);
  EXPECT_EQ(QDir(reports).entryList(QDir::Files | QDir::Hidden), QStringList{"Control Report.pdf"});
  // The installation's journal of copies holds nothing once every run is over.
  EXPECT_EQ(QDir(Vexmo::CopyJournalFolders().value(0)).entryList(QDir::Files | QDir::Hidden),
            QStringList());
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
  const mode_t umaskBefore = ::umask(022);  // the usual umask: the letters must still be private
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& v = static_cast<TfmBulkTINReport&>(d);
        shownRows = int(v.ShownRows().size());
        // Print W-9: the options as they come (codes 1-3), the letters to a PDF file.
        PrintLettersThenPost(v, folder + "/letters.pdf");
      },
      "BULKTIN Test Response Processing");
  Click("Module", "Open a BULKTIN Response File...");
  ::umask(umaskBefore);
  script.verify();
  EXPECT_EQ(shownRows, 1);
  struct stat letters {};
  ASSERT_EQ(::stat(QFile::encodeName(folder + "/letters.pdf").constData(), &letters), 0);
  EXPECT_EQ(letters.st_mode & 0077, 0u) << std::oct << (letters.st_mode & 0777);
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

// The viewer's Help, its incremental search (in capitals, on the active sort's column, cleared
// by a new sort), the selected recipient's First B-Notice as a document of its own, and the open
// form window showing the posted TIN-matching result.
TEST_F(ServicesProgramTest, ViewerHelpSearchOwnBNoticeAndTheFormWindowsNewStatus) {
  fvform::TFormWindow* form = TwoReturnsOpen("5", "5");
  ASSERT_TRUE(form);
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  form->txForm->first();
  QCoreApplication::processEvents();
  const QString current = form->txForm->fieldByName("BulkTinId").asString();
  EXPECT_TRUE(fvui::hintOf(fvMain->pnTINStatus).startsWith("TIN is ready for testing"));

  const QString folder = Prog("tin");
  QDir().mkpath(folder);
  QFile response(folder + "/BULKTIN_1.TXT");
  ASSERT_TRUE(response.open(QIODevice::WriteOnly));
  response.write("2;000004321;FIRST;0000041T00AABC;3\r\n2;000004322;SECOND;0000042T00AABC;0\r\n");
  response.close();
  Choose(folder + "/BULKTIN_1.TXT");
  auto type = [](QWidget* w, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(w, &press);
    }
  };
  int foundByTin = -1, foundByName = -1;
  QString searchText, clearedBySort;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& v = static_cast<TfmBulkTINReport&>(d);
        v.bHelp->click();
        type(v.imIncrementalSearch, "000004322");
        foundByTin = v.CurrentRow();
        v.TitleClick(TfmBulkTINReport::colRecipient);
        clearedBySort = v.imIncrementalSearch->text();
        type(v.imIncrementalSearch, "se");
        searchText = v.imIncrementalSearch->text();
        foundByName = v.CurrentRow();
        // FIRST (code 3): the selected recipient's W-9 and First B-Notice.
        v.imIncrementalSearch->clear();
        type(v.imIncrementalSearch, "F");
        PrintLettersThenPost(v, folder + "/letters.pdf", [](QDialog& o) {
          auto& options = static_cast<TfmW9Options&>(o);
          options.Items[0]->setChecked(true);
          options.cbBNotice->setChecked(true);
        });
      },
      "BULKTIN Test Response Processing");
  Click("Module", "Open a BULKTIN Response File...");
  script.verify();
  EXPECT_EQ(helpDocuments, QStringList{"tin.html#codes"});
  EXPECT_EQ(foundByTin, 1);
  EXPECT_TRUE(clearedBySort.isEmpty());
  EXPECT_EQ(searchText, "SE");
  EXPECT_EQ(foundByName, 1);
  // Two documents: the W-9 and, in a file of its own, the B-notice (private: it names the TIN).
  EXPECT_GT(QFileInfo(folder + "/letters.pdf").size(), 0);
  const QFileInfo notice(folder + "/letters_BNOTICE.pdf");
  EXPECT_GT(notice.size(), 0);
  EXPECT_EQ(notice.permissions() & 0x0077, QFileDevice::Permissions());
  EXPECT_FALSE(db.selectValue("SELECT B1Date FROM {T00AABC} WHERE BulkTinId=41").isNull());
  // The open form window reads its returns again: the pane shows the posted result.
  QCoreApplication::processEvents();
  EXPECT_EQ(form->txForm->fieldByName("BulkTinResult").asString().trimmed(),
            current == "41" ? "3" : "0");
  EXPECT_TRUE(fvui::hintOf(fvMain->pnTINStatus)
                  .startsWith(current == "41" ? "TIN Matching Result = 3" : "TIN Matching Result = 0"))
      << fvui::hintOf(fvMain->pnTINStatus).toStdString();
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

  fvform::TFormWindow* w = TwoReturnsOpen("0", "2");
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
  QString duringRun, afterRun, noticeAfterRun;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& v = static_cast<TfmBulkTINReport&>(d);
        v.ChoosePrinter = [&](QPrinter& printer, const QString&) {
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
        noticeAfterRun = fvMain->CurrentNotice().Text;  // the viewer's notice, while it is open
      },
      "BULKTIN Test Response Processing");
  Click("Module", "Open a BULKTIN Response File...");
  script.verify();
  EXPECT_EQ(duringRun, "&Cancel");
  EXPECT_EQ(afterRun, "&Close");
  EXPECT_EQ(noticeAfterRun, "Job aborted");
  EXPECT_FALSE(QFileInfo::exists(folder + "/letters.pdf"));
  EXPECT_TRUE(db.selectValue("SELECT W9Date FROM {T00AABC} WHERE BulkTinId=42").isNull());
}

// The Bulk TIN request's meter: its length is the count of the records the request selects
// (here three: two TINs and a duplicate; a tested return is not selected), it is stepped per
// record read, ends full and is hidden; the file holds the lines and the summary counts the
// duplicate. Nothing is marked in the returns.
class BulkTinRequestTest : public ServicesProgramTest {
 protected:
  void SetUp() override {
    ServicesProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    fvdb::Database& db = FVDM->ZADOVeroDoreBase;
    if (!db.tableExists("T00AABC")) CreateT00ATable(db, "ABC");
    db.execSql(
        "INSERT INTO {T00AABC} (TINType, TIN, Name1, BulkTinId, BulkTinResult, Void) VALUES "
        "('SSN', '000004321', 'FIRST', 41, '', FALSE), ('SSN', '000004322', 'SECOND', 42, '5', "
        "FALSE), ('SSN', '000004321', 'AGAIN', 43, '', FALSE), ('SSN', '000004323', 'TESTED', "
        "44, '0', FALSE)");
    folder = Prog("tin");
    QDir().mkpath(folder);
    ASSERT_TRUE(fvMain->Meter);
    QObject::connect(fvMain->Meter, &QProgressBar::valueChanged,
                     [this](int v) { positions << v; });
  }
  static QString Results() {
    QStringList codes;
    for (const fvdb::Row& r : FVDM->ZADOVeroDoreBase.select(
             "SELECT BulkTinResult FROM {T00AABC} ORDER BY BulkTinId"))
      codes << r.value(0).toString();
    return codes.join(',');
  }
  QString folder;
  QList<int> positions;
};

TEST_F(BulkTinRequestTest, TheMeterRunsOverTheSelectedRecords) {
  script.answerInput(QString(""), "Specific Client ID");
  Choose(folder);
  Click("Module", "Create a BULKTIN Transmittal...");
  script.verify();
  EXPECT_EQ(fvMain->Meter->maximum(), 3);
  ASSERT_FALSE(positions.isEmpty());
  EXPECT_EQ(positions.last(), 3);
  EXPECT_FALSE(fvMain->Meter->isVisible());
  const fvui::PromptRecord& box = script.prompts().last();
  EXPECT_EQ(box.caption, "Total TINs to be tested = 2");
  EXPECT_TRUE(box.text.endsWith("Duplicate TINs not tested this session = 1"))
      << box.text.toStdString();
  EXPECT_EQ(FileBytes(folder + "/BULKTIN.TXT"),
            "2;000004321;FIRST;0000041T00AABC\r\n2;000004322;SECOND;0000042T00AABC\r\n");
  EXPECT_EQ(Results(), ",5,,0");
}

// Cancel in the client question or in the folder dialog ends the request before anything is
// read or written: the meter never shows and an earlier file stays as it was. A request that
// selects nothing leaves no file (the earlier one goes) and says so in a notice, naming the
// client. An unknown client id is asked again.
TEST_F(BulkTinRequestTest, CancelWritesNothingAndAnEmptyRequestLeavesNoFile) {
  const QString file = folder + "/BULKTIN.TXT";
  PutFile(file, "EARLIER\r\n");
  // Cancel in the client question.
  script.answerInput(std::nullopt, "Specific Client ID");
  Click("Module", "Create a BULKTIN Transmittal...");
  script.verify();
  EXPECT_FALSE(fvMain->CurrentNotice().Visible);
  // Cancel in the folder dialog, after an unknown client asked again.
  script.clear();
  script.answerInput(QString("nobody"), "Specific Client ID");
  script.answerInput(QString(""), "Specific Client ID");
  script.answerDialog(QDialog::Rejected, {}, "Select a folder for your transmittal...");
  Click("Module", "Create a BULKTIN Transmittal...");
  script.verify();
  ASSERT_GE(script.prompts().size(), 2);
  EXPECT_EQ(script.prompts().at(1).defaultText, "NOBODY");
  EXPECT_TRUE(positions.isEmpty());
  EXPECT_FALSE(fvMain->Meter->isVisible());
  EXPECT_EQ(FileBytes(file), "EARLIER\r\n");
  EXPECT_EQ(Results(), ",5,,0");

  // Every return tested: no TINs to send for client ABC.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {T00AABC} SET BulkTinResult='0'");
  const QString ofClient = folder + "/BULKTIN-ABC.TXT";
  PutFile(ofClient, "EARLIER\r\n");
  script.clear();
  script.answerInput(QString("abc"), "Specific Client ID");
  Choose(folder);
  Click("Module", "Create a BULKTIN Transmittal...");
  script.verify();
  EXPECT_TRUE(positions.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(ofClient));
  EXPECT_EQ(FileBytes(file), "EARLIER\r\n");
  EXPECT_EQ(fvMain->CurrentNotice().Title, "Create Bulk TIN Transmittal");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "There are no TINs to be tested for client ABC");
}

}  // namespace
