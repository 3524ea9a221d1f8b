// Shared pieces of the benchmarks on the database server (run by hand, never by the tests): the
// server a run uses (FV_BENCH_PG, else FV_TEST_PG, else a throwaway cluster of its own through
// scripts/pg-cluster.sh), a database of its own on it for each run, the program started on that
// database (ADS.INI's "Database" section written into the new program folder before the start),
// and a plain libpq connection for the references, with the physical names of a logical table
// as the server holds it.
//
// What it must never do: use a database it did not make, leave one behind, or put a password
// into a file.
#pragma once

#include <libpq-fe.h>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>

#include "bench/BenchCommon.h"
#include "bench/window_bench.h"
#include "core/fvdm/FVDMod.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/Table.h"
#include "platform/db/server/Schema.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/Startup.h"

namespace server_bench {

// A run that cannot go on: thrown, so that the databases and the cluster made are removed on
// the way out; main() prints it and ends with 1.
struct Failure {
  QString what;
};
[[noreturn]] inline void Fail(const QString& what) { throw Failure{what}; }

// --- the server --------------------------------------------------------------------------------

// One libpq connection, closed with the object.
class Pg {
 public:
  explicit Pg(const QString& connectionString) {
    conn_ = PQconnectdb(connectionString.toUtf8().constData());
    if (PQstatus(conn_) != CONNECTION_OK)
      Fail(QStringLiteral("cannot connect: ") + QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    // The program's tables by their names, as the program's own sessions read them.
    exec("SET search_path = pg_catalog, " + QByteArray(fvdb::server::kSchema) + ", pg_temp");
  }
  ~Pg() { PQfinish(conn_); }
  Pg(const Pg&) = delete;
  Pg& operator=(const Pg&) = delete;
  PGconn* get() const { return conn_; }
  QString error() const { return QString::fromUtf8(PQerrorMessage(conn_)).trimmed(); }

  // A statement without a result to keep; a failure ends the bench.
  void exec(const QByteArray& sql) {
    PGresult* r = PQexec(conn_, sql.constData());
    const ExecStatusType st = PQresultStatus(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
      Fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), error()));
  }
  // The rows of a query as texts (null: a null QString), with its parameters as texts.
  QVector<QStringList> rows(const QByteArray& sql, const QList<QByteArray>& params = {}) {
    std::vector<const char*> values;
    for (const QByteArray& p : params) values.push_back(p.constData());
    PGresult* r = PQexecParams(conn_, sql.constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      PQclear(r);
      Fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), error()));
    }
    QVector<QStringList> out;
    out.reserve(PQntuples(r));
    for (int i = 0; i < PQntuples(r); ++i) {
      QStringList row;
      for (int c = 0; c < PQnfields(r); ++c)
        row << (PQgetisnull(r, i, c) ? QString() : QString::fromUtf8(PQgetvalue(r, i, c)));
      out << row;
    }
    PQclear(r);
    return out;
  }

 private:
  PGconn* conn_ = nullptr;
};

// `connectionString` with its database name replaced (keyword = value form, values quoted).
inline QString WithDatabase(const QString& connectionString, const QString& database) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connectionString.toUtf8().constData(), &error);
  if (!options) {
    const QString why = error ? QString::fromUtf8(error) : QStringLiteral("out of memory");
    PQfreemem(error);
    Fail(QStringLiteral("the server's connection string: ") + why);
  }
  const auto quoted = [](const QString& v) {
    QString q = v;
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
  };
  QStringList parts;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    const QString key = QString::fromUtf8(o->keyword);
    if (key == QLatin1String("dbname") || !o->val) continue;
    parts << key + QLatin1Char('=') + quoted(QString::fromUtf8(o->val));
  }
  PQconninfoFree(options);
  parts << QStringLiteral("dbname=") + quoted(database);
  return parts.join(QLatin1Char(' '));
}

