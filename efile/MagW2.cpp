// The SSA wage file writer: records, counts and totals, the streamed new copy, the existing-file
// scan, append and employer deletion. See MagW2.h; the state rules are in MagW2States.cpp.
#include "efile/MagW2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

#include "efile/FilingFile.h"
#include "efile/FireText.h"
#include "efile/TransmittalLock.h"

namespace efw2 {

QString WageFileName(const QString& clientId, const QString& state) {
  if (state.isEmpty()) return QStringLiteral("W2REPORT");
  return QStringLiteral("W2REPORT_") + clientId + '_' + state.toUpper() + QStringLiteral(".TXT");
}

const QStringList& StateFileStates() {
  static const QStringList states = {
      "AL", "AR", "AZ", "CO", "CT", "DE", "GA", "ID", "IL", "IN", "KS", "KY",
      "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "NE", "NJ",
      "NY", "OH", "OR", "PA", "RI", "SC", "UT", "VA", "VT", "WI", "WV"};
  return states;
}

bool HasLineEnd(const QString& state, bool last) {
  if (state == QLatin1String("AL")) return false;
  if (!last) return true;
  static const QStringList withEnd = {"AR", "CO", "CT", "DE", "IN", "NJ"};
  return withEnd.contains(state);
}

}  // namespace efw2

