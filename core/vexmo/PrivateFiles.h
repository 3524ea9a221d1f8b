// The permission rule of every file that carries taxpayer identification numbers in the clear
// (exports, print-and-mail files, client backups, the IRS filing and extension-of-time files)
// and of the installation's database key file: readable and writable by its owner only (0600),
// or, where the program folder is shared by a group through its set-group-id bit, by that
// group too (0660, the file handed to the program folder's group). The rule lives here once;
// every writer of such a file opens it through these routines.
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

}  // namespace Vexmo
