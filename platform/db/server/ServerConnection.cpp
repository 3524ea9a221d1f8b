// The server driver's connection: the session and its settings, transactions and write
// scopes, its dialect (ServerDialect) and the change stamp.
#include "platform/db/server/ServerConnection.h"

#include <libpq-fe.h>

#include <cstring>

#include "platform/db/ServerCheck.h"
#include "platform/db/Sql.h"
#include "platform/db/server/Schema.h"
#include "platform/db/server/ServerDialect.h"
#include "platform/db/sql/Portable.h"

namespace fvdb::server {

namespace server_connection_detail {
[[noreturn]] void fail(const QString& message) { throw DbError(ErrorCode::General, message); }
}  // namespace server_connection_detail

using namespace server_connection_detail;

ServerConnection::ServerConnection() = default;
ServerConnection::~ServerConnection() { close(); }

std::unique_ptr<driver::Connection> ServerConnection::connect(driver::Settings& settings,
                                                              bool createIfMissing) {
  (void)createIfMissing;  // a server's database is made by its administrator
  auto c = std::make_unique<ServerConnection>();
  c->open(settings);
  return c;
}

void ServerConnection::open(driver::Settings& s) {
  close();
  settings_ = &s;
  scratch();  // opened at once: a connect that cannot have its scratch tables fails
  conn_ = std::make_unique<pg::Conn>();
  const pg::ConnectFailure f = conn_->open(s.server, s.serverPassword, s.serverPasswordRequest);
  if (f.kind != pg::ConnectFailure::None) {
    close();
    throw DbError(ErrorCode::General, f.message);
  }
  try {
    setUpSession();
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
    if (!lock(QStringLiteral("D"), 0, true)) {
      close();
      throw DbError(ErrorCode::TableLocked,
                    QStringLiteral("The database is in exclusive use by another session"));
    }
  } catch (...) {
    close();
    throw;
  }
  // From now on a link that breaks is made again at the next statement that needs it.
  lastWhere_ = where();
  conn_->setReviver([this] { revive(); });
}

void ServerConnection::setUpSession() {
  conn_->exec(QStringLiteral("SET lock_timeout = %1").arg(settings_->busyMs));
}

QString ServerConnection::where() const {
  pg_conn* c = conn_ ? conn_->handle() : nullptr;
  if (!c || PQstatus(c) != CONNECTION_OK) return QString();
  const QString host = QString::fromUtf8(PQhost(c));
  const QString port = QString::fromUtf8(PQport(c));
  return port.isEmpty() ? host : host + u':' + port;
}

void ServerConnection::revive() {
  // A transaction that was open went with the old session: the caller ends it (rollback)
  // before anything else runs, so that nothing of it is taken for saved.
  if (userTxn_ || ownScope_) throw pg::Conn::lostError(QString(), true);
  if (failedReconnectMs_ >= kSlowReconnectMs && sinceFailedReconnect_.isValid() &&
      sinceFailedReconnect_.elapsed() < kPauseAfterSlowMs)
    throw pg::Conn::lostError(QString(), false);
  numberBlocks_.clear();  // (their numbers and statements were the old session's)
  rowsSentAhead_.clear();
  const QString before = lastWhere_;
  QElapsedTimer took;
  took.start();
  const pg::ConnectFailure f =
      conn_->reopen(settings_->serverPassword, settings_->serverPasswordRequest);
  if (f.kind != pg::ConnectFailure::None) {
    failedReconnectMs_ = took.elapsed();
    sinceFailedReconnect_.start();
    throw DbError(ErrorCode::General,
                  QStringLiteral("The connection to the database server was lost. ") + f.message)
        .asConnectionLost();
  }
  failedReconnectMs_ = 0;
  lastWhere_ = where();
  setUpSession();
  QStringList report = takeLocksAgain();
  // What became of a save whose answer was lost (asked of this server by the save's token).
  if (conn_->hasLostSave()) report.prepend(toldSentence(conn_->tellLostSave()));
  if (!before.isEmpty() && !lastWhere_.isEmpty() && before != lastWhere_)
    report.prepend(QStringLiteral("The program now works with the database server at %1.")
                       .arg(lastWhere_));
  QString text = QStringLiteral("The connection to the database server was lost and has been "
                                "restored.");
  if (!report.isEmpty()) text += QStringLiteral("\n\n") + report.join(u'\n');
  if (settings_->connectionRestored) settings_->connectionRestored(text);
}

QString ServerConnection::toldSentence(const pg::Conn::Told& told) {
  switch (told.outcome) {
    case pg::Conn::Outcome::Saved:
      return QStringLiteral("The changes that were being saved when it was lost were saved.");
    case pg::Conn::Outcome::NotSaved:
      return QStringLiteral("The changes that were being saved when it was lost were not saved.");
    case pg::Conn::Outcome::Unknown:
      break;
  }
  return QStringLiteral(
             "Whether the changes that were being saved when it was lost were saved "
             "cannot be told (%1): look at the records that were being saved before "
             "saving them again.")
      .arg(told.why);
}

void ServerConnection::close() {
  numberBlocks_.clear();  // (their statements belong to the connection)
  rowsSentAhead_.clear();
  closeScratch();
  if (conn_) conn_->close();  // the server ends the session: its locks go with it
  conn_.reset();
  held_.clear();
  userTxn_ = ownScope_ = false;
  txnToken_.clear();
  hasCatalogue_ = false;
}

QString ServerConnection::engineVersion() const {
  const char* version = conn_ ? PQparameterStatus(conn_->handle(), "server_version") : nullptr;
  return QStringLiteral("PostgreSQL %1 (libpq %2)")
      .arg(version ? QString::fromUtf8(version) : QStringLiteral("(not connected)"))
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
                       "ESCAPE '\\' AND tablename <> '_fv_outcomes'), (SELECT COUNT(*) FROM "
                       "pg_catalog.pg_tables WHERE schemaname "
                       "= 'public' AND tablename LIKE '\\_fv%' ESCAPE '\\')")
            .arg(QLatin1StringView(kSchema)));
    out.version = v.value(0).value(0).toString();
    out.role = v.value(0).value(1).toString();
    out.encoding = v.value(0).value(2).toString();
    out.programTables = int(v.value(0).value(3).toLongLong());
    out.encrypted = PQsslInUse(conn.handle()) != 0;
    out.socket = conn.overUnixSocket();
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

