// The backup archive component: writing, restoring, verifying and reading archive information.
#include "services/BackupFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/vexmo/PrivateCopies.h"
#include "core/vexmo/PrivateFiles.h"
#include "platform/ui/Prompter.h"

namespace {

// Segments: "EC3" (written now) carries the CRC-32 of each block's plain bytes after the block;
// "EC2" (written before) has no check of its own on stored blocks; "ECS" is the oldest format.
const QByteArray kTagChecked("EC3\0", 4);
const QByteArray kTagCurrent("EC2\0", 4);
const QByteArray kTagOld("ECS\0", 4);
const QString kFileList = QStringLiteral("FILE:LIST");
const QString kNextDisk = QStringLiteral("NEXT:DISK");
// Reserve kept free at the end of a volume before another block is written.
constexpr qint64 kVolumeReserve = 100 + BackupBlockSize;

// A read that ran past the end or met an impossible value: the code of the failure.
struct BackupReadFault {
  int code;
  QString detail = {};
};

void BackupPutInt(QByteArray& out, qint32 v) {
  const quint32 u = quint32(v);
  out.append(char(u & 0xFF)).append(char((u >> 8) & 0xFF));
  out.append(char((u >> 16) & 0xFF)).append(char((u >> 24) & 0xFF));
}

int BackupZlibLevel(TCompressionLevel level) {
  switch (level) {
    case TCompressionLevel::clFastest:
      return 1;
    case TCompressionLevel::clNone:
      return 0;
    case TCompressionLevel::clDefault:
      return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clMax:
      return 9;
  }
  return 1;
}

// Inflates one block; false when the stream is damaged, incomplete, or too large. The zlib
// stream's own Adler-32 is checked by inflate when it reaches the stream's end.
bool BackupInflate(const char* data, int size, QByteArray& out) {
  out.resize(BackupBlockSize);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = uInt(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const int produced = int(z.total_out);
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return false;
  out.resize(produced);
  return true;
}

quint32 BackupCrc(const QByteArray& plain) {
  return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(plain.constData()),
                       uInt(plain.size())));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading an archive over its volumes.
class TBackupFile::Reader {
 public:
  explicit Reader(const QString& archive) : archive_(archive) {}
  bool open() {
    file_.setFileName(archive_);
    return file_.open(QIODevice::ReadOnly);
  }
  bool openVolume(const QString& name) {
    file_.close();
    file_.setFileName(name);
    return file_.open(QIODevice::ReadOnly);
  }
  QByteArray bytes(qint64 n) {
    if (n < 0) throw BackupReadFault{errReadArchive};
    QByteArray b = file_.read(n);
    if (b.size() != n) throw BackupReadFault{errReadArchive};
    return b;
  }
  qint32 int32() {
    const QByteArray b = bytes(4);
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) |
                  (quint32(p[3]) << 24));
  }
  QString text(qint32 n) {
    if (n < 0 || n > 65536) throw BackupReadFault{errReadArchive};
    return QString::fromUtf8(bytes(n));
  }
  void skip(qint64 n) {
    if (n < 0 || file_.pos() + n > file_.size()) throw BackupReadFault{errReadArchive};
    file_.seek(file_.pos() + n);
  }
  // One block of an "EC2" or "EC3" (`checked`) segment into `plain`; false at the segment's end
  // marker. A block that does not inflate, or whose check does not match, throws.
  bool block(bool checked, QByteArray& plain) {
    const qint32 length = int32();
    if (length == 0) return false;
    const qint64 size = length < 0 ? -qint64(length) : length;
    if (size > BackupBlockSize) throw BackupReadFault{errDamagedArchive};
    const QByteArray data = bytes(size);
    if (length > 0) {
      if (!BackupInflate(data.constData(), data.size(), plain)) throw BackupReadFault{errCompression};
    } else {
      plain = data;
    }
    if (checked && quint32(int32()) != BackupCrc(plain)) throw BackupReadFault{errDamagedArchive};
    return true;
  }

 private:
  QString archive_;
  QFile file_;
};

