// TMagBase: record builders, the existing-transmittal scan, append and payer-group deletion of
// the IRS FIRE transmittal, and its safe replacement on disk.
#include "efile/MagBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/vexmo/PrivateCopies.h"
#include "core/vexmo/PrivateFiles.h"
#include "efile/FilingFile.h"
#include "efile/FireText.h"
#include "efile/TransmittalLock.h"
#include "efile/VendorInfo.h"

namespace fire {

// The sign is dropped and a number that is too long loses its leading digits: 42 in width 5 gives
// "00042" and 1234567 gives "34567". Callers that must not lose digits ask FitsField first.
QByteArray ZeroFilled(qint64 value, int width) {
  QByteArray digits = QByteArray::number(value < 0 ? -value : value);
  if (digits.size() > width) digits = digits.right(width);
  return digits.rightJustified(width, '0');
}

namespace {
// ZeroFilled into `to`: the last `width` digits of the value's magnitude, zeros before them.
void WriteZeroFilled(char* to, qint64 value, int width) {
  // The magnitude is taken in unsigned arithmetic, because the smallest qint64 has no positive
  // counterpart.
  quint64 v = value < 0 ? 0 - quint64(value) : quint64(value);
  int i = width - 1;
  // Digits are written from the right until the value is used up or the field is full. A value of
  // 0 writes none here and leaves the whole field to the fill below.
  for (; i >= 0 && v != 0; --i, v /= 10) to[i] = char('0' + v % 10);
  if (i >= 0) std::memset(to, '0', size_t(i + 1));  // the zeros ahead (most amounts are 0)
}
}  // namespace

// Tells whether ZeroFilled or CentsField would keep all digits. The minus sign takes one place:
// width 12 holds up to 999999999999, but on the negative side only down to -99999999999. A
// negative value in width 1 has no place for a digit and does not fit.
bool FitsField(qint64 value, int width) {
  if (width <= 0) return false;
  const int digits = value < 0 ? width - 1 : width;
  if (digits <= 0) return value == 0;
  if (digits >= 18) return true;  // wider than any qint64 the records carry
  static constexpr auto kLimits = [] {  // 10 to the power of each digit count
    std::array<qint64, 18> out{};
    qint64 limit = 1;
    for (qint64& l : out) l = limit, limit *= 10;
    return out;
  }();
  const qint64 limit = kLimits[size_t(digits)];
  return value > -limit && value < limit;
}

// Slots 0 to 8 give '1' to '9' and slots 9 to 15 give 'A' to 'G', the order in which the amounts
// stand in a record.
char AmountCodeOfSlot(int slot) {
  return slot < 9 ? static_cast<char>('1' + slot) : static_cast<char>('A' + (slot - 9));
}

// Currency is stored in ten-thousandths, so dividing by 100 leaves cents: 12.3456 is stored as
// 123456 and gives 1234. A negative amount puts the minus sign first, so -5.00 in width 12 becomes
// "-00000000500".
QByteArray CentsField(Currency value, int width) {
  const qint64 cents = value.stored() / 100;  // truncates toward zero
  if (cents >= 0) return ZeroFilled(cents, width);
  return "-" + ZeroFilled(-cents, width - 1);
}

namespace {
// One row ties a form name to its return type and amount codes. The lookups below return the first
// match, so a type or a form must not appear twice.
struct TypeRow {
  const char* form;
  const char* type;
  const char* codes;
};
constexpr TypeRow kTypes[] = {
    {"1097-BTC", "BT", "123456789ABCD"},
    {"1098", "3", "1234"},
    {"1098-C", "X", "46"},
    {"1098-E", "2", "1"},
    {"1098-T", "8", "123457"},
    {"1099-A", "4", "24"},
    {"1099-B", "B", "234579ABC"},
    {"1099-C", "5", "237"},
    {"1099-CAP", "P", "2"},
    {"1099-DIV", "1", "1236789ABCDEFG"},
    {"1099-G", "F", "1245679"},
    {"1099-INT", "6", "12345689ABD"},
    {"1099-K", "MC", "12456789ABCDEFG"},
    {"1099-LTC", "T", "12"},
    {"1099-MISC", "A", "12345678ABCDE"},
    {"1099-OID", "D", "123467AB"},
    {"1099-PATR", "7", "123456789A"},
    {"1099-Q", "Q", "123"},
    {"1099-R", "9", "12345689AB"},
    {"1099-S", "S", "25"},
    {"1099-SA", "M", "124"},
    {"3921", "N", "34"},
    {"3922", "Z", "3458"},
    {"5498", "L", "123456789ABCD"},
    {"5498-ESA", "V", "12"},
    {"5498-SA", "K", "12345"},
    {"8935", "U", "123456"},
    {"W-2G", "W", "127"},
};
}  // namespace

// The type is compared exactly, including case, so callers pass it trimmed and in capitals. An
// unknown type gives an empty name.
QString FormNameOfType(const QString& typeOfReturn) {
  for (const auto& r : kTypes)
    if (typeOfReturn == QLatin1String(r.type)) return QString::fromLatin1(r.form);
  return {};
}

QString AmountCodesOfType(const QString& typeOfReturn) {
  for (const auto& r : kTypes)
    if (typeOfReturn == QLatin1String(r.type)) return QString::fromLatin1(r.codes);
  return {};
}

// Unlike the lookups by type this one ignores case, since it starts from a form name; an unknown
// form gives an empty string.
QString TypeOfForm(const QString& formName) {
  for (const auto& r : kTypes)
    if (formName.compare(QLatin1String(r.form), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(r.type);
  return {};
}

// Works in two passes, folding first and filtering second, so that a folded letter survives the
// filter. The result keeps capitals, digits, blanks, "&" and "-", and loses dashes at its start:
// "-a&b." becomes "A&B " with a blank for the dot.
QString CleanNameControl(const QString& text) {
  // Letters with accents count as their plain letters; what has no plain form is a blank.
  QString out;
  for (const QChar c : text.toUpper()) {
    QByteArray folded;
    out += c.unicode() < 0x80                ? QString(c)
           : FoldToAscii(QString(c), folded) ? QString::fromLatin1(folded)
                                             : QStringLiteral(" ");
  }
  for (QChar& c : out) {
    const bool keep =
        (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '&' || c == '-';
    if (!keep) c = ' ';
  }
  while (out.startsWith('-')) out.remove(0, 1);
  return out;
}

// Compares with '0' to '9' instead of asking isDigit, which would also accept the digits of other
// scripts.
QString DigitsOnly(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace fire

namespace {
// Gives exactly `width` characters: longer text is cut and shorter text gets blanks at its end.
QString Padded(const QString& text, int width) { return text.left(width).leftJustified(width); }
}  // namespace

// A run goes Open, then for each payer WritePayer, WritePayee per return, WriteEndOfPayer and
// WriteStateTotals, then FinishTransmittal and CloseFile. The order matters because the records
// depend on counters and totals left by the earlier steps, and BuildARecord clears the totals for
// its payer.
TMagBase::TMagBase() { ClearTotals(); }

TMagBase::~TMagBase() = default;

// Decides between the shared transmittal and a separate file per state, client and form.
// StateFileCode stays empty for the shared one, and OpenLocked uses that to tell the two apart.
// Manage mode works on the shared file even when a state is given.
void TMagBase::SetFileName(const QString& folder, const QString& stateCode, const QString& clientId,
                           const QString& formName) {
  Terminator = "\r\n";
  RecordLength = fire::kRecordLength;
  StateFileCode.clear();
  if (folder.isEmpty()) return;
  const QString dir = QDir(folder).absolutePath() + '/';
  if (stateCode.isEmpty() || ManageMode) {
    FileName = dir + "IRSTAX";
    return;
  }
  // The state and the client id are parts of a file name: only letters, digits, "-" and "_".
  const auto safe = [](const QString& s) {
    // A dot or a path separator in a part would change the folder or the extension, so such a part
    // is refused, as is an empty one.
    for (QChar c : s)
      if (!c.isLetterOrNumber() && c != '-' && c != '_') return false;
    return !s.isEmpty();
  };
  if (!safe(stateCode) || !safe(clientId) || !safe(formName))
    throw TMagError("Invalid state file name");
  StateFileCode = stateCode.toUpper();
  FileName = dir + "IRSTAX_" + clientId + "_" + formName + "_" + StateFileCode + ".TXT";
  if (StateFileCode == "OR") {
    Terminator = "  ";
  } else if (StateFileCode == "IN" || StateFileCode == "MS") {
    Terminator = "  \r\n";
    // The four terminator bytes start after the 748 bytes of data, so the record has to be 752
    // long to hold them.
    RecordLength = 752;
  }
}

// A lock already held is kept, which lets DeleteFiler call this inside a run. A failed attempt
// drops the lock object before it throws, so ReleaseLock and later calls start from nothing. Old
// copies are swept only once the lock is held, when no other writer of this transmittal can be at
// work.
void TMagBase::TakeLock() {
  if (lock_ && lock_->Held()) return;
  lock_ = std::make_unique<TTransmittalLock>(FileName);
  QString holder, error;
  if (!lock_->Acquire(LockWaitMs, OnLockWait, &holder, &error)) {
    lock_.reset();
    if (!error.isEmpty()) throw TMagError(error);
    throw TMagError(QDir::toNativeSeparators(FileName) + " is being written by " + holder +
                    ".\r\rNothing was written. Try again when that e-file run has ended.");
  }
  // A new copy left by a run that died is of no use to anyone.
  Vexmo::SweepPrivateCopies(QFileInfo(FileName).absolutePath());
}

void TMagBase::ReleaseLock() { lock_.reset(); }

// Resets the counters and refusals of the last run before the file is looked at. True means that a
// copy is ready for records and the lock stays held until FinishTransmittal or CloseFile. False
// means there is nothing to write, for instance after the list was closed, and the lock is given
// back.
bool TMagBase::Open() {
  PayerCount = 0;
  TotalPayees = 0;
  SequenceNumber = 0;
  out_.reset();
  pendingA_.clear();
  groupOpen_ = false;
  filers_.clear();
  runPayees_ = 0;
  tWritten_ = false;
  PayeePerPayerCount = 0;
  Refusals.clear();
  if (FileName.isEmpty()) throw TMagError("No transmittal file name");
  // TakeLock keeps a lock that is already held, and that one could belong to an earlier file name,
  // so it is released first.
  ReleaseLock();
  TakeLock();  // before the file is read: another run's groups are in what we read
  try {
    if (OpenLocked()) return true;
  } catch (...) {
    ReleaseLock();
    throw;
  }
  ReleaseLock();
  return false;
}

// The callback answers whether to try again. Without a callback, or on a no, the throw is what
// ends the retry loops of the callers.
void TMagBase::RetryOrStop() {
  if (!OnCannotCreate || !OnCannotCreate(FileName)) throw TMagError("Cannot create " + FileName);
}

void TMagBase::StartCopy() {
  for (;;) {
    out_ = std::make_unique<TFilingFile>(FileName);
    if (out_->Begin()) return;
    // Dropped before the question, so that a refused retry leaves no half-begun copy behind in
    // out_.
    out_.reset();
    RetryOrStop();
  }
}

// Chooses between a new file, an append and a deletion. A missing or empty shared file is started
// anew, except in manage mode, which has nothing to list then. An existing one is scanned first,
// so the counters continue from its groups and the user can pick from the list.
bool TMagBase::OpenLocked() {
  if (!StateFileCode.isEmpty()) {  // a state-only file is always created anew
    StartCopy();
    open_ = true;
    return true;
  }
  QFile f(FileName);
  // Manage mode never makes a file: a missing one is asked for again, or the run ends.
  while (ManageMode && !f.exists()) RetryOrStop();
  if (!f.exists()) {
    StartCopy();
    open_ = true;
    return true;
  }
  while (!f.open(QIODevice::ReadOnly)) RetryOrStop();
  qint64 size = f.size();
  f.close();
  if (size == 0) {
    if (ManageMode) return false;
    StartCopy();
    open_ = true;
    return true;
  }
  // After a deletion the list is shown again on the rewritten file, until the dialog is closed
  // or the file is gone; the run then ends.
  for (bool deleted = false;; deleted = true) {
    PayerCount = 0;
    TotalPayees = 0;
    SequenceNumber = 0;
    filers_.clear();
    ScanExisting(size);
    ExistingChoice choice;
    if (OnExisting) choice = OnExisting(FileName, filers_, ManageMode);
    // Appending is accepted only on the first showing of the list; once a group was deleted the
    // run can go on deleting or end, but not add records.
    if (choice.kind == ExistingChoice::Append && !ManageMode && !deleted) {
      // The old groups are copied as they are; the old F record is replaced by what follows.
      StartCopy();
      // The last record is left out of the copy. In a file of 40 records, 39 are copied and the
      // scan left SequenceNumber at 39, so the next payer's A record becomes number 40.
      if (!out_->CopyFrom(FileName, size - RecordLength)) {
        out_.reset();
        throw TMagError("Failed to write to " + FileName);
      }
      open_ = true;
      return true;
    }
    if (choice.kind != ExistingChoice::Delete || choice.deletePosition <= 0) return false;
    DeleteFiler(choice.deletePosition);
    // DeleteFiler removes the file together with its last payer, so a missing file counts as size
    // zero and ends the loop.
    size = QFileInfo::exists(FileName) ? QFileInfo(FileName).size() : 0;
    if (size == 0) return false;
  }
}

// Reads the file once to check its structure, to take over its counters and to list one item per
// payer group. The item is built at the C record, when the payees of the group have been counted,
// from the A record remembered earlier.
void TMagBase::ScanExisting(qint64 size) {
  if (size < 4 * RecordLength) throw TMagError(FileName + " is corrupt");
  if (size % RecordLength != 0) throw TMagError(FileName + " is corrupt");
  QFile file(FileName);
  while (!file.open(QIODevice::ReadOnly)) RetryOrStop();
  const TScanReport progress(
      OnScanProgress, int(qMin<qint64>(size / RecordLength, std::numeric_limits<int>::max())));
  int read = 0;
  int tCount = 0;
  QByteArray aRecord;
  int payees = 0, g = 0, c = 0;
  char firstKind = 0, lastKind = 0;
  QByteArray rec(RecordLength, ' ');
  for (qint64 at = 0; at < size; at += RecordLength) {
    if (file.read(rec.data(), RecordLength) != RecordLength)
      throw TMagError(FileName + " is corrupt");
    progress.Read(++read);
    bool ok = false;
    const int seq = rec.mid(499, 8).toInt(&ok);
    const char kind = rec.at(0);
    if (at == 0) firstKind = kind;
    lastKind = kind;
    // The number of the F record is skipped, because that record is replaced on an append and its
    // number is given out again.
    if (kind != 'F' && ok) SequenceNumber = seq;
    switch (kind) {
      case 'T':
        ++tCount;
        break;
      case 'A':
        ++PayerCount;
        // A deep copy keeps the read buffer unshared, so the next read can reuse it without a new
        // allocation.
        aRecord = QByteArray(rec.constData(), rec.size());
        payees = g = c = 0;
        break;
      case 'B':
        ++TotalPayees;
        ++payees;
        if (rec.at(5) == 'G') ++g;
        if (rec.at(5) == 'C') ++c;
        break;
      case 'C': {
        TFilerListItem item;
        const QString type = QString::fromLatin1(aRecord.mid(25, 2)).trimmed();
        item.TaxpayerId = QString::fromLatin1(aRecord.mid(11, 9));
        item.Cfsp = aRecord.size() > 5 && aRecord.at(5) == '1';
        item.Year = QString::fromLatin1(aRecord.mid(1, 4)).trimmed();
        item.Form = fire::FormNameOfType(type);
        item.Recipients = payees;
        item.CorrG = g;
        item.CorrC = c;
        // Marks a group of the same type and payer as the one about to be written. A group with
        // even one corrected payee does not count as a duplicate, since corrections may follow an
        // original group.
        item.AlreadyExists = g + c == 0 && type == ATypeOfReturn && !ATypeOfReturn.isEmpty() &&
                             item.TaxpayerId == CurrentPayerTIN;
        item.FilerName = (item.AlreadyExists ? QStringLiteral("==> ") : QString()) +
                         QString::fromLatin1(aRecord.mid(52, 40)).trimmed();
        filers_.append(item);
        break;
      }
      default:
        break;
    }
  }
  // These checks come after the whole file was read, because a second T record or a missing F can
  // only be known then.
  if (tCount == 0) throw TMagError("Transmitter record not found");
  if (tCount > 1) throw TMagError("Too many Transmitter records");
  if (firstKind != 'T') throw TMagError(FileName + " is corrupt");
  // Appending behind anything but an end-of-transmission record would lose that record.
  if (lastKind != 'F')
    throw TMagError(FileName + " does not end with an end of transmission record");
}

// Also ends a run that failed or was given up: without a commit the file on disk stays as it was.
// After a successful FinishTransmittal the copy and the lock are already gone.
void TMagBase::CloseFile() {
  open_ = false;
  out_.reset();  // a copy not put in place is removed
  pendingA_.clear();
  ReleaseLock();
}

void TMagBase::BlankRecord() {
  if (CheckOnly) return;
  // The one record buffer is reused: blanked in place, not made anew for every record.
  if (Record.size() != RecordLength) Record = QByteArray(RecordLength, ' ');
  else Record.fill(' ');
  // The terminator goes in right after blanking and the Put methods stop at byte 748, so no field
  // can overwrite it.
  std::memcpy(Record.data() + 748, Terminator.constData(),
              size_t(qMin<qsizetype>(Terminator.size(), RecordLength - 748)));
}

// Positions count from 1, as in record layouts. Bytes past 748 are cut: a two-byte field at 747
// just fits, and a third byte would be dropped.
void TMagBase::PutRaw(int position, const QByteArray& bytes) {
  if (CheckOnly) return;
  const int at = position - 1;
  const int room = 748 - at;  // fields never run into the terminator
  if (room <= 0 || at < 0) return;
  std::memcpy(Record.data() + at, bytes.constData(), size_t(qMin<qsizetype>(bytes.size(), room)));
}

void TMagBase::PutDigits(int position, qint64 value, int width) {
  if (CheckOnly) return;
  // The digits are built on the stack, which spares an allocation for the many numeric fields; an
  // unusual width takes the slower way through PutRaw.
  char digits[32];
  if (width <= 0 || width > int(sizeof digits)) {
    PutRaw(position, fire::ZeroFilled(value, width));
    return;
  }
  const int at = position - 1;
  const int room = 748 - at;  // as PutRaw: fields never run into the terminator
  if (room <= 0 || at < 0) return;
  fire::WriteZeroFilled(digits, value, width);
  std::memcpy(Record.data() + at, digits, size_t(qMin(width, room)));
}

void TMagBase::PutCents(int position, Currency value, int width) {
  if (CheckOnly) return;
  const qint64 cents = value.stored() / 100;  // truncates toward zero
  if (cents >= 0) {
    PutDigits(position, cents, width);
    return;
  }
  char digits[32];
  const int at = position - 1;
  const int room = 748 - at;
  if (width <= 1 || width > int(sizeof digits)) {
    PutRaw(position, fire::CentsField(value, width));
    return;
  }
  if (room <= 0 || at < 0) return;
  digits[0] = '-';
  // The minus sign is already placed and WriteZeroFilled uses the magnitude, so -12.34 in width 12
  // becomes "-00000001234".
  fire::WriteZeroFilled(digits + 1, cents, width - 1);
  std::memcpy(Record.data() + at, digits, size_t(qMin(width, room)));
}

// Names the place for an error message from the record last begun. The C, K and F builders do not
// set it, as they write no user text. A payee without an id gets no prefix.
QString TMagBase::TextContext() const {
  switch (contextRecord_) {
    case 'T':
      return QStringLiteral("Transmitter information: ");
    case 'A':
      return QStringLiteral("Filer information: ");
    case 'B':
      return contextId_ > 0 ? QStringLiteral("ID # %1: ").arg(contextId_) : QString();
    default:
      return QString();
  }
}

// The scan looks for the first character outside printable ASCII and most texts end there without
// a copy. Once one is found, the whole upper-cased text is folded in one go, so the scan need not
// go on.
void TMagBase::CheckText(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
      const QString upper = text.toUpper();
      QByteArray bytes;
      QString refused;
      if (!fire::FoldToAscii(upper, bytes, &refused))
        throw TMagError(TextContext() + "The character \"" + refused + "\" in \"" +
                        upper.trimmed() + "\" cannot be written to an IRS electronic file");
      return;
    }
}

// Writes no padding: a shorter text leaves the blanks of BlankRecord behind it. A longer text
// would run into the next field, so callers cut it to the field's width first.
void TMagBase::PutField(int position, const QString& text) {
  if (CheckOnly) {
    CheckText(text);
    return;
  }
  // Plain printable ASCII (nearly every field) is upper-cased straight into the record.
  const int at = position - 1;
  const int room = 748 - at;
  if (fire::PutPlainUpper(Record.data() + qMax(at, 0), at < 0 ? 0 : room, text)) return;
  // The file carries printable ASCII only: accents are dropped, and a character without a
  // plain form stops the run before anything is written.
  CheckText(text);
  QByteArray bytes;
  fire::FoldToAscii(text.toUpper(), bytes);
  PutRaw(position, bytes);
}

void TMagBase::PutPadded(int position, const QString& text, int width) {
  if (CheckOnly) {
    // The text is cut before the check, so a character beyond the field, which would not be
    // written, cannot stop the run.
    CheckText(text.size() > width ? text.left(width) : text);
    return;
  }
  // A plain text that fits (nearly every one) is placed as it is and the rest of the field
  // blanked, without a padded copy.
  const int at = position - 1;
  const int room = qMin(width, 748 - at);
  if (at >= 0 && room > 0 && text.size() <= width &&
      fire::PutPlainUpper(Record.data() + at, room, text)) {
    const qsizetype placed = qMin<qsizetype>(text.size(), room);
    std::memset(Record.data() + at + placed, ' ', size_t(room - placed));
    return;
  }
  PutField(position, Padded(text, width));
}

// Collects instead of throwing, so one run can report many returns at once. FinishTransmittal
// turns a list that is not empty into an error before anything is put in place.
void TMagBase::Refuse(const QString& line) {
  Refusals << (BReturnId > 0 ? QStringLiteral("ID # %1: ").arg(BReturnId) : QString()) + line;
}

void TMagBase::PutCheckedCents(int position, Currency value, int width, const QString& label,
                               bool negativeAllowed) {
  const qint64 cents = value.stored() / 100;  // as CentsField writes it
  if (cents < 0 && !negativeAllowed) {
    Refuse(label + QStringLiteral(" must not be negative"));
  } else if (!fire::FitsField(cents, width)) {
    // The limit named in the message is built from nines: width 12 gives 9999999999.99, and for a
    // negative amount, which loses one place to its sign, -999999999.99.
    const qint64 largest = QByteArray(cents < 0 ? width - 1 : width, '9').toLongLong();
    Refuse(label + QStringLiteral(" (") + value.toFixed(2) +
           QStringLiteral(") is larger than an IRS electronic file can hold (") +
           (cents < 0 ? QStringLiteral("-") : QString()) +
           Currency::fromStored(largest * 100).toFixed(2) + QStringLiteral(")"));
  }
  // The amount is placed even after a refusal, which keeps the record building going; the refusal
  // already prevents the commit.
  PutCents(position, value, width);
}

void TMagBase::PutCheckedNumber(int position, qint64 value, int width, const QString& label) {
  if (value < 0) {
    Refuse(label + QStringLiteral(" must not be negative"));
  } else if (!fire::FitsField(value, width)) {
    Refuse(label + QStringLiteral(" (") + QString::number(value) +
           QStringLiteral(") is larger than an IRS electronic file can hold (") +
           QString(width, '9') + QStringLiteral(")"));
  }
  PutDigits(position, value, width);
}

// Built twice when a file is begun, first to hold the place of record 1 and at the end with the
// final payee count. It sets SequenceNumber back to 1, so the second build must come after the F
// record took its number.
void TMagBase::BuildTRecord() {
  contextRecord_ = 'T';
  BlankRecord();
  SequenceNumber = 1;
  PutField(1, "T");
  PutField(2, TPaymentYear.left(4));
  if (TPriorYearData) PutField(6, "P");
  PutField(7, TTransmitterTIN.left(9));
  PutField(16, TTransmitterControlCode.left(5));
  if (TTestFile) PutField(28, "T");
  if (TForeignEntity) PutField(29, "1");
  PutField(30, TTransmitterName.left(40));
  PutField(70, TTransmitterName2.left(40));
  PutField(110, TCompanyName.left(40));
  PutField(150, TCompanyName2.left(40));
  PutField(190, TCompanyAddress.left(40));
  PutField(230, TCompanyCity.left(40));
  PutField(270, TCompanyState.left(2));
  PutField(272, TCompanyZip.left(9));
  PutDigits(296, TotalPayees, 8);
  PutField(304, TContactName.left(40));
  PutField(344, TContactPhone.left(15));
  PutField(359, Padded(TContactEmail, 50));
  PutDigits(500, 1, 8);
  // The vendor block: the software's maker when the installation names it in full, else the
  // in-house indicator, whose vendor fields stay blank.
  const fvvendor::TFireVendor& v = TVendor;
  if (!v.IsComplete()) {
    PutField(518, "I");
    return;
  }
  PutField(518, "V");
  PutField(519, v.Name.trimmed().toUpper().left(40));
  PutField(559, v.Address.trimmed().toUpper().left(40));
  PutField(599, v.City.trimmed().toUpper().left(40));
  PutField(639, v.State.trimmed().toUpper().left(2));
  PutField(641, fire::DigitsOnly(v.Zip).left(9));
  PutField(650, v.Contact.trimmed().toUpper().left(40));
  PutField(690, fire::DigitsOnly(v.Phone).left(15));
}

void TMagBase::BuildARecord() {
  PayeePerPayerCount = 0;
  ++SequenceNumber;
  contextRecord_ = 'A';
  BlankRecord();
  // The amount codes follow from the return type and replace whatever the caller had set; an
  // unknown type leaves the field blank.
  AAmountCodes = fire::AmountCodesOfType(ATypeOfReturn);
  PutField(1, "A");
  PutField(2, APaymentYear.left(4));
  if (ACombinedFedState) PutField(6, "1");
  PutField(12, APayerTIN.left(9));
  PutField(21, Padded(ANameControl, 4));
  if (ALastFiling) PutField(25, "1");
  PutField(26, ATypeOfReturn.left(2));
  PutField(28, Padded(AAmountCodes, 16));
  if (AForeignEntity) PutField(52, "1");
  PutField(53, Padded(APayerName, 40));
  PutField(93, Padded(APayerName2, 40));
  PutField(133, ATransferAgent ? "1" : "0");
  PutField(134, Padded(AShippingAddress, 40));
  if (AForeignEntity) {
    // A foreign address takes the 51 bytes of city, state and ZIP together (40 + 2 + 9), from 174
    // up to the telephone at 225.
    PutField(174, AForeignAddress.left(51));
  } else {
    PutField(174, Padded(ACity, 40));
    PutField(214, AState.left(2));
    PutField(216, Padded(AZip, 9));
  }
  APhone = fire::DigitsOnly(APhone);
  PutField(225, Padded(APhone, 15));
  PutDigits(500, SequenceNumber, 8);
  // From here on the totals belong to this payer, so the C and K records of the previous one must
  // already be built.
  ClearTotals();
}

// Writes one payee and adds its amounts to the payer and state totals that the C and K records
// report later. In check mode the texts and amounts are examined, but the record, the name control
// and the totals are left alone.
void TMagBase::BuildBRecord() {
  ++SequenceNumber;
  contextRecord_ = 'B';
  contextId_ = BReturnId;
  BlankRecord();
  // (A name control is never refused: what has no plain form becomes a blank.)
  if (!CheckOnly) BNameControl = fire::CleanNameControl(BNameControl);
  PutField(1, "B");
  PutField(2, BPaymentYear.left(4));
  if (BCorrectedReturn == "G" || BCorrectedReturn == "C") PutField(6, BCorrectedReturn);
  PutField(7, BNameControl.left(4));
  if (BTINType.compare("EIN", Qt::CaseInsensitive) == 0) PutField(11, "1");
  if (BTINType.compare("SSN", Qt::CaseInsensitive) == 0) PutField(11, "2");
  PutField(12, BPayeeTIN.left(9));
  PutField(21, BAccountNumber.left(20));
  PutField(41, BOfficeCode.left(4));
  for (int i = 0; i < 16; ++i) {
    // The slot's name is made only for a refusal.
    const qint64 cents = BAmount[i].stored() / 100;
    if ((cents >= 0 || NegativeAllowed(i)) && fire::FitsField(cents, 12)) {
      // Sixteen slots of 12 bytes start at 55, so slot 15 begins at 235 and ends at 246, just
      // before the foreign flag at 247.
      PutCents(55 + 12 * i, BAmount[i], 12);
      continue;
    }
    const QString label = BAmountField[i].isEmpty()
                              ? QStringLiteral("Amount code ") + fire::AmountCodeOfSlot(i)
                              : QStringLiteral("Field \"") + BAmountField[i] + '"';
    PutCheckedCents(55 + 12 * i, BAmount[i], 12, label, NegativeAllowed(i));
  }
  PutField(248, BPayeeName.left(40));
  PutField(288, BPayeeName2.left(40));
  PutPadded(368, BMailingAddress, 40);
  if (BForeignCountry) {
    PutField(247, "1");
    PutField(448, BForeignAddress.left(51));
  } else {
    PutPadded(448, BCity, 40);
    PutField(488, BState.left(2));
    PutPadded(490, BZip, 9);
  }
  PutDigits(500, SequenceNumber, 8);
  if (CheckOnly) return;
  for (int i = 0; i < 16; ++i) PayerTotals[i] += BAmount[i];
  // A K record totals what the B records of its code carry: a record whose writer places no
  // combined federal/state code belongs to no state, and state and local tax count only where
  // the record carries them.
  if (BStateCode > 0 && BStateCode < 100 && CarriesStateCode()) {
    StateRow& row = StateTotals[BStateCode];
    row.count += 1;
    for (int i = 0; i < 16; ++i) row.amounts[i] += BAmount[i];
    if (CarriesStateTax()) {
      row.stateTax += BStateTaxWithheld;
      row.localTax += BLocalTaxWithheld;
    }
  }
}

void TMagBase::BuildCRecord() {
  ++SequenceNumber;
  BlankRecord();
  PutField(1, "C");
  PutDigits(2, PayeePerPayerCount, 8);
  // The totals have 18 bytes per slot, six more than the amounts of a payee, to leave room for the
  // sum of many payees.
  for (int i = 0; i < 16; ++i) PutCents(16 + 18 * i, PayerTotals[i], 18);
  PutDigits(500, SequenceNumber, 8);
}

// Uses the same count and amount positions as the C record, but from the row of one state. The
// state code at 747 fills the last two bytes before the terminator.
void TMagBase::BuildKRecord(int code) {
  ++SequenceNumber;
  BlankRecord();
  const StateRow& row = StateTotals[code];
  PutField(1, "K");
  PutDigits(2, row.count, 8);
  for (int i = 0; i < 16; ++i) PutCents(16 + 18 * i, row.amounts[i], 18);
  PutDigits(500, SequenceNumber, 8);
  PutCents(707, row.stateTax, 18);
  PutCents(725, row.localTax, 18);
  PutDigits(747, code, 2);
}

// The payer count covers the whole file, including groups taken over by an append. It is set to
// zero afterwards, so the record cannot be built twice with the same count.
void TMagBase::BuildFRecord() {
  ++SequenceNumber;
  BlankRecord();
  PutField(1, "F");
  PutDigits(2, PayerCount, 8);
  PutRaw(10, QByteArray(21, '0'));
  PutDigits(50, TotalPayees, 8);
  PutDigits(500, SequenceNumber, 8);
  PayerCount = 0;
}

void TMagBase::ClearTotals() {
  StateTotals = {};
  PayerTotals = {};
}

// Does nothing without an open copy, so the same Write methods can run as a check that only builds
// records.
void TMagBase::WriteRecord() {
  if (!open_ || !out_) return;
  out_->Append(Record);
}

void TMagBase::WritePayer() {
  // The size is tested as well as the count, because a dropped empty payer can bring the count
  // back to zero when the T record is already in the copy. On an append both are above zero and
  // the old T record serves until it is patched.
  if (PayerCount == 0 && (!out_ || out_->Size() == 0)) {
    BuildTRecord();  // counts still zero: patched by FinishTransmittal
    WriteRecord();
    tWritten_ = true;
  }
  BuildARecord();
  ++PayerCount;
  groupOpen_ = true;
  // The A record is held back as a deep copy, since Record is overwritten by the next builder.
  // WritePayee sends it out with the first payee, and WriteEndOfPayer discards it if none came.
  pendingA_ = QByteArray(Record.constData(), Record.size());
  if (!open_) pendingA_.clear();
}

void TMagBase::WritePayee() {
  if (!pendingA_.isEmpty()) {  // the group's first payee: its A record goes first
    if (open_ && out_) out_->Append(pendingA_);
    pendingA_.clear();
  }
  ++PayeePerPayerCount;
  ++TotalPayees;
  // Counts this run alone, while TotalPayees includes the groups already in the file;
  // FinishTransmittal needs both.
  ++runPayees_;
  BuildBRecord();
  WriteRecord();
}

// Empties the listed payee texts, so they have to be set again before the next WritePayee.
void TMagBase::ReleasePayeeText() {
  for (QString* s :
       {&BCorrectedReturn, &BNameControl, &BTINType, &BPayeeTIN, &BAccountNumber, &BPayeeName,
        &BPayeeName2, &BForeignAddress, &BMailingAddress, &BCity, &BState, &BZip})
    s->clear();
}

void TMagBase::WriteEndOfPayer() {
  if (PayeePerPayerCount == 0 && groupOpen_ && open_) {
    // A payer group without payee records is never written: its A record is dropped.
    pendingA_.clear();
    --PayerCount;
    // Gives back the number the dropped A record took, so the numbering has no gap: if it was 13,
    // the next record written gets 13 again.
    --SequenceNumber;
    groupOpen_ = false;
    return;
  }
  BuildCRecord();
  WriteRecord();
}

void TMagBase::WriteStateTotals() {
  // This counter is reset by the next A record and not by WriteEndOfPayer, so it still speaks for
  // the payer whose C record was just written.
  if (PayeePerPayerCount == 0) return;
  for (int code = 0; code < 100; ++code)
    if (StateTotals[code].count != 0) {
      BuildKRecord(code);
      WriteRecord();
    }
}

// Ends the run in a fixed order: refusals, then the empty run, then the F record, the patched T
// record and the commit. Each failure drops the copy and releases the lock before it throws, so
// the file on disk keeps its old content.
void TMagBase::FinishTransmittal() {
  if (!Refusals.isEmpty()) {
    // Nothing of the run is written: the file keeps what it held before.
    const QString text = QStringLiteral(
                             "The IRS electronic file was not written. These returns hold values "
                             "it cannot carry:\r\n") +
                         fire::RefusalListText(Refusals);
    out_.reset();
    open_ = false;
    ReleaseLock();
    throw TMagError(text);
  }
  // An append that adds no payee ends here too, although the old groups make TotalPayees greater
  // than zero.
  if (runPayees_ == 0 || TotalPayees == 0) {
    const QString state = StateFileCode.isEmpty() ? QString() : '"' + StateFileCode + "\" ";
    out_.reset();
    open_ = false;
    ReleaseLock();
    throw TMagError("There are no " + state + "records to report");
  }
  BuildFRecord();
  WriteRecord();
  // On an append this also replaces the old transmitter data with that of the current run.
  BuildTRecord();  // the counts of the whole file, over the first record
  if (open_ && out_) {
    // The conditions are tested from left to right and the commit comes last, so a copy that is
    // too short or could not be patched does not replace the file.
    const bool written = out_->Size() >= RecordLength && out_->Patch(0, Record) && out_->Commit();
    out_.reset();
    if (!written) {
      open_ = false;
      ReleaseLock();
      throw TMagError("Failed to write to " + FileName);
    }
  }
  ReleaseLock();
}

// Position counts the A records from 1, as the list shows them. The remaining records are copied
// with new sequence numbers and corrected counts, and the copy then takes the place of the file. A
// file without the expected T and F records, or without that position, is left as it is.
void TMagBase::DeleteFiler(int position) {
  if (position <= 0) return;
  const bool ownLock = !(lock_ && lock_->Held());
  if (ownLock) TakeLock();  // the viewer deletes outside a run
  // Releases the lock on each way out, returns and throws alike, but only if it was taken here;
  // inside a run the lock belongs to Open.
  struct Release {
    TMagBase* self;
    bool own;
    ~Release() {
      if (own) self->ReleaseLock();
    }
  } release{this, ownLock};
  // Read record by record: the counts of T and F first, then the copy without the group.
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) throw TMagError("Cannot create " + FileName);
  const qint64 records = f.size() / RecordLength;
  if (records == 0) return;
  QByteArray first(RecordLength, ' '), last(RecordLength, ' ');
  if (f.read(first.data(), RecordLength) != RecordLength) return;
  if (!f.seek((records - 1) * RecordLength) || f.read(last.data(), RecordLength) != RecordLength)
    return;
  if (first.at(0) != 'T' || last.at(0) != 'F') return;
  int payees = first.mid(295, 8).toInt();
  const int payers = last.mid(1, 8).toInt();
  if (payees == 0 || payers == 0) return;
  if (payers == 1) {
    // Closed first, because Windows does not remove a file that is still open.
    f.close();
    QFile::remove(FileName);
    return;
  }
  // Whether the group is there at all, before anything is written.
  int seen = 0;
  QByteArray rec(RecordLength, ' ');
  f.seek(0);
  for (qint64 n = 0; n < records && seen < position; ++n) {
    if (f.read(rec.data(), RecordLength) != RecordLength) return;
    if (rec.at(0) == 'A') ++seen;
  }
  if (seen < position) return;
  TFilingFile out(FileName);
  if (!out.Begin()) throw TMagError("Failed to write to " + FileName);
  f.seek(0);
  seen = 0;
  // 0: before the group, 1: in it (its A to its C), 2: its K records, 3: after it.
  int phase = 0;
  int sequence = 0;
  for (qint64 n = 0; n < records; ++n) {
    if (f.read(rec.data(), RecordLength) != RecordLength)
      throw TMagError("Failed to write to " + FileName);
    const char kind = rec.at(0);
    // The count goes up only on A records met before the group; after the match phase is no longer
    // 0 and seen stays put.
    if (phase == 0 && kind == 'A' && ++seen == position) phase = 1;
    if (phase == 1) {
      // A group without a C record would otherwise swallow the end of the file; the F record
      // closes it and is still copied.
      if (kind == 'F') {
        phase = 3;
      } else {
        if (kind == 'B') --payees;
        if (kind == 'C') phase = 2;
        continue;
      }
    } else if (phase == 2) {
      if (kind == 'K') continue;
      // The first record that is not a K record ends the group and falls through to be copied like
      // the others.
      phase = 3;
    }
    // Numbers count the copied records only: if records 2 to 6 are removed, the old record 7
    // becomes number 2.
    std::memcpy(rec.data() + 499, fire::ZeroFilled(++sequence, 8).constData(), 8);
    if (kind == 'F') {
      std::memcpy(rec.data() + 1, fire::ZeroFilled(payers - 1, 8).constData(), 8);
      std::memcpy(rec.data() + 49, fire::ZeroFilled(payees, 8).constData(), 8);
    }
    out.Append(rec);
  }
  // The source has to be closed before the commit, which puts the copy in its place.
  f.close();
  QByteArray t = first;
  std::memcpy(t.data() + 499, fire::ZeroFilled(1, 8).constData(), 8);
  std::memcpy(t.data() + 295, fire::ZeroFilled(payees, 8).constData(), 8);
  // The T record was copied with the old payee count, because the new one was known only after the
  // pass, so it is written over at offset 0.
  if (!out.Patch(0, t.left(RecordLength)) || !out.Commit())
    throw TMagError("Failed to write to " + FileName);
  if (position - 1 < filers_.size()) filers_.removeAt(position - 1);
}

// Each line starts with a line break, so the text can follow a heading directly. With 25 lines and
// a limit of 20, the first 20 are shown, followed by "... and 5 more".
QString fire::RefusalListText(const QStringList& lines, int listed) {
  QString text;
  for (int i = 0; i < lines.size() && i < listed; ++i) text += "\r\n" + lines[i];
  if (lines.size() > listed)
    text += QStringLiteral("\r\n... and %1 more").arg(lines.size() - listed);
  return text;
}

// Builds the state's part of the record; states other than these two take the text as it is.
// Maryland gets 60 characters: 38 blanks, 12 zeros, 2 blanks and the last 8 characters of the text
// with zeros in front. Oregon gets 8 digits, 9 digits and the state code, and 12 more characters
// when an amount is given.
QString fire::StateTrailer(const QString& state, const QString& text, const QString& payerTinType,
                           const QString& payerTin, const std::optional<Currency>& amount) {
  if (state == "MD")
    return QString(38, ' ') + QString(12, '0') + "  " + text.right(8).rightJustified(8, '0');
  if (state == "OR") {
    const QString digits = fire::DigitsOnly(text).trimmed();
    QString out = digits.right(8).rightJustified(8, '0');
    // The payer's own number is used only when the text holds no digits and the payer files under
    // an SSN; in the other cases nine zeros keep the width.
    if (digits.isEmpty() && payerTinType.compare("SSN", Qt::CaseInsensitive) == 0)
      out += payerTin.right(9).rightJustified(9, '0');
    else
      out += QString(9, '0');
    out += state;
    if (amount) out += QString::fromLatin1(fire::CentsField(*amount, 12));
    return out;
  }
  return text;
}
