// The file search component: one folder or the whole tree breadth-first, the folder named with
// or without its trailing separator, folders listed only when asked, and a stopped search.
#include "services/FindFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/common/TestDir.h"

namespace {

void FindFileTouch(const QString& path, int size = 0) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(size, 'x'));
}

QStringList FindFileRelative(const QStringList& files, const QString& base) {
  QStringList out;
  for (const QString& f : files) out << f.mid(base.size() + 1);
  return out;
}

TEST(FindFile, BreadthFirstTreeAndSingleFolder) {
  fvtest::TestDir dir;
  FindFileTouch(dir.file("root/b.txt"), 5);
  FindFileTouch(dir.file("root/a.dat"), 3);
  FindFileTouch(dir.file("root/sub1/deep/z.txt"), 1);
  FindFileTouch(dir.file("root/sub1/c.txt"), 2);
  FindFileTouch(dir.file("root/sub2/d.txt"), 4);
  const QString base = dir.file("root");
  for (const QString& given : {base, base + "/"}) {
    TFindFile find;
    find.Recurse = true;
    find.SetDirectory(given);
    EXPECT_TRUE(find.Directory().endsWith('/'));
    find.Execute();
    // Each folder's own files before those of its subfolders, level by level.
    EXPECT_EQ(FindFileRelative(find.Files, base),
              (QStringList{"a.dat", "b.txt", "sub1/c.txt", "sub2/d.txt", "sub1/deep/z.txt"}));
    EXPECT_EQ(find.FoundFiles, 5);
    EXPECT_EQ(find.FoundFolders, 0);
    EXPECT_EQ(find.FoundBytes, 15);
  }
  TFindFile one;
  one.SetDirectory(base);
  one.Filter = "*.txt";
  one.Execute();
  EXPECT_EQ(FindFileRelative(one.Files, base), QStringList{"b.txt"});
  // Folders themselves only when asked for.
  TFindFile folders;
  folders.Attributes |= TFindFile::ffDirectory;
  folders.SetDirectory(base);
  folders.Execute();
  EXPECT_EQ(folders.FoundFolders, 2);
  EXPECT_EQ(folders.FoundFiles, 2);
  // A folder that does not exist yields nothing.
  TFindFile none;
  none.SetDirectory(dir.file("missing"));
  none.Execute();
  EXPECT_TRUE(none.Files.isEmpty());
}

TEST(FindFile, OnNewPathStopsTheSearchKeepingWhatWasFound) {
  fvtest::TestDir dir;
  FindFileTouch(dir.file("root/a.txt"));
  FindFileTouch(dir.file("root/sub/b.txt"));
  TFindFile find;
  find.Recurse = true;
  find.SetDirectory(dir.file("root"));
  QStringList visited;
  find.OnNewPath = [&](const QString& path, bool& abort) {
    visited << path;
    abort = path.endsWith("sub/");
  };
  find.Execute();
  EXPECT_TRUE(find.Aborted);
  EXPECT_EQ(visited.size(), 2);
  EXPECT_EQ(FindFileRelative(find.Files, dir.file("root")), QStringList{"a.txt"});
}

}  // namespace
