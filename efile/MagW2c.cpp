// The SSA wage correction file writer: its records, counts and pair totals and the listing of
// an existing file's employers; the run around them is TSsaWriter's. See MagW2c.h.
#include "efile/MagW2c.h"

#include <QDir>

#include "efile/FireText.h"
#include "efile/MagW2Dialogs.h"

// Writes the wage correction file as fixed-column records, with amounts carried as pairs of
// previously reported and correct values. Builders fill the record, and the Write methods build
// it, write it and then add to the employer's totals. For each employer, WriteEmployer must come
// first because it clears those totals, and WriteEmployerTotals last because it reports them.
// ScanRecord goes the other way and lists the employers of an existing file from their records.
QString efw2c::CorrectionFileName() { return QStringLiteral("W2REPORT"); }

namespace {
QString W2cPadded(const QString& text, int width) { return text.left(width).leftJustified(width); }

QString W2cFlag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// An unknown letter, a blank included, gives an empty name, so the list shows nothing for it.
QString W2cKindName(char c) {
  switch (c) {
    case 'F': return QStringLiteral("Federal");
    case 'S': return QStringLiteral("State/Local");
    case 'T': return QStringLiteral("Tax Exempt");
    case 'Y': return QStringLiteral("State Exempt");
    default: return QString();
  }
}

// Positions of the "previously reported" field of each RCW pair (the correct one follows).
constexpr int kRcwPositions[efw2c::RcwCount] = {244, 266, 288, 310, 332, 354, 376, 420,
                                                442, 464, 486, 508, 530, 618, 640, 662,
                                                706, 728, 750, 772, 794, 816};
// The same for the RCT totals.
constexpr int kRctPositions[efw2c::RcwCount] = {11,  41,  71,  101, 131, 161, 191, 251,
                                                281, 311, 341, 371, 401, 521, 551, 581,
                                                641, 671, 701, 731, 761, 791};
// The RCO pairs after allocated tips and A+B, and their RCU totals.
struct W2cOptionalSlot {
  // amount indexes the Rco arrays, record is the pair's position in the RCO record and total its
  // position in the RCU record.
  int amount, record, total;
};
// A pair takes two fields of 11 columns in the RCO record and two of 15 in the RCU record, so
// positions step by 22 and 30. The builders and WriteOptional share this table, which keeps
// records and totals in step.
constexpr W2cOptionalSlot kRcoSlots[] = {
    {efw2c::RcoR, 57, 71},   {efw2c::RcoS, 79, 101},  {efw2c::RcoT, 101, 131},
    {efw2c::RcoM, 123, 161}, {efw2c::RcoN, 145, 191}, {efw2c::RcoZ, 167, 221},
    {efw2c::RcoCC, 189, 251}, {efw2c::RcoEE, 211, 281}};


const TSsaFileLayout& CorrectionFileLayout() {
  // Being static, the layout is built on the first call and lives until the program ends, so the
  // returned reference stays valid.
  static const TSsaFileLayout layout{efw2c::kRecordLength, efw2c::kSmallestFile, "RCA",
                                     {"RCE", "RCW", "RCF", 3}, "correction file"};
  return layout;
}
}  // namespace

TMagW2C::TMagW2C() : TSsaWriter(CorrectionFileLayout()) {}

void TMagW2C::SetFileName(const QString& folder) {
  // An empty folder leaves the earlier FileName in place.
  if (folder.isEmpty()) return;
  FileName = QDir(folder).absolutePath() + '/' + efw2c::CorrectionFileName();
}

// --- placing fields ------------------------------------------------------------------------

void TMagW2C::PutPair(int position, Currency prev, Currency correct, int width, bool differ) {
  // With differ set, a pair is written only when its values are unequal; without it, when either
  // is nonzero. An unchanged 100.00 is therefore left blank in the first case and written in the
  // second, while 100.00 corrected to zero is written in both.
  const bool write = differ ? prev != correct : (prev != Currency() || correct != Currency());
  if (!write) return;
  PutCents(position, prev, width);
  PutCents(position + width, correct, width);
}

// --- the builders --------------------------------------------------------------------------

