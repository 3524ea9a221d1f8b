// The file search component: one folder or a whole tree, breadth-first.
#include "services/FindFile.h"

#include <QDir>
#include <QFileInfo>

// Collects the full names of matching entries in one folder or a whole tree, with counts and a
// byte total. Execute clears the last results, then hands the stored directory to SearchFolder, or
// to SearchTree, which calls SearchFolder for each queued folder. BeforeExecute and AfterExecute
// run even when no directory is set. A false from SearchFolder ends the walk, keeping what was
// found so far.
void TFindFile::SetDirectory(const QString& directory) {
  directory_ = directory;
  if (!directory_.isEmpty() && !directory_.endsWith(QLatin1Char('/'))) directory_ += QLatin1Char('/');
}

void TFindFile::Execute() {
  Files.clear();
  FoundBytes = 0;
  FoundFolders = 0;
  FoundFiles = 0;
  Aborted = false;
  if (BeforeExecute) BeforeExecute();
  if (!directory_.isEmpty()) {
    if (Recurse) {
      SearchTree(directory_);
    } else {
      SearchFolder(directory_);
    }
  }
  if (AfterExecute) AfterExecute();
}

bool TFindFile::SearchFolder(const QString& folder) {
  QString path = folder;
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  bool abort = false;
  if (OnNewPath) OnNewPath(path, abort);
  if (abort) {
    Aborted = true;
    return false;
  }
  QDir::Filters filters = QDir::Files | QDir::System | QDir::NoDotAndDotDot;
  if (Attributes & ffHidden) filters |= QDir::Hidden;
  if (Attributes & ffDirectory) filters |= QDir::Dirs;
  const QString mask = Filter == QLatin1String("*.*") ? QStringLiteral("*") : Filter;
  const QFileInfoList entries = QDir(path).entryInfoList({mask}, filters, QDir::Name);
  for (const QFileInfo& e : entries) {
    Files << path + e.fileName();
    if (e.isDir()) {
      ++FoundFolders;
    } else {
      ++FoundFiles;
      FoundBytes += e.size();
    }
  }
  return true;
}

void TFindFile::SearchTree(const QString& root) {
  QStringList work{root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')};
  while (!work.isEmpty()) {
    const QString folder = work.first();
    // Symbolic links are not followed, so a link to a parent folder cannot make the walk endless.
    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    if (Attributes & ffHidden) filters |= QDir::Hidden;
    for (const QFileInfo& sub : QDir(folder).entryInfoList(filters, QDir::Name)) {
      // With b and c inside /a/, the queue becomes /a/, /a/b/, /a/c/, so siblings come before
      // deeper folders.
      work << folder + sub.fileName() + QLatin1Char('/');
    }
    const bool go = SearchFolder(folder);
    work.removeFirst();
    if (!go) return;
  }
}
