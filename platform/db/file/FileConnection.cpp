// The file driver's connection: opening the file with its key and the connection settings,
// transactions and write scopes, locks, counters, its dialect (FileDialect) and the change stamp.
#include "platform/db/file/FileConnection.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <optional>

#include "platform/files/FileAccess.h"
#include "platform/db/file/FileCodec.h"
#include "platform/db/file/FileCursor.h"
#include "platform/db/file/FileDialect.h"
#include "platform/db/file/FileErrors.h"
#include "platform/db/file/FileRepair.h"
#include "platform/db/file/Preopened.h"
#include "platform/db/sql/Portable.h"

namespace fvdb::file {

void registerFunctions(sqlite3* db);  // FileFunctions.cpp

namespace file_connection_detail {

[[noreturn]] void fail(const QString& message) { throw DbError(ErrorCode::General, message); }

// A cached statement in use: reset and cleared of bindings when the scope ends, so no read
// lock outlives the call.
class CachedUse {
 public:
  explicit CachedUse(sqlite3_stmt* st) : st_(st) {}
  ~CachedUse() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  sqlite3_stmt* get() const { return st_; }

 private:
  sqlite3_stmt* st_;
};

}  // namespace file_connection_detail

using namespace file_connection_detail;

FileConnection::FileConnection() = default;
FileConnection::~FileConnection() { close(); }

void FileConnection::exec(const char* sql, const QString& context) const {
  if (!db_) fail(QStringLiteral("The database is not connected"));
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw makeError(rc, QString::fromUtf8(sqlite3_errmsg(db_)), context);
}

void FileConnection::execDdl(const QString& sql, const QString& context) {
  exec(sql.toUtf8().constData(), context);
}

sqlite3_stmt* FileConnection::cached(const char* sql) const {
  if (!db_) fail(QStringLiteral("The database is not connected"));
  const QByteArray key(sql);
  auto it = statements_.constFind(key);
  if (it != statements_.constEnd()) return it.value();
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) throw makeError(rc, QString::fromUtf8(sqlite3_errmsg(db_)), QString());
  statements_.insert(key, stmt);
  return stmt;
}

bool FileConnection::autocommit() const { return !db_ || sqlite3_get_autocommit(db_); }

// --- session

void FileConnection::open(driver::Settings& s, bool createIfMissing) {
  close();
  fileName_ = s.fileName;
  busyMs_ = s.busyMs;
  if (fileName_.isEmpty())
    throw DbError(ErrorCode::General, QStringLiteral("No database file name is set"));
  const QFileInfo fi(fileName_);
  const bool exists = fi.exists();
  if (!exists && (!createIfMissing || s.readOnly))
    throw DbError(ErrorCode::General, QStringLiteral("Database file not found: %1").arg(fileName_));
  const QFileInfo folder(fi.absolutePath());
  readOnly_ = s.readOnly || (exists && !fi.isWritable()) || !folder.isWritable();
  if (!exists && readOnly_)
    throw DbError(ErrorCode::General,
                  QStringLiteral("Cannot create the database file %1").arg(fileName_));

  const QByteArray path = fi.absoluteFilePath().toUtf8();
  QString key = s.password;
  bool damaged = false;
  // A handle the program's start began opening for this file and key (see Preopen.h).
  if (!readOnly_ && exists && !key.isEmpty()) db_ = takePreopened(fi.absoluteFilePath(), key);
  if (db_) sqlite3_busy_timeout(db_, busyMs_);
  while (!db_) {
    const int flags =
        (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
      const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
      close();
      throw makeError(rc, msg, fileName_);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMs_);  // a writer of another session may hold the file
    if (!key.isEmpty()) {
      const QByteArray k = key.toUtf8();
      sqlite3_key(db_, k.constData(), k.size());
      exec("PRAGMA cipher_page_size = 4096");
    } else if (!exists) {
      exec("PRAGMA page_size = 4096");
    }
    // The first read tells whether the key fits.
    rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) break;
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    if ((rc & 0xff) == SQLITE_CORRUPT && s.repairRequest && !readOnly_) {
      damaged = true;  // the key fits, the pages do not read back
      break;
    }
    close();
    if ((rc & 0xff) != SQLITE_NOTADB) throw makeError(rc, msg, fileName_);
    QString another = key;
    if (!s.passwordRequest || !s.passwordRequest(another))
      throw DbError(ErrorCode::General,
                    QStringLiteral("The password does not open the database %1").arg(fileName_));
    key = another;
  }
  password_ = key;
  s.password = key;
  // Checked when the caller handles a damaged file: repaired when the caller says so.
  if (exists && s.repairRequest && !readOnly_ && (damaged || !isIntact(db_))) {
    close();
    repairAndOpen(s, key);
    return;
  }
  // The file (new, or made by this user before) gets the installation's rule: its users, and
  // no one else, open it. The journal SQLite writes beside it takes the file's mode.
  if (!readOnly_) applyFileAccessRule(fi.absoluteFilePath());
  try {
    configure();
  } catch (...) {
    close();
    throw;
  }
}

