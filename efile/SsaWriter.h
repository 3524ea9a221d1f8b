// TSsaWriter: what the two SSA filing writers share, the wage file (EFW2, TMagW2Base) and the
// correction file (EFW2C, TMagW2C). Both write fixed-length records each ended by a carriage
// return, line feed (the final record without), open "W2REPORT" in a folder under its
// transmittal lock, list the employers of an existing file for the existing-file dialog, append
// to it or delete an employer from it, and keep the file's employee count.
//
// The base owns the run: the lock, the private new copy (TFilingFile) records go into, the scan
// of an existing file, the append copy, the final record and the rewrite of the submitter record
// in place, the rename into place. A writer gives its record layout (TSsaFileLayout), builds its
// records, and lists an employer while the scan walks the records (ScanRecord).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "efile/MagBase.h"

class TFilingFile;
class TTransmittalLock;

namespace efw2 {
// The record codes that cut an SSA file (wage or correction file) into employer blocks, and
// the place (0-based) of the nine-digit employee count in its final record.
struct TEmployerBlockCodes {
  const char* employer;  // "RE" / "RCE"
  const char* employee;  // "RW" / "RCW"
  const char* final;     // "RF" / "RCF"
  int countAt;           // 7 / 3
};
// Removes the n-th (1-based) employer block from the SSA file `fileName`: the employer record
// and every record up to the next employer or the final record, with the final record's
// employee count lowered to match. A file with one employer is removed. The rewrite goes
// through a new copy renamed into place (TFilingFile); the caller holds the file's lock.
// Returns true only when the file was rewritten without the block; throws TMagError when it
// cannot be read or written.
bool RemoveEmployerBlock(const QString& fileName, int n, const TEmployerBlockCodes& codes);
// The existing-file dialog's name of an employment code ('R' -> "941"; "?" for an unknown one).
QString EmploymentCodeName(char code);
// The employer's city as the files carry it: a foreign employer without a city gives the text
// of its third address line before the first comma (the whole line when there is none).
QString EmployerCity(const QString& city, bool foreign, const QString& street3);
}  // namespace efw2

struct TW2Submitter {
  QString Ein, UserId, VendorCode;
  bool Resubmission = false;
  QString Wfid;
  QString Name, LocationAddress, DeliveryAddress, City, State, Zip;
  QString Contact, Telephone, Email, Fax, PreparerCode;
};

// One employer of an existing SSA file, as the existing-file dialog lists it.
struct TW2EmployerItem {
  QString Name;  // "==> " prefix when it is the current client's own
  QString Establishment, Year, Ein;
  int Employees = 0;
  QString Jurisdiction, Kind;
  bool AlreadyExists = false;
};

// What tells one SSA file kind from the other to the shared run.
struct TSsaFileLayout {
  int recordLength;             // 512 / 1024; each record but the final one adds "\r\n"
  qint64 smallestFile;          // a shorter existing file is damaged
  const char* submitter;        // "RA" / "RCA": the first record
  efw2::TEmployerBlockCodes blocks;
  const char* fileWord;         // "wage file" / "correction file", in the run's messages
};

class TSsaWriter {
 public:
  struct ExistingChoice {
    enum Kind { Append, Delete, Cancel } kind = Cancel;
    int deletePosition = 0;  // 1-based list row of the employer to delete
  };
  using ExistingHandler = std::function<ExistingChoice(
      const QString& fileName, const QList<TW2EmployerItem>& employers, bool manageMode)>;

  explicit TSsaWriter(const TSsaFileLayout& layout);
  virtual ~TSsaWriter();  // closes the file; a copy not finished is removed
  TSsaWriter(const TSsaWriter&) = delete;
  TSsaWriter& operator=(const TSsaWriter&) = delete;

  void SetManageMode(bool on) { ManageMode = on; }
  // Takes the lock and opens the run's new copy; an existing file is scanned and OnExisting
  // decides. False: the run ends silently (cancelled, or an employer was deleted).
  bool Open();
  void CloseFile();

  void WriteSubmitter();  // only for a new file
  // Closes the employer and the file (final record), rewrites the submitter record of an
  // append, puts the file in place and releases the lock.
  void FinishReport();
  // Deletes the n-th (1-based) listed employer from the existing file.
  void DeleteEmployer(int n);

