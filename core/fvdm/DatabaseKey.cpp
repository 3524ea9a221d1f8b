// Key file of an installation: random key, strict permissions, atomic creation.
#include "core/fvdm/DatabaseKey.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/vexmo/PrivateFiles.h"

namespace fvdm {
namespace {

QString describe(const QString& what, const QString& file) {
  return QStringLiteral("%1 %2: %3")
      .arg(what, QDir::toNativeSeparators(file), QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += n;
  }
  return true;
}

QString readKey(const QString& keyFile) {
  const QByteArray path = QFile::encodeName(keyFile);
  int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) throw DatabaseKeyError(describe("Cannot read the key file", keyFile).toStdString());
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw DatabaseKeyError(
        QStringLiteral("The key file %1 is not a regular file").arg(keyFile).toStdString());
  }
  // Only the owner, and the group of a group-shared installation, may ever read the key.
  const mode_t allowed =
      (st.st_mode & S_IRWXG) ? mode_t(Vexmo::PrivateFileMode(QFileInfo(keyFile).path())) : 0600;
  if ((st.st_mode & 0777 & ~allowed) != 0 && st.st_uid == ::geteuid()) {
    ::fchmod(fd, st.st_mode & allowed);
  }
  QByteArray bytes(256, '\0');
  ssize_t n;
  do {
    n = ::read(fd, bytes.data(), size_t(bytes.size()));
  } while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n < 0) throw DatabaseKeyError(describe("Cannot read the key file", keyFile).toStdString());
  bytes.truncate(n);
  const QString key = QString::fromUtf8(bytes).trimmed();
  if (key.isEmpty())
    throw DatabaseKeyError(QStringLiteral("The key file %1 is empty")
                               .arg(QDir::toNativeSeparators(keyFile))
                               .toStdString());
  return key;
}

}  // namespace

QString GenerateDatabaseKey() {
  unsigned char raw[16];
  size_t done = 0;
  while (done < sizeof raw) {
    ssize_t n = ::getrandom(raw + done, sizeof raw - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw DatabaseKeyError("Failed to generate cryptography random bytes");
    }
    done += size_t(n);
  }
  QString key =
      QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toHex());
  std::memset(raw, 0, sizeof raw);
  return key;
}

QString LoadOrCreateDatabaseKey(const QString& keyFile) {
  if (QFileInfo::exists(keyFile)) return readKey(keyFile);

  const QString folder = QFileInfo(keyFile).path();
  const mode_t mode = Vexmo::PrivateFileMode(folder);
  // Write a private temporary file, then link it into place: the key file appears whole or
  // not at all, and a second process that loses the race reads the winner's key.
  QByteArray tmpl = QFile::encodeName(folder + "/.fvkey-XXXXXX");
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);  // created 0600
  if (fd < 0)
    throw DatabaseKeyError(describe("Cannot create the key file in", folder).toStdString());
  ::fchmod(fd, mode);
  const QString key = GenerateDatabaseKey();
  const bool ok = writeAll(fd, key.toLatin1() + '\n') && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    ::unlink(tmpl.constData());
    throw DatabaseKeyError(describe("Cannot write the key file", keyFile).toStdString());
  }
  const QByteArray target = QFile::encodeName(keyFile);
  const int linked = ::link(tmpl.constData(), target.constData());
  const int linkErrno = errno;
  ::unlink(tmpl.constData());
  if (linked != 0) {
    if (linkErrno == EEXIST) return readKey(keyFile);
    errno = linkErrno;
    throw DatabaseKeyError(describe("Cannot create the key file", keyFile).toStdString());
  }
  return key;
}

QString LoadOrCreateInstallationKey(const QString& programFolder) {
  return LoadOrCreateDatabaseKey(QDir(programFolder).filePath(kDatabaseKeyFileName));
}

QString LoadPriorYearKey(const QString& programFolder) {
  const QString keyFile = QDir(programFolder).filePath(kPriorYearKeyFileName);
  return QFileInfo::exists(keyFile) ? readKey(keyFile) : QString();
}

void StorePriorYearKey(const QString& programFolder, const QString& key) {
  if (programFolder.isEmpty()) throw DatabaseKeyError("No program folder for the key file");
  const QString& folder = programFolder;
  const QString keyFile = QDir(folder).filePath(kPriorYearKeyFileName);
  QByteArray tmpl = QFile::encodeName(folder + "/.fvkey-XXXXXX");
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);  // created 0600
  if (fd < 0)
    throw DatabaseKeyError(describe("Cannot create the key file in", folder).toStdString());
  ::fchmod(fd, Vexmo::PrivateFileMode(folder));
  const bool ok = writeAll(fd, key.trimmed().toUtf8() + '\n') && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(tmpl.constData(), QFile::encodeName(keyFile).constData()) != 0) {
    const int error = errno;
    ::unlink(tmpl.constData());
    errno = error;
    throw DatabaseKeyError(describe("Cannot write the key file", keyFile).toStdString());
  }
}

}  // namespace fvdm
