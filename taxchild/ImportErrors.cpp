// The "Import failed!" boxes of the form windows' imports and restores.
#include "taxchild/ImportErrors.h"

#include "platform/ui/Prompter.h"

void ShowBadImportFile(const QString& file, const QString& form) {
  fvui::prompter().error(
      QStringLiteral("Import failed!"),
      QStringLiteral("File specification\r\r%1\r\ris not a valid %2 import file!").arg(file, form));
}

void ShowBadImportData(const QString& file, const EBadImportData& error) {
  fvui::prompter().error(QStringLiteral("Import failed!"),
                         QStringLiteral("Bad or missing import data!\r\rFile specification "
                                        "%1\rError: %2\rRecord: %3")
                             .arg(file, error.message(), QString::number(error.record())));
}
