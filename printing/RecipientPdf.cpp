// One PDF per recipient (see RecipientPdf.h).
#include "printing/RecipientPdf.h"

#include <QDir>
#include <QFile>

#include "core/vexmo/Files.h"

namespace fvprint {

namespace {
QString CommaField(const QString& s) {
  if (s.contains(',') || s.contains('"') || s.contains(' '))
    return '"' + QString(s).replace('"', "\"\"") + '"';
  return s;
}
}  // namespace

TRecipientPdfOutput::TRecipientPdfOutput(const QString& folder, bool combine, bool encrypted,
                                         const QString& password)
    : folder_(folder.trimmed()), combine_(combine), encrypted_(encrypted), password_(password) {}

TRecipientPdfOutput::~TRecipientPdfOutput() {
  if (current_) current_->Abort();
  password_.fill(QChar(0));
}

QString TRecipientPdfOutput::FileFor(const QString& nameValue, bool* fallback) const {
  QString name = nameValue.trimmed();
  const bool bad = !Vexmo::IsValidFileName(name);
  if (bad) name = "UNKNOWN";
  if (fallback) *fallback = bad;
  return QDir(folder_).filePath(name + ".pdf");
}

TPageTarget& TRecipientPdfOutput::Begin(const QString& nameValue, const DeliveryRow& row,
                                        bool legal) {
  EndCurrent(nullptr);
  const QString file = FileFor(nameValue);
  if (!combine_) partsByFile_[file].clear();  // a later return of the same name replaces it
  const QString part = parts_.filePath(QString("part%1.pdf").arg(++partNo_));
  partsByFile_[file].append(part);
  rowsByFile_[file] = row;
  current_ = std::make_unique<TPdfDocument>(part, legal);
  return *current_;
}

bool TRecipientPdfOutput::EndCurrent(QString* error) {
  if (!current_) return true;
  const bool ok = current_->Finish();
  current_.reset();
  if (!ok && error) *error = "Unable to write a PDF page";
  return ok;
}

bool TRecipientPdfOutput::Finish(QString* error) {
  if (!parts_.isValid()) {
    if (error) *error = "No folder for the PDF parts";
    return false;
  }
  if (!EndCurrent(error)) return false;
  for (auto it = partsByFile_.constBegin(); it != partsByFile_.constEnd(); ++it) {
    const QString& file = it.key();
    QString source = it.value().first();
    if (it.value().size() > 1) {
      source = parts_.filePath(QString("combined%1.pdf").arg(++partNo_));
      if (!CombinePdfs(it.value(), source, error)) return false;
    }
    QFile::remove(file);
    if (encrypted_) {
      if (!EncryptPdf(source, file, password_, QString(), error)) return false;
    } else if (!QFile::copy(source, file)) {
      if (error) *error = "Unable to write " + file;
      return false;
    }
    written_ << file;
  }
  return true;
}

QStringList TRecipientPdfOutput::DeliveryIndex() const {
  QStringList rows = {"OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER"};
  if (!encrypted_) return rows;
  for (const QString& file : written_) {
    const DeliveryRow r = rowsByFile_.value(file);
    rows << QStringList{CommaField(file),    CommaField(r.Recipient), CommaField(r.Account),
                        CommaField(r.EMail), CommaField(r.Form),      CommaField(r.Filer)}
                .join(',');
  }
  return rows;
}

}  // namespace fvprint
