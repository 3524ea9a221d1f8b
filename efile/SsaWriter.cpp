// The run both SSA filing writers share: placing fields, the streamed new copy under the lock,
// the existing-file scan, append, employer deletion and the finish. See SsaWriter.h.
#include "efile/SsaWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

#include "core/vexmo/PrivateCopies.h"
#include "efile/FilingFile.h"
#include "efile/FireText.h"
#include "efile/TransmittalLock.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"

// Builds a filing file of fixed-length records in a separate copy that replaces the old file on
// commit. Fields go by 1-based position into RecordBuffer; WriteRecord appends the buffer to the
// copy and blanks it for the next record. Open takes the lock, scans an existing file and lets
// OnExisting choose between appending, deleting an employer and stopping. FinishReport adds the
// totals and final record, then commits. The writer owns both lock and copy, and CloseFile drops
// them, discarding whatever was not committed.
QString efw2::EmployerCity(const QString& city, bool foreign, const QString& street3) {
  if (!foreign || !city.trimmed().isEmpty()) return city;
  const int comma = street3.indexOf(',');
  // For a foreign employer without a city, "Toronto, ON" gives "Toronto". With no comma, or one at
  // the very start, the whole line is used.
  return comma > 0 ? street3.left(comma) : street3;
}

QString efw2::EmploymentCodeName(char code) {
  switch (code) {
    case 'A': return QStringLiteral("943");
    case 'H': return QStringLiteral("Household");
    case 'M': return QStringLiteral("Military");
    case 'Q': return QStringLiteral("MQGE");
    case 'X': return QStringLiteral("CT-1");
    case 'R': return QStringLiteral("941");
    case 'F': return QStringLiteral("944");
    default: return QStringLiteral("?");
  }
}

TSsaWriter::TSsaWriter(const TSsaFileLayout& layout) : layout_(layout) { BlankRecord(); }

TSsaWriter::~TSsaWriter() { CloseFile(); }

// --- placing fields ------------------------------------------------------------------------

void TSsaWriter::PutRaw(int position, const char* bytes, qsizetype size) {
  const qsizetype at = position - 1;
  if (RecordBuffer.isEmpty() || at < 0) return;
  // Bytes past the buffer's end are cut off: 10 bytes at position 15 of a 20-byte buffer start at
  // index 14, and 6 are kept.
  const qsizetype n = qMin(size, RecordBuffer.size() - at);
  if (n > 0) std::memcpy(RecordBuffer.data() + at, bytes, size_t(n));
}

void TSsaWriter::PutField(int position, const QString& text) {
  if (RecordBuffer.isEmpty() || position < 1) return;
  // Plain printable ASCII (nearly every field) goes upper-cased straight into the record.
  const qsizetype at = position - 1;
  if (fire::PutPlainUpper(RecordBuffer.data() + at, RecordBuffer.size() - at, text)) return;
  QByteArray ascii;
  QString refused;
  // The employee label is fetched just when a character is refused, so ordinary fields do not pay
  // for building it.
  if (!fire::FoldToAscii(text.toUpper(), ascii, &refused))
    throw TMagError(context_ +
                    (!employeeContext_            ? QString()
                     : contextLabel_.isEmpty() && EmployeeLabelOf ? EmployeeLabelOf()
                                                                  : contextLabel_) +
                    QStringLiteral(" holds \"") + refused +
                    QStringLiteral("\", a character the ") + QLatin1String(layout_.fileWord) +
                    QStringLiteral(" cannot carry.\r\n\r\n"
                                   "Correct it and run Electronic Reporting again; nothing was "
                                   "written."));
  // Lower-case letters returned by the fold must be raised here, because WriteRecord sends the
  // buffer without another upper-casing.
  for (char& ch : ascii)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  PutRaw(position, ascii.constData(), ascii.size());
}

// A shorter text is not padded. The spaces after it come from BlankRecord, so placing it over a
// longer earlier text would leave that text's tail.
void TSsaWriter::PutField(int position, const QString& text, int width) {
  // A text that fits is placed as it is, with no copy made of it.
  if (text.size() <= width)
    PutField(position, text);
  else
    PutField(position, text.left(width));
}

