// The engines the engine layer's contract tests run on: the embedded file and the database
// server. A server test takes its cluster from FV_TEST_PG (a libpq connection string of a
// superuser, see scripts/pg-cluster.sh) and fails when it is not set; each test makes its own
// database and drops it.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <QAtomicInt>
#include <QString>

#include "platform/db/Database.h"
#include "tests/common/TestDir.h"

namespace dbengines {

using fvdb::Database;
using fvdb::Engine;

inline const char* engineName(Engine e) { return e == Engine::Embedded ? "Embedded" : "Server"; }

inline std::string paramName(const ::testing::TestParamInfo<Engine>& info) {
  return engineName(info.param);
}

// An admin command on the cluster's "postgres" database.
inline bool adminExec(const QString& sql, std::string* error = nullptr) {
  const QByteArray info = qgetenv("FV_TEST_PG");
  PGconn* c = PQconnectdb(info.constData());
  bool ok = PQstatus(c) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok && error) *error = PQresultErrorMessage(r);
    PQclear(r);
  } else if (error) {
    *error = PQerrorMessage(c);
  }
  PQfinish(c);
  return ok;
}

// One database of the test cluster, made for a test and dropped after it.
class ServerDatabase {
 public:
  ServerDatabase() {
    static QAtomicInt counter;
    name_ = QStringLiteral("fvt_%1_%2").arg(::getpid()).arg(counter.fetchAndAddRelaxed(1));
  }
  ~ServerDatabase() { drop(); }
  // Fails the test when there is no cluster. The database's collation and character classes
  // are `locale`'s; when `refusal` is given, the server's refusal goes there instead of failing
  // the test.
  bool create(const QString& owner = QString(), const QString& locale = QStringLiteral("C"),
              std::string* refusal = nullptr) {
    if (qEnvironmentVariableIsEmpty("FV_TEST_PG")) {
      ADD_FAILURE() << "FV_TEST_PG is not set: the server tests need the test cluster "
                       "(scripts/pg-cluster.sh, started by test.sh)";
      return false;
    }
    std::string error;
    const QString sql =
        QStringLiteral(
            "CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE '%2' "
            "LC_CTYPE '%2'%3")
            .arg(name_, locale, owner.isEmpty() ? QString() : QStringLiteral(" OWNER ") + owner);
    if (!adminExec(sql, &error)) {
      if (refusal)
        *refusal = error;
      else
        ADD_FAILURE() << "cannot create the test database: " << error;
      return false;
    }
    created_ = true;
    return true;
  }
  void drop() {
    if (created_) adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    created_ = false;
  }
  QString name() const { return name_; }
  // The connection string of this database (as `user`, or the cluster's superuser).
  QString conninfo(const QString& user = QString()) const {
    QString s = QString::fromLocal8Bit(qgetenv("FV_TEST_PG")) + QStringLiteral(" dbname=") + name_;
    if (!user.isEmpty()) s += QStringLiteral(" user=") + user;
    return s;
  }

 private:
  QString name_;
  bool created_ = false;
};

// Where a test's connections go: a file in the test's folder, or the test's server database.
class EngineTarget {
 public:
  explicit EngineTarget(Engine engine) : engine_(engine) {}
  bool prepare() { return engine_ == Engine::Embedded || server_.create(); }
  // Sets a connection up for the target (not connected).
  void setUp(Database& db, const QString& password = QStringLiteral("AB1234AB1234")) const {
    db.setEngine(engine_);
    db.setFileName(dir_.file(QStringLiteral("FV2015.db")));
    db.setPassword(password);
    if (engine_ == Engine::Server) db.setServer(server_.conninfo());
  }
  Engine engine() const { return engine_; }
  bool server() const { return engine_ == Engine::Server; }
  const ServerDatabase& serverDatabase() const { return server_; }
  QString filePath() const { return dir_.file(QStringLiteral("FV2015.db")); }
  const fvtest::TestDir& dir() const { return dir_; }

 private:
  Engine engine_;
  fvtest::TestDir dir_;
  ServerDatabase server_;
};

}  // namespace dbengines

#define FV_BOTH_ENGINES(Suite)                                                        \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                            \
                           ::testing::Values(fvdb::Engine::Embedded, fvdb::Engine::Server), \
                           dbengines::paramName)