void FileConnection::repairAndOpen(driver::Settings& s, const QString& key) {
  const QString name = fileName_;
  if (!s.repairRequest())
    throw DbError(ErrorCode::General, QStringLiteral("The database %1 is damaged").arg(name));
  // No other session may have the file open while it is rebuilt.
  LockFile use;
  if (use.open(name + QStringLiteral(".lck"), name) && !use.tryLockName(QString(), true))
    throw DbError(ErrorCode::TableLocked,
                  QStringLiteral("The database %1 is damaged and in use by another session; it "
                                 "can be repaired once no one else has it open")
                      .arg(name));
  QString why;
  if (!repairFile(name, key, &why))
    throw DbError(ErrorCode::General,
                  QStringLiteral("The database %1 could not be repaired: %2").arg(name, why));
  use.close();
  driver::Settings again = s;
  again.password = key;
  again.repairRequest = nullptr;  // checked once
  open(again, false);
  if (s.repaired) s.repaired();
}

// Every rollback of a whole transaction, asked for or the engine's own after an error.
static void countRollback(void* counter) { ++*static_cast<quint64*>(counter); }

void FileConnection::configure() {
  sqlite3_rollback_hook(db_, &countRollback, &rollbacks_);
  exec("PRAGMA journal_mode = DELETE");  // never WAL: the file may sit on a network share
  setCacheForTransaction(false);
  exec("ATTACH DATABASE ':memory:' AS mem KEY ''");
  registerFunctions(db_);
  {
    CachedUse probe(
        cached("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '_fv_catalog'"));
    hasCatalogue_ = sqlite3_step(probe.get()) == SQLITE_ROW;
  }
  if (!hasCatalogue_ && !readOnly_) ensureCatalogue();

  locks_.open(fileName_ + QStringLiteral(".lck"), fileName_);
  if (!locks_.tryLockName(QString(), false)) {
    const QString name = fileName_;
    close();
    throw DbError(
        ErrorCode::TableLocked,
        QStringLiteral("The database %1 is in exclusive use by another session").arg(name));
  }
}

std::unique_ptr<driver::Connection> FileConnection::connect(driver::Settings& settings,
                                                            bool createIfMissing) {
  auto c = std::make_unique<FileConnection>();
  c->open(settings, createIfMissing);
  return c;
}

std::unique_ptr<driver::Connection> FileConnection::connectScratch() {
  auto c = std::make_unique<FileConnection>();
  c->openScratchOnly();
  return c;
}

void FileConnection::openScratchOnly() {
  close();
  const int rc = sqlite3_open_v2(
      ":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    close();
    throw DbError(ErrorCode::General, QStringLiteral("The scratch database could not be opened"));
  }
  sqlite3_extended_result_codes(db_, 1);
  exec("ATTACH DATABASE ':memory:' AS mem");
}

void FileConnection::close() {
  for (sqlite3_stmt* s : std::as_const(statements_)) sqlite3_finalize(s);
  statements_.clear();
  if (db_) sqlite3_close_v2(db_);  // rolls back an open transaction
  db_ = nullptr;
  userTxn_ = false;
  hasCatalogue_ = false;
  pendingAutoInc_.clear();
  locks_.close();
}

QString FileConnection::engineVersion() const {
  QString v = QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
  if (db_) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA cipher_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      v += QStringLiteral(" / SQLCipher ") + columnValue(st, 0).toString();
    sqlite3_finalize(st);
  }
  return v;
}

qint64 FileConnection::storageSize() const {
  const QFileInfo fi(fileName_);
  return fi.exists() ? fi.size() : 0;
}

void FileConnection::setBusyTimeout(int milliseconds) {
  busyMs_ = milliseconds;
  if (db_) sqlite3_busy_timeout(db_, busyMs_);
}

namespace file_connection_detail {
int traceStatement(unsigned, void* ctx, void* p, void*) {
  const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
  if (text) (*static_cast<std::function<void(const QString&)>*>(ctx))(QString::fromUtf8(text));
  return 0;
}
}  // namespace file_connection_detail

void FileConnection::setTrace(std::function<void(const QString&)> trace) {
  trace_ = std::move(trace);
  if (!db_) return;
  if (trace_)
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &traceStatement, &trace_);
  else
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

// --- statements

std::unique_ptr<driver::Cursor> FileConnection::prepare(const portable::syntax::Tree& statement) {
  if (!db_) fail(QStringLiteral("The database is not connected"));
  const QByteArray text = portable::compile(statement, dialect()).text;
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, &tail);
  if (rc != SQLITE_OK) {
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    throw makeError(rc, msg, QString());
  }
  auto cursor = std::make_unique<FileCursor>(stmt);
  if (tail && !QByteArray(tail).trimmed().isEmpty())
    fail(QStringLiteral("Only one SQL statement can be run at a time"));
  return cursor;
}

