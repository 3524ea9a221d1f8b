// The imports of the information-return windows that read a form's own tables
// (FormFileTables.h): the comma-separated text import (checking pass, then posting with append
// or roll-up by TIN), the import of an IRS FIRE transmittal (IRSTAX file) and the roll forward
// of last year's returns. They work on a TFormServiceContext, so they run without a window; the
// window commands (FormWindowFiles.cpp) add the dialogs around them.
//
// Every import here is all-or-nothing: one transaction of the current-year database that also
// covers "Erase existing records"; a failure or a cancel rolls everything back, so the table is
// as it was before. Blank lines are skipped, and LF, CR LF and CR all end a line, so no record
// after a blank line or in a file with Unix line ends is lost.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "taxchild/FormFileTables.h"
#include "taxchild/FormServices.h"

namespace fvdb {
class Dataset;
class Table;
}  // namespace fvdb

namespace fvfiles {

// Whether a state id takes part in the Combined Federal/State Program (the data module's list
// when it exists, else the built-in state list).
bool IsCfspState(const QString& stateId);

// --- text import -------------------------------------------------------------------------------

// The lines of a Windows-1252 text file; LF, CR LF and CR end a line; a last line end makes no
// empty line. A file that cannot be read raises EBadImportFile.
QStringList ReadTextLines(const QString& path);
// The same lines handed to `visit` one by one as the file is read (only the current one held).
void ForEachTextLine(const QString& path, const std::function<void(const QString& line)>& visit);

// The result of the checking pass. Of a file (ScanTextImportFile) it holds no line: the posting
// pass reads the file again (Path) and checks each line again as it posts it, so an import of
// any size holds one line at a time. Of a list of lines (ScanTextImport) each line is split by
// the comma-text rule once and kept as its values joined by U+0000 (a character no import line
// may hold); the posting pass only cuts them apart.
struct TTextScan {
  QString Path;              // the file read again by the posting pass; empty: Lines
  int LineCount = 0;         // lines of the file or list, blank ones included
  QStringList Lines;         // the values of each line, by line number - 1 (a blank line empty)
  int RecordCount = 0;       // lines that are not blank
  int ClientCount = 0;       // of them, the active client's (its id in the last column)
  bool AnyClientId = false;  // some line carries a client id

  // The values of a line (0-based) by the comma-text rule; empty for a blank line.
  QStringList Values(qsizetype index) const;
  static constexpr QChar kValueSeparator = QChar(0);
};

// The checking pass: every non-blank line split by the comma-text rule; a wrong column count
// raises EBadImportFile on line 1 and EBadImportData "Bad schema" later; then the TIN type and
// TIN tests, the form's own checks and every amount and date the posting pass would convert,
// each raising EBadImportData with the line number. Nothing is written before it has passed.
TTextScan ScanTextImport(QStringList lines, const TTextImportTable& table,
                         const QString& activeClientId);
// The same checking pass over the lines of a file as it is read (ForEachTextLine).
TTextScan ScanTextImportFile(const QString& path, const TTextImportTable& table,
                             const QString& activeClientId);

// "12312015" -> "12/31/2015", "123115" -> "12/31/2015"; other lengths unchanged.
QString RewriteImportDate(const QString& text);

// A date of line `record` later than the latest date the form's date box takes: the error box
// "Date <shown> on record <record> exceeds maximum <latest as mm/dd/yyyy>." of its own, then the
// import ends silently with nothing stored. `shown` is the date as the form's rule says: the
// column as written, or as rewritten.
[[noreturn]] void RefuseLateImportDate(const QString& shown, int record, const QDate& latest);

struct TTextPostOptions {
  bool OnlyActiveClient = false;  // "Enable filtering for client"
  bool Rollup = false;            // "&Rollup (or Append)"
  bool EraseExisting = false;     // "&Erase existing records"
  // With the table's UniqueColumn: lines whose value is on file are skipped (counted in
  // *Duplicates when given) instead of rolled up.
  int* Duplicates = nullptr;
};

// The posting pass in one transaction. A value that does not convert raises EBadImportData
// with its line number; nothing of the import (nor the erase) is kept then. The table's
// index is restored afterwards. Returns the returns inserted or updated.
int PostTextImport(const TFormServiceContext& form, const TFormFileTables& tables,
                   const TTextScan& scan, const TTextPostOptions& options,
                   TJobMonitor* monitor = nullptr, bool* importing = nullptr);

// --- IRSTAX import -----------------------------------------------------------------------------

// The records of a FIRE file read one at a time, never the whole file at once: a record ends
// at a line end or at 750 characters, line ends between records are skipped, and records of 27
// characters or fewer are dropped. Unreadable file: EBadImportFile (at construction); a
// control character in a record or an over-long line: EBadImportData (from Next).
class TFireRecordReader {
 public:
  explicit TFireRecordReader(const QString& path);
  ~TFireRecordReader();
  TFireRecordReader(const TFireRecordReader&) = delete;
  TFireRecordReader& operator=(const TFireRecordReader&) = delete;
  // The next record, without its line end; false at the end of the file.
  bool Next(QByteArray& record);
  // The records read so far (the number of the last one).
  int Count() const { return count_; }
  // The file's size in bytes.
  qint64 Size() const { return size_; }

