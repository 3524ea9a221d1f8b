// The permission rule of every file that carries taxpayer identification numbers (exports,
// print-and-mail files, client backups, the IRS filing and extension-of-time files, form and
// report PDFs, per-recipient PDFs and their delivery index, raw print files), of the
// installation's database key file, and of the files and folders that make the installation
// (the database and its lock file, the work folders): readable and writable by its owner only
// (0600, folders 0700), or, where the program folder is shared by a group through its
// set-group-id bit, by that group too (0660, folders 02770, handed to the program folder's
// group). The rule lives here once; every writer of such a file opens it through these
// routines, and the platform layers (database engine, report PDFs) are handed it as their
// file access rule (platform/files/FileAccess.h).
//
// What it must never do: leave such a file readable by other local users, or widen the
// permissions of a file it did not open for writing.
#pragma once

#include <QIODevice>
#include <QString>

class QFile;
class QFileDevice;

namespace Vexmo {

// The program folder whose group set-up decides the rule (set at start-up); until set, the
// folder of the program file.
void SetInstallationFolder(const QString& folder);
QString InstallationFolder();

// Whether the folder hands its group to new files (set-group-id): the sign of an installation
// shared by the members of a group.
bool IsGroupSharedFolder(const QString& folder);
// 0660 for a group-shared folder, else 0600.
unsigned PrivateFileMode(const QString& folder);

// Gives an open file the installation's private mode (and the program folder's group when it
// is group-shared). False when the file system refused (the file keeps what it had).
bool MakePrivate(int fd);
bool MakePrivate(QFileDevice& file);

// Gives a file this user owns the private mode by its path (never following a symbolic link).
bool MakePrivatePath(const QString& path);

// Creates a folder of the installation's files, with the missing folders above it: each new
// one 0700, or 02770 and the program folder's group when it is group-shared. A folder that
// exists already is left as it is. False when the folder is not there at the end.
bool MakePrivateFolder(const QString& path);
// Gives a folder this run has just created (open as `fd`) the mode and group MakePrivateFolder
// gives its new folders.
bool MakeNewFolderPrivate(int fd);

// Opens a file that carries TINs for writing: a new file is created private, an existing one
// made private before anything is written. False when it cannot be opened.
bool OpenPrivateFile(QFile& file,
                     QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate);
// Replaces the file as a whole: the content goes into a private new file beside it (named
// `tempPath`, or a unique "<path>.fvtmp-XXXXXX" when empty), which is flushed to disk and
// renamed over `path`. On failure the old file is untouched, the new one removed, and errno
// tells why.
bool ReplacePrivateFile(const QString& path, const QByteArray& content,
                        const QString& tempPath = {});

// A file that carries TINs written through a device and put in place only when complete: a
// private new file beside `path` ("<path>.fvtmp-XXXXXX"), renamed over it by Commit; removed
// when not committed (a run that fails or is cancelled leaves the old file, or none).
class PrivateFileWriter {
 public:
  explicit PrivateFileWriter(const QString& path);
  ~PrivateFileWriter();
  PrivateFileWriter(const PrivateFileWriter&) = delete;
  PrivateFileWriter& operator=(const PrivateFileWriter&) = delete;

  bool IsOpen() const;
  QFile& Device() { return *file_; }
  // Flushes the device and the file to disk and renames it over the target; false when it
  // could not (errno tells why; the target is untouched).
  bool Commit();
  void Discard();
  QString ErrorText() const;

 private:
  QString path_;
  QByteArray temp_;
  QFile* file_;
  int err_ = 0;
};

}  // namespace Vexmo
