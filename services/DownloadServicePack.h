// Unit DownloadServicePack: TfmDownloadServicePack, the window that fetches the set-up of a
// newer version for the about box. The set-up comes from the maker's download folder on the
// download host (a setting), over HTTPS only, and is started only after its SHA-256 digest
// equals the digest configured for it; a file that fails the check, or a transfer that fails,
// leaves nothing behind. Nothing is started without a configured digest.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

class TfmDownloadServicePack : public QDialog {
  Q_OBJECT

 public:
  explicit TfmDownloadServicePack(QWidget* parent = nullptr);

  // The version offered: kept, and appended to the caption after a blank.
  void SetVersion(const QString& version);
  // The download address: the maker's download folder "download/RUZO/", the last four
  // characters of the alias and "/FV/SP/setup.exe", on the download host.
  void SetAlias(const QString& alias);
  // The destination file: the folder + "/setup.exe".
  void SetDestination(const QString& folder);

  QString Version() const { return version_; }
  QUrl Address() const { return address_; }
  QString DestinationFile() const { return destination_; }

  // Where the host and the digest come from: section "Web", values "Downloads" (default the
  // maker's web server) and "ServicePackSha256". Set before SetAlias.
  QString DownloadHost;
  QByteArray Sha256;

  // "&Download": fetch, verify, start. True when the set-up was started.
  bool bDownloadClick();

  // Starts the verified set-up (tests replace it); false when it could not be started.
  static std::function<bool(const QString& file)> StartSetup;

  QLabel* lbAddress = nullptr;
  QLabel* lbStatus = nullptr;
  QPushButton* bDownload = nullptr;
  QPushButton* bClose = nullptr;

 private:
  QString version_;
  QUrl address_;
  QString destination_;
};

// The about box's download: the window made with the application as owner, given version,
// alias and destination, shown modally and closed (also when showing it failed).
void RunServicePackDownload(QWidget* about, const QString& version, const QString& alias,
                            const QString& destination);
