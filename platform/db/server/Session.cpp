// The server driver's session: one libpq connection with its prepared statements, the
// pipeline of statements sent ahead and the cursors held for walks (see Session.h).
#include "platform/db/server/Session.h"

#include "platform/db/ServerCheck.h"
#include "platform/db/server/Schema.h"
#include "platform/db/server/ServerCodec.h"
#include "platform/db/server/ServerErrors.h"
#include "platform/db/sql/Portable.h"

#include <libpq-fe.h>
#include <sys/socket.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace fvdb::pg {

using namespace pg_detail;

// --- connection

Conn::~Conn() { close(); }

void Conn::dropPrepared() {
  qDeleteAll(prepared_);
  prepared_.clear();
  ++generation_;
}

void Conn::dropSession() {
  if (c_) PQfinish(c_);
  c_ = nullptr;
  linkLost_ = false;
  ++session_;
  sent_.clear();
  batches_.clear();
  unsynced_ = 0;
  answers_.clear();
  refused_.reset();
  dropPrepared();
  tableNames_.clear();
}

void Conn::close() {
  dropTokensAtClose();
  dropSession();
  open_ = false;
  keys_.clear();
  values_.clear();
}

bool Conn::broken() const {
  return open_ && (!c_ || linkLost_ || PQstatus(c_) != CONNECTION_OK);
}

void Conn::ready() {
  if (!open_) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
  if (!broken()) return;
  if (revive_ && !reviving_) {
    reviving_ = true;
    const auto done = qScopeGuard([this] { reviving_ = false; });
    revive_();
  }
  if (broken()) throw lostError(QString(), false);
}

DbError Conn::lostError(const QString& context, bool unsaved) {
  QString text = QStringLiteral("The connection to the database server was lost");
  if (!context.isEmpty()) text += QStringLiteral(" (%1)").arg(context);
  if (unsaved) text += QStringLiteral(". Nothing of the changes in progress was saved");
  return DbError(ErrorCode::General, text).asConnectionLost();
}

DbError Conn::lostWhileSaving() {
  return DbError(ErrorCode::General,
                 QStringLiteral("The connection to the database server was lost while the changes "
                                "were being saved. Whether they were saved is told once the "
                                "connection is back."))
      .asConnectionLost()
      .asOutcomeUnknown();
}

DbError Conn::lostWhileSaving(const QString& why) {
  return DbError(ErrorCode::General,
                 QStringLiteral("The connection to the database server was lost while the changes "
                                "were being saved, and whether they were saved cannot be told "
                                "(%1).")
                     .arg(why))
      .asConnectionLost()
      .asOutcomeUnknown();
}

bool Conn::lostWith(const pg_result* res) {
  // A failure the server did not send (no SQLSTATE: the client library's own, when writing to
  // or reading from the link failed) is the link's, even while the library still counts the
  // link as up (it does after a failed write until it reads the end); so is one the server
  // sent as it ended the session (an administrator's command, a shutdown: class 57P, or 08).
  if (res && PQresultStatus(res) == PGRES_FATAL_ERROR) {
    const QString state = sqlState(res);
    if (state.isEmpty() || state.startsWith(QLatin1String("57P")) ||
        state.startsWith(QLatin1String("08")))
      linkLost_ = true;
  }
  return broken();
}

DbError Conn::failure(pg_result* res, const QString& context, bool inTransaction) {
  // The link gone after the failure is the failure, whatever the client library's words.
  if (lostWith(res)) return lostError(context, inTransaction);
  DbError e = makeError(c_, res, context);
  if (e.connectionLost()) return lostError(context, inTransaction);
  return e;
}

