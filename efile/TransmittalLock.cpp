// Lock files and new copies of the transmittals. See TransmittalLock.h.
#include "efile/TransmittalLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>

#include "core/vexmo/Files.h"
#include "core/vexmo/PrivateFiles.h"

namespace transmittal_lock_detail {

constexpr int kPollMs = 200;

bool SetLock(int fd, short type) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;  // the whole file, whatever it holds
  fl.l_pid = 0;  // required for open-file-description locks
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace transmittal_lock_detail

TTransmittalLock::TTransmittalLock(const QString& fileName) : fileName_(fileName) {}

TTransmittalLock::~TTransmittalLock() { Release(); }

QString TTransmittalLock::LockFileName(const QString& fileName) {
  return fileName + QStringLiteral(".LCK");
}

QString TTransmittalLock::ReadHolder() const {
  char buf[128];
  ssize_t n;
  do {
    n = ::pread(fd_, buf, sizeof buf, 0);
  } while (n < 0 && errno == EINTR);
  QString name =
      n > 0 ? QString::fromLocal8Bit(buf, int(n)).section(QLatin1Char('\n'), 0, 0) : QString();
  name = name.trimmed();
  return name.isEmpty() ? QStringLiteral("another user") : name;
}

bool TTransmittalLock::TryAcquire(QString* holder, QString* error) {
  if (held_) return true;
  const QByteArray path = QFile::encodeName(LockFileName(fileName_));
  // The holder removes the lock file when it lets go (Release): a lock taken on a file that
  // has gone from its name meanwhile is no lock, so the name is opened again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (fd_ < 0) {
      fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd_ < 0) {
        if (error)
          *error = QStringLiteral("Cannot lock %1: %2")
                       .arg(QDir::toNativeSeparators(fileName_),
                            QString::fromLocal8Bit(std::strerror(errno)));
        return false;
      }
      Vexmo::MakePrivate(fd_);  // it names a user; the installation's users share it
    }
    if (!transmittal_lock_detail::SetLock(fd_, F_WRLCK)) {
      if (holder) *holder = ReadHolder();
      return false;
    }
    struct stat locked = {}, named = {};
    if (::fstat(fd_, &locked) == 0 && ::stat(path.constData(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
      break;
    ::close(fd_);  // the file was removed (or replaced) before our lock: take the new one
    fd_ = -1;
  }
  if (fd_ < 0) {
    if (error)
      *error = QStringLiteral("Cannot lock %1: its lock file keeps changing")
                   .arg(QDir::toNativeSeparators(fileName_));
    return false;
  }
  held_ = true;
  // The holder's logon name, for the runs that wait meanwhile.
  const QByteArray me = Vexmo::GetWindowsUserName().toLocal8Bit() + '\n';
  if (::ftruncate(fd_, 0) == 0) {
    ssize_t n;
    do {
      n = ::pwrite(fd_, me.constData(), size_t(me.size()), 0);
    } while (n < 0 && errno == EINTR);
  }
  return true;
}

bool TTransmittalLock::Acquire(int waitMs, const WaitHandler& onWait, QString* holder,
                               QString* error) {
  if (held_) return true;
  const QString lockName = LockFileName(fileName_);
  // No lock file and none can be made: the folder takes no new file, so no run can write
  // the transmittal here, and a reader always sees a whole file (new copies are renamed in).
  const QFileInfo folder(QFileInfo(fileName_).absolutePath());
  if (!QFileInfo::exists(lockName) && !folder.isWritable()) return true;
  QElapsedTimer clock;
  clock.start();
  QString who;
  for (;;) {
    QString why;
    if (TryAcquire(&who, &why)) return true;
    if (!why.isEmpty()) {
      if (error) *error = why;
      return false;
    }
    if (clock.elapsed() >= waitMs) break;
    if (onWait) onWait(who);
    QThread::msleep(transmittal_lock_detail::kPollMs);
  }
  if (holder) *holder = who;
  return false;
}

void TTransmittalLock::Release() {
  if (fd_ < 0) return;
  if (held_) {
    const int cleared = ::ftruncate(fd_, 0);  // the holder's name goes with the lock
    (void)cleared;
    // The lock file goes too, while it is still held: a run that opened it meanwhile finds
    // its lock on a removed file and opens the name again (TryAcquire).
    ::unlink(QFile::encodeName(LockFileName(fileName_)).constData());
  }
  ::close(fd_);  // drops the lock of this open file description
  fd_ = -1;
  held_ = false;
}

