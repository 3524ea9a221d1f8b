// The ways a form window fills its return table besides typing and the form's own files, as far
// as they are shared: the copy of another client's non-void returns with its client picker and
// question, the question of a text import and the roll-forward notice. The text, IRSTAX and
// roll-forward imports themselves read the form's file tables (FormImports.h); the dialogs that
// confirm and shape an import are in ImportDialogs.h. Every import is all-or-nothing: one
// transaction, rolled back on a cancel or on any failure, so nothing half-done is kept.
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

// --- text imports (the import itself: FormImports.h)

// The question before the posting pass.
QString TextImportQuestion(const QString& file, const QString& folder, int count);

// The roll-forward notice, checked once per window (RollForwardChecked set on the first call;
// later calls answer false): the notice is due when the prior-year database, connected for the
// look only, has rows in the table of the same name and the window's own table is empty. A
// prior-year database that cannot be opened, or has no such table, gives false.
bool CheckRollForwardNotice(bool& RollForwardChecked, fvdb::Database& prior,
                            const QString& tableName, const fvdb::Dataset& ownTable);

// The roll-forward notice of a window opened on an empty table: the Messages pane text.
QString RollForwardNoticeText(const QString& formName, const QString& priorProgramName);