bool Conn::inTransaction() const {
  if (!c_) return false;
  const PGTransactionStatusType s = PQtransactionStatus(c_);
  return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

int Conn::serverVersion() const { return c_ ? PQserverVersion(c_) : 0; }

namespace {
// Whether any address a connection string names is reached over the network: every host
// that is not a Unix socket (empty, a folder, or an abstract '@' name), and every hostaddr.
bool UsesNetwork(const QByteArray& host, const QByteArray& hostaddr) {
  const QList<QByteArray> hosts = host.split(',');
  const QList<QByteArray> addrs = hostaddr.split(',');
  for (qsizetype i = 0; i < qMax(hosts.size(), addrs.size()); ++i) {
    const QByteArray h = hosts.value(i).trimmed(), a = addrs.value(i).trimmed();
    if (!a.isEmpty()) return true;
    if (!h.isEmpty() && !h.startsWith('/') && !h.startsWith('@')) return true;
  }
  return false;
}

bool Verified(const QByteArray& sslmode) {
  return sslmode == "verify-full" || sslmode == "verify-ca";
}

// Whether the session's link is a Unix socket (as the kernel has it, whatever the settings
// named).
bool OverUnixSocket(const pg_conn* c) {
  sockaddr_storage peer{};
  socklen_t len = sizeof peer;
  const int fd = c ? PQsocket(c) : -1;
  if (fd < 0 || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return false;
  return peer.ss_family == AF_UNIX;
}

QByteArray OptionInForce(const pg_conn* c, const char* keyword) {
  QByteArray out;
  if (PQconninfoOption* opts = PQconninfo(const_cast<pg_conn*>(c))) {
    for (const PQconninfoOption* o = opts; o->keyword; ++o)
      if (std::strcmp(o->keyword, keyword) == 0 && o->val) out = o->val;
    PQconninfoFree(opts);
  }
  return out;
}

const char* const kNetworkSslHint =
    "Choose the server's CA certificate file in Module > Database Server...; connections over "
    "the network must be encrypted and verified (sslmode=verify-full)";

// The server asking for a password, while the request runs (see fvdb::serverAsking).
thread_local const ServerAsking* tAsking = nullptr;
}  // namespace

}  // namespace fvdb::pg

namespace fvdb {
const ServerAsking* serverAsking() { return pg::tAsking; }
}  // namespace fvdb

namespace fvdb::pg {

bool Conn::overUnixSocket() const { return OverUnixSocket(c_); }

ConnectFailure Conn::open(const QString& conninfo, QString& password,
                          const std::function<bool(QString&)>& passwordRequest) {
  close();
  ConnectFailure f;
  char* err = nullptr;
  const QByteArray info = conninfo.toUtf8();
  PQconninfoOption* opts = PQconninfoParse(info.constData(), &err);
  if (!opts) {
    f.kind = ConnectFailure::Other;
    f.message = QStringLiteral("The database server's connection settings are not valid: %1")
                    .arg(err ? QString::fromUtf8(err).trimmed() : QString());
    if (err) PQfreemem(err);
    return f;
  }
  keys_.clear();
  values_.clear();
  QList<QByteArray>& keys = keys_;
  QList<QByteArray>& values = values_;
  QByteArray host, hostaddr, sslmode;
  bool hasPassword = false, hasTimeout = false, hasKeepalives = false;
  for (PQconninfoOption* o = opts; o->keyword; ++o) {
    if (!o->val) continue;
    if (std::strcmp(o->keyword, "host") == 0) host = o->val;
    if (std::strcmp(o->keyword, "hostaddr") == 0) hostaddr = o->val;
    if (std::strcmp(o->keyword, "password") == 0) {
      hasPassword = hasPassword || *o->val;
      continue;
    }
    if (std::strcmp(o->keyword, "sslmode") == 0) {  // (always given below)
      sslmode = QByteArray(o->val).trimmed();
      continue;
    }
    hasTimeout = hasTimeout || std::strcmp(o->keyword, "connect_timeout") == 0;
    hasKeepalives = hasKeepalives || std::strncmp(o->keyword, "keepalives", 10) == 0;
    keys << o->keyword;
    values << o->val;
  }
  PQconninfoFree(opts);
  if (hasPassword) {
    keys_.clear();
    values_.clear();
    f.kind = ConnectFailure::Refused;
    f.message = QStringLiteral(
        "The database server's connection settings hold a password. Passwords are never kept "
        "in the settings: remove it; the program asks for it when the server wants one.");
    return f;
  }
  // Passwords and the data never cross a network in clear: a host reached over TCP is
  // connected to only encrypted, with the server's certificate checked against the CA (and its
  // name, unless the settings accept verify-ca), before anything is sent. The hosts may come
  // from elsewhere than the string (a service file, PGHOST, PGHOSTADDR, PGSERVICE): the mode
  // is therefore always given here, and a mode given this way wins over theirs. Over a Unix
  // socket the client library uses no TLS whatever the mode, so verify-full costs a local
  // server nothing. A weaker mode the string names for a host it names over TCP is refused.
  if (!sslmode.isEmpty() && !Verified(sslmode) && UsesNetwork(host, hostaddr)) {
    keys_.clear();
    values_.clear();
    f.kind = ConnectFailure::Refused;
    f.message = QStringLiteral(
                    "The database server's connection settings allow a connection that is not "
                    "encrypted and verified (sslmode=%1). %2.")
                    .arg(QString::fromUtf8(sslmode), QLatin1String(kNetworkSslHint));
    return f;
  }
  keys << "sslmode";
  values << (sslmode == "verify-ca" ? QByteArray("verify-ca") : QByteArray("verify-full"));
  keys << "fallback_application_name" << "client_encoding";
  values << "FV2015" << "UTF8";
  // A server that does not answer is given up after a while, not waited for without end; a
  // connection that dies silently (a dropped link, a sleeping laptop) is noticed by probes from
  // both ends, unless the settings choose their own.
  if (!hasTimeout) {
    keys << "connect_timeout";
    values << QByteArray::number(kConnectTimeoutSeconds);
  }
  if (!hasKeepalives) {
    keys << "keepalives" << "keepalives_idle" << "keepalives_interval" << "keepalives_count";
    values << "1" << QByteArray::number(kKeepaliveIdle) << QByteArray::number(kKeepaliveInterval)
           << QByteArray::number(kKeepaliveCount);
  }
  hasKeepalives_ = hasKeepalives;
  open_ = true;
  const ConnectFailure failed = connect(password, passwordRequest);
  if (failed.kind != ConnectFailure::None) close();
  return failed;
}

ConnectFailure Conn::reopen(QString& password,
                            const std::function<bool(QString&)>& passwordRequest) {
  if (!open_ || keys_.isEmpty())
    return {ConnectFailure::Other, QStringLiteral("The database is not connected")};
  dropSession();
  return connect(password, passwordRequest);
}

// One attempt at a session with the options kept: the link, the checks of what answered and
// the session's own settings. On failure nothing of a session is left (broken()).
ConnectFailure Conn::connect(QString& password,
                             const std::function<bool(QString&)>& passwordRequest) {
  ConnectFailure f;
  const QList<QByteArray>& keys = keys_;
  const QList<QByteArray>& values = values_;
  bool asked = false;
  for (;;) {
    QList<QByteArray> k = keys, v = values;
    if (!password.isEmpty()) {
      k << "password";
      v << password.toUtf8();
    }
    QVector<const char*> kp, vp;
    for (int i = 0; i < k.size(); ++i) {
      kp << k[i].constData();
      vp << v[i].constData();
    }
    kp << nullptr;
    vp << nullptr;
    c_ = PQconnectdbParams(kp.constData(), vp.constData(), 0);
    if (c_ && PQstatus(c_) == CONNECTION_OK) break;
    const QString msg = c_ ? QString::fromUtf8(PQerrorMessage(c_)).trimmed() : QString();
    const bool needsPassword = c_ && PQconnectionNeedsPassword(c_) && password.isEmpty();
    const bool passwordRefused = msg.contains(QLatin1String("password authentication failed"));
    // The server that asked, as the client library reached it (a service file or the
    // environment may have named it): what the password dialog names.
    ServerAsking asking;
    if (needsPassword) {
      asking.host = QString::fromUtf8(PQhost(c_));
      asking.port = QString::fromUtf8(PQport(c_));
      asking.database = QString::fromUtf8(PQdb(c_));
      asking.role = QString::fromUtf8(PQuser(c_));
      asking.socket =
          OverUnixSocket(c_) || asking.host.startsWith(u'/') || asking.host.startsWith(u'@');
    }
    dropSession();
    if (needsPassword && !asked && passwordRequest) {
      asked = true;
      QString given;
      const ServerAsking* before = std::exchange(tAsking, &asking);
      const auto restore = qScopeGuard([before] { tAsking = before; });
      if (!passwordRequest(given) || given.isEmpty()) {
        f.kind = ConnectFailure::Authentication;
        f.message = QStringLiteral(
            "The database server asks for a password and none was given (authentication "
            "refused).");
        return f;
      }
      password = given;
      continue;
    }
    const QString first = msg.section(u'\n', 0, 0);
    // (Every connection insists on a verified one, so that a host the string does not name is
    // refused the same way.)
    if (msg.contains(QLatin1String("root certificate")) ||
        msg.contains(QLatin1String("certificate verify failed")) ||
        msg.contains(QLatin1String("does not match host name")) ||
        msg.contains(QLatin1String("host name must be specified for a verified SSL connection")) ||
        msg.contains(QLatin1String("server does not support SSL"))) {
      f.kind = ConnectFailure::Refused;
      f.message = QStringLiteral(
                      "The database server's connection could not be encrypted and verified. "
                      "%1. The server said: %2")
                      .arg(QLatin1String(kNetworkSslHint), first);
      return f;
    }
    if (needsPassword || passwordRefused || msg.contains(QLatin1String("authentication")) ||
        msg.contains(QLatin1String("pg_hba.conf")) ||
        (msg.contains(QLatin1String("role \"")) && msg.contains(QLatin1String("does not exist")))) {
      f.kind = ConnectFailure::Authentication;
      f.message = QStringLiteral(
                      "The database server refused the sign-in (authentication refused): check "
                      "the user name and the password. The server said: %1")
                      .arg(first);
      if (passwordRefused) password.clear();  // a refused password is not kept
    } else if (msg.contains(QLatin1String("database \"")) &&
               msg.contains(QLatin1String("does not exist"))) {
      f.kind = ConnectFailure::NoDatabase;
      f.message = QStringLiteral(
                      "The database server has no such database: create it first, or check the "
                      "database name. The server said: %1")
                      .arg(first);
    } else if (msg.contains(QLatin1String("could not connect")) ||
               msg.contains(QLatin1String("Connection refused")) ||
               msg.contains(QLatin1String("could not translate host name")) ||
               msg.contains(QLatin1String("No such file or directory")) ||
               msg.contains(QLatin1String("timeout")) || msg.contains(QLatin1String("No route"))) {
      f.kind = ConnectFailure::Unreachable;
      f.message = QStringLiteral(
                      "The database server cannot be reached (host unreachable or the server is "
                      "not running): check the host name and the port. %1")
                      .arg(first);
    } else {
      f.kind = ConnectFailure::Other;
      f.message = QStringLiteral("The database server could not be used: %1").arg(first);
    }
    return f;
  }
  // Whatever the settings said, the host that answered is judged as what it is: over a Unix
  // socket nothing needs encrypting; over TCP the session is used only encrypted with the
  // server's certificate verified (a list of hosts may hold both kinds).
  if (!OverUnixSocket(c_) && (!PQsslInUse(c_) || !Verified(OptionInForce(c_, "sslmode")))) {
    f.kind = ConnectFailure::Refused;
    f.message =
        QStringLiteral("The database server's connection is not encrypted and verified. %1.")
            .arg(QLatin1String(kNetworkSslHint));
    dropSession();
    return f;
  }
  if (PQserverVersion(c_) < kMinServerVersion) {
    f.kind = ConnectFailure::TooOld;
    f.message = QStringLiteral(
                    "The database server is too old (server too old): version %1 runs here, "
                    "this program needs PostgreSQL %2 or later.")
                    .arg(QString::fromUtf8(PQparameterStatus(c_, "server_version")))
                    .arg(kMinServerVersion / 10000);
    dropSession();
    return f;
  }
  // The engine's texts are UTF-8 and compared byte by byte: a database in another encoding
  // would change or refuse them.
  const QString encoding = QString::fromUtf8(PQparameterStatus(c_, "server_encoding"));
  if (encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0) {
    f.kind = ConnectFailure::Other;
    f.message = QStringLiteral(
                    "The database on the server is in the %1 encoding; this program needs a "
                    "database in UTF8 (create it with ENCODING 'UTF8').")
                    .arg(encoding.isEmpty() ? QStringLiteral("unknown") : encoding);
    dropSession();
    return f;
  }
  if (!hasKeepalives_) {
    const QByteArray probes = "SET tcp_keepalives_idle = " + QByteArray::number(kKeepaliveIdle) +
                              "; SET tcp_keepalives_interval = " +
                              QByteArray::number(kKeepaliveInterval) +
                              "; SET tcp_keepalives_count = " + QByteArray::number(kKeepaliveCount);
    PQclear(PQexec(c_, probes.constData()));
  }
  // The engine prepares each statement once and runs it for the whole session, often first
  // while its table is still empty; a generic plan made then would keep scanning the table as
  // it grows (a look-up per imported row turning quadratic). Planning these one-row statements
  // afresh at each run costs little and keeps them on the indexes.
  // Names are looked up in the server's own catalogue first, then in the program's schema, and
  // nowhere a user may create objects (public, whatever the role's or the settings' own path
  // say; the session's temporary objects last): a function or table of the same name made
  // there is never what the program's statements reach.
  // A save reported done is on the server's disk, and on its synchronous standby where it has
  // one: a weaker synchronous_commit that the connection string (options=-c...) or the role's
  // or database's own settings choose is raised to on for the session (a stronger one, as
  // remote_apply, is kept).
  const QByteArray setUp = QByteArray("SET plan_cache_mode = force_custom_plan; ") +
                           "SET search_path = pg_catalog, " + server::kSchema + ", pg_temp; " +
                           "SELECT pg_catalog.set_config('synchronous_commit', 'on', false) "
                           "WHERE pg_catalog.current_setting('synchronous_commit') NOT IN "
                           "('on', 'remote_apply')";
  PGresult* set = PQexec(c_, setUp.constData());
  const bool ok = PQresultStatus(set) == PGRES_TUPLES_OK;
  PQclear(set);
  if (!ok) {
    f.kind = ConnectFailure::Other;
    f.message = QStringLiteral("The database server could not be used: %1")
                    .arg(QString::fromUtf8(PQerrorMessage(c_)).trimmed().section(u'\n', 0, 0));
    dropSession();
  }
  return f;
}

// --- the outcomes of saves

QByteArray Conn::newToken() const {
  quint64 words[2];
  QRandomGenerator::system()->fillRange(words);
  return QByteArray::number(words[0], 16).rightJustified(16, '0') +
         QByteArray::number(words[1], 16).rightJustified(16, '0');
}

QByteArray Conn::tokensToDrop() {
  dropping_ = toDrop_;
  return '{' + dropping_.join(',') + '}';
}

QByteArray Conn::recordToken(const QByteArray& token) {
  QByteArray sql;
  dropping_ = toDrop_;
  if (!dropping_.isEmpty())
    sql += QByteArray("DELETE FROM ") + server::kOutcomes + " WHERE token IN ('" +
           dropping_.join("', '") + "'); ";
  return sql + "INSERT INTO " + server::kOutcomes + "(token) VALUES ('" + token + "')";
}

void Conn::saveAnswered(const QByteArray& token, bool saved) {
  if (saved) {
    for (const QByteArray& t : std::as_const(dropping_)) toDrop_.removeAll(t);
    if (!token.isEmpty()) toDrop_ << token;
  }
  dropping_.clear();
  if (lost_ == token) lost_.clear();
}

void Conn::saveLost(const QByteArray& token) { lost_ = token; }

std::optional<Conn::Told> Conn::told(const QByteArray& token) {
  if (token.isEmpty() || toldToken_ != token) return std::nullopt;
  toldToken_.clear();
  return told_;
}

Conn::Told Conn::outcomeOf(const QByteArray& token) {
  if (std::optional<Told> t = told(token)) return *t;
  lost_ = token;
  tellLostSave();
  return told(token).value_or(Told{});
}

// The token is looked for by storing it again: a save still under way on this server holds
// its token uncommitted, and the insert waits for it to end (a little while at most); a save
// that committed has it there; one that was undone, or that this server never received (a
// standby promoted before the commit reached it), has none. The look is undone either way.
Conn::Told Conn::tellLostSave() {
  Told t;
  const QByteArray token = std::exchange(lost_, QByteArray());
  if (token.isEmpty()) return t;
  try {
    exec(QStringLiteral("BEGIN; SET LOCAL lock_timeout = %1").arg(kOutcomeWaitMs));
    try {
      const QByteArray inserted =
          exec(QStringLiteral("INSERT INTO %1(token) VALUES ('%2') ON CONFLICT (token) DO NOTHING "
                              "RETURNING 1")
                   .arg(QLatin1StringView(server::kOutcomes), QString::fromLatin1(token)));
      if (inserted == "1") {
        t.outcome = Outcome::NotSaved;
      } else {
        t.outcome = Outcome::Saved;
        const QVector<Row> r = query(QStringLiteral("SELECT changes, rid FROM %1 WHERE token = ?")
                                         .arg(QLatin1StringView(server::kOutcomes)),
                                     {QString::fromLatin1(token)});
        t.changes = r.value(0).value(0).toLongLong();
        if (!r.value(0).value(1).isNull()) t.rid = r.value(0).value(1).toLongLong();
      }
    } catch (const DbError& e) {
      t.outcome = Outcome::Unknown;
      t.why = e.code() == ErrorCode::TableLocked
                  ? QStringLiteral("the server is still finishing them")
                  : e.message();
    }
    exec(QStringLiteral("ROLLBACK"));
  } catch (const DbError& e) {
    t.outcome = Outcome::Unknown;
    if (t.why.isEmpty()) t.why = e.message();
  }
  // (Saved: its token is there to drop, with those it dropped itself. Not told: it may still
  // commit; dropping a token that is not there does no harm.)
  if (t.outcome != Outcome::NotSaved) {
    if (t.outcome == Outcome::Saved)
      for (const QByteArray& d : std::as_const(dropping_)) toDrop_.removeAll(d);
    toDrop_ << token;
  }
  dropping_.clear();
  toldToken_ = token;
  told_ = t;
  return t;
}

void Conn::dropTokensAtClose() noexcept {
  if (!c_ || toDrop_.isEmpty() || PQstatus(c_) != CONNECTION_OK || inTransaction() ||
      PQpipelineStatus(c_) != PQ_PIPELINE_OFF)
    return;
  // (Tidying only: it waits for no standby.)
  const QByteArray sql = QByteArray("BEGIN; SET LOCAL synchronous_commit = local; DELETE FROM ") +
                         server::kOutcomes + " WHERE token IN ('" + toDrop_.join("', '") +
                         "'); COMMIT";
  PQclear(PQexec(c_, sql.constData()));
  toDrop_.clear();
}

namespace {
// A statement that changes nothing when it failed with the link, so that it may run again on a
// new session: reads (the program's SELECTs change nothing a new session would miss: a lock
// taken or a number drawn went with the old one), the start of a transaction, a setting.
bool Rerunnable(const QByteArray& text) {
  return text.startsWith("SELECT ") || text.startsWith("BEGIN") || text.startsWith("SET ") ||
         text.startsWith("DECLARE ");
}

// A statement that means something only in the session's open transaction.
bool EndsOrMarksTransaction(const QByteArray& text) {
  return text.startsWith("COMMIT") || text.startsWith("ROLLBACK") ||
         text.startsWith("RELEASE") || text.startsWith("SAVEPOINT");
}
}  // namespace

QByteArray Conn::exec(const QString& sql, const QString& context) {
  const QByteArray text = sql.toUtf8();
  // The transaction it would end or mark went with the link: never sent to a new session.
  if (broken() && EndsOrMarksTransaction(text)) throw lostError(context, true);
  ready();
  if (text.startsWith("ROLLBACK"))
    settleQuietly(true);
  else
    settle();
  ++writes_;
  bool again = false;  // run once more on a new session
  for (int attempt = 0;; ++attempt) {
    ready();
    const bool autocommit = !inTransaction();
    PGresult* res = PQexec(c_, text.constData());
    const ExecStatusType st = PQresultStatus(res);
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
      QByteArray first;
      if (st == PGRES_TUPLES_OK && PQntuples(res) > 0 && PQnfields(res) > 0 &&
          !PQgetisnull(res, 0, 0))
        first = QByteArray(PQgetvalue(res, 0, 0), PQgetlength(res, 0, 0));
      PQclear(res);
      return first;
    }
    if (autocommit && attempt < 4 && retryable(sqlState(res))) {
      PQclear(res);
      continue;
    }
    if (autocommit && !again && lostWith(res) && Rerunnable(text)) {
      PQclear(res);
      again = true;
      continue;
    }
    const DbError e = failure(res, context, !autocommit);
    PQclear(res);
    throw e;
  }
}

QVector<Row> Conn::query(const QString& sql, const QVariantList& values, const QString& context) {
  portable::Compiled c = portable::compileForServer(sql);
  Stmt st(this, std::move(c.text), c.names);
  for (int i = 0; i < values.size(); ++i) st.bind(i + 1, values[i]);
  QVector<Row> rows;
  try {
    while (st.step()) {
      Row r;
      const int n = st.columnCount();
      for (int i = 0; i < n; ++i) r << st.value(i);
      rows << r;
    }
  } catch (const DbError& e) {
    if (context.isEmpty()) throw;
    DbError named(e.code(), context + QStringLiteral(": ") + e.message());
    if (e.connectionLost()) named.asConnectionLost();
    if (e.outcomeUnknown()) named.asOutcomeUnknown();
    throw named;
  }
  return rows;
}

Conn::Prepared* Conn::prepare(const QByteArray& text, const QVector<unsigned>& types,
                              bool* retryTyped) {
  ready();
  *retryTyped = false;
  QByteArray key = text;
  key += '\0';
  for (unsigned t : types) key += QByteArray::number(t) + ',';
  auto it = prepared_.constFind(key);
  if (it != prepared_.constEnd()) return *it;
  settle();
  if (prepared_.size() >= 4000) {
    PQclear(PQexec(c_, "DEALLOCATE ALL"));
    dropPrepared();
  }
  Prepared p;
  p.name = "fv" + QByteArray::number(++nextName_);
  p.params = types.size();
  // Inside a transaction a statement the server refuses must not end the transaction.
  const bool guard = inTransaction();
  if (guard) PQclear(PQexec(c_, "SAVEPOINT fv_prepare"));
  PGresult* res = PQprepare(c_, p.name.constData(), text.constData(), types.size(),
                            reinterpret_cast<const Oid*>(types.constData()));
  const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
  if (!ok) {
    const QString state = sqlState(res);
    if (guard) PQclear(PQexec(c_, "ROLLBACK TO SAVEPOINT fv_prepare; RELEASE SAVEPOINT fv_prepare"));
    // Parameters the server cannot type by their place (":a IS NULL"): typed by their values.
    // (No function a user made can make a call ambiguous: the session's path reads no schema
    // a user may write into, and the server's functions are named with their schema.)
    if (state == QLatin1String("42P18") || state == QLatin1String("42725") ||
        state == QLatin1String("42883") || state == QLatin1String("42804")) {
      bool anyUntyped = false;
      for (unsigned t : types) anyUntyped = anyUntyped || t == 0;
      if (anyUntyped) {
        *retryTyped = true;
        PQclear(res);
        return nullptr;
      }
    }
    // The link broke outside a transaction: nothing of the session is left to lose, so the
    // statement is prepared on a new one.
    if (!guard && lostWith(res) && !reviving_) {
      PQclear(res);
      return prepare(text, types, retryTyped);
    }
    const DbError e = failure(res, QString(), guard);
    PQclear(res);
    throw e;
  }
  PQclear(res);
  if (guard) PQclear(PQexec(c_, "RELEASE SAVEPOINT fv_prepare"));
  return *prepared_.insert(key, new Prepared(std::move(p)));
}

void Conn::describe(Prepared* p) {
  if (p->fields >= 0) return;
  // (A new session made here would have dropped the statement `p` stands for.)
  const quint64 generation = generation_;
  ready();
  if (generation != generation_) throw lostError(QString(), false);
  settle();
  PGresult* res = PQdescribePrepared(c_, p->name.constData());
  if (PQresultStatus(res) != PGRES_COMMAND_OK) {
    const DbError e = failure(res, QString(), inTransaction());
    PQclear(res);
    throw e;
  }
  p->fields = PQnfields(res);
  for (int i = 0; i < p->fields; ++i) {
    p->fieldNames << QString::fromUtf8(PQfname(res, i));
    p->fieldTypes << PQftype(res, i);
    p->fieldTables << PQftable(res, i);
    p->fieldColumns << PQftablecol(res, i);
  }
  PQclear(res);
}

QString Conn::tableName(unsigned oid) {
  if (oid == 0) return QString();
  auto it = tableNames_.constFind(oid);
  if (it != tableNames_.constEnd()) return *it;
  const QVector<Row> rows =
      query(QStringLiteral("SELECT relname FROM pg_catalog.pg_class WHERE oid = CAST(? AS OID)"),
            {qlonglong(oid)});
  const QString name = rows.isEmpty() ? QString() : rows[0].value(0).toString();
  tableNames_.insert(oid, name);
  return name;
}

QString Conn::columnName(unsigned table, int column) {
  const QVector<Row> rows = query(
      QStringLiteral("SELECT attname FROM pg_catalog.pg_attribute WHERE attrelid = CAST(? AS OID) "
                     "AND attnum = ?"),
      {qlonglong(table), column});
  return rows.isEmpty() ? QString() : rows[0].value(0).toString();
}

void Conn::sendAhead(Prepared* p, int n, const char* const* values, const int* lengths,
                     const int* formats, qint64 tag, int request) {
  const quint64 generation = generation_;
  ready();
  if (generation != generation_) throw lostError(QString(), true);
  if (refused_) settle();  // a refusal read already: nothing more is sent
  if (PQpipelineStatus(c_) == PQ_PIPELINE_OFF && PQenterPipelineMode(c_) != 1)
    throw failure(nullptr, QString(), true);
  if (PQsendQueryPrepared(c_, p->name.constData(), n, values, lengths, formats, 0) != 1) {
    const DbError e = failure(nullptr, QString(), true);
    settleQuietly(false);
    throw e;
  }
  sent_.push_back({tag, request});
  ++writes_;
  if (++unsynced_ >= kSendAheadBatch) closeBatch();
  while (int(batches_.size()) > kSendAheadBatches) readBatch();
}

void Conn::closeBatch() noexcept {
  if (unsynced_ == 0) return;
  if (PQpipelineSync(c_) != 1) {
    if (!refused_) refused_ = failure(nullptr, QString(), true);
  }
  batches_.push_back(unsynced_);
  unsynced_ = 0;
}

// The answers of the oldest batch: each statement's results and end (a null result) in the
// order sent, then the sync's own. After a refusal the server skips the rest of the batch
// (each answered as aborted).
void Conn::readBatch() noexcept {
  if (batches_.empty()) return;
  const int n = batches_.front();
  batches_.pop_front();
  for (int i = 0; i < n && !sent_.empty(); ++i) {
    const Sent entry = sent_.front();
    sent_.pop_front();
    for (int guard = 0; guard < 64; ++guard) {
      if (PQstatus(c_) != CONNECTION_OK) break;
      PGresult* res = PQgetResult(c_);
      if (!res) break;
      const ExecStatusType st = PQresultStatus(res);
      if (st == PGRES_FATAL_ERROR && !refused_) {
        DbError e = failure(res, QString(), true);
        refused_ = e.withSentAheadRow(entry.request ? -1 : entry.tag);
      } else if (st == PGRES_TUPLES_OK && entry.request) {
        QVector<Row>& rows = answers_[entry.request];
        const int fields = PQnfields(res);
        for (int r = 0; r < PQntuples(res); ++r) {
          Row row;
          for (int f = 0; f < fields; ++f) row << decode(res, r, f);
          rows << row;
        }
      }
      PQclear(res);
    }
  }
  for (int guard = 0; guard < 8; ++guard) {
    if (PQstatus(c_) != CONNECTION_OK) {
      if (!refused_) refused_ = failure(nullptr, QString(), true);
      break;
    }
    PGresult* res = PQgetResult(c_);
    if (!res) continue;
    const bool sync = PQresultStatus(res) == PGRES_PIPELINE_SYNC;
    PQclear(res);
    if (sync) break;
  }
}

void Conn::readAnswers() noexcept {
  if (!c_ || PQpipelineStatus(c_) == PQ_PIPELINE_OFF) {
    sent_.clear();
    batches_.clear();
    unsynced_ = 0;
    return;
  }
  closeBatch();
  while (!batches_.empty()) readBatch();
  sent_.clear();
  if (PQexitPipelineMode(c_) != 1 && !refused_) refused_ = failure(nullptr, QString(), true);
}

QVector<Row> Conn::answerOf(int request) {
  for (;;) {
    const auto it = answers_.find(request);
    if (it != answers_.end()) {
      QVector<Row> rows = std::move(*it);
      answers_.erase(it);
      return rows;
    }
    bool waiting = false;
    for (const Sent& e : sent_) waiting = waiting || e.request == request;
    if (!waiting) break;
    if (batches_.empty()) closeBatch();
    if (batches_.empty()) break;
    readBatch();
  }
  settle();  // not answered: the refusal that ended the transaction says why
  throw DbError(ErrorCode::General, QStringLiteral("The server did not answer a request sent ahead"));
}

void Conn::settle() {
  if (!sent_.empty() || (c_ && PQpipelineStatus(c_) != PQ_PIPELINE_OFF)) readAnswers();
  if (refused_) {
    const DbError e = *refused_;
    refused_.reset();
    throw e;
  }
}

void Conn::settleQuietly(bool discard) noexcept {
  if (!sent_.empty() || (c_ && PQpipelineStatus(c_) != PQ_PIPELINE_OFF)) readAnswers();
  if (discard) refused_.reset();
}

// --- statements

// The bound values in the server's forms, in one buffer reused from run to run.
struct Stmt::Bound {
  QByteArray arena;
  QVector<int> at;  // where each value starts in the arena; -1: null
  QVector<unsigned> types, valueTypes;
  QVector<const char*> vals;
  QVector<int> lens, formats;
};

Stmt::Stmt(Conn* conn, QByteArray text, QStringList names)
    : conn_(conn), text_(std::move(text)), names_(std::move(names)), values_(names_.size()) {}

Stmt::~Stmt() { reset(); }

void Stmt::bind(int index, const QVariant& value) {
  if (index < 1 || index > values_.size())
    throw DbError(ErrorCode::General, QStringLiteral("Parameter index %1 out of range").arg(index));
  values_[index - 1] = value;
}

void Stmt::clearBindings() {
  for (QVariant& v : values_) v = QVariant();
}

void Stmt::reset() {
  closeCursor();
  if (res_) PQclear(res_);
  res_ = nullptr;
  row_ = -1;
  rows_ = 0;
  executed_ = false;
}

Conn::Prepared* Stmt::bound(Bound& b, const QVector<QVariant>& values, bool recorded) {
  const int n = values.size();
  b.arena.resize(0);
  b.at.resize(n);
  b.types.fill(0, n);
  b.valueTypes.resize(n);
  b.lens.resize(n);
  b.formats.resize(n);
  b.vals.resize(n);
  for (int i = 0; i < n; ++i) {
    const qsizetype start = b.arena.size();
    bool binary = false;
    const bool present = appendValue(b.arena, values[i], &b.valueTypes[i], &binary);
    b.at[i] = present ? int(start) : -1;
    b.lens[i] = present ? int(b.arena.size() - start) : 0;
    if (present) b.arena += '\0';  // a value in text form is read up to its end mark
    b.formats[i] = binary ? 1 : 0;
    if (binary) b.types[i] = kBytea;  // bytes are sent as they are
  }
  for (int i = 0; i < n; ++i) b.vals[i] = b.at[i] < 0 ? nullptr : b.arena.constData() + b.at[i];
  // The statement as prepared for these types: the one of the last run while nothing was
  // dropped since and the types are the same.
  Conn::Prepared*& cached = recorded ? recordedPrepared_ : prepared_;
  quint64& cachedIn = recorded ? recordedIn_ : preparedIn_;
  QVector<unsigned>& cachedTypes = recorded ? recordedTypes_ : preparedTypes_;
  if (cached && cachedIn == conn_->generation() && cachedTypes == b.types) return cached;
  const QByteArray text = recorded ? recordedText() : text_;
  bool retry = false;
  QVector<unsigned> types = b.types;
  Conn::Prepared* p = conn_->prepare(text, types, &retry);
  if (retry) {
    for (int i = 0; i < n; ++i) types[i] = b.at[i] < 0 ? 0 : b.valueTypes[i];
    p = conn_->prepare(text, types, &retry);
    if (!p) throw DbError(ErrorCode::General, QStringLiteral("The statement's parameters have no type"));
  }
  // (Remembered only when prepared for the types as bound: a retyped one is looked up again.)
  cached = p;
  cachedIn = conn_->generation();
  cachedTypes = types == b.types ? b.types : QVector<unsigned>{~0u};
  b.types = types;
  return p;
}

namespace {
const char kReturnsRid[] = " RETURNING \"_rid\"";
}

bool Stmt::recordable() const {
  if (paged_ || !conn_->outcomesKept()) return false;
  if (!text_.startsWith("INSERT ") && !text_.startsWith("UPDATE ") && !text_.startsWith("DELETE "))
    return false;
  return !text_.contains(" RETURNING ") || text_.endsWith(kReturnsRid);
}

// The write in a statement of its own with its token (the parameters after its own): the rows
// it changed and the row id an insert returns stored with the token, the tokens of saves told
// already dropped; it answers the row id (when it returns one) and the rows changed.
QByteArray Stmt::recordedText() const {
  const bool returnsRid = text_.endsWith(kReturnsRid);
  const QByteArray token = "$" + QByteArray::number(names_.size() + 1);
  const QByteArray drop = "$" + QByteArray::number(names_.size() + 2);
  return "WITH fv_w AS (" + text_ + (returnsRid ? "" : " RETURNING 1") +
         "), fv_d AS (DELETE FROM " + server::kOutcomes + " WHERE token = ANY(CAST(" + drop +
         " AS TEXT[]))) INSERT INTO " + server::kOutcomes + "(token, changes, rid) SELECT CAST(" +
         token + " AS TEXT), pg_catalog.count(*), " +
         (returnsRid ? "pg_catalog.max(\"_rid\")" : "CAST(NULL AS BIGINT)") +
         " FROM fv_w RETURNING rid AS \"_rid\", changes";
}

// As if the server had answered: the row id the save stored, the rows it changed.
void Stmt::answerSaved(const Conn::Told& told) {
  PGresult* r = PQmakeEmptyPGresult(conn_->handle(), PGRES_TUPLES_OK);
  PGresAttDesc column{const_cast<char*>("_rid"), 0, 0, 0, kInt8, 8, -1};
  PQsetResultAttrs(r, 1, &column);
  rows_ = 0;
  if (told.rid && text_.endsWith(kReturnsRid)) {
    QByteArray v = QByteArray::number(*told.rid);
    PQsetvalue(r, 0, 0, v.data(), int(v.size()));
    rows_ = 1;
  }
  res_ = r;
  changes_ = told.changes;
  row_ = -1;
  executed_ = true;
}

void Stmt::answerLostWrite(const QByteArray& token) {
  conn_->saveLost(token);
  const auto pending = [this, &token] {
    pendingToken_ = token;
    pendingValues_ = values_;
  };
  try {
    conn_->ready();  // a new session asks the server at once
  } catch (const DbError&) {
    pending();
    throw Conn::lostWhileSaving();
  }
  const Conn::Told told = conn_->outcomeOf(token);
  if (told.outcome == Conn::Outcome::Saved) return answerSaved(told);
  if (told.outcome == Conn::Outcome::NotSaved) throw Conn::lostError(QString(), true);
  pending();
  throw Conn::lostWhileSaving(told.why);
}

void Stmt::sendAhead(qint64 tag, int request) {
  reset();
  if (!bound_) bound_ = std::make_unique<Bound>();
  Bound& b = *bound_;
  Conn::Prepared* p = bound(b, values_, false);
  conn_->sendAhead(p, int(values_.size()), b.vals.constData(), b.lens.constData(),
                   b.formats.constData(), tag, request);
  changes_ = 1;
}

void Stmt::execute() {
  conn_->ready();
  conn_->settle();
  if (!text_.startsWith("SELECT ")) conn_->noteWrite();
  if (!bound_) bound_ = std::make_unique<Bound>();
  Bound& b = *bound_;
  // The same write again after its answer was lost: what became of the first is told first
  // (once the server is back), so that a save that was made is not made twice.
  if (!pendingToken_.isEmpty()) {
    const QByteArray token = std::exchange(pendingToken_, QByteArray());
    const QVector<QVariant> was = std::exchange(pendingValues_, {});
    if (was == values_ && !conn_->inTransaction()) {
      const Conn::Told told = conn_->outcomeOf(token);  // (told at the reconnect, or now)
      if (told.outcome == Conn::Outcome::Saved) return answerSaved(told);
      if (told.outcome == Conn::Outcome::Unknown) {
        pendingToken_ = token;
        pendingValues_ = was;
        throw DbError(ErrorCode::General,
                      QStringLiteral("Whether the changes that were being saved when the "
                                     "connection to the database server was lost were saved "
                                     "cannot be told yet (%1).")
                          .arg(told.why))
            .asOutcomeUnknown();
      }
    }
  }
  const bool recordable = this->recordable();
  bool again = false;  // a read run once more on a new session
  for (int attempt = 0;; ++attempt) {
    conn_->ready();
    const bool autocommit = !conn_->inTransaction();
    const bool recorded = recordable && autocommit;
    QByteArray token;
    QVector<QVariant> values;
    if (recorded) {
      token = conn_->newToken();
      values = values_;
      values << QString::fromLatin1(token) << QString::fromLatin1(conn_->tokensToDrop());
    }
    const QVector<QVariant>& sent = recorded ? values : values_;
    const int n = sent.size();
    Conn::Prepared* p = bound(b, sent, recorded);  // (prepared anew when the session is new)
    PGresult* res = nullptr;
    bool ok = false;
    QByteArray name;
    if (paged_) {
      // A cursor held past the end of the transaction: a pass may commit while it reads, and
      // it reads one state of the table (the rows as they were when it started) as before.
      closeCursor();
      name = conn_->nextCursorName();
      const QByteArray declare = "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + text_;
      res = PQexecParams(conn_->handle(), declare.constData(), n, b.types.constData(),
                         b.vals.constData(), b.lens.constData(), b.formats.constData(), 0);
      ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    } else {
      res = PQexecPrepared(conn_->handle(), p->name.constData(), n, b.vals.constData(),
                           b.lens.constData(), b.formats.constData(), 0);
      const ExecStatusType st = PQresultStatus(res);
      ok = st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK;
    }
    if (ok && recorded) {
      conn_->saveAnswered(token, true);
      res_ = res;
      changes_ = PQntuples(res) > 0 ? std::strtoll(PQgetvalue(res, 0, 1), nullptr, 10) : 0;
      rows_ = text_.endsWith(kReturnsRid) ? PQntuples(res) : 0;
      row_ = -1;
      executed_ = true;
      return;
    }
    if (recorded && !ok && !conn_->lostWith(res)) conn_->saveAnswered(token, false);
    if (ok && paged_) {
      PQclear(res);
      cursor_ = name;
      cursorIn_ = conn_->session();
      lastPage_ = false;
      changes_ = 0;
      executed_ = true;
      fetchPage();
      return;
    }
    if (ok) {
      const ExecStatusType st = PQresultStatus(res);
      res_ = res;
      rows_ = st == PGRES_TUPLES_OK ? PQntuples(res) : 0;
      const char* changed = PQcmdTuples(res);
      changes_ = (changed && *changed) ? std::strtoll(changed, nullptr, 10) : 0;
      row_ = -1;
      executed_ = true;
      return;
    }
    if (autocommit && attempt < 4 && retryable(sqlState(res))) {
      PQclear(res);
      continue;
    }
    if (autocommit && !again && conn_->lostWith(res) && text_.startsWith("SELECT ")) {
      PQclear(res);
      again = true;
      continue;
    }
    if (recorded && conn_->lostWith(res)) {
      PQclear(res);
      return answerLostWrite(token);
    }
    const DbError e = conn_->failure(res, QString(), !autocommit);
    PQclear(res);
    throw e;
  }
}

namespace {
constexpr int kPageRows = 2000;
}

bool Stmt::fetchPage() {
  if (res_) PQclear(res_);
  res_ = nullptr;
  rows_ = 0;
  row_ = -1;
  if (cursor_.isEmpty() || lastPage_) return false;
  // A walk does not go on over a new session: its cursor, and the state it read, are gone.
  if (conn_->broken() || cursorIn_ != conn_->session()) {
    const bool inTransaction = conn_->inTransaction();
    cursor_.clear();
    throw Conn::lostError(QString(), inTransaction);
  }
  conn_->settle();
  const QByteArray fetch = "FETCH " + QByteArray::number(kPageRows) + " FROM " + cursor_;
  PGresult* res = PQexecParams(conn_->handle(), fetch.constData(), 0, nullptr, nullptr, nullptr,
                               nullptr, 0);
  if (PQresultStatus(res) != PGRES_TUPLES_OK) {
    const DbError e = conn_->failure(res, QString(), conn_->inTransaction());
    PQclear(res);
    cursor_.clear();  // gone with the transaction that failed
    throw e;
  }
  res_ = res;
  rows_ = PQntuples(res);
  if (rows_ < kPageRows) {
    lastPage_ = true;
    closeCursor();
  }
  return rows_ > 0;
}

void Stmt::closeCursor() {
  if (cursor_.isEmpty()) return;
  const QByteArray name = std::exchange(cursor_, QByteArray());
  pg_conn* c = conn_->handle();
  if (!c || PQstatus(c) != CONNECTION_OK) return;
  if (cursorIn_ != conn_->session()) return;  // it went with the session it was made in
  conn_->settleQuietly(false);
  const PGTransactionStatusType ts = PQtransactionStatus(c);
  if (ts == PQTRANS_INERROR) return;  // ends with the transaction
  // The cursor may be gone already (rolled back with a savepoint): closing it then must not
  // fail the transaction the caller is in.
  if (ts == PQTRANS_INTRANS) {
    const QByteArray check = "SELECT 1 FROM pg_catalog.pg_cursors WHERE name = '" + name + "'";
    PGresult* res = PQexec(c, check.constData());
    const bool exists = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) > 0;
    PQclear(res);
    if (!exists) return;
  }
  PQclear(PQexec(c, ("CLOSE " + name).constData()));
}

