// The contract between the engine layer (Database, Statement, Table, Query, Dataset) and the
// engines behind it. A driver gives a connection (the session with its transactions, write
// scopes, locks, catalogue storage and counters) and the cursors of its prepared statements;
// the layer above talks to these two classes only and never learns which engine it has. Every
// statement handed to a driver is a parsed statement of the portable form (platform/db/sql):
// an application's resolved by the layer (sql/Resolve.h), the driver's and the layer's own
// parsed once by prepareOwn. The driver compiles the tree for its engine through its dialect
// when it prepares it and refuses what falls outside that form; no driver reads a statement's
// text again.
// For the engine's own files only (platform/db).
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

#include "platform/db/DbError.h"
#include "platform/db/Engine.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/TableDef.h"

namespace fvdb {
struct ServerCheck;
}

namespace fvdb::portable {
class Dialect;
namespace syntax {
struct Tree;
}
}  // namespace fvdb::portable

namespace fvdb::driver {

// One prepared statement with its bound values and the row it stands on. Parameters are
// numbered from 1 in the order they first appear; values bind in the engine's stored forms
// (see Database::execSql).
class Cursor {
 public:
  virtual ~Cursor() = default;

  virtual bool step() = 0;   // true while there is a row; engine errors raise DbError
  virtual void reset() = 0;  // back to before the first row (the bindings stay)
  virtual void run() = 0;    // executes to the end, rows or not
  virtual qint64 changes() const = 0;  // rows the last run changed
  // A statement of the dialect's insertStatement run: the new row's id.
  virtual qint64 runInsert() = 0;

  virtual int paramCount() const = 0;
  // The parameter's own name without its mark ("name", "__q3", "__p0"); empty when it has none.
  virtual QString paramName(int index) const = 0;
  virtual int paramIndex(const QString& ownName) const = 0;  // 0 if none
  virtual void bind(int index, const QVariant& value) = 0;
  virtual void bindInt64(int index, qint64 value) = 0;
  virtual void bindDouble(int index, double value) = 0;
  virtual void bindText(int index, QByteArrayView utf8) = 0;
  virtual void bindNull(int index) = 0;
  virtual void clearBindings() = 0;

  virtual int columnCount() = 0;
  virtual QString columnName(int i) = 0;
  virtual bool columnOrigin(int i, QString* table, QString* column) = 0;
  virtual bool isNull(int i) const = 0;
  virtual QVariant value(int i) const = 0;
  virtual qint64 int64(int i) const = 0;
  virtual double real(int i) const = 0;
  virtual QByteArrayView text(int i) const = 0;  // UTF-8, valid until the next step
  // Reads without a QVariant for walks over many rows: false (nothing read) when the column
  // is not of that kind in this row.
  virtual bool readInteger(int i, qint64* out, bool* isNull) const = 0;
  virtual bool readUtf8(int i, QByteArrayView* out, bool* isNull) const = 0;
  // Overwrites a value of the same type that no one else holds, in place; false otherwise.
  virtual bool readInPlace(int i, QVariant& v) const = 0;

  // A statement that walks a whole table: its rows may be read a page at a time.
  virtual void setPaged(bool paged) { (void)paged; }
  // Sends the statement with its values without waiting for the answer (see
  // Connection::sendsAhead); tag is what a refusal reports (DbError::sentAheadRow).
  virtual void sendAhead(qint64 tag);

  // What the errors the statement raises name as the work they interrupted ("reading a table").
  void setContext(const QString& context) { context_ = context; }