void TSsaWriter::PutSsn(int position, const QString& ssn) {
  // An empty text also passes all_of, so a missing SSN is written as nine zeros.
  const bool blank = std::all_of(ssn.cbegin(), ssn.cend(), [](QChar c) { return c.isSpace(); });
  if (blank)
    PutField(position, QStringLiteral("000000000"));
  else
    PutField(position, ssn, 9);
}

namespace {

// The digits of a whole number of zero or more, zero-filled to `width`; the rightmost digits
// kept when it is wider (the numeric fields of both SSA files).
void ZeroFilledInto(char* to, qint64 value, int width) {
  // Digits are placed from the right: 75 in width 5 leaves i at 2, and three zeros complete
  // "00075". 1234 in width 3 stops at "234".
  int i = width - 1;
  for (; i >= 0 && value != 0; --i) {
    to[i] = char('0' + value % 10);
    value /= 10;
  }
  if (i >= 0) std::memset(to, '0', size_t(i + 1));
}

}  // namespace

// The digits are placed straight into the record, as fire::CentsField and fire::ZeroFilled
// write them: whole cents (the fraction dropped), a "-" first for a negative amount.
void TSsaWriter::PutCents(int position, Currency value, int width) {
  char digits[64];
  // A width outside 1 to 64 places nothing and leaves the record's bytes as they were.
  if (width <= 0 || width > int(sizeof digits)) return;
  // 12.349 is stored as 123490 and gives 1234 cents, "0001234" in width 7. Division drops the
  // fraction toward zero, so -0.005 becomes 0 and gets no sign.
  const qint64 cents = value.stored() / 100;
  if (cents >= 0) {
    ZeroFilledInto(digits, cents, width);
  } else {
    // The sign uses one place of the width: -12.34 in width 7 is "-001234".
    digits[0] = '-';
    ZeroFilledInto(digits + 1, -cents, width - 1);
  }
  PutRaw(position, digits, width);
}

void TSsaWriter::PutNumber(int position, qint64 value, int width) {
  char digits[64];
  if (width <= 0 || width > int(sizeof digits)) return;
  // The sign is dropped: -5 in width 3 is written "005".
  ZeroFilledInto(digits, value < 0 ? -value : value, width);
  PutRaw(position, digits, width);
}

void TSsaWriter::BlankRecord() {
  // The one record buffer is reused: blanked in place, not made anew for every record.
  if (RecordBuffer.size() != BufferLength())
    RecordBuffer = QByteArray(BufferLength(), ' ');
  else
    RecordBuffer.fill(' ');
}

void TSsaWriter::Blank(int from, int to) {
  if (RecordBuffer.isEmpty()) return;
  // Both ends are included and 1-based, so `from` must be at least 1. The cap at recordLength
  // keeps the line-end bytes out of reach.
  for (int p = from; p <= to && p <= layout_.recordLength; ++p) RecordBuffer[p - 1] = ' ';
}

void TSsaWriter::Zeros(int from, int to) {
  if (RecordBuffer.isEmpty()) return;
  for (int p = from; p <= to && p <= layout_.recordLength; ++p) RecordBuffer[p - 1] = '0';
}

bool TSsaWriter::HasLineEnd(const QByteArray& record) const {
  // The decision rests on the record's first bytes, so its identifier must be in place before this
  // is asked. ScanExisting's size check depends on the final record being the one without a line
  // end.
  return !record.startsWith(layout_.blocks.final);
}

QByteArray TSsaWriter::RecordBytes() const {
  if (RecordBuffer.isEmpty()) return {};
  // Works on a copy and leaves RecordBuffer filled, so the caller must blank it before building
  // another record.
  QByteArray r = RecordBuffer.left(layout_.recordLength).toUpper();
  if (HasLineEnd(r)) r += "\r\n";
  return r;
}

// --- writing -------------------------------------------------------------------------------