  void PutField(int position, const QString& text);
  // The first `width` characters of `text` (all of it when shorter), placed as PutField
  // places a text.
  void PutField(int position, const QString& text, int width);
  // An employee's SSN (its first nine characters), or nine zeros when it is blank.
  void PutSsn(int position, const QString& ssn);
  void PutCents(int position, Currency value, int width);
  void PutNumber(int position, qint64 value, int width);
  void BlankRecord();
  void DropRecord() { RecordBuffer.clear(); }
  // The record bytes as they are written (empty when dropped).
  QByteArray RecordBytes() const;

  TW2Submitter Submitter;
  QString FileName;
  bool ManageMode = false;
  bool Appending = false;
  int EmployerCount = 0;
  int FileEmployees = 0;  // the employee records of the whole file, for its final record
  QByteArray RecordBuffer;

  ExistingHandler OnExisting;
  // The scan of an existing file before OnExisting: called with (0, records) when it begins,
  // (n, records) after each record and (records, records) when it ends, also when it ends with
  // an error (the caller's "Loading..." window closes then).
  std::function<void(int done, int total)> OnScanProgress;
  QString CurrentEmployerTin, CurrentEstablishment;  // mark the client's own employer
  std::function<void(const QString& holder)> OnLockWait;
  int LockWaitMs = 30000;
  const QList<TW2EmployerItem>& Employers() const { return employers_; }
  // Names the employee of the record being built when the employee's Label is empty: asked
  // only when a record is refused (a run over many rows need not make every label).
  std::function<QString()> EmployeeLabelOf;
  // The employees this run wrote.
  int RunEmployees() const { return runEmployees_; }

  virtual void WriteEmployerTotals() = 0;

 protected:
  virtual void BuildSubmitterRecord() = 0;
  virtual void BuildFinalRecord() = 0;
  // Whether the record ends with a carriage return, line feed.
  virtual bool HasLineEnd(const QByteArray& record) const;
  // Whether an existing file is scanned and offered to append to (else it is replaced).
  virtual bool ScansExisting() const { return true; }
  // The scan: BeginScan before the first record, ScanRecord for each record (the final one
  // too, after FileEmployees is read from it).
  virtual void BeginScan() {}
  virtual void ScanRecord(const QByteArray& record) = 0;
  // After the final record is written, before the submitter record of an append is rewritten.
  virtual void AfterFinalRecord() {}

  void WriteRecord();
  // Bytes placed as they are (digits of an amount or a count).
  void PutRaw(int position, const char* bytes, qsizetype size);
  void Blank(int from, int to);
  void Zeros(int from, int to);
  // Counts an employee record written for the file and the run.
  void CountEmployee() {
    ++FileEmployees;
    ++runEmployees_;
  }
  // Lists an employer of the existing file, marked when it is the current client's own.
  void ListEmployer(TW2EmployerItem item);
  // Writes `bytes` over the new copy at `offset`; throws when it cannot.
  void PatchCopy(qint64 offset, const QByteArray& bytes);
  static int CountAt(const QByteArray& record, int position, int width) {
    return record.mid(position - 1, width).trimmed().toInt();
  }
  static char CharAt(const QByteArray& record, int position) {
    return position <= record.size() ? record.at(position - 1) : ' ';
  }

  // Name the record being built in a refused-character error: the text, then, for an
  // employee's record, the employee's label (joined only for the error).
  QString context_, contextLabel_;
  bool employeeContext_ = false;
  void EmployeeContext(const QString& text, const QString& label) {
    context_ = text;
    contextLabel_ = label;
    employeeContext_ = true;
  }

 private:
  int BufferLength() const { return layout_.recordLength + 2; }
  void ScanExisting(qint64 size);
  void StartCopy();
  // The file cannot be created or read: the box "Cannot create <file>" with Retry and Cancel;
  // Retry returns so that the caller tries again, Cancel stops the run silently.
  void RetryOrStop();
  bool OpenLocked();
  void TakeLock();
  void ReleaseLock();

  const TSsaFileLayout& layout_;
  std::unique_ptr<TTransmittalLock> lock_;
  std::unique_ptr<TFilingFile> out_;
  int runEmployees_ = 0;
  QList<TW2EmployerItem> employers_;
};