std::unique_ptr<driver::Cursor> ServerConnection::prepare(const portable::syntax::Tree& statement) {
  if (!isOpen()) fail(QStringLiteral("The database is not connected"));
  portable::Compiled c = portable::compile(statement, dialect());
  if (trace_) trace_(QString::fromUtf8(c.text));
  return std::make_unique<pg::Stmt>(conn_.get(), std::move(c.text), c.names);
}

void ServerConnection::execDdl(const QString& sql, const QString& context) { ddl(sql, context); }

// --- transactions: the scratch database's beside the server's

void ServerConnection::beginTransaction() {
  if (!conn_->outcomesKept()) {
    conn_->exec(QStringLiteral("BEGIN"), QStringLiteral("starting a transaction"));
    return;
  }
  const QByteArray token = conn_->newToken();
  conn_->exec(QStringLiteral("BEGIN; ") + QString::fromLatin1(conn_->recordToken(token)),
              QStringLiteral("starting a transaction"));
  txnToken_ = token;
}

// COMMIT, and when its answer was lost with the link: the outcome asked of a new session at
// once (the commit may have been made just before the server went), by the transaction's token.
// Saved: as if nothing had happened. Not saved: the loss, nothing saved. No new session, or a
// server that cannot tell yet: the loss, saying so.
void ServerConnection::commitTransaction(const QString& context) {
  const QByteArray token = std::exchange(txnToken_, QByteArray());
  if (conn_->broken()) {  // known gone before the commit was sent: nothing of it was made
    conn_->saveAnswered(token, false);
    throw pg::Conn::lostError(context, true);
  }
  try {
    conn_->exec(QStringLiteral("COMMIT"), context);
    conn_->saveAnswered(token, true);
    return;
  } catch (const DbError& e) {
    if (!e.connectionLost() || token.isEmpty()) {
      conn_->saveAnswered(token, false);
      throw;
    }
  }
  conn_->saveLost(token);
  try {
    conn_->ready();
  } catch (const DbError&) {
    throw pg::Conn::lostWhileSaving();
  }
  const pg::Conn::Told told = conn_->outcomeOf(token);
  if (told.outcome == pg::Conn::Outcome::Saved) return;
  if (told.outcome == pg::Conn::Outcome::Unknown) throw pg::Conn::lostWhileSaving(told.why);
  throw pg::Conn::lostError(context, true);
}

