// Internal state of one engine connection: the SQLite handle, the lock file, the
// in-process catalogue of the memory tables and the cached statements of the catalogue.
// For the engine's own files only (platform/db).
#pragma once

#include <QHash>
#include <QMap>
#include <QString>

#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Pg.h"
#include "platform/db/RowLocks.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fvdb {

class Database::Impl {
 public:
  explicit Impl(Database* owner) : q(owner) {}
  ~Impl();

  // Connection
  void open(bool createIfMissing);
  void configure();  // settings, memory database, catalogue and locks of a new connection
  void close();
  void exec(const char* sql, const QString& context = QString()) const;
  sqlite3_stmt* cached(const char* sql) const;  // prepared once per connection, reset by caller
  void requireConnected() const;

  // Catalogue of the database file (physical tables and logical names)
  bool catalogExists() const { return hasCatalog; }
  void ensureCatalog();
  bool findLogical(const QString& name, Resolved* out) const;
  TableDef parsedDef(const QString& text) const;
  void createPhysical(const QString& physical, const QString& schema, bool partitioned,
                      const TableDef& def);
  // One index of `def` on its physical table, and the physical name it takes.
  void createIndex(const QString& physical, const QString& schema, bool partitioned,
                   const TableDef& def, const IndexDef& ix);
  static QString indexName(const QString& physical, const QString& logical);

  struct MemTable {
    QString name;
    TableDef def;
    qint64 autoinc = 0;
  };
  const MemTable* findMemory(const QString& name) const;
  void writePendingAutoInc();  // see pendingAutoInc

  // --- the database server (Engine::Server); `db` then holds the memory tables only
  bool isServer() const { return pg != nullptr; }
  void openServer();
  void openMemoryOnly();  // the in-memory SQLite beside the server connection
  void ensureServerCatalog();
  bool findServerLogical(const QString& name, Resolved* out) const;
  QStringList serverTableNames() const;
  void createServerPhysical(const QString& physical, bool partitioned, const TableDef& def);
  void createServerIndex(const QString& physical, bool partitioned, const TableDef& def,
                         const IndexDef& ix);
  // Runs DDL as the role that owns what the program creates (ownerRole), when there is one.
  void serverDdl(const QString& sql, const QString& context);
  void createServerTable(const QString& logical, const QString& kind, const QString& prefix,
                         const QString& clientId, const QString& physical, const TableDef& def);
  void dropServerTable(const Resolved& r);
  qint64 nextServerAutoInc(const QString& logical);
  // The server's current snapshot as text: it changes whenever a transaction that wrote
  // anything ends, in any session.
  QString serverSnapshot();
  // The row id and AutoInc number (0 when the table has none) of a row sent ahead, drawn from
  // blocks of the table's sequences taken in one statement, growing as a run goes on (8 up to
  // 256) and kept to the end of the transaction; what a block has left then is not used. Once
  // half a block is used the next one is asked for in line with the rows sent ahead, so that
  // the run does not wait for it.
  std::pair<qint64, qint64> takeServerNumbers(const QString& logical, const QString& physical,
                                              bool autoInc);
  struct NumberBlock {
    QVector<std::pair<qint64, qint64>> numbers;
    int next = 0;
    int size = 4;
    QString ridSequence, autoIncSequence;
    std::shared_ptr<pg::Stmt> ask;  // the statement that takes a block
    int request = 0;                // the next block, asked for ahead (see Conn::answerOf)
  };
  QHash<QString, NumberBlock> numberBlocks;  // key: lower-case logical name
  // The rows sent ahead in the transaction, by physical table: a table that took many is
  // analysed after the commit, so that the server plans its next statements on what it now
  // holds (an imported table would otherwise be planned as nearly empty until the server's
  // own background analysis comes round, and its walks sorted in full at every page). Only
  // the client column and the primary key's are analysed (the size of the table is taken
  // anyway): a tenth of the time of every column, and what the walks' plans turn on.
  struct SentAhead {
    qint64 rows = 0;
    QString columns;  // the columns the statistics are taken of: "(a, b)"
  };
  QHash<QString, SentAhead> rowsSentAhead;
  static constexpr qint64 kAnalyseAfterRows = 1000;
  void analyseAfterCommit() noexcept;
  // Advisory lock calls: the lock's two keys from a name and a number.
  bool serverLock(const char* fn, const QString& space, qint64 number) const;
  void serverUnlock(const char* fn, const QString& space, qint64 number) const;

  std::unique_ptr<pg::Conn> pg;
  QString serverPassword;  // the password given for this run, in memory only
  QString ownerRole;       // the group role owning the program's objects ('' = the user)

  Database* q;
  Engine engine = Engine::Embedded;
  QString server;
  QString fileName;
  QString password;
  QString sessionId;
  bool wantReadOnly = false;
  bool readOnly = false;
  bool hasCatalog = false;
  int busyMs = 5000;
  sqlite3* db = nullptr;
  bool userTxn = false;
  LockFile locks;
  QMap<QString, MemTable> memory;  // key: lower-case name
  // Inside a transaction of the caller's: the last AutoInc number handed out per logical table
  // (lower-case name). The catalogue row is bumped once, at the first number; the numbers after
  // it are counted here and the last one is written back just before the commit.
  QHash<QString, qint64> pendingAutoInc;
  mutable QHash<QByteArray, sqlite3_stmt*> statements;
  mutable QHash<QString, TableDef> defs;  // stored text -> parsed definition
};

// A cached statement in use: reset and cleared of bindings when the scope ends, so no
// read lock outlives the call.
class CachedUse {
 public:
  CachedUse(const Database::Impl* d, const char* sql) : stmt_(d->cached(sql)) {}
  ~CachedUse();
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace fvdb
