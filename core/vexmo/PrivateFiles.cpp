// Owner-only (or installation-group) files. See PrivateFiles.h.
#include "core/vexmo/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <cerrno>

namespace Vexmo {

namespace private_files_detail {

QMutex& FolderMutex() {
  static QMutex mutex;
  return mutex;
}

QString& FolderSetting() {
  static QString folder;
  return folder;
}

}  // namespace private_files_detail

void SetInstallationFolder(const QString& folder) {
  QMutexLocker lock(&private_files_detail::FolderMutex());
  private_files_detail::FolderSetting() = folder;
}

QString InstallationFolder() {
  {
    QMutexLocker lock(&private_files_detail::FolderMutex());
    if (!private_files_detail::FolderSetting().isEmpty())
      return private_files_detail::FolderSetting();
  }
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

bool IsGroupSharedFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return false;
  return (st.st_mode & S_ISGID) != 0;
}

unsigned PrivateFileMode(const QString& folder) {
  return IsGroupSharedFolder(folder) ? 0660u : 0600u;
}

bool MakePrivate(int fd) {
  if (fd < 0) return false;
  const QString folder = InstallationFolder();
  const bool shared = IsGroupSharedFolder(folder);
  if (shared) {
    // The file joins the installation's group, so that its members (and no one else) read it.
    struct stat st {};
    struct stat own {};
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0 && ::fstat(fd, &own) == 0 &&
        own.st_gid != st.st_gid && ::fchown(fd, uid_t(-1), st.st_gid) != 0) {
      // Not a member of that group: the file stays the owner's alone.
      return ::fchmod(fd, 0600) == 0;
    }
  }
  return ::fchmod(fd, shared ? 0660 : 0600) == 0;
}

bool MakePrivate(QFileDevice& file) { return MakePrivate(file.handle()); }

bool OpenPrivateFile(QFile& file, QIODevice::OpenMode mode) {
  // Created with the owner's bits only, so no other user can open it before it is made
  // private; the exact mode (and group) follows on the open file.
  if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
  MakePrivate(file);
  return true;
}

bool ReplacePrivateFile(const QString& path, const QByteArray& content, const QString& tempPath) {
  QByteArray temp =
      QFile::encodeName(tempPath.isEmpty() ? path + QStringLiteral(".fvtmp-XXXXXX") : tempPath);
  int fd = -1;
  if (tempPath.isEmpty()) {
    fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600
  } else {
    ::unlink(temp.constData());  // a copy left by a run that died
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0) return false;
  MakePrivate(fd);
  int err = 0;
  qsizetype done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    done += n;
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) err = errno;
  if (!err) return true;
  ::unlink(temp.constData());
  errno = err;
  return false;
}

}  // namespace Vexmo