 protected:
  QString context_;
};

// What a connection needs to be opened (Database's settings): the embedded engine's file and
// key, or any server engine's connection string (which also picks the driver) and password.
struct Settings {
  QString fileName;
  QString password;
  QString server;
  QString serverPassword;  // the password the server took this run (kept in memory only)
  bool readOnly = false;
  int busyMs = 5000;
  std::function<bool(QString&)> passwordRequest;        // the file's key did not fit
  std::function<bool(QString&)> serverPasswordRequest;  // the server asks for a password
  std::function<void(const QString&)> connectionRestored;  // see Database::onConnectionRestored
  std::function<bool()> repairRequest;  // the file is damaged: repair it? (Database::onNeedRepair)
  std::function<void()> repaired;       // it has been repaired (Database::onAfterRepair)
};

// What the catalogue's kept look-ups are checked against (Connection::catalogueStamp).
struct CatalogueStamp {
  qint64 others = -1;  // moves on when another session commits
  quint64 own = 0;     // moves on when this session rolls back (a transaction or a savepoint)
  bool operator==(const CatalogueStamp&) const = default;
};

// The order a logical index gives, and a logical table resolved: see LayerAccess.h.
using IndexKey = layer::IndexKey;
using Resolved = layer::Resolved;

// One session with an engine. Used from one thread.
class Connection {
 public:
  virtual ~Connection() = default;

  // --- session
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual bool isReadOnly() const = 0;
  // A number of this session's, never given to another (a table's cached statements belong
  // to the session they were prepared in).
  quint64 identity() const { return identity_; }
  virtual QString engineVersion() const = 0;
  virtual qint64 storageSize() const = 0;
  virtual void setBusyTimeout(int milliseconds) = 0;
  virtual QString password() const { return QString(); }  // the key that opened it
  // The embedded in-memory database the "MEMORY" tables live in (attached as "mem"): this
  // connection itself where the engine keeps them (the embedded one overrides this), else one
  // the layer opens beside it through the drivers' registry at the first use (openScratch).
  virtual Connection& scratch();
  // Tables of anything but the engine's own catalogue in the database (a copy's target).
  virtual bool holdsForeignTables() { return false; }
  // Every statement the session starts, as the engine runs it (tests).
  virtual void setTrace(std::function<void(const QString&)> trace) = 0;

  // --- statements (the portable form; see platform/db/sql). The tree's `known` holds the
  // names of the tables' columns and aliases, which the engine quotes as spelled.
  virtual std::unique_ptr<Cursor> prepare(const portable::syntax::Tree& statement) = 0;
  // A statement of the driver's or the layer's own (Origin::Driver), parsed once and prepared.
  std::unique_ptr<Cursor> prepareOwn(const QString& portable);
  // A statement of the engine's own run once (DDL of the catalogue, the scratch tables).
  virtual void execDdl(const QString& sql, const QString& context) = 0;

  // --- transactions: the caller's one transaction
  virtual void begin() = 0;  // already in one: DbError
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual bool inTransaction() const = 0;
  virtual void waitForSentAhead() {}
  // A write scope (WriteScope): its own transaction when none is open (taking the write
  // lock at once), a savepoint inside one. Returns whether it is a savepoint.
  virtual bool beginScope() = 0;
  virtual void commitScope(bool savepoint) = 0;
  virtual void abandonScope(bool savepoint) noexcept = 0;
  // Whether a statement that fails ends the whole transaction it is in (the rows of a table
  // then write under a scope of their own inside the caller's transaction).
  virtual bool failureEndsTransaction() const { return false; }

  // --- locks: rows, and names ("" = the database; else a table's logical name)
  virtual bool tryLockRow(const QString& logical, qint64 rid) = 0;
  virtual void unlockRow(const QString& logical, qint64 rid) = 0;
  // Whether a row lock this session took is still its own (see Database::holdsRowLock).
  virtual bool holdsRowLock(const QString& logical, qint64 rid) const {
    (void)logical;
    (void)rid;
    return true;
  }
  virtual bool tryLockName(const QString& what, bool exclusive) = 0;
  virtual void unlockName(const QString& what, bool exclusive) = 0;

  // --- catalogue storage (the tables defined in driver/Catalogue.h)
  virtual bool hasCatalogue() const = 0;
  // The name of the catalogue's counter column in this engine's layout.
  virtual QString counterColumn() const = 0;
  virtual void ensureCatalogue() = 0;
  // A stamp that stays the same while no other session committed and this one rolled nothing
  // back, so that the tables the catalogue found may be kept (the catalogue's own writes drop
  // them). False where the engine has no such signal that costs nothing and arrives before
  // another session's next statement: nothing is kept then.
  virtual bool catalogueStamp(CatalogueStamp* out) {
    (void)out;
    return false;
  }
  // A physical table of `def` (plus `_rid`, and `_part` when partitioned) with its indexes,
  // in the scratch database when memory.
  virtual void createPhysical(const QString& physical, bool partitioned, bool memory,
                              const TableDef& def) = 0;
  virtual void createIndex(const QString& physical, bool partitioned, const TableDef& def,
                           const IndexDef& ix) = 0;