void TSsaWriter::WriteRecord() {
  // The record goes from the buffer itself (every text is placed upper-cased).
  if (out_ && !RecordBuffer.isEmpty()) {
    char* p = RecordBuffer.data();
    const bool lineEnd = HasLineEnd(RecordBuffer);
    if (lineEnd) {
      // The line end goes into the buffer behind the record, so one Append carries both.
      // BufferLength must leave room for these two bytes.
      p[layout_.recordLength] = '\r';
      p[layout_.recordLength + 1] = '\n';
    }
    out_->Append(p, layout_.recordLength + (lineEnd ? 2 : 0));
  }
  BlankRecord();
}

void TSsaWriter::WriteSubmitter() {
  // Appending here means that the file already has its first record. It is set below for a new
  // file too, so FinishReport rebuilds that record in either case.
  if (Appending) return;
  FileEmployees = 0;
  BuildSubmitterRecord();
  WriteRecord();
  Appending = true;
}

void TSsaWriter::PatchCopy(qint64 offset, const QByteArray& bytes) {
  if (!bytes.isEmpty() && out_ && !out_->Patch(offset, bytes))
    throw TMagError(QStringLiteral("Failed to write to ") + FileName);
}

void TSsaWriter::FinishReport() {
  // Without a copy from Open there is nothing to finish.
  if (!out_) throw TMagError(QStringLiteral("Failed to write to ") + FileName);
  // A file without a single employee would be refused by the SSA: nothing is written.
  if (runEmployees_ == 0) {
    // The count is of this run alone, so an append that adds no employee is abandoned too,
    // whatever the old file holds.
    CloseFile();
    throw TMagError(QStringLiteral("There are no records to report.\r\n\r\nNothing was written "
                                   "to ") + QDir::toNativeSeparators(FileName));
  }
  WriteEmployerTotals();
  BuildFinalRecord();
  if (!RecordBuffer.isEmpty()) {
    out_->Append(RecordBytes());
    if (out_->Failed())
      throw TMagError(QStringLiteral("Failed to write file total record to ") + FileName);
    BlankRecord();
  }
  AfterFinalRecord();
  if (Appending) {
    Appending = false;
    // The first record was written or copied before the run's records existed. It is built again
    // now and laid over the start of the copy, which requires the same length as before.
    BuildSubmitterRecord();
    PatchCopy(0, RecordBytes());
    BlankRecord();
  }
  // The lock is held until the commit is over, so a waiting run cannot start from the file being
  // replaced. The result is kept so that the lock is released before a failure is thrown.
  const bool written = out_->Commit();
  out_.reset();
  ReleaseLock();
  if (!written) throw TMagError(QStringLiteral("Failed to write to ") + FileName);
}

void TSsaWriter::CloseFile() {
  out_.reset();  // a copy not committed is removed; the file is as it was
  ReleaseLock();
}

// --- opening -------------------------------------------------------------------------------

void TSsaWriter::TakeLock() {
  // A lock already held is kept, so an operation inside an open run can ask for it again.
  if (lock_ && lock_->Held()) return;
  lock_ = std::make_unique<TTransmittalLock>(FileName);
  QString holder, error;
  if (!lock_->Acquire(LockWaitMs, OnLockWait, &holder, &error)) {
    lock_.reset();
    // An error text means the lock itself failed; without one, the wait ended with another holder
    // still writing.
    if (!error.isEmpty()) throw TMagError(error);
    throw TMagError(QDir::toNativeSeparators(FileName) + " is being written by " + holder +
                    ".\r\rNothing was written. Try again when that e-file run has ended.");
  }
  // Done once the lock is held, so a run that is turned away does not touch the folder's copies.
  Vexmo::SweepPrivateCopies(QFileInfo(FileName).absolutePath());
}

void TSsaWriter::ReleaseLock() { lock_.reset(); }

void TSsaWriter::RetryOrStop() {
  const fvui::DialogResult answer = fvui::prompter().message(
      fvui::MessageKind::Error, QStringLiteral("Electronic Reporting"),
      QStringLiteral("Cannot create ") + FileName, fvui::ButtonSet::RetryCancel);
  // Returning means try again, as the callers call this from loops.
  if (answer != fvui::DialogResult::Retry) fvui::abortSilently();
}

