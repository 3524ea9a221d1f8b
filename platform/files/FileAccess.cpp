// The installation's file access rule as the platform layers apply it (see FileAccess.h).
#include "platform/files/FileAccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <cerrno>

namespace fvdb {

namespace file_access_detail {

std::atomic<FileAccessRule>& Rule() {
  static std::atomic<FileAccessRule> rule{nullptr};
  return rule;
}

struct CopyRoutines {
  PrivateCopyCreate create = nullptr;
  PrivateCopyFinish finish = nullptr;
};

CopyRoutines& Copies() {
  static CopyRoutines routines;
  return routines;
}

int CreateCopy(const QByteArray& path, QByteArray& name) {
  if (Copies().create) return Copies().create(path, name);
  name = path + ".fvtmp-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // created 0600
  if (fd < 0) {
    name.clear();
    return -1;
  }
  ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

void FinishCopy(const QByteArray& name) {
  if (Copies().finish && !name.isEmpty()) Copies().finish(name);
}

}  // namespace file_access_detail

void setPrivateCopyRoutines(PrivateCopyCreate create, PrivateCopyFinish finish) {
  file_access_detail::Copies() = {create, finish};
}

void setFileAccessRule(FileAccessRule rule) { file_access_detail::Rule().store(rule); }

FileAccessRule fileAccessRule() { return file_access_detail::Rule().load(); }

bool applyFileAccessRule(int fd) {
  const FileAccessRule rule = fileAccessRule();
  if (!rule || fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) return false;
  return rule(fd);
}

bool applyFileAccessRule(const QString& path) {
  if (!fileAccessRule() || path.isEmpty()) return false;
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = applyFileAccessRule(fd);
  ::close(fd);
  return ok;
}

RuledFileReplacement::RuledFileReplacement(const QString& path) : target_(QFile::encodeName(path)) {
  fd_ = file_access_detail::CreateCopy(target_, temp_);
  if (fd_ >= 0) applyFileAccessRule(fd_);
}

RuledFileReplacement::~RuledFileReplacement() { discard(); }

bool RuledFileReplacement::commit() {
  if (fd_ < 0) return false;
  int err = 0;
  if (::fsync(fd_) != 0) err = errno;
  // Renamed while its descriptor (and lock) is still open: no sweep ever finds it unheld.
  if (!err && ::rename(temp_.constData(), target_.constData()) != 0) err = errno;
  if (err) ::unlink(temp_.constData());
  file_access_detail::FinishCopy(temp_);
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  temp_.clear();
  errno = err;
  return err == 0;
}

void RuledFileReplacement::discard() {
  if (!temp_.isEmpty()) ::unlink(temp_.constData());
  file_access_detail::FinishCopy(temp_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  temp_.clear();
}

}  // namespace fvdb
