// The server driver's connection: the session and its settings, transactions and write
// scopes, and the forms of a table's statements on the server.
#include "platform/db/server/ServerConnection.h"

#include <libpq-fe.h>

#include <cstring>

#include "platform/db/Sql.h"
#include "platform/db/server/Schema.h"
#include "platform/db/sql/Portable.h"

namespace fvdb::server {

namespace server_connection_detail {
[[noreturn]] void fail(const QString& message) { throw DbError(ErrorCode::General, message); }
}  // namespace server_connection_detail

using namespace server_connection_detail;

ServerConnection::ServerConnection() = default;
ServerConnection::~ServerConnection() { close(); }

void ServerConnection::open(driver::Settings& s) {
  close();
  scratch_.openScratchOnly();
  conn_ = std::make_unique<pg::Conn>();
  const pg::ConnectFailure f = conn_->open(s.server, s.serverPassword, s.serverPasswordRequest);
  if (f.kind != pg::ConnectFailure::None) {
    close();
    throw DbError(ErrorCode::General, f.message);
  }
  try {
    conn_->exec(QStringLiteral("SET lock_timeout = %1").arg(s.busyMs));
    // The group role that owns the database owns what the program creates, so that every
    // member works with it; without one, the user's own role does.
    const QVector<Row> owner = conn_->query(QStringLiteral(
        "SELECT pg_get_userbyid(d.datdba), pg_has_role(current_user, d.datdba, 'MEMBER'), "
        "d.datdba = (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = current_user) "
        "FROM pg_catalog.pg_database d WHERE d.datname = current_database()"));
    ownerRole_.clear();
    if (!owner.isEmpty() && owner[0].value(1).toLongLong() && !owner[0].value(2).toLongLong())
      ownerRole_ = owner[0].value(0).toString();
    ensureCatalogue();
    if (!lock("pg_try_advisory_lock_shared", QStringLiteral("D"), 0)) {
      close();
      throw DbError(ErrorCode::TableLocked,
                    QStringLiteral("The database is in exclusive use by another session"));
    }
  } catch (...) {
    close();
    throw;
  }
}

void ServerConnection::close() {
  numberBlocks_.clear();  // (their statements belong to the connection)
  rowsSentAhead_.clear();
  scratch_.close();
  if (conn_) conn_->close();  // the server ends the session: its locks go with it
  conn_.reset();
  userTxn_ = false;
  hasCatalogue_ = false;
}

QString ServerConnection::engineVersion() const {
  return QStringLiteral("PostgreSQL %1 (libpq %2)")
      .arg(QString::fromUtf8(PQparameterStatus(conn_->handle(), "server_version")))
      .arg(PQlibVersion());
}

qint64 ServerConnection::storageSize() const {
  const QVector<Row> r =
      conn_->query(QStringLiteral("SELECT pg_database_size(current_database())"));
  return r.value(0).value(0).toLongLong();
}

void ServerConnection::setBusyTimeout(int milliseconds) {
  if (isOpen()) conn_->exec(QStringLiteral("SET lock_timeout = %1").arg(milliseconds));
}

// A database to copy into holds nothing but the engine's own catalogue.
bool ServerConnection::holdsForeignTables() {
  const QVector<Row> other = conn_->query(
      QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = '%1' AND "
                     "tablename NOT LIKE '\\_fv%' ESCAPE '\\'")
          .arg(QLatin1StringView(kSchema)));
  return !other.isEmpty() && !other.first().isEmpty() && other.first().first().toLongLong() > 0;
}

ServerCheck ServerConnection::check(const QString& connectionString,
                                    const std::function<bool(QString&)>& passwordRequest) {
  ServerCheck out;
  pg::Conn conn;
  QString password;
  const pg::ConnectFailure f = conn.open(connectionString, password, passwordRequest);
  if (f.kind != pg::ConnectFailure::None) {
    out.message = f.message;
    return out;
  }
  try {
    const QVector<Row> v = conn.query(
        QStringLiteral("SELECT current_setting('server_version'), current_user, "
                       "current_setting('server_encoding'), (SELECT COUNT(*) FROM "
                       "pg_catalog.pg_tables WHERE schemaname = '%1' AND tablename LIKE '\\_fv%' "
                       "ESCAPE '\\'), (SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname "
                       "= 'public' AND tablename LIKE '\\_fv%' ESCAPE '\\')")
            .arg(QLatin1StringView(kSchema)));
    out.version = v.value(0).value(0).toString();
    out.role = v.value(0).value(1).toString();
    out.encoding = v.value(0).value(2).toString();
    out.programTables = int(v.value(0).value(3).toLongLong());
    out.encrypted = PQsslInUse(conn.handle()) != 0;
    out.host = QString::fromUtf8(PQhost(conn.handle()));
    out.port = QString::fromUtf8(PQport(conn.handle()));
    if (PQconninfoOption* in = PQconninfo(conn.handle())) {
      for (const PQconninfoOption* o = in; o->keyword; ++o)
        if (std::strcmp(o->keyword, "sslmode") == 0 && o->val)
          out.sslMode = QString::fromUtf8(o->val);
      PQconninfoFree(in);
    }
    // A database a later release set up is refused as connect refuses it; the tables of one
    // an earlier release set up (in public, moved at the first connect) are the program's.
    const MetaAt at = metaAt(conn);
    const int layout = at.ours      ? layoutIn(conn, inSchema(QStringLiteral("_fv_meta")))
                       : at.earlier ? layoutIn(conn, QStringLiteral("public._fv_meta"))
                                    : 0;
    if (layout > kLayout) {
      out.message = QStringLiteral(
          "The database on the server was set up by a later release of this program; update "
          "the program to use it.");
      return out;
    }
    if (!at.ours && layout == 1) out.programTables = int(v.value(0).value(4).toLongLong());
  } catch (const DbError& e) {
    out.message = e.message();
    return out;
  }
  out.ok = true;
  out.message = QStringLiteral("The database server is ready (PostgreSQL %1).").arg(out.version);
  return out;
}

