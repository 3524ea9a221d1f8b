// Unit fvBack: TfvBackup, the "Formvale Backup/Restore Utility" window. The Module menu and the
// backup reminder at exit create it with the main window as owner (after closing the databases),
// give it the year text and the database file (whose folder holds the files to back up) and show
// it modally; the reminder shows only its Backup page.
//
// Pages: Backup (checked list of the data folder's files, title, destination folder, counts,
// progress), Restore (archives "*.bck" of a folder, the chosen archive's title, counts and table
// of contents, restore to the original places or below another folder, verify) and Errors (shown
// only when an operation reported errors). The archive work is TBackupFile's (services/BackupFile).
// Diskettes do not exist here: volumes are files in the destination folder, so the Format button
// and the disk prompts of a folder destination are not offered.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "services/BackupFile.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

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
  // A server installation: the Backup page says what its archives hold and what they do not
  // (the clients and returns on the database server, backed up with the server's own tools).
  // `server`: the connection string in use, without a password.
  void SetServerNote(const QString& server);
  // The destination folder of backups and the folder whose archives the Restore page lists.
  void SetDestinationFolder(const QString& folder);
  void SetRestoreFolder(const QString& folder);

  QString TaxYear() const { return taxYear_; }
  QString SourceFolder() const { return sourceFolder_; }
  // Every file name of the list (checked or not).
  QStringList FilesToBackUp() const;
  // The archive name a backup proposes now ("FV2015FULLSAVE_121515" or "FV2015PARTIALSAVE").
  QString ProposedArchiveName() const;
  QString ArchiveName() const { return archiveName_; }

  // Handlers (the buttons and menus call them).
  void bBackupClick();
  void bRestoreClick();
  void bVerifyClick();
  void bCancelClick();
  void RefillFileList();
  void UpdateSelection();
  void RefreshArchiveList();
  void ArchiveListBoxClick();
  void SelectAll();
  void ResetAll();
  void DeleteArchive();
  void DefaultFolder();

  TBackupFile BackupFile1;

  QTabWidget* PageControl = nullptr;
  QWidget* tabBackup = nullptr;
  QWidget* tabRestore = nullptr;
  QWidget* tabErrors = nullptr;
  // Backup page.
  QListWidget* lbFiles = nullptr;
  QLineEdit* edBackupTitle = nullptr;
  QLineEdit* edSourcePath = nullptr;
  QLineEdit* edDestination = nullptr;
  QLabel* lbSelected = nullptr;
  QLabel* lbExcluded = nullptr;
  QLabel* lbSize = nullptr;
  QLabel* lbServerNote = nullptr;  // shown on a server installation only
  QProgressBar* pbBackup = nullptr;
  QPushButton* bBackup = nullptr;
  QPushButton* bClose = nullptr;
  QPushButton* bHelp = nullptr;
  QMenu* popupBackup = nullptr;
  // Restore page.
  QLineEdit* edSourceFolder = nullptr;
  QPushButton* sbRefresh = nullptr;  // "Refresh" (F5): off while an archive is read
  QListWidget* ArchiveListBox = nullptr;
  QLineEdit* edSourceArchiveTitle = nullptr;
  QLabel* lbArchiveFiles = nullptr;
  QLabel* lbArchiveSize = nullptr;
  QPlainTextEdit* memoContents = nullptr;
  QGroupBox* gbDestination = nullptr;
  QRadioButton* rbOriginalDrive = nullptr;
  QRadioButton* rbOtherDrive = nullptr;
  QLineEdit* edOtherFolder = nullptr;
  QProgressBar* pbRestore = nullptr;
  QPushButton* bRestore = nullptr;
  QPushButton* bVerify = nullptr;
  QPushButton* bRestoreClose = nullptr;
  QPushButton* bRestoreHelp = nullptr;
  QMenu* popupArchive = nullptr;
  // Errors page.
  QPlainTextEdit* memoErrors = nullptr;

 protected:
  // While the window shows, the main window is hidden.
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  // The archive list's keys: Del deletes the selected archive, F5 reads the folder again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Operation { None, Backup, Restore, Verify };
  void SetBusy(bool busy);
  void SetDefaultTitle(bool reset);
  void UpdateBackupButton();
  void ShowErrorsIfAny();
  void OnRestoreFile(QString& fileName, qint32 date, bool& doRestore);
  void OnError(int code, const QString& text);
  QString SelectedArchive() const;
  // The chosen "Other folder", absolute.
  QString OtherFolder() const;
  void ClearArchiveInfo();
  // Restore and Verify on or off, with their hints while they can be used.
  void EnableRestoreButtons(bool on);

  QString taxYear_ = QStringLiteral("2015");
  QString sourceFolder_;
  QString archiveName_;
  QStringList backupList_;
  Operation operation_ = Operation::None;
  int verifyCount_ = 0;
  bool closeAfterOperation_ = false;
  bool hidMain_ = false;           // this window hid the main window
  bool mainWasMaximized_ = false;  // the main window was maximised when it was hidden
  // The reminder at exit: the program is ending, its databases are closed; the main window
  // stays hidden when this window goes (shown again, its form window would ask the closed
  // database for its returns).
  bool atExit_ = false;
};

// Runs the window the way the Module menu and the backup reminder at exit do (owner, year,
// database file, Backup page only when asked, modal through the prompter).
void RunBackupReminderWindow(QWidget* owner, const QString& taxYear, const QString& sourceFile,
                             bool backupPageOnly);
