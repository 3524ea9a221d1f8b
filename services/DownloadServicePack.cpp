// The service-pack download window.
#include "services/DownloadServicePack.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vexmo/Messages.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/Download.h"
#include "shell/Main.h"

std::function<bool(const QString&)> TfmDownloadServicePack::StartSetup;

namespace {

const char* const kCaption = "Download Service Pack";

}  // namespace

TfmDownloadServicePack::TfmDownloadServicePack(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmDownloadServicePack"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  lbAddress = new QLabel(this);
  lbAddress->setObjectName(QStringLiteral("lbAddress"));
  lbAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbStatus = new QLabel(this);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  lbStatus->setWordWrap(true);
  layout->addWidget(lbAddress);
  layout->addWidget(lbStatus);
  auto* buttons = new QHBoxLayout();
  bDownload = new QPushButton(QStringLiteral("&Download"), this);
  bClose = new QPushButton(QStringLiteral("Close"), this);
  buttons->addStretch();
  buttons->addWidget(bDownload);
  buttons->addWidget(bClose);
  layout->addLayout(buttons);
  connect(bDownload, &QPushButton::clicked, this, fvui::guarded([this] {
            if (bDownloadClick()) accept();
          }));
  connect(bClose, &QPushButton::clicked, this, &QDialog::reject);

  if (fvMain) {
    fvsettings::SettingsStore& key = fvMain->SettingsKey();
    DownloadHost = key.readString(QStringLiteral("Web"), QStringLiteral("Downloads")).trimmed();
    if (DownloadHost.isEmpty()) DownloadHost = fvMain->Settings().VersionHost;
    Sha256 = key.readString(QStringLiteral("Web"), QStringLiteral("ServicePackSha256"))
                 .trimmed()
                 .toLatin1();
  }
}

void TfmDownloadServicePack::SetVersion(const QString& version) {
  version_ = version;
  setWindowTitle(QString::fromLatin1(kCaption) + QLatin1Char(' ') + version);
}

void TfmDownloadServicePack::SetAlias(const QString& alias) {
  address_ =
      fvdownload::DownloadUrl(DownloadHost, QStringLiteral("/download/RUZO/") + alias.right(4) +
                                                QStringLiteral("/FV/SP/setup.exe"));
  lbAddress->setText(address_.isValid() ? address_.toString()
                                        : QStringLiteral("(no download address)"));
  bDownload->setEnabled(address_.isValid());
}

void TfmDownloadServicePack::SetDestination(const QString& folder) {
  destination_ = QDir(folder).filePath(QStringLiteral("setup.exe"));
}

bool TfmDownloadServicePack::bDownloadClick() {
  if (!address_.isValid() || destination_.isEmpty()) return false;
  fvdownload::TDownloadRequest request;
  request.Url = address_;
  request.TargetFile = destination_;
  request.Sha256 = Sha256;
  lbStatus->setText(QStringLiteral("Downloading..."));
  const fvdownload::TDownloadResult result = fvdownload::DownloadVerified(request);
  if (!result.ok()) {
    QFile::remove(destination_);  // nothing unverified stays
    lbStatus->setText(result.Error);
    Vexmo::ErrorAbort(QStringLiteral("Unable to download Service Pack ") + version_ +
                      QStringLiteral("\r\n\r\n") + result.Error);
  }
  lbStatus->setText(QStringLiteral("Starting the set-up..."));
  const bool started =
      StartSetup ? StartSetup(destination_) : QProcess::startDetached(destination_, {});
  if (!started) {
    Vexmo::ErrorAbort(QStringLiteral("Unable to start ") + QDir::toNativeSeparators(destination_));
  }
  return true;
}

void RunServicePackDownload(QWidget* about, const QString& version, const QString& alias,
                            const QString& destination) {
  Q_UNUSED(about);
  auto* window = new TfmDownloadServicePack();
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<TfmDownloadServicePack> guard(window);
  struct Close {
    QPointer<TfmDownloadServicePack>& w;
    ~Close() {
      if (w) w->close();
    }
  } close{guard};
  window->SetVersion(version);
  window->SetAlias(alias);
  window->SetDestination(destination);
  fvui::prompter().execDialog(*window);
}
