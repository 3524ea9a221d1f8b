// Printer, print-to-file and image page targets (see PageTargets.h).
#include "printing/PageTargets.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "core/vexmo/PrivateFiles.h"

namespace fvprint {

namespace page_targets_detail {

// Gives the drawing code one interface over a printer, a PDF file written through the printer,
// in-memory images and a chain of batched jobs. The first page is opened during construction, so
// NewPage is called only between pages, and a document closes with Finish or Abort.
// TBatchedPageTarget forwards to the target its opener made and falls back to a scratch image when
// it has none. OpenPrinterTarget picks the kind by printer name. Printer failures are kept in the
// target and show in ErrorText and the result of Finish.
QPageSize Paper(bool legal) { return QPageSize(legal ? QPageSize::Legal : QPageSize::Letter); }
QPageLayout::Orientation Turned(bool landscape) {
  return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QString PaperError(bool legal) {
  return legal ? QStringLiteral("The printer cannot be switched to legal paper")
               : QStringLiteral("The printer cannot be switched to letter paper");
}

}  // namespace page_targets_detail

TPrinterPageTarget::TPrinterPageTarget(const QString& printerName, const QString& docName,
                                       bool legal, const QString& outputFile, bool landscape)
    : outputFile_(outputFile) {
  landscape_ = landscape;
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!outputFile.isEmpty()) {
    // Made private before the printer writes into it (the printer keeps an existing file's
    // mode): a printed form carries TINs.
    QFile file(outputFile);
    if (!Vexmo::OpenPrivateFile(file)) {
      error_ = QStringLiteral("Unable to write ") + outputFile;
      return;
    }
    file.close();
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(outputFile);
  } else if (!printerName.isEmpty()) {
    printer_->setPrinterName(printerName);
  }
  printer_->setDocName(docName);
  // Painter coordinates then start at the printable area, which is why Grid reports the margins as
  // offsets and Clip starts at 0,0.
  printer_->setFullPage(false);
  printer_->setPageOrientation(page_targets_detail::Turned(landscape_));
  // A printer that cannot take the paper keeps its own: the document is not begun then, so
  // that no legal form is ever placed on letter paper.
  if (!printer_->setPageSize(page_targets_detail::Paper(legal))) {
    error_ = page_targets_detail::PaperError(legal);
    if (!outputFile.isEmpty()) QFile::remove(outputFile);  // the empty file made above
    return;
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    error_ = QStringLiteral("Unable to begin the document");
    if (!outputFile.isEmpty()) QFile::remove(outputFile);
  }
}

TPrinterPageTarget::~TPrinterPageTarget() {
  // A document left open is still ended; after Finish or Abort the painter is gone and nothing
  // happens here.
  if (IsOpen()) Finish();
}

PrintGrid TPrinterPageTarget::Grid() const {
  PrintGrid g;
  g.PrinterPixelsPerInchX = printer_->logicalDpiX();
  g.PrinterPixelsPerInchY = printer_->logicalDpiY();
  const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
  g.PrinterOffsetX = page.left();
  g.PrinterOffsetY = page.top();
  return g;
}

QRect TPrinterPageTarget::Clip() const {
  const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
  return QRect(0, 0, page.width(), page.height());
}

// Size and orientation must be set before newPage to apply to the new page. A refused size is only
// recorded: the page still starts, and Finish later returns false.
void TPrinterPageTarget::NewPage(bool legal) {
  printer_->setPageOrientation(page_targets_detail::Turned(landscape_));
  if (!printer_->setPageSize(page_targets_detail::Paper(legal)) && error_.isEmpty())
    error_ = page_targets_detail::PaperError(legal);
  printer_->newPage();
}

bool TPrinterPageTarget::Finish() {
  if (!painter_) return false;
  const bool ok = painter_->isActive() && painter_->end();
  painter_.reset();
  if (!error_.isEmpty()) return false;
  // The constructor created the file empty, so its existence proves nothing; only a size above 0
  // shows that output was written.
  if (!outputFile_.isEmpty()) return ok && QFile(outputFile_).size() > 0;
  return ok && printer_->printerState() != QPrinter::Error;
}

void TPrinterPageTarget::Abort() {
  if (painter_ && painter_->isActive()) {
    // Aborted before the painter ends, as ending it would complete the job.
    printer_->abort();
    if (painter_->isActive()) painter_->end();
  }
  painter_.reset();
  if (!outputFile_.isEmpty()) QFile::remove(outputFile_);
}

TImagePageTarget::TImagePageTarget(int dpi, bool legal, bool landscape) : dpi_(dpi) {
  landscape_ = landscape;
  StartPage(legal);
}

TImagePageTarget::~TImagePageTarget() {
  if (painter_ && painter_->isActive()) painter_->end();
}

// The previous painter must have been ended, since current_ is replaced here. At 100 dpi a letter
// page is 850 x 1100 pixels, landscape 1100 x 850.
void TImagePageTarget::StartPage(bool legal) {
  QSizeF inches = page_targets_detail::Paper(legal).size(QPageSize::Inch);
  if (landscape_) inches.transpose();
  current_ =
      QImage(qRound(inches.width() * dpi_), qRound(inches.height() * dpi_), QImage::Format_ARGB32);
  // Lets point-sized fonts scale to dpi_; 100 dpi gives 3937 dots per metre.
  const int perMetre = qRound(dpi_ / 0.0254);
  current_.setDotsPerMeterX(perMetre);
  current_.setDotsPerMeterY(perMetre);
  current_.fill(Qt::white);
  painter_ = std::make_unique<QPainter>(&current_);
}

// The painter is ended before the image is stored; StartPage then assigns a new image, so the
// stored page is not drawn on again.
void TImagePageTarget::EndPage() {
  if (!painter_) return;
  painter_->end();
  painter_.reset();
  pages_.append(current_);
}

PrintGrid TImagePageTarget::Grid() const {
  PrintGrid g;
  g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = dpi_;
  return g;
}

QRect TImagePageTarget::Clip() const { return current_.rect(); }

void TImagePageTarget::NewPage(bool legal) {
  EndPage();
  StartPage(legal);
}

bool TImagePageTarget::Finish() {
  if (!painter_) return false;
  EndPage();
  return true;
}

void TImagePageTarget::Abort() {
  if (painter_) painter_->end();
  painter_.reset();
  // Drops the finished pages too, not just the one in progress.
  pages_.clear();
  aborted_ = true;
}

TBatchedPageTarget::TBatchedPageTarget(Opener open, int batchSize, std::function<bool()> between,
                                       bool legal)
    : open_(std::move(open)), batchSize_(qMax(batchSize, 1)), between_(std::move(between)) {
  // The first job opens at once, which is why pagesInJob_ starts at 1. jobs_ counts attempts,
  // including one whose opener returned null.
  current_ = open_(legal);
  ++jobs_;
  if (!current_) failed_ = true;
}

TBatchedPageTarget::~TBatchedPageTarget() = default;

QPainter& TBatchedPageTarget::Painter() {
  return current_ ? current_->Painter() : spare_.Painter();
}

PrintGrid TBatchedPageTarget::Grid() const { return current_ ? current_->Grid() : spare_.Grid(); }

QRect TBatchedPageTarget::Clip() const { return current_ ? current_->Clip() : spare_.Clip(); }

void TBatchedPageTarget::NewPage(bool legal) {
  if (stopped_) {  // cancelled between jobs: nothing more is printed
    spare_.NewPage(legal);
    return;
  }
  // With batchSize 3, two calls raise pagesInJob_ to 3; the third ends the job and opens the next,
  // whose first page is the one asked for.
  if (pagesInJob_ < batchSize_) {
    ++pagesInJob_;
    if (current_) current_->NewPage(legal);
    return;
  }
  if (current_ && !current_->Finish()) {
    failed_ = true;
    if (error_.isEmpty()) error_ = current_->ErrorText();
  }
  current_.reset();
  if (between_ && !between_()) {
    stopped_ = true;
    failed_ = true;
    // current_ stays null, so Painter, Grid and Clip now answer from spare_.
    return;
  }
  current_ = open_(legal);
  ++jobs_;
  pagesInJob_ = 1;
  if (!current_) failed_ = true;
}

// failed_ is never cleared, so one lost job makes the whole pass false even if the last job ends
// well.
bool TBatchedPageTarget::Finish() {
  const bool ok = current_ ? current_->Finish() : false;
  if (!ok && current_ && error_.isEmpty()) error_ = current_->ErrorText();
  current_.reset();
  return ok && !failed_;
}

void TBatchedPageTarget::Abort() {
  if (current_) current_->Abort();
  current_.reset();
  failed_ = true;
}

std::unique_ptr<TPageTarget> OpenPrinterTarget(const QString& printerName, const QString& docName,
                                               bool legal, const QString& pdfFile,
                                               const QString& outputFile, bool landscape) {
  if (printerName.trimmed() == QLatin1String(kPdfPrinterName)) {
    auto pdf = std::make_unique<TPdfDocument>(pdfFile, legal, kPdfDpi, landscape);
    // Null means failure without a reason; a target that has a reason is returned unopened so the
    // caller can read it.
    if (!pdf->IsOpen() && pdf->ErrorText().isEmpty()) return nullptr;
    return pdf;
  }
  auto target =
      std::make_unique<TPrinterPageTarget>(printerName, docName, legal, outputFile, landscape);
  if (!target->IsOpen() && target->ErrorText().isEmpty()) return nullptr;
  return target;
}

}  // namespace fvprint
