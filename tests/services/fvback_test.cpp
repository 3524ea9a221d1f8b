// The backup window as the reminder at exit runs it: the year, the files of the database's
// folder, the Backup page alone, shown modally through the prompter.
#include "services/fvBack.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QTabWidget>

#include "platform/ui/ScriptedPrompter.h"
#include "tests/common/TestDir.h"

namespace {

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
  // Another file refills the list.
  Touch(dir.file("extra.dat"));
  window.SetSourceFile(dir.file("FV2015.abs"));
  EXPECT_EQ(window.FilesToBackUp().size(), 3);
}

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
        auto& w = static_cast<TfvBackup&>(d);
        restoreHidden = !w.PageControl->isTabVisible(w.PageControl->indexOf(w.tabRestore)) &&
                        w.PageControl->currentWidget() == w.tabBackup;
        year = w.TaxYear();
      },
      "Formvale Backup/Restore Utility");
  RunBackupReminderWindow(nullptr, "2015", dir.file("FV2015.abs"), true);
  script.verify();
  EXPECT_TRUE(restoreHidden);
  EXPECT_EQ(year, "2015");
}

}  // namespace
