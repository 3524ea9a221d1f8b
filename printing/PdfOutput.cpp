// PDF output and qpdf hand-over (see PdfOutput.h).
#include "printing/PdfOutput.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <cerrno>
#include <cstring>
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

// Draws form pages into a PDF, on disk or in memory, and joins or encrypts finished PDFs through
// qpdf. A document goes from a constructor through Begin to drawing on its painter, and ends in
// Finish or Abort, which release painter, writer and device in that order. The free functions wrap
// their inputs as TPdfSource entries for MergePages, which builds the whole result in memory.
// WriteMerged then puts those bytes in place of the output file, while EncryptPdfInMemory hands
// them back to its caller.
QPageSize Paper(bool legal) { return QPageSize(legal ? QPageSize::Legal : QPageSize::Letter); }
QPageLayout::Orientation Turned(bool landscape) {
  return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A password as the library takes it, wiped when it goes.
class TSecret {
 public:
  explicit TSecret(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    bytes_.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    utf8.fill('\0');
  }
  ~TSecret() {
    // Writing through a volatile pointer keeps the compiler from dropping stores to memory that is
    // about to be freed.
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

TPdfDocument::TPdfDocument(const QString& path, bool legal, int dpi, bool landscape)
    : path_(path), dpi_(dpi) {
  // The base class owns landscape_, so it cannot go in the initializer list, and Begin needs it
  // set to lay out the first page.
  landscape_ = landscape;
  file_ = std::make_unique<Vexmo::PrivateFileWriter>(path);
  if (!file_->IsOpen()) {
    error_ = QStringLiteral("Unable to write ") + path;
    painter_ = std::make_unique<QPainter>();  // never begun: nothing drawn reaches a file
    // With writer_ left null, Clip gives an empty rectangle, NewPage does nothing and Finish
    // returns false.
    return;
  }
  Begin(&file_->Device(), legal);
}

TPdfDocument::TPdfDocument(bool legal, int dpi, bool landscape) : dpi_(dpi) {
  landscape_ = landscape;
  memory_ = std::make_unique<QBuffer>();
  memory_->open(QIODevice::WriteOnly);
  Begin(memory_.get(), legal);
}

std::unique_ptr<TPdfDocument> TPdfDocument::InMemory(bool legal, int dpi, bool landscape) {
  return std::unique_ptr<TPdfDocument>(new TPdfDocument(legal, dpi, landscape));
}

void TPdfDocument::Begin(QIODevice* device, bool legal) {
  writer_ = std::make_unique<QPdfWriter>(device);
  writer_->setResolution(dpi_);
  writer_->setPageLayout(
      QPageLayout(pdf_output_detail::Paper(legal), pdf_output_detail::Turned(landscape_),
                  QMarginsF(0, 0, 0, 0)));
  writer_->setCreator("FV2015");
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get()))
    error_ = QStringLiteral("Unable to write ") + (path_.isEmpty() ? QStringLiteral("the PDF") : path_);
}

// After Finish or Abort painter_ is null and this does nothing more. A document still open is
// completed here, so a run that must leave no file calls Abort first.
TPdfDocument::~TPdfDocument() { Finish(); }

PrintGrid TPdfDocument::Grid() const {
  PrintGrid g;
  g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = dpi_;
  g.PrinterOffsetX = g.PrinterOffsetY = 0;
  return g;
}

QRect TPdfDocument::Clip() const {
  // With no margins this is the whole sheet: letter at 300 dpi gives 2550 by 3300 pixels, or 3300
  // by 2550 in landscape.
  return writer_ ? writer_->pageLayout().fullRectPixels(dpi_) : QRect();
}

void TPdfDocument::NewPage(bool legal) {
  if (!writer_) return;
  // The layout applies to the page that newPage starts, so it has to come first. landscape_ is
  // read here, which is how SetLandscape reaches later pages.
  writer_->setPageLayout(QPageLayout(pdf_output_detail::Paper(legal),
                                     pdf_output_detail::Turned(landscape_), QMarginsF(0, 0, 0, 0)));
  writer_->newPage();
}

bool TPdfDocument::Finish() {
  // A second call returns false even when the first one succeeded, so the first result is the one
  // to keep.
  if (!painter_) return false;
  bool ok = painter_->isActive() && painter_->end();
  painter_.reset();
  // The writer still refers to the device, so it goes before the bytes are read and the buffer is
  // freed.
  writer_.reset();
  if (memory_) {
    bytes_ = memory_->data();
    memory_.reset();
    return ok && !bytes_.isEmpty();
  }
  ok = ok && file_ && file_->Device().size() > 0;
  if (ok && !file_->Commit()) {
    error_ = QStringLiteral("Unable to write %1: %2").arg(path_, file_->ErrorText());
    ok = false;
  }
  if (file_) file_->Discard();
  return ok;
}

void TPdfDocument::Abort() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  writer_.reset();
  memory_.reset();
  bytes_.clear();
  if (file_) file_->Discard();  // the partial document never takes the file's name
}