  // --- counters: AutoInc numbers per logical table, kept in the catalogue row's counter
  // column (Catalogue: counterColumn)
  virtual QVariant newCounter(const QString& logical) = 0;  // the counter column's first value
  virtual void dropCounter(const QVariant& stored) = 0;
  virtual qint64 nextAutoInc(const QString& logical) = 0;
  virtual qint64 autoIncValue(const QString& logical) = 0;
  virtual void setAutoIncValue(const QString& logical, qint64 value) = 0;
  virtual void forgetCounter(const QString& logical) = 0;  // a table dropped or made anew
  virtual void finishCopiedRowIds() {}

  // --- the forms of a table's statements (Table): the engine's dialect of the portable form
  // (its insert that gives the new row's id, its row-id span term); every other statement is
  // written in the portable form and compiled through the dialect.
  virtual const portable::Dialect& dialect() const = 0;
  // A stamp that changes whenever what this session reads of the stored tables may have
  // changed (its own writes, another session's transaction).
  virtual QString changeStamp() = 0;

  // --- rows sent ahead (an import inside the caller's transaction)
  virtual bool sendsAhead() const { return false; }
  // The row id and AutoInc number (0 without one) of a row sent ahead.
  virtual std::pair<qint64, qint64> takeNumbers(const QString& logical, const QString& physical,
                                                bool autoInc);
  // A row sent ahead into `physical`; `columns` gives the columns whose statistics to take.
  virtual void noteSentAhead(const QString& physical, const std::function<QString()>& columns) {
    (void)physical;
    (void)columns;
  }

 protected:
  Connection();
  // The scratch connection opened beside this one (null until scratch() opened it): an engine
  // whose transactions carry the scratch tables' changes along begins, commits and rolls it
  // back with its own; closeScratch drops it with its tables.
  Connection* scratchBeside() const { return scratch_.get(); }
  void closeScratch() { scratch_.reset(); }

 private:
  quint64 identity_;
  std::unique_ptr<Connection> scratch_;
};

// --- the drivers' registry (driver/Drivers.cpp): one entry a driver
struct Entry {
  // Embedded: keeps an installation's data in the file named (Settings::fileName); Server: on
  // a server named by a connection string (Settings::server).
  Engine engine;
  // A server engine: whether the connection string is one of its own. The entries are asked in
  // order, so the last server engine may take every string.
  bool (*takes)(const QString& connectionString);
  std::unique_ptr<Connection> (*open)(Settings& settings, bool createIfMissing);
  // A server engine: connects, checks the server is one the program works with, disconnects.
  ServerCheck (*check)(const QString& connectionString,
                       const std::function<bool(QString&)>& passwordRequest);
  // The embedded engine: an in-memory database with "mem" attached, the scratch of the others.
  std::unique_ptr<Connection> (*openScratch)();
};

// Opens a connection to the engine of the installation: the embedded one, or the server engine
// that takes settings.server.
std::unique_ptr<Connection> open(Engine engine, Settings& settings, bool createIfMissing);
// The scratch database of an engine that does not keep the "MEMORY" tables itself.
std::unique_ptr<Connection> openScratch();
// Connects to a server, checks it, disconnects (Database::checkServer).
ServerCheck checkServer(const QString& connectionString,
                        const std::function<bool(QString&)>& passwordRequest);

// Binds a statement's parameters from a caller's values (Database::execSql's rules) and the
// engine's own (internal); a parameter without a value throws unless !requireAll.
void bindAll(Cursor& cursor, const QVariantMap& params, const QVariantMap& internal,
             bool requireAll);

// A text of plain ASCII written over the QString a value holds, when that string is its own
// and long enough (a pass reads the same fields row after row).
bool textInPlace(const unsigned char* p, int n, QVariant& v);

}  // namespace fvdb::driver
