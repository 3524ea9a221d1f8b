// The assembled program on either database engine: the embedded file as every other test runs
// it, or a database of its own on the PostgreSQL cluster that FV_TEST_PG names (a connection
// string of a role that may create databases; scripts/pg-cluster.sh starts one). A server case
// without FV_TEST_PG fails: it never passes by skipping. Each server case makes its database
// with CREATE DATABASE and drops it at the end.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include "platform/settings/IniFile.h"
#include "tests/app/app_fixture.h"

namespace enginetest {

enum class EngineKind { Embedded, Server };

inline std::string EngineName(const ::testing::TestParamInfo<EngineKind>& info) {
  return info.param == EngineKind::Server ? "Server" : "Embedded";
}

// The cluster's connection string, empty when the environment names none.
inline QString ClusterConnection() { return qEnvironmentVariable("FV_TEST_PG").trimmed(); }

// `connection` with its dbname replaced (or added).
inline QString WithDatabase(const QString& connection, const QString& database) {
  QStringList parts = connection.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  parts.removeIf([](const QString& p) { return p.startsWith(QLatin1String("dbname=")); });
  parts << QStringLiteral("dbname=") + database;
  return parts.join(QLatin1Char(' '));
}

inline QString Psql() {
  for (const char* p : {"/usr/lib/postgresql/15/bin/psql", "/usr/bin/psql"})
    if (QFileInfo::exists(QLatin1String(p))) return QLatin1String(p);
  return QStringLiteral("psql");
}

// Runs one statement on the cluster as its administrator; the error output when it failed.
inline QString RunOnCluster(const QString& connection, const QString& sql) {
  QProcess p;
  p.start(Psql(), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                   QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), connection,
                   QStringLiteral("-c"), sql});
  if (!p.waitForFinished(60000)) return QStringLiteral("psql did not finish");
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QString::fromLocal8Bit(p.readAllStandardError()) + QStringLiteral(" (psql exit ") +
           QString::number(p.exitCode()) + QLatin1Char(')');
  return QString();
}

// A database of its own on the cluster, dropped with the object.
class ServerDatabase {
 public:
  ServerDatabase() = default;
  ~ServerDatabase() { Drop(); }
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

  // Creates it; false (with a test failure) when FV_TEST_PG is missing or the cluster refuses.
  bool Create() {
    admin_ = ClusterConnection();
    if (admin_.isEmpty()) {
      ADD_FAILURE() << "FV_TEST_PG is not set: a server case needs the test cluster "
                       "(source scripts/pg-cluster.sh; fv_pg_start)";
      return false;
    }
    name_ = QStringLiteral("fvtest_") +
            QUuid::createUuid().toString(QUuid::Id128).left(16).toLower();
    const QString error = RunOnCluster(admin_, QStringLiteral("CREATE DATABASE ") + name_);
    if (!error.isEmpty()) {
      ADD_FAILURE() << "CREATE DATABASE failed: " << error.toStdString();
      name_.clear();
      return false;
    }
    return true;
  }
  void Drop() {
    if (name_.isEmpty()) return;
    RunOnCluster(admin_, QStringLiteral("DROP DATABASE IF EXISTS ") + name_ +
                             QStringLiteral(" WITH (FORCE)"));
    name_.clear();
  }
  QString Name() const { return name_; }
  QString Connection() const { return WithDatabase(admin_, name_); }

 private:
  QString admin_;
  QString name_;
};

// The assembled program, started on a server installation by StartOnServer.
class ServerProgramTest : public apptest::AssembledProgramTest {
 protected:
  // The installation's ADS.INI names the server (`connection`) before the program starts; the
  // program must then be connected to it.
  void StartOnServer(const QString& connection) {
    const QString prog = dir.path() + "/prog";
    QDir().mkpath(prog);
    fvsettings::IniFile ads(prog + "/ADS.INI");
    ads.writeString("Database", "Engine", "server");
    ads.writeString("Database", "Server", connection);
    apptest::AssembledProgramTest::SetUp();
    ASSERT_TRUE(FVDM);
    ASSERT_EQ(FVDM->ZADOVeroDoreBase.engine(), fvdb::Engine::Server);
    ASSERT_TRUE(FVDM->ZADOVeroDoreBase.isConnected()) << script.texts().join(" | ").toStdString();
  }
};

// The assembled program started on the engine of the test's parameter.
class EngineProgramTest : public ServerProgramTest,
                          public ::testing::WithParamInterface<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam() != EngineKind::Server) return apptest::AssembledProgramTest::SetUp();
    if (!server.Create()) GTEST_FAIL() << "no server database";
    StartOnServer(server.Connection());
  }
  void TearDown() override {
    apptest::AssembledProgramTest::TearDown();
    server.Drop();
  }

  ServerDatabase server;
};

}  // namespace enginetest
