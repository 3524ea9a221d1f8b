// A read-only view of a long list of text lines (the warning log's text): one line per row, no
// wrapping, whole lines selected with the mouse or the keys and copied to the clipboard. It
// lays out and paints only the lines in sight, so a log of hundreds of thousands of lines is
// added and shown as fast as a short one.
//
// What it must never do: change, drop or reorder its lines (a line holding a line break is kept
// whole and shown on one row).
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "dialogs/LogLines.h"

class QAction;

class TLogLinesView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TLogLinesView(QWidget* parent = nullptr);

  // Adds lines after the last one and scrolls to the end, as a caret kept at the end would.
  void appendLine(const QString& line);
  void appendLines(const QStringList& lines);
  void appendLines(const TLogLines& lines);
  // Only the lines `keep` says yes to, asked in order (each kept line is in store() before
  // the next is asked about).
  void appendLines(const TLogLines& lines,
                   const std::function<bool(const TLogLines& lines, qsizetype i)>& keep);
  // Removes every line and the selection.
  void clear();
  QStringList lines() const { return lines_.toStringList(); }
  const TLogLines& store() const { return lines_; }
  int lineCount() const { return lines_.size(); }
  // The whole text: every line followed by a line break.
  QString toPlainText() const;

  // The selection is a run of whole lines from the anchor line to the current line.
  bool hasSelection() const { return anchor_ >= 0 && current_ >= 0; }
  int selectionFirst() const;  // -1 without a selection
  int selectionLast() const;   // -1 without a selection
  // Selects the lines from anchor to current (either order), clamped to the lines there are;
  // a negative line selects nothing.
  void setSelection(int anchor, int current);
  void selectAll();
  // The selected lines joined by line breaks; empty without a selection.
  QString selectedText() const;
  // Puts the selected lines on the clipboard; without a selection it leaves it alone.
  void copy() const;

  // The first line in sight and the line at a point of the viewport (-1 past the last).
  int firstVisibleLine() const;
  int lineAt(const QPoint& viewportPoint) const;
  // Scrolls so that the line is in sight.
  void ensureLineVisible(int line);

  // The context menu's commands (Ctrl+C and Ctrl+A do the same from the keyboard).
  QAction* copyAction = nullptr;
  QAction* selectAllAction = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int lineHeight() const;
  int visibleLineCount() const;  // whole lines that fit in the viewport (at least 1)
  void noteWidest(int from);     // measures lines_[from..] for the width to scroll over
  int lineWidth(qsizetype line);
  int textWidth(QStringView text);  // from the Latin-1 table; -1: other characters in it
  void appended(int from);          // the view follows lines added from `from` on
  void updateScrollBars();
  void moveCurrent(int line, bool extend);

  TLogLines lines_;
  int widest_ = 0;       // the widest line, in pixels: the width to scroll over
  QVector<int> latin1_;  // the advance of each Latin-1 character in the current font
  // The width of the last numbered line's text: the lines share their texts, which stay as
  // they are while the lines hold them (forgotten when the lines or the font go).
  struct {
    const QChar* data = nullptr;
    qsizetype size = 0;
    int width = 0;
  } sharedWidth_;
  int anchor_ = -1;
  int current_ = -1;
};
