// Connections over the network: a cluster of the test's own with TLS on, listening on 127.0.0.1
// (a port free at run time) beside its Unix socket, its certificate made here by a CA of the
// test's own. Only an encrypted connection whose certificate is verified is made over TCP; every
// weaker sslmode is refused before anything (a password above all) is sent.
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "tests/engine/own_cluster.h"

namespace enginetest {

TEST(ServerTlsTest, OverTheNetworkOnlyAnEncryptedVerifiedConnectionIsMade) {
  TestCa authority;
  const QString made = authority.Make();
  ASSERT_TRUE(made.isEmpty()) << made.toStdString();
  OwnCluster cluster;
  const int free = FreePort();
  ASSERT_GT(free, 0) << "no free port";
  const QString error = cluster.StartWithTls(authority, free);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const QString port = QString::number(cluster.Port());
  const QString ca = QStringLiteral(" sslrootcert=") + authority.Ca();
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
