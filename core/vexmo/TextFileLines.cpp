// Reading a text file line by line. See TextFileLines.h.
#include "core/vexmo/TextFileLines.h"

#include "core/vexmo/Cp1252.h"

namespace Vexmo {

TTextFileLines::TTextFileLines(const QString& path) : file_(path), block_(1 << 16) {}

bool TTextFileLines::Open() {
  if (file_.isOpen()) file_.close();
  at_ = size_ = 0;
  skipLf_ = ended_ = failed_ = false;
  line_.clear();
  return file_.open(QIODevice::ReadOnly);
}

bool TTextFileLines::Fill() {
  if (ended_) return false;
  const qint64 got = file_.read(block_.data(), qint64(block_.size()));
  if (got <= 0) {
    failed_ = got < 0;
    ended_ = true;
    return false;
  }
  at_ = 0;
  size_ = qsizetype(got);
  return true;
}

bool TTextFileLines::Next(QString& line) {
  line_.clear();
  for (;;) {
    if (at_ >= size_ && !Fill()) {
      if (line_.isEmpty()) return false;
      line = FromCp1252(line_);  // the last line, without a line end
      line_.clear();
      return true;
    }
    const char* p = block_.data();
    if (skipLf_) {
      skipLf_ = false;
      if (p[at_] == '\n') ++at_;
      continue;
    }
    const qsizetype start = at_;
    while (at_ < size_ && p[at_] != '\n' && p[at_] != '\r') ++at_;
    line_.append(p + start, at_ - start);
    if (at_ < size_) {
      skipLf_ = p[at_] == '\r';
      ++at_;
      line = FromCp1252(line_);
      return true;
    }
  }
}

TImportLines::TImportLines(const QStringList& lines) : list_(&lines) {}

TImportLines::TImportLines(const QString& path) : file_(std::make_unique<TTextFileLines>(path)) {}

bool TImportLines::Rewind() {
  next_ = 0;
  return !file_ || file_->Open();
}

bool TImportLines::Next(QString& line) {
  if (file_) return file_->Next(line);
  if (next_ >= list_->size()) return false;
  line = list_->at(next_++);
  return true;
}

}  // namespace Vexmo
