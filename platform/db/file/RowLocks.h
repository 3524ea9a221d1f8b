// Session locks between processes that share one database file: row locks (a record being
// edited) and shared/exclusive "in use" locks of a table or of the whole database. They are
// open-file-description byte-range locks (F_OFD_SETLK) on a lock file beside the database,
// one byte per lock, so a lock dies with its process and closing another descriptor of the
// same file never drops it. Never blocks: every attempt answers at once.
#pragma once

#include <QHash>
#include <QString>

namespace fvdb {

class LockFile {
 public:
  LockFile() = default;
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Opens the lock file, creating it when missing with the read/write permission bits of
  // the database file. Returns false when it cannot be opened for writing (a read-only
  // folder); the connection then works without locks.
  bool open(const QString& path, const QString& databasePath);
  void close();  // releases every lock of this connection
  bool isOpen() const { return fd_ >= 0; }

  // Counted per connection: the lock is held until as many unlocks as locks came.
  bool tryLockRow(const QString& table, qint64 rid);
  void unlockRow(const QString& table, qint64 rid);
  bool tryLockName(const QString& what, bool exclusive);
  void unlockName(const QString& what, bool exclusive);

  // The byte a lock lives at (exposed for tests of the spreading).
  static qint64 rowOffset(const QString& table, qint64 rid);
  static qint64 nameOffset(const QString& what);

 private:
  struct Count {
    int shared = 0;
    int exclusive = 0;
  };
  bool change(qint64 offset, int sharedDelta, int exclusiveDelta);
  bool apply(qint64 offset, short type);

  int fd_ = -1;
  QHash<qint64, Count> counts_;
};

}  // namespace fvdb
