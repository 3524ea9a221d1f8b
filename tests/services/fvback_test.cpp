// The backup window as the reminder at exit runs it: the year, the files of the database's
// folder, the Backup page alone, shown modally through the prompter.
#include "services/fvBack.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QTabWidget>

#include "platform/ui/ScriptedPrompter.h"
#include "tests/common/TestDir.h"

namespace {

// Leaves an empty file, emptying one that exists. The folder must be there already. A failed
// ASSERT leaves only this helper, not the calling test.
void Touch(const QString& file) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(BackupWindow, SourceFileNamesTheFolderToBackUp) {
  fvtest::TestDir dir;
  Touch(dir.file("FV2015.abs"));
  Touch(dir.file("GDIFORMS.ABS"));
  TfvBackup window;
  window.SetTaxYear("2015");
  window.SetSourceFile(dir.file("FV2015.abs"));
  EXPECT_EQ(window.TaxYear(), "2015");
  EXPECT_EQ(window.SourceFolder(), dir.path());
  EXPECT_EQ(window.FilesToBackUp(), (QStringList{"FV2015.abs", "GDIFORMS.ABS"}));
  EXPECT_EQ(window.lbFiles->count(), 2);
  // The database engine's lock file beside the database is not offered, and the backup stays a
  // full save.
  Touch(dir.file("FV2015.abs.lck"));
  Touch(dir.file("FV2015.NET"));
  // Setting the same path again makes the window read the folder afresh, so this call must follow
  // the new files.
  window.SetSourceFile(dir.file("FV2015.abs"));
  EXPECT_EQ(window.FilesToBackUp(), (QStringList{"FV2015.abs", "GDIFORMS.ABS"}));
  EXPECT_TRUE(window.ProposedArchiveName().startsWith("FV2015FULLSAVE"));
  // Another file refills the list.
  Touch(dir.file("extra.dat"));
  window.SetSourceFile(dir.file("FV2015.abs"));
  // Five files are now in the folder, but the .lck and .NET files stay out, which leaves three.
  EXPECT_EQ(window.FilesToBackUp().size(), 3);
}

// The reminder makes its own window, so the test reaches it only through the scripted dialog and
// copies what it needs into locals.
TEST(BackupWindow, TheReminderShowsTheBackupPageOnlyAndModally) {
  fvtest::TestDir dir;
  Touch(dir.file("FV2015.abs"));
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  bool restoreHidden = false;
  QString year;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        // The cast is unchecked, so this answer must meet the backup window and no other dialog.
        auto& w = static_cast<TfvBackup&>(d);
        restoreHidden = !w.PageControl->isTabVisible(w.PageControl->indexOf(w.tabRestore)) &&
                        w.PageControl->currentWidget() == w.tabBackup;
        year = w.TaxYear();
      },
      "Formvale Backup/Restore Utility");
  // The answer has to be queued before this call, because the window is run and closed inside it.
  RunBackupReminderWindow(nullptr, "2015", dir.file("FV2015.abs"), true);
  script.verify();
  EXPECT_TRUE(restoreHidden);
  EXPECT_EQ(year, "2015");
}

// Creates missing folders on the way and replaces earlier content, so one call serves both for
// setting up and for changing a file.
void BackWindowWriteFile(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
}

