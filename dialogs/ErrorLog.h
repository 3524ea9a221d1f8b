// The warning log TfmErrorLog ("Warning Log"): collects the warnings of a long operation
// (verifying returns, imports, roll-forward) as lines of text and shows them afterwards with
// their count, for reading or printing. Each form window owns one, and so does the client
// list. A warning that repeats a line already in the log is dropped, so repeats never inflate
// the count. It never changes data.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "dialogs/LogLinesView.h"

class QLabel;
class QPrinter;
class QAction;

class TfmErrorLog : public QDialog {
  Q_OBJECT

 public:
  explicit TfmErrorLog(QWidget* parent = nullptr);

  // Appends the text and a line break; a non-empty text already in the log is not added
  // again; an empty text always adds an empty line.
  void AddLine(const QString& text);
  // AddLine for each text in order, the window's text extended once for all of them.
  void AddLines(const QStringList& texts);
  void AddLines(const TLogLines& texts);
  int LineCount() const { return Log->lineCount(); }
  // Queues a line for the footer of the next showing.
  void AddFooterLine(const QString& text);
  // Empties the log and closes the window.
  void ClearLog();
  // The log's lines (tests and printing).
  QStringList Lines() const { return Log->lines(); }
  QString StatusText() const;
  // Shows the window (not modal): the count in the status bar, then the footer and the
  // closing line.
  void ShowLog();
  // "&Print Warning Log": the print dialog (through the prompter), then the log's text.
  void PrintLogClick();
  // Prints the log's text on a printer with the window's caption as the document title.
  void PrintTo(QPrinter& printer);

  TLogLinesView* Log = nullptr;  // the text: read-only, no wrapping, lines selected and copied
  QLabel* StatusBar = nullptr;
  QAction* muPrint = nullptr;
  QAction* muClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void FormShow();
  void FormClose();
  // Whether the text is to be added (an empty one always is); a kept text is taken as the
  // next line of the log.
  bool KeepLine(const TLogLines& from, qsizetype i);
  // Takes the log's lines from numberedIndexed_ on into numberedSeen_.
  void IndexNumberedLines();
  void ForgetLines();
  // The log's lines that are not empty, to keep each once without a search: those that read
  // "ID # n: ..." in one set, the others in another. The first is filled only when a line
  // that could repeat one of them comes: a run's lines that are seen to differ on their way
  // in (see AddLines) are not hashed one by one.
  TLogLineSet plainSeen_;
  TLogLineSet numberedSeen_;
  qsizetype numberedIndexed_ = 0;  // the log's lines before this one are in numberedSeen_
  QStringList footer_;
};