namespace {
QString W2Padded(const QString& text, int width) { return text.left(width).leftJustified(width); }

// The employee count of an RT or RF field read from a record.
int W2CountAt(const QByteArray& record, int position, int width) {
  return record.mid(position - 1, width).trimmed().toInt();
}

QString W2Jurisdiction(char c) {
  switch (c) {
    case 'V': return QStringLiteral("Virgin Islands");
    case 'G': return QStringLiteral("Guam");
    case 'S': return QStringLiteral("American Samoa");
    case 'N': return QStringLiteral("N. Mariana Isl.");
    case 'P': return QStringLiteral("Puerto Rico");
    case ' ': return QStringLiteral("Domestic");
    default: return QStringLiteral("?");
  }
}

QString W2EmployerKind(char c) {
  switch (c) {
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

char W2CharAt(const QByteArray& record, int position) {
  return position <= record.size() ? record.at(position - 1) : ' ';
}
}  // namespace

TMagW2Base::TMagW2Base() { BlankRecord(); }

TMagW2Base::~TMagW2Base() { CloseFile(); }

void TMagW2Base::SetFileName(const QString& folder, const QString& clientId) {
  if (folder.isEmpty()) return;
  const auto safe = [](const QString& s) {
    for (QChar c : s)
      if (!c.isLetterOrNumber() && c != '-' && c != '_') return false;
    return !s.isEmpty();
  };
  StateCode = StateCode.trimmed().toUpper();
  if (!StateCode.isEmpty() && (!safe(StateCode) || !safe(clientId)))
    throw TMagError(QStringLiteral("Invalid state file name"));
  FileName = QDir(folder).absolutePath() + '/' + efw2::WageFileName(clientId, StateCode);
}

// --- placing fields ------------------------------------------------------------------------

void TMagW2Base::PutField(int position, const QString& text) {
  if (RecordBuffer.isEmpty() || position < 1) return;
  QByteArray ascii;
  QString refused;
  if (!fire::FoldToAscii(text.toUpper(), ascii, &refused))
    throw TMagError(context_ + QStringLiteral(" holds \"") + refused +
                    QStringLiteral("\", a character the wage file cannot carry.\r\n\r\n"
                                   "Correct it and run Electronic Reporting again; nothing was "
                                   "written."));
  for (int i = 0; i < ascii.size() && position - 1 + i < RecordBuffer.size(); ++i)
    RecordBuffer[position - 1 + i] = ascii.at(i);
}

void TMagW2Base::PutCents(int position, Currency value, int width) {
  PutField(position, QString::fromLatin1(fire::CentsField(value, width)));
}

void TMagW2Base::PutNumber(int position, qint64 value, int width) {
  PutField(position, QString::fromLatin1(fire::ZeroFilled(value, width)));
}

void TMagW2Base::Blank(int from, int to) {
  if (RecordBuffer.isEmpty()) return;
  for (int p = from; p <= to && p <= efw2::kRecordLength; ++p) RecordBuffer[p - 1] = ' ';
}

void TMagW2Base::Zeros(int from, int to) {
  if (RecordBuffer.isEmpty()) return;
  for (int p = from; p <= to && p <= efw2::kRecordLength; ++p) RecordBuffer[p - 1] = '0';
}

QByteArray TMagW2Base::RecordBytes() const {
  if (RecordBuffer.isEmpty()) return {};
  QByteArray r = RecordBuffer.left(efw2::kRecordLength).toUpper();
  const bool last = r.startsWith("RF");
  if (efw2::HasLineEnd(StateCode, last)) r += "\r\n";
  return r;
}

// --- the builders --------------------------------------------------------------------------

void TMagW2Base::BuildRARecord() {
  BlankRecord();
  context_ = QStringLiteral("The submitter record");
  const TW2Submitter& s = Submitter;
  const QString zip = W2Padded(s.Zip, 9);
  const QString phone = W2Padded(s.Telephone, 15);
  PutField(1, QStringLiteral("RA"));
  PutField(3, s.Ein.left(9));
  PutField(12, s.UserId.left(8));
  PutField(20, s.VendorCode.left(4));
  PutField(29, s.Resubmission ? QStringLiteral("1") : QStringLiteral("0"));
  if (s.Resubmission) PutField(30, s.Wfid.left(6));
  PutField(36, QStringLiteral("99"));
  for (int base : {0, 179}) {  // the company block, then the submitter block
    PutField(38 + base, s.Name.left(57));
    PutField(95 + base, s.LocationAddress.left(22));
    PutField(117 + base, s.DeliveryAddress.left(22));
    PutField(139 + base, s.City.left(22));
    PutField(161 + base, s.State.left(2));
    PutField(163 + base, zip.left(5));
    PutField(168 + base, zip.right(4));
  }
  PutField(396, s.Contact.left(27));
  PutField(423, phone.left(10));
  PutField(438, phone.right(5));
  PutField(446, s.Email.left(40));
  PutField(489, s.Fax.left(10));
  PutField(500, s.PreparerCode.left(1));
}

void TMagW2Base::BuildRERecord() {
  BlankRecord();
  const TW2Employer& e = Employer;
  context_ = QStringLiteral("The employer record of ") + e.Name;
  const QString agent = e.AgentIndicator.trimmed();
  const bool isAgent = agent == "1" || agent == "2" || agent == "3";
  const QString taxCode = e.TaxCode.left(1);
  PutField(1, QStringLiteral("RE"));
  PutField(3, e.TaxYear.left(4));
  if (isAgent) PutField(7, agent);
  PutField(8, (isAgent ? e.AgentEin : e.Tin).left(9));
  if (agent == "1") PutField(17, e.AgentForEin.left(9));
  PutField(26, e.TerminatingBusiness ? QStringLiteral("1") : QStringLiteral("0"));
  PutField(27, e.EstablishmentNumber.left(4));
  PutField(31, e.OtherEin.left(9));
  PutField(40, e.Name.left(57));
  PutField(97, e.Street2.left(22));
  PutField(119, e.Street1.left(22));
  QString city = e.City;
  if (e.Foreign && city.trimmed().isEmpty()) {
    const int comma = e.Street3.indexOf(',');
    city = comma > 0 ? e.Street3.left(comma) : e.Street3;
  }
  PutField(141, city.left(22));
  if (!e.Foreign) {
    PutField(163, e.State.left(2));
    PutField(165, e.Zip.left(5));
    PutField(170, e.ZipExt.left(4));
  }
  if (taxCode != "P") PutField(174, e.KindOfEmployer.left(1));
  if (e.Foreign) {
    PutField(179, e.ForeignState.left(23));
    PutField(202, e.PostalCode.left(15));
    PutField(217, e.CountryCode.left(2));
  }
  PutField(219, e.EmploymentCode.left(1));
  if (taxCode != "?") PutField(220, taxCode);
  PutField(221, e.ThirdPartySickPay ? QStringLiteral("1") : QStringLiteral("0"));
  PutField(222, W2Padded(e.Contact, 27));
  PutField(249, W2Padded(fire::DigitsOnly(e.Telephone), 15));
  PutField(269, W2Padded(fire::DigitsOnly(e.Fax), 10));
  PutField(279, W2Padded(e.Email, 40));
}

void TMagW2Base::BuildRWRecord() {
  BlankRecord();
  const TW2Employee& w = Employee;
  context_ = QStringLiteral("The W-2 of ") + w.Label;
  PutField(1, QStringLiteral("RW"));
  PutField(3, w.Ssn.trimmed().isEmpty() ? QStringLiteral("000000000") : w.Ssn.left(9));
  PutField(12, w.FirstName.left(15));
  PutField(27, w.MiddleName.left(15));
  PutField(42, w.LastName.left(20));
  PutField(62, w.Suffix.left(4));
  PutField(66, w.LocationAddress.left(22));
  PutField(88, w.DeliveryAddress.left(22));
  PutField(110, w.City.left(22));
  if (!w.Foreign) {
    PutField(132, w.State.left(2));
    PutField(134, w.Zip.left(5));
    PutField(139, w.ZipExt.left(4));
  } else {
    PutField(148, w.ForeignState.left(23));
    PutField(171, w.PostalCode.left(15));
    PutField(186, w.CountryCode.left(2));
  }
  using namespace efw2;
  static constexpr int kPositions[RwCount] = {188, 199, 210, 221, 232, 243, 254, 276,
                                              287, 298, 309, 320, 331, 353, 364, 375,
                                              386, 408, 419, 430, 441, 452, 463};
  for (int i = 0; i < RwCount; ++i) PutCents(kPositions[i], w.Rw[i], 11);
  PutField(486, w.Statutory ? QStringLiteral("1") : QStringLiteral("0"));
  PutField(488, w.RetirementPlan ? QStringLiteral("1") : QStringLiteral("0"));
  PutField(489, w.ThirdPartySickPay ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMagW2Base::BuildRORecord() {
  BlankRecord();
  const TW2Employee& w = Employee;
  context_ = QStringLiteral("The W-2 of ") + w.Label;
  using namespace efw2;
  PutField(1, QStringLiteral("RO"));
  PutCents(12, w.Ro[RoAllTips], 11);
  PutCents(23, w.Ro[RoA] + w.Ro[RoB], 11);
  PutCents(34, w.Ro[RoR], 11);
  PutCents(45, w.Ro[RoS], 11);
  PutCents(56, w.Ro[RoT], 11);
  PutCents(67, w.Ro[RoM], 11);
  PutCents(78, w.Ro[RoN], 11);
  PutCents(89, w.Ro[RoZ], 11);
  PutCents(111, w.Ro[RoEE], 11);
  PutCents(275, w.Ro[RoPRWages], 11);
  PutCents(286, w.Ro[RoPRCommissions], 11);
  PutCents(297, w.Ro[RoPRAllowances], 11);
  PutCents(308, w.Ro[RoPRTips], 11);
  PutCents(319, w.Ro[RoPRWages], 11);
  PutCents(330, w.Ro[RoPRTax], 11);
  PutCents(341, w.Ro[RoPRRetirement], 11);
  PutCents(363, w.Ro[RoTerritoryWages], 11);
  PutCents(374, w.Ro[RoTerritoryTax], 11);
}

void TMagW2Base::BuildRSRecord() {
  BlankRecord();
  const TW2Employee& w = Employee;
  const TW2StateWage& s = StateWage;
  context_ = QStringLiteral("The W-2 of ") + w.Label;
  PutField(1, QStringLiteral("RS"));
  PutField(3, s.StateCode.left(2));
  PutField(5, s.TaxingEntity.left(5));
  PutField(10, w.Ssn.trimmed().isEmpty() ? QStringLiteral("000000000") : w.Ssn.left(9));
  PutField(19, w.FirstName.left(15));
  PutField(34, w.MiddleName.left(15));
  PutField(49, w.LastName.left(20));
  PutField(69, w.Suffix.left(4));
  PutField(73, w.LocationAddress.left(22));
  PutField(95, w.DeliveryAddress.left(22));
  PutField(117, w.City.left(22));
  if (!w.Foreign) {
    PutField(139, w.State.left(2));
    PutField(141, w.Zip.left(5));
    PutField(146, w.ZipExt.left(4));
  } else {
    PutField(155, w.ForeignState.left(23));
    PutField(178, w.PostalCode.left(15));
    PutField(193, w.CountryCode.left(2));
  }
  PutField(195, s.OptionalCode.left(2));
  PutField(197, s.ReportingPeriod.left(6));
  PutCents(203, s.UiTotalWages, 11);
  PutCents(214, s.UiTaxableWages, 11);
  const QString account = s.StateCode == "41" ? fire::DigitsOnly(s.AccountNumber) : s.AccountNumber;
  PutField(248, account.left(20));
  PutField(274, s.StateCode.left(2));
  PutCents(276, s.Wages, 11);
  PutCents(287, s.Tax, 11);
  PutField(298, s.Locality.left(10));
  PutField(308, s.LocalType.left(1));
  PutCents(309, s.LocalWages, 11);
  PutCents(320, s.LocalTax, 11);
  StateAccountNumber = s.AccountNumber;
}

void TMagW2Base::BuildRTRecord() {
  BlankRecord();
  context_ = QStringLiteral("The employer total record");
  using namespace efw2;
  PutField(1, QStringLiteral("RT"));
  PutNumber(3, EmployerRWCount, 7);
  struct Slot {
    int position;
    int amount;
  };
  static constexpr Slot kSlots[] = {
      {10, RwWages}, {25, RwFederal}, {40, RwSSWages}, {55, RwSSTax},   {70, RwMDWages},
      {85, RwMDTax}, {100, RwSSTips}, {130, RwDepCare}, {145, RwD},     {160, RwE},
      {175, RwF},    {190, RwG},      {205, RwH},       {235, RwNonqual457}, {250, RwW},
      {265, RwNonqualNot457}, {280, RwQ}, {295, RwDD},  {310, RwC},     {340, RwV},
      {355, RwY},    {370, RwAA},     {385, RwBB}};
  for (const Slot& s : kSlots) PutCents(s.position, RwTotals[s.amount], 15);
  PutCents(325, Employer.TaxCode.left(1) == "P" ? Currency() : Employer.ThirdPartySickPayWithheld,
           15);
}

void TMagW2Base::BuildRURecord() {
  BlankRecord();
  context_ = QStringLiteral("The employer optional total record");
  using namespace efw2;
  PutField(1, QStringLiteral("RU"));
  PutNumber(3, EmployerROCount, 7);
  PutCents(10, RoTotals[RoAllTips], 15);
  PutCents(25, RoTotals[RoA] + RoTotals[RoB], 15);
  PutCents(40, RoTotals[RoR], 15);
  PutCents(55, RoTotals[RoS], 15);
  PutCents(70, RoTotals[RoT], 15);
  PutCents(85, RoTotals[RoM], 15);
  PutCents(100, RoTotals[RoN], 15);
  PutCents(115, RoTotals[RoZ], 15);
  PutCents(145, RoTotals[RoEE], 15);
  PutCents(355, RoTotals[RoPRWages], 15);
  PutCents(370, RoTotals[RoPRCommissions], 15);
  PutCents(385, RoTotals[RoPRAllowances], 15);
  PutCents(400, RoTotals[RoPRTips], 15);
  PutCents(415, RoTotals[RoPRWages], 15);
  PutCents(430, RoTotals[RoPRTax], 15);
  PutCents(445, RoTotals[RoPRRetirement], 15);
  PutCents(460, RoTotals[RoTerritoryWages], 15);
  PutCents(475, RoTotals[RoTerritoryTax], 15);
}

void TMagW2Base::BuildRVRecord() {
  BlankRecord();
  context_ = QStringLiteral("The state total record");
  PutField(1, QStringLiteral("RV"));
}

void TMagW2Base::BuildRFRecord() {
  BlankRecord();
  context_ = QStringLiteral("The final record");
  PutField(1, QStringLiteral("RF"));
  PutNumber(8, FileRWCount, 9);
}

void TMagW2Base::ClearRecord() { BlankRecord(); }

// --- writing -------------------------------------------------------------------------------

void TMagW2Base::WriteRecord() {
  const QByteArray bytes = RecordBytes();
  if (out_ && !bytes.isEmpty()) out_->Append(bytes);
  BlankRecord();
}

void TMagW2Base::WriteSubmitter() {
  if (Appending) return;
  FileRWCount = 0;
  BuildRARecord();
  WriteRecord();
  Appending = true;
}

void TMagW2Base::WriteEmployer() {
  EmployerRWCount = 0;
  EmployerROCount = 0;
  RwTotals = {};
  RoTotals = {};
  BuildRERecord();
  WriteRecord();
}

void TMagW2Base::WriteEmployee() {
  BuildRWRecord();
  WriteRecord();
  ++EmployerRWCount;
  for (int i = 0; i < efw2::RwCount; ++i) RwTotals[i] += Employee.Rw[i];
  ++FileRWCount;
  ++runEmployees_;
}

void TMagW2Base::WriteOptional() {
  BuildRORecord();
  WriteRecord();
  ++EmployerROCount;
  for (int i = 0; i < efw2::RoCount; ++i) RoTotals[i] += Employee.Ro[i];
}

void TMagW2Base::WriteStateWage() {
  BuildRSRecord();
  WriteRecord();
}

void TMagW2Base::WriteStateTotal() {
  BuildRVRecord();
  if (RecordBuffer.trimmed() == "RV") {
    BlankRecord();
    return;
  }
  WriteRecord();
}

void TMagW2Base::WriteOptionalTotals() {
  BuildRURecord();
  WriteRecord();
}

void TMagW2Base::WriteEmployerTotals() {
  BuildRTRecord();
  WriteRecord();
  if (EmployerROCount > 0) WriteOptionalTotals();
  WriteStateTotal();
}

void TMagW2Base::RewriteFirstEmployer() {
  ClearRecord();
  BlankRecord();  // the cleared record is never written
  if (StateCode != "MD" && StateCode != "PA") return;
  BuildRERecord();
  const QByteArray bytes = RecordBytes();
  if (!bytes.isEmpty() && out_ && !out_->Patch(efw2::kBufferLength, bytes))
    throw TMagError(QStringLiteral("Failed to write to ") + FileName);
  BlankRecord();
}

void TMagW2Base::FinishReport() {
  if (!out_) throw TMagError(QStringLiteral("Failed to write to ") + FileName);
  // A file without a single employee would be refused by the SSA: nothing is written.
  if (runEmployees_ == 0) {
    CloseFile();
    throw TMagError(QStringLiteral("There are no records to report.\r\n\r\nNothing was written "
                                   "to ") + QDir::toNativeSeparators(FileName));
  }
  WriteEmployerTotals();
  BuildRFRecord();
  if (!RecordBuffer.isEmpty()) {
    const QByteArray bytes = RecordBytes();
    out_->Append(bytes);
    if (out_->Failed())
      throw TMagError(QStringLiteral("Failed to write file total record to ") + FileName);
    BlankRecord();
  }
  RewriteFirstEmployer();
  if (Appending) {
    Appending = false;
    BuildRARecord();
    const QByteArray ra = RecordBytes();
    if (!ra.isEmpty() && !out_->Patch(0, ra))
      throw TMagError(QStringLiteral("Failed to write to ") + FileName);
    BlankRecord();
  }
  const bool written = out_->Commit();
  out_.reset();
  ReleaseLock();
  if (!written) throw TMagError(QStringLiteral("Failed to write to ") + FileName);
}

void TMagW2Base::CloseFile() {
  out_.reset();  // a copy not committed is removed; the file is as it was
  ReleaseLock();
}

// --- opening -------------------------------------------------------------------------------

void TMagW2Base::TakeLock() {
  if (lock_ && lock_->Held()) return;
  lock_ = std::make_unique<TTransmittalLock>(FileName);
  QString holder, error;
  if (!lock_->Acquire(LockWaitMs, OnLockWait, &holder, &error)) {
    lock_.reset();
    if (!error.isEmpty()) throw TMagError(error);
    throw TMagError(QDir::toNativeSeparators(FileName) + " is being written by " + holder +
                    ".\r\rNothing was written. Try again when that e-file run has ended.");
  }
  // The SSA file and the state wage files ("W2REPORT_<client>_<state>.TXT") share the folder.
  TTransmittalLock::RemoveStaleCopies(QFileInfo(FileName).absolutePath(), FileName,
                                      {QStringLiteral("W2REPORT*")});
}

void TMagW2Base::ReleaseLock() { lock_.reset(); }

void TMagW2Base::StartCopy() {
  out_ = std::make_unique<TFilingFile>(FileName, TTransmittalLock::NewCopyName(FileName));
  if (!out_->Begin()) {
    out_.reset();
    throw TMagError(QStringLiteral("Cannot create ") + FileName);
  }
}

bool TMagW2Base::Open() {
  if (FileName.isEmpty()) throw TMagError(QStringLiteral("No wage file name"));
  CloseFile();
  Appending = false;
  EmployerCount = 0;
  FileRWCount = 0;
  runEmployees_ = 0;
  employers_.clear();
  BlankRecord();
  TakeLock();
  try {
    if (OpenLocked()) return true;
  } catch (...) {
    CloseFile();
    throw;
  }
  CloseFile();
  return false;
}

bool TMagW2Base::OpenLocked() {
  QFile f(FileName);
  if (!StateCode.isEmpty() || !f.exists()) {
    if (ManageMode) throw TMagError(QStringLiteral("Cannot open ") + FileName);
    StartCopy();
    return true;
  }
  qint64 size = f.size();
  if (size == 0) {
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
      StartCopy();  // the old employers as they are; the old RF is replaced by what follows
      if (!out_->CopyFrom(FileName, size - efw2::kRecordLength)) {
        out_.reset();
        throw TMagError(QStringLiteral("Failed to write to ") + FileName);
      }
      Appending = true;
      return true;
    }
    if (choice.kind != ExistingChoice::Delete || choice.deletePosition <= 0) return false;
    DeleteEmployer(choice.deletePosition);
    size = QFileInfo(FileName).exists() ? QFileInfo(FileName).size() : 0;
    if (size == 0) return false;
  }
}

void TMagW2Base::ScanExisting(qint64 size) {
  const QString corrupt = FileName + QStringLiteral(" is corrupt");
  // Records of 514 bytes and the final RF of 512: any other size is no sound SSA file, and an
  // append to it would write a damaged one.
  if (size < efw2::kSmallestFile || (size - efw2::kRecordLength) % efw2::kBufferLength != 0)
    throw TMagError(corrupt);
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) throw TMagError(QStringLiteral("Cannot create ") + FileName);
  const qint64 records = (size - efw2::kRecordLength) / efw2::kBufferLength + 1;
  const int total = static_cast<int>(std::min<qint64>(records, std::numeric_limits<int>::max()));
  struct ScanProgress {
    const std::function<void(int, int)>& report;
    int total;
    ~ScanProgress() {
      if (report) report(total, total);
    }
  } progress{OnScanProgress, total};
  if (OnScanProgress) OnScanProgress(0, total);
  QByteArray current;
  int rsCount = 0;
  bool listed = true;
  auto list = [&](int employees) {
    TW2EmployerItem item;
    item.Name = QString::fromLatin1(current.mid(39, 50)).trimmed();
    item.Establishment = QString::fromLatin1(current.mid(26, 4));
    item.Year = QString::fromLatin1(current.mid(2, 4));
    item.Ein = QString::fromLatin1(current.mid(7, 9));
    item.Employees = employees;
    item.Jurisdiction = W2Jurisdiction(W2CharAt(current, 220));
    item.Kind = W2EmployerKind(W2CharAt(current, 219));
    if (!ManageMode && item.Ein == CurrentEmployerTin &&
        item.Establishment.trimmed() == CurrentEstablishment.trimmed()) {
      item.Name = QStringLiteral("==> ") + item.Name;
      item.AlreadyExists = true;
    }
    employers_.append(item);
    listed = true;
  };
  bool sawRf = false;
  for (qint64 n = 0; n < records; ++n) {
    const QByteArray rec = f.read(n + 1 < records ? efw2::kBufferLength : efw2::kRecordLength);
    if (rec.size() < efw2::kRecordLength) throw TMagError(corrupt);
    if (n == 0 && !rec.startsWith("RA")) throw TMagError(corrupt);
    if (n + 1 < records && !rec.endsWith("\r\n")) throw TMagError(corrupt);
    if (OnScanProgress && n + 1 < records) OnScanProgress(static_cast<int>(n + 1), total);
    if (rec.startsWith("RE")) {
      if (!listed && rsCount > 0) list(rsCount);
      ++EmployerCount;
      current = rec;
      listed = false;
      rsCount = 0;
    } else if (rec.startsWith("RS")) {
      ++rsCount;
    } else if (rec.startsWith("RT")) {
      if (!current.isEmpty() && !listed) list(W2CountAt(rec, 3, 7));
      rsCount = 0;
    } else if (rec.startsWith("RF")) {
      sawRf = n + 1 == records;
      FileRWCount = W2CountAt(rec, 8, 9);
      if (!listed && rsCount > 0) list(rsCount);
    }
  }
  if (!sawRf) throw TMagError(corrupt);
}

// --- deleting an employer ------------------------------------------------------------------

// Removes an employer block from an SSA file; shared by the wage and correction files.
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
  if (employers == 0 || employees == 0) return false;
  if (employers == 1) {
    QFile::remove(fileName);
    return false;
  }
  int seen = 0, at = -1;
  for (int i = 1; i < lines.size(); ++i)
    if (lines[i].startsWith(codes.employer) && ++seen == n) {
      at = i;
      break;
    }
  if (at < 0) return false;
  lines.removeAt(at);
  while (at < lines.size() && !lines[at].startsWith(codes.employer) &&
         !lines[at].startsWith(codes.final)) {
    if (lines[at].startsWith(codes.employee)) --employees;
    lines.removeAt(at);
  }
  QByteArray& last = lines.last();
  if (last.startsWith(codes.final) && last.size() >= codes.countAt + 9)
    std::memcpy(last.data() + codes.countAt, fire::ZeroFilled(employees, 9).constData(), 9);
  TFilingFile out(fileName, TTransmittalLock::NewCopyName(fileName));
  if (!out.Begin()) throw TMagError(QStringLiteral("Failed to write to ") + fileName);
  for (int i = 0; i < lines.size(); ++i) {
    out.Append(lines[i]);
    if (i + 1 < lines.size()) out.Append(QByteArrayLiteral("\r\n"));
  }
  if (!out.Commit()) throw TMagError(QStringLiteral("Failed to write to ") + fileName);
  return true;
}

void TMagW2Base::DeleteEmployer(int n) {
  if (n <= 0) return;
  const bool ownLock = !(lock_ && lock_->Held());
  if (ownLock) TakeLock();
  struct Release {
    TMagW2Base* self;
    bool own;
    ~Release() {
      if (own) self->ReleaseLock();
    }
  } release{this, ownLock};
  if (!efw2::RemoveEmployerBlock(FileName, n, {"RE", "RW", "RF", 7})) return;
  if (n - 1 < employers_.size()) employers_.removeAt(n - 1);
}
