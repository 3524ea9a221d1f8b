// The health-coverage records and codes the 1095-B and 1095-C windows, their printing and the
// transmittal writers share: the month prefixes of the monthly columns, the offer-and-coverage
// and 1094-C records, the employee-share text of line 15, and the covered-individual detail
// table both windows describe with the same columns, dialog and checks.
//
// What it must never do: keep a value from one command to the next (every loader overwrites all
// the slots it owns), or look up a column by a name typed by a user.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "platform/db/Values.h"
#include "taxchild/FormDescription.h"

namespace fvdb {
class Dataset;
}

namespace aca {

// Slot 0 stands for all 12 months, slots 1-12 for January to December.
constexpr int kMonthSlots = 13;
extern const char* const MonthPrefixes[kMonthSlots];  // "JTD", "JAN" ... "DEC"
// The stored column of a slot and suffix: "JTD" + "C", "Jan" + "C" ... (the tables' own case).
QString MonthColumn(int slot, const QString& suffix = QString());
// The captions of the slots on the windows: "All", "Jan" ... "Dec".
QString MonthCaption(int slot);
// The Boolean coverage columns of a covered individual or a responsible individual:
// "JTD", "Jan" ... "Dec".
QStringList CoverageColumns();

// One column of lines 14 to 16 of Form 1095-C Part II.
struct TOfferAndCoverage {
  QString OfferCode;
  QString EmployeeShare;
  QString SafeHarbor;
};
using TOfferAndCoverageArray = std::array<TOfferAndCoverage, kMonthSlots>;

// One row of Form 1094-C Part III.
struct T1094CMonthlyInformation {
  QString MECY, MECN, FTC, TEC, AGI, TRI;
};

// One other member of the employer's aggregated ALE group.
struct TALEMember {
  QString Name1, Name2, NameControl, EIN;
};

// One covered individual as the printing and the transmittal writers take it.
struct TCoveredIndividual {
  QString Name1, Name2, FirstName, MiddleInitial, LastName, Suffix, NameControl, TIN, BirthDate;
  std::array<QString, kMonthSlots> Months;  // JTD, Jan ... Dec
};

// The correction reference of one 1095 record.
struct TCorrectedRecordInfoGrp {
  bool Corrected = false;
  QString UniqueRecordId, PayeeFirstName, PayeeMiddleName, PayeeLastName, PayeeSuffix, PayeeTIN;
};

// Line 15 as printed and filed: a share other than 0 in "000000.00;(00000.00)" with its
// leading zeros turned into blanks; 0 gives "0.00", or the empty text when the offer code is
// empty or one of "1A", "1F", "1G", "1H", "1I".
QString FormatEmployeeShare(fvdb::Currency share, const QString& offerCode);
// The 13 slots of the current return of a 1095-C table.
TOfferAndCoverageArray LoadOfferAndCoverage(const fvdb::Dataset& ret);

// The months of coverage of a row kept in one form: twelve ticked months become "All 12 Months"
// alone, and "All 12 Months" clears the months.
void NormalizeCoverageMonths(fvdb::Dataset& row);
bool AnyCoverageMonth(const fvdb::Dataset& row);

// The taxpayer id of a return as its window shows and files it (TaxpayerID, SSNumber): the TIN
// formatted by its TIN type with the "SuppressDashes" preference, or masked while the
// print-and-mail run writes truncated TINs.
QString AcaTaxpayerIdText(const fvdb::Dataset& ret, bool truncated);

// The covered-individual detail of both windows (the 1095-C window's when forC): table prefix,
// grid columns, record dialog, defaults and checks.
fvform::TDetailDescription CoveredIndividualsDetail(bool forC);

// While one lives, the covered individuals the window inserts are the text import's, which gives
// each row every field the defaults would (names, SSN, months, TIN type) and its link value from
// the look-up of its return: a new row then takes no defaults from the return the window stands
// on. One window at a time; the one before is back when it ends.
class TAcaImportedRows {
 public:
  explicit TAcaImportedRows(const fvform::TFormWindow& window);
  ~TAcaImportedRows();
  TAcaImportedRows(const TAcaImportedRows&) = delete;
  TAcaImportedRows& operator=(const TAcaImportedRows&) = delete;

 private:
  const fvform::TFormWindow* previous_;
};

}  // namespace aca
