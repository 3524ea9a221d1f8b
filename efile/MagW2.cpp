// The SSA wage file writer: its records, counts and totals and the listing of an existing
// file's employers; the run around them is TSsaWriter's. See MagW2.h; the state rules are in
// MagW2States.cpp.
#include "efile/MagW2.h"

#include <QDir>

#include "efile/FireText.h"

namespace efw2 {

// Builds the fixed-position records of a wage file from the caller's submitter, employer, employee
// and state wage inputs, and reads an existing file's records back to list its employers. A write
// step calls a virtual builder, which fills the blanked record buffer by positions counted from 1,
// and then WriteRecord. WriteEmployer zeroes the per-employer counts and totals, WriteEmployee and
// WriteOptional add to them, and WriteEmployerTotals writes them out, so each employer's calls
// must come in that order. The scan relies on the builders' positions: a field moved in one must
// move in the other.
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
  // Alabama's records run on without separators, so this test must come before the one on `last`.
  if (state == QLatin1String("AL")) return false;
  if (!last) return true;
  // Only these states end the RF record too. The SSA file, whose state is empty, is not among
  // them: three records take 514 + 514 + 512 = 1540 bytes.
  static const QStringList withEnd = {"AR", "CO", "CT", "DE", "IN", "NJ"};
  return withEnd.contains(state);
}

}  // namespace efw2

namespace {
QString W2Padded(const QString& text, int width) { return text.left(width).leftJustified(width); }

// Takes the character at position 220 of an RE record, the tax code placed by BuildRERecord. That
// builder leaves the position blank for the code "?", so such an employer is listed as "Domestic".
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

}  // namespace

namespace {
const TSsaFileLayout& WageFileLayout() {
  static const TSsaFileLayout layout{efw2::kRecordLength, efw2::kSmallestFile, "RA",
                                     {"RE", "RW", "RF", 7}, "wage file"};
  return layout;
}
}  // namespace

TMagW2Base::TMagW2Base() : TSsaWriter(WageFileLayout()) {}

void TMagW2Base::SetFileName(const QString& folder, const QString& clientId) {
  // Without a folder nothing changes: FileName and StateCode both keep their earlier values.
  if (folder.isEmpty()) return;
  // Accepts only a non-empty run of letters, digits, hyphens and underscores. Dots and path
  // separators are refused, so neither part can lead the name out of the folder.
  const auto safe = [](const QString& s) {
    for (QChar c : s)
      if (!c.isLetterOrNumber() && c != '-' && c != '_') return false;
    return !s.isEmpty();
  };
  // The trimmed, upper-case code is stored back because the line-end rule and RewriteFirstEmployer
  // compare it exactly: " md " becomes "MD".
  StateCode = StateCode.trimmed().toUpper();
  // The client id is checked only for a state file, since the SSA name "W2REPORT" does not contain
  // it.
  if (!StateCode.isEmpty() && (!safe(StateCode) || !safe(clientId)))
    throw TMagError(QStringLiteral("Invalid state file name"));
  FileName = QDir(folder).absolutePath() + '/' + efw2::WageFileName(clientId, StateCode);
}

bool TMagW2Base::HasLineEnd(const QByteArray& record) const {
  return efw2::HasLineEnd(StateCode, record.startsWith("RF"));
}

// --- the builders --------------------------------------------------------------------------