void TMagW2C::BuildRCARecord() {
  BlankRecord();
  context_ = QStringLiteral("The submitter record");
  employeeContext_ = false;
  const TW2Submitter& s = Submitter;
  // Padding to nine first makes right(4) pick columns 6 to 9: "12345" gives four spaces, where the
  // bare text would give 2345. The telephone is padded to 15 for the same reason.
  const QString zip = W2cPadded(s.Zip, 9);
  const QString phone = W2cPadded(s.Telephone, 15);
  PutField(1, QStringLiteral("RCA"));
  PutField(4, s.Ein, 9);
  PutField(13, s.UserId, 8);
  PutField(21, s.VendorCode, 4);
  PutField(30, QStringLiteral("99"));
  PutField(32, s.Name, 57);
  PutField(89, s.LocationAddress, 22);
  PutField(111, s.DeliveryAddress, 22);
  PutField(133, s.City, 22);
  PutField(155, s.State, 2);
  PutField(157, zip, 5);
  PutField(162, zip.right(4));
  PutField(212, s.Contact, 27);
  PutField(239, phone, 10);
  PutField(254, phone.right(5));
  PutField(262, s.Email, 40);
  PutField(305, s.Fax, 10);
  PutField(316, s.PreparerCode, 1);
  PutField(317, W2cFlag(s.Resubmission));
  if (s.Resubmission) PutField(318, s.Wfid, 6);
}

void TMagW2C::BuildRCERecord() {
  BlankRecord();
  const TW2cEmployer& e = Employer;
  context_ = QStringLiteral("The employer record of ") + e.Name;
  employeeContext_ = false;
  const QString agent = e.AgentIndicator.trimmed();
  PutField(1, QStringLiteral("RCE"));
  PutField(4, e.TaxYear, 4);
  PutField(8, e.PrevEin, 9);
  PutField(17, e.Tin, 9);
  // Any other code leaves column 26 blank, and only code 1 brings the second EIN with it.
  if (agent == "1" || agent == "2" || agent == "3") PutField(26, agent);
  if (agent == "1") PutField(27, e.AgentForEin, 9);
  PutField(36, e.PrevEstablishment, 4);
  PutField(40, e.EstablishmentNumber, 4);
  PutField(44, e.Name, 57);
  PutField(101, e.Street2, 22);
  PutField(123, e.Street1, 22);
  const QString city = efw2::EmployerCity(e.City, e.Foreign, e.Street3);
  PutField(145, city, 22);
  // A domestic and a foreign address use separate columns. The group not chosen stays blank
  // because BlankRecord cleared the record first.
  if (!e.Foreign) {
    PutField(167, e.State, 2);
    PutField(169, e.Zip, 5);
    PutField(174, e.ZipExt, 4);
  } else {
    PutField(182, e.ForeignState, 23);
    PutField(205, e.PostalCode, 15);
    PutField(220, e.CountryCode, 2);
  }
  PutField(222, e.PrevEmploymentCode, 1);
  PutField(223, e.EmploymentCode, 1);
  // This flag is written as a pair only when it changed, unlike the codes around it, which are
  // placed as they stand.
  if (e.PrevThirdPartySickPay != e.ThirdPartySickPay) {
    PutField(224, W2cFlag(e.PrevThirdPartySickPay));
    PutField(225, W2cFlag(e.ThirdPartySickPay));
  }
  PutField(226, e.PrevKindOfEmployer, 1);
  PutField(227, e.KindOfEmployer, 1);
  PutField(228, W2cPadded(e.Contact, 27));
  PutField(255, W2cPadded(fire::DigitsOnly(e.Telephone), 15));
  PutField(270, e.PhoneExt, 5);
  PutField(275, W2cPadded(fire::DigitsOnly(e.Fax), 10));
  PutField(285, W2cPadded(e.Email, 40));
}

// location is where the address starts, and foreignState is where the block for foreign addresses
// starts. For the RCW record, at 122 and 204, the state goes to 188 and the zip to 190, or the
// foreign state to 204 and the postal code to 227.
void TMagW2C::PutAddress(int location, const TW2cEmployee& w, int foreignState, bool country) {
  PutField(location, w.LocationAddress, 22);
  PutField(location + 22, w.DeliveryAddress, 22);
  PutField(location + 44, w.City, 22);
  if (!w.Foreign) {
    PutField(location + 66, w.State, 2);
    PutField(location + 68, w.Zip, 5);
    PutField(location + 73, w.ZipExt, 4);
  } else {
    PutField(foreignState, w.ForeignState, 23);
    PutField(foreignState + 23, w.PostalCode, 15);
    if (country) PutField(foreignState + 38, w.CountryCode, 2);
  }
}

