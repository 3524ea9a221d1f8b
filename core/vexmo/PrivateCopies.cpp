// The runs' private new copies: their naming, their lock, the journal of copies in progress and
// the sweeps. See PrivateCopies.h.
#include "core/vexmo/PrivateCopies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>

#include "core/vexmo/PrivateFiles.h"
#include "platform/files/FileAccess.h"

namespace Vexmo {

namespace private_copies_detail {

constexpr const char* kEntrySuffix = ".copy";
constexpr const char* kNewEntrySuffix = ".copy.new";

// The entries this process holds: the copy's name, the entry's descriptor (its lock) and path.
struct HeldEntry {
  int fd = -1;
  QByteArray path;
};

QMutex& JournalMutex() {
  static QMutex mutex;
  return mutex;
}

QHash<QByteArray, HeldEntry>& Held() {
  static QHash<QByteArray, HeldEntry> held;
  return held;
}

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray LeafOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// An entry's name: the copy's folder by device and inode (however the folder was reached) and
// the copy's name in it.
QByteArray EntryKey(const QByteArray& folder, const QByteArray& leaf, bool* ok = nullptr) {
  struct stat st {};
  const bool found = ::stat(folder.constData(), &st) == 0;
  if (ok) *ok = found;
  QCryptographicHash h(QCryptographicHash::Sha1);
  h.addData(QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) +
            ':' + leaf);
  return h.result().toHex();
}

bool MakeUserFolder(const QString& path) {
  if (!QDir().mkpath(path)) return false;
  return ::chmod(QFile::encodeName(path).constData(), 0700) == 0 || QFileInfo(path).isWritable();
}

// The journal folders, each made when missing; the installation's only when this user may
// write there.
QStringList WritableJournalFolders() {
  QStringList out;
  const QStringList all = CopyJournalFolders();
  for (int i = 0; i < all.size(); ++i) {
    const QString& f = all[i];
    const bool made = i == 0 ? MakePrivateFolder(f) : MakeUserFolder(f);
    if (made && ::access(QFile::encodeName(f).constData(), W_OK | X_OK) == 0) out << f;
  }
  return out;
}

// Makes the entry of the copy `name` (a full path) in the first journal folder that takes it:
// written and locked under a name the sweep leaves alone, then given its own name.
bool OpenEntry(const QByteArray& name, const QByteArray& key, HeldEntry& held) {
  for (const QString& folder : WritableJournalFolders()) {
    const QByteArray entry = QFile::encodeName(folder) + '/' + key + kEntrySuffix;
    const QByteArray fresh = QFile::encodeName(folder) + '/' + key + kNewEntrySuffix;
    ::unlink(fresh.constData());  // an entry a run that died left half made
    const int fd =
        ::open(fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    const QByteArray line = name + '\n';
    const bool ok = ::write(fd, line.constData(), size_t(line.size())) == ssize_t(line.size()) &&
                    ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                    ::rename(fresh.constData(), entry.constData()) == 0;
    if (!ok) {
      ::unlink(fresh.constData());
      ::close(fd);
      continue;
    }
    held = {fd, entry};
    return true;
  }
  return false;
}

void DropEntry(const HeldEntry& held) {
  ::unlink(held.path.constData());  // first, so the entry is never seen without its lock
  ::close(held.fd);
}

bool Journal(const QByteArray& name) {
  bool folderFound = false;
  const QByteArray key = EntryKey(FolderOf(name), LeafOf(name), &folderFound);
  HeldEntry held;
  if (!folderFound || !OpenEntry(name, key, held)) return false;
  QMutexLocker lock(&JournalMutex());
  const auto old = Held().find(name);
  if (old != Held().end()) DropEntry(old.value());
  Held().insert(name, held);
  return true;
}

// Whether a live run holds the journal entry of the copy at `path`.
bool HeldByJournal(const QByteArray& path) {
  bool folderFound = false;
  const QByteArray key = EntryKey(FolderOf(path), LeafOf(path), &folderFound);
  if (!folderFound) return false;
  for (const QString& folder : CopyJournalFolders()) {
    const QByteArray entry = QFile::encodeName(folder) + '/' + key + kEntrySuffix;
    const int fd = ::open(entry.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    if (held) return true;
  }
  return false;
}

// Removes a copy no run holds: a regular file of this user, never through a link. True when it
// is gone (removed, or not there).
bool RemoveDeadCopy(const QByteArray& path, bool& removed) {
  removed = false;
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ELOOP;  // a link is not a copy: the entry goes
  struct stat st {};
  bool gone = false;
  if (::fstat(fd, &st) == 0) {
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      gone = true;  // not a copy this user made: left alone, the entry goes
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      removed = ::unlink(path.constData()) == 0;
      gone = removed || errno == ENOENT;
    }
  }
  ::close(fd);
  return gone;
}

}  // namespace private_copies_detail

int CreatePrivateCopy(const QString& path, QByteArray& name) {
  using namespace private_copies_detail;
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const QByteArray base = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = base + kPrivateCopyInfix;
    for (int i = 0; i < 6; ++i) name += kChars[QRandomGenerator::system()->bounded(62)];
    // In the journal before it exists, so that no moment finds the copy with no lock held.
    const bool journaled = Journal(name);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      const int err = errno;
      if (journaled) FinishPrivateCopy(name);
      if (err == EEXIST) continue;
      name.clear();
      errno = err;
      return -1;
    }
    MakePrivate(fd);
    // Held until the descriptor closes (or the run dies): the sweep leaves a held copy alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
  }
  name.clear();
  errno = EEXIST;
  return -1;
}

