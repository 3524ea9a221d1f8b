// Tests that stop, restart or reconfigure a PostgreSQL cluster make one of their own with the
// functions of scripts/pg-cluster.sh, never touching the shared cluster of FV_TEST_PG.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace enginetest {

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

// A throwaway cluster made as scripts/pg-cluster.sh makes the shared one (initdb into a temp
// folder, Unix socket only, run as the postgres user under root).
class OwnCluster {
 public:
  OwnCluster() = default;
  ~OwnCluster() { Remove(); }
  OwnCluster(const OwnCluster&) = delete;
  OwnCluster& operator=(const OwnCluster&) = delete;

  // Starts it; the error output when it did not start.
  QString Start() {
    QString out;
    const QString error =
        Shell(QStringLiteral("fv_pg_start >&2 && printf %s \"$FV_TEST_PG_DIR\""), &out);
    if (!error.isEmpty()) return error;
    dir_ = out.trimmed();
    return dir_.isEmpty() ? QStringLiteral("no cluster folder") : QString();
  }
  // The server gone at once, as a crash or a pulled cable leaves it.
  QString StopNow() { return Ctl(QStringLiteral("-m immediate -w stop")); }
  QString StartAgain() {
    return Ctl(QStringLiteral("-l \"$FV_TEST_PG_DIR/server.log\" -w -t 60 start"));
  }
  void Remove() {
    if (dir_.isEmpty()) return;
    Shell(QStringLiteral("fv_pg_stop"));
    dir_.clear();
  }
  QString Admin() const { return QStringLiteral("host=%1 dbname=postgres user=fvadmin").arg(dir_); }

 private:
  QString Ctl(const QString& args) {
    return Shell(
        QStringLiteral("run=(); [ \"$(id -u)\" -eq 0 ] && run=(runuser -u postgres --); "
                       "\"${run[@]}\" \"$FV_PG_BIN/pg_ctl\" -D \"$FV_TEST_PG_DIR/data\" ") +
        args + QStringLiteral(" >/dev/null"));
  }
  // Runs `script` in bash with the cluster functions loaded and this cluster's folder set; the
  // error output when it failed.
  QString Shell(const QString& script, QString* out = nullptr) {
    return RunClusterScript(script, dir_, {}, out);
  }

  QString dir_;
};

}  // namespace enginetest
