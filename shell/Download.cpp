// Download: HTTPS fetch to a file, then a SHA-256 check; see Download.h.
#include "shell/Download.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace fvdownload {

namespace {

bool IsLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

QByteArray NormalisedHex(const QByteArray& hex) {
  QByteArray out;
  for (char c : hex) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ':') continue;
    out.append(static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
  }
  return out;
}

TDownloadResult Failed(TDownloadStatus status, const QString& error, const QString& file) {
  if (!file.isEmpty()) QFile::remove(file);
  return TDownloadResult{status, error};
}

}  // namespace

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

QByteArray FileSha256(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return QByteArray();
  return hash.result().toHex();
}

bool FileMatchesDigest(const QString& fileName, const QByteArray& expectedHex) {
  const QByteArray expected = NormalisedHex(expectedHex);
  if (expected.size() != 64) return false;
  const QByteArray actual = FileSha256(fileName);
  return !actual.isEmpty() && actual == expected;
}

TDownloadResult DownloadVerified(const TDownloadRequest& request) {
  if (!IsAllowedDownloadUrl(request.Url)) {
    return Failed(TDownloadStatus::BadAddress,
                  QStringLiteral("The download address is not a secure web address."), {});
  }
  QFile file(request.TargetFile);
  if (request.TargetFile.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return Failed(TDownloadStatus::FileError,
                  QStringLiteral("Unable to create ") + request.TargetFile + QStringLiteral(": ") +
                      file.errorString(),
                  {});
  }

  QNetworkAccessManager manager;
  QNetworkRequest netRequest(request.Url);
  netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
  netRequest.setTransferTimeout(request.TimeoutMs);
  QPointer<QNetworkReply> reply = manager.get(netRequest);

  bool writeFailed = false, tooLarge = false;
  qint64 written = 0;
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    const QByteArray chunk = reply->readAll();
    written += chunk.size();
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
  guard.start(std::max(request.TimeoutMs, 1000) * 30);
  if (!reply->isFinished()) loop.exec();

  if (!writeFailed && !tooLarge && reply->error() == QNetworkReply::NoError) {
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
  file.close();

  if (writeFailed || file.error() != QFileDevice::NoError) {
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
  if (!IsAllowedDownloadUrl(finalUrl)) {
    return Failed(TDownloadStatus::BadAddress,
                  QStringLiteral("The download was redirected to an address that is not secure."),
                  request.TargetFile);
  }
  if (!FileMatchesDigest(request.TargetFile, request.Sha256)) {
    return Failed(TDownloadStatus::NotVerified,
                  QStringLiteral("The downloaded file could not be verified and was deleted."),
                  request.TargetFile);
  }
  return TDownloadResult{TDownloadStatus::Ok, QString()};
}

}  // namespace fvdownload
