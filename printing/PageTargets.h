// The page targets of the form printing code besides the PDF document: a real printer
// (QPrinter, which reaches CUPS), the same printer writing to a file, and an in-memory image.
// Each gives the code a QPainter with the device metrics the print grid and the template
// placement use: pixels per inch, the offsets of the printable area from the paper's edges,
// the clip rectangle of the printable area, and letter or legal paper per page. Targets only
// draw; choosing the printer and the pass protocol belong to the dialogs and the drivers.
#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

#include "printing/PdfOutput.h"
#include "printing/PrintGrid.h"

class QPrinter;

namespace fvprint {

// The name under which the PDF output of the form printing code appears as a printer.
inline constexpr const char* kPdfPrinterName = "VexmoPDF";

// A document on a printer. An empty printer name is the system's default printer; a
// non-empty outputFile prints to that PDF file instead of the queue (print to file).
class TPrinterPageTarget : public TPageTarget {
 public:
  TPrinterPageTarget(const QString& printerName, const QString& docName, bool legal = false,
                     const QString& outputFile = QString(), bool landscape = false);
  ~TPrinterPageTarget() override;

  bool IsOpen() const { return painter_ && painter_->isActive(); }
  QPrinter& Printer() { return *printer_; }
  QPainter& Painter() override { return *painter_; }
  // Pixels per inch of the device and the printable area's offsets from the paper's edges.
  PrintGrid Grid() const override;
  // The printable area in device pixels (painter coordinates start at its top left).
  QRect Clip() const override;
  void NewPage(bool legal) override;
  bool Finish() override;
  void Abort() override;
  QString ErrorText() const override { return error_; }

 private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  QString outputFile_;
  QString error_;  // the paper could not be set, or the document not begun
};

// Pages drawn into images (a preview, or a test reading the drawing back). The whole sheet is
// printable: offsets 0. Pages are white, ARGB32.
class TImagePageTarget : public TPageTarget {
 public:
  explicit TImagePageTarget(int dpi = 100, bool legal = false, bool landscape = false);
  ~TImagePageTarget() override;

  QPainter& Painter() override { return *painter_; }
  PrintGrid Grid() const override;
  QRect Clip() const override;
  void NewPage(bool legal) override;
  bool Finish() override;
  void Abort() override;
  // Finished pages (the page in progress is added by NewPage and Finish).
  const QList<QImage>& Pages() const { return pages_; }
  bool Aborted() const { return aborted_; }

 private:
  void StartPage(bool legal);
  void EndPage();
  int dpi_;
  QImage current_;
  std::unique_ptr<QPainter> painter_;
  QList<QImage> pages_;
  bool aborted_ = false;
};

// A pass document split into jobs of `batchSize` pages (the "new job per page" preference):
// after every batchSize pages the job is ended, `between` runs (the countdown between batches)
// and the next job is opened for the page that follows. When `between` answers false (the run
// was cancelled during the countdown) no further job is opened: the rest of the pass is drawn
// on a scratch page that goes nowhere, and Finish is false. Jobs already ended stay printed
// when a later one is aborted; Finish is true only when every job was written.
class TBatchedPageTarget : public TPageTarget {
 public:
  using Opener = std::function<std::unique_ptr<TPageTarget>(bool legal)>;
  TBatchedPageTarget(Opener open, int batchSize, std::function<bool()> between, bool legal = false);
  ~TBatchedPageTarget() override;

  bool IsOpen() const { return current_ != nullptr; }
  QPainter& Painter() override;
  PrintGrid Grid() const override;
  QRect Clip() const override;
  void NewPage(bool legal) override;
  bool Finish() override;
  void Abort() override;
  QString ErrorText() const override { return current_ ? current_->ErrorText() : error_; }
  // The orientation is the job's (each job is opened by the opener in its own).
  bool Landscape() const override { return current_ ? current_->Landscape() : landscape_; }
  void SetLandscape(bool on) override {
    landscape_ = on;
    if (current_) current_->SetLandscape(on);
  }
  int JobsStarted() const { return jobs_; }
  // True once `between` stopped the run.
  bool Stopped() const { return stopped_; }

 private:
  QString error_;  // why an earlier job failed
  Opener open_;
  int batchSize_;
  std::function<bool()> between_;
  std::unique_ptr<TPageTarget> current_;
  TImagePageTarget spare_{10};  // drawn on when a job could not be opened
  int pagesInJob_ = 1;
  int jobs_ = 0;
  bool failed_ = false;
  bool stopped_ = false;
};

// Opens a page target for a printer name: a PDF document at pdfFile when the name is the PDF
// printer (kPdfPrinterName), else a printer document (to outputFile when not empty). A target
// that could not be opened either is null or carries the reason in ErrorText (a file that
// cannot be written, paper the printer cannot take); nothing may be drawn on it then.
// `landscape`: every page of the document is turned landscape.
std::unique_ptr<TPageTarget> OpenPrinterTarget(const QString& printerName, const QString& docName,
                                               bool legal, const QString& pdfFile,
                                               const QString& outputFile = QString(),
                                               bool landscape = false);

}  // namespace fvprint
