// Unit DownloadServicePack: TfmDownloadServicePack ("Download Service Pack"), the window that
// fetches the set-up of a newer version for the about box, with a progress bar and a Cancel
// button, and then has the main window place the desktop update shortcut to it with the
// installation instructions (the set-up is never started from here).
//
// The set-up comes from the maker's download folder on the download host (a setting), over
// HTTPS only, into a folder that no one but the user can write. It is made runnable (0700) and
// given the shortcut only when its SHA-256 digest equals the digest configured for it; a file
// that fails the check, a failed or cancelled transfer leave nothing behind and remove an
// earlier update shortcut. When no digest is configured the download is kept (owner-only, not
// runnable), no shortcut is made, and the user is told so.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QProgressBar;
class QPushButton;

class TfmDownloadServicePack : public QDialog {
  Q_OBJECT

 public:
  explicit TfmDownloadServicePack(QWidget* parent = nullptr);

  // The version offered: kept, and appended to the caption after a blank.
  void SetVersion(const QString& version);
  // The download address: the maker's download folder "download/RUZO/", the last four
  // characters of the alias and "/FV/SP/setup.exe", on the download host; shown in the From pane.
  void SetAlias(const QString& alias);
  // The destination file: the folder + "/setup.exe"; shown in the To pane.
  void SetDestination(const QString& folder);

  QString Version() const { return version_; }
  QUrl Address() const { return address_; }
  QString DestinationFile() const { return destination_; }
  QString DestinationFolder() const { return folder_; }
  bool Downloading() const { return downloading_; }

  // Where the host and the digest come from: section "Web", values "Downloads" (default the
  // maker's web server) and "ServicePackSha256". Set before SetAlias.
  QString DownloadHost;
  QByteArray Sha256;

  // "Download": fetch into the destination, verify, then the update shortcut and close.
  void bBeginClick();
  // "Close" / "Cancel": while a download runs, asks whether to cancel it; otherwise closes.
  void bCancelClick();
  // Progress of the transfer; false when the user cancelled.
  bool HTTP1DownloadProgress(qint64 read, qint64 total);
  // The To pane: opens the destination folder in the file manager.
  void pnDestinationPathClick();

  QLabel* pnSourcePath = nullptr;       // From
  QLabel* pnDestinationPath = nullptr;  // To
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* bBegin = nullptr;
  QPushButton* bCancel = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetLocked(bool locked);

  QString version_;
  QUrl address_;
  QString folder_;
  QString destination_;
  bool cancelRequested_ = false;
  bool downloading_ = false;
};

// The about box's download: the window made with the application as owner, given version,
// alias and destination, shown modally and closed (also when showing it failed).
void RunServicePackDownload(QWidget* about, const QString& version, const QString& alias,
                            const QString& destination);
