// The database engine layer: one connection to an encrypted single-file database (the
// default) or to a database server, through the driver of its engine (platform/db/driver),
// with the logical-table catalogue, per-client tables, transactions and the engine errors the
// system handles, the same on every engine. No tax knowledge lives here, and no text from
// outside the program ever becomes part of SQL: names are checked, values are bound.
#pragma once

#include <QDate>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/db/DbError.h"
#include "platform/db/Engine.h"
#include "platform/db/TableDef.h"

namespace fvdb {

namespace driver {
class Cursor;
}  // namespace driver
namespace layer {
struct Access;
}  // namespace layer

// --- Stored forms of values. Statements take and give values in these forms; the
// datasets convert at the field.
// Currency: int64 ten-thousandths, rounded half away from zero (Currency::fromDouble);
// an amount beyond the range throws DbError(ValueRefused).
qint64 currencyToStored(double amount);
double currencyFromStored(qint64 stored);
// Date/DateTime: day number since 1899-12-30; the time of day is the fraction (for days
// before 1899-12-30 the number is negative and the fraction still counts forward, as the
// original date type did). 0 is 1899-12-30, a real date; null stays null.
double dateToStored(const QDate& date);
double dateTimeToStored(const QDateTime& dateTime);
QDate dateFromStored(double dayNumber);
QDateTime dateTimeFromStored(double dayNumber);

// Bound-parameter statement results for the work query and small look-ups.
using Row = QVector<QVariant>;

class Database;

// What Database::checkServer found (ServerCheck.h).
struct ServerCheck;

// A prepared statement with its parameters bound (see Database::prepare). Values come
// back as qlonglong (INTEGER), double (REAL), QString (TEXT), QByteArray (BLOB) or a null
// QVariant. Move-only; finalized when destroyed. The same on both engines.
class Statement {
 public:
  Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  bool step();   // true while there is a row; engine errors raise DbError
  void reset();  // back to before the first row (releases the read lock)
  // Reset and bind new values (same rules as Database::execSql), to run a prepared
  // statement again: bulk inserts, repeated look-ups.
  void rebind(const QVariantMap& params);
  int columnCount() const;
  QString columnName(int i) const;
  QVariant value(int i) const;
  Row row() const;

  // Reads of the current row without a QVariant, for walks over many rows. A null reads
  // as 0 / empty. columnText gives the text's UTF-8 bytes, valid until the next step or
  // reset.
  bool isNull(int i) const;
  qint64 columnInt64(int i) const;
  double columnDouble(int i) const;
  QByteArrayView columnText(int i) const;
  // Binding by position (1-based, in the order the parameters first appear; a named
  // parameter has one position however often it appears), after reset().
  int parameterCount() const;
  // The position of a parameter as the statement was written (":name", "?3"); 0 if none.
  int parameterIndex(const QString& name) const;
  void bind(int index, const QVariant& value);
  void bindInt64(int index, qint64 value);
  void bindDouble(int index, double value);
  void bindText(int index, QByteArrayView utf8);
  void bindNull(int index);
  void clearBindings();
  // Runs a statement that returns no rows and gives the rows it changed.
  qint64 run();
  // The stored table (physical name, unquoted) and column a result column is read from,
  // when it is read straight from one.
  bool columnOrigin(int i, QString* table, QString* column) const;