// The server of the bench: FV_BENCH_PG, else FV_TEST_PG, else a throwaway cluster started
// through the project's script (FV_BENCH_SOURCE_DIR) and stopped with the object.
class Server {
 public:
  Server() {
    connection_ = qEnvironmentVariable("FV_BENCH_PG");
    if (connection_.isEmpty()) connection_ = qEnvironmentVariable("FV_TEST_PG");
    if (!connection_.isEmpty()) return;
    QProcess start;
    start.setProcessChannelMode(QProcess::SeparateChannels);
    start.setWorkingDirectory(QStringLiteral(FV_BENCH_SOURCE_DIR));
    start.start(QStringLiteral("bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("source scripts/pg-cluster.sh && fv_pg_start >&2 && "
                                "printf '%s\\n%s\\n' \"$FV_TEST_PG_DIR\" \"$FV_TEST_PG\"")});
    start.waitForFinished(-1);
    const QStringList out =
        QString::fromUtf8(start.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (start.exitCode() != 0 || out.size() < 2 || out.at(1).isEmpty())
      Fail(QStringLiteral("the throwaway cluster did not start: ") +
           QString::fromUtf8(start.readAllStandardError()));
    clusterDir_ = out.at(0);
    connection_ = out.at(1);
    std::printf("# a throwaway cluster in %s\n", qPrintable(clusterDir_));
  }
  ~Server() {
    if (clusterDir_.isEmpty()) return;
    QProcess stop;
    stop.setWorkingDirectory(QStringLiteral(FV_BENCH_SOURCE_DIR));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FV_TEST_PG_DIR"), clusterDir_);
    stop.setProcessEnvironment(env);
    stop.start(
        QStringLiteral("bash"),
        {QStringLiteral("-c"), QStringLiteral("source scripts/pg-cluster.sh && fv_pg_stop")});
    stop.waitForFinished(-1);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  QString connection() const { return connection_; }

 private:
  QString connection_;
  QString clusterDir_;
};

// A database of its own on the server (UTF-8, "C" order), dropped with the object.
class BenchDatabase {
 public:
  explicit BenchDatabase(const QString& server) : server_(server) {
    name_ =
        QStringLiteral("fvbench_") + QUuid::createUuid().toString(QUuid::Id128).left(16).toLower();
    Pg admin(server_);
    admin.exec(("CREATE DATABASE " + name_ +
                " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                   .toUtf8());
    connection_ = WithDatabase(server_, name_);
  }
  ~BenchDatabase() {
    if (qEnvironmentVariableIsSet("FV_BENCH_KEEP")) {  // kept for a look at it afterwards
      std::fprintf(stderr, "server bench: database %s kept\n", qPrintable(name_));
      return;
    }
    PGconn* admin = PQconnectdb(server_.toUtf8().constData());
    PGresult* r =
        PQexec(admin, ("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
      std::fprintf(stderr, "server bench: database %s not dropped: %s\n", qPrintable(name_),
                   PQerrorMessage(admin));
    PQclear(r);
    PQfinish(admin);
  }
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;
  QString connection() const { return connection_; }
  QString name() const { return name_; }

 private:
  QString server_, name_, connection_;
};

// Makes every program the bench starts from now on an installation on `connection`: ADS.INI's
// "Database" section (Engine=server, Server=<connection string>) in the new program folder.
inline void StartProgramsOn(const QString& connection) {
  fvbench::BeforeStart() = [connection](const QString& programFolder) {
    fvsettings::IniFile ads(programFolder + QStringLiteral("/ADS.INI"));
    ads.writeString(QStringLiteral("Database"), QStringLiteral("Engine"), QStringLiteral("server"));
    ads.writeString(QStringLiteral("Database"), QStringLiteral("Server"), connection);
  };
}

// Ends the bench when the program's database is not the server's: a figure of the embedded
// engine must never be printed as one of the server.
inline void CheckOnServer(fvdb::Database& db) {
  if (db.engine() != fvdb::Engine::Server || !db.isConnected())
    Fail(
        QStringLiteral("the program did not connect to the server (ADS.INI's \"Database\" section "
                       "not taken); nothing measured"));
}

// --- the physical table ------------------------------------------------------------------------

// How the server holds a logical table: its physical table, its client's partition and the
// physical name of each logical column (and of "_rid" and "_part"), looked up in the server's
// catalogue without regard to case.
struct Physical {
  QByteArray table;                    // ready to paste into SQL
  QByteArray partition;                // the client id
  QHash<QString, QByteArray> columns;  // lower-case logical name -> quoted physical name

  QByteArray column(const QString& logical) const {
    const auto it = columns.constFind(logical.toLower());
    if (it == columns.constEnd())
      Fail(QStringLiteral("no column ") + logical + QStringLiteral(" on the server"));
    return *it;
  }
  // Quoted physical names of `logical`, joined by ", ".
  QByteArray list(const QStringList& logical) const {
    QByteArray out;
    for (const QString& c : logical) {
      if (!out.isEmpty()) out += ", ";
      out += column(c);
    }
    return out;
  }
};

inline Physical PhysicalOf(fvdb::Database& db, Pg& pg, const QString& logical) {
  const fvdb::layer::Resolved r = fvdb::layer::resolve(db, logical);
  Physical p;
  p.table = r.physical.toUtf8();
  p.partition = r.partition.toUtf8();
  const auto names = pg.rows(
      "SELECT attname FROM pg_attribute WHERE attrelid = $1::regclass AND "
      "attnum > 0 AND NOT attisdropped",
      {p.table});
  for (const QStringList& n : names) {
    QString q = n.at(0);
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    p.columns.insert(n.at(0).toLower(), (QLatin1Char('"') + q + QLatin1Char('"')).toUtf8());
  }
  if (p.columns.isEmpty())
    Fail(QStringLiteral("no table ") + r.physical + QStringLiteral(" on the server"));
  return p;
}

// A boolean or whole-number column of a text result as a number ("t"/"f" as 1/0).
inline qint64 IntOf(const PGresult* r, int row, int column) {
  const char* v = PQgetvalue(r, row, column);
  if (*v == 't') return 1;
  if (*v == 'f') return 0;
  return std::strtoll(v, nullptr, 10);
}

// The program started on the server installation, client "ABC" active with a complete payer
// and transmitter: the embedded benches' run (bench/window_bench.h), whose start-up hook writes
// the server's ADS.INI section before the program starts.
using window_bench::Run;
using window_bench::Seconds;

// The seconds of a piece of work and the process's memory before it and at its peak.
struct Measure {
  double seconds = 0, before = 0, peak = 0;
  double growth() const { return peak - before; }
};
template <class F>
Measure Measured(F&& work) {
  Measure m;
  fvbench::ResetPeak();
  m.before = fvbench::Megabytes("VmRSS:");
  QElapsedTimer t;
  t.start();
  work();
  m.seconds = Seconds(t);
  m.peak = fvbench::Megabytes("VmHWM:");
  return m;
}

}  // namespace server_bench
