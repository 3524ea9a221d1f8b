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
#include "core/fvdm/FVDMod.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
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
  const fvdb::Database::Resolved r = db.resolve(logical);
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

inline double Seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// The program started on the server installation, client "ABC" active with a complete payer
// and transmitter, as the embedded benches of the form window set it up (bench/window_bench.h).
class Run {
 public:
  Run() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    script.setAcceptNotices(true);
    options.InstanceKey = QStringLiteral("FV window bench ") + QUuid::createUuid().toString();
    options.Main.ProgramFolder = dir.path() + QStringLiteral("/prog");
    options.Main.SettingsPath = dir.path() + QStringLiteral("/home/FORMVALE.ini");
    options.Main.ApplicationEntryFolders = {dir.path() + QStringLiteral("/entries")};
    options.Main.TrayCanShowBalloons = [] { return false; };
    options.Main.CapsLockOn = [] { return false; };
    QDir().mkpath(options.Main.ProgramFolder);
    if (fvbench::BeforeStart()) fvbench::BeforeStart()(options.Main.ProgramFolder);
    ::ActiveClientId.clear();
    run = std::make_unique<TProgramRun>(options);
    if (run->Start() != TProgramRun::Outcome::Started) {
      std::fprintf(stderr, "the program did not start\n");
      std::exit(1);
    }
    if (fvMain->Timer1) fvMain->Timer1->stop();
    fvdb::Table& client = FVDM->Client;
    if (!client.active()) client.open();
    client.setIndexName(QStringLiteral("CLIENT"));
    client.append();
    client.fieldByName(QStringLiteral("Id")).setAsString(QStringLiteral("ABC"));
    const std::pair<const char*, QVariant> payer[] = {
        {"Name1", "ACME CORP"},  {"TIN", "111111111"},
        {"TINType", "EIN"},      {"NameControl", "ACME"},
        {"TaxYear", "2015"},     {"Street1", "1 Factory Rd"},
        {"City", "Springfield"}, {"State", "IL"},
        {"Zip", "62701"},        {"TelephoneForQuestions", "(217) 555-0101"},
        {"CFSP", true}};
    for (const auto& [column, value] : payer)
      client.fieldByName(QLatin1String(column)).setValue(value);
    client.post();
    ::ActiveClientId = QStringLiteral("ABC");
    fvdb::Table& tr = FVDM->Transmitter;
    if (!tr.active()) tr.open();
    if (tr.recordCount() == 0)
      tr.append();
    else
      tr.edit();
    const std::pair<const char*, const char*> transmitter[] = {{"TIN", "999888777"},
                                                               {"TCC", "12ABC"},
                                                               {"Name1", "Transmitting Co"},
                                                               {"CompanyName1", "Transmitting Co"},
                                                               {"CompanyAddress", "5 Elm St"},
                                                               {"CompanyCity", "Peoria"},
                                                               {"CompanyState", "IL"},
                                                               {"CompanyZip", "61602"},
                                                               {"ContactName", "Pat Doe"},
                                                               {"ContactTelephone", "3095550100"},
                                                               {"ContactEmail", "pat@example.com"}};
    for (const auto& [column, value] : transmitter)
      tr.fieldByName(QLatin1String(column)).setAsString(QLatin1String(value));
    tr.post();
    // A state id for the payer in the states the returns use, as a bureau keeps them.
    fvdb::Database& db = FVDM->ZADOVeroDoreBase;
    for (const char* state : {"AZ", "CA", "IL"})
      db.execSql(QStringLiteral("INSERT INTO {CSID} (ClientID, State, StateID) VALUES "
                                "(:c, :s, :i)"),
                 {{"c", QStringLiteral("ABC")},
                  {"s", QLatin1String(state)},
                  {"i", QStringLiteral("ID-") + QLatin1String(state)}});
    TfvMISC::Register();
  }

  // N complete returns, a few void, most marked for e-filing, one or two states each.
  void AddReturns(int n) {
    fvdb::Database& db = FVDM->ZADOVeroDoreBase;
    if (!FVDM->EnsureFormTable(QStringLiteral("T00A"), QStringLiteral("ABC"))) std::exit(1);
    std::mt19937_64 rng(20151231);
    const char* states[] = {"AZ", "CA", "IL", ""};
    db.startTransaction();
    fvdb::Statement ins = db.prepare(QStringLiteral(
        "INSERT INTO {T00AABC} (Counter, Id, TINType, TIN, Name1, Street, City, State, Zip, "
        "Summary, Mag, Void, Rents, Royalties, Nonemployee, State1, State1Income, "
        "State1IncomeTax, State2, State2IncomeTax, CFSP) VALUES (:Counter, 'ABC', 'SSN', :TIN, "
        ":Name1, '1 MAIN ST', 'SPRINGFIELD', 'IL', '62701', 1, :Mag, :Void, :Rents, :Royalties, "
        ":Nonemployee, :State1, :State1Income, :State1IncomeTax, :State2, :State2IncomeTax, "
        ":State1)"));
    auto money = [&rng] { return qint64(rng() % 1000000) * 100; };
    for (int i = 0; i < n; ++i) {
      const qint64 counter = db.nextAutoInc(QStringLiteral("T00AABC"));
      const QString s1 = QLatin1String(states[rng() % 3]);
      const QString s2 = QLatin1String(states[rng() % 4]);
      ins.rebind({{"Counter", counter},
                  {"TIN", QString::number(100000000 + rng() % 800000000)},
                  {"Name1", QStringLiteral("PAYEE %1").arg(rng() % 1000000, 6, 10, QChar(u'0'))},
                  {"Mag", qint64(rng() % 10 != 0)},
                  {"Void", qint64(rng() % 50 == 0)},
                  {"Rents", money()},
                  {"Royalties", money()},
                  {"Nonemployee", money()},
                  {"State1", s1},
                  {"State1Income", money()},
                  {"State1IncomeTax", money() / 10},
                  {"State2", s2},
                  {"State2IncomeTax", s2.isEmpty() ? qint64(0) : money() / 10}});
      ins.step();
    }
    db.commit();
  }

  TfvMISC* OpenWindow() {
    fvMain->OpenFormWindow(fi1099MISC);
    QCoreApplication::processEvents();
    if (!fvMISC) {
      std::fprintf(stderr, "the window did not open\n");
      std::exit(1);
    }
    fvMISC->FormActivate();
    return fvMISC.data();
  }

  void CloseWindow() {
    if (!fvMISC) return;
    delete fvMISC.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Runs a command; the silent abort of its boxes ends it as it would in the window.
  template <class F>
  static void Command(F&& command) {
    try {
      command();
    } catch (const fvui::SilentAbort&) {
    }
  }

  QTemporaryDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter usePrompter{script};
  TStartupOptions options;
  std::unique_ptr<TProgramRun> run;
};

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