 private:
  friend class Database;
  friend struct layer::Access;
  Statement(std::unique_ptr<driver::Cursor> cursor, const QVariantMap& internal);
  std::unique_ptr<driver::Cursor> cursor_;  // the driver's statement
  QVariantMap internal_;                    // the engine's own parameters (client partition)
};

// One connection; used from one thread (the GUI thread).
class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // --- engine (set before connect; Embedded by default)
  void setEngine(Engine engine);
  Engine engine() const;
  // A connection string (host, port, dbname, user, sslmode); a password in it is
  // refused by connect, since passwords never go into ADS.INI.
  void setServer(const QString& connectionString);
  QString server() const;
  // Called when the server asks for a password that the client's own ways (a password
  // file, peer, GSSAPI) did not give: return false to cancel, or true with the password. The caller
  // keeps it for the run; the engine keeps it only in memory.
  std::function<bool(QString& password)> onServerPasswordRequest;
  // Called once the link to the server, lost under a command, has been made again by the
  // engine itself (at the next statement no transaction was open for): `report` is what the
  // user is told, in sentences (what could not be kept, if anything). The engine reconnects to
  // the same settings, so with a list of hosts it lands on whichever takes writes; the session
  // takes its locks again. Set before connect; called in the middle of a statement, so the
  // receiver only notes it (a box is shown once the command is done).
  std::function<void(const QString& report)> onConnectionRestored;
  // Connects to the server named, checks it is one this program works with, and
  // disconnects. Never throws.
  static ServerCheck checkServer(const QString& connectionString,
                                 const std::function<bool(QString& password)>& passwordRequest);

  // --- connection
  void setFileName(const QString& path);
  QString fileName() const;
  void setPassword(const QString& password);  // the file's key; empty = no encryption
  QString password() const;
  // Called when the key does not open the file: return false to cancel (connect then
  // throws), or true with a new password to try again.
  std::function<bool(QString& password)> onPasswordRequest;
  // The file engine finds the file damaged as it opens it (its pages and indexes checked when
  // this is set): true has it rebuilt with every row that can still be read (the damaged file
  // kept beside it as ".damaged"), after which onAfterRepair is told; false, or a repair that
  // cannot be done, makes connect throw. Unset, the file is not checked. A database server
  // keeps its own files whole; neither is called there.
  std::function<bool()> onNeedRepair;
  std::function<void()> onAfterRepair;
  void setSessionId(const QString& sessionId);  // owner of row locks ("{...}")
  QString sessionId() const;
  // Open the file read-only on purpose (the forms database); set before connect.
  void setReadOnly(bool readOnly);
  // How long a statement waits for another session's lock before it raises
  // TableLocked (-13). Default 5000 ms.
  void setBusyTimeout(int milliseconds);
  int busyTimeout() const;
  // Creates the file when missing (4096-byte pages). Rollback journal (never WAL), the
  // busy timeout and a page cache of up to 512 MB. A connected database is disconnected first.
  void connect(bool createIfMissing = true);
  void disconnect();  // rolls back an open transaction, releases every lock
  bool isConnected() const;
  bool isReadOnly() const;  // opened read-only, or the file or its folder cannot be written
  qint64 fileSize() const;
  QString engineVersion() const;  // the engine's name and version, as it reports them

  // --- catalogue (logical names; case-insensitive like the system expects)
  // Names of a plain table: ^[A-Za-z_][A-Za-z0-9_]{0,63}$, not beginning with "_fv" or
  // the file engine's own prefix (reserved). A prefix is 4 of [A-Z0-9]; a client id 1..8 of [A-Z0-9]
  // or empty. A memory table name may also begin with a digit ("12345678C").
  static bool isValidTableName(const QString& name);
  static bool isValidPrefix(const QString& prefix);
  static bool isValidClientId(const QString& clientId);

  QStringList tableNames() const;        // tables of the database file, sorted, no memory tables
  QStringList memoryTableNames() const;  // tables of "MEMORY", sorted
  bool tableExists(const QString& name) const;  // file or memory tables; false for bad names
  // A plain table. Throws when the name is taken or invalid, or the definition is faulty
  // (unknown or duplicate column, index on an unknown column, two primary indexes).
  void createTable(const QString& name, const TableDef& def);
  // The logical table prefix + clientId ("T00A" + "ABC" = "T00AABC"); clientId may be
  // empty (the bare-prefix table). clientId must be 1..8 of [A-Z0-9] or empty: anything
  // else throws DbError(General). All tables of one prefix share one physical table, so
  // they must share one definition (a different one throws).
  void createClientTable(const QString& prefix, const QString& clientId, const TableDef& def);
  // A scratch table in the in-memory database "MEMORY" (gone with the connection, seen
  // by this connection only).
  void createMemoryTable(const QString& name, const TableDef& def);
  // Removes the table (a client table: its rows and its catalogue entry).
  void dropTable(const QString& name);
  // Deletes every row. The AutoInc counter is kept, as the original engine did: numbers
  // are never handed out twice for one logical table (drop and create starts at 1 again).
  void emptyTable(const QString& name);
  TableDef tableDef(const QString& name) const;  // columns in order, logical indexes

