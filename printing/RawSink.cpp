// Raw print channels (see RawSink.h).
#include "printing/RawSink.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <cerrno>
#include <cstring>

#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/RunFolders.h"

namespace fvprint {

// Sends raw print jobs either to a file or to a print queue. In both sinks BeginDoc opens a job,
// WriteBytes adds to it and EndDoc or AbortDoc closes it; without an open job WriteBytes returns
// -1 and the other two do nothing. The queue sink collects the job in a nameless file and starts
// the spooler in EndDoc, so an aborted job never reaches the queue. Failures in BeginDoc and
// EndDoc are thrown as ERawPrintError.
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
  // Qt ignores flush errors inside close, so the flush is made and its result kept first.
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
  // The name becomes an argument of the spooler, where a leading dash would read as an option.
  if (queue.isEmpty() || queue.size() > 127 || queue.startsWith('-')) return false;
  for (QChar c : queue)
    if (c.unicode() <= 32 || c.unicode() >= 127 || c == '/' || c == '#' || c == '\\') return false;
  return true;
}
namespace raw_sink_detail {

// A file with no name: gone with its last descriptor, however the run ends.
int AnonymousFile() {
  for (const QString& folder : {Vexmo::RunFolderRoot(), QDir::tempPath()}) {
    if (folder.isEmpty()) continue;
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
  }
  // Reached when neither folder can make a nameless file, for example on a file system without
  // O_TMPFILE; the job is then held in memory.
  return ::memfd_create("fv-print-job", MFD_CLOEXEC);
}

}  // namespace raw_sink_detail

void TCupsRawSink::BeginDoc(const QString& docName) {
  if (!ValidQueueName(queue_))
    throw ERawPrintError("Invalid printer name \"" + queue_ + "\" (Opening Printer)");
  docName_ = docName;
  const int fd = raw_sink_detail::AnonymousFile();
  spool_ = std::make_unique<QFile>();
  if (fd < 0 || !spool_->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
    const QString why = QString::fromLocal8Bit(std::strerror(fd < 0 ? errno : EIO));
    // AutoCloseHandle passes the descriptor to QFile on a successful open; otherwise it has to be
    // closed here.
    if (fd >= 0 && !spool_->isOpen()) ::close(fd);
    spool_.reset();
    throw ERawPrintError(why + " (Starting Job)");
  }
}

qint64 TCupsRawSink::WriteBytes(const QByteArray& bytes) {
  return spool_ ? spool_->write(bytes) : -1;
}

void TCupsRawSink::EndDoc() {
  if (!spool_) return;
  // Writing left the position at the end; without the seek the loop below would send nothing.
  if (!spool_->flush() || !spool_->seek(0)) {
    spool_.reset();
    throw ERawPrintError("Unable to write the print job (Ending Job)");
  }
  QProcess lp;
  // Arguments are passed as a list: the document name never reaches a shell. The job goes
  // through the spooler's standard input.
  lp.start(Spooler, {"-d", queue_, "-o", "raw", "-t", docName_});
  bool fed = lp.waitForStarted(30000);
  while (fed && !spool_->atEnd()) {
    // Each block is drained before the next is read, so at most 256 KiB wait in memory. An empty
    // read before the end counts as a failure.
    const QByteArray block = spool_->read(256 * 1024);
    fed = !block.isEmpty() && lp.write(block) == block.size();
    while (fed && lp.bytesToWrite() > 0) fed = lp.waitForBytesWritten(60000);
  }
  // The spooler reads to the end of its input, so without this it would wait for more until the
  // timeout.
  lp.closeWriteChannel();
  const bool finished = lp.waitForFinished(60000);
  const bool ok = fed && finished && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
  const QString err = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
  spool_.reset();
  if (!ok) throw ERawPrintError((err.isEmpty() ? lp.errorString() : err) + " (Ending Job)");
}

void TCupsRawSink::AbortDoc() { spool_.reset(); }

}  // namespace fvprint
