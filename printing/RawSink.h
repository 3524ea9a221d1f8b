// Raw print channels: the bytes of a dot-matrix or PCL job go unchanged either to a file
// (printing to file, and the tests) or to a CUPS queue as a raw document. Every write is
// checked: a short or failed write raises ERawPrintError and the job is over.
// A channel never interprets or alters the bytes it is given.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <stdexcept>

namespace fvprint {

class ERawPrintError : public std::runtime_error {
 public:
  explicit ERawPrintError(const QString& message)
      : std::runtime_error(message.toStdString()), Message(message) {}
  QString Message;
};

class TRawSink {
 public:
  virtual ~TRawSink() = default;
  virtual void BeginDoc(const QString& docName) = 0;  // throws ERawPrintError "(Starting Job)"
  // Returns the bytes accepted; the caller raises when fewer than asked were taken.
  virtual qint64 WriteBytes(const QByteArray& bytes) = 0;
  virtual void EndDoc() = 0;    // throws ERawPrintError
  virtual void AbortDoc() = 0;  // never throws; discards the job
};

// Every job goes to one file (overwritten by each BeginDoc; a job of its own per file name).
class TFileRawSink : public TRawSink {
 public:
  explicit TFileRawSink(const QString& path) : path_(path) {}
  void BeginDoc(const QString& docName) override;
  qint64 WriteBytes(const QByteArray& bytes) override;
  void EndDoc() override;
  void AbortDoc() override;
  // Where the next job goes (per-job files).
  void SetPath(const QString& path) { path_ = path; }

 private:
  QString path_;
  QFile file_;
};

// A CUPS queue: the job is gathered in an anonymous file (one that has no name in any folder, so
// that a run killed halfway leaves no spooled job with the forms' TINs behind) and handed to the
// spooler as a raw document on its standard input ("lp -d <queue> -o raw"); the queue name is
// checked before use.
class TCupsRawSink : public TRawSink {
 public:
  explicit TCupsRawSink(const QString& queue);
  ~TCupsRawSink() override;
  void BeginDoc(const QString& docName) override;
  qint64 WriteBytes(const QByteArray& bytes) override;
  void EndDoc() override;
  void AbortDoc() override;
  // A queue name CUPS accepts: printable, no blanks, "/", "#" or leading "-".
  static bool ValidQueueName(const QString& queue);
  // The spooler program given the job ("lp").
  QString Spooler = QStringLiteral("lp");

 private:
  QString queue_, docName_;
  std::unique_ptr<QFile> spool_;
};

}  // namespace fvprint
