// The runs' private new copies: their naming, their lock and the sweep. See PrivateCopies.h.
#include "core/vexmo/PrivateCopies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>

#include "core/vexmo/PrivateFiles.h"

namespace Vexmo {

int CreatePrivateCopy(const QString& path, QByteArray& name) {
  name = QFile::encodeName(path) + kPrivateCopyInfix + "XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // created 0600
  if (fd < 0) {
    const int err = errno;
    name.clear();
    errno = err;
    return -1;
  }
  MakePrivate(fd);
  // Held until the descriptor closes (or the run dies): the sweep leaves a held copy alone.
  ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

bool IsPrivateCopyName(const QString& fileName) {
  static const QRegularExpression copy(QStringLiteral(
      "^(.+\\.fvtmp-[A-Za-z0-9]{6}|.+\\.fvrestore-[A-Za-z0-9]{6}|(IRSTAX|W2REPORT|BULKTIN).*\\.fvtmp)$"),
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
    const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // A run still writing it holds its lock.
    const bool dead = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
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

}  // namespace Vexmo