// A file that cannot be opened gives "<missing>", which keeps it distinct from an empty one when
// contents are compared.
QByteArray BackWindowReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(BackupWindow, ProposedNamesAndTitlesFollowTheChecks) {
  fvtest::TestDir dir;
  BackWindowWriteFile(dir.file("data/FV2015.abs"), "db");
  BackWindowWriteFile(dir.file("data/sub/notes.txt"), "n");
  TfvBackup window;
  window.SetTaxYear("2015");
  window.SetSourceFile(dir.file("data/FV2015.abs"));
  // Files in subfolders are listed with their path relative to the source folder.
  EXPECT_EQ(window.FilesToBackUp(), (QStringList{"FV2015.abs", "sub/notes.txt"}));
  // With everything checked the name carries the date: on 5 March 2015 it would be
  // FV2015FULLSAVE_030515.
  EXPECT_EQ(window.ProposedArchiveName(),
            "FV2015FULLSAVE" + QDate::currentDate().toString("_MMddyy"));
  // The date pattern ends in a space and the text after it starts with one, so the title has two:
  // "(03/05/15)  - 2015 FULLSAVE".
  EXPECT_EQ(window.edBackupTitle->text(),
            QDate::currentDate().toString("(MM/dd/yy) ") + " - 2015 FULLSAVE");
  EXPECT_EQ(window.lbSelected->text(), "2");
  // Row 1 is sub/notes.txt. Unchecking it is enough to update name and counts, with no further
  // call; the partial name carries no date.
  window.lbFiles->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(window.ProposedArchiveName(), "FV2015PARTIALSAVE");
  EXPECT_EQ(window.lbExcluded->text(), "1");
  window.ResetAll();
  EXPECT_FALSE(window.bBackup->isEnabled());  // nothing checked
  window.SelectAll();
  EXPECT_TRUE(window.bBackup->isEnabled());
}

TEST(BackupWindow, BackupGoesToTheShownFolderAndRestoresBelowAnotherFolder) {
  fvtest::TestDir dir;
  BackWindowWriteFile(dir.file("data/FV2015.abs"), "database v1");
  BackWindowWriteFile(dir.file("data/GDIFORMS.ABS"), "forms");
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  // Plain notices such as "Backup successful." are accepted without being scripted one by one, and
  // texts() still records them. The questions are answered explicitly.
  script.setAcceptNotices(true);
  TfvBackup window;
  window.SetTaxYear("2015");
  window.SetSourceFile(dir.file("data/FV2015.abs"));
  window.SetDestinationFolder(dir.file("dest"));
  QDir().mkpath(dir.file("elsewhere"));
  // The save dialog is pointed at another folder: only the name is kept. Its filter names
  // the archives' pattern once.
  QStringList filters;
  // Two answers are queued in the order bBackupClick asks: first the save dialog, then the
  // confirmation, which already shows the bare name MINE.BCK.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    filters = static_cast<QFileDialog&>(d).nameFilters();
    static_cast<QFileDialog&>(d).selectFile(dir.file("elsewhere/MINE.BCK"));
  });
  script.answer(fvui::DialogResult::Ok, "Archive Specification = MINE.BCK");
  window.bBackupClick();
  script.verify();
  EXPECT_EQ(filters, QStringList{"Backup Archives (*.BCK)"});
  EXPECT_EQ(script.texts().last(), "Backup successful.");
  // The bar shows the backup done.
  EXPECT_EQ(window.pbBackup->value(), window.pbBackup->maximum());
  EXPECT_TRUE(QFileInfo::exists(dir.file("dest/MINE.BCK")));
  EXPECT_FALSE(QFileInfo::exists(dir.file("elsewhere/MINE.BCK")));

  // The archive's information on the Restore page.
  window.SetRestoreFolder(dir.file("dest"));
  // Selecting row 0 below loads the archive's details, so the test stops here if the list does not
  // hold exactly the one archive.
  ASSERT_EQ(window.ArchiveListBox->count(), 1);
  window.ArchiveListBox->setCurrentRow(0);
  EXPECT_EQ(window.lbArchiveFiles->text(), "2");
  // The contents name each file by its absolute path with its size; "database v1" is 11
  // characters, hence 11 bytes.
  const QString memo = window.memoContents->toPlainText();
  EXPECT_TRUE(
      memo.contains(QFileInfo(dir.file("data/FV2015.abs")).absoluteFilePath() + ", 11 bytes"))
      << memo.toStdString();
  EXPECT_TRUE(window.bRestore->isEnabled());

  // Restore below another folder.
  window.rbOtherDrive->setChecked(true);
  window.edOtherFolder->setText(dir.file("copy"));
  script.answer(fvui::DialogResult::Ok, "Click OK to restore the selected archive.");
  window.bRestoreClick();
  script.verify();
  EXPECT_TRUE(
      script.texts().last().startsWith("Restore complete!\r\n\r\n2 files restored to folder"))
      << script.texts().last().toStdString();
  // The whole absolute source path is rebuilt below the chosen folder: /t/data restored below
  // /t/copy lands in /t/copy/t/data.
  const QString copy = dir.file("copy") + QFileInfo(dir.file("data")).absoluteFilePath();
  EXPECT_EQ(BackWindowReadFile(copy + "/FV2015.abs"), "database v1");

  // A target that cannot be replaced (here a folder in its place) goes to the Errors page;
  // the other file is still restored.
  QFile::remove(copy + "/FV2015.abs");
  QDir().mkpath(copy + "/FV2015.abs");
  // The content is altered so that finding "forms" again proves the second restore wrote this
  // file, not the first.
  BackWindowWriteFile(copy + "/GDIFORMS.ABS", "changed");
  // Archive, target choice and folder are still set from the first restore; only the confirmation
  // needs a new answer.
  script.answer(fvui::DialogResult::Ok, "Click OK to restore the selected archive.");
  window.bRestoreClick();
  script.verify();
  EXPECT_TRUE(script.texts().contains("There were errors during this operation!"));
  EXPECT_TRUE(window.PageControl->isTabVisible(window.PageControl->indexOf(window.tabErrors)));
  EXPECT_EQ(window.PageControl->currentWidget(), window.tabErrors);
  // One heading and one line for the single failed file, so the file that was restored adds no
  // line.
  const QStringList errors = window.memoErrors->toPlainText().split('\n');
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0], "Errors During Restore");
  EXPECT_EQ(errors[1], copy + "/FV2015.abs not restored.  Access denied.");
  EXPECT_EQ(BackWindowReadFile(copy + "/GDIFORMS.ABS"), "forms");
}