bool Stmt::step() {
  if (!executed_) execute();
  if (row_ + 1 < rows_) {
    ++row_;
    return true;
  }
  if (!cursor_.isEmpty() && fetchPage()) {
    row_ = 0;
    return true;
  }
  row_ = rows_;
  return false;
}

void Stmt::run() {
  reset();
  execute();
}

int Stmt::columnCount() {
  if (res_) return PQnfields(res_);
  if (!prepared_ || preparedIn_ != conn_->generation()) {
    bool retry = false;
    QVector<unsigned> types(values_.size(), 0);
    prepared_ = conn_->prepare(text_, types, &retry);
    preparedIn_ = conn_->generation();
    preparedTypes_ = types;
    if (!prepared_) return 0;
  }
  conn_->describe(prepared_);
  return prepared_->fields;
}

QString Stmt::columnName(int i) {
  if (res_) return QString::fromUtf8(PQfname(res_, i));
  return i < columnCount() ? prepared_->fieldNames.value(i) : QString();
}

bool Stmt::columnOrigin(int i, QString* table, QString* column) {
  unsigned oid = 0;
  int col = 0;
  if (prepared_ && preparedIn_ != conn_->generation()) prepared_ = nullptr;  // dropped since
  if (paged_ && prepared_ && prepared_->fields < 0) conn_->describe(prepared_);
  if (paged_ && prepared_ && prepared_->fields >= 0) {  // (a page's rows name no origin)
    oid = prepared_->fieldTables.value(i);
    col = prepared_->fieldColumns.value(i);
  } else if (res_) {
    oid = PQftable(res_, i);
    col = PQftablecol(res_, i);
  } else if (i < columnCount()) {
    oid = prepared_->fieldTables.value(i);
    col = prepared_->fieldColumns.value(i);
  }
  if (oid == 0 || col <= 0) return false;
  *table = conn_->tableName(oid);
  *column = conn_->columnName(oid, col);
  return !table->isEmpty() && !column->isEmpty();
}

