// Raw print channels (see RawSink.h).
#include "printing/RawSink.h"

#include <QProcess>
#include <QTemporaryFile>

#include "core/vexmo/PrivateFiles.h"

namespace fvprint {

void TFileRawSink::BeginDoc(const QString& /*docName*/) {
  if (file_.isOpen()) file_.close();
  file_.setFileName(path_);
  // A print file carries the forms' TINs: private to the installation (a device is left as
  // it is).
  if (!Vexmo::OpenPrivateFile(file_))
    throw ERawPrintError(file_.errorString() + " (Starting Job)");
}

qint64 TFileRawSink::WriteBytes(const QByteArray& bytes) {
  if (!file_.isOpen()) return -1;
  return file_.write(bytes);
}

void TFileRawSink::EndDoc() {
  if (!file_.isOpen()) return;
  const bool ok = file_.flush();
  file_.close();
  if (!ok || file_.error() != QFileDevice::NoError)
    throw ERawPrintError(file_.errorString() + " (Ending Job)");
}

void TFileRawSink::AbortDoc() {
  if (!file_.isOpen()) return;
  file_.close();
  file_.remove();
}

TCupsRawSink::TCupsRawSink(const QString& queue) : queue_(queue) {}
TCupsRawSink::~TCupsRawSink() = default;

bool TCupsRawSink::ValidQueueName(const QString& queue) {
  if (queue.isEmpty() || queue.size() > 127 || queue.startsWith('-')) return false;
  for (QChar c : queue)
    if (c.unicode() <= 32 || c.unicode() >= 127 || c == '/' || c == '#' || c == '\\') return false;
  return true;
}

void TCupsRawSink::BeginDoc(const QString& docName) {
  if (!ValidQueueName(queue_))
    throw ERawPrintError("Invalid printer name \"" + queue_ + "\" (Opening Printer)");
  docName_ = docName;
  spool_ = std::make_unique<QTemporaryFile>();
  if (!spool_->open()) {
    const QString why = spool_->errorString();
    spool_.reset();
    throw ERawPrintError(why + " (Starting Job)");
  }
}

qint64 TCupsRawSink::WriteBytes(const QByteArray& bytes) {
  return spool_ ? spool_->write(bytes) : -1;
}

void TCupsRawSink::EndDoc() {
  if (!spool_) return;
  if (!spool_->flush()) {
    spool_.reset();
    throw ERawPrintError("Unable to write the print job (Ending Job)");
  }
  QProcess lp;
  // Arguments are passed as a list: the document name never reaches a shell.
  lp.start("lp", {"-d", queue_, "-o", "raw", "-t", docName_, "--", spool_->fileName()});
  const bool finished = lp.waitForFinished(60000);
  const bool ok = finished && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
  const QString err = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
  spool_.reset();
  if (!ok) throw ERawPrintError((err.isEmpty() ? lp.errorString() : err) + " (Ending Job)");
}

void TCupsRawSink::AbortDoc() { spool_.reset(); }

}  // namespace fvprint
