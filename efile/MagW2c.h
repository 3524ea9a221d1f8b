// TMagW2C: the writer of the SSA wage correction file "W2REPORT" (EFW2C, 1024-position records
// RCA, RCE, RCW, RCO, RCS, RCT, RCU, RCF). Most amounts are pairs: the value reported before and
// the correct value. The caller sets the input values (submitter, employer, employee, state
// wage) and calls the write steps in order; the writer builds each record, writes it at once,
// and keeps the employer and file counts and the totals of the pairs it wrote.
//
// Record rules: an RCW or RCT pair is written only when one of its two values is not zero, an
// RCO pair only when the two differ, an RCU pair when one of its totals is not zero; an
// indicator pair (RCE 224-225, RCW 1003-1008) only when previous and correct differ. Every
// record but RCF ends with a carriage return, line feed.
//
// The run is TSsaWriter's (SsaWriter.h), shared with the wage file.
// The file on disk is never changed piecemeal: records go into a private new copy beside it
// (TFilingFile) while the run holds the file's lock (TransmittalLock.h); an append copies the
// old employers block by block and the RCA record is rewritten in place at the end; only
// FinishReport renames the copy over the file. A run that fails leaves the file as it was.
// Errors are thrown as TMagError. Every text placed is upper-cased and folded to printable
// ASCII; a character with no ASCII form stops the run naming the record that held it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "efile/MagW2.h"

namespace efw2c {
constexpr int kRecordLength = 1024;
constexpr int kBufferLength = 1026;  // the record and its carriage return, line feed
// The smallest existing correction file the writer accepts: anything shorter is damaged.
constexpr qint64 kSmallestFile = 5120;

// The amount pairs of the RCW record, in record order.
enum Rcw {
  RcwWages, RcwFederal, RcwSSWages, RcwSSTax, RcwMDWages, RcwMDTax, RcwSSTips, RcwDepCare,
  RcwD, RcwE, RcwF, RcwG, RcwH, RcwW, RcwNonqual, RcwQ, RcwC, RcwV, RcwY, RcwAA, RcwBB, RcwDD,
  RcwCount
};
// The amounts of the RCO record (A and B are summed into one pair).
enum Rco { RcoAllTips, RcoA, RcoB, RcoR, RcoS, RcoT, RcoM, RcoN, RcoZ, RcoCC, RcoEE, RcoCount };

// The file's name in a folder ("W2REPORT").
QString CorrectionFileName();
}  // namespace efw2c

struct TW2cEmployer {
  QString TaxYear, PrevEin, Tin, AgentIndicator, AgentForEin, PrevEstablishment,
      EstablishmentNumber, Name, Street1, Street2, Street3, City, State, Zip, ZipExt;
  bool Foreign = false;
  QString ForeignState, PostalCode, CountryCode;
  QString PrevEmploymentCode, EmploymentCode, PrevKindOfEmployer, KindOfEmployer;
  bool PrevThirdPartySickPay = false, ThirdPartySickPay = false;
  QString Contact, Telephone, PhoneExt, Fax, Email;
};

struct TW2cEmployee {
  QString Label;  // names the employee in an error ("ID # 4 SMITH, JOHN")
  QString PrevSsn, Ssn, PrevFirstName, PrevMiddleName, PrevLastName, FirstName, MiddleName,
      LastName, LocationAddress, DeliveryAddress, City, State, Zip, ZipExt;
  bool Foreign = false;
  QString ForeignState, PostalCode, CountryCode;
  std::array<Currency, efw2c::RcwCount> PrevRcw{}, Rcw{};
  std::array<Currency, efw2c::RcoCount> PrevRco{}, Rco{};
  bool PrevStatutory = false, Statutory = false, PrevRetirementPlan = false,
       RetirementPlan = false, PrevThirdPartySickPay = false, ThirdPartySickPay = false;
};

struct TW2cStateWage {
  QString StateCode;  // FIPS code of the state reported before
  Currency PrevWages, Wages, PrevTax, Tax, PrevLocalWages, LocalWages;
};

class TMagW2C : public TSsaWriter {
 public:
  TMagW2C();

  // FileName := folder + "W2REPORT".
  void SetFileName(const QString& folder);

  void WriteEmployer();   // clears the employer totals
  void WriteEmployee();
  void WriteOptional();
  void WriteStateWage();
  void WriteEmployerTotals() override;  // RCT, and RCU when the employer has RCO records

  // Builders (public for the tests).
  void BuildRCARecord();
  void BuildRCERecord();
  void BuildRCWRecord();
  void BuildRCORecord();
  void BuildRCSRecord();
  void BuildRCTRecord();
  void BuildRCURecord();
  void BuildRCFRecord();

  // Inputs
  TW2cEmployer Employer;
  TW2cEmployee Employee;
  TW2cStateWage StateWage;

  int EmployerRCWCount = 0, EmployerRCOCount = 0;
  std::array<Currency, efw2c::RcwCount> PrevRcwTotals{}, RcwTotals{};
  std::array<Currency, efw2c::RcoCount> PrevRcoTotals{}, RcoTotals{};

 protected:
  void BuildSubmitterRecord() override { BuildRCARecord(); }
  void BuildFinalRecord() override { BuildRCFRecord(); }
  void BeginScan() override { scanEmployer_.clear(); }
  void ScanRecord(const QByteArray& record) override;

 private:
  void PutPair(int position, Currency prev, Currency correct, int width, bool differ);
  void PutAddress(int location, const TW2cEmployee& w, int foreignState, bool country);
  // The employee's SSNs, names and address at the RCW record's positions, `shift` on (RCS:
  // 12); the country code only where `country`.
  void PutEmployee(int shift, bool country);

  QByteArray scanEmployer_;  // the employer record the scan is in
};

// The existing-file dialog of a correction file (TfrmAppend with the employer columns).
TMagW2C::ExistingHandler W2cExistingFileHandler();
