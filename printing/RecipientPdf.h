// One PDF per recipient: each return's pages are drawn into a part of its own, and at the end
// the parts become the files named by the chosen field (all of a recipient's returns in one file
// when combining), encrypted with the run's open password when asked. A name that is not a valid
// file name becomes "UNKNOWN". The password is held in memory only and cleared on destruction.
// Encrypted files are listed for delivery (output, recipient, account, e-mail, form, filer).
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "printing/PdfOutput.h"

namespace fvprint {

struct DeliveryRow {
  QString Recipient, Account, EMail, Form, Filer;
};

class TRecipientPdfOutput {
 public:
  TRecipientPdfOutput(const QString& folder, bool combine, bool encrypted, const QString& password);
  ~TRecipientPdfOutput();

  // The file a name value gives ("<folder>/<name>.pdf" or ".../UNKNOWN.pdf").
  QString FileFor(const QString& nameValue, bool* fallback = nullptr) const;
  // Starts the pages of one return; the target stays valid until the next Begin or Finish.
  TPageTarget& Begin(const QString& nameValue, const DeliveryRow& row, bool legal = false);
  // Writes the files; false with the reason when one could not be written.
  bool Finish(QString* error = nullptr);
  // Header row and one comma-text row per encrypted file written.
  QStringList DeliveryIndex() const;
  QStringList FilesWritten() const { return written_; }

 private:
  bool EndCurrent(QString* error);
  QString folder_;
  bool combine_, encrypted_;
  QString password_;
  QTemporaryDir parts_;
  int partNo_ = 0;
  std::unique_ptr<TPdfDocument> current_;
  QMap<QString, QStringList> partsByFile_;
  QMap<QString, DeliveryRow> rowsByFile_;
  QStringList written_;
};

}  // namespace fvprint
