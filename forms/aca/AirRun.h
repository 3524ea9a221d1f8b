// What the e-file runs of the 1095-B and 1095-C windows share (File > "Electronic Reporting...",
// Ctrl+E, the e-file button): the checks before anything is written (the filer's TIN, the
// returns to report, the ACA contact's telephone), the "XML Output Options " dialog, the
// records read from the client row, a return and its covered individuals, and the guarded write:
// the transmittal is streamed into a private new copy under the transmittal lock and put in
// place, then measured, its path copied to the clipboard and logged in `Transmissions` for
// manifesting.
//
// Stops while writing: too many covered individuals, a character the IRS file cannot carry or a
// fault against the IRS schema write nothing and log nothing; missing required data (the box
// names the element and the return) and any other stop keep what was written for review,
// unlogged, its path on the clipboard.
//
// What it must never do: log a file that was not written whole, or leave a copy of a stopped
// run where a transmittal is expected.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "forms/aca/AirXmlWriter.h"

namespace fvdb {
class Dataset;
class Statement;
class Table;
}
namespace fvform {
class TFormWindow;
}

namespace aca {

// The box of a transmittal above the IRS size limit: its size and the limit, the advice to split
// it, and the sentence that sends the user to support with the support telephone number (when
// the installation has none set, the sentence says so).
QString AirSizeLimitText(qint64 size, const QString& supportTelephone);

QString AirClientText(const char* column);
bool AirClientFlag(const char* column);
// The client as the filer: names, TIN, contact, telephone (ACA contact) and address.
TAirParty AirClientParty();
// A return's address (Street, Street2, City ... CountryCode).
TMailingAddressGrp AirReturnAddress(const fvdb::Dataset& ret);
// A person of a return or of a covered-individual row: names, TIN, birth date ("YYYY-MM-DD"
// when recorded) and the months ("1"/"0", slot 0 the whole year).
TCoveredIndividual AirPerson(const fvdb::Dataset& row);
// The covered individuals of the returns of a run: one statement over the detail table
// (`detailPrefix` + the active client) prepared for the run and run again with each return's
// link (`linkField`, compared without regard to case: a seek on the table's index led by it).
class TAirCoveredReader {
 public:
  TAirCoveredReader(const QString& detailPrefix, const QString& linkField);
  ~TAirCoveredReader();
  // The covered individuals of the return `rguid`, in the detail table's order.
  QVector<TCoveredIndividual> Rows(const QString& rguid);

 private:
  std::unique_ptr<fvdb::Statement> statement_;
  QString linkField_;
  int linkAt_ = 0;
  int months_ = 0;
};
// One more master row walked by the run being written: the meter follows a few times a second.
void AirMeterStep();
// "Return <n>: <first> <last>" as the stop messages name a return.
QString AirReturnLabel(const fvdb::Dataset& ret, int number);

// Steps 1 to 4 of both runs: false ends the run without a message.
void AirCheckFilerTin();
bool AirEnsureContact(fvform::TFormWindow& w);
// Non-void returns marked for e-filing.
int AirCountEFileReturns(fvform::TFormWindow& w);
[[noreturn]] void AirNoReturns();
// The options dialog for the form and count; false when not closed with OK.
bool AirShowOptions(const QString& formName, int returns);

// The guarded write. `body` writes the document's elements (the writer exists); afterwards the
// file is put in place, measured and logged with `payees` (a function: counted after the write).
void AirWriteAndLog(fvform::TFormWindow& w, TAirXmlWriter& writer, const QString& formName,
                    const std::function<void()>& body, const std::function<int()>& payees);

}  // namespace aca
