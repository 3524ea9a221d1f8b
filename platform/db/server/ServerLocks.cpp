// The server driver's locks: session-level advisory locks, keyed by a digest of the lock's
// space (a table's name, or the database) and a number (a row id), counted by the session so
// that a new one, after the link was lost, takes them again.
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

QString ServerConnection::heldKey(const QString& space, qint64 number, bool shared) {
  return (shared ? QStringLiteral("s|") : QStringLiteral("x|")) + space.toLower() + u'|' +
         QString::number(qint32(number));
}

// One try at the server's lock, counted nowhere.
bool ServerConnection::tryTake(const QString& space, qint64 number, bool shared) const {
  const QVector<Row> r = conn_->query(
      shared ? QStringLiteral("SELECT pg_try_advisory_lock_shared(?, ?)")
             : QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"),
      {qlonglong(lockKey(space)), qlonglong(qint32(number))});
  return !r.isEmpty() && r[0].value(0).toLongLong() != 0;
}

bool ServerConnection::lock(const QString& space, qint64 number, bool shared) {
  if (!tryTake(space, number, shared)) return false;
  HeldLock& h = held_[heldKey(space, number, shared)];
  h.space = space;
  h.number = number;
  h.shared = shared;
  ++h.count;
  return true;
}

void ServerConnection::unlock(const QString& space, qint64 number, bool shared) {
  if (!conn_ || !conn_->isOpen()) return;
  const auto it = held_.find(heldKey(space, number, shared));
  // Not held by this session (a lock that another user took while the link was lost): there
  // is nothing to give back.
  if (it == held_.end()) return;
  if (--it->count <= 0) held_.erase(it);
  if (conn_->broken()) return;  // it went with the session
  conn_->query(shared ? QStringLiteral("SELECT pg_advisory_unlock_shared(?, ?)")
                      : QStringLiteral("SELECT pg_advisory_unlock(?, ?)"),
               {qlonglong(lockKey(space)), qlonglong(qint32(number))});
}

// On a new session: every lock as often as it was held. One another user took meanwhile is
// gone for this session; the user is told which.
QStringList ServerConnection::takeLocksAgain() {
  QStringList lost;
  for (auto it = held_.begin(); it != held_.end();) {
    int taken = 0;
    while (taken < it->count && tryTake(it->space, it->number, it->shared)) ++taken;
    if (taken == it->count) {
      ++it;
      continue;
    }
    const QString space = it->space;
    const QString table = space.mid(1);
    if (space.startsWith(u'R'))
      lost << QStringLiteral(
                  "Another user took the record of %1 that was being edited here: its changes "
                  "can be saved once that user is done with it.")
                  .arg(table);
    else if (space == QLatin1String("D"))
      lost << QStringLiteral("Another user now has the whole database alone.");
    else if (!table.contains(u':'))  // (the program's own names, such as a session's, are not the user's)
      lost << (it->shared ? QStringLiteral("Another user now has %1 alone.").arg(table)
                          : QStringLiteral("%1 is no longer this session's alone.").arg(table));
    if (taken == 0) {
      it = held_.erase(it);
    } else {
      it->count = taken;
      ++it;
    }
  }
  return lost;
}

bool ServerConnection::tryLockRow(const QString& logical, qint64 rid) {
  return lock(u'R' + logical, rid, false);
}

void ServerConnection::unlockRow(const QString& logical, qint64 rid) {
  unlock(u'R' + logical, rid, false);
}

bool ServerConnection::holdsRowLock(const QString& logical, qint64 rid) const {
  return held_.contains(heldKey(u'R' + logical, rid, false));
}

bool ServerConnection::tryLockName(const QString& what, bool exclusive) {
  return lock(nameSpace(what), 0, !exclusive);
}

void ServerConnection::unlockName(const QString& what, bool exclusive) {
  unlock(nameSpace(what), 0, !exclusive);
}

}  // namespace fvdb::server