// While an archive is verified or restored, "Refresh" (and F5 with it) is off: the archive list
// stays as it is, and Restore and Verify are there again afterwards.
TEST(BackupWindow, RefreshIsOffWhileAnArchiveIsRead) {
  fvtest::TestDir dir;
  BackWindowWriteFile(dir.file("data/a.txt"), "abc");
  BackWindowWriteFile(dir.file("data/b.txt"), "defg");
  // The archive is made directly with the backup class, so the window's own backup page plays no
  // part in this test.
  TBackupFile b;
  b.BackupTitle = "Two files";
  QDir().mkpath(dir.file("arch"));
  ASSERT_TRUE(b.Backup({dir.file("data/a.txt"), dir.file("data/b.txt")}, dir.file("arch/x.bck")));
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.setAcceptNotices(true);
  TfvBackup window;
  window.PageControl->setCurrentWidget(window.tabRestore);  // where Verify is
  window.SetRestoreFolder(dir.file("arch"));
  window.ArchiveListBox->setCurrentRow(0);
  ASSERT_TRUE(window.sbRefresh->isEnabled());
  QList<bool> refreshDuring;
  // The bar's signal is the way into the running operation: the slot is called directly in the
  // same thread, so the button is seen in its state midway.
  QObject::connect(window.pbRestore, &QProgressBar::valueChanged, [&](int value) {
    // A reset of the bar to 0 is not taken as a sign that reading is under way.
    if (value == 0) return;
    refreshDuring << window.sbRefresh->isEnabled();
    window.sbRefresh->click();  // does nothing while it is off
  });
  script.answer(fvui::DialogResult::Ok, "Click OK to verify the selected archive.");
  window.bVerifyClick();
  script.verify();
  // An empty list would pass the next check without anything having been observed.
  ASSERT_FALSE(refreshDuring.isEmpty());
  EXPECT_FALSE(refreshDuring.contains(true));
  EXPECT_TRUE(script.texts().last().startsWith("Verification complete. 2 files verified."))
      << script.texts().last().toStdString();
  EXPECT_EQ(window.ArchiveListBox->count(), 1);
  // The title is still filled in, so the clicks on Refresh during the run did not lose the
  // selected archive.
  EXPECT_EQ(window.edSourceArchiveTitle->text(), "Two files");
  EXPECT_TRUE(window.sbRefresh->isEnabled());
  EXPECT_TRUE(window.bRestore->isEnabled());
  EXPECT_TRUE(window.bVerify->isEnabled());
}