// --- transactions

// Outside the caller's transactions, 512 MB at most (pages are taken as they are read): the
// returns table and the index a walk follows stay in memory up to about a million returns of the
// widest forms; past the cache, each page read again from the file is decrypted again. The
// caller's transactions are the long writes (an import, a restore, a copy): in one, the engine
// keeps 48 MB of pages and spills what it changed beyond them into the file under its rollback
// journal (the journal holds what was there before, so the transaction still stays whole or
// goes whole), so that the writer's memory does not grow with the rows it writes. From the first
// spill to the commit the file is held exclusively, as it is during any commit.
void FileConnection::setCacheForTransaction(bool inTransaction) {
  if (!db_) return;
  sqlite3_exec(
      db_, inTransaction ? "PRAGMA main.cache_size = -49152" : "PRAGMA main.cache_size = -524288",
      nullptr, nullptr, nullptr);
}

void FileConnection::begin() {
  if (!db_) fail(QStringLiteral("The database is not connected"));
  if (inTransaction() || !sqlite3_get_autocommit(db_))
    fail(QStringLiteral("Database is already within a transaction"));
  // BEGIN IMMEDIATE: the write lock is taken at the start (waiting up to the busy timeout,
  // then TableLocked), so two sessions never deadlock on upgrading a read.
  exec("BEGIN IMMEDIATE", QStringLiteral("starting a transaction"));
  userTxn_ = true;
  pendingAutoInc_.clear();
  setCacheForTransaction(true);
}

void FileConnection::commit() {
  if (!inTransaction()) {
    const bool lost = userTxn_ && db_;  // the engine rolled it back after an error
    if (userTxn_) setCacheForTransaction(false);
    userTxn_ = false;
    pendingAutoInc_.clear();
    if (lost)
      fail(QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
    return;
  }
  writePendingAutoInc();  // the last numbers handed out, before the commit makes them durable
  exec("COMMIT", QStringLiteral("committing"));  // busy: stays open, the caller may retry
  userTxn_ = false;
  pendingAutoInc_.clear();
  setCacheForTransaction(false);
}

void FileConnection::rollback() {
  pendingAutoInc_.clear();
  if (userTxn_) setCacheForTransaction(false);
  if (!inTransaction()) {
    userTxn_ = false;
    return;
  }
  userTxn_ = false;
  exec("ROLLBACK", QStringLiteral("rolling back"));
}

bool FileConnection::inTransaction() const {
  return userTxn_ && db_ && !sqlite3_get_autocommit(db_);
}

bool FileConnection::beginScope() {
  if (!db_) fail(QStringLiteral("The database is not connected"));
  const bool savepoint = !sqlite3_get_autocommit(db_);
  exec(savepoint ? "SAVEPOINT fv_write" : "BEGIN IMMEDIATE", QStringLiteral("writing"));
  return savepoint;
}

void FileConnection::commitScope(bool savepoint) {
  exec(savepoint ? "RELEASE fv_write" : "COMMIT", QStringLiteral("writing"));
}

void FileConnection::abandonScope(bool savepoint) noexcept {
  if (!db_) return;
  if (savepoint) {
    ++rollbacks_;  // (the engine's hook counts whole transactions only)
    sqlite3_exec(db_, "ROLLBACK TO fv_write; RELEASE fv_write", nullptr, nullptr, nullptr);
  } else if (!sqlite3_get_autocommit(db_))
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// --- locks: byte-range locks in "<file>.lck" (see RowLocks.h)

bool FileConnection::tryLockRow(const QString& logical, qint64 rid) {
  return locks_.tryLockRow(logical, rid);
}

void FileConnection::unlockRow(const QString& logical, qint64 rid) {
  locks_.unlockRow(logical, rid);
}

// Table names and the database (empty name) share one space; the prefix keeps a table
// called "" apart from the database.
bool FileConnection::tryLockName(const QString& what, bool exclusive) {
  return locks_.tryLockName(what.isEmpty() ? QString() : u'T' + what, exclusive);
}

void FileConnection::unlockName(const QString& what, bool exclusive) {
  locks_.unlockName(what.isEmpty() ? QString() : u'T' + what, exclusive);
}

// --- counters: the catalogue row's autoinc column

QVariant FileConnection::newCounter(const QString& logical) {
  pendingAutoInc_.remove(logical.toLower());  // a new table counts from its own row
  return qlonglong(0);
}

void FileConnection::forgetCounter(const QString& logical) {
  pendingAutoInc_.remove(logical.toLower());
}

qint64 FileConnection::storedAutoInc(const QString& logical) {
  CachedUse st(cached("SELECT autoinc FROM _fv_catalog WHERE name = ?1"));
  bindValue(st.get(), 1, logical);
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) return sqlite3_column_int64(st.get(), 0);
  if (rc != SQLITE_DONE) throw makeError(rc, QString::fromUtf8(sqlite3_errmsg(db_)), logical);
  return 0;
}

qint64 FileConnection::nextAutoInc(const QString& logical) {
  // In the caller's transaction (an import, a roll forward) the numbers after the first are
  // counted in memory: one catalogue write per table and transaction, not one per row. The
  // write lock is held from the first number to the commit, so no other session can take one.
  const bool counted = inTransaction();
  if (counted) {
    const auto it = pendingAutoInc_.find(logical.toLower());
    if (it != pendingAutoInc_.end()) return ++*it;
  }
  // Inside a transaction the write lock is held already and the two statements cannot be
  // split by another session; outside one they need their own.
  struct Scope {
    FileConnection* c = nullptr;
    bool savepoint = false;
    ~Scope() {
      if (c) c->abandonScope(savepoint);
    }
  } scope;
  if (sqlite3_get_autocommit(db_)) {
    scope.savepoint = beginScope();
    scope.c = this;
  }
  {
    CachedUse st(cached("UPDATE _fv_catalog SET autoinc = autoinc + 1 WHERE name = ?1"));
    bindValue(st.get(), 1, logical);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) throw makeError(rc, QString::fromUtf8(sqlite3_errmsg(db_)), logical);
  }
  if (sqlite3_changes(db_) != 1 || !hasCatalogue_)
    fail(QStringLiteral("Table %1 does not exist").arg(logical.left(70)));
  qint64 value = 0;
  {
    CachedUse st(cached("SELECT autoinc FROM _fv_catalog WHERE name = ?1"));
    bindValue(st.get(), 1, logical);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) throw makeError(rc, QString::fromUtf8(sqlite3_errmsg(db_)), logical);
    value = sqlite3_column_int64(st.get(), 0);
  }
  if (scope.c) {
    commitScope(scope.savepoint);
    scope.c = nullptr;
  }
  if (counted) pendingAutoInc_.insert(logical.toLower(), value);
  return value;
}

