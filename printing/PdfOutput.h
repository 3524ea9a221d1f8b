// PDF output of the form-image path: pages drawn with the same grid and template code as a
// printer, on letter or legal paper, one file per run, per recipient or combined. Encryption
// and merging go through the qpdf tool with its job description on standard input, so a
// password never appears on a command line or on disk; passwords live only in memory.
#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/vexmo/PrivateFiles.h"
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
  // Landscape pages: the sheet's long side runs across, and Grid and Clip describe the page
  // as it stands (wider than high). A target is opened in its orientation and keeps it for
  // every page NewPage starts; SetLandscape turns the pages begun after it (a new page, or a
  // document the target begins itself), never the page in progress.
  virtual bool Landscape() const { return landscape_; }
  virtual void SetLandscape(bool on) { landscape_ = on; }

 protected:
  bool landscape_ = false;
};

// The resolution the PDF documents are drawn at.
inline constexpr int kPdfDpi = 300;

// A PDF document drawn either into a file or into memory. A file is written private to the
// installation (core/vexmo/PrivateFiles) under a temporary name beside it and renamed into
// place by Finish, so an aborted or failed run leaves no partial file; in memory, no page ever
// reaches the disk (the pages of an encrypted per-recipient file are encrypted before they do).
class TPdfDocument : public TPageTarget {
 public:
  // Opens the file; the first page has the given paper (letter or legal) and orientation.
  TPdfDocument(const QString& path, bool legal, int dpi = kPdfDpi, bool landscape = false);
  // A document in memory: Bytes() holds it once finished.
  static std::unique_ptr<TPdfDocument> InMemory(bool legal, int dpi = kPdfDpi,
                                                bool landscape = false);
  ~TPdfDocument() override;
  const QByteArray& Bytes() const { return bytes_; }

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
  TPdfDocument(bool legal, int dpi, bool landscape);
  void Begin(QIODevice* device, bool legal);
  QString path_;
  QString error_;
  int dpi_;
  std::unique_ptr<Vexmo::PrivateFileWriter> file_;
  std::unique_ptr<QBuffer> memory_;
  QByteArray bytes_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
};

// Writes the pages of the inputs, in order, into `output`, encrypted (AES-256) with the open
// password when one is given. The file is replaced only once the new one is complete; false
// with the reason (which never holds the password).
bool WritePdfPages(const QStringList& inputs, const QString& output, const QString& openPassword,
                   QString* error = nullptr);
// The same from documents in memory: the pages never touch the disk before `output` (private
// to the installation, put in place whole) is written, encrypted when a password is given.
bool WritePdfPagesFromMemory(const QList<QByteArray>& inputs, const QString& output,
                             const QString& openPassword, QString* error = nullptr);
// A document in memory encrypted in memory (AES-256); empty with the reason on failure.
QByteArray EncryptPdfInMemory(const QByteArray& document, const QString& openPassword,
                              QString* error = nullptr);
// Writes `output` as `input` encrypted (AES-256) with the passwords; false with the reason.
bool EncryptPdf(const QString& input, const QString& output, const QString& userPassword,
                const QString& ownerPassword, QString* error = nullptr);
// Writes every page of the inputs, in order, into one file.
bool CombinePdfs(const QStringList& inputs, const QString& output, QString* error = nullptr);

}  // namespace fvprint
