// One PDF per recipient: each return's pages are drawn into a part of its own, and at the end
// the parts become the files named by the chosen field (all of a recipient's returns in one file
// when combining), encrypted with the run's open password when asked. A name that is not a valid
// file name becomes "UNKNOWN". Names are unique within a run: a name another recipient (or,
// without combining, another return) already has in this run gets "_2", "_3" ..., so two
// recipients never share or combine one file and no file of the run is overwritten by a later
// one. The password is held in memory only, never logged, and wiped on destruction. Encrypted
// files are listed for delivery (output, recipient, account, e-mail, form, filer).
// A return's pages are drawn in memory; until the files are written they wait in a run folder
// of the installation's TEMP folder (core/vexmo/RunFolders.h), encrypted first when the run is
// encrypted, so no recipient's page of an encrypted run is ever on disk in the clear; the folder
// goes with the run, and the next start removes one left by a run that died. Every file is
// private to the installation (core/vexmo/PrivateFiles.h).
// Files named by TIN show only its last four digits unless the full number is asked for (a
// file name is read by anyone who may list the folder).
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/vexmo/RunFolders.h"

#include "printing/PageTargets.h"
#include "printing/PdfOutput.h"

namespace fvprint {

struct DeliveryRow {
  QString Recipient, Account, EMail, Form, Filer;
};

// What the per-recipient passes of one print run share: the files already written (names a
// later pass must not reuse) and the delivery rows of the encrypted files, in order.
struct TRecipientPdfRun {
  QSet<QString> Taken;     // full paths, as FileFor gives them
  QStringList Delivery;    // comma text, without the header row
  bool Encrypted = false;  // some pass wrote encrypted files
};

class TRecipientPdfOutput {
 public:
  // `run` (may be null) carries the names and delivery rows from pass to pass of one run.
  TRecipientPdfOutput(const QString& folder, bool combine, bool encrypted, const QString& password,
                      TRecipientPdfRun* run = nullptr);
  ~TRecipientPdfOutput();

  // The file a name value gives before uniqueness ("<folder>/<name>.pdf" or ".../UNKNOWN.pdf").
  QString FileFor(const QString& nameValue, bool* fallback = nullptr) const;
  // Starts the pages of one return of `recipient` (a key that is the same for every return of
  // one recipient; empty: a recipient of its own). The target stays valid until the next Begin
  // or Finish.
  TPageTarget& Begin(const QString& nameValue, const QString& recipient, const DeliveryRow& row,
                     bool legal = false, bool landscape = false);
  // The file the current return's pages go to.
  QString CurrentFile() const { return currentFile_; }
  // Writes the files; false with the reason when one could not be written.
  bool Finish(QString* error = nullptr);
  // Drops the parts not written yet.
  void Abort();
  // Header row and one comma-text row per encrypted file written.
  QStringList DeliveryIndex() const;
  QStringList FilesWritten() const { return written_; }

  static QString DeliveryHeader() {
    return QStringLiteral("OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER");
  }

 private:
  bool EndCurrent();
  QString UniqueFile(const QString& file) const;
  QString folder_;
  bool combine_, encrypted_;
  QString password_;
  TRecipientPdfRun* run_;
  std::unique_ptr<Vexmo::TRunFolder> parts_;
  int partNo_ = 0;
  std::unique_ptr<TPdfDocument> current_;
  QString currentFile_;
  QString error_;
  QStringList files_;  // in the order they were begun
  QMap<QString, QStringList> partsByFile_;
  QMap<QString, DeliveryRow> rowsByFile_;
  QHash<QString, QString> fileByOwner_;  // recipient (or return) -> its file
  QSet<QString> ownedFiles_;             // files of this output
  int anonymous_ = 0;
  QStringList written_;
};

// The page target of a pass whose pages go to one PDF per recipient: the driver starts each
// return with StartRecipient (the value of NamingField names the file) and draws on the
// return's own document; Finish writes the files.
class TRecipientPdfTarget : public TPageTarget {
 public:
  TRecipientPdfTarget(const QString& folder, const QString& namingField, bool combine,
                      bool encrypted, const QString& password, TRecipientPdfRun* run = nullptr);
  ~TRecipientPdfTarget() override;

  // Whether files named by a TIN (or SSN) field carry the whole number; by default only its
  // last four digits.
  void SetFullTinNames(bool full) { fullTin_ = full; }
  // The name a naming value gives: the value, or for a TIN field without full names "XXXXX"
  // and the number's last four digits.
  QString FileNameValue(const QString& nameValue) const;

  const QString& NamingField() const { return naming_; }
  void StartRecipient(const QString& nameValue, const QString& recipient, const DeliveryRow& row,
                      bool legal);
  bool Started() const { return current_ != nullptr; }
  TRecipientPdfOutput& Output() { return output_; }

  QPainter& Painter() override;
  PrintGrid Grid() const override;
  QRect Clip() const override;
  void NewPage(bool legal) override;
  bool Finish() override;
  void Abort() override;
  QString ErrorText() const override { return error_; }
  // Each recipient's document is begun in the orientation set last (SetLandscape).

 private:
  QString naming_;
  bool fullTin_ = false;
  TRecipientPdfOutput output_;
  TPageTarget* current_ = nullptr;
  TImagePageTarget spare_{10};  // drawn on before the first recipient (never written)
  QString error_;
};

}  // namespace fvprint
