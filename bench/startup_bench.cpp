// Benchmark of the program's start-up (run by hand, never by the tests): the assembled
// program on a temporary folder whose database already holds a client list and N returns of
// 1099-MISC (made by a first start in a child process), started again in this process and
// timed until its main window is up, against the plainest same work: open the database with
// its key, read the client list, make and show a main window with a menu bar. Two lines per
// size: the first start of this process (nothing cached in memory yet) and the best of three
// starts after it:
//   <measure>: ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   startup_bench [returns ...]    default: 10000 100000
//   startup_bench --first-start [returns]   the first start alone (for perf stat / record)
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>

#include "bench/AppBench.h"
#include "core/fvdm/DatabaseKey.h"
#include "platform/db/Database.h"

namespace startup_bench_detail {

struct Program {
  QString databaseFile, key;
};

// The first start: the database and the forms data are made; the clients and returns added.
bool Prepare(const QString& root, int returns) {
  appbench::StartedProgram program(root);
  if (!program.Ok()) return false;
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  for (int i = 0; i < 200; ++i) {
    client.append();
    client.fieldByName("Id").setAsString(QString("C%1").arg(i, 4, 10, QLatin1Char('0')));
    client.fieldByName("Name1").setAsString(QString("CLIENT %1").arg(i));
    client.post();
  }
  appbench::MakeActiveClient("ABC");
  appbench::AddMiscReturns(returns);
  ::ActiveClientId.clear();
  std::printf("%s\n", qPrintable(FVDM->ZADOVeroDoreBase.fileName()));
  return true;
}

// One start until the main window is up; the database's file and key when asked for.
double Ours(const QString& root, Program* program = nullptr) {
  QElapsedTimer t;
  t.start();
  appbench::StartedProgram started(root);
  QCoreApplication::processEvents();
  const double s = appbench::Seconds(t);
  if (!started.Ok()) std::fprintf(stderr, "the program did not start\n");
  if (program && started.Ok())
    *program = {FVDM->ZADOVeroDoreBase.fileName(), fvMain->DataModuleSettings().DatabasePassword};
  return s;
}

double Reference(const Program& p, const QString& programFolder = QString()) {
  QElapsedTimer t;
  t.start();
  const QString key =
      programFolder.isEmpty() ? p.key : fvdm::LoadOrCreateInstallationKey(programFolder);
  fvdb::Database db;
  db.setFileName(p.databaseFile);
  db.setPassword(key);
  db.connect(/*createIfMissing=*/false);
  const auto clients = db.select("SELECT * FROM {Client} ORDER BY Id");
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu("&File");
  file->addAction("E&xit");
  window.setWindowTitle(QString("%1 clients").arg(clients.size()));
  window.showMaximized();
  QCoreApplication::processEvents();
  const double s = appbench::Seconds(t);
  window.close();
  db.disconnect();
  return s;
}

// The setup child has just written the database: its pages go to the disk now, so that
// neither start below waits for the system's write-back of another process's work.
void SettleDisk() { ::sync(); }

}  // namespace startup_bench_detail

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == "--prepare")
    return startup_bench_detail::Prepare(args.value(1), args.value(2).toInt()) ? 0 : 1;
  if (args.value(0) == "--reference") {  // the reference's first run in a process
    std::printf("%.6f\n", startup_bench_detail::Reference({args.value(1), QString()},
                                                          args.value(2) + "/prog"));
    return 0;
  }
  if (args.value(0) == "--first-start") {
    // Only the first start of this process, for profiling and counting (perf stat): the
    // program folder is made by a child as above; nothing else runs here after the start.
    const int n = args.value(1).toInt() > 0 ? args.value(1).toInt() : 10000;
    QTemporaryDir dir;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--prepare", dir.path(), QString::number(n)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) return 1;
    startup_bench_detail::SettleDisk();
    const double first = startup_bench_detail::Ours(dir.path());
    std::printf("start-up, first in the process, %d returns: ours=%.3f s\n", n, first);
    return 0;
  }
  QList<int> sizes;
  for (const QString& a : args) sizes << a.toInt();
  if (sizes.isEmpty()) sizes = {10000, 100000};
  for (int n : sizes) {
    QTemporaryDir dir;
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--prepare", dir.path(), QString::number(n)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
      std::fprintf(stderr, "the first start failed\n");
      return 1;
    }
    startup_bench_detail::SettleDisk();
    // Each size in a process of its own: the first start here is the cold one.
    if (n != sizes.first()) {
      QProcess again;
      again.setProcessChannelMode(QProcess::ForwardedChannels);
      again.start(QCoreApplication::applicationFilePath(), {QString::number(n)});
      again.waitForFinished(-1);
      continue;
    }
    const QString databaseFile = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    startup_bench_detail::Program p;
    const double cold = startup_bench_detail::Ours(dir.path(), &p);
    QProcess referenceRun;
    referenceRun.start(QCoreApplication::applicationFilePath(),
                       {"--reference", databaseFile, dir.path()});
    referenceRun.waitForFinished(-1);
    const double coldReference = referenceRun.readAllStandardOutput().trimmed().toDouble();
    QByteArray measure = QString("start-up, first in the process, %1 returns").arg(n).toUtf8();
    appbench::PrintLine(measure.constData(), cold, coldReference);
    double ours = 1e9, reference = 1e9;
    for (int i = 0; i < 3; ++i) {
      reference = std::min(reference, startup_bench_detail::Reference(p));
      ours = std::min(ours, startup_bench_detail::Ours(dir.path()));
    }
    measure = QString("start-up, %1 returns").arg(n).toUtf8();
    appbench::PrintLine(measure.constData(), ours, reference);
  }
  return 0;
}
