// TMagW2Base / TMagW2: the writer of the SSA wage file "W2REPORT" (EFW2, 512-position records RA,
// RE, RW, RO, RS, RT, RU, RV, RF) and of the state wage files "W2REPORT_<client>_<state>.TXT".
// The caller sets the input values (submitter, employer, employee, state wage) and calls the
// write steps in order; the writer builds each record through ten virtual builders, keeps the
// employer and file counts and totals, and writes each record with the line end its file asks
// for. TMagW2 overrides every builder with the rules of the state of a state file (StateCode);
// with StateCode empty it writes the SSA file exactly as the base does.
//
// The run is TSsaWriter's (SsaWriter.h), shared with the correction file.
// The file on disk is never changed piecemeal: records go into a private new copy beside it
// (TFilingFile) while the run holds the file's lock (TransmittalLock.h); an append copies the
// old employers block by block, the RA record (and a state's first RE) is patched in place at
// the end, and only FinishReport renames the copy over the file. A run that fails or is
// cancelled leaves the file as it was. Errors are thrown as TMagError.
// Every text placed is upper-cased and folded to printable ASCII (FireText); a character with no
// ASCII form stops the run naming the record (and the employee) that held it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "efile/SsaWriter.h"

namespace efw2 {
constexpr int kRecordLength = 512;
constexpr int kBufferLength = 514;  // the record and its carriage return, line feed
// The smallest existing SSA file the writer accepts: anything shorter is damaged.
constexpr qint64 kSmallestFile = 2560;

// The 23 employee amounts of the RW record, in record order.
enum Rw {
  RwWages, RwFederal, RwSSWages, RwSSTax, RwMDWages, RwMDTax, RwSSTips, RwDepCare,
  RwD, RwE, RwF, RwG, RwH, RwNonqual457, RwW, RwNonqualNot457, RwQ, RwC, RwV, RwY, RwAA, RwBB,
  RwDD, RwCount
};
// The 18 optional amounts of the RO record, in record order (A and B are summed at 23-33).
enum Ro {
  RoAllTips, RoA, RoB, RoR, RoS, RoT, RoM, RoN, RoZ, RoEE, RoPRWages, RoPRCommissions,
  RoPRAllowances, RoPRTips, RoPRTax, RoPRRetirement, RoTerritoryWages, RoTerritoryTax, RoCount
};

// The state file name of a state ("W2REPORT_<client>_<state>.TXT"), or "W2REPORT" when empty.
QString WageFileName(const QString& clientId, const QString& state);
// The 35 states with a state wage file of their own.
const QStringList& StateFileStates();
// Whether a state's file ends every record, its last too, with a carriage return, line feed
// (`last`: the RF record).
bool HasLineEnd(const QString& state, bool last);

}  // namespace efw2

struct TW2Employer {
  QString TaxYear, Tin, AgentIndicator, AgentEin, AgentForEin;
  bool TerminatingBusiness = false;
  QString EstablishmentNumber, OtherEin, Name, Street1, Street2, Street3, City, State, Zip, ZipExt;
  bool Foreign = false;
  QString ForeignState, PostalCode, CountryCode;
  QString KindOfEmployer, EmploymentCode, TaxCode;
  bool ThirdPartySickPay = false;
  QString Contact, Telephone, Fax, Email;
  Currency ThirdPartySickPayWithheld;
};

struct TW2Employee {
  QString Label;  // names the employee in an error ("ID # 4 SMITH, JOHN")
  QString Ssn, FirstName, MiddleName, LastName, Suffix, LocationAddress, DeliveryAddress, City,
      State, Zip, ZipExt;
  bool Foreign = false;
  QString ForeignState, PostalCode, CountryCode;
  QString StateFips;       // the numeric code of the employee's own state
  QStringList Box14Lines;  // the four box 14 lines
  bool Statutory = false, RetirementPlan = false, ThirdPartySickPay = false;
  std::array<Currency, efw2::RwCount> Rw{};
  std::array<Currency, efw2::RoCount> Ro{};
  // New Jersey's family leave insurance private plan and the tax of the row's "99" state.
  QString FliPlanNumber;
  Currency FliAmount;
};

struct TW2StateWage {
  QString StateCode;  // FIPS code
  QString TaxingEntity, OptionalCode = QStringLiteral("00"), ReportingPeriod, AccountNumber;
  Currency UiTotalWages, UiTaxableWages, Wages, Tax;
  QString Locality, LocalType;
  Currency LocalWages, LocalTax;
};

