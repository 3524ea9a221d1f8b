// The server driver's locks: session-level advisory locks, keyed by a digest of the lock's
// space (a table's name, or the database) and a number (a row id).
#include "platform/db/server/ServerConnection.h"

namespace fvdb::server {

namespace server_locks_detail {

// 32-bit FNV-1a of a lock's name: the first key of an advisory lock.
qint32 lockKey(const QString& space) {
  const QByteArray b = space.toLower().toUtf8();
  quint32 h = 2166136261u;
  for (char c : b) {
    h ^= quint8(c);
    h *= 16777619u;
  }
  return qint32(h);
}

// Table names and the database share one space; the prefix keeps them apart.
QString nameSpace(const QString& what) {
  return what.isEmpty() ? QStringLiteral("D") : u'T' + what;
}

}  // namespace server_locks_detail

using namespace server_locks_detail;

bool ServerConnection::lock(const char* fn, const QString& space, qint64 number) const {
  const QVector<Row> r = conn_->query(QStringLiteral("SELECT %1(?, ?)").arg(QLatin1String(fn)),
                                      {qlonglong(lockKey(space)), qlonglong(qint32(number))});
  return !r.isEmpty() && r[0].value(0).toLongLong() != 0;
}

void ServerConnection::unlock(const char* fn, const QString& space, qint64 number) const {
  if (!conn_ || !conn_->isOpen()) return;
  conn_->query(QStringLiteral("SELECT %1(?, ?)").arg(QLatin1String(fn)),
               {qlonglong(lockKey(space)), qlonglong(qint32(number))});
}

bool ServerConnection::tryLockRow(const QString& logical, qint64 rid) {
  return lock("pg_try_advisory_lock", u'R' + logical, rid);
}

void ServerConnection::unlockRow(const QString& logical, qint64 rid) {
  unlock("pg_advisory_unlock", u'R' + logical, rid);
}

bool ServerConnection::tryLockName(const QString& what, bool exclusive) {
  return lock(exclusive ? "pg_try_advisory_lock" : "pg_try_advisory_lock_shared", nameSpace(what), 0);
}

void ServerConnection::unlockName(const QString& what, bool exclusive) {
  unlock(exclusive ? "pg_advisory_unlock" : "pg_advisory_unlock_shared", nameSpace(what), 0);
}

}  // namespace fvdb::server