// The RCW and RCS records share this run of fields, moved by shift. The previous SSN stands at 4
// in the RCW record and, with a shift of 12, at 16 in the RCS record, which has no country code.
void TMagW2C::PutEmployee(int shift, bool country) {
  const TW2cEmployee& w = Employee;
  PutField(4 + shift, w.PrevSsn, 9);
  PutSsn(13 + shift, w.Ssn);
  PutField(22 + shift, w.PrevFirstName, 15);
  PutField(37 + shift, w.PrevMiddleName, 15);
  PutField(52 + shift, w.PrevLastName, 20);
  PutField(72 + shift, w.FirstName, 15);
  PutField(87 + shift, w.MiddleName, 15);
  PutField(102 + shift, w.LastName, 20);
  PutAddress(122 + shift, w, 204 + shift, country);
}

void TMagW2C::BuildRCWRecord() {
  BlankRecord();
  const TW2cEmployee& w = Employee;
  EmployeeContext(QStringLiteral("The W-2c of "), w.Label);
  PutField(1, QStringLiteral("RCW"));
  PutEmployee(0, true);
  for (int i = 0; i < efw2c::RcwCount; ++i)
    PutPair(kRcwPositions[i], w.PrevRcw[i], w.Rcw[i], 11, false);
  const struct {
    int position;
    bool prev, correct;
  } flags[] = {{1003, w.PrevStatutory, w.Statutory},
               {1005, w.PrevRetirementPlan, w.RetirementPlan},
               {1007, w.PrevThirdPartySickPay, w.ThirdPartySickPay}};
  // Flags are written only when they changed, while the amounts above are also written unchanged.
  // Each flag puts the old value in its column and the new one in the next.
  for (const auto& f : flags)
    if (f.prev != f.correct) {
      PutField(f.position, W2cFlag(f.prev));
      PutField(f.position + 1, W2cFlag(f.correct));
    }
}

void TMagW2C::BuildRCORecord() {
  BlankRecord();
  const TW2cEmployee& w = Employee;
  EmployeeContext(QStringLiteral("The W-2c of "), w.Label);
  using namespace efw2c;
  PutField(1, QStringLiteral("RCO"));
  PutPair(13, w.PrevRco[RcoAllTips], w.Rco[RcoAllTips], 11, true);
  // The two amounts share one pair and only their sums are compared. Moving 10.00 from one to the
  // other leaves both sums equal, and the pair stays blank.
  PutPair(35, w.PrevRco[RcoA] + w.PrevRco[RcoB], w.Rco[RcoA] + w.Rco[RcoB], 11, true);
  for (const W2cOptionalSlot& s : kRcoSlots)
    PutPair(s.record, w.PrevRco[s.amount], w.Rco[s.amount], 11, true);
}

void TMagW2C::BuildRCSRecord() {
  BlankRecord();
  const TW2cEmployee& w = Employee;
  const TW2cStateWage& s = StateWage;
  EmployeeContext(QStringLiteral("The W-2c of "), w.Label);
  PutField(1, QStringLiteral("RCS"));
  PutField(4, s.StateCode, 2);
  PutEmployee(12, false);
  PutField(396, s.StateCode, 2);
  // These amounts bypass PutPair, so zero or unchanged values are not left out.
  PutCents(398, s.PrevWages, 11);
  PutCents(409, s.Wages, 11);
  PutCents(420, s.PrevTax, 11);
  PutCents(431, s.Tax, 11);
  PutCents(464, s.PrevLocalWages, 11);
  PutCents(475, s.LocalWages, 11);
}

void TMagW2C::BuildRCTRecord() {
  BlankRecord();
  context_ = QStringLiteral("The employer total record");
  employeeContext_ = false;
  PutField(1, QStringLiteral("RCT"));
  PutNumber(4, EmployerRCWCount, 7);
  for (int i = 0; i < efw2c::RcwCount; ++i)
    PutPair(kRctPositions[i], PrevRcwTotals[i], RcwTotals[i], 15, false);
}

void TMagW2C::BuildRCURecord() {
  BlankRecord();
  context_ = QStringLiteral("The employer optional total record");
  employeeContext_ = false;
  using namespace efw2c;
  PutField(1, QStringLiteral("RCU"));
  PutNumber(4, EmployerRCOCount, 7);
  // The totals are passed without the differ test, though the RCO pairs use it. One employee
  // corrected from 10 to 20 and another from 20 to 10 give equal totals of 30, which must still be
  // reported.
  PutPair(11, PrevRcoTotals[RcoAllTips], RcoTotals[RcoAllTips], 15, false);
  PutPair(41, PrevRcoTotals[RcoA] + PrevRcoTotals[RcoB], RcoTotals[RcoA] + RcoTotals[RcoB], 15,
          false);
  for (const W2cOptionalSlot& s : kRcoSlots)
    PutPair(s.total, PrevRcoTotals[s.amount], RcoTotals[s.amount], 15, false);
}

