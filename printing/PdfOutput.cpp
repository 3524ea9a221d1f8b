// PDF output and qpdf hand-over (see PdfOutput.h).
#include "printing/PdfOutput.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QSaveFile>
#include <exception>
#include <memory>
// The library's headers without the old PointerHolder compatibility.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <vector>

namespace fvprint {

namespace pdf_output_detail {

QPageSize Paper(bool legal) { return QPageSize(legal ? QPageSize::Legal : QPageSize::Letter); }

// A password as the library takes it, wiped when it goes.
class TSecret {
 public:
  explicit TSecret(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    bytes_.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    utf8.fill('\0');
  }
  ~TSecret() {
    volatile char* p = bytes_.data();
    for (std::size_t i = 0; i < bytes_.size(); ++i) p[i] = 0;
  }
  TSecret(const TSecret&) = delete;
  TSecret& operator=(const TSecret&) = delete;
  const char* c_str() const { return bytes_.c_str(); }
  bool empty() const { return bytes_.empty(); }

 private:
  std::string bytes_;
};

bool Fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

}  // namespace pdf_output_detail

TPdfDocument::TPdfDocument(const QString& path, bool legal, int dpi) : path_(path), dpi_(dpi) {
  writer_ = std::make_unique<QPdfWriter>(path);
  writer_->setResolution(dpi);
  writer_->setPageLayout(
      QPageLayout(pdf_output_detail::Paper(legal), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer_->setCreator("FV2015");
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get())) error_ = QStringLiteral("Unable to write ") + path;
}

TPdfDocument::~TPdfDocument() { Finish(); }

PrintGrid TPdfDocument::Grid() const {
  PrintGrid g;
  g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = dpi_;
  g.PrinterOffsetX = g.PrinterOffsetY = 0;
  return g;
}

QRect TPdfDocument::Clip() const { return writer_->pageLayout().fullRectPixels(dpi_); }

void TPdfDocument::NewPage(bool legal) {
  writer_->setPageSize(pdf_output_detail::Paper(legal));
  writer_->newPage();
}

bool TPdfDocument::Finish() {
  if (!painter_) return false;
  const bool ok = painter_->isActive() && painter_->end();
  painter_.reset();
  writer_.reset();
  return ok && QFile(path_).size() > 0;
}

void TPdfDocument::Abort() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  writer_.reset();
  QFile::remove(path_);
}

namespace pdf_output_detail {

bool WritePages(const QStringList& inputs, const QString& output, const QString& openPassword,
                const QString& ownerPassword, QString* error) {
  if (inputs.isEmpty()) return Fail(error, QStringLiteral("No PDF pages to write"));
  QByteArray bytes;
  try {
    std::vector<std::unique_ptr<QPDF>> sources;
    QPDF out;
    out.setSuppressWarnings(true);
    out.emptyPDF();
    QPDFPageDocumentHelper outPages(out);
    for (const QString& in : inputs) {
      auto source = std::make_unique<QPDF>();
      source->setSuppressWarnings(true);
      source->processFile(QFile::encodeName(in).constData());
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
        outPages.addPage(page, false);
      sources.push_back(std::move(source));
    }
    QPDFWriter writer(out);
    writer.setOutputMemory();
    {
      const TSecret user(openPassword);
      const TSecret owner(ownerPassword.isEmpty() ? openPassword : ownerPassword);
      if (!user.empty())
        writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, true, true, true, true,
                                         true, qpdf_r3p_full, true);
      writer.write();
    }
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    bytes = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                       static_cast<qsizetype>(buffer->getSize()));
  } catch (const std::exception& e) {
    return Fail(error, QStringLiteral("Unable to write %1: %2")
                           .arg(output, QString::fromLocal8Bit(e.what()).trimmed()));
  }
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return Fail(error, QStringLiteral("Unable to write %1: %2").arg(output, file.errorString()));
  return true;
}

}  // namespace pdf_output_detail

bool WritePdfPages(const QStringList& inputs, const QString& output, const QString& openPassword,
                   QString* error) {
  return pdf_output_detail::WritePages(inputs, output, openPassword, QString(), error);
}

bool EncryptPdf(const QString& input, const QString& output, const QString& userPassword,
                const QString& ownerPassword, QString* error) {
  if (userPassword.isEmpty())
    return pdf_output_detail::Fail(error, QStringLiteral("No password for the encrypted PDF"));
  return pdf_output_detail::WritePages({input}, output, userPassword, ownerPassword, error);
}

bool CombinePdfs(const QStringList& inputs, const QString& output, QString* error) {
  if (inputs.isEmpty())
    return pdf_output_detail::Fail(error, QStringLiteral("No PDF files to combine"));
  return WritePdfPages(inputs, output, QString(), error);
}

}  // namespace fvprint
