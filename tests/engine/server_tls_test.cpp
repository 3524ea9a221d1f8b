// Connections over the network: a cluster of the test's own with TLS on, listening on 127.0.0.1
// (a port free at run time) beside its Unix socket, its certificate made here by a CA of the
// test's own. Only an encrypted connection whose certificate is verified is made over TCP; every
// weaker sslmode is refused before anything (a password above all) is sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "tests/engine/own_cluster.h"

namespace enginetest {
namespace server_tls_detail {

// A TCP port nothing listens on now (the kernel's choice for port 0).
int FreePort() {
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

// The cluster made as scripts/pg-cluster.sh makes the shared one, then given a CA-signed
// certificate for "localhost", ssl = on and a TCP listener on 127.0.0.1. Over TCP the role fvpw
// signs in by password; every other role is trusted, with or without TLS, so that only the
// program's own rule stands between a weak sslmode and a connection.
class TlsCluster {
 public:
  ~TlsCluster() {
    if (!dir_.isEmpty()) Shell(QStringLiteral("fv_pg_stop"));
  }
  QString Start() {
    if (!certs_.isValid()) return QStringLiteral("no temporary folder");
    port_ = FreePort();
    if (port_ <= 0) return QStringLiteral("no free port");
    QString out;
    const QString error = Shell(QStringLiteral(R"SH(
set -e
fv_pg_start >&2
d=$FV_TEST_PG_DIR; c=$1; run=(); [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=fv-test-ca \
  -keyout "$c/ca.key" -out "$c/ca.crt" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj /CN=localhost \
  -keyout "$c/server.key" -out "$c/server.csr" 2>/dev/null
printf 'subjectAltName=DNS:localhost\n' >"$c/ext"
openssl x509 -req -in "$c/server.csr" -CA "$c/ca.crt" -CAkey "$c/ca.key" -CAcreateserial \
  -days 2 -extfile "$c/ext" -out "$c/server.crt" 2>/dev/null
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
                                &out);
    if (!error.isEmpty()) return error;
    dir_ = out.trimmed();
    return dir_.isEmpty() ? QStringLiteral("no cluster folder") : QString();
  }
  int Port() const { return port_; }
  QString Socket() const { return dir_; }
  QString Ca() const { return certs_.filePath(QStringLiteral("ca.crt")); }

 private:
  QString Shell(const QString& script, QString* out = nullptr) {
    const QString error = enginetest::RunClusterScript(
        script, dir_, {certs_.path(), QString::number(port_)}, out);
    return error.isEmpty() ? error : QStringLiteral("cluster script failed: ") + error;
  }

  QTemporaryDir certs_;
  QString dir_;
  int port_ = 0;
};

}  // namespace server_tls_detail

using server_tls_detail::TlsCluster;

TEST(ServerTlsTest, OverTheNetworkOnlyAnEncryptedVerifiedConnectionIsMade) {
  TlsCluster cluster;
  const QString error = cluster.Start();
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const QString port = QString::number(cluster.Port());
  const QString ca = QStringLiteral(" sslrootcert=") + cluster.Ca();
  const QString at = QStringLiteral(" port=") + port + QStringLiteral(" dbname=postgres");
  const QString hint = QStringLiteral(
      "Choose the server's CA certificate file in Module > Database Server...; connections over "
      "the network must be encrypted and verified (sslmode=verify-full)");
  struct Case {
    QString conninfo;
    bool ok;
    bool encrypted;
    int asks;  // how often the password is asked
  };
  const Case cases[] = {
      // The certificate's name and CA verified: connected, encrypted.
      {"host=localhost sslmode=verify-full user=fvadmin" + at + ca, true, true, 0},
      {"host=localhost sslmode=verify-full user=fvpw" + at + ca, true, true, 1},
      // No sslmode over TCP: verify-full is insisted on (never libpq's prefer).
      {"host=localhost user=fvadmin" + at + ca, true, true, 0},
      // The user accepted a certificate of the CA whatever its name.
      {"host=127.0.0.1 sslmode=verify-ca user=fvadmin" + at + ca, true, true, 0},
      // Weaker modes are refused before the password is asked, let alone sent.
      {"host=localhost sslmode=disable user=fvpw" + at + ca, false, false, 0},
      {"host=localhost sslmode=prefer user=fvpw" + at + ca, false, false, 0},
      {"host=localhost sslmode=require user=fvpw" + at + ca, false, false, 0},
      {"host=localhost sslmode=allow user=fvpw" + at, false, false, 0},
      {"hostaddr=127.0.0.1 sslmode=require user=fvpw" + at + ca, false, false, 0},
      // A list with one TCP host needs the verified mode for all.
      {"host=" + cluster.Socket() + ",localhost sslmode=prefer user=fvpw" + at, false, false, 0},
      // The certificate names localhost, not 127.0.0.1.
      {"host=127.0.0.1 sslmode=verify-full user=fvpw" + at + ca, false, false, 0},
      // No CA to verify against.
      {"host=localhost sslmode=verify-full user=fvpw sslrootcert=/nonexistent/ca.crt" + at, false,
       false, 0},
      // The Unix socket needs no encryption.
      {"host=" + cluster.Socket() + " user=fvadmin" + at, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conninfo.toStdString());
    int asked = 0;
    const fvdb::ServerCheck check = fvdb::Database::checkServer(c.conninfo, [&](QString& password) {
      ++asked;
      password = QStringLiteral("fvpw-secret");
      return true;
    });
    EXPECT_EQ(check.ok, c.ok) << check.message.toStdString();
    EXPECT_EQ(asked, c.asks);
    if (!c.ok) {
      EXPECT_TRUE(check.message.contains(hint)) << check.message.toStdString();
      continue;
    }
    EXPECT_EQ(check.encrypted, c.encrypted);
    EXPECT_EQ(check.port, port);
    EXPECT_EQ(check.encoding, "UTF8");
    EXPECT_EQ(check.role, c.conninfo.contains("user=fvpw") ? "fvpw" : "fvadmin");
    EXPECT_EQ(check.programTables, 0);
    if (c.encrypted) {
      EXPECT_TRUE(check.sslMode.startsWith("verify-")) << check.sslMode.toStdString();
      EXPECT_EQ(check.host, c.conninfo.section(' ', 0, 0).mid(5));
    } else {
      EXPECT_EQ(check.host, cluster.Socket());
    }
  }
  // A session of the program's own is refused the same way, and made when verified.
  fvdb::Database db;
  db.setEngine(fvdb::Engine::Server);
  db.setServer("host=localhost sslmode=require user=fvadmin" + at + ca);
  EXPECT_ANY_THROW(db.connect());
  db.setServer("host=localhost sslmode=verify-full user=fvadmin" + at + ca);
  EXPECT_NO_THROW(db.connect());
  db.disconnect();
}

}  // namespace enginetest
