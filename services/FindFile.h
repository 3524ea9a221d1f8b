// Unit FindFile: TFindFile lists the entries of a folder, or of a folder and all its subfolders,
// that match a file mask. Folders are visited breadth-first, each folder's own entries before
// those of its subfolders. The backup window fills its list of files to back up with it.
// On this platform the attribute set is reduced to what the file system has: hidden entries and
// folders themselves are listed only when asked for.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TFindFile {
 public:
  enum TAttrOption { ffHidden = 1, ffDirectory = 2 };

  bool Recurse = false;
  QString Filter = QStringLiteral("*.*");  // "*.*" matches every name, as "*" does
  int Attributes = ffHidden;               // what a listed entry may be besides a plain file
  QStringList Files;                       // the result: full names
  std::function<void()> BeforeExecute, AfterExecute;
  // Called for every folder before it is searched; setting abort stops the search.
  std::function<void(const QString& path, bool& abort)> OnNewPath;

  int FoundFolders = 0, FoundFiles = 0;
  qint64 FoundBytes = 0;
  bool Aborted = false;  // the last search was stopped by OnNewPath

  QString Directory() const { return directory_; }
  // A trailing separator is added when missing.
  void SetDirectory(const QString& directory);

  void Execute();

 private:
  bool SearchFolder(const QString& path);
  void SearchTree(const QString& path);
  QString directory_;
};
