// TFilingFile: a filing file written as it goes into a private new copy renamed into place.
// See FilingFile.h.
#include "efile/FilingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "core/vexmo/PrivateCopies.h"
#include "core/vexmo/PrivateFiles.h"

namespace {
constexpr qsizetype kFilingBufferBytes = 256 * 1024;

bool WriteWhole(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}
}  // namespace

TFilingFile::TFilingFile(QString path, QString tempPath)
    : path_(std::move(path)), temp_(std::move(tempPath)) {}

TFilingFile::~TFilingFile() { Abandon(); }

bool TFilingFile::Begin() {
  Abandon();
  tempName_ = QFile::encodeName(temp_);
  if (temp_.isEmpty()) {
    fd_ = Vexmo::CreatePrivateCopy(path_, tempName_);  // locked while this run writes it
  } else {
    ::unlink(tempName_.constData());  // a copy left by a run that died
    fd_ = ::open(tempName_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd_ < 0) {
    tempName_.clear();
    return false;
  }
  Vexmo::MakePrivate(fd_);
  buffer_.resize(size_t(kFilingBufferBytes));
  used_ = 0;
  size_ = 0;
  error_ = 0;
  return true;
}

void TFilingFile::Fail(int error) {
  if (!error_) error_ = error ? error : EIO;
}

bool TFilingFile::Flush() {
  if (error_ || fd_ < 0) return false;
  if (used_ > 0 && !WriteWhole(fd_, buffer_.data(), used_)) {
    Fail(errno);
    return false;
  }
  used_ = 0;
  return true;
}

void TFilingFile::Append(const char* data, qsizetype size) {
  if (fd_ < 0) {
    Fail(EBADF);
    return;
  }
  size_ += size;
  if (error_) return;
  if (used_ + size > qsizetype(buffer_.size())) {
    if (!Flush()) return;
    if (size >= qsizetype(buffer_.size())) {
      if (!WriteWhole(fd_, data, size)) Fail(errno);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, data, size_t(size));
  used_ += size;
}

bool TFilingFile::CopyFrom(const QString& from, qint64 bytes) {
  QFile f(from);
  if (!f.open(QIODevice::ReadOnly)) return false;
  if (!Flush()) return false;
  std::vector<char> block(static_cast<size_t>(kFilingBufferBytes));
  qint64 left = bytes;
  while (left > 0) {
    const qint64 got = f.read(block.data(), qMin<qint64>(left, qint64(block.size())));
    if (got <= 0) return false;
    Append(block.data(), qsizetype(got));
    left -= got;
  }
  return !error_;
}

bool TFilingFile::Patch(qint64 offset, const QByteArray& bytes) {
  if (error_ || fd_ < 0 || offset < 0 || offset + bytes.size() > size_) return false;
  const qint64 flushed = size_ - used_;
  if (offset >= flushed) {  // still in the buffer
    std::memcpy(buffer_.data() + (offset - flushed), bytes.constData(), size_t(bytes.size()));
    return true;
  }
  if (!Flush()) return false;
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::pwrite(fd_, data, size_t(left), off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : EIO);
      return false;
    }
    data += n;
    left -= n;
    offset += n;
  }
  return true;
}

bool TFilingFile::Commit() {
  if (fd_ < 0) {
    errno = error_ ? error_ : EBADF;
    return false;
  }
  Flush();
  int err = error_;
  if (!err && ::fsync(fd_) != 0) err = errno;
  // Renamed while its descriptor (and lock) is still open: no sweep ever finds it unheld.
  if (!err && ::rename(tempName_.constData(), QFile::encodeName(path_).constData()) != 0)
    err = errno;
  if (err) ::unlink(tempName_.constData());
  Vexmo::FinishPrivateCopy(tempName_);
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  tempName_.clear();
  buffer_ = {};
  errno = err;
  return err == 0;
}

void TFilingFile::Abandon() {
  if (!tempName_.isEmpty()) ::unlink(tempName_.constData());
  Vexmo::FinishPrivateCopy(tempName_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  tempName_.clear();
  buffer_ = {};
  used_ = 0;
}
