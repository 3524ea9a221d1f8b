// Connections over the network: a cluster of the test's own with TLS on, listening on 127.0.0.1
// (a port free at run time) beside its Unix socket, its certificate made here by a CA of the
// test's own. Only an encrypted connection whose certificate is verified is made over TCP; every
// weaker sslmode is refused before anything (a password above all) is sent, whether the string
// names the host or a service file or the environment does (against a fake server that asks for
// a password in clear, and the TLS server behind a service file); of a list of hosts, the one
// that answered is judged.
#include <gtest/gtest.h>
#include <poll.h>

#include <QFile>
#include <QTemporaryDir>
#include <mutex>

#include "core/fvdm/ServerSetting.h"
#include "platform/db/Database.h"
#include "platform/db/ServerCheck.h"
#include "tests/engine/own_cluster.h"

namespace enginetest {
namespace {

// Environment variables set for a while, and put back as they were.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second.isNull())
        qunsetenv(it->first.constData());
      else
        qputenv(it->first.constData(), it->second);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  void Set(const char* name, const QString& value) {
    saved_.push_back({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
    qputenv(name, value.toUtf8());
  }

 private:
  std::vector<std::pair<QByteArray, QByteArray>> saved_;
};

// A server of the test's own on 127.0.0.1 that speaks just enough of the protocol to have a
// password sent in clear: a request for TLS or GSS encryption is answered "no", the start-up
// message with a request for a cleartext password; what arrived is kept.
class ClearPasswordServer {
 public:
  ~ClearPasswordServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  bool Start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return false;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
    return true;
  }
  int Port() const { return port_; }
  // What the clients sent: encryption requests, start-up messages, passwords.
  int EncryptionRequests() const {
    std::lock_guard<std::mutex> hold(m_);
    return encryption_;
  }
  int StartUps() const {
    std::lock_guard<std::mutex> hold(m_);
    return startUps_;
  }
  QByteArrayList Passwords() const {
    std::lock_guard<std::mutex> hold(m_);
    return passwords_;
  }

 private:
  static bool ReadAll(int fd, char* out, size_t n) {
    while (n > 0) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 3000) <= 0) return false;
      const ssize_t got = ::read(fd, out, n);
      if (got <= 0) return false;
      out += got;
      n -= size_t(got);
    }
    return true;
  }
  static quint32 Int32(const char* p) {
    return quint32(quint8(p[0])) << 24 | quint32(quint8(p[1])) << 16 | quint32(quint8(p[2])) << 8 |
           quint32(quint8(p[3]));
  }
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      Talk(fd);
      ::close(fd);
    }
  }
  void Talk(int fd) {
    for (;;) {
      char head[8];
      if (!ReadAll(fd, head, 8)) return;
      const quint32 length = Int32(head), code = Int32(head + 4);
      if (length == 8 && (code == 80877103 || code == 80877104)) {  // TLS, GSS encryption
        {
          std::lock_guard<std::mutex> hold(m_);
          ++encryption_;
        }
        if (::write(fd, "N", 1) != 1) return;
        continue;
      }
      std::string rest(length > 8 ? length - 8 : 0, '\0');
      if (!rest.empty() && !ReadAll(fd, rest.data(), rest.size())) return;
      {
        std::lock_guard<std::mutex> hold(m_);
        ++startUps_;
      }
      const char askClear[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
      if (::write(fd, askClear, sizeof askClear) != ssize_t(sizeof askClear)) return;
      char type[5];
      if (!ReadAll(fd, type, 5) || type[0] != 'p') return;
      std::string body(Int32(type + 1) - 4, '\0');
      if (!ReadAll(fd, body.data(), body.size())) return;
      {
        std::lock_guard<std::mutex> hold(m_);
        passwords_ << QByteArray(body.c_str());
      }
      return;
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex m_;
  int encryption_ = 0, startUps_ = 0;
  QByteArrayList passwords_;
};

// A connection service file (pg_service.conf) in a folder of its own.
QString ServiceFile(const QTemporaryDir& dir, const QString& text) {
  const QString path = dir.filePath(QStringLiteral("pg_service.conf"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
  f.write(text.toUtf8());
  return path;
}

const QString kHint = QStringLiteral(
    "Choose the server's CA certificate file in Module > Database Server...; connections over "
    "the network must be encrypted and verified (sslmode=verify-full)");

}  // namespace

// A host that the string does not name (a service file, PGSERVICE, PGHOST, PGHOSTADDR beside a
// socket folder) gets the verified connection too: the fake server is only ever asked for TLS,
// never sent a start-up message, let alone the password; nor is the user asked for one.
TEST(ServerTlsTest, AHostFromAServiceFileOrTheEnvironmentNeverGetsThePasswordInClear) {
  ClearPasswordServer fake;
  ASSERT_TRUE(fake.Start());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString port = QString::number(fake.Port());
  const QString services = ServiceFile(
      dir, QStringLiteral("[fake]\nhost=127.0.0.1\nport=%1\nsslmode=disable\ndbname=postgres\n"
                          "user=fvpw\n[fakeprefer]\nhost=localhost\nport=%1\nsslmode=prefer\n"
                          "user=fvpw\n")
               .arg(port));
  ASSERT_FALSE(services.isEmpty());
  struct Case {
    const char* what;
    QString conninfo;
    QList<std::pair<const char*, QString>> env;
  };
  const Case cases[] = {
      {"a service the string names", "service=fake", {}},
      {"the string's weak mode with a service", "service=fake sslmode=disable", {}},
      {"the string's weak mode for a socket, the address from the environment",
       "host=/nonexistent-socket-folder sslmode=disable user=fvpw dbname=postgres",
       {{"PGHOSTADDR", "127.0.0.1"}, {"PGPORT", port}}},
      {"PGSERVICE", "dbname=postgres", {{"PGSERVICE", "fakeprefer"}}},
      {"PGHOST", "user=fvpw dbname=postgres", {{"PGHOST", "127.0.0.1"}, {"PGPORT", port}}},
  };
  int requests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv env;
    env.Set("PGSERVICEFILE", services);
    for (const auto& [name, value] : c.env) env.Set(name, value);
    int asked = 0;
    const fvdb::ServerCheck check = fvdb::Database::checkServer(c.conninfo, [&](QString& password) {
      ++asked;
      password = QStringLiteral("typed-secret");
      return true;
    });
    EXPECT_FALSE(check.ok);
    EXPECT_TRUE(check.message.contains(kHint)) << check.message.toStdString();
    EXPECT_EQ(asked, 0);
    EXPECT_GT(fake.EncryptionRequests(), requests);
    requests = fake.EncryptionRequests();
  }
  EXPECT_EQ(fake.StartUps(), 0);
  EXPECT_TRUE(fake.Passwords().isEmpty()) << fake.Passwords().join(", ").toStdString();
}

// The TLS server behind a service file: a certificate of a CA the workstation does not trust,
// or no CA at all, is refused whatever mode the service file says; the right CA connects,
// verified, and the password dialog names the server that asks as it was reached.
TEST(ServerTlsTest, ACertificateNeverVerifiedIsRefusedBehindAServiceFile) {
  TestCa authority, stranger;
  for (TestCa* c : {&authority, &stranger}) {
    const QString made = c->Make();
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
  }
  OwnCluster cluster;
  const QString error = cluster.StartWithTls(authority);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString services = ServiceFile(
      dir, QStringLiteral("[stranger]\nhost=localhost\nport=%1\nsslmode=require\nsslrootcert=%2\n"
                          "dbname=postgres\nuser=fvadmin\n"
                          "[noca]\nhost=localhost\nport=%1\nsslmode=prefer\n"
                          "sslrootcert=/nonexistent/root.crt\ndbname=postgres\nuser=fvadmin\n"
                          "[trusted]\nhost=localhost\nport=%1\nsslmode=require\nsslrootcert=%3\n"
                          "dbname=postgres\nuser=fvadmin\n"
                          "[password]\nhost=localhost\nport=%1\nsslrootcert=%3\n"
                          "dbname=postgres\nuser=fvpw\n")
               .arg(cluster.Port())
               .arg(stranger.Ca(), authority.Ca()));
  ASSERT_FALSE(services.isEmpty());
  ScopedEnv env;
  env.Set("PGSERVICEFILE", services);
  struct Case {
    QString conninfo;
    bool ok;
  };
  const Case cases[] = {
      {"service=stranger", false},
      {"service=noca", false},
      {"service=trusted", true},
      {"service=password", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conninfo.toStdString());
    QStringList prompts;
    const fvdb::ServerCheck check = fvdb::Database::checkServer(c.conninfo, [&](QString& password) {
      prompts << fvdm::ServerPasswordPrompt(c.conninfo);
      password = QStringLiteral("fvpw-secret");
      return true;
    });
    EXPECT_EQ(check.ok, c.ok) << check.message.toStdString();
    if (!c.ok) {
      EXPECT_TRUE(check.message.contains(kHint)) << check.message.toStdString();
      EXPECT_TRUE(prompts.isEmpty());
      continue;
    }
    EXPECT_TRUE(check.encrypted);
    EXPECT_FALSE(check.socket);
    EXPECT_EQ(check.sslMode, "verify-full");
    EXPECT_EQ(check.host, "localhost");
    if (c.conninfo.contains("password"))
      EXPECT_EQ(prompts, QStringList{QStringLiteral("The database server localhost, port %1, asks "
                                                    "for the password of the role fvpw (database "
                                                    "postgres).")
                                         .arg(cluster.Port())});
    else
      EXPECT_TRUE(prompts.isEmpty());
  }
  // Outside a request the prompt reads the string, as before.
  EXPECT_EQ(fvdb::serverAsking(), nullptr);
}

TEST(ServerTlsTest, OverTheNetworkOnlyAnEncryptedVerifiedConnectionIsMade) {
  TestCa authority;
  const QString made = authority.Make();
  ASSERT_TRUE(made.isEmpty()) << made.toStdString();
  OwnCluster cluster;
  const QString error = cluster.StartWithTls(authority);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const QString port = QString::number(cluster.Port());
  const QString ca = QStringLiteral(" sslrootcert=") + authority.Ca();
  const QString at = QStringLiteral(" port=") + port + QStringLiteral(" dbname=postgres");
  const QString& hint = kHint;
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
      {"host=" + cluster.Socket() + " sslmode=disable user=fvadmin" + at, true, false, 0},
      // Of a list, the host that answered is judged: the socket, unencrypted.
      {"host=" + cluster.Socket() + ",localhost user=fvadmin" + at + ca, true, false, 0},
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
