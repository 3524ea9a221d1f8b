// Download: HTTPS fetch to a file, then a SHA-256 check; see Download.h.
#include "shell/Download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fvdownload {

namespace {

// Fetches or copies a file into a temporary neighbour of its target and lets it take the target's
// name only after its SHA-256 digest was checked. DownloadVerified and CopyVerified differ in
// where the bytes come from; both write through TPendingFile and end in its Finish. There the file
// is flushed, read back for the digest, given its mode and renamed. Addresses are limited to
// HTTPS, or plain HTTP to the loopback host, before the request and again after redirects. The
// folder helpers name a per-user download folder and create or check one that other users cannot
// write to.
bool IsLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

// Brings a digest into the form FileSha256 produces, so "AB:CD 0F" becomes "abcd0f". Other
// characters are kept, so a malformed digest fails to match instead of being quietly repaired.
QByteArray NormalisedHex(const QByteArray& hex) {
  QByteArray out;
  for (char c : hex) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ':') continue;
    out.append(static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
  }
  return out;
}

// Deletes the named file before reporting, so no earlier file of that name remains to be taken for
// the result. Callers that fail before any data was written pass an empty name, and an existing
// target then stays.
TDownloadResult Failed(TDownloadStatus status, const QString& error, const QString& file) {
  if (!file.isEmpty()) QFile::remove(file);
  return TDownloadResult{status, error};
}

// The body of a download or copy on its way to the target: a new owner-only file beside it
// ("<target>.part-XXXXXX"), renamed over the target only when it passed the check.
class TPendingFile {
 public:
  // mkostemp replaces the X characters inside temp_ itself, so temp_ holds the real name
  // afterwards. The file lies in the target's folder so that the later rename stays on one file
  // system and replaces the target in a single step. Callers test IsOpen, since a failure here
  // does not throw.
  explicit TPendingFile(const QString& target)
      : target_(target), temp_(QFile::encodeName(target) + ".part-XXXXXX") {
    if (target.isEmpty()) return;
    const int fd = ::mkostemp(temp_.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) {
      error_ = QString::fromLocal8Bit(std::strerror(errno));
      // Cleared so that Discard does not try to delete a file this object never created.
      temp_.clear();
      return;
    }
    // On success the QFile owns the descriptor and closes it; on failure it is still ours and is
    // closed by hand.
    if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      Discard();
    }
  }
  // Covers the returns that do not discard by themselves, such as an oversized or failed transfer.
  // After a successful Finish the name is empty and nothing is deleted.
  ~TPendingFile() { Discard(); }
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;

  bool IsOpen() const { return file_.isOpen(); }
  QString OpenError() const {
    return QStringLiteral("Unable to create ") + target_ +
           (error_.isEmpty() ? QString() : QStringLiteral(": ") + error_);
  }
  QFile& Device() { return file_; }
  QString TempName() const { return QFile::decodeName(temp_); }

  void Discard() {
    if (file_.isOpen()) file_.close();
    if (!temp_.isEmpty()) ::unlink(temp_.constData());
    temp_.clear();
  }

  // Checks the finished file and puts it in place: see TDownloadRequest for the outcomes.
  TDownloadResult Finish(const TDownloadRequest& request) {
    // The data is forced to disk before the rename, so that a crash does not leave the target's
    // name on incomplete content. The handle is needed for this, so it has to happen before the
    // close.
    const bool flushed = file_.flush() && ::fsync(file_.handle()) == 0;
    file_.close();
    if (!flushed || file_.error() != QFileDevice::NoError) {
      Discard();
      return Failed(TDownloadStatus::FileError,
                    QStringLiteral("Unable to write ") + request.TargetFile, request.TargetFile);
    }
    const QString temp = TempName();
    // Only a digest that is empty after clean-up counts as missing. One of, say, ten digits is
    // present but wrong, so the file is refused even when KeepWithoutDigest is set.
    const bool noDigest = NormalisedHex(request.Sha256).isEmpty();
    const bool verified = FileMatchesDigest(temp, request.Sha256);
    if (!verified && !(noDigest && request.KeepWithoutDigest)) {
      Discard();
      return Failed(TDownloadStatus::NotVerified,
                    QStringLiteral("The downloaded file could not be verified and was deleted."),
                    request.TargetFile);
    }
    // Only what was checked may run: the execute bit follows the check, on this user's file.
    const mode_t mode = verified && request.Executable ? 0700 : 0600;
    // The mode is set before the rename, so the file does not appear under its final name with
    // other permissions.
    if (::chmod(temp_.constData(), mode) != 0 ||
        ::rename(temp_.constData(), QFile::encodeName(request.TargetFile).constData()) != 0) {
      Discard();
      return Failed(TDownloadStatus::FileError,
                    QStringLiteral("Unable to write ") + request.TargetFile, request.TargetFile);
    }
    // The temporary name no longer belongs to this object, and the destructor must not unlink it.
    temp_.clear();
    if (!verified) {
      return TDownloadResult{TDownloadStatus::KeptUnverified,
                             QStringLiteral("No digest is configured to verify the file.")};
    }
    return TDownloadResult{TDownloadStatus::Ok, QString()};
  }

 private:
  QString target_;
  QByteArray temp_;
  QFile file_;
  QString error_;
};

}  // namespace

