// Download: fetches a file the program will start or give a shortcut to (a remote-support tool,
// a service-pack set-up) and proves it genuine before anyone may use it. The address is built
// from a host that is a setting and a fixed path; only HTTPS is used (plain HTTP is accepted for
// the loopback host alone, where the tests serve files). The body goes to a file, and the file
// is kept only when its SHA-256 digest equals the digest configured with the address: a file
// that fails the check, or whose transfer failed, is deleted. It never starts what it fetched
// and never follows a redirect to a less safe address.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace fvdownload {

// The address of a download: `host` is a setting ("downloads.example.com", "host:8443" or a
// full "https://host" prefix), `path` the fixed path. An invalid address (empty host, another
// scheme, plain HTTP to anything but the loopback, a host holding a path or credentials)
// gives an invalid QUrl.
QUrl DownloadUrl(const QString& host, const QString& path);

// True when `url` may be fetched: HTTPS, or HTTP to 127.0.0.1, ::1 or "localhost".
bool IsAllowedDownloadUrl(const QUrl& url);

// The SHA-256 digest of a file as lower-case hex; empty when it cannot be read.
QByteArray FileSha256(const QString& fileName);

// True when the file's digest equals `expectedHex` (hex, either case, blanks ignored). An empty
// expected digest never matches: a file nobody can check is not genuine.
bool FileMatchesDigest(const QString& fileName, const QByteArray& expectedHex);

enum class TDownloadStatus {
  Ok,              // fetched and verified; the file is in place
  BadAddress,      // the address is not allowed; nothing was fetched
  FileError,       // the target file could not be created or written
  TransferFailed,  // connection, time-out, HTTP error status or size limit
  NotVerified,     // fetched, but the digest differs (or none is configured)
};

struct TDownloadResult {
  TDownloadStatus Status = TDownloadStatus::TransferFailed;
  QString Error;  // a sentence for the user; empty on Ok
  bool ok() const { return Status == TDownloadStatus::Ok; }
};

struct TDownloadRequest {
  QUrl Url;
  QString TargetFile;                     // created (replaced) by the download
  QByteArray Sha256;                      // the digest configured with the address (hex)
  int TimeoutMs = 10000;                  // connect and inactivity time-out
  qint64 MaxBytes = 512LL * 1024 * 1024;  // larger bodies are refused
};

// Fetches the address into the file, waiting (with a local event loop) until the transfer ends,
// then verifies it. On any outcome but Ok the target file does not exist afterwards.
TDownloadResult DownloadVerified(const TDownloadRequest& request);

}  // namespace fvdownload