void TMagW2C::BuildRCFRecord() {
  BlankRecord();
  context_ = QStringLiteral("The final record");
  employeeContext_ = false;
  PutField(1, QStringLiteral("RCF"));
  PutNumber(4, FileEmployees, 9);
}

// --- writing -------------------------------------------------------------------------------

void TMagW2C::WriteEmployer() {
  // Totals belong to one employer and start again here. FileEmployees, which the final record
  // reports, is left alone.
  EmployerRCWCount = 0;
  EmployerRCOCount = 0;
  PrevRcwTotals = {};
  RcwTotals = {};
  PrevRcoTotals = {};
  RcoTotals = {};
  BuildRCERecord();
  WriteRecord();
}

void TMagW2C::WriteEmployee() {
  BuildRCWRecord();
  WriteRecord();
  const TW2cEmployee& w = Employee;
  // Only the pairs the record carries are summed.
  for (int i = 0; i < efw2c::RcwCount; ++i)
    if (w.PrevRcw[i] != Currency() || w.Rcw[i] != Currency()) {
      PrevRcwTotals[i] += w.PrevRcw[i];
      RcwTotals[i] += w.Rcw[i];
    }
  ++EmployerRCWCount;
  CountEmployee();
}

void TMagW2C::WriteOptional() {
  BuildRCORecord();
  WriteRecord();
  const TW2cEmployee& w = Employee;
  using namespace efw2c;
  // Takes the amounts that share one pair and sums them only if the record carries that pair. The
  // test must match PutPair with differ set, or the RCU totals would not agree with the RCO
  // records.
  const auto add = [this, &w](std::initializer_list<int> amounts) {
    Currency prev, correct;
    for (int a : amounts) {
      prev += w.PrevRco[a];
      correct += w.Rco[a];
    }
    if (prev == correct) return;  // the pair was left blank
    for (int a : amounts) {
      PrevRcoTotals[a] += w.PrevRco[a];
      RcoTotals[a] += w.Rco[a];
    }
  };
  add({RcoAllTips});
  add({RcoA, RcoB});
  for (const W2cOptionalSlot& s : kRcoSlots) add({s.amount});
  // The record was written even if all its pairs were blank, so it counts regardless.
  ++EmployerRCOCount;
}

void TMagW2C::WriteStateWage() {
  BuildRCSRecord();
  WriteRecord();
}

void TMagW2C::WriteEmployerTotals() {
  BuildRCTRecord();
  WriteRecord();
  // An employer without RCO records gets no RCU record.
  if (EmployerRCOCount > 0) {
    BuildRCURecord();
    WriteRecord();
  }
}

// --- listing the employers of an existing file -------------------------------------------

// An employer is listed at its RCT record, with the RCT's count.
void TMagW2C::ScanRecord(const QByteArray& rec) {
  if (rec.startsWith("RCE")) {
    // Holds the employer until its RCT record arrives. Another RCE before that replaces it, and
    // the earlier employer is not listed.
    scanEmployer_ = rec;
  } else if (rec.startsWith("RCT") && !scanEmployer_.isEmpty()) {
    const QByteArray& e = scanEmployer_;
    TW2EmployerItem item;
    // mid counts from 0, so 43 is position 44 of BuildRCERecord. The list takes 50 of the 57 name
    // columns.
    item.Name = QString::fromLatin1(e.mid(43, 50)).trimmed();
    item.Establishment = QString::fromLatin1(e.mid(39, 4));
    item.Year = QString::fromLatin1(e.mid(3, 4));
    item.Ein = QString::fromLatin1(e.mid(16, 9));
    // CountAt and CharAt are given positions counted from 1, the same numbers the builders use.
    item.Employees = CountAt(rec, 4, 7);
    item.Jurisdiction = efw2::EmploymentCodeName(CharAt(e, 223));
    item.Kind = W2cKindName(CharAt(e, 227));
    ListEmployer(item);
    // Cleared only after the item is filled, as e refers to this same array. It also keeps a
    // second RCT from listing the employer twice.
    scanEmployer_.clear();
  }
}

// --- the existing-file dialog --------------------------------------------------------------

TMagW2C::ExistingHandler W2cExistingFileHandler() {
  // The sixth column shows the employment code's name here, hence its own caption and widths.
  return SsaExistingFileHandler(QStringLiteral("Type"), 95, 99);
}
