// The single-instance check run first at start-up. The first instance holds a lock file
// named after the key for its whole life and listens on a local socket beside it; a later
// start finds the lock held, asks the first instance to come forward through the socket
// and ends. A lock left by a crashed instance is stale (its process is gone) and does not
// count. Lock and socket live in the user's runtime folder under a name derived from the
// key by hashing, so no outside text becomes part of a path.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class QLocalServer;

namespace Vexmo {

class InstanceGuard : public QObject {
  Q_OBJECT
 public:
  enum class State {
    First,    // this process holds the key now
    Another,  // another live process holds it; it was asked to come forward
    Failed    // the lock could not be made (e.g. no writable folder)
  };

  explicit InstanceGuard(const QString& key, QObject* parent = nullptr);
  ~InstanceGuard() override;

  State state() const { return state_; }
  QString lockFilePath() const { return lockPath_; }
  QString serverName() const { return serverName_; }

 signals:
  // In the first instance: a later start asked this one to come forward.
  void activationRequested();

 private:
  void onNewConnection();

  State state_ = State::Failed;
  QString lockPath_;
  QString serverName_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

// True when another instance runs (it has been asked to come forward); false when this is
// the first one (the key then stays held until the process ends) or when the check could
// not be made. The first instance answers a later start with BringApplicationForward.
bool IsAlreadyRunning(const QString& semaphoreName);

// Shows the application's window normally when it is minimised, else brings it to the
// front: the top-level window titled with the application title (string 100), or whose
// title starts with it; a modal dialog on top of it comes forward too.
void BringApplicationForward();

}  // namespace Vexmo
