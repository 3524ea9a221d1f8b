// Byte-range session locks on "<database>.lck" (see RowLocks.h).
#include "platform/db/file/RowLocks.h"

#include "platform/files/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fvdb {

namespace {

// Names (tables, the database) live in the first gigabyte of offsets, rows far above it,
// spread over 2^40 bytes so that two rows rarely share a byte.
constexpr qint64 kNameBase = 1;
constexpr qint64 kNameRange = (qint64(1) << 30) - 1;
constexpr qint64 kRowBase = qint64(1) << 31;
constexpr qint64 kRowRange = qint64(1) << 40;

quint64 hash64(const QByteArray& bytes) {
  quint64 h = 1469598103934665603ULL;  // FNV-1a
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  h ^= h >> 30;  // splitmix64 finaliser: spread the low bits
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  h ^= h >> 31;
  return h;
}

}  // namespace

LockFile::~LockFile() { close(); }

bool LockFile::open(const QString& path, const QString& databasePath) {
  close();
  const QByteArray p = path.toLocal8Bit();
  int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    // Whoever may write the database must be able to lock beside it: the new lock file
    // takes the database's read/write bits (it never holds any data).
    // The installation's rule decides when the program set one.
    struct stat st = {};
    if (!applyFileAccessRule(fd) && !fileAccessRule() &&
        ::stat(databasePath.toLocal8Bit().constData(), &st) == 0)
      ::fchmod(fd, st.st_mode & 0666);
  } else {
    fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
    applyFileAccessRule(fd);  // one this user made before keeps to the rule
  }
  if (fd < 0) return false;
  fd_ = fd;
  return true;
}

void LockFile::close() {
  if (fd_ >= 0) ::close(fd_);  // drops every lock of this open file description
  fd_ = -1;
  counts_.clear();
}

qint64 LockFile::rowOffset(const QString& table, qint64 rid) {
  QByteArray key = table.toLower().toUtf8();
  key.append('\0');
  for (int i = 0; i < 8; ++i) key.append(static_cast<char>((quint64(rid) >> (8 * i)) & 0xff));
  return kRowBase + static_cast<qint64>(hash64(key) % quint64(kRowRange));
}

qint64 LockFile::nameOffset(const QString& what) {
  const QByteArray key = what.toLower().toUtf8();
  return kNameBase + static_cast<qint64>(hash64(key) % quint64(kNameRange));
}

bool LockFile::apply(qint64 offset, short type) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = 1;
  fl.l_pid = 0;  // required for OFD locks
  for (;;) {
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool LockFile::change(qint64 offset, int sharedDelta, int exclusiveDelta) {
  if (fd_ < 0) return true;  // no lock file: nothing to coordinate with
  Count before = counts_.value(offset);
  Count after = before;
  after.shared = qMax(0, after.shared + sharedDelta);
  after.exclusive = qMax(0, after.exclusive + exclusiveDelta);
  auto kind = [](const Count& c) -> short {
    return c.exclusive > 0 ? F_WRLCK : c.shared > 0 ? F_RDLCK : F_UNLCK;
  };
  const short want = kind(after);
  if (want != kind(before) && !apply(offset, want)) return false;
  if (after.shared == 0 && after.exclusive == 0)
    counts_.remove(offset);
  else
    counts_[offset] = after;
  return true;
}

bool LockFile::tryLockRow(const QString& table, qint64 rid) {
  return change(rowOffset(table, rid), 0, 1);
}

void LockFile::unlockRow(const QString& table, qint64 rid) { change(rowOffset(table, rid), 0, -1); }

bool LockFile::tryLockName(const QString& what, bool exclusive) {
  return change(nameOffset(what), exclusive ? 0 : 1, exclusive ? 1 : 0);
}

void LockFile::unlockName(const QString& what, bool exclusive) {
  change(nameOffset(what), exclusive ? 0 : -1, exclusive ? -1 : 0);
}

}  // namespace fvdb
