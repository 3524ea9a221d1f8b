// The lock an e-file run holds on a transmittal from reading it to putting its new copy in
// place, so that two users appending to one IRSTAX file never lose a payer group: a lock file
// beside the transmittal ("<file>.LCK") locked with an open-file-description lock (F_OFD_SETLK),
// which dies with its process, and which records the logon name of the user holding it; the
// holder removes the lock file when it lets go, so none is left beside the transmittal. The
// new copy is a private copy of the transmittal (core/vexmo/PrivateCopies.h) renamed over the
// old file; a copy left by a run that died is removed by the next run on that folder and by
// the start-up sweep.
//
// What it must never do: let a run go on with a file another run is rewriting, or wait without
// a bound.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TTransmittalLock {
 public:
  // Called while waiting, with the user holding the lock ("another user" when unknown).
  using WaitHandler = std::function<void(const QString& holder)>;

  explicit TTransmittalLock(const QString& fileName);
  ~TTransmittalLock();
  TTransmittalLock(const TTransmittalLock&) = delete;
  TTransmittalLock& operator=(const TTransmittalLock&) = delete;

  // One attempt. False when another run holds the lock (`holder` gets its user) or the lock
  // file cannot be opened (`error` says why).
  bool TryAcquire(QString* holder = nullptr, QString* error = nullptr);
  // Attempts every 200 ms for up to `waitMs`, calling `onWait` between attempts. A folder
  // where no lock file can be created (nothing can be written there either) needs no lock.
  // False when the time ran out (`holder` set) or the lock file cannot be used (`error` set).
  bool Acquire(int waitMs, const WaitHandler& onWait, QString* holder, QString* error);
  void Release();
  bool Held() const { return held_; }

  static QString LockFileName(const QString& fileName);

 private:
  QString ReadHolder() const;

  QString fileName_;
  int fd_ = -1;
  bool held_ = false;
};
