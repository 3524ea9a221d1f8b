// The server driver: one session with a PostgreSQL database (libpq), the catalogue and the
// tables in the server's types, the AutoInc counters as sequences, the locks as session-level
// advisory locks, the rows of a run sent ahead; the scratch "MEMORY" tables in the embedded
// in-memory database the layer opens beside the session (its transactions go with the
// server's).
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <memory>

#include "platform/db/driver/Driver.h"
#include "platform/db/server/Session.h"

namespace fvdb::server {

class ServerConnection final : public driver::Connection {
 public:
  ServerConnection();
  ~ServerConnection() override;

  // Connects to the server of the settings (see Database::connect) and sets up an empty
  // database for the program at the first connect.
  void open(driver::Settings& settings);

  void close() override;
  bool isOpen() const override { return conn_ && conn_->isOpen(); }
  bool isReadOnly() const override { return false; }
  QString engineVersion() const override;
  qint64 storageSize() const override;
  void setBusyTimeout(int milliseconds) override;
  bool holdsForeignTables() override;
  void setTrace(std::function<void(const QString&)> trace) override { trace_ = std::move(trace); }

  std::unique_ptr<driver::Cursor> prepare(const portable::syntax::Tree& statement) override;
  void execDdl(const QString& sql, const QString& context) override;

  void begin() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;
  void waitForSentAhead() override;
  bool beginScope() override;
  void commitScope(bool savepoint) override;
  void abandonScope(bool savepoint) noexcept override;
  bool failureEndsTransaction() const override { return true; }

  bool tryLockRow(const QString& logical, qint64 rid) override;
  void unlockRow(const QString& logical, qint64 rid) override;
  bool holdsRowLock(const QString& logical, qint64 rid) const override;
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
  void dropCounter(const QVariant& stored) override;
  qint64 nextAutoInc(const QString& logical) override;
  qint64 autoIncValue(const QString& logical) override;
  void setAutoIncValue(const QString& logical, qint64 value) override;
  void forgetCounter(const QString& logical) override;
  void finishCopiedRowIds() override;

  const portable::Dialect& dialect() const override;
  QString changeStamp() override;

  bool sendsAhead() const override { return true; }
  std::pair<qint64, qint64> takeNumbers(const QString& logical, const QString& physical,
                                        bool autoInc) override;
  void noteSentAhead(const QString& physical, const std::function<QString()>& columns) override;

  static QString counterColumnName() { return QStringLiteral("seq"); }
  // The drivers' registry's ways in (driver/Drivers.cpp): every connection string is the
  // server's (libpq reads it and tells what is wrong with it), and open.
  static bool takes(const QString& connectionString) {
    (void)connectionString;
    return true;
  }
  static std::unique_ptr<driver::Connection> connect(driver::Settings& settings,
                                                     bool createIfMissing);
  // Connects, checks the server is one this program works with, disconnects.
  static ServerCheck check(const QString& connectionString,
                           const std::function<bool(QString&)>& passwordRequest);

 private:
  // Runs DDL as the role that owns what the program creates (ownerRole_), when there is one.
  void ddl(const QString& sql, const QString& context);
  // The layout of the program's objects on the server (recorded in _fv_meta): 1 kept them in
  // public, 2 in the program's schema. A database of a later layout is refused.
  static constexpr int kLayout = 2;
  // Where a _fv_meta is: in the program's schema, and in public (set up by an earlier release,
  // or the mark left there by the move).
  struct MetaAt {
    bool ours = false, earlier = false;
    bool outcomes = false;  // the table of the outcomes of saves, in the program's schema
  };
  static MetaAt metaAt(pg::Conn& conn);
  static int layoutIn(pg::Conn& conn, const QString& meta);
  void setUp();
  void refreshDigitsFunction();
  void createSchema();
  void moveIntoSchema();
  bool movingBusy_ = false;  // the move gave up waiting for another session
  DbError inUse(const DbError& e);
  void analyseAfterCommit() noexcept;
  QString counterSequence(const QString& logical);

  // --- the session's own settings, made again on every new session
  void setUpSession();

  // --- transactions: each one stores a token of its own when it begins (pg::Conn::Told), so
  // that a commit whose answer was lost with the link can be told saved or not once there is
  // a new session, whichever server it is with
  void beginTransaction();
  void commitTransaction(const QString& context);
  // The notice's sentence for what a new session told of a save whose answer was lost.
  static QString toldSentence(const pg::Conn::Told& told);

  // --- the link made again (pg::Conn's reviver): a new session with the settings, the locks
  // taken again, the outcome of a save that was lost on its way; the loss thrown when it
  // cannot be made (or a transaction was open: the caller ends it first, nothing of it kept).
  void revive();
  QString where() const;  // the host and port the session is with
  QString lastWhere_;     // where the session was when the link was last made

  // --- locks: every advisory lock this session holds, by kind and key, with how often it was
  // taken (a lock taken twice needs two unlocks), so that a new session can take them again
  struct HeldLock {
    QString space;  // as the engine names it: "D", 'T' + a table, 'R' + a table (rows)
    qint64 number = 0;
    bool shared = false;
    int count = 0;
  };
  static QString heldKey(const QString& space, qint64 number, bool shared);
  bool lock(const QString& space, qint64 number, bool shared);
  void unlock(const QString& space, qint64 number, bool shared);
  bool tryTake(const QString& space, qint64 number, bool shared) const;
  QStringList takeLocksAgain();  // what could not be taken, in words

  std::unique_ptr<pg::Conn> conn_;
  driver::Settings* settings_ = nullptr;  // the Database's, which outlives this connection
  QString ownerRole_;       // the group role owning the program's objects ('' = the user)
  bool hasCatalogue_ = false;
  bool userTxn_ = false;
  bool ownScope_ = false;  // a write scope's own transaction (not a savepoint) is open
  QByteArray txnToken_;    // the token of the transaction open on the server
  QHash<QString, HeldLock> held_;
  // A reconnect that failed slowly (a host that does not answer) is not tried again at every
  // statement: the program would stand still for the connect timeout each time.
  QElapsedTimer sinceFailedReconnect_;
  qint64 failedReconnectMs_ = 0;
  static constexpr qint64 kSlowReconnectMs = 2000, kPauseAfterSlowMs = 30000;
  std::function<void(const QString&)> trace_;

  // The row id and AutoInc number (0 when the table has none) of a row sent ahead, drawn from
  // blocks of the table's sequences taken in one statement, growing as a run goes on (8 up to
  // 256) and kept to the end of the transaction; what a block has left then is not used. Once
  // half a block is used the next one is asked for in line with the rows sent ahead, so that
  // the run does not wait for it.
  struct NumberBlock {
    QVector<std::pair<qint64, qint64>> numbers;
    int next = 0;
    int size = 4;
    QString ridSequence, autoIncSequence;
    std::shared_ptr<pg::Stmt> ask;  // the statement that takes a block
    int request = 0;                // the next block, asked for ahead (see Conn::answerOf)
  };
  QHash<QString, NumberBlock> numberBlocks_;  // key: lower-case logical name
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
  QHash<QString, SentAhead> rowsSentAhead_;
  static constexpr qint64 kAnalyseAfterRows = 1000;
};

// The server driver's DDL of the catalogue (from driver::catalogueTables).
QStringList catalogueDdl();

}  // namespace fvdb::server
