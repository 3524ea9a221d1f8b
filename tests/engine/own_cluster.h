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

}  // namespace enginetest