void TMagW2Base::BuildRARecord() {
  BlankRecord();
  // The context is set before the first field is placed, so that an error raised while placing one
  // names this record and not the one built before.
  context_ = QStringLiteral("The submitter record");
  employeeContext_ = false;
  const TW2Submitter& s = Submitter;
  // Padding to 9 makes the last four characters the ZIP extension. "12345" gives four blanks at
  // 168; unpadded, right(4) would put "2345" there. The telephone works alike: ten characters for
  // the number, the last five for the extension.
  const QString zip = W2Padded(s.Zip, 9);
  const QString phone = W2Padded(s.Telephone, 15);
  PutField(1, QStringLiteral("RA"));
  PutField(3, s.Ein, 9);
  PutField(12, s.UserId, 8);
  PutField(20, s.VendorCode, 4);
  PutField(29, s.Resubmission ? QStringLiteral("1") : QStringLiteral("0"));
  if (s.Resubmission) PutField(30, s.Wfid, 6);
  PutField(36, QStringLiteral("99"));
  // Both blocks hold the same submitter data, 179 positions apart: the name goes to 38 and 217,
  // the ZIP extension to 168 and 347.
  for (int base : {0, 179}) {  // the company block, then the submitter block
    PutField(38 + base, s.Name, 57);
    PutField(95 + base, s.LocationAddress, 22);
    PutField(117 + base, s.DeliveryAddress, 22);
    PutField(139 + base, s.City, 22);
    PutField(161 + base, s.State, 2);
    PutField(163 + base, zip, 5);
    PutField(168 + base, zip.right(4));
  }
  PutField(396, s.Contact, 27);
  PutField(423, phone, 10);
  PutField(438, phone.right(5));
  PutField(446, s.Email, 40);
  PutField(489, s.Fax, 10);
  PutField(500, s.PreparerCode, 1);
}

void TMagW2Base::BuildRERecord() {
  BlankRecord();
  const TW2Employer& e = Employer;
  context_ = QStringLiteral("The employer record of ") + e.Name;
  employeeContext_ = false;
  const QString agent = e.AgentIndicator.trimmed();
  const bool isAgent = agent == "1" || agent == "2" || agent == "3";
  const QString taxCode = e.TaxCode.left(1);
  PutField(1, QStringLiteral("RE"));
  PutField(3, e.TaxYear, 4);
  if (isAgent) PutField(7, agent);
  // For an agent (indicator 1, 2 or 3) the agent's own EIN takes the place of the employer's. Only
  // indicator 1 also names, at 17, the EIN the agent acts for.
  PutField(8, (isAgent ? e.AgentEin : e.Tin).left(9));
  if (agent == "1") PutField(17, e.AgentForEin, 9);
  PutField(26, e.TerminatingBusiness ? QStringLiteral("1") : QStringLiteral("0"));
  PutField(27, e.EstablishmentNumber, 4);
  PutField(31, e.OtherEin, 9);
  PutField(40, e.Name, 57);
  // Street2 comes before Street1 on purpose: the first address field is the location address and
  // the second the delivery address, as in the RA record and PutEmployee.
  PutField(97, e.Street2, 22);
  PutField(119, e.Street1, 22);
  // Street3 has no field of its own in this record; it reaches the file only through what
  // EmployerCity makes of it.
  const QString city = efw2::EmployerCity(e.City, e.Foreign, e.Street3);
  PutField(141, city, 22);
  // Domestic and foreign addresses use separate positions, and the set not used stays blank.
  if (!e.Foreign) {
    PutField(163, e.State, 2);
    PutField(165, e.Zip, 5);
    PutField(170, e.ZipExt, 4);
  }
  if (taxCode != "P") PutField(174, e.KindOfEmployer, 1);
  if (e.Foreign) {
    PutField(179, e.ForeignState, 23);
    PutField(202, e.PostalCode, 15);
    PutField(217, e.CountryCode, 2);
  }
  PutField(219, e.EmploymentCode, 1);
  if (taxCode != "?") PutField(220, taxCode);
  PutField(221, e.ThirdPartySickPay ? QStringLiteral("1") : QStringLiteral("0"));
  PutField(222, W2Padded(e.Contact, 27));
  // The digits are taken before padding, so punctuation cannot push the number out of place:
  // "(555) 123-4567" becomes ten digits and five blanks.
  PutField(249, W2Padded(fire::DigitsOnly(e.Telephone), 15));
  PutField(269, W2Padded(fire::DigitsOnly(e.Fax), 10));
  PutField(279, W2Padded(e.Email, 40));
}