// Only builds the path; it neither creates nor checks the folder, which is what UserOnlyFolder
// does.
QString UserDownloadFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(base.isEmpty() ? QDir::homePath() : base).filePath(QStringLiteral("FV2015/Downloads"));
}

// Creates the folder if necessary and returns true only when it is a real directory owned by the
// effective user that group and others cannot write to. The error text is optional and is set on
// failure only.
bool UserOnlyFolder(const QString& folder, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (folder.isEmpty()) return fail(QStringLiteral("No folder is named for the download."));
  const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  // The missing folders are made for this user alone.
  QStringList missing;
  // Climbs to the nearest existing parent and collects the missing folders outermost first, the
  // order mkdir needs. If only FV2015/Downloads is missing, the list holds FV2015, then
  // FV2015/Downloads. A dangling link does not count as existing, so it is tested separately and
  // ends the climb.
  for (QString at = path; !QFileInfo::exists(at) && !QFileInfo(at).isSymLink();) {
    missing.prepend(at);
    const QString up = QFileInfo(at).path();
    if (up == at) break;
    at = up;
  }
  for (const QString& dir : std::as_const(missing)) {
    // A folder that has appeared in the meantime is accepted here, because the checks below judge
    // the final folder whoever made it.
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST) {
      return fail(QStringLiteral("Unable to create the folder ") + dir);
    }
  }
  const QByteArray name = QFile::encodeName(path);
  // A link, another user's folder or one whose mode cannot be tightened is refused.
  const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  // Owner and mode are read through the open descriptor, so the folder examined is the same one
  // that fchmod changes.
  bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  // The mask 022 picks the write bits of group and others. Mode 0775 gives 020 and is tightened to
  // 0700, while 0755 gives 0 and is left alone.
  if (ok && (st.st_mode & 022) != 0) ok = ::fchmod(fd, 0700) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    return fail(QStringLiteral("The folder ") + path +
                QStringLiteral(" is not private to you: other users could change what is put "
                               "there"));
  }
  return true;
}

bool IsAllowedDownloadUrl(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && IsLoopbackHost(url.host());
}

QUrl DownloadUrl(const QString& host, const QString& path) {
  QString text = host.trimmed();
  if (text.isEmpty()) return QUrl();
  if (!text.contains(QLatin1String("://"))) text.prepend(QLatin1String("https://"));
  QUrl base(text, QUrl::StrictMode);
  // The setting names a host (and port); the path is ours.
  if (!base.isValid() || (!base.path().isEmpty() && base.path() != QLatin1String("/")) ||
      base.hasQuery() || base.hasFragment()) {
    return QUrl();
  }
  QString fixed = path;
  if (!fixed.startsWith(QLatin1Char('/'))) fixed.prepend(QLatin1Char('/'));
  base.setPath(fixed);
  if (!IsAllowedDownloadUrl(base)) return QUrl();
  return base;
}

// Returns 64 lower-case hex digits, or an empty array when the file cannot be opened or read. The
// file is hashed as a stream, so its size does not matter for memory.
QByteArray FileSha256(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return QByteArray();
  return hash.result().toHex();
}

bool FileMatchesDigest(const QString& fileName, const QByteArray& expectedHex) {
  const QByteArray expected = NormalisedHex(expectedHex);
  // SHA-256 has 32 bytes, hence 64 hex digits; a digest of another length fails before the file is
  // read.
  if (expected.size() != 64) return false;
  const QByteArray actual = FileSha256(fileName);
  return !actual.isEmpty() && actual == expected;
}

