// TFilingFile: a filing file (the IRS FIRE transmittal, and the wage and information-return files
// written the same way) written as it is made, never held whole in memory. The bytes go into a
// private new copy beside the file (PrivateFiles.h) through one fixed-size buffer; a header whose
// counts are known only at the end is patched in place; Commit flushes the copy to disk and
// renames it over the file. Until Commit succeeds the file on disk is untouched, and a copy that
// is abandoned (an error, a cancel, a writer dropped without Commit) is removed.
//
// The caller holds whatever lock guards the file (TransmittalLock.h) from before it reads the
// old file to after Commit.
//
// What it must never do: leave the new copy readable by others, rename a copy that was not
// written whole, or change the old file before Commit.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// The progress of a writer's scan of an existing file, told to `report` (when set): (0, total)
// when it begins, (done, total) for each record read short of the last, and (total, total)
// when it ends, also when it ends with an error (a "Loading..." window closes then).
class TScanReport {
 public:
  TScanReport(const std::function<void(int, int)>& report, int total)
      : report_(report), total_(total) {
    if (report_) report_(0, total_);
  }
  ~TScanReport() {
    if (report_) report_(total_, total_);
  }
  TScanReport(const TScanReport&) = delete;
  TScanReport& operator=(const TScanReport&) = delete;
  void Read(int done) const {
    if (report_ && done < total_) report_(done, total_);
  }

 private:
  const std::function<void(int, int)>& report_;
  int total_;
};

class TFilingFile {
 public:
  // `path`: the file to replace; `tempPath`: the name of its new copy ("<path>.fvtmp-XXXXXX"
  // made unique when empty).
  explicit TFilingFile(QString path, QString tempPath = {});
  ~TFilingFile();  // abandons a copy not committed
  TFilingFile(const TFilingFile&) = delete;
  TFilingFile& operator=(const TFilingFile&) = delete;

  // Creates the new copy (private, empty). False when it cannot be created (errno says why).
  bool Begin();
  // Copies the first `bytes` bytes of the file `from` into the copy, block by block. False
  // when it cannot be read whole.
  bool CopyFrom(const QString& from, qint64 bytes);
  // Adds bytes at the end. A write error is kept and reported by Commit.
  void Append(const char* data, qsizetype size);
  void Append(const QByteArray& bytes) { Append(bytes.constData(), bytes.size()); }
  // Overwrites bytes already appended (a header's counts). False when they were not written yet
  // or the write failed.
  bool Patch(qint64 offset, const QByteArray& bytes);
  // The bytes appended so far.
  qint64 Size() const { return size_; }
  bool Failed() const { return error_ != 0; }

  // Flushes, syncs and renames the copy over the file. False (errno set) when anything failed:
  // the copy is removed and the file is as it was.
  bool Commit();
  // Removes the copy; the file is as it was.
  void Abandon();

 private:
  bool Flush();
  void Fail(int error);

  QString path_, temp_;
  QByteArray tempName_;  // encoded, as created
  int fd_ = -1;
  std::vector<char> buffer_;
  qsizetype used_ = 0;  // bytes waiting in buffer_
  qint64 size_ = 0;     // bytes appended (written and waiting)
  int error_ = 0;
};
