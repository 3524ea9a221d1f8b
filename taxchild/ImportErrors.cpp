// The "Import failed!" boxes of the form windows' imports and restores.
#include "taxchild/ImportErrors.h"

#include "core/vexmo/ImportLines.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Prompter.h"

// Both values go in through one arg call, so a path that itself holds "%2" is not taken for a
// place marker.
void ShowBadImportFile(const QString& file, const QString& form) {
  fvui::prompter().error(
      QStringLiteral("Import failed!"),
      QStringLiteral("File specification\r\r%1\r\ris not a valid %2 import file!").arg(file, form));
}

namespace {
const QLatin1String kConnectionLost("The connection to the database server was lost");
}  // namespace

bool ServerConnectionLost(const fvdb::DbError& error) { return error.connectionLost(); }

// An error already worded this way comes back untouched, so a second call does not wrap it again.
// Otherwise the code is kept, the text is replaced and the result is marked as a lost connection.
fvdb::DbError ConnectionLostError(const fvdb::DbError& error) {
  if (error.message().startsWith(kConnectionLost)) return error;
  fvdb::DbError lost(error.code(), kConnectionLost);
  return lost.asConnectionLost();
}

void ShowBadImportData(const QString& file, const EBadImportData& error) {
  fvui::prompter().error(QStringLiteral("Import failed!"),
                         QStringLiteral("Bad or missing import data!\r\rFile specification "
                                        "%1\rError: %2\rRecord: %3")
                             .arg(file, error.message(), QString::number(error.record())));
}

void RefuseBadImportLine(const QString& line, int record) {
  // An empty reason means the line is accepted.
  const QString reason = Vexmo::BadImportLineReason(line);
  if (!reason.isEmpty()) throw EBadImportData(reason, record);
}

// Stops at the first bad field, so the error names one reason even when several values are bad.
void RefuseBadImportRow(const fvdb::Dataset& row, int record) {
  for (const fvdb::Field* f : row.fields()) {
    // Calculated and null fields are passed over, and of the rest only strings and memos are
    // checked. The memo flag goes along because a memo may hold line breaks and tabs.
    if (f->isCalculated() || f->isNull()) continue;
    const bool memo = f->dataType() == fvdb::FieldType::Memo;
    if (!memo && f->dataType() != fvdb::FieldType::String) continue;
    const QString reason = Vexmo::BadImportValueReason(f->fieldName(), f->asString(), memo);
    if (!reason.isEmpty()) throw EBadImportData(reason, record);
  }
}