// Writing an archive: every volume goes to a private new file, renamed into place at the end.
class TBackupFile::Writer {
 public:
  explicit Writer(const QString& archive) : archive_(archive) {}
  ~Writer() { discard(); }
  bool startVolume(int number) {
    file_.close();
    const QString final = number == 1 ? archive_ : TBackupFile::VolumeName(archive_, number);
    QByteArray temp;
    const int fd = Vexmo::CreatePrivateCopy(final, temp);
    if (fd < 0) return false;
    // A second descriptor keeps the copy's lock until the volumes are put in place.
    const int hold = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (hold < 0 || !file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      if (hold >= 0) ::close(hold);
      ::close(fd);
      ::unlink(temp.constData());
      return false;
    }
    volumes_.push_back({QFile::decodeName(temp), final, hold, temp});
    return true;
  }
  bool write(const QByteArray& data) { return file_.write(data) == data.size(); }
  bool writeInt(qint32 v) {
    QByteArray b;
    BackupPutInt(b, v);
    return write(b);
  }
  bool writeText(const QString& text) {
    const QByteArray b = text.toUtf8();
    return writeInt(qint32(b.size())) && write(b);
  }
  qint64 pos() const { return file_.pos(); }
  bool closeVolume() {
    if (!file_.flush()) return false;
    file_.close();
    return file_.error() == QFileDevice::NoError;
  }
  // Puts every volume in place; false (nothing renamed that was not yet) when one fails.
  bool commit() {
    if (file_.isOpen() && !closeVolume()) return false;
    for (const Volume& v : volumes_) {
      if (std::rename(QFile::encodeName(v.temp).constData(),
                      QFile::encodeName(v.final).constData()) != 0) {
        return false;
      }
    }
    release();
    return true;
  }
  void discard() {
    for (const Volume& v : volumes_) QFile::remove(v.temp);
    release();
    file_.close();
  }

 private:
  struct Volume {
    QString temp, final;
    int hold;         // holds the copy's lock
    QByteArray name;  // as its journal entry knows it
  };
  // The copies are in place or gone: their journal entries go, then their locks.
  void release() {
    for (const Volume& v : volumes_) {
      Vexmo::FinishPrivateCopy(v.name);
      ::close(v.hold);
    }
    volumes_.clear();
  }
  QString archive_;
  QFile file_;
  std::vector<Volume> volumes_;
};

// ---------------------------------------------------------------------------------------------

QString TBackupFile::ErrorText(int code) {
  switch (code) {
    case errReadFile:
      return QStringLiteral("Cannot read file");
    case errOverwrite:
      return QStringLiteral("Overwriting file failed");
    case errReadArchive:
      return QStringLiteral("Cannot read archive");
    case errWriteArchive:
      return QStringLiteral("Cannot write to archive");
    case errArchiveType:
      return QStringLiteral("Invalid archive type");
    case errCompression:
      return QStringLiteral("Compression error");
    case errTempFile:
      return QStringLiteral("Cannot create temporary file to save the file IDs");
    case errTooLarge:
      return QStringLiteral("File too large for a backup archive (2 GB at most)");
    case errDamagedArchive:
      return QStringLiteral("The archive is damaged");
    case errUnsafeEntry:
      return QStringLiteral("Archive entry refused");
    default:
      return QString();
  }
}

void TBackupFile::ReportError(int code) {
  QString text = ErrorText(code);
  if (code == ErrorCode && !ErrorDetail.isEmpty()) text += QStringLiteral(": ") + ErrorDetail;
  if (OnError) {
    OnError(code, text);
  } else {
    fvui::prompter().error(QStringLiteral("Error"), text);
  }
}

void TBackupFile::Fail(int code, const QString& detail) {
  if (ErrorCode == 0) {
    ErrorCode = code;
    ErrorDetail = detail;
  }
  Continue = false;
}

QString TBackupFile::VolumeName(const QString& archiveName, int volume) {
  const QFileInfo fi(archiveName);
  const QString name = fi.fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const QString base = dot < 0 ? name : name.left(dot);
  return QDir(fi.path()).filePath(base + QStringLiteral(".%1").arg(volume, 3, 10, QChar('0')));
}

qint32 TBackupFile::ToDosDateTime(const QDateTime& time) {
  const QDateTime t = time.toLocalTime();
  const QDate d = t.date();
  const QTime c = t.time();
  const int year = qBound(1980, d.year(), 2107);
  const quint32 date = quint32((year - 1980) << 9 | d.month() << 5 | d.day());
  const quint32 clock = quint32(c.hour() << 11 | c.minute() << 5 | c.second() / 2);
  return qint32(date << 16 | clock);
}

QDateTime TBackupFile::FromDosDateTime(qint32 value) {
  const quint32 v = quint32(value);
  const quint32 date = v >> 16, clock = v & 0xFFFF;
  const QDate d(int(1980 + (date >> 9)), int((date >> 5) & 15), int(date & 31));
  const QTime c(int(clock >> 11), int((clock >> 5) & 63), int((clock & 31) * 2));
  return QDateTime(d, c);
}

