// The single-instance check: two guards on one key in this process, and a second process
// started against a key this process holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QSysInfo>
#include <QUuid>

#include "core/Vexmo.h"
#include "core/vexmo/SingleInstance.h"

namespace {

QString FreshKey() { return "FORMVALE test " + QUuid::createUuid().toString(); }

// Processes events until `done` or two seconds pass.
template <typename Pred>
bool SpinUntil(Pred done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(VexmoInstance, SecondGuardFindsTheFirstAndAsksItForward) {
  const QString key = FreshKey();
  InstanceGuard first(key);
  ASSERT_EQ(first.state(), InstanceGuard::State::First);
  int requests = 0;
  QObject::connect(&first, &InstanceGuard::activationRequested, [&] { ++requests; });
  {
    InstanceGuard second(key);
    EXPECT_EQ(second.state(), InstanceGuard::State::Another);
  }
  EXPECT_TRUE(SpinUntil([&] { return requests == 1; }));
  InstanceGuard other(FreshKey());  // a different key is independent
  EXPECT_EQ(other.state(), InstanceGuard::State::First);
}

TEST(VexmoInstance, KeyIsFreeAgainAfterTheFirstEnds) {
  const QString key = FreshKey();
  QString lockPath;
  {
    InstanceGuard first(key);
    ASSERT_EQ(first.state(), InstanceGuard::State::First);
    lockPath = first.lockFilePath();
    EXPECT_FALSE(lockPath.contains("FORMVALE"));  // the key never becomes part of a path
  }
  InstanceGuard again(key);
  EXPECT_EQ(again.state(), InstanceGuard::State::First);
}

TEST(VexmoInstance, StaleLockOfADeadProcessDoesNotCount) {
  const QString key = FreshKey();
  QString lockPath;
  {
    InstanceGuard probe(key);
    lockPath = probe.lockFilePath();
  }
  // A lock file naming a process that no longer exists.
  QProcess dead;
  dead.start("/bin/sh", {"-c", "echo $$"});
  ASSERT_TRUE(dead.waitForFinished(5000));
  const QByteArray deadPid = dead.readAllStandardOutput().trimmed();
  ASSERT_FALSE(deadPid.isEmpty());
  QFile f(lockPath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(deadPid + "\nFV2015\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
          QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId() + "\n");
  f.close();
  InstanceGuard guard(key);
  EXPECT_EQ(guard.state(), InstanceGuard::State::First);
}

// Runs only as the child of TwoProcesses: exits 10 when another instance was found,
// 20 when the child became the first.
TEST(VexmoInstance, ChildProbe) {
  const QString key = qEnvironmentVariable("FV_INSTANCE_PROBE_KEY");
  if (key.isEmpty()) GTEST_SKIP() << "runs as a child process only";
  InstanceGuard guard(key);
  std::exit(guard.state() == InstanceGuard::State::Another ? 10 : 20);
}

int RunChild(const QString& key) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FV_INSTANCE_PROBE_KEY", key);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=VexmoInstance.ChildProbe"});
  if (!child.waitForFinished(20000)) return -1;
  return child.exitCode();
}

TEST(VexmoInstance, TwoProcesses) {
  const QString key = FreshKey();
  {
    InstanceGuard first(key);
    ASSERT_EQ(first.state(), InstanceGuard::State::First);
    int requests = 0;
    QObject::connect(&first, &InstanceGuard::activationRequested, [&] { ++requests; });
    EXPECT_EQ(RunChild(key), 10);
    EXPECT_TRUE(SpinUntil([&] { return requests == 1; }));
  }
  EXPECT_EQ(RunChild(key), 20);  // once the first has gone the child is the first
}

TEST(VexmoInstance, BringApplicationForwardRestoresTheTitledWindow) {
  QMainWindow main;
  main.setWindowTitle(LoadResString(ResApplicationTitle));
  main.showMinimized();
  QCoreApplication::processEvents();
  BringApplicationForward();
  QCoreApplication::processEvents();
  EXPECT_FALSE(main.isMinimized());
  EXPECT_TRUE(main.isVisible());
  // A maximised window minimised by the user comes back maximised, as it was.
  main.showMaximized();
  QCoreApplication::processEvents();
  main.setWindowState(main.windowState() | Qt::WindowMinimized);
  QCoreApplication::processEvents();
  ASSERT_TRUE(main.isMinimized());
  BringApplicationForward();
  QCoreApplication::processEvents();
  EXPECT_FALSE(main.isMinimized());
  EXPECT_TRUE(main.isMaximized());
}

}  // namespace
