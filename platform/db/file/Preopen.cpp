// Opening a database file ahead of its connect (see Preopen.h).
#include "platform/db/file/Preopen.h"
#include "platform/db/file/Preopened.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <future>
#include <mutex>
#include <optional>

namespace fvdb {

namespace preopen_detail {

// Opens a keyed database on a worker thread so that a later connect can pick up a ready handle.
// beginPreopen starts the work and remembers file, key and future in a single slot; takePreopened
// hands the handle over on a match, and discardPreopened closes it. The slot is used only under
// one mutex, which stays locked while a caller waits for the worker.
struct Pending {
  QString file;
  QString key;
  std::future<sqlite3*> handle;
};

std::mutex& guard() {
  static std::mutex m;
  return m;
}

std::optional<Pending>& pending() {
  static std::optional<Pending> p;
  return p;
}

// On the worker: open, key, and the first read that derives the key and tells whether it fits.
sqlite3* openKeyed(const QByteArray& path, const QByteArray& key) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open may still leave a handle to release; closing a null one does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_key(db, key.constData(), key.size());
  // The page size must be set after the key and before the first read, or the pages cannot be
  // decrypted.
  if (sqlite3_exec(db, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// The caller must hold the guard. Waits for the worker to finish, since its handle cannot be
// closed earlier.
void closeLocked() {
  std::optional<Pending>& p = pending();
  if (!p) return;
  if (sqlite3* db = p->handle.get()) sqlite3_close(db);
  p.reset();
}

}  // namespace preopen_detail

void beginPreopen(const QString& fileName, const QString& key) {
  using namespace preopen_detail;
  std::lock_guard<std::mutex> lock(guard());
  // The slot holds one entry, so an earlier one is dropped even if nothing new is started below.
  closeLocked();
  const QFileInfo fi(fileName);
  if (key.isEmpty() || !fi.isFile()) return;
  const QString file = fi.absoluteFilePath();
  pending() =
      Pending{file, key, std::async(std::launch::async, openKeyed, file.toUtf8(), key.toUtf8())};
}

sqlite3* takePreopened(const QString& absoluteFile, const QString& key) {
  using namespace preopen_detail;
  std::lock_guard<std::mutex> lock(guard());
  std::optional<Pending>& p = pending();
  // The path must match the absolute form stored by beginPreopen exactly. On a mismatch the
  // pending entry stays in place.
  if (!p || p->file != absoluteFile || p->key != key) return nullptr;
  // Blocks until the worker is done. The caller then owns the handle, which is null if opening or
  // the key check failed.
  sqlite3* db = p->handle.get();
  p.reset();
  return db;
}

void discardPreopened() {
  std::lock_guard<std::mutex> lock(preopen_detail::guard());
  preopen_detail::closeLocked();
}

// True also while the worker is running or after it has failed, as long as the entry has not been
// taken or discarded.
bool preopenPending() {
  std::lock_guard<std::mutex> lock(preopen_detail::guard());
  return preopen_detail::pending().has_value();
}

}  // namespace fvdb
