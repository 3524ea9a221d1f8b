// The service-pack download window; see DownloadServicePack.h.
#include "services/DownloadServicePack.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vexmo/Messages.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/Download.h"
#include "shell/Main.h"
#include "shell/ModuleMenu.h"

namespace {

// Carries a service pack from the offer to a checked file with a shortcut. RunServicePackDownload
// makes the window, gives it version, address and target, and runs it modally. bBeginClick does
// the transfer in one blocking call, during which HTTP1DownloadProgress moves the bar and lets
// waiting events through, so bCancelClick and closeEvent can run in the middle of it. Two flags
// link them: downloading_ tells the handlers that a transfer is running, and cancelRequested_
// makes the progress callback return false. The host has to be known before SetAlias builds the
// address.
const char* const kCaption = "Download Service Pack";
const char* const kExploreHint = "Click to 'Explore' this folder";

}  // namespace

TfmDownloadServicePack::TfmDownloadServicePack(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmDownloadServicePack"));
  setProperty("HelpContext", 5207);  // F1 anywhere in the window
  setWindowTitle(QString::fromLatin1(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* panes = new QFormLayout();
  pnSourcePath = new QLabel(this);
  pnSourcePath->setObjectName(QStringLiteral("pnSourcePath"));
  pnSourcePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pnDestinationPath = new QLabel(this);
  pnDestinationPath->setObjectName(QStringLiteral("pnDestinationPath"));
  // QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
  pnDestinationPath->installEventFilter(this);
  panes->addRow(QStringLiteral("From"), pnSourcePath);
  panes->addRow(QStringLiteral("To"), pnDestinationPath);
  layout->addLayout(panes);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  // With minimum and maximum both 0, QProgressBar shows a moving busy bar; that stands until a
  // total size is known.
  ProgressBar1->setRange(0, 0);
  ProgressBar1->setValue(0);
  ProgressBar1->hide();
  layout->addWidget(ProgressBar1);
  auto* buttons = new QHBoxLayout();
  bBegin = new QPushButton(QStringLiteral("Download"), this);
  bBegin->setObjectName(QStringLiteral("bBegin"));
  bBegin->setDefault(true);
  bCancel = new QPushButton(QStringLiteral("Close"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  buttons->addStretch();
  buttons->addWidget(bBegin);
  buttons->addWidget(bCancel);
  layout->addLayout(buttons);
  connect(bBegin, &QPushButton::clicked, this, fvui::guarded([this] { bBeginClick(); }));
  connect(bCancel, &QPushButton::clicked, this, fvui::guarded([this] { bCancelClick(); }));
  // Sets hint, cursor and button text to their idle state. It touches pnDestinationPath and
  // bCancel, so both must exist by now.
  SetLocked(false);

  if (fvMain) {
    fvsettings::SettingsStore& key = fvMain->SettingsKey();
    DownloadHost = key.readString(QStringLiteral("Web"), QStringLiteral("Downloads")).trimmed();
    // A blank "Downloads" value counts as not set and gives way to the version host.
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

// Only the end of the alias goes into the path: "AB1234" gives
// "/download/RUZO/1234/FV/SP/setup.exe", and an alias of four characters or fewer is used whole.
// An invalid address puts a note in the From pane and disables Download, so the transfer cannot be
// started with it.
void TfmDownloadServicePack::SetAlias(const QString& alias) {
  address_ =
      fvdownload::DownloadUrl(DownloadHost, QStringLiteral("/download/RUZO/") + alias.right(4) +
                                                QStringLiteral("/FV/SP/setup.exe"));
  pnSourcePath->setText(address_.isValid() ? address_.toString()
                                           : QStringLiteral("(no secure download address)"));
  bBegin->setEnabled(address_.isValid());
}

void TfmDownloadServicePack::SetDestination(const QString& folder) {
  folder_ = folder;
  destination_ = QDir(folder).filePath(QStringLiteral("setup.exe"));
  // Only the shown text gets native separators; destination_ keeps Qt's forward slashes for the
  // file calls.
  pnDestinationPath->setText(QDir::toNativeSeparators(destination_));
}

// The one place that changes downloading_, so the flag and the look of the window stay in step.
// bBegin is left to the callers, because after a verified download it must not come back on.
void TfmDownloadServicePack::SetLocked(bool locked) {
  // While a download runs the To pane is no link, and Close reads Cancel.
  fvui::setHint(pnDestinationPath, locked ? QString() : QString::fromLatin1(kExploreHint));
  pnDestinationPath->setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
  bCancel->setText(locked ? QStringLiteral("Cancel") : QStringLiteral("Close"));
  bCancel->setProperty("Busy", locked);
  downloading_ = locked;
}

bool TfmDownloadServicePack::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnDestinationPath && event->type() == QEvent::MouseButtonRelease &&
      !downloading_) {
    fvui::runGuarded([this] { pnDestinationPathClick(); });
    // The release is used up here. While a download runs it goes on to the base class and opens
    // nothing.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfmDownloadServicePack::pnDestinationPathClick() {
  if (!fvMain) return;
  fvMain->SetExploreFolder(folder_);
  fvMain->ModuleMenu().Explore();
}

bool TfmDownloadServicePack::HTTP1DownloadProgress(qint64 read, qint64 total) {
  // Runs when the total first becomes known. For 5,000,000 bytes the maximum goes from 0 to
  // 5,000,000 and the notice says 4882 KB, as the division drops the rest; later calls with that
  // total skip the block. A total of 0 or less leaves the busy bar moving.
  if (total > ProgressBar1->maximum()) {
    // QProgressBar counts in int, so larger sizes are capped at INT_MAX, and the value below is
    // held to the same maximum.
    ProgressBar1->setMaximum(int(std::min<qint64>(total, INT_MAX)));
    if (fvMain) {
      fvMain->ShowNotification(QStringLiteral("Downloading Version ") + version_,
                               QStringLiteral("Total Bytes = ") + QString::number(total / 1024) +
                                   QStringLiteral(" KB"));
    }
  }
  if (ProgressBar1->maximum() > 0) {
    ProgressBar1->setValue(int(std::min<qint64>(read, ProgressBar1->maximum())));
  }
  // Let the window take a click on Cancel.
  QCoreApplication::processEvents();
  return !cancelRequested_;
}

void TfmDownloadServicePack::bBeginClick() {
  if (downloading_ || !address_.isValid() || destination_.isEmpty()) return;
  // 1. The set-up lands only in a folder that no one else can write (else another user could
  // swap it before it is installed).
  QString folderError;
  if (!fvdownload::UserOnlyFolder(folder_, &folderError)) Vexmo::ErrorAbort(folderError);
  // Override cursors are stacked, so this one needs exactly one restore. It is set after the
  // folder check, so a refused folder leaves cursor and buttons alone.
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  // 2. Locked for the download.
  SetLocked(true);
  bBegin->setEnabled(false);
  // A yes left over from an earlier attempt would stop this one at its first progress call.
  cancelRequested_ = false;
  // A retry has to start from maximum 0 again; with the old maximum kept, the same total would not
  // count as new and the notice would not appear.
  ProgressBar1->setRange(0, 0);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  // 3. The transfer, checked against the configured digest.
  fvdownload::TDownloadRequest request;
  request.Url = address_;
  request.TargetFile = destination_;
  request.Sha256 = Sha256;
  request.Executable = true;
  request.KeepWithoutDigest = true;
  request.Progress = [this](qint64 read, qint64 total) {
    return HTTP1DownloadProgress(read, total);
  };
  const fvdownload::TDownloadResult result = fvdownload::DownloadVerified(request);
  // 4.
  QGuiApplication::restoreOverrideCursor();
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  const bool verified = result.ok();
  const bool kept = result.Status == fvdownload::TDownloadStatus::KeptUnverified;
  // 5. Nothing partial or unchecked stays, nor a shortcut to an earlier set-up.
  if (!verified) {
    // An unverified file that was kept on purpose stays; for any other failure the target is
    // deleted.
    if (!kept) QFile::remove(destination_);
    ProgressBar1->hide();
    bBegin->setEnabled(true);
    if (fvMain) fvMain->DeleteUpdateShortcut();
  }
  // 6.
  SetLocked(false);
  if (verified) {
    // 7. The desktop shortcut with its instructions; the window's work is done.
    if (fvMain) fvMain->MakeUpdateShortcut(destination_, version_);
    // Works only after SetLocked(false): with downloading_ still set, closeEvent would refuse the
    // close and ask about cancelling.
    close();
    return;
  }
  if (kept) {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Service Pack ") + version_ +
            QStringLiteral(" has been downloaded to\r\n\r\n") +
            QDir::toNativeSeparators(destination_) +
            QStringLiteral("\r\n\r\nNo digest is configured to verify it, so it has not been "
                           "made ready to install and no shortcut was created. Confirm the "
                           "file with Formvale before you run it."),
        windowTitle(), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miWarning);
    return;
  }
  // The user's yes counts even when the transfer reports some other failure. A file already
  // verified has returned above, so a cancel that came too late does not undo it.
  if (result.Status == fvdownload::TDownloadStatus::Cancelled || cancelRequested_) {
    Vexmo::ErrorAbort(QStringLiteral("Download has been aborted"));
  }
  Vexmo::ErrorAbort(QStringLiteral("Unable to download Service Pack ") + version_ +
                    QStringLiteral("\r\n\r\n") + result.Error);
}

void TfmDownloadServicePack::bCancelClick() {
  if (!downloading_) {
    close();
    return;
  }
  // Once the cancel is confirmed, further clicks do not ask again while the transfer winds down.
  if (cancelRequested_) return;
  cancelRequested_ =
      Vexmo::MessageBoxTopMost(QStringLiteral("Cancel this operation?"), windowTitle(),
                               Vexmo::mbsYesNo, Vexmo::mdbFirst, Vexmo::miQuestion) == Vexmo::IDYES;
}

// Refusing the event keeps the window on screen while bBeginClick, further up the call stack,
// still uses its widgets.
void TfmDownloadServicePack::closeEvent(QCloseEvent* event) {
  // The window's own close box while a download runs is the Cancel button.
  if (downloading_) {
    event->ignore();
    fvui::runGuarded([this] { bCancelClick(); });
    return;
  }
  QDialog::closeEvent(event);
}

void RunServicePackDownload(QWidget* about, const QString& version, const QString& alias,
                            const QString& destination) {
  Q_UNUSED(about);
  auto* window = new TfmDownloadServicePack();
  // Turns null if something else deletes the window first; the close is then skipped and the
  // delete does nothing.
  QPointer<TfmDownloadServicePack> guard(window);
  // Closed (which stops a download still running) and freed, also when showing it failed.
  struct Close {
    QPointer<TfmDownloadServicePack>& w;
    ~Close() {
      if (w) w->close();
      delete w.data();
    }
  } close{guard};
  window->SetVersion(version);
  window->SetAlias(alias);
  window->SetDestination(destination);
  fvui::prompter().execDialog(*window);
}
