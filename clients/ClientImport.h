// Client import and export: clients travel in and out of table `Client` as delimited text.
// The import reads a file of one client per line with exactly 130 comma-separated fields,
// checks the whole file before anything is written (first pass), then adds each client with
// its state identification numbers (second pass); single clients that cannot be added become
// warning lines. The export writes chosen columns of the client list's rows through the export
// options dialog. Only clients travel this way; returns have their own imports.
//
// Nothing read from a file ever becomes SQL: values go into fields of the data module's
// tables, which bind them.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <stdexcept>

#include "clients/ClientWarningLog.h"

class QWidget;
class TFVDM;
class TRollForwardAvi;
class TfmExportOptions;

namespace fvdb {
class Database;
class Table;
}  // namespace fvdb
namespace fvsettings {
class IniFile;
}

namespace ClientImport {

// The file is not a client import file (wrong field count on its first line).
class EBadImportFile : public std::runtime_error {
 public:
  explicit EBadImportFile(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  QString message() const { return message_; }

 private:
  QString message_;
};

// Bad data on a line that has been counted.
class EBadImportData : public std::runtime_error {
 public:
  explicit EBadImportData(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  QString message() const { return message_; }

 private:
  QString message_;
};

constexpr int kClientImportFields = 130;

// How a field of a line goes into its columns.
enum class TClientImportRule {
  Text,      // the field as it is
  Upper,     // upper-cased
  Zip,       // longer than 4 characters: its first five into Column; longer than 8: its last
             // four into Column2
  Flag,      // true when the field is exactly "X"
  Code,      // its first character, when the field is not blank
  Twice,     // into both columns
  Phone,     // into both columns; an empty field becomes "999-999-9999"
  StateCode, // the state of a pair (a state id row of the client), upper-cased
  StateId    // the id of the pair led by the field before it, upper-cased
};

// A field of a line: the Client column it goes to (the state id table's for a pair), what is
// done with it, and the words the layout shows.
struct TClientImportField {
  QString Column;
  TClientImportRule Rule = TClientImportRule::Text;
  QString Column2;
  QString Caption;
};
// Every field of a line, in order (kClientImportFields of them).
const QVector<TClientImportField>& ClientImportLayout();
// The position of the field read into `column` (a Client column).
int ClientImportPosition(const QString& column);

// The lines of a client import file as Windows-1252 text: CR LF or a lone LF ends a line; the
// line break after the last line does not start another one.
QStringList ReadImportLines(const QString& fileName);

}  // namespace ClientImport

// What a client batch (import, roll-forward) works with: the data module, the client list's
// warning log, table and window, the progress window, and the step that lets pending window
// messages run between rows (tests replace it to press Cancel at a chosen row).
struct TClientBatchContext {
  TFVDM* DataModule = nullptr;
  IClientWarningLog* WarningLog = nullptr;
  fvdb::Table* ListTable = nullptr;  // the client list's own table (refreshed at the end)
  QWidget* ListWindow = nullptr;
  TRollForwardAvi* Progress = nullptr;  // null: the global progress window, else a private one
  std::function<void()> ProcessEvents;  // null: QCoreApplication::processEvents
  std::function<void()> FocusSearchBox;
};

// One client and its state ids written together (the import, the roll forward): the
// transaction of the main database opened on construction; commit() keeps both rows, anything
// else (rollback(), leaving the scope, a crash) keeps neither.
class ClientTransaction {
 public:
  explicit ClientTransaction(TFVDM& dm);
  ~ClientTransaction();
  ClientTransaction(const ClientTransaction&) = delete;
  ClientTransaction& operator=(const ClientTransaction&) = delete;
  void commit();
  void rollback();

 private:
  TFVDM& dm_;
  fvdb::Database& db_;
  bool open_ = false;
};

// The text import folder of the run (the open dialog starts there; set to the chosen file's
// folder).
extern QString TextImportFolder;

// The first pass: checks every line and returns the number of lines. Raises EBadImportFile,
// EBadImportData, or shows the client-id errors 1043, 1044, 1045 and raises the silent abort.
int CheckClientImportFile(const QString& fileName);

struct TClientImportResult {
  int Records = 0;   // lines of the file
  int Imported = 0;  // clients added
  int Excluded = 0;  // clients refused in the second pass
  bool Cancelled = false;
  bool Confirmed = false;  // the user said Yes to importing
};

// Steps from opening the file to the end: first pass, the question, the second pass, the
// clean-up, and the "Import failed!" box for the two kinds of bad input. The silent abort of
// the client-id errors passes through after the clean-up.
TClientImportResult ImportClientFile(TClientBatchContext& context, const QString& fileName);

// The client list's "Import Text File..." command: the warning question, the open dialog,
// then ImportClientFile.
void ActionImportTextFileExecute(TClientBatchContext& context);

// --- client export
// Fields of the client list's table that the export offers: the available ones (offered
// unselected) and the default selection.
QStringList ClientExportAvailableFields();
QStringList ClientExportDefaultFields();
// The settings section of the client export's field choice.
QString ClientExportSection();

// The writer the export options dialog calls: saves the dialog's lists to the settings, then
// writes the list table's rows (current order and filter) as comma text. A write failure ends
// with ErrorAbort "Unable to write record. Disk may be full"; the table returns to its row.
void WriteClientExport(fvdb::Table& listTable, fvsettings::IniFile* settings,
                       TfmExportOptions& dialog, const QString& fileName, const QStringList& fields,
                       bool includeHeader);

// The export options dialog set up for the client export, with the stored choice applied
// (the caller shows it through the prompter; the dialog calls the writer).
void SetUpClientExportDialog(TfmExportOptions& dialog, fvdb::Table& listTable,
                             fvsettings::IniFile* settings);
// The client list's "Export..." command: the dialog above, shown modally.
void ActionClientExportExecute(fvdb::Table& listTable, fvsettings::IniFile* settings,
                               QWidget* parent = nullptr);
