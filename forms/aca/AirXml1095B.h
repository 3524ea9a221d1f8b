// TXML1095B: the 1094-B/1095-B transmittal of the IRS AIR system (the transmitter upstream
// message of Forms 1094-B and 1095-B), streamed to the file in the order of the IRS schema,
// which puts the jurat signature after the last Form 1095-B. The e-file run fills the records.
//
// What it must never do: write a covered individual past the IRS limit, or a sponsor the return's
// origin of policy does not call for.
#pragma once

#include <QDate>
#include <QVector>

#include "forms/aca/AirXmlWriter.h"

namespace aca {

// The filer-level data of Form 1094-B (the filer is also the issuer of every 1095-B).
struct T1094BData {
  QString TaxYear;
  TAirParty Filer;          // Telephone: the ACA contact's
  QString IssuerTelephone;  // the telephone for questions
  int AttachedCount = 0;
  bool Sign = false;
  QString JuratPIN, JuratTitle;
  QDate SignatureDate;
  // The employer sponsor of the client (written for origins "A" and "B").
  QString SponsorName1, SponsorName2, SponsorEIN;
  TMailingAddressGrp SponsorAddress;
};

// One Form 1095-B.
struct T1095BData {
  bool Corrected = false;
  QString CorrectedRecordId;
  QString FirstName, MiddleInitial, LastName, Suffix, NameControl, TIN, BirthDate;
  TMailingAddressGrp Address;
  QString OriginOfPolicy, SHOPId;
  // The responsible individual as covered (written first when Covered is true).
  bool ResponsibleCovered = false;
  TCoveredIndividual Responsible;
  QVector<TCoveredIndividual> Covered;
};

class TXML1095B : public TAirXmlWriter {
 public:
  TXML1095B(const QString& folder, const QString& clientId, const QString& taxYear,
            const QDateTime& now = QDateTime::currentDateTime())
      : TAirXmlWriter(folder, QStringLiteral("1095-B"), clientId, taxYear, now) {}

  void NewTransmittal();
  void Add1094B(const T1094BData& d);
  int AddReturn(const T1095BData& r, const T1094BData& filer);
  // The jurat signature, after the last return.
  void AddSignature(const T1094BData& d);

 private:
  int records_ = 0;
};

}  // namespace aca