// With a shift of 0 the fields run from 3 to 187, just before the RW amounts at 188. With 7 they
// run from 10 to 194, which leaves 3 to 9 for the RS record's state code and taxing entity and
// ends just before its optional code at 195.
void TMagW2Base::PutEmployee(int shift) {
  const TW2Employee& w = Employee;
  PutSsn(3 + shift, w.Ssn);
  PutField(12 + shift, w.FirstName, 15);
  PutField(27 + shift, w.MiddleName, 15);
  PutField(42 + shift, w.LastName, 20);
  PutField(62 + shift, w.Suffix, 4);
  PutField(66 + shift, w.LocationAddress, 22);
  PutField(88 + shift, w.DeliveryAddress, 22);
  PutField(110 + shift, w.City, 22);
  if (!w.Foreign) {
    PutField(132 + shift, w.State, 2);
    PutField(134 + shift, w.Zip, 5);
    PutField(139 + shift, w.ZipExt, 4);
  } else {
    PutField(148 + shift, w.ForeignState, 23);
    PutField(171 + shift, w.PostalCode, 15);
    PutField(186 + shift, w.CountryCode, 2);
  }
}

void TMagW2Base::BuildRWRecord() {
  BlankRecord();
  const TW2Employee& w = Employee;
  EmployeeContext(QStringLiteral("The W-2 of "), w.Label);
  PutField(1, QStringLiteral("RW"));
  PutEmployee(0);
  using namespace efw2;
  // Indexed by the Rw enum, so the two orders must stay in step. The positions are not evenly
  // spaced: RwSSTips is at 254 and RwDepCare at 276, and the 11 positions from 265 stay blank, as
  // do those from 342 and 397.
  static constexpr int kPositions[RwCount] = {188, 199, 210, 221, 232, 243, 254, 276,
                                              287, 298, 309, 320, 331, 353, 364, 375,
                                              386, 408, 419, 430, 441, 452, 463};
  for (int i = 0; i < RwCount; ++i) PutCents(kPositions[i], w.Rw[i], 11);
  PutField(486, w.Statutory ? QStringLiteral("1") : QStringLiteral("0"));
  PutField(488, w.RetirementPlan ? QStringLiteral("1") : QStringLiteral("0"));
  PutField(489, w.ThirdPartySickPay ? QStringLiteral("1") : QStringLiteral("0"));
}

// The record carries no SSN or name, so only its place after the employee's RW record tells whose
// amounts these are.
void TMagW2Base::BuildRORecord() {
  BlankRecord();
  const TW2Employee& w = Employee;
  EmployeeContext(QStringLiteral("The W-2 of "), w.Label);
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
  EmployeeContext(QStringLiteral("The W-2 of "), w.Label);
  PutField(1, QStringLiteral("RS"));
  PutField(3, s.StateCode, 2);
  PutField(5, s.TaxingEntity, 5);
  PutEmployee(7);
  PutField(195, s.OptionalCode, 2);
  PutField(197, s.ReportingPeriod, 6);
  PutCents(203, s.UiTotalWages, 11);
  PutCents(214, s.UiTaxableWages, 11);
  // This is the numeric code of the wage row, not the writer's two-letter StateCode. For "41" an
  // account "1234567-8" is placed as "12345678"; StateAccountNumber below still keeps it as
  // entered.
  const QString account = s.StateCode == "41" ? fire::DigitsOnly(s.AccountNumber) : s.AccountNumber;
  PutField(248, account, 20);
  PutField(274, s.StateCode, 2);
  PutCents(276, s.Wages, 11);
  PutCents(287, s.Tax, 11);
  PutField(298, s.Locality, 10);
  PutField(308, s.LocalType, 1);
  PutCents(309, s.LocalWages, 11);
  PutCents(320, s.LocalTax, 11);
  StateAccountNumber = s.AccountNumber;
}

void TMagW2Base::BuildRTRecord() {
  BlankRecord();
  context_ = QStringLiteral("The employer total record");
  employeeContext_ = false;
  using namespace efw2;
  PutField(1, QStringLiteral("RT"));
  PutNumber(3, EmployerRWCount, 7);
  struct Slot {
    int position;
    int amount;
  };
  // Each total is paired with its amount by name because the RT order differs from the Rw enum:
  // RwDD, last in the enum, stands at 295 before RwC at 310. Totals are 15 wide where the RW
  // amounts are 11.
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
  employeeContext_ = false;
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
  employeeContext_ = false;
  PutField(1, QStringLiteral("RV"));
}