bool Stmt::isNull(int i) const {
  return !res_ || row_ < 0 || row_ >= rows_ || PQgetisnull(res_, row_, i);
}

QVariant Stmt::value(int i) const {
  if (!res_ || row_ < 0 || row_ >= rows_ || i < 0 || i >= PQnfields(res_)) return QVariant();
  return decode(res_, row_, i);
}

qint64 Stmt::int64(int i) const {
  if (isNull(i)) return 0;
  const unsigned t = PQftype(res_, i);
  const char* p = PQgetvalue(res_, row_, i);
  if (t == kFloat4 || t == kFloat8 || (t == kNumeric && std::strpbrk(p, ".eEN")))
    return qint64(std::strtod(p, nullptr));
  if (t == kBool) return p[0] == 't';
  return std::strtoll(p, nullptr, 10);
}

qint64 Stmt::runInsert() {
  if (!step()) throw DbError(ErrorCode::General, QStringLiteral("The new row was not stored"));
  return int64(0);
}

bool Stmt::readInteger(int i, qint64* out, bool* null) const {
  if (isNull(i)) {
    *null = true;
    return true;
  }
  if (!isIntegerColumn(i)) return false;
  *null = false;
  *out = int64(i);
  return true;
}

bool Stmt::readUtf8(int i, QByteArrayView* out, bool* null) const {
  if (isNull(i)) {
    *null = true;
    return true;
  }
  if (!isTextColumn(i)) return false;
  *null = false;
  *out = text(i);
  return true;
}

