// PostgreSQL clusters of a test's own, for the tests that stop, restart, promote or reconfigure
// one (never the shared cluster of FV_TEST_PG): made with the functions of scripts/pg-cluster.sh,
// over the Unix socket only or also over TCP with TLS, and a streaming standby of one; and a
// commit held waiting for a standby that never comes, then cut off. With what those tests share
// of the program's side: the engine's words for a lost connection, the boxes a user saw, and the
// lines of a text import.
#pragma once

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/ui/ScriptedPrompter.h"

namespace enginetest {

// The start of the message of a command that found the connection to the server gone.
inline const QString kLost = QStringLiteral("The connection to the database server was lost");
// The start of the notice once the program has connected again by itself.
inline const QString kRestored =
    QStringLiteral("The connection to the database server was lost and has been restored");

// Runs `script` in bash with scripts/pg-cluster.sh loaded, FV_TEST_PG unset and FV_TEST_PG_DIR
// set to `clusterDir` (unset when empty); `args` are the script's $1, $2 ... Its standard
// output goes to `out`. Empty when the script succeeded, else its error output.
inline QString RunClusterScript(const QString& script, const QString& clusterDir,
                                const QStringList& args = {}, QString* out = nullptr) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("FV_TEST_PG"));
  if (clusterDir.isEmpty())
    env.remove(QStringLiteral("FV_TEST_PG_DIR"));
  else
    env.insert(QStringLiteral("FV_TEST_PG_DIR"), clusterDir);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("bash"),
          QStringList{QStringLiteral("-c"),
                      QStringLiteral("source \"$0/scripts/pg-cluster.sh\" && ") + script,
                      QStringLiteral(FV_SOURCE_DIR)} +
              args);
  if (!p.waitForFinished(180000)) return QStringLiteral("the cluster script did not finish");
  if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput());
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    const QString error = QString::fromLocal8Bit(p.readAllStandardError());
    return error.isEmpty() ? QStringLiteral("the cluster script failed") : error;
  }
  return QString();
}

// A TCP port nothing listens on now (the kernel's choice for port 0).
inline int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// A certificate authority of the test's own and the certificate for "localhost" it signed, in a
// temporary folder: ca.crt, server.crt, server.key.
class TestCa {
 public:
  // Makes them with openssl; the error output when it failed.
  QString Make() {
    if (!dir_.isValid()) return QStringLiteral("no temporary folder");
    return RunClusterScript(QStringLiteral(R"SH(
set -e
c=$1
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=fv-test-ca \
  -keyout "$c/ca.key" -out "$c/ca.crt" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj /CN=localhost \
  -keyout "$c/server.key" -out "$c/server.csr" 2>/dev/null
printf 'subjectAltName=DNS:localhost\n' >"$c/ext"
openssl x509 -req -in "$c/server.csr" -CA "$c/ca.crt" -CAkey "$c/ca.key" -CAcreateserial \
  -days 2 -extfile "$c/ext" -out "$c/server.crt" 2>/dev/null
)SH"),
                            QString(), {dir_.path()});
  }
  QString Folder() const { return dir_.path(); }
  QString Ca() const { return dir_.filePath(QStringLiteral("ca.crt")); }

 private:
  QTemporaryDir dir_;
};

// One cluster in a temporary folder that is also its socket folder, run as the postgres user
// under root; stopped and removed with the object.
class OwnCluster {
 public:
  OwnCluster() = default;
  ~OwnCluster() { Remove(); }
  OwnCluster(const OwnCluster&) = delete;
  OwnCluster& operator=(const OwnCluster&) = delete;

