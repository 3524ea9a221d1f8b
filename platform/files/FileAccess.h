// Who may read and write the files the platform layers create for the installation (the
// database, its lock file, report PDFs). The platform does not decide it: the program's
// start hands it the installation's rule (core/vexmo/PrivateFiles), which gives an open file
// its mode and group. Until a rule is set, the file engine keeps its own modes and the report
// engine's PDFs stay owner-only. A library of its own below the database engine, the report
// engine and core, which all apply it; it knows none of them.
#pragma once

#include <QByteArray>
#include <QString>

namespace fvdb {

// Gives an open file the installation's mode; false when the file system refused.
using FileAccessRule = bool (*)(int fd);

void setFileAccessRule(FileAccessRule rule);
FileAccessRule fileAccessRule();

// Applies the rule to an open file this user owns (a file of another user is left as it is).
bool applyFileAccessRule(int fd);
// The same for a file by its path (never following a symbolic link).
bool applyFileAccessRule(const QString& path);

// How a new copy beside a file is made and ended: the program's start hands over the
// installation's routines (core/vexmo/PrivateCopies: a locked copy, recorded in the journal the
// start-up sweep reads); until then a copy locked (flock) while its descriptor is open.
using PrivateCopyCreate = int (*)(const QByteArray& path, QByteArray& name);
using PrivateCopyFinish = void (*)(const QByteArray& name);
void setPrivateCopyRoutines(PrivateCopyCreate create, PrivateCopyFinish finish);

// A file written whole and put in place only when complete: the content goes into a new file
// beside `path` (created owner-only, then given the rule; its lock held until it is renamed or
// dropped, so that no sweep takes it while it is written), renamed over `path` by commit().
// Dropped when not committed.
class RuledFileReplacement {
 public:
  explicit RuledFileReplacement(const QString& path);
  ~RuledFileReplacement();
  RuledFileReplacement(const RuledFileReplacement&) = delete;
  RuledFileReplacement& operator=(const RuledFileReplacement&) = delete;

  // The new file's descriptor, -1 when it could not be created (errno tells why).
  int fd() const { return fd_; }
  // Flushes it to disk and renames it over the target; false (errno set) when that failed, and
  // the target is then untouched.
  bool commit();
  void discard();

 private:
  QByteArray target_, temp_;
  int fd_ = -1;
};

}  // namespace fvdb