// Blocks in a local event loop until the transfer ends, while the handlers write each chunk to the
// pending file. The outcome is sorted out afterwards, and only a complete transfer reaches Finish.
TDownloadResult DownloadVerified(const TDownloadRequest& request) {
  if (!IsAllowedDownloadUrl(request.Url)) {
    return Failed(TDownloadStatus::BadAddress,
                  QStringLiteral("The download address is not a secure web address."), {});
  }
  TPendingFile pending(request.TargetFile);
  if (!pending.IsOpen()) return Failed(TDownloadStatus::FileError, pending.OpenError(), {});
  QFile& file = pending.Device();

  QNetworkAccessManager manager;
  QNetworkRequest netRequest(request.Url);
  netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
  netRequest.setTransferTimeout(request.TimeoutMs);
  QPointer<QNetworkReply> reply = manager.get(netRequest);

  // An abort makes the reply finish with an ordinary network error, so the handlers record the
  // real cause here before they abort.
  bool writeFailed = false, tooLarge = false, cancelled = false;
  qint64 written = 0;
  QEventLoop loop;
  if (request.Progress) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                       // The callback runs foreign code and abort() can emit further signals, so a
                       // late call after a cancel, or with the reply gone, is ignored.
                       if (cancelled || !reply) return;
                       // The total only as the server announced it (the engine reports the
                       // received size as the total once a body without one has ended).
                       const bool announced =
                           reply->header(QNetworkRequest::ContentLengthHeader).isValid();
                       if (!request.Progress(received, announced ? total : -1)) {
                         cancelled = true;
                         reply->abort();
                       }
                     });
  }
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    const QByteArray chunk = reply->readAll();
    written += chunk.size();
    // Checked before writing, so the chunk that passes the limit never reaches the disk. A body of
    // exactly MaxBytes is accepted.
    if (written > request.MaxBytes) {
      tooLarge = true;
      reply->abort();
      return;
    }
    if (file.write(chunk) != chunk.size()) {
      writeFailed = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A guard in case the transfer time-out never fires (a stalled connection that trickles).
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
  // Limits the whole transfer, active or not: a time-out of 10000 ms allows 300 seconds, and one
  // of 0 still allows 30. Such an abort sets none of the flags and is reported as a failed
  // transfer.
  guard.start(std::max(request.TimeoutMs, 1000) * 30);
  if (!reply->isFinished()) loop.exec();

  if (!writeFailed && !tooLarge && !cancelled && reply->error() == QNetworkReply::NoError) {
    // Picks up bytes that no readyRead has delivered, under the same size limit.
    const QByteArray rest = reply->readAll();
    written += rest.size();
    if (written > request.MaxBytes) {
      tooLarge = true;
    } else if (file.write(rest) != rest.size()) {
      writeFailed = true;
    }
  }
  const QNetworkReply::NetworkError error = reply->error();
  const QString errorText = reply->errorString();
  const QUrl finalUrl = reply->url();
  reply->deleteLater();

  // The recorded causes come before the network error, which after an abort would only say that
  // the operation was cancelled.
  if (cancelled) {
    pending.Discard();
    return Failed(TDownloadStatus::Cancelled, QStringLiteral("Download has been aborted"),
                  request.TargetFile);
  }
  if (writeFailed || file.error() != QFileDevice::NoError) {
    pending.Discard();
    return Failed(TDownloadStatus::FileError,
                  QStringLiteral("Unable to write ") + request.TargetFile, request.TargetFile);
  }
  if (tooLarge) {
    return Failed(TDownloadStatus::TransferFailed,
                  QStringLiteral("The download is larger than expected."), request.TargetFile);
  }
  if (error != QNetworkReply::NoError) {
    return Failed(TDownloadStatus::TransferFailed, errorText, request.TargetFile);
  }
  // The redirect policy lets plain HTTP lead to plain HTTP, so a loopback address could end at
  // another host; this check on the final address refuses that.
  if (!IsAllowedDownloadUrl(finalUrl)) {
    return Failed(TDownloadStatus::BadAddress,
                  QStringLiteral("The download was redirected to an address that is not secure."),
                  request.TargetFile);
  }
  return pending.Finish(request);
}

// Local counterpart of DownloadVerified, with the same size limit and the same Finish. A source
// that is a link, not a regular file or too large is refused before the target is touched. Where a
// digest is given, it is checked on the copy, so a source that changes during copying is noticed.
TDownloadResult CopyVerified(const QString& source, const TDownloadRequest& request) {
  const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > request.MaxBytes) {
    if (in >= 0) ::close(in);
    return Failed(TDownloadStatus::FileError, QStringLiteral("Unable to read ") + source, {});
  }
  QFile input;
  input.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  TPendingFile pending(request.TargetFile);
  if (!pending.IsOpen()) return Failed(TDownloadStatus::FileError, pending.OpenError(), {});
  while (!input.atEnd()) {
    const QByteArray chunk = input.read(1 << 16);
    // An empty chunk before the end of the input means a read error. A file of 150000 bytes
    // arrives as 65536, 65536 and 18928.
    if (chunk.isEmpty() || pending.Device().write(chunk) != chunk.size()) {
      pending.Discard();
      return Failed(TDownloadStatus::FileError,
                    QStringLiteral("Unable to copy ") + source, request.TargetFile);
    }
  }
  return pending.Finish(request);
}

}  // namespace fvdownload