namespace pdf_output_detail {

// One input of a merge: a file, or a document in memory (opened with `password` when it is
// encrypted).
struct TPdfSource {
  QString File;
  // Not owned: the bytes must stay alive and unchanged until MergePages returns. When null, File
  // is read instead.
  const QByteArray* Memory = nullptr;
  QString Password;
};

// Appends the pages of each input in order to an empty document and returns the finished bytes.
// qpdf reports trouble by throwing, so a failure ends in the catch, which fills error and returns
// an empty array.
QByteArray MergePages(const std::vector<TPdfSource>& inputs, const QString& openPassword,
                      const QString& ownerPassword, const QString& output, QString* error) {
  try {
    std::vector<std::unique_ptr<QPDF>> sources;
    QPDF out;
    out.setSuppressWarnings(true);
    out.emptyPDF();
    QPDFPageDocumentHelper outPages(out);
    for (const TPdfSource& in : inputs) {
      auto source = std::make_unique<QPDF>();
      source->setSuppressWarnings(true);
      const TSecret password(in.Password);
      if (in.Memory)
        source->processMemoryFile("pages", in.Memory->constData(),
                                  static_cast<std::size_t>(in.Memory->size()),
                                  password.empty() ? nullptr : password.c_str());
      else
        source->processFile(QFile::encodeName(in.File).constData(),
                            password.empty() ? nullptr : password.c_str());
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
        outPages.addPage(page, false);
      // Copied pages may still take their stream data from the source when the writer runs, so the
      // sources are kept until the writing is done.
      sources.push_back(std::move(source));
    }
    QPDFWriter writer(out);
    writer.setOutputMemory();
    {
      const TSecret user(openPassword);
      // Without an owner password the open password serves as both. With an empty open password
      // the owner password is ignored and the result is not encrypted.
      const TSecret owner(ownerPassword.isEmpty() ? openPassword : ownerPassword);
      if (!user.empty())
        writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, true, true, true, true,
                                         true, qpdf_r3p_full, true);
      writer.write();
    }
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      static_cast<qsizetype>(buffer->getSize()));
  } catch (const std::exception& e) {
    Fail(error, QStringLiteral("Unable to write %1: %2")
                    .arg(output, QString::fromLocal8Bit(e.what()).trimmed()));
    return QByteArray();
  }
}

bool WriteMerged(const std::vector<TPdfSource>& inputs, const QString& output,
                 const QString& openPassword, const QString& ownerPassword, QString* error) {
  if (inputs.empty()) return Fail(error, QStringLiteral("No PDF pages to write"));
  // The result is complete and the sources are closed before the output is replaced, so the output
  // may also be one of the inputs.
  const QByteArray bytes = MergePages(inputs, openPassword, ownerPassword, output, error);
  if (bytes.isEmpty()) return false;
  if (!Vexmo::ReplacePrivateFile(output, bytes))
    return Fail(error, QStringLiteral("Unable to write %1: %2")
                           .arg(output, QString::fromLocal8Bit(std::strerror(errno))));
  return true;
}

bool WritePages(const QStringList& inputs, const QString& output, const QString& openPassword,
                const QString& ownerPassword, QString* error) {
  std::vector<TPdfSource> sources;
  // No source password is given, so an encrypted input opens just when its open password is empty.
  for (const QString& in : inputs) sources.push_back({in, nullptr, {}});
  return WriteMerged(sources, output, openPassword, ownerPassword, error);
}

}  // namespace pdf_output_detail

bool WritePdfPages(const QStringList& inputs, const QString& output, const QString& openPassword,
                   QString* error) {
  return pdf_output_detail::WritePages(inputs, output, openPassword, QString(), error);
}

bool WritePdfPagesFromMemory(const QList<QByteArray>& inputs, const QString& output,
                             const QString& openPassword, QString* error) {
  std::vector<pdf_output_detail::TPdfSource> sources;
  // The same password opens each input and encrypts the output, so parts already encrypted with it
  // can be joined; qpdf ignores it for a plain input.
  for (const QByteArray& in : inputs) sources.push_back({QString(), &in, openPassword});
  return pdf_output_detail::WriteMerged(sources, output, openPassword, QString(), error);
}

QByteArray EncryptPdfInMemory(const QByteArray& document, const QString& openPassword,
                              QString* error) {
  if (openPassword.isEmpty()) {
    pdf_output_detail::Fail(error, QStringLiteral("No password for the encrypted PDF"));
    return QByteArray();
  }
  return pdf_output_detail::MergePages({{QString(), &document, QString()}}, openPassword,
                                       QString(), QStringLiteral("the PDF"), error);
}

bool EncryptPdf(const QString& input, const QString& output, const QString& userPassword,
                const QString& ownerPassword, QString* error) {
  // Without this test an empty password would yield an unencrypted copy reported as success.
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
