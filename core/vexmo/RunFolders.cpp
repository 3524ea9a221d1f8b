// Run folders of long jobs and their removal after a crash (see RunFolders.h).
#include "core/vexmo/RunFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <cerrno>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/vexmo/PrivateFiles.h"

namespace Vexmo {

namespace run_folders_detail {

constexpr const char* kPrefix = "FVRUN-";
constexpr const char* kLockName = ".run.lock";

}  // namespace run_folders_detail

TRunFolder::TRunFolder(const QString& root) {
  if (!MakePrivateFolder(root)) return;
  QByteArray name = QFile::encodeName(QDir(root).filePath(
                        QString::fromLatin1(run_folders_detail::kPrefix))) +
                    "XXXXXX";
  if (!::mkdtemp(name.data())) return;  // created 0700
  path_ = QFile::decodeName(name);
  MakePrivatePath(path_);  // the installation's group may clean it up after a crash
  // Locked before it takes its name, so a clean-up never finds it free while the run lives.
  const QByteArray lock =
      QFile::encodeName(FilePath(QString::fromLatin1(run_folders_detail::kLockName)));
  const QByteArray fresh = lock + ".new";
  const int fd = ::open(fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return;
  MakePrivate(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(fresh.constData(), lock.constData()) != 0) {
    ::close(fd);
    return;
  }
  lockFd_ = fd;
}

TRunFolder::~TRunFolder() {
  if (!path_.isEmpty()) QDir(path_).removeRecursively();
  if (lockFd_ >= 0) ::close(lockFd_);
}

QString TRunFolder::FilePath(const QString& name) const { return QDir(path_).filePath(name); }

QString RunFolderRoot() { return QDir(InstallationFolder()).filePath(QStringLiteral("TEMP")); }

std::unique_ptr<TRunFolder> OpenRunFolder() {
  auto folder = std::make_unique<TRunFolder>(RunFolderRoot());
  if (!folder->IsValid()) folder = std::make_unique<TRunFolder>(QDir::tempPath());
  return folder;
}

int RemoveDeadRunFolders(const QString& root) {
  if (root.isEmpty()) return 0;
  int removed = 0;
  const QFileInfoList folders =
      QDir(root).entryInfoList({QString::fromLatin1(run_folders_detail::kPrefix) + "*"},
                               QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& folder : folders) {
    const QByteArray lock =
        QFile::encodeName(QDir(folder.filePath()).filePath(QString::fromLatin1(run_folders_detail::kLockName)));
    const int fd = ::open(lock.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    bool dead = false;
    if (fd >= 0) {
      dead = ::flock(fd, LOCK_EX | LOCK_NB) == 0;  // held by no running process
      ::close(fd);
    } else {
      dead = errno == ENOENT &&
             folder.lastModified().secsTo(QDateTime::currentDateTime()) > 60;
    }
    if (dead && QDir(folder.filePath()).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace Vexmo
