// Unit backup: TBackupFile, the backup archive component. It packs a list of files into one
// archive and reads archives back: restore, verify (every block inflated and checked, nothing
// written) and the archive's title, totals and table of contents.
//
// Archive layout (every integer a 32-bit signed little-endian value, every text preceded by its
// length): header = title, total bytes, file count; then entries = name, DOS date and time, one
// or more segments; an int32 0 in place of a name length ends the archive. A segment is the tag
// "EC3\0", blocks (int32 L, then |L| bytes: L > 0 one zlib stream inflating to at most 16,384
// bytes, L < 0 the bytes stored as they are; then the CRC-32 of the block's plain bytes) and an
// int32 0. Archives written before hold "EC2\0" segments (the same blocks without the CRC-32,
// so a stored block there has no check of its own) or "ECS\0" segments (a byte count, then
// LZRW1/KH blocks); both are read only. The first entry
// "FILE:LIST" is the table of contents ("path TAB dosdate=size" lines). A volume that fills up
// ends with the entry "NEXT:DISK" + three digits and the file goes on in "<name>.002" etc.
//
// Safety rules of this component:
// - A backup is written to private new files beside the archive and renamed into place only
//   when it completed: a failed or cancelled backup leaves no archive under the final name and
//   never replaces a good archive.
// - A restore writes every file to a private new file beside its target, checks it against the
//   table of contents, and renames all of them into place only when the whole archive was read
//   without an error: a cancel or a damaged block leaves the targets as they were.
// - A restore writes only regular files below its folders: the target folder, or, restoring to
//   the original places, RestoreRoots (the data folder the backup was taken from). A name that
//   climbs out of its folder ("..") or lies elsewhere, and a symbolic link or other non-file
//   in a target's place or folder path, refuse the whole restore (error 10), which then writes
//   nothing. Folders below the root are opened without following links and files are created
//   new in their folder and renamed over the target, so a link planted there is never
//   followed.
// - A damaged or truncated archive fails restore and verify with the name of the file where
//   the damage was met (ErrorDetail); the files in place are kept.
// - Sizes and totals are 32-bit in the format: a file or a total over 2,147,483,647 bytes is
//   refused before anything is written (error 8). Progress is counted in 64 bits.
//
// On this platform names are stored as their absolute path (case kept: the file system is
// case-sensitive), in UTF-8; a restore to another folder puts the stored path below it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

// The archive's block size and the largest size the format can hold.
constexpr int BackupBlockSize = 16384;
constexpr qint64 BackupMaxSize = 2147483647;

class TBackupFile {
 public:
  // Error codes (ErrorCode) and their texts.
  enum {
    errNone = 0,
    errReadFile = 1,
    errOverwrite = 2,
    errReadArchive = 3,
    errWriteArchive = 4,
    errArchiveType = 5,
    errCompression = 6,
    errTempFile = 7,
    errTooLarge = 8,
    errDamagedArchive = 9,
    errUnsafeEntry = 10,
  };
  static QString ErrorText(int code);

  QString Version() const { return QStringLiteral("3.00"); }
  QString BackupTitle;
  TCompressionLevel CompressionLevel = TCompressionLevel::clFastest;
  TRestoreMode RestoreMode = TRestoreMode::rmAll;
  qint64 MaxSize = 0;  // volume size limit in bytes; 0 = one volume
  bool RestoreFullPath = false;
  // The folders a restore to the original places may write below (a restore to a target
  // folder writes below that folder only). Empty: such a restore writes nothing.
  QStringList RestoreRoots;
  bool SaveFileID = true;

  // Progress: file name and 0..100; clearing cont stops the operation.
  std::function<void(const QString& fileName, int percent, bool& cont)> OnProgress;
  // Asks for volume diskId; clearing cont stops.
  std::function<void(int diskId, bool& cont)> OnNeedDisk;
  // Per stored file before it is restored: may change the target name and veto it.
  std::function<void(QString& fileName, qint32 dosDate, bool& doRestore)> OnRestoreFile;
  std::function<void(int code, const QString& text)> OnError;

  // Run-time state.
  int FileCount = 0;        // files recorded in the header
  qint64 TotalBytes = 0;    // source byte total of the header
  int FilesDone = 0;        // files written by a backup, restored by a restore, checked by verify
  qint64 BytesDone = 0;
  QString CurrentFile;
  bool Busy = false;
  bool Continue = false;
  int ErrorCode = 0;
  QString ErrorDetail;  // what the error concerns (the damaged or refused file), reported with it
  QString LastRestoredFolder;  // folder of the last file a restore put in place

  // Writes the archive; true when it completed and was put in place. Each line of `files` is a
  // path, possibly with wildcards in its file part, optionally followed by " /s".
  bool Backup(const QStringList& files, const QString& archiveName);
  // Restores every entry that passes RestoreMode and OnRestoreFile; true when the whole archive
  // was read with no error and not stopped. A missing archive gives false with no message.
  bool Restore(const QString& archiveName, const QString& targetFolder = QString());
  // Reads the whole archive, inflating every block, and checks each file's size against the
  // table of contents and the header's file count; FilesDone is the number of entries checked.
  bool Verify(const QString& archiveName);
  // Removes the private copies ("*.fvtmp-*", and the "*.fvrestore-*" of earlier versions) below
  // `folder` that a killed run left (no running restore holds their lock); how many went.
  static int RemoveDeadRestoreCopies(const QString& folder);
  // Title, totals and (when the first entry is the table of contents) its lines.
  void GetArchiveInfo(const QString& archiveName, QStringList* list, QString& title);
  void Cancel() { Continue = false; }
  void ReportError(int code);

  // The file list expanded as a backup does (exposed for the window and the tests).
  QStringList ExpandFileSpecs(const QStringList& specs, const QString& archiveName) const;
  // Volume n (2..999) of an archive: the extension replaced by "." and n in three digits.
  static QString VolumeName(const QString& archiveName, int volume);
  // DOS date and time in local time: date in the high 16 bits, time in the low 16.
  static qint32 ToDosDateTime(const QDateTime& time);
  static QDateTime FromDosDateTime(qint32 value);

 private:
  class Reader;
  class Writer;
  enum class ReadMode { Restore, Verify };
  bool ReadArchive(const QString& archiveName, const QString& targetFolder, ReadMode mode);
  void Progress(const QString& name, qint64 done, qint64 total);
  bool AskForDisk(int number);
  void Fail(int code, const QString& detail = {});
};

// The LZRW1/KH block decompressor of the old archive blocks. False when the block is damaged or
// would inflate beyond `maxOut` bytes.
bool Lzrw1khDecompress(const QByteArray& block, QByteArray& out, int maxOut = 65536);
