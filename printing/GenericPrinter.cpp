// The raw text channel (see GenericPrinter.h).
#include "printing/GenericPrinter.h"

#include "core/vexmo/Cp1252.h"
#include "printing/PrintGrid.h"

namespace fvprint {

// Turns text and amounts into a byte stream for the sink, keeping its own count of where the print
// head stands. The placing methods end in Write or NewLine, and both go through SendBytes, which
// refuses output unless BeginJob has opened a job. Line and Column are reckoned from what was
// sent, so bytes that move the head by other means would leave them wrong.
TGenericPrinter::TGenericPrinter(std::unique_ptr<TRawSink> sink) : sink_(std::move(sink)) {}

TGenericPrinter::~TGenericPrinter() {
  if (inJob_) sink_->AbortDoc();
}

void TGenericPrinter::BeginJob(const QString& docName) {
  if (inJob_) sink_->AbortDoc();
  // Cleared first, so that if BeginDoc throws, the destructor does not abort a job that never
  // opened.
  inJob_ = false;
  sink_->BeginDoc(docName);
  inJob_ = true;
  Column = 1;
  Line = 0;
}

void TGenericPrinter::EndJob() {
  if (!inJob_) return;
  inJob_ = false;
  sink_->EndDoc();
}

void TGenericPrinter::AbortJob() {
  if (!inJob_) return;
  inJob_ = false;
  sink_->AbortDoc();
}

void TGenericPrinter::SendBytes(const QByteArray& bytes) {
  if (!inJob_) throw ERawPrintError("No print job is open");
  if (bytes.isEmpty()) return;
  const qint64 written = sink_->WriteBytes(bytes);
  if (written != bytes.size()) {
    AbortJob();
    throw ERawPrintError("Unable to write to the printer; the job was ended");
  }
}

void TGenericPrinter::Write(const QString& text) {
  const QByteArray bytes = Vexmo::ToCp1252(text);
  SendBytes(bytes);
  // Advances by encoded bytes, and only after SendBytes has succeeded.
  Column += bytes.size();
}

void TGenericPrinter::NewLine() {
  SendBytes("\r\n");
  Column = 1;
  ++Line;
  if (Line >= PageLines()) Line = 0;
}

void TGenericPrinter::NewLines(int count) {
  for (int i = 0; i < count; ++i) NewLine();
}

void TGenericPrinter::EjectPage() {
  NewLines(PageLines() - Line);
  Line = 0;
  Column = 1;
}

void TGenericPrinter::SpaceTo(int column) {
  // Column 30 with LeftMargin 2 aims at 28, so from Column 11 it sends 17 blanks. When the line is
  // already at or past the target nothing is sent, and the text follows directly.
  const int target = column - LeftMargin;
  if (target > Column) Write(QString(target - Column, ' '));
}

void TGenericPrinter::WriteAt(int column, const QString& text) {
  SpaceTo(column);
  Write(text);
}

void TGenericPrinter::WriteLnAt(int column, const QString& text) {
  WriteAt(column, text);
  NewLine();
}

void TGenericPrinter::WriteAmountAt(int column, const QString& mask, double value) {
  const QString text = FormatAmount(value, mask, SuppressZero, CorrectedReturnsFlag);
  if (!text.isEmpty()) WriteAt(column, text);
}

void TGenericPrinter::WriteLnAmountAt(int column, const QString& mask, double value) {
  WriteAmountAt(column, mask, value);
  NewLine();
}

void TGenericPrinter::WriteAmountAtIf(int column, const QString& mask, double value,
                                      bool showZero) {
  // Here the caller's showZero decides about zeros; SuppressZero and CorrectedReturnsFlag are not
  // consulted.
  if (value != 0 || showZero) WriteAt(column, AmountText(value, mask));
}

void TGenericPrinter::WriteLnAmountAtIf(int column, const QString& mask, double value,
                                        bool showZero) {
  WriteAmountAtIf(column, mask, value, showZero);
  NewLine();
}

}  // namespace fvprint
