// The lock an e-file run holds on a transmittal from reading it to putting its new copy in
// place, so that two users appending to one IRSTAX file never lose a payer group: a lock file
// beside the transmittal ("<file>.LCK") locked with an open-file-description lock (F_OFD_SETLK),
// which dies with its process, and which records the logon name of the user holding it. The
// new copy is written under a name of our own ("<file>.fvtmp") and renamed over the old file;
// a copy left by a run that died is removed by the next run on that folder.
//
// What it must never do: let a run go on with a file another run is rewriting, wait without
// a bound, or remove a file that is not one of our own new copies, or one whose transmittal is
// locked.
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
  static QString NewCopyName(const QString& fileName);
  // Removes every new copy ("<name>.fvtmp") in the folder whose transmittal name matches one
  // of `namePatterns` (wildcards; the IRS transmittals by default, the writer of another kind
  // of filing file names its own) and whose transmittal no run holds; `ownFileName` is the
  // transmittal the caller holds itself.
  static void RemoveStaleCopies(const QString& folder, const QString& ownFileName,
                                const QStringList& namePatterns = {QStringLiteral("IRSTAX*")});

 private:
  QString ReadHolder() const;

  QString fileName_;
  int fd_ = -1;
  bool held_ = false;
};