 private:
  void LineEnds();
  bool Finish(QByteArray& record);
  QFile file_;
  qint64 size_ = 0;
  QByteArray rec_;
  qsizetype lineLength_ = 0;  // characters since the last line end
  int lineStart_ = 1;         // the number of the record the line began with
  int count_ = 0;
  bool atEnd_ = false;
};

// Every record of a FIRE file (TFireRecordReader) in a list.
QVector<QByteArray> ReadFireRecords(const QString& path);

struct TFireCount {
  int Payers = 0;  // A records of the client and form, of the prior or current year
  int Payees = 0;  // B records under them
};
TFireCount CountFireRecords(const QVector<QByteArray>& records, const TFormFileTables& tables,
                            const QString& clientTin);

// The first pass over a FIRE file: the counts, read record by record with the monitor's meter
// running over the whole records the file's size holds (its steps are passed as skipped).
TFireCount CountFireFile(const QString& path, const TFormFileTables& tables,
                         const QString& clientTin, TJobMonitor* monitor = nullptr);

struct TFireImportOptions {
  QString ClientTin;
  bool IncludePayments = false;  // "Include payment amount information"
  bool ClientIsPSE = false;      // 1099-K: the client is a payment settlement entity
};

// Inserts one return per B record taken, in one transaction. A value that stops the import
// (a certification date that is no date) raises EBadImportData with the record's number.
int ImportFireRecords(const TFormServiceContext& form, const TFormFileTables& tables,
                      const QVector<QByteArray>& records, const TFireImportOptions& options,
                      TJobMonitor* monitor = nullptr, bool* importing = nullptr);

// The second pass over a FIRE file, read again from its start record by record: as
// ImportFireRecords, the meter running over `payees` (the count of the first pass).
int ImportFireFile(const TFormServiceContext& form, const TFormFileTables& tables,
                   const QString& path, int payees, const TFireImportOptions& options,
                   TJobMonitor* monitor = nullptr, bool* importing = nullptr);

// "File specification\r\r<file>\r\rdoes not contain any 1099-MISC returns for this filer"
QString FireNothingToImportText(const QString& file, const QString& formName);

// --- roll forward ------------------------------------------------------------------------------

struct TRollForwardOptions {
  bool ExcludeVoids = true;       // "Exclude returns marked VOID."
  bool InitializeNewYear = true;  // "Initialize for a new calendar year."
  bool EraseNotes = false;        // "Erase each recipient's note register."
  bool EraseDescriptions = false;  // the tables' RollDescriptions are not copied
};
struct TRollForwardCounts {
  int Imported = 0;
  int Excluded = 0;
};

// Copies every return of `prior` (last year's table of the same client and form) into the
// form's table in one transaction. A return that cannot be posted is counted as excluded and
// the run goes on; a cancel in the monitor rolls the whole run back (silent abort). A `prior`
// without a field that would be copied raises EBadImportData naming it before anything is
// written.
TRollForwardCounts RollForwardReturns(const TFormServiceContext& form,
                                      const TFormFileTables& tables, fvdb::Dataset& prior,
                                      const TRollForwardOptions& options,
                                      TJobMonitor* monitor = nullptr, bool* importing = nullptr);

// --- export ------------------------------------------------------------------------------------

struct TExportChoice {
  QStringList Available;  // offered, not chosen: in the table's field order
  QStringList Selected;   // chosen at first, in order
};
// The fields the export dialog starts with; only fields the dataset has are named.
TExportChoice ExportChoiceOf(const fvdb::Dataset& dataset, const TFormFileTables& tables);

}  // namespace fvfiles