void ServerConnection::begin() {
  if (!isOpen()) fail(QStringLiteral("The database is not connected"));
  if (inTransaction() || conn_->inTransaction())
    fail(QStringLiteral("Database is already within a transaction"));
  rowsSentAhead_.clear();
  beginTransaction();
  scratch().begin();
  userTxn_ = true;
}

void ServerConnection::commit() {
  if (!userTxn_) return;
  const auto scratchRollback = [this] {
    if (Connection* s = scratchBeside()) s->abandonScope(false);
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
    conn_->saveAnswered(std::exchange(txnToken_, QByteArray()), false);
    throw;
  }
  // A statement that failed inside the transaction ended it on the server: nothing is kept.
  const bool lost = PQtransactionStatus(conn_->handle()) == PQTRANS_INERROR;
  if (conn_->broken()) {
    scratchRollback();
    conn_->saveAnswered(std::exchange(txnToken_, QByteArray()), false);
    throw pg::Conn::lostError(QStringLiteral("committing"), true);
  }
  if (!conn_->inTransaction()) {
    scratchRollback();
    conn_->saveAnswered(std::exchange(txnToken_, QByteArray()), false);
    fail(QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
  }
  if (lost) {
    conn_->noteWrite();
    PQclear(PQexec(conn_->handle(), "ROLLBACK"));
    scratchRollback();
    conn_->saveAnswered(std::exchange(txnToken_, QByteArray()), false);
    fail(QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
  }
  try {
    commitTransaction(QStringLiteral("committing"));
  } catch (...) {
    scratchRollback();
    throw;
  }
  if (Connection* s = scratchBeside(); s && s->inTransaction()) s->commit();
  analyseAfterCommit();
}

void ServerConnection::rollback() {
  numberBlocks_.clear();
  rowsSentAhead_.clear();
  if (!conn_) return;
  conn_->saveAnswered(std::exchange(txnToken_, QByteArray()), false);
  conn_->dropAnswers();
  const bool open = userTxn_;
  userTxn_ = false;
  if (!open) return;
  if (Connection* s = scratchBeside()) s->abandonScope(false);
  if (conn_->inTransaction() && !conn_->broken())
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
  conn_->ready();
  const bool savepoint = conn_->inTransaction();
  if (savepoint) {
    conn_->exec(QStringLiteral("SAVEPOINT fv_write"), QStringLiteral("writing"));
  } else {
    beginTransaction();
    ownScope_ = true;
  }
  return savepoint;
}

void ServerConnection::commitScope(bool savepoint) {
  if (savepoint) {
    conn_->exec(QStringLiteral("RELEASE SAVEPOINT fv_write"), QStringLiteral("writing"));
    return;
  }
  ownScope_ = false;
  commitTransaction(QStringLiteral("writing"));
}

void ServerConnection::abandonScope(bool savepoint) noexcept {
  if (!savepoint) {
    ownScope_ = false;
    if (conn_) conn_->saveAnswered(std::exchange(txnToken_, QByteArray()), false);
  }
  if (!conn_ || !conn_->isOpen() || conn_->broken()) return;
  conn_->settleQuietly(true);  // undone with the rest
  conn_->noteWrite();
  if (savepoint)
    PQclear(PQexec(conn_->handle(), "ROLLBACK TO SAVEPOINT fv_write; RELEASE SAVEPOINT fv_write"));
  else if (conn_->inTransaction())
    PQclear(PQexec(conn_->handle(), "ROLLBACK"));
}

// --- the dialect and the change stamp

const portable::Dialect& ServerConnection::dialect() const { return serverDialect(); }

// This session's writes and the server's snapshot: it changes whenever a transaction that
// wrote anything ends, in any session (far cheaper to look up than a count of a large table).
QString ServerConnection::changeStamp() {
  const quint64 writes = conn_->writes();
  const QVector<Row> rows =
      conn_->query(QStringLiteral("SELECT CAST(pg_current_snapshot() AS TEXT)"));
  return QString::number(writes) + u'/' + rows.value(0).value(0).toString();
}

}  // namespace fvdb::server
