// The database engine layer: one connection to an encrypted single-file database
// (SQLCipher), with the logical-table catalogue, per-client tables, transactions and the
// engine errors the system handles. No tax knowledge lives here, and no text from outside
// the program ever becomes part of SQL: names are checked, values are bound.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/db/TableDef.h"

struct sqlite3;

namespace fvdb {

// Engine error codes the system's handlers pick their messages by.
namespace ErrorCode {
constexpr int ModifiedByOther = -4;  // also -5
constexpr int ModifiedByOther2 = -5;
constexpr int DeletedByOther = -6;  // also -7
constexpr int DeletedByOther2 = -7;
constexpr int ValueRefused = -8;  // refused value or duplicate key
constexpr int RecordLocked = -12;
constexpr int TableLocked = -13;
constexpr int General = -1;
}  // namespace ErrorCode

class DbError : public std::runtime_error {
 public:
  DbError(int code, const QString& message);
  int code() const { return code_; }
  QString message() const { return message_; }

 private:
  int code_;
  QString message_;
};

// Bound-parameter statement results for the work query and small look-ups.
using Row = QVector<QVariant>;

class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // --- connection
  void setFileName(const QString& path);
  QString fileName() const;
  void setPassword(const QString& password);  // SQLCipher key; empty = no encryption
  // Called when the key does not open the file: return false to cancel (connect then
  // throws), or true with a new password to try again.
  std::function<bool(QString& password)> onPasswordRequest;
  void setSessionId(const QString& sessionId);  // owner of row locks ("{...}")
  QString sessionId() const;
  // Creates the file when missing (4096-byte pages).
  void connect(bool createIfMissing = true);
  void disconnect();
  bool isConnected() const;
  bool isReadOnly() const;  // the file or its folder cannot be written
  qint64 fileSize() const;

  // --- catalogue (logical names; case-insensitive like the system expects)
  QStringList tableNames() const;  // sorted
  bool tableExists(const QString& name) const;
  // A plain table.
  void createTable(const QString& name, const TableDef& def);
  // The logical table prefix + clientId ("T00A" + "ABC" = "T00AABC"); clientId may be
  // empty (the bare-prefix table). clientId must be 1..8 of [A-Z0-9] or empty: anything
  // else throws DbError(General).
  void createClientTable(const QString& prefix, const QString& clientId, const TableDef& def);
  // A scratch table in the in-memory database "MEMORY" (gone with the connection).
  void createMemoryTable(const QString& name, const TableDef& def);
  void dropTable(const QString& name);
  void emptyTable(const QString& name);
  TableDef tableDef(const QString& name) const;  // columns in order, logical indexes

  // --- transactions: one at a time
  void startTransaction();  // a second start: DbError "Database is already within a transaction"
  void commit();            // none open: nothing happens
  void rollback();          // none open: nothing happens
  bool inTransaction() const;

  // --- SQL with bound parameters. Table names inside SQL are written {TableName}
  // and resolved by the engine to the physical table (and the client partition
  // condition is added to WHERE where the statement has the form the engine
  // supports); parameters are :name or ?.
  int execSql(const QString& sql, const QVariantMap& params = {});
  QVector<Row> select(const QString& sql, const QVariantMap& params = {});
  QVariant selectValue(const QString& sql, const QVariantMap& params = {});

  // --- services for the engine's own datasets (platform/db only)
  // Physical layout: every physical table has `_rid INTEGER PRIMARY KEY` first; a
  // partitioned (per-client) table also has `_part TEXT NOT NULL` (the client id, '' for
  // the bare prefix) right after it; then the logical columns under their own names.
  struct Resolved {
    QString logical;      // as the catalogue spells it
    QString physical;     // quoted-safe physical table name (schema-qualified for MEMORY)
    bool partitioned = false;
    QString partition;    // client id ('' for the bare prefix)
    TableDef def;
  };
  Resolved resolve(const QString& logicalName) const;  // throws DbError when unknown
  qint64 nextAutoInc(const QString& logicalName);       // per logical table, from 1
  // Row locks owned by this connection's session (crash-safe byte-range locks in a lock
  // file beside the database); false when another session holds it.
  bool tryLockRow(const QString& logicalName, qint64 rid);
  void unlockRow(const QString& logicalName, qint64 rid);
  // Exclusive "in use" lock of a whole logical table or of the database.
  bool tryLockExclusive(const QString& what);
  void unlockExclusive(const QString& what);
  [[noreturn]] void raiseSqlite(int rc, const QString& context) const;  // maps to DbError
  sqlite3* handle() const;
  class Impl;
  Impl* impl() const { return d.get(); }

 private:
  std::unique_ptr<Impl> d;
};

}  // namespace fvdb