void TSsaWriter::StartCopy() {
  for (;;) {
    out_ = std::make_unique<TFilingFile>(FileName);
    if (out_->Begin()) return;
    // The failed copy is dropped before the question is shown, and each retry starts with a new
    // one.
    out_.reset();
    RetryOrStop();
  }
}

bool TSsaWriter::Open() {
  if (FileName.isEmpty())
    throw TMagError(QStringLiteral("No ") + QLatin1String(layout_.fileWord) +
                    QStringLiteral(" name"));
  // Ends whatever an earlier Open left behind, so a writer can be opened again with fresh counts.
  CloseFile();
  Appending = false;
  EmployerCount = 0;
  FileEmployees = 0;
  runEmployees_ = 0;
  employers_.clear();
  BlankRecord();
  // Taken before the file is looked at, so the scan, the user's choice and the copy all concern
  // the same contents.
  TakeLock();
  try {
    if (OpenLocked()) return true;
  } catch (...) {
    CloseFile();
    throw;
  }
  // False means there is nothing to write to: the lock is gone and the caller must not go on with
  // records.
  CloseFile();
  return false;
}

bool TSsaWriter::OpenLocked() {
  QFile f(FileName);
  if (!ScansExisting() || !f.exists()) {
    if (ManageMode) throw TMagError(QStringLiteral("Cannot open ") + FileName);
    StartCopy();
    return true;
  }
  qint64 size = f.size();
  if (size == 0) {
    // An empty file has no employers to manage; for a run it is treated like a new file.
    if (ManageMode) return false;
    StartCopy();
    return true;
  }
  // After a deletion the list is shown again, until the dialog is closed or the file is gone.
  for (;;) {
    employers_.clear();
    EmployerCount = 0;
    ScanExisting(size);
    ExistingChoice choice;
    if (OnExisting) choice = OnExisting(FileName, employers_, ManageMode);
    if (choice.kind == ExistingChoice::Append && !ManageMode) {
      StartCopy();  // the old employers as they are; the old final record is replaced
      // With records of 10 bytes and 2 for the line end, three records make 34 bytes. The first 24
      // are copied, ending just after a line end, where the next employer can follow.
      if (!out_->CopyFrom(FileName, size - layout_.recordLength)) {
        out_.reset();
        throw TMagError(QStringLiteral("Failed to write to ") + FileName);
      }
      Appending = true;
      return true;
    }
    if (choice.kind != ExistingChoice::Delete || choice.deletePosition <= 0) return false;
    DeleteEmployer(choice.deletePosition);
    // The size is read again because the file has changed, and deleting its sole employer removes
    // it altogether, which ends the loop.
    size = QFileInfo(FileName).exists() ? QFileInfo(FileName).size() : 0;
    if (size == 0) return false;
  }
}

void TSsaWriter::ListEmployer(TW2EmployerItem item) {
  // Marks the employer this run is about to write, so the list shows that it is already in the
  // file. The number must match exactly; the establishment is compared without outer blanks.
  if (!ManageMode && item.Ein == CurrentEmployerTin &&
      item.Establishment.trimmed() == CurrentEstablishment.trimmed()) {
    item.Name = QStringLiteral("==> ") + item.Name;
    item.AlreadyExists = true;
  }
  employers_.append(item);
}

