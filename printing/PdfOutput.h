// PDF output of the form-image path: pages drawn with the same grid and template code as a
// printer, on letter or legal paper, one file per run, per recipient or combined. Encryption
// and merging go through the qpdf tool with its job description on standard input, so a
// password never appears on a command line or on disk; passwords live only in memory.
#pragma once

#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <memory>

#include "printing/PrintGrid.h"

namespace fvprint {

// A page surface of the form-image path: a PDF file here; a printer later on the same terms.
class TPageTarget {
 public:
  virtual ~TPageTarget() = default;
  virtual QPainter& Painter() = 0;
  virtual PrintGrid Grid() const = 0;
  virtual QRect Clip() const = 0;
  virtual void NewPage(bool legal) = 0;
  virtual bool Finish() = 0;  // ends the document; false when it could not be written
  virtual void Abort() = 0;   // discards the document
  // Why the document could not be opened or written (empty: no reason known).
  virtual QString ErrorText() const { return QString(); }
};

// The resolution the PDF documents are drawn at.
inline constexpr int kPdfDpi = 300;

class TPdfDocument : public TPageTarget {
 public:
  // Opens the file; the first page has the given paper (letter or legal).
  TPdfDocument(const QString& path, bool legal, int dpi = kPdfDpi);
  ~TPdfDocument() override;

  bool IsOpen() const { return painter_ && painter_->isActive(); }
  QPainter& Painter() override { return *painter_; }
  // The grid's device metrics on this document (no unprintable margin on a PDF page).
  PrintGrid Grid() const override;
  // The page's printable rectangle in device pixels.
  QRect Clip() const override;
  void NewPage(bool legal) override;
  // Ends the document; false when it could not be written.
  bool Finish() override;
  void Abort() override;  // ends and removes the file
  QString ErrorText() const override { return error_; }

 private:
  QString path_;
  QString error_;
  int dpi_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
};

// Writes the pages of the inputs, in order, into `output`, encrypted (AES-256) with the open
// password when one is given. The file is replaced only once the new one is complete; false
// with the reason (which never holds the password).
bool WritePdfPages(const QStringList& inputs, const QString& output, const QString& openPassword,
                   QString* error = nullptr);
// Writes `output` as `input` encrypted (AES-256) with the passwords; false with the reason.
bool EncryptPdf(const QString& input, const QString& output, const QString& userPassword,
                const QString& ownerPassword, QString* error = nullptr);
// Writes every page of the inputs, in order, into one file.
bool CombinePdfs(const QStringList& inputs, const QString& output, QString* error = nullptr);

}  // namespace fvprint
