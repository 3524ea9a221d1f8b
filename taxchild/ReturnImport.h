// The ways a form window fills its return table besides typing, as far as they are shared:
// the copy of another client's non-void returns, and the two passes of a delimited text
// import (the first checks every line and counts those of the active client, the second
// writes the chosen lines). The dialogs that confirm and shape an import are in
// ImportDialogs.h. Every import is all-or-nothing: one transaction, rolled back on a cancel
// or on any failure, so nothing half-done is kept.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "taxchild/FormServices.h"

namespace fvdb {
class Database;
class Dataset;
class Table;
}  // namespace fvdb

// The client picker of File > Import > Another Client: every client but the active one, by
// the index "CLIENT". None: error "There are no other clients recorded" (silent abort).
void OpenOtherClients(fvdb::Table& clients, const QString& activeClientId);

// What the import of another client's returns needs besides the form.
struct TOtherClientImport {
  QString SourceClientId;  // the client chosen in the picker
  // Asks for the chosen client's password of this form when one is set (the main window's
  // CheckClientPassword); a refusal raises the silent abort. Empty: no password asked.
  std::function<void()> CheckPassword;
  TJobMonitor* Monitor = nullptr;
  bool* Importing = nullptr;  // the window's Importing flag, set while rows are copied
};

// Copies the non-void returns of the chosen client into the form's table for the active
// client (every field but Counter; Id := the active client). The question "Client "X"
// contains N non-void return(s)." comes first; anything but Yes copies nothing. For 1095-B and
// 1095-C the detail table follows in the same transaction. Returns the number copied.
int ImportOtherClientReturns(const TFormServiceContext& form, const TOtherClientImport& import);

// The question of the import: "Client \"ABC\" contains 2 non-void returns."
QString OtherClientImportQuestion(const QString& clientId, int count);

// --- text imports
// Where a form's text-import line keeps its TIN type and TIN (0-based); the client id is
// always the last column.
struct TTextImportLayout {
  int ColumnCount = 0;
  int TinTypeColumn = -1;
  int TinColumn = -1;
};

struct TTextImportScan {
  QVector<QStringList> Lines;  // every line, split
  int FilteredCount = 0;       // lines whose client id is the active client
  bool AnyClientId = false;    // some line carries a client id
  int TotalCount() const { return int(Lines.size()); }
  // Whether line i (0-based) belongs to the client.
  bool BelongsTo(int i, const QString& clientId) const;
};

// The first pass over the lines of a text-import file (SplitCommaText per line): a wrong
// number of columns raises EBadImportFile on the first line and EBadImportData "Bad schema"
// later; a TIN type other than SSN, EIN and N/A, or a TIN that does not fit its type, raises
// EBadImportData with the line number.
TTextImportScan ScanTextImportLines(const QStringList& lines, const TTextImportLayout& layout,
                                    const QString& activeClientId);
// The same over a Windows-1252 file; an unreadable file raises EBadImportFile.
TTextImportScan ScanTextImportFile(const QString& path, const TTextImportLayout& layout,
                                   const QString& activeClientId);

// The question before the second pass.
QString TextImportQuestion(const QString& file, const QString& folder, int count);

// The second pass: in one transaction (the table emptied first when eraseExisting), calls
// writeLine for every chosen line (all, or those of the active client when onlyActiveClient);
// writeLine appends or updates and posts the return itself. A failure (EBadImportData with its
// line number, an engine error) or a cancel rolls everything back. Returns the lines written.
using TImportLineWriter =
    std::function<void(fvdb::Table& table, const QStringList& values, int lineNo)>;
int RunTextImport(const TFormServiceContext& form, const TTextImportScan& scan,
                  bool onlyActiveClient, bool eraseExisting, const TImportLineWriter& writeLine,
                  TJobMonitor* monitor = nullptr, bool* importing = nullptr);

// The roll-forward notice, checked once per window (RollForwardChecked set on the first call;
// later calls answer false): the notice is due when the prior-year database, connected for the
// look only, has rows in the table of the same name and the window's own table is empty. A
// prior-year database that cannot be opened, or has no such table, gives false.
bool CheckRollForwardNotice(bool& RollForwardChecked, fvdb::Database& prior,
                            const QString& tableName, const fvdb::Dataset& ownTable);

// The roll-forward notice of a window opened on an empty table: the Messages pane text.
QString RollForwardNoticeText(const QString& formName, const QString& priorProgramName);