qint64 FileConnection::autoIncValue(const QString& logical) {
  const auto pending = pendingAutoInc_.constFind(logical.toLower());
  if (pending != pendingAutoInc_.constEnd()) return *pending;
  return storedAutoInc(logical);
}

void FileConnection::setAutoIncValue(const QString& logical, qint64 value) {
  pendingAutoInc_.remove(logical.toLower());
  CachedUse st(cached("UPDATE _fv_catalog SET autoinc = ?2 WHERE name = ?1"));
  bindValue(st.get(), 1, logical);
  bindValue(st.get(), 2, value);
  const int rc = sqlite3_step(st.get());
  if (rc != SQLITE_DONE) throw makeError(rc, QString::fromUtf8(sqlite3_errmsg(db_)), logical);
}

void FileConnection::writePendingAutoInc() {
  for (auto it = pendingAutoInc_.cbegin(); it != pendingAutoInc_.cend(); ++it) {
    CachedUse st(cached("UPDATE _fv_catalog SET autoinc = ?2 WHERE name = ?1 AND autoinc < ?2"));
    bindValue(st.get(), 1, it.key());
    bindValue(st.get(), 2, it.value());
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) throw makeError(rc, QString::fromUtf8(sqlite3_errmsg(db_)), it.key());
  }
}

// --- the dialect and the change stamp

const portable::Dialect& FileConnection::dialect() const { return fileDialect(); }

// This connection's changes and the file's version (another session's commit moves it on).
QString FileConnection::changeStamp() {
  if (!db_) return QString();
  const qint64 changes = sqlite3_total_changes(db_);
  qint64 version = -1;
  {
    CachedUse st(cached("PRAGMA data_version"));
    if (sqlite3_step(st.get()) == SQLITE_ROW) version = sqlite3_column_int64(st.get(), 0);
  }
  return QString::number(changes) + u'/' + QString::number(version);
}

// Another session's commit moves the file's version on; this session's own rollbacks are
// counted. The page holding the version is read at each statement anyway: the look-up costs
// one step of a prepared statement.
bool FileConnection::catalogueStamp(driver::CatalogueStamp* out) {
  if (!db_) return false;
  CachedUse st(cached("PRAGMA data_version"));
  if (sqlite3_step(st.get()) != SQLITE_ROW) return false;
  out->others = sqlite3_column_int64(st.get(), 0);
  out->own = rollbacks_;
  return true;
}

sqlite3* handleOf(const Database& db) {
  auto* c = dynamic_cast<FileConnection*>(layer::connection(db, true));
  return c ? c->handle() : nullptr;
}

}  // namespace fvdb::file