// A click on "Destination folder:", "Backup title:", "Archive folder:" or "Available archives:"
// puts the cursor in the control beside it.
TEST(BackupWindow, ClickingACaptionFocusesItsControl) {
  TfvBackup window;
  window.show();
  QApplication::setActiveWindow(&window);
  const struct {
    const char* caption;
    QWidget* page;
    QWidget* control;
  } cases[] = {{"Destination folder:", window.tabBackup, window.edDestination},
               {"Backup &title:", window.tabBackup, window.edBackupTitle},
               {"Archive folder:", window.tabRestore, window.edSourceFolder},
               {"Available archives:", window.tabRestore, window.ArchiveListBox}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    window.PageControl->setCurrentWidget(c.page);
    QLabel* label = nullptr;
    // Labels are matched by their exact text, so the "&" of "Backup &title:" belongs to the
    // caption in the table.
    for (QLabel* l : c.page->findChildren<QLabel*>())
      if (l->text() == QLatin1String(c.caption)) label = l;
    ASSERT_TRUE(label);
    // Focus is parked on Close before each click, so a control that already had it cannot pass by
    // chance.
    window.bClose->setFocus();
    // A full click is sent, press then release, with the left button reported as held only during
    // the press.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent click(type, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(label, &click);
    }
    // Asks the window for its own focus child, which does not depend on the desktop having made
    // the window active.
    EXPECT_EQ(window.focusWidget(), c.control);
  }
  window.hide();
}

TEST(BackupWindow, AnArchiveWithoutContentsListSaysSo) {
  fvtest::TestDir dir;
  BackWindowWriteFile(dir.file("data/a.txt"), "abc");
  TBackupFile b;
  b.BackupTitle = "No list";
  // Leaves the list of contents out of the archive. The title is still readable, so the window
  // must show it and report only the contents as unavailable.
  b.SaveFileID = false;
  QDir().mkpath(dir.file("arch"));
  ASSERT_TRUE(b.Backup({dir.file("data/a.txt")}, dir.file("arch/x.bck")));
  TfvBackup window;
  window.SetRestoreFolder(dir.file("arch"));
  window.ArchiveListBox->setCurrentRow(0);
  EXPECT_EQ(window.edSourceArchiveTitle->text(), "No list");
  EXPECT_EQ(window.memoContents->toPlainText(), "Contents unavailable");
  // The hints of what can be used now: the archive's counts and the two commands.
  const struct {
    QWidget* control;
    const char* hint;
  } hints[] = {{window.lbArchiveFiles, "Total files contained within this archive"},
               {window.lbArchiveSize, "Total uncompressed bytes contained within this archive"},
               {window.bRestore, "Restore the selected archive"},
               {window.bVerify, "Verify the integrity of the selected archive"}};
  for (const auto& h : hints) EXPECT_EQ(h.control->toolTip(), QString(h.hint));
  // The folder holds just a.txt, so no archive is left to select and the four hints must go.
  window.SetRestoreFolder(dir.file("data"));  // a folder without archives
  for (const auto& h : hints) EXPECT_EQ(h.control->toolTip(), QString()) << h.hint;
}

}  // namespace