  // Starts it as scripts/pg-cluster.sh makes the shared one (Unix socket only); the error
  // output when it did not start.
  QString Start() {
    QString out;
    const QString error =
        Shell(QStringLiteral("fv_pg_start >&2 && printf %s \"$FV_TEST_PG_DIR\""), {}, &out);
    return Started(error, out);
  }
  // The same, then given the CA's certificate for "localhost", ssl = on and a TCP listener on
  // 127.0.0.1 at `port` beside its socket. Over TCP the role fvpw signs in by password; every
  // other role is trusted, with or without TLS, so that only the program's own rule stands
  // between a weak sslmode and a connection.
  QString StartWithTls(const TestCa& ca, int port) {
    port_ = port;
    QString out;
    const QString error = Shell(QStringLiteral(R"SH(
set -e
fv_pg_start >&2
d=$FV_TEST_PG_DIR; c=$1; run=(); [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
cp "$c/server.crt" "$c/server.key" "$d/data/"
[ "$(id -u)" -eq 0 ] && chown postgres "$d/data/server.crt" "$d/data/server.key"
chmod 0600 "$d/data/server.key"
cat >>"$d/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $2
ssl = on
ssl_cert_file = 'server.crt'
ssl_key_file = 'server.key'
CONF
cat >>"$d/data/pg_hba.conf" <<HBA
hostssl all fvpw 127.0.0.1/32 scram-sha-256
host all fvpw 127.0.0.1/32 scram-sha-256
hostssl all all 127.0.0.1/32 trust
host all all 127.0.0.1/32 trust
HBA
"${run[@]}" "$FV_PG_BIN/pg_ctl" -D "$d/data" -l "$d/server.log" -w -t 60 restart >/dev/null
printf %s "$d"
)SH"),
                                {ca.Folder(), QString::number(port)}, &out);
    return Started(error, out);
  }
  // The same on a port free at run time.
  QString StartWithTls(const TestCa& ca) {
    const int port = FreePort();
    return port > 0 ? StartWithTls(ca, port) : QStringLiteral("no free port");
  }
  // Starts it as a streaming standby of `primary` (pg_basebackup -R over the primary's socket,
  // replication let through on the socket only) on `port` and a socket folder of its own, with
  // the primary's configuration and certificate; the primary then commits only once the
  // standby has the commit (synchronous_standby_names = '*', synchronous_commit = on, set on the
  // primary alone, so that the standby once promoted waits for no one). Returns when the
  // standby streams as the synchronous one.
  QString StartAsStandbyOf(const OwnCluster& primary, int port) {
    port_ = port;
    QString out;
    const QString error = enginetest::RunClusterScript(
        QStringLiteral(R"SH(
set -e
p=$FV_TEST_PG_DIR; run=(); [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
s=$(mktemp -d /tmp/fvpg.XXXXXX); ok=
trap '[ -n "$ok" ] || { "${run[@]}" "$FV_PG_BIN/pg_ctl" -D "$s/data" -m immediate -w stop >/dev/null 2>&1; rm -rf "$s"; }' EXIT
[ "$(id -u)" -eq 0 ] && chown postgres "$s"
chmod 0700 "$s"
printf 'local replication all trust\n' >>"$p/data/pg_hba.conf"
"${run[@]}" "$FV_PG_BIN/pg_ctl" -D "$p/data" reload >/dev/null
"${run[@]}" "$FV_PG_BIN/pg_basebackup" -h "$p" -p "$2" -U fvadmin -D "$s/data" -R -X stream \
  --checkpoint=fast --no-sync >&2
cat >>"$s/data/postgresql.conf" <<CONF
port = $1
unix_socket_directories = '$s'
CONF
"${run[@]}" "$FV_PG_BIN/pg_ctl" -D "$s/data" -l "$s/server.log" -w -t 60 start >/dev/null
chmod 0711 "$s"
psql=("$FV_PG_BIN/psql" -X -q -At -h "$p" -p "$2" -U fvadmin -d postgres -v ON_ERROR_STOP=1)
"${psql[@]}" -c "ALTER SYSTEM SET synchronous_standby_names = '*'" \
  -c "ALTER SYSTEM SET synchronous_commit = on" -c "SELECT pg_reload_conf()" >/dev/null
for _ in $(seq 1 300); do
  if [ "$("${psql[@]}" -c "SELECT count(*) FROM pg_stat_replication WHERE state = 'streaming' AND sync_state = 'sync'")" = 1 ]; then
    ok=1; printf %s "$s"; exit 0
  fi
  sleep 0.1
done
echo "the standby did not become the primary's synchronous standby" >&2
exit 1
)SH"),
        primary.dir_,
        {QString::number(port), QString::number(primary.port_ > 0 ? primary.port_ : 5432)}, &out);
    return Started(error, out);
  }
  // The server gone at once, as a crash or a pulled cable leaves it.
  QString StopNow() { return Ctl(QStringLiteral("-m immediate -w stop")); }
  QString StartAgain() {
    return Ctl(QStringLiteral("-l \"$FV_TEST_PG_DIR/server.log\" -w -t 60 start"));
  }
  // A standby made the primary: it takes writes once this returns.
  QString Promote() { return Ctl(QStringLiteral("-w -t 60 promote")); }
  void Remove() {
    if (dir_.isEmpty()) return;
    Shell(QStringLiteral("fv_pg_stop"));
    dir_.clear();
  }
  // The superuser's connection over the socket.
  QString Admin() const {
    return QStringLiteral("host=%1 dbname=postgres user=fvadmin").arg(dir_) +
           (port_ > 0 ? QStringLiteral(" port=%1").arg(port_) : QString());
  }
  QString Socket() const { return dir_; }
  int Port() const { return port_; }

 private:
  QString Started(const QString& error, const QString& out) {
    if (!error.isEmpty()) return QStringLiteral("cluster script failed: ") + error;
    dir_ = out.trimmed();
    if (dir_.isEmpty()) return QStringLiteral("no cluster folder");
    // Stopped and removed also when the test's process ends without removing it (killed at a
    // time-out, or by a debugger): a watcher outlives the process and does it then.
    QProcess::startDetached(
        QStringLiteral("bash"),
        {QStringLiteral("-c"),
         QStringLiteral("source \"$0/scripts/pg-cluster.sh\"; while kill -0 \"$1\" 2>/dev/null; "
                        "do sleep 1; done; FV_TEST_PG_DIR=\"$2\" fv_pg_stop"),
         QStringLiteral(FV_SOURCE_DIR), QString::number(QCoreApplication::applicationPid()), dir_});
    return QString();
  }
  QString Ctl(const QString& args) {
    return Shell(
        QStringLiteral("run=(); [ \"$(id -u)\" -eq 0 ] && run=(runuser -u postgres --); "
                       "\"${run[@]}\" \"$FV_PG_BIN/pg_ctl\" -D \"$FV_TEST_PG_DIR/data\" ") +
        args + QStringLiteral(" >/dev/null"));
  }
  // Runs `script` in bash with the cluster functions loaded and this cluster's folder set; the
  // error output when it failed.
  QString Shell(const QString& script, const QStringList& args = {}, QString* out = nullptr) {
    return enginetest::RunClusterScript(script, dir_, args, out);
  }

  QString dir_;
  int port_ = 0;
};

// The server's backend of a session that waits in its commit (for a synchronous standby that
// never comes), found by another session on `admin` and ended by it, or the server (`cluster`)
// stopped at that moment; the id of the transaction that waited is kept.
class CommitWaiter {
 public:
  CommitWaiter(const QString& admin, bool stopServer, OwnCluster* cluster)
      : thread_([this, admin, stopServer, cluster] {
          PGconn* c = PQconnectdb(admin.toUtf8().constData());
          QElapsedTimer waited;
          waited.start();
          while (PQstatus(c) == CONNECTION_OK && waited.elapsed() < 20000) {
            PGresult* r = PQexec(c,
                                 "SELECT pid, backend_xid FROM pg_stat_activity WHERE "
                                 "wait_event = 'SyncRep'");
            const bool found = PQntuples(r) > 0;
            const QByteArray pid = found ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
            if (found) xid_ = QString::fromLatin1(PQgetvalue(r, 0, 1));
            PQclear(r);
            if (found) {
              if (stopServer) {
                PQfinish(c);
                c = nullptr;
                error_ = cluster->StopNow();
              } else {
                PQclear(PQexec(c, ("SELECT pg_terminate_backend(" + pid + ")").constData()));
              }
              ended_ = true;
              break;
            }
            QThread::msleep(20);
          }
          if (c) PQfinish(c);
        }) {}
  ~CommitWaiter() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool ended() const { return ended_; }
  QString error() const { return error_; }
  QString xid() const { return xid_; }  // (read after Join)

 private:
  std::atomic<bool> ended_{false};
  QString error_, xid_;
  std::thread thread_;
};

// Does something to the server (`act`: its error output, empty when it went well) once, in the
// middle of a window's run: at the second time the run lets events through while the window is
// importing (the first is its start), by then it has written returns in its transaction. Watches
// from when it is made until it goes.
template <typename Window>
class DuringImport {
 public:
  DuringImport(const Window& window, std::function<QString()> act) : act_(std::move(act)) {
    watch_.setInterval(10);
    QObject::connect(&watch_, &QTimer::timeout, [this, &window] {
      if (done_ || !window.Importing || ++seen_ < 2) return;
      done_ = true;
      error_ = act_();
    });
    watch_.start();
  }
  bool done() const { return done_; }
  QString error() const { return error_; }

 private:
  std::function<QString()> act_;
  QTimer watch_;
  bool done_ = false;
  int seen_ = 0;
  QString error_;
};

// The texts of the message boxes of one kind the user saw.
inline QStringList BoxTexts(const fvui::ScriptedPrompter& script, fvui::MessageKind kind) {
  QStringList out;
  for (const auto& p : script.prompts())
    if (p.type == fvui::PromptType::Message && p.kind == kind) out << p.text;
  return out;
}

// The text import's lines of the 1099-MISC window (40 columns, the client id last), one a
// return, each with a taxpayer id of its own.
inline QByteArray MiscLines(int count, const QString& clientId) {
  QByteArray out;
  for (int i = 0; i < count; ++i)
    out += QStringLiteral(
               "PAYEE %1,,7 OAK ST,,PEORIA,IL,61602,,,,SSN,%2,ROE,A%1,,,,,"
               "0,0,950.75,0,0,0,0,0,0,0,0,0,0,IL,950.75,40.00,,0,0,,,%3\r\n")
               .arg(i + 1)
               .arg(200000000 + i)
               .arg(clientId)
               .toLatin1();
  return out;
}

}  // namespace enginetest
