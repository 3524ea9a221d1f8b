// Single instance through a lock file and a local socket.
#include "core/vexmo/SingleInstance.h"

#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#include "core/vexmo/ResStrings.h"

namespace Vexmo {

namespace {

constexpr char kForward[] = "FORWARD\n";

QString RuntimeFolder() {
  QString dir;
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  }
  if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::tempPath();
  return dir;
}

}  // namespace

InstanceGuard::InstanceGuard(const QString& key, QObject* parent) : QObject(parent) {
  // Per user, as a session's named object would be.
  const QByteArray digest =
      QCryptographicHash::hash((key + '\n' + QString::number(geteuid())).toUtf8(),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(24);
  const QString stem = RuntimeFolder() + "/fv-" + QString::fromLatin1(digest);
  lockPath_ = stem + ".lock";
  serverName_ = stem + ".sock";

  lock_ = std::make_unique<QLockFile>(lockPath_);
  lock_->setStaleLockTime(0);  // stale only when its process is gone
  if (lock_->tryLock(0)) {
    state_ = State::First;
    QLocalServer::removeServer(serverName_);  // a socket left by a crashed instance
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceGuard::onNewConnection);
    server_->listen(serverName_);
    return;
  }
  if (lock_->error() != QLockFile::LockFailedError) {
    state_ = State::Failed;
    return;
  }
  state_ = State::Another;
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (socket.waitForConnected(2000)) {
    socket.write(kForward);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
  }
}

InstanceGuard::~InstanceGuard() {
  if (server_) server_->close();
  if (state_ == State::First) lock_->unlock();
}

void InstanceGuard::onNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    auto buffer = std::make_shared<QByteArray>();
    auto take = [this, socket, buffer]() {
      buffer->append(socket->readAll());
      if (buffer->contains(kForward)) {
        buffer->clear();
        emit activationRequested();
      }
      if (buffer->size() > 64) buffer->clear();  // nothing else is ever sent
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    connect(socket, &QLocalSocket::disconnected, this, [socket, take]() {
      take();
      socket->deleteLater();
    });
    if (socket->bytesAvailable() > 0) take();
  }
}

bool IsAlreadyRunning(const QString& semaphoreName) {
  // Held for the life of the process, like the handle of the original semaphore.
  static InstanceGuard* guard = nullptr;
  if (guard) return false;  // this process already holds (or failed to hold) the key
  auto* candidate = new InstanceGuard(semaphoreName, qApp);
  if (candidate->state() == InstanceGuard::State::Another) {
    delete candidate;
    return true;
  }
  guard = candidate;
  if (guard->state() == InstanceGuard::State::First) {
    QObject::connect(guard, &InstanceGuard::activationRequested, guard, &BringApplicationForward);
  }
  return false;
}

void BringApplicationForward() {
  const QString title = LoadResString(ResApplicationTitle);
  QWidget* target = nullptr;
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    if (w->windowTitle() == title) {
      target = w;
      break;
    }
  }
  if (!target) {
    for (QWidget* w : windows) {
      if (!title.isEmpty() && w->isVisible() && w->windowTitle().startsWith(title)) {
        target = w;
        break;
      }
    }
  }
  if (!target) return;
  if (target->isMinimized()) {
    // Restored to the state it was minimised from: a maximised window comes back maximised.
    target->setWindowState((target->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    target->show();
  } else {
    target->raise();
    target->activateWindow();
  }
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != target) {
    modal->raise();
    modal->activateWindow();
  }
}

}  // namespace Vexmo
