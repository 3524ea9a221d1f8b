// The file driver: one connection to an encrypted single-file database (SQLCipher), with the
// scratch "MEMORY" database attached to it, the catalogue inside the file, the AutoInc
// counters in the catalogue and the row and name locks in a lock file beside it. Also the
// embedded in-memory database the layer opens for the scratch tables of the other engines.
#pragma once

#include <QHash>
#include <QString>

#include "platform/db/file/RowLocks.h"
#include "platform/db/driver/Driver.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fvdb::driver {
class Catalogue;
}

namespace fvdb::file {

class FileConnection final : public driver::Connection {
 public:
  FileConnection();
  ~FileConnection() override;

  // Opens the file of the settings (see Database::connect); settings.password then holds the
  // key that opened it.
  void open(driver::Settings& settings, bool createIfMissing);
  // The damaged file of open(): repaired when the settings' request says so, then opened.
  void repairAndOpen(driver::Settings& settings, const QString& key);
  // An in-memory database only, with "mem" attached: the scratch of the engines that do not
  // keep the "MEMORY" tables themselves.
  void openScratchOnly();
  // The drivers' registry's ways in (driver/Drivers.cpp): open, and openScratchOnly.
  static std::unique_ptr<driver::Connection> connect(driver::Settings& settings,
                                                     bool createIfMissing);
  static std::unique_ptr<driver::Connection> connectScratch();
  sqlite3* handle() const { return db_; }
  bool autocommit() const;  // no transaction open on the handle
  // Runs a statement of the engine's own (a transaction command, DDL); errors raise DbError.
  void exec(const char* sql, const QString& context = QString()) const;

  void close() override;
  bool isOpen() const override { return db_ != nullptr; }
  bool isReadOnly() const override { return db_ && readOnly_; }
  QString engineVersion() const override;
  qint64 storageSize() const override;
  void setBusyTimeout(int milliseconds) override;
  QString password() const override { return password_; }
  Connection& scratch() override { return *this; }
  void setTrace(std::function<void(const QString&)> trace) override;

  std::unique_ptr<driver::Cursor> prepare(const portable::syntax::Tree& statement) override;
  void execDdl(const QString& sql, const QString& context) override;

  void begin() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;
  bool beginScope() override;
  void commitScope(bool savepoint) override;
  void abandonScope(bool savepoint) noexcept override;

  bool tryLockRow(const QString& logical, qint64 rid) override;
  void unlockRow(const QString& logical, qint64 rid) override;
  bool tryLockName(const QString& what, bool exclusive) override;
  void unlockName(const QString& what, bool exclusive) override;

  bool hasCatalogue() const override { return hasCatalogue_; }
  void ensureCatalogue() override;
  QString counterColumn() const override { return counterColumnName(); }
  void createPhysical(const QString& physical, bool partitioned, bool memory,
                      const TableDef& def) override;
  void createIndex(const QString& physical, bool partitioned, const TableDef& def,
                   const IndexDef& ix) override;

  QVariant newCounter(const QString& logical) override;
  void dropCounter(const QVariant&) override {}
  qint64 nextAutoInc(const QString& logical) override;
  qint64 autoIncValue(const QString& logical) override;
  void setAutoIncValue(const QString& logical, qint64 value) override;
  void forgetCounter(const QString& logical) override;

  const portable::Dialect& dialect() const override;
  QString changeStamp() override;
  bool catalogueStamp(driver::CatalogueStamp* out) override;

  static QString counterColumnName() { return QStringLiteral("autoinc"); }

 private:
  void configure();  // settings, memory database, catalogue and locks of a new connection
  void setCacheForTransaction(bool inTransaction);
  sqlite3_stmt* cached(const char* sql) const;  // prepared once per connection
  void createIndexIn(const QString& schema, const QString& physical, bool partitioned,
                     const TableDef& def, const IndexDef& ix);
  void writePendingAutoInc();
  qint64 storedAutoInc(const QString& logical);

  sqlite3* db_ = nullptr;
  QString fileName_;
  QString password_;
  bool readOnly_ = false;
  bool hasCatalogue_ = false;
  bool userTxn_ = false;
  quint64 rollbacks_ = 0;  // transactions and savepoints rolled back (catalogueStamp)
  int busyMs_ = 5000;
  LockFile locks_;
  std::function<void(const QString&)> trace_;
  mutable QHash<QByteArray, sqlite3_stmt*> statements_;
  // Inside a transaction of the caller's: the last AutoInc number handed out per logical table
  // (lower-case name). The catalogue row is bumped once, at the first number; the numbers after
  // it are counted here and the last one is written back just before the commit.
  QHash<QString, qint64> pendingAutoInc_;
};

// The file driver's DDL of the catalogue (from driver::catalogueTables).
QStringList catalogueDdl();

// The SQLite handle the "MEMORY" tables of a connected database live on (with an embedded
// engine, the file's own): for tests and benches that look at the file engine itself.
sqlite3* handleOf(const Database& db);

}  // namespace fvdb::file