void TSsaWriter::ScanExisting(qint64 size) {
  const QString corrupt = FileName + QStringLiteral(" is corrupt");
  const int length = layout_.recordLength, buffer = BufferLength();
  // Full records with their line ends and the final record without: any other size is no
  // sound file, and an append to it would write a damaged one.
  if (size < layout_.smallestFile || (size - length) % buffer != 0) throw TMagError(corrupt);
  QFile f(FileName);
  while (!f.open(QIODevice::ReadOnly)) RetryOrStop();
  // The last record is shorter by its line end: 34 bytes with lengths 10 and 12 give (34 - 10) /
  // 12 + 1 = 3.
  const qint64 records = (size - length) / buffer + 1;
  const TScanReport progress(
      OnScanProgress, static_cast<int>(std::min<qint64>(records, std::numeric_limits<int>::max())));
  BeginScan();
  const efw2::TEmployerBlockCodes& codes = layout_.blocks;
  bool sawFinal = false;
  for (qint64 n = 0; n < records; ++n) {
    const QByteArray rec = f.read(n + 1 < records ? buffer : length);
    if (rec.size() < length) throw TMagError(corrupt);
    if (n == 0 && !rec.startsWith(layout_.submitter)) throw TMagError(corrupt);
    if (n + 1 < records && !rec.endsWith("\r\n")) throw TMagError(corrupt);
    if (n + 1 < records) progress.Read(static_cast<int>(n + 1));
    if (rec.startsWith(codes.employer)) ++EmployerCount;
    if (rec.startsWith(codes.final)) {
      // Assigned each time, so a final record earlier in the file does not satisfy the check after
      // the loop; the last record must be one.
      sawFinal = n + 1 == records;
      // countAt is an offset from 0, while CountAt takes a position from 1.
      FileEmployees = CountAt(rec, codes.countAt + 1, 9);
    }
    ScanRecord(rec);
  }
  if (!sawFinal) throw TMagError(corrupt);
}

// --- deleting an employer ------------------------------------------------------------------

bool efw2::RemoveEmployerBlock(const QString& fileName, int n, const TEmployerBlockCodes& codes) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) throw TMagError(QStringLiteral("Cannot create ") + fileName);
  QList<QByteArray> lines = f.readAll().split('\n');
  f.close();
  for (QByteArray& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  int employers = 0, employees = 0;
  for (const QByteArray& l : lines) {
    if (l.startsWith(codes.employer)) ++employers;
    if (l.startsWith(codes.employee)) ++employees;
  }
  // False covers both an untouched file and one removed below, so the caller must look at the file
  // to tell which.
  if (employers == 0 || employees == 0) return false;
  if (employers == 1) {
    QFile::remove(fileName);
    return false;
  }
  int seen = 0, at = -1;
  // Starts after the submitter record and counts employers from 1, as `n` does.
  for (int i = 1; i < lines.size(); ++i)
    if (lines[i].startsWith(codes.employer) && ++seen == n) {
      at = i;
      break;
    }
  if (at < 0) return false;
  lines.removeAt(at);
  // Removal shifts the next line to `at`, so the index stays. The block ends at the next employer
  // or the final record, and its employees leave the count on the way.
  while (at < lines.size() && !lines[at].startsWith(codes.employer) &&
         !lines[at].startsWith(codes.final)) {
    if (lines[at].startsWith(codes.employee)) --employees;
    lines.removeAt(at);
  }
  QByteArray& last = lines.last();
  // The final record's nine-digit count is rewritten to match what remains; the length test keeps
  // the copy inside the line.
  if (last.startsWith(codes.final) && last.size() >= codes.countAt + 9)
    std::memcpy(last.data() + codes.countAt, fire::ZeroFilled(employees, 9).constData(), 9);
  TFilingFile out(fileName);
  if (!out.Begin()) throw TMagError(QStringLiteral("Failed to write to ") + fileName);
  for (int i = 0; i < lines.size(); ++i) {
    out.Append(lines[i]);
    // Line ends go between records and not after the last, the form ScanExisting requires.
    if (i + 1 < lines.size()) out.Append(QByteArrayLiteral("\r\n"));
  }
  if (!out.Commit()) throw TMagError(QStringLiteral("Failed to write to ") + fileName);
  return true;
}

void TSsaWriter::DeleteEmployer(int n) {
  if (n <= 0) return;
  // OpenLocked calls this with the lock held and must keep it afterwards. A lock taken here is
  // given back by the guard on return and on a throw alike.
  const bool ownLock = !(lock_ && lock_->Held());
  if (ownLock) TakeLock();
  struct Release {
    TSsaWriter* self;
    bool own;
    ~Release() {
      if (own) self->ReleaseLock();
    }
  } release{this, ownLock};
  if (!efw2::RemoveEmployerBlock(FileName, n, layout_.blocks)) return;
  // `n` counts from 1 and the list from 0. The list stays as it is when no block was cut out.
  if (n - 1 < employers_.size()) employers_.removeAt(n - 1);
}
