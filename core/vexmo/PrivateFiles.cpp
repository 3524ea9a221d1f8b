// Owner-only (or installation-group) files. See PrivateFiles.h.
#include "core/vexmo/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <cerrno>
#include <cstring>

#include "core/vexmo/PrivateCopies.h"
#include "platform/files/FileAccess.h"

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

bool MakeFdPrivate(int fd) { return MakePrivate(fd); }

// The platform layers create the installation's files under this same rule.
const bool kRuleHandedOver = [] {
  fvdb::setFileAccessRule(&MakeFdPrivate);
  return true;
}();

}  // namespace private_files_detail

void SetInstallationFolder(const QString& folder) {
  fvdb::setFileAccessRule(&private_files_detail::MakeFdPrivate);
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
  struct stat kind {};
  if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) return false;  // a device keeps its mode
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

bool MakePrivatePath(const QString& path) {
  if (path.isEmpty()) return false;
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool ok = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && MakePrivate(fd);
  ::close(fd);
  return ok;
}

bool MakeNewFolderPrivate(int fd) {
  if (fd < 0) return false;
  const QString folder = InstallationFolder();
  mode_t mode = 0700;
  if (IsGroupSharedFolder(folder)) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0 &&
        ::fchown(fd, uid_t(-1), st.st_gid) == 0)
      mode = 02770;
  }
  return ::fchmod(fd, mode) == 0;
}

bool MakePrivateFolder(const QString& path) {
  if (path.isEmpty()) return false;
  // The missing folders, outermost first.
  QStringList missing;
  QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  while (!QFileInfo(at).exists()) {
    missing.prepend(at);
    const QString up = QFileInfo(at).path();
    if (up == at) break;
    at = up;
  }
  for (const QString& dir : std::as_const(missing)) {
    const QByteArray name = QFile::encodeName(dir);
    if (::mkdir(name.constData(), 0700) != 0) {
      if (errno == EEXIST) continue;  // made meanwhile by another session
      return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    MakeNewFolderPrivate(fd);
    ::close(fd);
  }
  return QFileInfo(path).isDir();
}

bool OpenPrivateFile(QFile& file, QIODevice::OpenMode mode) {
  // Created with the owner's bits only, so no other user can open it before it is made
  // private; the exact mode (and group) follows on the open file.
  if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
  MakePrivate(file);
  return true;
}

bool ReplacePrivateFile(const QString& path, const QByteArray& content, const QString& tempPath) {
  QByteArray temp = QFile::encodeName(tempPath);
  int fd = -1;
  if (tempPath.isEmpty()) {
    fd = CreatePrivateCopy(path, temp);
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
  // Renamed while its descriptor (and lock) is still open: no sweep ever finds it unheld.
  if (!err && ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) err = errno;
  if (err) ::unlink(temp.constData());
  FinishPrivateCopy(temp);
  if (::close(fd) != 0 && !err) err = errno;
  errno = err;
  return err == 0;
}

PrivateFileWriter::PrivateFileWriter(const QString& path)
    : path_(path), file_(new QFile) {
  const int fd = CreatePrivateCopy(path, temp_);
  if (fd < 0) {
    err_ = errno;
    temp_.clear();
    return;
  }
  if (!file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    err_ = EIO;
    ::unlink(temp_.constData());
    FinishPrivateCopy(temp_);
    ::close(fd);
    temp_.clear();
  }
}

PrivateFileWriter::~PrivateFileWriter() {
  Discard();
  delete file_;
}

bool PrivateFileWriter::IsOpen() const { return file_->isOpen(); }

bool PrivateFileWriter::Commit() {
  if (!file_->isOpen()) {
    errno = err_ ? err_ : EBADF;
    return false;
  }
  int err = 0;
  if (!file_->flush()) err = EIO;
  if (!err && ::fsync(file_->handle()) != 0) err = errno;
  // Renamed while its descriptor (and lock) is still open: no sweep ever finds it unheld.
  if (!err && ::rename(temp_.constData(), QFile::encodeName(path_).constData()) != 0) err = errno;
  if (err) {
    ::unlink(temp_.constData());
    err_ = err;
  }
  FinishPrivateCopy(temp_);
  file_->close();
  temp_.clear();
  errno = err;
  return err == 0;
}

void PrivateFileWriter::Discard() {
  if (!temp_.isEmpty()) ::unlink(temp_.constData());
  FinishPrivateCopy(temp_);
  if (file_->isOpen()) file_->close();
  temp_.clear();
}

QString PrivateFileWriter::ErrorText() const {
  return err_ ? QString::fromLocal8Bit(std::strerror(err_)) : QString();
}

}  // namespace Vexmo