void TMagW2Base::BuildRFRecord() {
  BlankRecord();
  context_ = QStringLiteral("The final record");
  employeeContext_ = false;
  PutField(1, QStringLiteral("RF"));
  PutNumber(8, FileEmployees, 9);
}

void TMagW2Base::ClearRecord() { BlankRecord(); }

// --- writing -------------------------------------------------------------------------------

void TMagW2Base::WriteEmployer() {
  // Must run before the employer's first employee; otherwise the previous employer's counts and
  // totals would carry over into this one's RT and RU records.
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
  // Counted and summed only after WriteRecord returns, so a record that throws never enters the
  // totals.
  ++EmployerRWCount;
  for (int i = 0; i < efw2::RwCount; ++i) RwTotals[i] += Employee.Rw[i];
  CountEmployee();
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
  // The base builder places only the record identifier, and such an empty RV is dropped. An
  // override that fills in any further field gets its record written.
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
  // An employer without RO records gets no RU record.
  if (EmployerROCount > 0) WriteOptionalTotals();
  WriteStateTotal();
}

void TMagW2Base::RewriteFirstEmployer() {
  ClearRecord();
  BlankRecord();  // the cleared record is never written
  if (StateCode != "MD" && StateCode != "PA") return;
  BuildRERecord();
  // The first RE starts right after the RA record and its line end, at byte 514. That offset holds
  // because both of these states end the RA record with a carriage return and line feed.
  PatchCopy(efw2::kBufferLength, RecordBytes());
  BlankRecord();
}

// --- listing the employers of an existing file -------------------------------------------

void TMagW2Base::BeginScan() {
  scanEmployer_.clear();
  scanStateRecords_ = 0;
  // Starts as listed, so an RF that comes before any RE lists nothing.
  scanListed_ = true;
}

void TMagW2Base::ListScanned(int employees) {
  const QByteArray& e = scanEmployer_;
  TW2EmployerItem item;
  // mid counts from 0, so 39 is position 40, where the RE builder puts the name; only the first 50
  // of its 57 characters are shown.
  item.Name = QString::fromLatin1(e.mid(39, 50)).trimmed();
  item.Establishment = QString::fromLatin1(e.mid(26, 4));
  item.Year = QString::fromLatin1(e.mid(2, 4));
  item.Ein = QString::fromLatin1(e.mid(7, 9));
  item.Employees = employees;
  item.Jurisdiction = W2Jurisdiction(CharAt(e, 220));
  item.Kind = efw2::EmploymentCodeName(CharAt(e, 219));
  ListEmployer(item);
  scanListed_ = true;
}

// An employer is listed at its RT record with the RT's count; one without an RT (a state
// file's layout) with the count of its RS records, at the next RE or the RF.
void TMagW2Base::ScanRecord(const QByteArray& rec) {
  if (rec.startsWith("RE")) {
    // RE, RS, RS, RE lists the first employer with 2. The count is of RS records, so an employee
    // with two state rows counts twice, and an employer with neither RT nor RS is not listed.
    if (!scanListed_ && scanStateRecords_ > 0) ListScanned(scanStateRecords_);
    scanEmployer_ = rec;
    scanListed_ = false;
    scanStateRecords_ = 0;
  } else if (rec.startsWith("RS")) {
    ++scanStateRecords_;
  } else if (rec.startsWith("RT")) {
    // Listing here sets scanListed_, which keeps the next RE or the RF from listing the same
    // employer again by its RS count.
    if (!scanEmployer_.isEmpty() && !scanListed_) ListScanned(CountAt(rec, 3, 7));
    scanStateRecords_ = 0;
  } else if (rec.startsWith("RF")) {
    if (!scanListed_ && scanStateRecords_ > 0) ListScanned(scanStateRecords_);
  }
}
