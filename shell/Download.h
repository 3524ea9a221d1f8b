// Download: fetches a file the program will start or give a shortcut to (a remote-support tool,
// a service-pack set-up) and proves it genuine before anyone may use it. The address is built
// from a host that is a setting and a fixed path; only HTTPS is used (plain HTTP is accepted for
// the loopback host alone, where the tests serve files). The body goes to a new owner-only file
// beside the target and takes the target's name only once its SHA-256 digest equals the digest
// configured with the address (then, for a program, with the owner's execute bit): a file that
// fails the check, or whose transfer failed or was cancelled, is deleted. It never starts what it
// fetched and never follows a redirect to a less safe address.
//
// Programs are started only from a folder no one but this user can write (UserOnlyFolder): the
// program folder of a shared installation is writable by its whole group, so a file found there
// is copied into the user's folder and checked there before it may run.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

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

// The folder, only this user's, where downloaded or copied programs are put before they are
// started: "FV2015/Downloads" in the user's data folder ($XDG_DATA_HOME).
QString UserDownloadFolder();

// Makes sure `folder` exists and that no one but this user can write it: created 0700 when
// missing; an existing folder must be a real folder (no symbolic link) owned by this user, and is
// given 0700 when others could write it. False (with a sentence in `error`) when it cannot be.
bool UserOnlyFolder(const QString& folder, QString* error = nullptr);

enum class TDownloadStatus {
  Ok,              // fetched and verified; the file is in place
  BadAddress,      // the address is not allowed; nothing was fetched
  FileError,       // the target file could not be created or written
  TransferFailed,  // connection, time-out, HTTP error status or size limit
  NotVerified,     // fetched, but the digest differs (or none is configured)
  Cancelled,       // the progress callback asked to stop
  KeptUnverified,  // no digest is configured and the request keeps such a file (owner-only,
                   // never executable)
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
  // Called as bytes arrive with the bytes so far and the total the server announced (-1 when
  // it sent none); returning false cancels the transfer.
  std::function<bool(qint64 received, qint64 total)> Progress;
  // A verified file is given the owner's execute bit (0700): a program to start.
  bool Executable = false;
  // Without a configured digest the file is kept (0600, not executable) as KeptUnverified
  // instead of being deleted; a digest that differs still deletes it.
  bool KeepWithoutDigest = false;
};

// Fetches the address into the file, waiting (with a local event loop) until the transfer ends,
// then verifies it. On any outcome but Ok (and KeptUnverified) the target file does not exist
// afterwards.
TDownloadResult DownloadVerified(const TDownloadRequest& request);

// The same check for a file that is already on disk (a copy shipped in the program folder):
// copied into the request's target (its Url is not used), verified there, and kept only when the
// digest matches. `source` is read without following a symbolic link.
TDownloadResult CopyVerified(const QString& source, const TDownloadRequest& request);

}  // namespace fvdownload