QByteArray JournalPrivateCopy(const QString& folder, const QByteArray& leaf) {
  const QByteArray name =
      QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) + '/' + leaf;
  return private_copies_detail::Journal(name) ? name : QByteArray();
}

void FinishPrivateCopy(const QByteArray& name) {
  using namespace private_copies_detail;
  QMutexLocker lock(&JournalMutex());
  const auto it = Held().find(name);
  if (it == Held().end()) return;
  DropEntry(it.value());
  Held().erase(it);
}

bool IsPrivateCopyName(const QString& fileName) {
  static const QRegularExpression copy(
      QStringLiteral("^(.+\\.fvtmp-[A-Za-z0-9]{6}|.+\\.fvrestore-[A-Za-z0-9]{6}|(IRSTAX|W2REPORT|"
                     "BULKTIN).*\\.fvtmp)$"),
      QRegularExpression::CaseInsensitiveOption);
  return copy.match(fileName).hasMatch();
}

namespace {

int SweepOne(const QString& folder, bool subfolders, QSet<QString>& visited) {
  if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) return 0;
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (visited.contains(canonical)) return 0;
  visited.insert(canonical);
  int removed = 0;
  QDirIterator it(folder, {QStringLiteral("*.fvtmp*"), QStringLiteral("*.fvrestore-*")},
                  QDir::Files | QDir::Hidden | QDir::System,
                  subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    const QString copy = it.next();
    if (!IsPrivateCopyName(it.fileName())) continue;
    const QByteArray name = QFile::encodeName(copy);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // A run still writing it holds its lock, or its journal entry's while it takes that lock.
    const bool dead =
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && !private_copies_detail::HeldByJournal(name);
    if (dead && QFile::remove(copy)) ++removed;
    ::close(fd);
  }
  return removed;
}

}  // namespace

int SweepPrivateCopies(const QString& folder, bool subfolders) {
  QSet<QString> visited;
  return SweepOne(folder, subfolders, visited);
}

int SweepPrivateCopies(const QStringList& folders, bool subfolders) {
  QSet<QString> visited;
  int removed = 0;
  for (const QString& f : folders) removed += SweepOne(f, subfolders, visited);
  return removed;
}

QStringList CopyJournalFolders() {
  QStringList folders;
  const QString installation = InstallationFolder();
  if (!installation.isEmpty())
    folders << QDir(installation).filePath(QStringLiteral("TEMP/COPIES"));
  const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (!settings.isEmpty()) folders << QDir(settings).filePath(QStringLiteral("FORMVALE/COPIES"));
  return folders;
}

int SweepJournaledCopies() {
  using namespace private_copies_detail;
  int removed = 0;
  QSet<QString> visited;
  for (const QString& folder : CopyJournalFolders()) {
    const QFileInfo info(folder);
    if (!info.isDir() || visited.contains(info.canonicalFilePath())) continue;
    visited.insert(info.canonicalFilePath());
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("*.copy"), QStringLiteral("*.copy.new")},
                                   QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
      const QByteArray entry = QFile::encodeName(e.filePath());
      const int fd = ::open(entry.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat st {};
      // Another user's entries are theirs to sweep; a live run holds its entry's lock.
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
          ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        continue;
      }
      if (entry.endsWith(kNewEntrySuffix)) {
        // Half made: it names no copy yet (the copy is made after the entry is in place).
        if (e.lastModified().secsTo(QDateTime::currentDateTime()) > 60) ::unlink(entry.constData());
        ::close(fd);
        continue;
      }
      QByteArray line(4096, '\0');
      const ssize_t n = ::read(fd, line.data(), size_t(line.size()));
      const QByteArray copy = n > 0 ? line.left(n).trimmed() : QByteArray();
      bool gone = true;
      if (copy.startsWith('/') && IsPrivateCopyName(QFile::decodeName(LeafOf(copy)))) {
        bool wasRemoved = false;
        gone = RemoveDeadCopy(copy, wasRemoved);
        if (wasRemoved) ++removed;
      }
      if (gone) ::unlink(entry.constData());
      ::close(fd);
    }
  }
  return removed;
}

// The platform layers (report PDFs) make their copies through this same journal.
namespace {
int PlatformCreate(const QByteArray& path, QByteArray& name) {
  return CreatePrivateCopy(QFile::decodeName(path), name);
}
void PlatformFinish(const QByteArray& name) { FinishPrivateCopy(name); }
const bool kCopiesHandedOver = [] {
  fvdb::setPrivateCopyRoutines(&PlatformCreate, &PlatformFinish);
  return true;
}();
}  // namespace

}  // namespace Vexmo
