// The installation's file access rule as the platform layers apply it (see FileAccess.h).
#include "platform/db/FileAccess.h"

#include <fcntl.h>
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

}  // namespace file_access_detail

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

RuledFileReplacement::RuledFileReplacement(const QString& path)
    : target_(QFile::encodeName(path)), temp_(target_ + ".fvtmp-XXXXXX") {
  fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);  // created 0600
  if (fd_ >= 0) applyFileAccessRule(fd_);
}

RuledFileReplacement::~RuledFileReplacement() { discard(); }

bool RuledFileReplacement::commit() {
  if (fd_ < 0) return false;
  int err = 0;
  if (::fsync(fd_) != 0) err = errno;
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  if (!err && ::rename(temp_.constData(), target_.constData()) != 0) err = errno;
  if (!err) {
    temp_.clear();
    return true;
  }
  ::unlink(temp_.constData());
  temp_.clear();
  errno = err;
  return false;
}

void RuledFileReplacement::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.isEmpty()) ::unlink(temp_.constData());
  temp_.clear();
}

}  // namespace fvdb