// --- statements

std::unique_ptr<driver::Cursor> ServerConnection::prepare(const QString& portableSql,
                                                          const QHash<QString, QString>& known,
                                                          const QSet<QString>& flags) {
  if (!isOpen()) fail(QStringLiteral("The database is not connected"));
  portable::Compiled c = portable::compileForServer(portableSql, known, flags);
  if (trace_) trace_(QString::fromUtf8(c.text));
  return std::make_unique<pg::Stmt>(conn_.get(), std::move(c.text), c.names);
}

void ServerConnection::execDdl(const QString& sql, const QString& context) { ddl(sql, context); }

// --- transactions: the scratch database's beside the server's

void ServerConnection::begin() {
  if (!isOpen()) fail(QStringLiteral("The database is not connected"));
  if (inTransaction() || conn_->inTransaction())
    fail(QStringLiteral("Database is already within a transaction"));
  rowsSentAhead_.clear();
  conn_->exec(QStringLiteral("BEGIN"), QStringLiteral("starting a transaction"));
  if (scratch_.autocommit()) scratch_.exec("BEGIN", QStringLiteral("starting a transaction"));
  userTxn_ = true;
}

void ServerConnection::commit() {
  if (!userTxn_) return;
  const auto scratchRollback = [this] {
    if (!scratch_.autocommit()) scratch_.abandonScope(false);
  };
  userTxn_ = false;
  numberBlocks_.clear();
  conn_->dropAnswers();
  // The rows sent ahead are answered first: a refused one ends the transaction.
  try {
    conn_->settle();
  } catch (...) {
    conn_->noteWrite();
    PQclear(PQexec(conn_->handle(), "ROLLBACK"));
    scratchRollback();
    throw;
  }
  // A statement that failed inside the transaction ended it on the server: nothing is kept.
  const bool lost = PQtransactionStatus(conn_->handle()) == PQTRANS_INERROR;
  if (!conn_->inTransaction()) {
    scratchRollback();
    fail(QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
  }
  if (lost) {
    conn_->noteWrite();
    PQclear(PQexec(conn_->handle(), "ROLLBACK"));
    scratchRollback();
    fail(QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
  }
  try {
    conn_->exec(QStringLiteral("COMMIT"), QStringLiteral("committing"));
  } catch (...) {
    scratchRollback();
    throw;
  }
  if (!scratch_.autocommit()) scratch_.exec("COMMIT", QStringLiteral("committing"));
  analyseAfterCommit();
}

void ServerConnection::rollback() {
  numberBlocks_.clear();
  rowsSentAhead_.clear();
  if (!conn_) return;
  conn_->dropAnswers();
  const bool open = userTxn_;
  userTxn_ = false;
  if (!open) return;
  if (!scratch_.autocommit()) scratch_.abandonScope(false);
  if (conn_->inTransaction())
    conn_->exec(QStringLiteral("ROLLBACK"), QStringLiteral("rolling back"));
}

bool ServerConnection::inTransaction() const {
  return userTxn_ && conn_ && conn_->inTransaction();
}

void ServerConnection::waitForSentAhead() {
  if (conn_) conn_->settle();
}

bool ServerConnection::beginScope() {
  if (!isOpen()) fail(QStringLiteral("The database is not connected"));
  const bool savepoint = conn_->inTransaction();
  conn_->exec(savepoint ? QStringLiteral("SAVEPOINT fv_write") : QStringLiteral("BEGIN"),
              QStringLiteral("writing"));
  return savepoint;
}

void ServerConnection::commitScope(bool savepoint) {
  conn_->exec(savepoint ? QStringLiteral("RELEASE SAVEPOINT fv_write") : QStringLiteral("COMMIT"),
              QStringLiteral("writing"));
}

void ServerConnection::abandonScope(bool savepoint) noexcept {
  if (!conn_ || !conn_->isOpen()) return;
  conn_->settleQuietly(true);  // undone with the rest
  conn_->noteWrite();
  if (savepoint)
    PQclear(PQexec(conn_->handle(), "ROLLBACK TO SAVEPOINT fv_write; RELEASE SAVEPOINT fv_write"));
  else if (conn_->inTransaction())
    PQclear(PQexec(conn_->handle(), "ROLLBACK"));
}

// --- the forms of a table's statements

// Nulls are placed as the file orders them (lowest), as the server's indexes are built.
QString ServerConnection::orderTerm(const QString& column, bool noCase, bool descending) const {
  return column + (noCase ? QStringLiteral(" COLLATE NOCASE") : QString()) +
         (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
}

// The case-insensitive compare is of lower() on both sides.
QString ServerConnection::rowValueMark(bool noCase) const {
  return noCase ? QStringLiteral("lower(?)") : QStringLiteral("?");
}

QString ServerConnection::insertStatement(const QString& physical, const QStringList& columns) const {
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING \"_rid\"")
      .arg(physical, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// This session's writes and the server's snapshot: it changes whenever a transaction that
// wrote anything ends, in any session (far cheaper to look up than a count of a large table).
QString ServerConnection::changeStamp() {
  const quint64 writes = conn_->writes();
  const QVector<Row> rows =
      conn_->query(QStringLiteral("SELECT CAST(pg_current_snapshot() AS TEXT)"));
  return QString::number(writes) + u'/' + rows.value(0).value(0).toString();
}

QString ServerConnection::caselessEquals(const QString& column) const {
  return QStringLiteral("lower(%1) = lower(?)").arg(column);  // served by an index on lower()
}

}  // namespace fvdb::server