  // --- transactions: one at a time
  // The write lock is taken at the start (waiting up to the busy timeout, then
  // TableLocked), so two sessions never deadlock on upgrading a read.
  void startTransaction();  // a second start: DbError "Database is already within a transaction"
  // None open: nothing happens; one the engine rolled back by itself after an error
  // (disk full, I/O) raises DbError once, so the caller does not take it as saved.
  void commit();
  void rollback();          // none open: nothing happens
  bool inTransaction() const;
  // Waits for the server's answers to the rows a run sent ahead (Table::
  // setInsertsPlacedAsWritten): a refused one throws its DbError here. Nothing to wait for on
  // the file; commit() waits as well.
  void waitForSentAhead();

  // --- SQL with bound parameters: the statement language, with {TableName} names and
  // :name / ? / ?N parameters, described once in docs/architecture.md ("The statement
  // language"). A statement outside it is refused (DbError(General)) on every engine alike;
  // a missing value throws. AutoInc columns are not assigned by SQL inserts.
  int execSql(const QString& sql, const QVariantMap& params = {});  // rows changed
  QVector<Row> select(const QString& sql, const QVariantMap& params = {});
  QVariant selectValue(const QString& sql, const QVariantMap& params = {});  // first cell
  // The same statement, read once, prepared, for cursors over query results and statements run
  // many times: the values given are bound, the others stay null until rebind().
  Statement prepare(const QString& sql, const QVariantMap& params = {}) const;

  // --- services for the engine's own datasets (the rest is platform/db/LayerAccess.h)
  qint64 nextAutoInc(const QString& logicalName);  // per logical table, from 1
  // The last AutoInc number handed out for a stored table (0: none yet), and setting it (a
  // copy of the database takes its counters along).
  qint64 autoIncValue(const QString& logicalName);
  void setAutoIncValue(const QString& logicalName, qint64 value);
  // After rows were stored with their own row ids (a copy): new rows take ids after them.
  void finishCopiedRowIds();
  // Row locks owned by this connection (crash-safe byte-range locks in "<file>.lck"
  // beside the database); false when another session holds it. Counted: a row locked
  // twice by this connection needs two unlocks.
  bool tryLockRow(const QString& logicalName, qint64 rid);
  void unlockRow(const QString& logicalName, qint64 rid);
  // Whether this connection still holds the row's lock: a lock taken before the link to a
  // server was lost is gone when another session took it meanwhile.
  bool holdsRowLock(const QString& logicalName, qint64 rid) const;
  // "In use" locks of a whole logical table (or of the database: empty name). A shared
  // lock is what an opened table holds; an exclusive one fails while another session
  // holds either kind, and a shared one fails while another holds the exclusive one.
  // Every connection holds the database's shared lock while connected.
  bool tryLockExclusive(const QString& what);
  void unlockExclusive(const QString& what);
  bool tryLockShared(const QString& what);
  void unlockShared(const QString& what);

 private:
  friend struct layer::Access;
  class Impl;
  Statement prepareBound(const QString& sql, const QVariantMap& params, bool requireAll) const;
  std::unique_ptr<Impl> d;
};

// Writes outside a user transaction without the read-then-write deadlock: when no
// transaction is open it starts one that takes the write lock at once (a busy lock raises
// TableLocked), inside one it uses a savepoint. commit() makes the work stay; leaving the scope without it
// undoes the work of the scope only.
class WriteScope {
 public:
  explicit WriteScope(Database& db);
  ~WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;
  void commit();

 private:
  Database& db_;
  bool savepoint_ = false;
  bool done_ = false;
};

}  // namespace fvdb
