// Unit fvBack: TfvBackup, the "Formvale Backup/Restore Utility" window. The Module menu and the
// backup reminder at exit create it with the main window as owner, give it the year text and
// the database file (whose folder holds the files to back up) and show it modally; the
// reminder shows only its Backup page. This is the window's frame with those entry points;
// the archive writing, restoring and verifying come with the backup subsystem.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;
class QListWidget;

class TfvBackup : public QDialog {
  Q_OBJECT

 public:
  explicit TfvBackup(QWidget* parent = nullptr);

  // The year text of archive titles and default archive names ("2015").
  void SetTaxYear(const QString& year);
  // The database file: its folder becomes the source folder, the file list is filled again.
  void SetSourceFile(const QString& fileName);
  // The reminder's showing: the Backup page alone.
  void ShowBackupPageOnly();

  QString TaxYear() const { return taxYear_; }
  QString SourceFolder() const { return sourceFolder_; }
  QStringList FilesToBackUp() const { return files_; }

  QTabWidget* PageControl = nullptr;
  QWidget* tabBackup = nullptr;
  QWidget* tabRestore = nullptr;
  QListWidget* lbFiles = nullptr;

 private:
  QString taxYear_;
  QString sourceFolder_;
  QStringList files_;
};

// Runs the window the way the backup reminder at exit does (owner, year, database file,
// Backup page only, modal through the prompter).
void RunBackupReminderWindow(QWidget* owner, const QString& taxYear, const QString& sourceFile,
                             bool backupPageOnly);
