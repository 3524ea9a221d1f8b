// TGenericPrinter: the raw text channel of dot-matrix printing with a line-and-column page
// model. Values are placed by blanks and line feeds on a fixed page of lines; text goes out as
// Windows-1252 bytes through a raw sink. Every write is checked: a short write aborts the job
// and raises ERawPrintError. It is also the base of the PCL printer.
#pragma once

#include <QString>
#include <memory>

#include "printing/RawSink.h"

namespace fvprint {

class TGenericPrinter {
 public:
  explicit TGenericPrinter(std::unique_ptr<TRawSink> sink);
  virtual ~TGenericPrinter();

  bool SuppressZero = false;
  int Column = 1;  // 1-based column of the next byte on the line
  int LinesPerForm = 66;
  int FormsPerPage = 1;
  int Line = 0;  // 0-based line on the page
  int LeftMargin = 0;
  // The main window's CorrectedReturnsFlag at the time of the job (zeros print while set).
  bool CorrectedReturnsFlag = false;

  int PageLines() const { return LinesPerForm * FormsPerPage; }
  bool InJob() const { return inJob_; }

  void BeginJob(const QString& docName);
  void EndJob();
  void AbortJob();

  void Write(const QString& text);
  void NewLine();
  void WriteLn() { NewLine(); }
  void NewLines(int count);
  void EjectPage();
  void SpaceTo(int column);
  void WriteAt(int column, const QString& text);
  void WriteLnAt(int column, const QString& text);
  void WriteAmountAt(int column, const QString& mask, double value);
  void WriteLnAmountAt(int column, const QString& mask, double value);
  void WriteAmountAtIf(int column, const QString& mask, double value, bool showZero);
  void WriteLnAmountAtIf(int column, const QString& mask, double value, bool showZero);

 protected:
  // Sends bytes unchanged; a failed or short write aborts the job and raises.
  void SendBytes(const QByteArray& bytes);
  TRawSink& Sink() { return *sink_; }

 private:
  std::unique_ptr<TRawSink> sink_;
  bool inJob_ = false;
};

}  // namespace fvprint
