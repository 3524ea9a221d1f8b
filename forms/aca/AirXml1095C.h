// TXML1095C: the 1094-C/1095-C transmittal of the IRS AIR system (the transmitter upstream
// message of Forms 1094-C and 1095-C, AIR namespaces 7.0), streamed to the file element by
// element in the order the IRS schema sets. It reads nothing itself: the e-file run fills the
// records below from the client, the 1094-C options and the returns.
//
// What it must never do: write an element out of the schema's order, or drop a covered
// individual without saying so.
#pragma once

#include <QDate>
#include <QVector>
#include <array>

#include "forms/aca/AirXmlWriter.h"

namespace aca {

// The employer-level data of Form 1094-C.
struct T1094CData {
  QString TaxYear;
  bool Corrected = false;
  // For a corrected 1094-C: the earlier transmission's receipt id + "|1" and its employer.
  QString CorrectedSubmissionId, CorrectedName1, CorrectedName2, CorrectedEIN;
  TAirParty Employer;
  bool DGE = false;
  TAirParty Govt;  // the designated government entity
  int AttachedCount = 0;
  bool ATran = false;
  int TotalALE = 0;
  bool MGroup = false, QOM = false, QOMT = false, S4980 = false, OM98 = false;
  bool Sign = false;
  QString JuratPIN, JuratTitle;
  QDate SignatureDate;
  // Slot 0 all 12 months, 1-12 the months; marks "0"/"1", counts as text.
  std::array<T1094CMonthlyInformation, kMonthSlots> Monthly;
  std::array<TALEMember, 30> Members;  // the other ALE group members (9-digit EINs)
};

// One Form 1095-C.
struct T1095CData {
  bool Corrected = false;
  QString CorrectedRecordId;
  QString FirstName, MiddleInitial, LastName, Suffix, NameControl, SSN;
  TMailingAddressGrp Address;
  QString ALEPhone, PlanStart;
  TOfferAndCoverageArray Offer;
  bool SelfInsured = false;
  QVector<TCoveredIndividual> Covered;
};

class TXML1095C : public TAirXmlWriter {
 public:
  TXML1095C(const QString& folder, const QString& clientId, const QString& taxYear,
            const QDateTime& now = QDateTime::currentDateTime())
      : TAirXmlWriter(folder, QStringLiteral("1095-C"), clientId, taxYear, now) {}

  // The declaration, the root and the opening of Form1094CUpstreamDetail.
  void NewTransmittal();
  // Every element of the 1094-C up to the first 1095-C.
  void Add1094C(const T1094CData& d);
  // One Form1095CUpstreamDetail; the record number given.
  int AddReturn(const T1095CData& r, const QString& taxYear);

  // The period group of one period (0: all 12 months) when it has anything to say.
  void AddALEMonthInfo(int period, const T1094CMonthlyInformation& all,
                       const T1094CMonthlyInformation& month, bool aggregatedMember);
  void AddMonthlyOfferCodes(const TOfferAndCoverageArray& offer);

 private:
  int records_ = 0;
};

// "00" gives "0", "10" "1", "01" "2", "11" "3" (offered yes / offered no marks).
QString MECOfferCode(const QString& yes, const QString& no);
// The trimmed count, "0" when empty.
QString CountOrZero(const QString& count);

}  // namespace aca