bool Stmt::readInPlace(int i, QVariant& v) const {
  const QVariant::DataPtr& d = std::as_const(v).data_ptr();
  if (d.is_shared || d.is_null) return false;
  if (isNull(i)) return false;
  if (isIntegerColumn(i)) {
    if (d.type() != QMetaType::fromType<qlonglong>()) return false;
    *static_cast<qlonglong*>(v.data()) = int64(i);
    return true;
  }
  if (isTextColumn(i)) {
    const QByteArrayView t = text(i);
    return driver::textInPlace(reinterpret_cast<const unsigned char*>(t.data()), int(t.size()), v);
  }
  return false;
}

bool Stmt::isIntegerColumn(int i) const {
  if (!res_) return false;
  const unsigned t = PQftype(res_, i);
  return t == kInt8 || t == kInt4 || t == kInt2;
}

bool Stmt::isTextColumn(int i) const {
  if (!res_) return false;
  const unsigned t = PQftype(res_, i);
  return t == kText || t == 1043 || t == 1042;
}

double Stmt::real(int i) const {
  if (isNull(i)) return 0;
  return value(i).toDouble();
}

QByteArrayView Stmt::text(int i) const {
  if (isNull(i)) return {};
  return QByteArrayView(PQgetvalue(res_, row_, i), PQgetlength(res_, row_, i));
}

}  // namespace fvdb::pg
