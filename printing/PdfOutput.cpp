// PDF output and qpdf hand-over (see PdfOutput.h).
#include "printing/PdfOutput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>

namespace fvprint {

namespace {

QPageSize PdfPaper(bool legal) { return QPageSize(legal ? QPageSize::Legal : QPageSize::Letter); }

bool RunQpdfJob(const QJsonObject& job, const QString& output, QString* error) {
  // The job (with any password) goes to qpdf in an anonymous memory file the child inherits:
  // never in the arguments, never on disk. qpdf needs a seekable file, so a pipe will not do.
  QByteArray json = QJsonDocument(job).toJson(QJsonDocument::Compact);
  const int fd = memfd_create("fv-qpdf-job", 0);
  if (fd < 0) {
    if (error) *error = "Unable to prepare the PDF job";
    return false;
  }
  qsizetype done = 0;
  while (done < json.size()) {
    const ssize_t n = ::write(fd, json.constData() + done, size_t(json.size() - done));
    if (n <= 0) break;
    done += n;
  }
  json.fill('\0');
  if (done != json.size()) {
    ::close(fd);
    if (error) *error = "Unable to prepare the PDF job";
    return false;
  }
  QProcess qpdf;
  qpdf.start("qpdf", {QString("--job-json-file=/proc/self/fd/%1").arg(fd)});
  const bool started = qpdf.waitForStarted(10000);
  const bool finished = started && qpdf.waitForFinished(60000);
  ::close(fd);
  if (!started) {
    if (error) *error = "Unable to start qpdf: " + qpdf.errorString();
    return false;
  }
  // qpdf exits with 3 for warnings; the file is written then.
  const bool ok = finished && qpdf.exitStatus() == QProcess::NormalExit &&
                  (qpdf.exitCode() == 0 || qpdf.exitCode() == 3) && QFile::exists(output);
  if (!ok && error)
    *error = "qpdf failed: " + QString::fromLocal8Bit(qpdf.readAllStandardError()).trimmed();
  return ok;
}

}  // namespace

TPdfDocument::TPdfDocument(const QString& path, bool legal, int dpi) : path_(path), dpi_(dpi) {
  writer_ = std::make_unique<QPdfWriter>(path);
  writer_->setResolution(dpi);
  writer_->setPageLayout(QPageLayout(PdfPaper(legal), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer_->setCreator("FV2015");
  painter_ = std::make_unique<QPainter>();
  painter_->begin(writer_.get());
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
  writer_->setPageSize(PdfPaper(legal));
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

bool EncryptPdf(const QString& input, const QString& output, const QString& userPassword,
                const QString& ownerPassword, QString* error) {
  QJsonObject encrypt;
  encrypt["userPassword"] = userPassword;
  encrypt["ownerPassword"] = ownerPassword.isEmpty() ? userPassword : ownerPassword;
  encrypt["256bit"] = QJsonObject();
  QJsonObject job;
  job["inputFile"] = input;
  job["outputFile"] = output;
  job["encrypt"] = encrypt;
  QFile::remove(output);
  return RunQpdfJob(job, output, error);
}

bool CombinePdfs(const QStringList& inputs, const QString& output, QString* error) {
  if (inputs.isEmpty()) {
    if (error) *error = "No PDF files to combine";
    return false;
  }
  QJsonArray pages;
  for (const QString& in : inputs) pages.append(QJsonObject{{"file", in}});
  QJsonObject job;
  job["empty"] = "";
  job["outputFile"] = output;
  job["pages"] = pages;
  QFile::remove(output);
  return RunQpdfJob(job, output, error);
}

}  // namespace fvprint
