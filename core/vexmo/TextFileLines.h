// The lines of a Windows-1252 text file read one at a time, for the imports that pass over a
// large file more than once: the file is read in blocks and cut into lines as they come, so
// that no pass holds more of it than the line it is on. LF, CR LF and CR each end a line; a
// last line end makes no empty line (the rule of the text imports' whole-file reader).
//
// What it must never do: join two lines, drop one, or change a character of one.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Vexmo {

class TTextFileLines {
 public:
  explicit TTextFileLines(const QString& path);
  // Opens the file (again at its start when it was open): false when it cannot be read.
  bool Open();
  // The next line: false at the end of the file. A read error also ends it (Failed()).
  bool Next(QString& line);
  bool Failed() const { return failed_; }

 private:
  bool Fill();

  QFile file_;
  std::vector<char> block_;
  qsizetype at_ = 0, size_ = 0;
  bool skipLf_ = false;  // the last line ended with CR: an LF next belongs to it
  bool ended_ = false;
  bool failed_ = false;
  QByteArray line_;
};

// The lines of an import, read from their start by each of its passes: a list held by the
// caller, or a file read again for each pass (a large file is never held whole).
class TImportLines {
 public:
  explicit TImportLines(const QStringList& lines);
  explicit TImportLines(const QString& path);
  TImportLines(const TImportLines&) = delete;
  TImportLines& operator=(const TImportLines&) = delete;
  // Back to the first line: false when the file cannot be read.
  bool Rewind();
  bool Next(QString& line);
  // The file could not be read to its end.
  bool Failed() const { return file_ && file_->Failed(); }

 private:
  const QStringList* list_ = nullptr;
  qsizetype next_ = 0;
  std::unique_ptr<TTextFileLines> file_;
};

}  // namespace Vexmo
