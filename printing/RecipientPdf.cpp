// One PDF per recipient (see RecipientPdf.h).
#include "printing/RecipientPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/vexmo/Files.h"
#include "core/vexmo/PrivateFiles.h"

namespace fvprint {

namespace recipient_pdf_detail {

// Gathers each return's pages as a part on disk and at the end joins the parts into the
// recipients' files. Begin closes the return before it through EndCurrent, settles the file and
// hands out a new in-memory document. EndCurrent turns that document into bytes and stores them,
// and Finish reads the parts back in drawing order. The first failure is kept in error_ while
// drawing goes on, and Finish then reports it. TRecipientPdfTarget puts this behind the
// page-target interface and passes drawing on to the current document.
QString CommaField(const QString& s) {
  // A value such as Smith, "Al" becomes "Smith, ""Al""": inner quotes are doubled, then the whole
  // is quoted.
  if (s.contains(',') || s.contains('"') || s.contains(' '))
    return '"' + QString(s).replace('"', "\"\"") + '"';
  return s;
}

// One line of the delivery index: the file and what it holds, as comma text.
QString DeliveryLine(const QString& file, const DeliveryRow& r) {
  return QStringList{CommaField(QDir::toNativeSeparators(file)), CommaField(r.Recipient),
                     CommaField(r.Account), CommaField(r.EMail), CommaField(r.Form),
                     CommaField(r.Filer)}
      .join(',');
}

}  // namespace recipient_pdf_detail

TRecipientPdfOutput::TRecipientPdfOutput(const QString& folder, bool combine, bool encrypted,
                                         const QString& password, TRecipientPdfRun* run)
    : folder_(folder.trimmed()),
      combine_(combine),
      encrypted_(encrypted),
      password_(password),
      run_(run) {}

TRecipientPdfOutput::~TRecipientPdfOutput() {
  Abort();
  // Overwritten before clear, which would only release the buffer with the characters still in it.
  password_.fill(QChar(0));
  password_.clear();
}

QString TRecipientPdfOutput::FileFor(const QString& nameValue, bool* fallback) const {
  QString name = nameValue.trimmed();
  const bool bad = !Vexmo::IsValidFileName(name);
  if (bad) name = "UNKNOWN";
  if (fallback) *fallback = bad;
  return QDir(folder_).filePath(name + ".pdf");
}

// Looks only at names given out by this output or written earlier in the run, not at the disk.
// With Smith.pdf and Smith_2.pdf taken, the result is Smith_3.pdf.
QString TRecipientPdfOutput::UniqueFile(const QString& file) const {
  auto taken = [this](const QString& f) {
    return ownedFiles_.contains(f) || (run_ && run_->Taken.contains(f));
  };
  if (!taken(file)) return file;
  // completeBaseName drops only the last suffix, so "Smith J.R.pdf" keeps the stem "Smith J.R".
  const QFileInfo info(file);
  const QString stem = info.completeBaseName();
  for (int n = 2;; ++n) {
    const QString next = QDir(folder_).filePath(QStringLiteral("%1_%2.pdf").arg(stem).arg(n));
    if (!taken(next)) return next;
  }
}

TPageTarget& TRecipientPdfOutput::Begin(const QString& nameValue, const QString& recipient,
                                        const DeliveryRow& row, bool legal, bool landscape) {
  EndCurrent();
  // Without combining every return is a recipient of its own; with it, the returns of one
  // recipient share the file the first of them got.
  const QString owner = combine_ && !recipient.isEmpty() ? QStringLiteral("R:") + recipient
                                                         : QStringLiteral("#%1").arg(++anonymous_);
  // The prefixes "R:" and "#" keep a recipient whose key is "#1" apart from the first counted
  // return.
  QString file = fileByOwner_.value(owner);
  if (file.isEmpty()) {
    file = UniqueFile(FileFor(nameValue));
    fileByOwner_.insert(owner, file);
    ownedFiles_.insert(file);
    files_ << file;
    // Only the row of the first return is kept, so a combined file has one delivery row.
    rowsByFile_.insert(file, row);
  }
  currentFile_ = file;
  if (!parts_) parts_ = Vexmo::OpenRunFolder();
  current_ = TPdfDocument::InMemory(legal, kPdfDpi, landscape);
  // The caller still gets a target to draw on; the failure comes out in Finish.
  if ((!parts_->IsValid() || !current_->IsOpen()) && error_.isEmpty())
    error_ = QStringLiteral("Unable to prepare the pages of ") + file;
  return *current_;
}

bool TRecipientPdfOutput::EndCurrent() {
  if (!current_) return true;
  bool ok = current_->Finish();
  QByteArray pages = current_->Bytes();
  current_.reset();
  // An encrypted run's pages are encrypted before they reach the disk.
  QString why;
  if (ok && encrypted_) {
    if (password_.isEmpty()) {
      ok = false;
      why = QStringLiteral("No open password for the encrypted PDF files");
    } else {
      pages = EncryptPdfInMemory(pages, password_, &why);
      ok = !pages.isEmpty();
    }
  }
  if (ok && parts_ && parts_->IsValid()) {
    // partNo_ counts across all files, so parts of different recipients cannot overwrite each
    // other. The order in partsByFile_ becomes the page order of the finished file.
    const QString part = parts_->FilePath(QString("part%1.pdf").arg(++partNo_));
    ok = Vexmo::ReplacePrivateFile(part, pages);
    if (ok) partsByFile_[currentFile_].append(part);
  } else {
    ok = false;
  }
  pages.fill('\0');
  if (!ok && error_.isEmpty())
    error_ = why.isEmpty() ? QStringLiteral("Unable to write the pages of ") + currentFile_ : why;
  return ok;
}

bool TRecipientPdfOutput::Finish(QString* error) {
  // The result can be ignored because a failing EndCurrent leaves a text in error_, checked next.
  EndCurrent();
  auto fail = [&](const QString& text) {
    if (error) *error = text;
    return false;
  };
  if (!error_.isEmpty()) return fail(error_);
  if (encrypted_ && password_.isEmpty())
    return fail(QStringLiteral("No open password for the encrypted PDF files"));
  if (!files_.isEmpty() && !QFileInfo(folder_).isDir())
    return fail(QStringLiteral("The folder %1 does not exist").arg(folder_));
  for (const QString& file : std::as_const(files_)) {
    QList<QByteArray> parts;
    for (const QString& part : partsByFile_.value(file)) {
      QFile in(part);
      if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Unable to read the pages of ") + file);
      parts << in.readAll();
    }
    QString why;
    if (!WritePdfPagesFromMemory(parts, file, encrypted_ ? password_ : QString(), &why))
      return fail(why);
    for (const QString& part : partsByFile_.value(file)) QFile::remove(part);
    // Recorded only after a successful write: a failed file gets no delivery row, while files
    // written before it stay listed.
    written_ << file;
    if (run_) {
      run_->Taken.insert(file);
      if (encrypted_) {
        const DeliveryRow r = rowsByFile_.value(file);
        run_->Delivery << recipient_pdf_detail::DeliveryLine(file, r);
        run_->Encrypted = true;
      }
    }
  }
  // written_ and rowsByFile_ are kept, since DeliveryIndex is built from them.
  files_.clear();
  partsByFile_.clear();
  parts_.reset();
  return true;
}

void TRecipientPdfOutput::Abort() {
  if (current_) current_->Abort();
  current_.reset();
  files_.clear();
  partsByFile_.clear();
  parts_.reset();  // the run folder and every page in it
}

QStringList TRecipientPdfOutput::DeliveryIndex() const {
  QStringList rows = {DeliveryHeader()};
  if (!encrypted_) return rows;
  for (const QString& file : written_) {
    const DeliveryRow r = rowsByFile_.value(file);
    rows << recipient_pdf_detail::DeliveryLine(file, r);
  }
  return rows;
}

// --- the page target of a per-recipient pass ---------------------------------------------------

TRecipientPdfTarget::TRecipientPdfTarget(const QString& folder, const QString& namingField,
                                         bool combine, bool encrypted, const QString& password,
                                         TRecipientPdfRun* run)
    : naming_(namingField), output_(folder, combine, encrypted, password, run) {}

TRecipientPdfTarget::~TRecipientPdfTarget() = default;

// For a TIN field "000-12-3456" gives "XXXXX3456". Two numbers with the same last four digits give
// the same name, which UniqueFile then tells apart.
QString TRecipientPdfTarget::FileNameValue(const QString& nameValue) const {
  const bool tinField = naming_.compare(QStringLiteral("TIN"), Qt::CaseInsensitive) == 0 ||
                        naming_.compare(QStringLiteral("SSN"), Qt::CaseInsensitive) == 0;
  if (!tinField || fullTin_) return nameValue;
  QString digits;
  for (const QChar c : nameValue)
    if (c.isDigit()) digits += c;
  if (digits.isEmpty()) return nameValue;  // no number: "UNKNOWN" or the value as it stands
  return QStringLiteral("XXXXX") + digits.right(4);
}

void TRecipientPdfTarget::StartRecipient(const QString& nameValue, const QString& recipient,
                                         const DeliveryRow& row, bool legal) {
  // Only the file name is shortened; the recipient key goes on unchanged, so combining still goes
  // by the full key.
  current_ = &output_.Begin(FileNameValue(nameValue), recipient, row, legal, landscape_);
}

QPainter& TRecipientPdfTarget::Painter() {
  return current_ ? current_->Painter() : spare_.Painter();
}

PrintGrid TRecipientPdfTarget::Grid() const {
  // Every recipient's document has the same device metrics, known before the first begins.
  PrintGrid g;
  g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = kPdfDpi;
  g.PrinterOffsetX = g.PrinterOffsetY = 0;
  return g;
}

QRect TRecipientPdfTarget::Clip() const { return current_ ? current_->Clip() : spare_.Clip(); }

void TRecipientPdfTarget::NewPage(bool legal) {
  if (current_) current_->NewPage(legal);
}

bool TRecipientPdfTarget::Finish() {
  // Cleared first, because the document it points to is destroyed when the output finishes.
  current_ = nullptr;
  return output_.Finish(&error_);
}

void TRecipientPdfTarget::Abort() {
  current_ = nullptr;
  output_.Abort();
}

}  // namespace fvprint