// The Maryland MW508 and Idaho reconciliation figures the state total record needs.
struct TMW508Figures {
  QString TaxYear, Fein, AccountNumber;
  int FormCount = 0;
  Currency GrossPayroll, StateLocalWithholding;
  // Answers
  Currency Mw506Withholding, TaxPaid, Credit, AmountDue, Overpayment, AppliedCredit, Refund;
  QString RepName, RepTitle, RepTelephone;
  QDate ReportDate;
  bool Complete = true;
};
struct TIdahoFigures {
  QString TaxYear, Fein, AccountNumber;
  int FormCount = 0;
  Currency Wages, Withheld;
  // Answers
  QChar Cycle;  // M, B, Q, Y
  Currency TotalPayments, SplitPayments, CalendarYearPayments, Penalty, Interest,
      LateFilingPenalty, RemainingTaxDue, TotalAmountDue, TotalDue;
};

class TMagW2Base : public TSsaWriter {
 public:
  TMagW2Base();

  // FileName := folder + "W2REPORT" (SSA) or the state file name of StateCode. Throws for a
  // state or client id that is no plain file-name part.
  void SetFileName(const QString& folder, const QString& clientId = {});

  void WriteEmployer();
  void WriteEmployee();
  void WriteOptional();
  void WriteStateWage();
  void WriteEmployerTotals() override;

  // Builders (public for the tests and the viewer).
  virtual void BuildRARecord();
  virtual void BuildRERecord();
  virtual void BuildRWRecord();
  virtual void BuildRORecord();
  virtual void BuildRSRecord();
  virtual void BuildRTRecord();
  virtual void BuildRURecord();
  virtual void BuildRVRecord();
  virtual void BuildRFRecord();
  virtual void ClearRecord();

  // Inputs
  TW2Employer Employer;
  TW2Employee Employee;
  TW2StateWage StateWage;

  QString StateCode;  // the state of a state file; empty for the SSA file
  QString StateAccountNumber;
  int EmployerRWCount = 0, EmployerROCount = 0;
  std::array<Currency, efw2::RwCount> RwTotals{};
  std::array<Currency, efw2::RoCount> RoTotals{};
  // The time the state records stamp (today by default).
  QDateTime Now = QDateTime::currentDateTime();

 protected:
  void BuildSubmitterRecord() override { BuildRARecord(); }
  void BuildFinalRecord() override { BuildRFRecord(); }
  bool HasLineEnd(const QByteArray& record) const override;
  // A state file is written anew each run.
  bool ScansExisting() const override { return StateCode.isEmpty(); }
  void BeginScan() override;
  void ScanRecord(const QByteArray& record) override;
  void AfterFinalRecord() override { RewriteFirstEmployer(); }

 private:
  // The employee's SSN, name and address at the RW record's positions, `shift` on (RS: 7).
  void PutEmployee(int shift);
  void WriteStateTotal();
  void WriteOptionalTotals();
  void RewriteFirstEmployer();
  void ListScanned(int employees);

  // The scan: the employer record being read, its state wage records, and whether it is listed.
  QByteArray scanEmployer_;
  int scanStateRecords_ = 0;
  bool scanListed_ = true;
};

class TMagW2 : public TMagW2Base {
 public:
  void BuildRARecord() override;
  void BuildRERecord() override;
  void BuildRWRecord() override;
  void BuildRORecord() override;
  void BuildRSRecord() override;
  void BuildRTRecord() override;
  void BuildRURecord() override;
  void BuildRVRecord() override;
  void BuildRFRecord() override;
  void ClearRecord() override;

  int StateRSCount = 0;
  Currency StateWagesTotal, StateTaxTotal, LocalWagesTotal, LocalTaxTotal;
  QString LastRSStateCode;

  // The reconciliation dialogs of Maryland and Idaho: false means the user cancelled.
  std::function<bool(TMW508Figures&)> OnMaryland;
  std::function<bool(TIdahoFigures&)> OnIdaho;

  static Currency Box14Amount(const QStringList& lines, const QString& prefix);
  static QString Box14PrivatePlanNumber(const QStringList& lines);
  static QString Box14Date(const QStringList& lines, const QString& prefix);

 private:
  bool Is(std::initializer_list<const char*> states) const;
  void PutRight(int position, const QString& text, int width, QChar fill);
};
