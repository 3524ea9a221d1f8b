// Unit BulkTin: the IRS Bulk TIN matching files (Publication 2108A). The request ("BULKTIN.TXT")
// is built from every form table to which TIN matching applies; the Missing TIN response file
// has the response layout for returns without a TIN (used to print W-9 requests); a response
// file is checked line by line before the viewer (uBulkTINReport) shows and posts it.
//
// Line layout (";" between fields, CR LF at the end, upper case): TIN type ("1" EIN, "2" SSN,
// "3" other), the TIN in 9 digits, the cleaned name, the account (Bulk TIN id in 7 digits and
// the table name), and in a response the code 0..8.
//
// Request files hold TINs: they are written whole to a private new file and renamed into place
// under the transmittal lock. Table names come only from the database's own catalogue and
// values are bound parameters.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fvdb {
class Database;
}
class TJobMonitor;

namespace bulktin {

// Response codes: the IRS's wording (status pane) and the short text (viewer, report, letters).
QString LongText(const QString& code);
QString ShortText(const QString& code);

// The four request fields as one line (without CR LF); empty when the cleaned name is blank.
QString RequestLine(const QString& tinType, const QString& tin, const QString& name1,
                    qint64 bulkTinId, const QString& tableName);
// Fields 1 and 2 and the cleaned name, apart.
QString TinTypeDigit(const QString& tinType);
QString TinNine(const QString& tin);
QString CleanName(const QString& name1);

// Why a response line is refused (the reasons and the record number), or nullopt when valid.
std::optional<QString> ResponseLineFault(const QString& line, int recordNumber);

// The form tables of the database that take part: names longer than four characters whose first
// four are the prefix of a catalog row with TIN matching, for one client when one is given;
// ascending by name.
QStringList MatchingTables(fvdb::Database& db, const QString& clientId = QString());

// A request (missingTin false) or a Missing TIN response file (true) built from the database.
// The monitor, when given, is begun with the number of records selected (one count query per
// table, at most 100,000) when there are any, advanced per record read and ended.
struct TRequestResult {
  QStringList Lines;  // without line ends
  int Duplicates = 0;
  bool Capped = false;  // stopped at 100,000 lines
};
constexpr int MaxRequestLines = 100000;
TRequestResult BuildRequest(fvdb::Database& db, const QString& clientId, bool missingTin,
                            TJobMonitor* monitor = nullptr);

// "<folder>/BULKTIN[-id].TXT" or "<folder>/MISSING_TIN[-id].TXT".
QString RequestFileName(const QString& folder, const QString& clientId, bool missingTin);
// Writes the lines (CR LF ended) to a private new file renamed over `fileName` under the
// transmittal lock; no lines: no file (an earlier one is removed). False with a reason when it
// could not.
bool WriteRequestFile(const QString& fileName, const QStringList& lines, QString* error);

// One line of a response file as the viewer keeps it.
struct TResponseRow {
  int Counter = 0;  // line number, from 1
  QString TinType, Tin, Recipient, ClientId, FormId;
  qint64 BulkTinId = 0;
  QString ResultCode;
};
TResponseRow ParseResponseLine(const QString& line, int counter);

// "EIN", "SSN", "N/A" by the line's type digit, else empty.
QString TypeOfTin(const QString& typeDigit);

// Posting the response codes: for every row whose code is not "5", the returns of the form
// table FORMID + CLIENTID with that Bulk TIN id, type and TIN, then the recipients with that type
// and TIN. Each statement runs alone; a failure is counted, not fatal.
struct TPostResult {
  int Rows = 0;            // rows posted (code not "5")
  int ReturnsChanged = 0;  // rows changed in the form tables
  int RecipientsChanged = 0;
  int Failed = 0;           // statements that failed (unknown table, missing column)
  QStringList FailedWhat;   // "ID # n: reason"
};
TPostResult PostRows(fvdb::Database& db, const QList<TResponseRow>& rows,
                     const std::function<bool()>& step = {});

}  // namespace bulktin
