// Work folders of one run of a long job (the pages of a per-recipient PDF run waiting to be
// merged): a folder "FVRUN-XXXXXX" under a root (the installation's TEMP folder), private to
// the installation (PrivateFiles.h), holding a lock file whose lock the run keeps for its whole
// life. A run that ends removes its folder; one whose process died leaves it with a free lock,
// and RemoveDeadRunFolders (called at every start) removes those. The lock is a whole-file lock
// of its own open file description, so it dies with the process however it ends.
#pragma once

#include <QString>
#include <memory>

namespace Vexmo {

class TRunFolder {
 public:
  // Creates the folder under `root` (created when missing); IsValid() false when it could not.
  explicit TRunFolder(const QString& root);
  ~TRunFolder();  // removes the folder and everything in it
  TRunFolder(const TRunFolder&) = delete;
  TRunFolder& operator=(const TRunFolder&) = delete;

  bool IsValid() const { return lockFd_ >= 0; }
  QString Path() const { return path_; }
  QString FilePath(const QString& name) const;

 private:
  QString path_;
  int lockFd_ = -1;
};

// The root of the run folders of this installation: its TEMP work folder.
QString RunFolderRoot();

// A run folder under RunFolderRoot(), or under the system's temporary folder when this user may
// not write there (both swept at start-up); check IsValid().
std::unique_ptr<TRunFolder> OpenRunFolder();

// Removes the run folders under `root` whose run has ended without removing them (their lock
// is free). A folder still being set up (no lock file yet) is left for a minute. The number of
// folders removed.
int RemoveDeadRunFolders(const QString& root);

}  // namespace Vexmo