void TBackupFile::Progress(const QString& name, qint64 done, qint64 total) {
  int percent = total > 0 ? int(qBound(qint64(0), done * 100 / total, qint64(100))) : 0;
  if (name.isEmpty() && done == total) percent = 100;
  if (OnProgress) OnProgress(name, percent, Continue);
}

bool TBackupFile::AskForDisk(int number) {
  bool cont = true;
  if (OnNeedDisk) {
    OnNeedDisk(number, cont);
  } else {
    cont = fvui::prompter().message(fvui::MessageKind::Information, QStringLiteral("Information"),
                                    QStringLiteral("Please insert disk %1 and click OK to continue.")
                                        .arg(number),
                                    fvui::ButtonSet::OkCancel) == fvui::DialogResult::Ok;
  }
  return cont;
}

QStringList TBackupFile::ExpandFileSpecs(const QStringList& specs,
                                         const QString& archiveName) const {
  QStringList work;
  const QString archive = QFileInfo(archiveName).absoluteFilePath();
  std::function<void(const QString&, bool)> expand = [&](const QString& pattern, bool subfolders) {
    const QFileInfo pi(pattern);
    QDir dir(pi.path());
    const QString mask = pi.fileName();
    const QFileInfoList found =
        dir.entryInfoList({mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name);
    for (const QFileInfo& e : found) {
      if (e.isDir() && !e.isSymLink()) {
        if (subfolders) expand(QDir(e.absoluteFilePath()).filePath(mask), true);
        continue;
      }
      if (!e.isFile()) continue;
      const QString full = e.absoluteFilePath();
      if (full == archive || Vexmo::IsPrivateCopyName(e.fileName())) continue;
      if (!work.contains(full)) work << full;
    }
    // Subfolders whose names do not match the mask are searched as well.
    if (subfolders) {
      for (const QFileInfo& e :
           dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (e.isSymLink() || QDir::match(mask, e.fileName())) continue;
        expand(QDir(e.absoluteFilePath()).filePath(mask), true);
      }
    }
  };
  for (const QString& line : specs) {
    QString spec = line.trimmed();
    bool subfolders = false;
    const int s = spec.indexOf(QStringLiteral("/s"), 0, Qt::CaseInsensitive);
    if (s > 0 && spec.at(s - 1).isSpace()) {
      subfolders = true;
      spec = spec.left(s).trimmed();
    }
    if (spec.isEmpty()) continue;
    const QFileInfo fi(spec);
    if (fi.isFile() && !spec.contains(QLatin1Char('*')) && !spec.contains(QLatin1Char('?'))) {
      const QString full = fi.absoluteFilePath();
      if (full != archive && !Vexmo::IsPrivateCopyName(fi.fileName()) && !work.contains(full))
        work << full;
      continue;
    }
    expand(fi.absoluteFilePath(), subfolders);
  }
  return work;
}

// ---------------------------------------------------------------------------------------------
// Backup

bool TBackupFile::Backup(const QStringList& files, const QString& archiveName) {
  ErrorCode = 0;
  Busy = true;
  FilesDone = 0;
  FileCount = 0;
  TotalBytes = 0;
  BytesDone = 0;
  const QStringList work = ExpandFileSpecs(files, archiveName);
  Continue = true;
  Progress(QString(), 0, 1);
  // 1. The files, their sizes and the table of contents. Sizes the format cannot hold are
  // refused before anything is written.
  struct Item {
    QString path;
    qint64 size;
    qint32 date;
  };
  std::vector<Item> items;
  QByteArray toc;
  for (const QString& path : work) {
    const QFileInfo fi(path);
    if (!fi.exists()) continue;
    if (fi.size() > BackupMaxSize) {
      Fail(errTooLarge);
      break;
    }
    const qint32 date = ToDosDateTime(fi.lastModified());
    items.push_back({path, fi.size(), date});
    TotalBytes += fi.size();
    if (SaveFileID) {
      toc += path.toUtf8() + '\t' + QByteArray::number(date) + '=' + QByteArray::number(fi.size()) +
             "\r\n";
    }
  }
  if (SaveFileID) TotalBytes += toc.size();
  if (ErrorCode == 0 && TotalBytes > BackupMaxSize) Fail(errTooLarge);
  FileCount = int(items.size());

  Writer writer(archiveName);
  int volume = 1;
  bool ended = false;
  if (Continue) {
    if (!writer.startVolume(1) || !writer.writeText(BackupTitle) ||
        !writer.writeInt(qint32(TotalBytes)) || !writer.writeInt(qint32(FileCount))) {
      Fail(errWriteArchive);
    }
  }

  // Writes the bytes of one source (a file or the table of contents) as segments.
  auto writeData = [&](QIODevice& source, qint64 remaining) {
    for (;;) {
      if (!writer.write(kTagChecked)) return Fail(errWriteArchive);
      bool wroteBlock = false;
      while (remaining > 0 && Continue &&
             (MaxSize == 0 || writer.pos() < MaxSize - kVolumeReserve || !wroteBlock)) {
        const QByteArray chunk = source.read(qMin<qint64>(remaining, BackupBlockSize));
        if (chunk.isEmpty()) return Fail(errReadFile);
        remaining -= chunk.size();
        BytesDone += chunk.size();
        QByteArray packed(BackupBlockSize, Qt::Uninitialized);
        z_stream z{};
        if (deflateInit(&z, BackupZlibLevel(CompressionLevel)) != Z_OK) return Fail(errCompression);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
        z.avail_in = uInt(chunk.size());
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        z.avail_out = uInt(packed.size());
        const int rc = deflate(&z, Z_FINISH);
        const int packedSize = int(z.total_out);
        deflateEnd(&z);
        bool ok;
        if (rc == Z_STREAM_END) {
          ok = writer.writeInt(packedSize) && writer.write(packed.left(packedSize));
        } else if (rc == Z_OK || rc == Z_BUF_ERROR) {
          ok = writer.writeInt(-qint32(chunk.size())) && writer.write(chunk);
        } else {
          return Fail(errCompression);
        }
        ok = ok && writer.writeInt(qint32(BackupCrc(chunk)));
        if (!ok) return Fail(errWriteArchive);
        wroteBlock = true;
        QCoreApplication::processEvents();
        Progress(CurrentFile, BytesDone, TotalBytes);
      }
      if (!writer.writeInt(0)) return Fail(errWriteArchive);
      if (remaining <= 0 || !Continue) return;
      // The volume is full in the middle of the file: the next one continues it.
      ++volume;
      if (volume > 999 || !writer.writeText(kNextDisk + QStringLiteral("%1").arg(volume, 3, 10, QChar('0'))) ||
          !writer.closeVolume()) {
        return Fail(errWriteArchive);
      }
      if (!AskForDisk(volume)) {
        Continue = false;
        return;
      }
      if (!writer.startVolume(volume)) return Fail(errWriteArchive);
    }
  };

  if (Continue && SaveFileID) {
    CurrentFile = kFileList;
    QBuffer source(&toc);
    source.open(QIODevice::ReadOnly);
    if (!writer.writeText(kFileList) ||
        !writer.writeInt(ToDosDateTime(QDateTime::currentDateTime()))) {
      Fail(errWriteArchive);
    } else {
      writeData(source, toc.size());
    }
  }
  for (const Item& item : items) {
    if (!Continue) break;
    CurrentFile = item.path;
    QFile in(item.path);
    if (!in.open(QIODevice::ReadOnly)) {
      Fail(errReadFile);
      break;
    }
    if (!writer.writeText(item.path) || !writer.writeInt(item.date)) {
      Fail(errWriteArchive);
      break;
    }
    writeData(in, item.size);
    if (Continue) ++FilesDone;
  }
  if (Continue) {
    if (!writer.writeInt(0)) {
      Fail(errWriteArchive);
    } else if (!writer.commit()) {
      Fail(errWriteArchive);
    } else {
      ended = true;
    }
  }
  if (!ended) writer.discard();
  CurrentFile.clear();
  Progress(QString(), 1, 1);
  Busy = false;
  if (ErrorCode != 0) ReportError(ErrorCode);
  return ended;
}

// ---------------------------------------------------------------------------------------------
// Restore and verify

namespace {

// A name of the archive that climbs out of its folder ("..") on either separator.
bool BackupNameClimbs(const QString& name) {
  static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
  for (const QString& part : name.split(separators)) {
    if (part == QLatin1String("..")) return true;
  }
  return false;
}

// The folder a restored file goes into, opened below one of the restore's roots without
// following a symbolic link below the root (missing folders are created private), so that a
// link placed in the target folder, or a crafted name, never leads a write elsewhere.
class RestoreFolder {
 public:
  RestoreFolder() = default;
  RestoreFolder(const RestoreFolder&) = delete;
  RestoreFolder& operator=(const RestoreFolder&) = delete;
  ~RestoreFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

  // Opens the folder of `target` (an absolute path) below the root that holds it; the file
  // name is left in `leaf`. Empty on success, else why the target is refused.
  QString open(const QString& target, const QStringList& roots, QByteArray& leaf) {
    const QString clean = QDir::cleanPath(target);
    if (!QDir::isAbsolutePath(target) || BackupNameClimbs(target))
      return QStringLiteral("it is not a plain path below the restore folder");
    QString root;
    for (const QString& r : roots) {
      if (r.trimmed().isEmpty()) continue;  // never the current folder
      const QString c = QDir::cleanPath(QFileInfo(r).absoluteFilePath());
      const QString prefix = c.endsWith(QLatin1Char('/')) ? c : c + QLatin1Char('/');
      if (clean.startsWith(prefix) && clean.size() > prefix.size()) {
        root = c;
        break;
      }
    }
    if (root.isEmpty()) {
      return roots.join(QString()).trimmed().isEmpty()
                 ? QStringLiteral("no folder to restore into was given")
                 : QStringLiteral("it lies outside %1").arg(QDir::toNativeSeparators(roots.join(", ")));
    }
    QStringList parts = clean.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    leaf = QFile::encodeName(parts.takeLast());
    if (!Vexmo::MakePrivateFolder(root)) return QStringLiteral("its folder cannot be created");
    fd_ = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    path_ = QFileInfo(clean).path();
    if (fd_ < 0) return QStringLiteral("its folder cannot be opened");
    for (const QString& part : parts) {
      const QByteArray name = QFile::encodeName(part);
      int next = ::openat(fd_, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (next < 0 && errno == ENOENT) {
        if (::mkdirat(fd_, name.constData(), 0700) != 0 && errno != EEXIST)
          return QStringLiteral("its folder cannot be created");
        next = ::openat(fd_, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next >= 0) Vexmo::MakeNewFolderPrivate(next);
      }
      if (next < 0) {
        return errno == ELOOP || errno == ENOTDIR
                   ? QStringLiteral("%1 is a symbolic link or not a folder").arg(part)
                   : QStringLiteral("its folder cannot be opened");
      }
      ::close(fd_);
      fd_ = next;
    }
    struct stat st {};
    if (::fstatat(fd_, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
      return QStringLiteral("a symbolic link or other non-file is in its place");
    return {};
  }

  // A private new file in the folder ("<leaf>.fvtmp-XXXXXX"), never through a link, locked
  // (flock) while its descriptor is open: a copy whose lock is free was left by a dead run.
  // Recorded in the journal of copies first (`journalName`, for FinishPrivateCopy), so that a
  // start after a crash finds it wherever the restore went.
  int createTemp(const QByteArray& leaf, QByteArray& tempName, QByteArray& journalName) const {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
      QByteArray name = leaf + Vexmo::kPrivateCopyInfix;
      for (int i = 0; i < 6; ++i) name += kChars[QRandomGenerator::system()->bounded(62)];
      const QByteArray journaled = Vexmo::JournalPrivateCopy(path_, name);
      const int fd = ::openat(fd_, name.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0) {
        Vexmo::MakePrivate(fd);
        ::flock(fd, LOCK_EX | LOCK_NB);
        tempName = name;
        journalName = journaled;
        return fd;
      }
      const int err = errno;
      Vexmo::FinishPrivateCopy(journaled);
      if (err != EEXIST) return -1;
    }
    return -1;
  }

 private:
  int fd_ = -1;
  QString path_;  // the folder's path, as the journal of copies names it
};

}  // namespace

bool TBackupFile::Restore(const QString& archiveName, const QString& targetFolder) {
  return ReadArchive(archiveName, targetFolder, ReadMode::Restore);
}

bool TBackupFile::Verify(const QString& archiveName) {
  return ReadArchive(archiveName, QString(), ReadMode::Verify);
}

bool TBackupFile::ReadArchive(const QString& archiveName, const QString& targetFolder,
                              ReadMode mode) {
  if (!QFileInfo::exists(archiveName)) return false;
  QString target = targetFolder;
  if (!target.isEmpty() && !target.endsWith(QLatin1Char('/'))) target += QLatin1Char('/');
  // Where this restore may write: below the target folder, else below the original places'
  // folders the caller named.
  const QStringList roots = target.isEmpty() ? RestoreRoots : QStringList{targetFolder};
  ErrorCode = 0;
  ErrorDetail.clear();
  FilesDone = 0;
  Continue = true;
  Busy = true;
  BytesDone = 0;
  LastRestoredFolder.clear();
  CurrentFile.clear();
  const bool verify = mode == ReadMode::Verify;

  // Files decoded so far: their new copies, put in place only at the end.
  struct Pending {
    std::unique_ptr<RestoreFolder> folder;
    QByteArray temp, leaf;
    QString target;
    qint32 date;
    int lock;            // a second descriptor of the copy, holding its lock until the end
    QByteArray journal;  // its entry in the journal of copies
  };
  std::vector<Pending> pending;
  std::unique_ptr<QFile> out;
  QHash<QString, qint64> tocSizes;  // from the table of contents
  bool haveToc = false;
  int entries = 0;
  bool reachedEnd = false;

  Reader in(archiveName);
  try {
    if (!in.open()) throw BackupReadFault{errReadArchive};
    QString title = in.text(in.int32());
    Q_UNUSED(title);
    TotalBytes = in.int32();
    FileCount = in.int32();
    if (FileCount < 0 || TotalBytes < 0) throw BackupReadFault{errReadArchive};

    // Decodes one segment into `sink` or `memory`, checking every block.
    qint64 entryBytes = 0;
    auto readSegment = [&](QIODevice* sink, QByteArray* memory) {
      const QByteArray tag = in.bytes(4);
      if (tag == kTagOld) {
        qint32 count = in.int32();
        while (count > 0 && Continue) {
          const qint32 n = in.int32();
          if (n < 0 || n > 4 * BackupBlockSize) throw BackupReadFault{errReadArchive};
          const QByteArray block = in.bytes(n);
          QByteArray plain;
          if (!Lzrw1khDecompress(block, plain)) throw BackupReadFault{errCompression};
          if (sink && sink->write(plain) != plain.size()) throw BackupReadFault{errReadFile};
          if (memory) memory->append(plain);
          entryBytes += plain.size();
          BytesDone += plain.size();
          count -= n + 4;
          QCoreApplication::processEvents();
          Progress(CurrentFile, BytesDone, TotalBytes);
        }
        return;
      }
      if (tag != kTagCurrent && tag != kTagChecked) throw BackupReadFault{errArchiveType};
      QByteArray plain;
      while (Continue && in.block(tag == kTagChecked, plain)) {
        if (sink && sink->write(plain) != plain.size()) throw BackupReadFault{errReadFile};
        if (memory) memory->append(plain);
        entryBytes += plain.size();
        BytesDone += plain.size();
        QCoreApplication::processEvents();
        Progress(CurrentFile, BytesDone, TotalBytes);
      }
    };

    // Closes the current entry: its size is checked against the table of contents.
    QString entryName;
    auto finishEntry = [&]() {
      if (entryName.isEmpty()) return;
      if (haveToc) {
        const auto it = tocSizes.constFind(entryName);
        if (it == tocSizes.constEnd() || it.value() != entryBytes) {
          throw BackupReadFault{errDamagedArchive};
        }
      }
      if (out) {
        if (!out->flush()) throw BackupReadFault{errReadFile};
        out->close();
        out.reset();
      }
      entryName.clear();
    };

    qint32 nameLength = -1;
    while (Continue) {
      nameLength = in.int32();
      if (nameLength == 0) {
        finishEntry();
        reachedEnd = true;
        break;
      }
      if (nameLength < 0) throw BackupReadFault{errReadArchive};
      const QString name = in.text(nameLength);
      if (name.startsWith(kNextDisk)) {
        // The entry goes on in the next volume.
        bool okNumber = false;
        const int number = name.mid(9, 3).toInt(&okNumber);
        if (!okNumber || number < 2) throw BackupReadFault{errReadArchive};
        const QString volumeName = VolumeName(archiveName, number);
        while (!QFileInfo::exists(volumeName) && Continue) {
          if (!AskForDisk(number)) Continue = false;
        }
        if (!Continue) break;
        if (!in.openVolume(volumeName)) throw BackupReadFault{errReadArchive};
        readSegment(out.get(), nullptr);
        continue;
      }
      finishEntry();
      const qint32 date = in.int32();
      CurrentFile = name;
      entryBytes = 0;
      if (name == kFileList) {
        QByteArray text;
        readSegment(nullptr, &text);
        for (const QByteArray& line : text.split('\n')) {
          const QByteArray l = line.trimmed();
          if (l.isEmpty()) continue;
          const int tab = l.lastIndexOf('\t');
          const int eq = l.lastIndexOf('=');
          if (tab < 0 || eq < tab) continue;
          tocSizes.insert(QString::fromUtf8(l.left(tab)), l.mid(eq + 1).toLongLong());
        }
        haveToc = true;
        continue;
      }
      // A name that climbs out of its folder is never one this program wrote.
      if (BackupNameClimbs(name)) {
        throw BackupReadFault{errUnsafeEntry,
                              name + QStringLiteral(" is refused: its name leads out of its folder")};
      }
      ++entries;
      entryName = name;
      if (verify) {
        // Verify asks the window for each entry (it counts and shows progress), writes nothing.
        QString n = name;
        bool doRestore = false;
        if (OnRestoreFile) OnRestoreFile(n, date, doRestore);
        readSegment(nullptr, nullptr);
        if (Continue) ++FilesDone;
        continue;
      }
      QString targetName = name;
      if (!target.isEmpty()) {
        targetName = RestoreFullPath ? target + (name.startsWith(QLatin1Char('/')) ? name.mid(1) : name)
                                     : target + QFileInfo(name).fileName();
      }
      const QFileInfo existing(targetName);
      const bool exists = existing.exists();
      const bool older = exists && ToDosDateTime(existing.lastModified()) < date;
      bool doRestore = true;
      switch (RestoreMode) {
        case TRestoreMode::rmAll:
          break;
        case TRestoreMode::rmNoOverwrite:
          doRestore = !exists;
          break;
        case TRestoreMode::rmNewer:
          doRestore = !exists || older;
          break;
        case TRestoreMode::rmExisting:
          doRestore = exists;
          break;
        case TRestoreMode::rmExistingNewer:
          doRestore = exists && older;
          break;
      }
      if (OnRestoreFile) OnRestoreFile(targetName, date, doRestore);
      if (!doRestore) {
        // Walked, but still decoded so that a damaged block is found.
        readSegment(nullptr, nullptr);
        continue;
      }
      // Only a regular file below the restore's folders is written, through no link.
      auto folder = std::make_unique<RestoreFolder>();
      QByteArray leaf;
      const QString refused = folder->open(targetName, roots, leaf);
      if (!refused.isEmpty()) {
        throw BackupReadFault{errUnsafeEntry, QDir::toNativeSeparators(targetName) +
                                                  QStringLiteral(" is refused: ") + refused};
      }
      QByteArray tempName, journalName;
      const int fd = folder->createTemp(leaf, tempName, journalName);
      if (fd < 0) throw BackupReadFault{errReadFile};
      const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
      auto file = std::make_unique<QFile>();
      if (lock < 0 || !file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::unlinkat(folder->fd(), tempName.constData(), 0);
        Vexmo::FinishPrivateCopy(journalName);
        ::close(fd);
        if (lock >= 0) ::close(lock);
        throw BackupReadFault{errReadFile};
      }
      pending.push_back({std::move(folder), tempName, leaf,
                         QFileInfo(targetName).absoluteFilePath(), date, lock, journalName});
      out = std::move(file);
      readSegment(out.get(), nullptr);
    }
    if (Continue && !reachedEnd) throw BackupReadFault{errReadArchive};
    if (Continue && entries != FileCount) throw BackupReadFault{errDamagedArchive};
  } catch (const BackupReadFault& fault) {
    QString detail = fault.detail;
    if (detail.isEmpty() && !CurrentFile.isEmpty() && CurrentFile != kFileList) {
      detail = QStringLiteral("at ") + QDir::toNativeSeparators(CurrentFile);
    }
    if (!verify) {
      detail += QString(detail.isEmpty() ? QString() : QStringLiteral("; ")) +
                QStringLiteral("no file was restored, the files in place were kept");
    }
    Fail(fault.code, detail);
  }
  if (out) {
    out->close();
    out.reset();
  }
  bool ok = ErrorCode == 0 && Continue && reachedEnd;
  // Everything checked: the new copies go into place, else they are removed.
  if (ok && !verify) {
    for (Pending& p : pending) {
      const QDateTime when = FromDosDateTime(p.date);
      struct timespec times[2];
      times[0].tv_sec = times[1].tv_sec = time_t(when.toSecsSinceEpoch());
      times[0].tv_nsec = times[1].tv_nsec = 0;
      ::utimensat(p.folder->fd(), p.temp.constData(), times, AT_SYMLINK_NOFOLLOW);
    }
    for (Pending& p : pending) {
      if (::renameat(p.folder->fd(), p.temp.constData(), p.folder->fd(), p.leaf.constData()) != 0) {
        Fail(errReadFile, QDir::toNativeSeparators(p.target));
        ok = false;
        break;
      }
      p.temp.clear();
      ++FilesDone;
      LastRestoredFolder = QFileInfo(p.target).absolutePath();
    }
  }
  for (const Pending& p : pending) {
    if (!p.temp.isEmpty()) ::unlinkat(p.folder->fd(), p.temp.constData(), 0);
    Vexmo::FinishPrivateCopy(p.journal);
    ::close(p.lock);
  }
  CurrentFile.clear();
  Progress(QString(), 1, 1);
  Busy = false;
  if (ErrorCode != 0) ReportError(ErrorCode);
  return ok;
}

int TBackupFile::RemoveDeadRestoreCopies(const QString& folder) {
  if (folder.isEmpty()) return 0;
  return Vexmo::SweepPrivateCopies(folder, /*subfolders=*/true);
}

void TBackupFile::GetArchiveInfo(const QString& archiveName, QStringList* list, QString& title) {
  title.clear();
  TotalBytes = 0;
  FileCount = 0;
  FilesDone = 0;
  if (list) list->clear();
  if (!QFileInfo::exists(archiveName)) return;
  Reader in(archiveName);
  if (!in.open()) {
    ReportError(errReadArchive);
    return;
  }
  try {
    title = in.text(in.int32());
    TotalBytes = in.int32();
    FileCount = in.int32();
    const qint32 n = in.int32();
    if (n > 0 && list) {
      const QString name = in.text(n);
      if (name == kFileList) {
        in.int32();
        Continue = true;
        const QByteArray tag = in.bytes(4);
        if (tag != kTagCurrent && tag != kTagChecked) throw BackupReadFault{errArchiveType};
        QByteArray text, plain;
        while (in.block(tag == kTagChecked, plain)) text += plain;
        for (const QByteArray& line : text.split('\n')) {
          const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
          if (!l.isEmpty()) list->append(QString::fromUtf8(l));
        }
      }
    }
  } catch (const BackupReadFault&) {
    ReportError(errArchiveType);
  }
}

// ---------------------------------------------------------------------------------------------
// LZRW1/KH: a flag byte (0 compressed, 1 stored), then groups of 16 items led by a 16-bit
// big-endian command word read from its top bit: 0 a literal byte; 1 a copy: two bytes holding a
// 12-bit offset back and a 4-bit length - 3, or, with offset 0, a run of four bytes: the offset's
// 12 zero bits, a 12-bit length - 16 and the byte to repeat.

bool Lzrw1khDecompress(const QByteArray& block, QByteArray& out, int maxOut) {
  out.clear();
  const auto* s = reinterpret_cast<const uchar*>(block.constData());
  const int n = int(block.size());
  if (n < 1) return false;
  if (s[0] == 1) {
    if (n - 1 > maxOut) return false;
    out = block.mid(1);
    return true;
  }
  if (s[0] != 0 || n < 3) return false;
  int x = 3;
  quint32 command = quint32(s[1]) << 8 | s[2];
  int bits = 16;
  while (x < n) {
    if (bits == 0) {
      if (x + 2 > n) return false;
      command = quint32(s[x]) << 8 | s[x + 1];
      bits = 16;
      x += 2;
      if (x >= n) break;
    }
    if ((command & 0x8000) == 0) {
      out.append(char(s[x++]));
    } else {
      if (x + 2 > n) return false;
      const int offset = int(s[x]) << 4 | int(s[x + 1]) >> 4;
      if (offset == 0) {
        if (x + 4 > n) return false;
        const int size = (int(s[x + 1] & 0x0F) << 8 | s[x + 2]) + 16;
        if (out.size() + size > maxOut) return false;
        out.append(QByteArray(size, char(s[x + 3])));
        x += 4;
      } else {
        const int size = (s[x + 1] & 0x0F) + 3;
        if (offset > out.size() || out.size() + size > maxOut) return false;
        for (int k = 0; k < size; ++k) out.append(out.at(out.size() - offset));
        x += 2;
      }
    }
    if (out.size() > maxOut) return false;
    command <<= 1;
    --bits;
  }
  return true;
}
