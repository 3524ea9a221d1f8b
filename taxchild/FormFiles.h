// The text files a form window writes from its return table and reads back: the export for
// other software, the print-and-mail file for an outside print-and-mail service, the per-form
// backup of one client's returns and its restore, and the delivery index of the encrypted
// PDFs made one per recipient. The value forms of each file, the comma quoting and the
// reader that takes every written line back to the same values live here and nowhere else.
//
// Files are Windows-1252 with CR LF line ends; an existing file of the same name is replaced.
// A restore is all-or-nothing: one transaction, rolled back on any failure or cancel.
// Names and addresses in the HTML index are escaped, its links percent-encoded.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include "taxchild/FormFileTables.h"
#include "taxchild/FormServices.h"

namespace fvdb {
class Dataset;
class Field;
class Table;
}  // namespace fvdb

namespace taxfiles {

// --- comma-separated lines
// A value holding a blank, a control character, a double quote or a comma is written between
// double quotes with its double quotes doubled; any other value (the empty one too) as it is.
QString CsvValue(const QString& value);
QString CsvLine(const QStringList& values);
// The reader of those lines: records end at CR LF (or a lone LF or CR) outside quotes; a
// quoted value may hold commas, doubled quotes and line breaks. A final line end makes no
// empty record.
QVector<QStringList> ReadCsvText(const QString& text);
// Reads a Windows-1252 file; an unreadable file gives no records.
QVector<QStringList> ReadCsvFile(const QString& path);
// The lines of a form backup (or print-and-mail) file as the restore reads them: the text
// split into lines at CR LF, a lone CR or a lone LF (a final line end makes no extra line), each
// line split into values by the comma-text rule: blanks before a value are skipped, a quoted
// value runs to its closing quote (a doubled quote gives one), an unquoted value ends at a
// comma or at the first blank (so a blank separates two values), and a comma at the very end
// gives a last empty value. An empty line holds no value. A control character is kept in its
// value (the restore refuses it), and a quoted value runs on over a line end it holds (a value
// written with a line break stays one value, which the restore then refuses).
QVector<QStringList> ReadBackupText(const QString& text);
// Reads a Windows-1252 file that way; an unreadable file gives no lines.
QVector<QStringList> ReadBackupFile(const QString& path);

// --- value forms
enum class TFileKind { Export, PrintAndMail, Backup };
struct TValueOptions {
  bool HideZeroAmounts = false;    // export: "Hide &zero amounts"
  bool SuppressZero = false;       // print-and-mail: the SuppressZero setting
  bool CorrectionsClient = false;  // print-and-mail: the client files corrections
};
// The text of the field's current value in a file of the kind.
QString FieldFileValue(const fvdb::Field& field, TFileKind kind, const TValueOptions& options);
// The fields whose backup values are shifted with the backup key.
bool IsShiftedBackupField(const QString& fieldName);

// --- writers. Each walks the dataset from its first row to its last in its current order and
// filter and returns to the row that was current. Cancel in the monitor ends the writer with
// the silent abort after the clean-up; the file keeps the lines written so far. A line that
// cannot be written: "Unable to write record. Disk may be full" and the silent abort.
struct TWriteCounts {
  int Written = 0;
  int Skipped = 0;
};

// The export file's proposed name (without extension): "FV2015 <client id> <form name>".
QString ExportFileName(const QString& clientId, const QString& formName);

struct TExportOptions {
  bool IncludeVoids = false;     // "Include &Voids"
  bool HideZeroAmounts = false;  // "Hide &zero amounts"
};
// The selected fields, then the client id and the form name; void returns only when asked.
TWriteCounts WriteExportFile(const TFormServiceContext& form, const QString& fileName,
                             const QStringList& fields, bool includeHeader,
                             const TExportOptions& options, TJobMonitor* monitor = nullptr);

// The filer's columns of a print-and-mail line, taken from the active client's row.
struct TPayerInfo {
  QString Name1, Name2, Street1, Street2, Street3, City, State, Zip, ZipExt;
  bool Foreign = false;
  QString Telephone;  // as the form prints it
  QString TIN;        // formatted by its type
  // The form's own filer columns (header, value), written after the TIN.
  QVector<QPair<QString, QString>> FilerColumns;
};
// From the client's current row: the telephone is TelephoneForQuestions for W-2G, W-2, 1095-B
// and 1095-C and payerTelephoneLine (the data module's payer telephone line) for the others.
// The form's own filer columns (its file tables' PrintAndMailFilerColumns) are read from the
// same row.
TPayerInfo PayerInfoFromClient(const fvdb::Dataset& client, int tag, bool suppressDashes,
                               const QString& payerTelephoneLine,
                               const QVector<fvfiles::TFilerColumn>& filerColumns = {});
// The header and one line per return that is neither void nor printed. *mailTruncateTINs,
// when given, is cleared when the writer ends, in every case.
TWriteCounts WritePrintAndMailFile(const TFormServiceContext& form, const QString& fileName,
                                   bool includeHeader, const QStringList& fields,
                                   const TPayerInfo& payer, const TValueOptions& options,
                                   TJobMonitor* monitor = nullptr,
                                   bool* mailTruncateTINs = nullptr);

// Every field of the dataset that is neither auto-increment nor calculated, in table order.
QStringList BackupFields(const fvdb::Dataset& dataset);
// `fields` with the names `order` gives first, in its order (names matched without regard to
// case, the table's spelling kept), then the fields it does not name in their own order.
QStringList OrderedBackupFields(const QStringList& fields, const QStringList& order);
// The header (upper-cased) and one line per return that is not void.
TWriteCounts WriteBackupFile(const TFormServiceContext& form, const QString& fileName,
                             const QStringList& fields, TJobMonitor* monitor = nullptr);
// A detail table (1095 covered individuals): every row, its master link released meanwhile.
TWriteCounts WriteDetailBackupFile(fvdb::Table& detail, const QString& fileName,
                                   const QStringList& fields, TJobMonitor* monitor = nullptr);

// "FV2015_ABC_" + "1099-MISC" + "." + "00A".
QString BackupFileName(const QString& clientFilePrefix, const QString& formName,
                       const QString& returnCode3);
// "00A" + "_" + print-and-mail stem + ".txt".
QString PrintAndMailFileName(const QString& returnCode3, const QString& pmailFileStem);

// --- restore
struct TRestoreDialogSetup {
  QString Filter;  // "description|mask|description|mask..."
  int FilterIndex = 1;
  QString InitialFolder;
  // The same choices as the file dialog's name filters ("description (mask)").
  QStringList NameFilters() const;
};
TRestoreDialogSetup PrepareRestoreDialog(const TFormServiceContext& form, bool realTimeMode,
                                         const QString& clientBackupFolder,
                                         const QString& pmailFolder);
// Adds the returns of a backup file to the form's table for the active client, in one
// transaction (the table emptied first when eraseExisting). Returns the number restored. Each
// restored return gets a new Bulk TIN id and RGuid (ReturnIdentity.h), never the file's.
// Columns that are no stored field of the table are skipped (a print-and-mail file restores its
// return columns); a file with no column of the table raises EBadImportFile, a bad line or value
// EBadImportData (with its line number); cancel raises the silent abort. In every failure the
// transaction is rolled back and the table is as it was.
int RestoreBackupFile(const TFormServiceContext& form, const QString& fileName,
                      bool eraseExisting = false, TJobMonitor* monitor = nullptr);
// A detail table restored with its returns (the 1095 covered individuals): the rows of
// FileName are added to Table in the same transaction, each linked (LinkField) to the new
// identity of the return it belonged to in the file; rows whose return the file does not hold
// are left out. With eraseExisting the detail table is emptied too. Without the detail file
// (deleted beside its backup) the returns are restored without rows.
struct TDetailRestore {
  fvdb::Table* Table = nullptr;
  QString FileName;
  QString LinkField = QStringLiteral("RGuid");
};
int RestoreBackupFile(const TFormServiceContext& form, const QString& fileName,
                      bool eraseExisting, TJobMonitor* monitor, const TDetailRestore& detail);
// The void returns of the table (all of them, not only the filtered rows) whose RGuid is not
// among the void lines of the backup file: what "erase" before a restore would lose for good.
int CountVoidsNotInBackup(const fvdb::Table& returns, const QString& fileName);
// The question asked before an erasing restore when that count is above 0 (Yes/No).
QString VoidsNotInBackupQuestion(int count);
// An erasing restore needs the TIN and TIN type columns (a print-and-mail file has neither):
// raises EBadImportData with RestoreWithoutTinsText() on record 1 otherwise. RestoreBackupFile
// makes the same check itself before it erases anything. A table whose returns carry an SSN in
// place of a TIN and its type (`returns` has no TIN field) needs its SSN column instead.
void RefuseRestoreWithoutTins(const QStringList& header, const fvdb::Dataset* returns = nullptr);
QString RestoreWithoutTinsText();

// --- PDF delivery index
// Written when the returns were printed to encrypted PDFs, one per recipient. `list` is the
// main window's delivery list: the header "OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER", then one
// comma line per PDF. Writes <folder>/<client>_<form>.csv (the list unchanged) and .html.
// Both lists are emptied afterwards, also when writing fails. False when nothing was written.
bool WritePDFDeliveryIndex(bool encrypted, bool onePerRecipient, const QString& formName,
                           const QString& clientId, const QString& folder, QStringList& list,
                           QStringList& list2, const QDateTime& now = QDateTime::currentDateTime());
// The HTML text of the index (the list as above).
QString PDFDeliveryIndexHtml(const QString& formName, const QString& clientId,
                             const QStringList& list, const QDateTime& now);

}  // namespace taxfiles
