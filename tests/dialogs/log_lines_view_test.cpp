// The warning log's line view: its text line for line, the end kept in sight as lines arrive,
// whole lines selected by mouse and keys and copied, the scroll range reaching the end of the
// widest line, and emptying.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <functional>

#include "dialogs/LogLinesView.h"

namespace {

QStringList Numbered(int n) {
  QStringList lines;
  for (int i = 0; i < n; ++i) lines << QStringLiteral("line %1").arg(i);
  return lines;
}

// The fixture shows a small view holding 100 lines, far more than fit, scrolled to the top. Tests
// drive it with synthetic mouse events sent to the viewport and key events sent to the view, then
// read the selection, scroll bars and clipboard. Mouse positions count from the first line in
// sight, so they equal line numbers only while the view is scrolled to the top.
class LogLinesViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(300, 200);
    view.show();
    view.appendLines(Numbered(100));
    // Appending leaves the end in sight, so the view is scrolled back to make row n in sight be
    // line n.
    view.verticalScrollBar()->setValue(0);
  }
  // The middle of line `line` of the viewport (counted from the first line in sight).
  QPoint PointOf(int line) const {
    const int h = view.fontMetrics().lineSpacing();
    return QPoint(10, 4 + line * h + h / 2);
  }
  void Mouse(QEvent::Type type, int line, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint at = PointOf(line);
    // The left button is the one that caused the event. The held-buttons argument is empty for a
    // release, because Qt reports the state after the event.
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      modifiers);
    // sendEvent delivers at once, so the caller can check the result on the next line.
    QCoreApplication::sendEvent(view.viewport(), &event);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&view, &event);
  }

  TLogLinesView view;
};

TEST_F(LogLinesViewTest, TextLineForLineAndTheEndInSightAsLinesArrive) {
  // A view of its own is needed because the fixture's already holds 100 lines.
  TLogLinesView v;
  v.resize(300, 200);
  v.show();
  EXPECT_EQ(v.toPlainText(), "");
  v.appendLine("A bad TIN");
  v.appendLine("");
  v.appendLines({"Missing name", ""});
  // Empty strings count as lines. The plain text ends each line with a newline, the last one too,
  // so four lines give four newlines.
  EXPECT_EQ(v.lines(), QStringList({"A bad TIN", "", "Missing name", ""}));
  EXPECT_EQ(v.toPlainText(), "A bad TIN\n\nMissing name\n\n");
  // Many more lines than fit: the last one is in sight, as a caret kept at the end shows it.
  v.appendLines(Numbered(5000));
  const int last = v.lineCount() - 1;
  EXPECT_GT(v.firstVisibleLine(), 0);
  EXPECT_LE(v.firstVisibleLine(), last);
  const int h = v.fontMetrics().lineSpacing();
  // The point lies one line height above the bottom pixel, since the strip at the very bottom may
  // be blank or hold only part of a line.
  EXPECT_EQ(v.lineAt(QPoint(5, v.viewport()->height() - 1 - h)), last)
      << "the last line is the last whole line in sight";
  // Scrolled back to the top: the first line is under the top of the viewport.
  v.verticalScrollBar()->setValue(0);
  EXPECT_EQ(v.lineAt(QPoint(5, 4 + h / 2)), 0);
  EXPECT_EQ(v.lineAt(QPoint(5, 4 + 3 * h + h / 2)), 3);
}

TEST_F(LogLinesViewTest, WholeLinesSelectedByMouseAndKeysAndCopied) {
  struct Case {
    const char* name;
    std::function<void()> act;
    QString selected;
  };
  // Each case acts on the fixture's view and names the text it should leave selected. Lines are
  // joined from top to bottom whatever the direction of the selection, with no newline after the
  // last, unlike toPlainText.
  const Case cases[] = {
      {"a click", [&] { Mouse(QEvent::MouseButtonPress, 2); }, "line 2"},
      {"a click then shift+click upwards",
       [&] {
         Mouse(QEvent::MouseButtonPress, 3);
         Mouse(QEvent::MouseButtonPress, 1, Qt::ShiftModifier);
       },
       "line 1\nline 2\nline 3"},
      {"a drag",
       [&] {
         Mouse(QEvent::MouseButtonPress, 1);
         Mouse(QEvent::MouseMove, 2);
         Mouse(QEvent::MouseButtonRelease, 2);
       },
       "line 1\nline 2"},
      {"keys: down, shift+down twice, shift+up",
       [&] {
         Mouse(QEvent::MouseButtonPress, 0);
         Key(Qt::Key_Down);
         Key(Qt::Key_Down, Qt::ShiftModifier);
         Key(Qt::Key_Down, Qt::ShiftModifier);
         Key(Qt::Key_Up, Qt::ShiftModifier);
       },
       "line 1\nline 2"},
      {"shift+end from a line selects to the last line",
       [&] {
         Mouse(QEvent::MouseButtonPress, 0);
         Key(Qt::Key_End, Qt::ShiftModifier);
       },
       Numbered(100).join('\n')},
      {"a click below the last line selects nothing",
       [&] {
         // Everything is selected first so that the click has something to drop. At the end of the
         // scroll range the bottom pixel lies under the last line, where lineAt gives -1.
         view.selectAll();
         view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
         const QPoint below(10, view.viewport()->height() - 1);
         // A failing ASSERT leaves only this lambda, and the checks in the loop below still run.
         ASSERT_EQ(view.lineAt(below), -1);
         QMouseEvent press(QEvent::MouseButtonPress, below, view.viewport()->mapToGlobal(below),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(view.viewport(), &press);
       },
       ""},
      {"ctrl+A", [&] { Key(Qt::Key_A, Qt::ControlModifier); }, Numbered(100).join('\n')},
      {"the context menu's Select All", [&] { view.selectAllAction->trigger(); },
       Numbered(100).join('\n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one view, so the selection and scroll position left by the previous case are
    // undone first. Without the scroll to the top, PointOf would hit other lines.
    view.setSelection(-1, -1);
    view.verticalScrollBar()->setValue(0);
    c.act();
    EXPECT_EQ(view.selectedText(), c.selected);
    EXPECT_EQ(view.hasSelection(), !c.selected.isEmpty());
    // Copied by the key and by the context menu; with nothing selected the clipboard stays.
    const QString copied = c.selected.isEmpty() ? QStringLiteral("before") : c.selected;
    QGuiApplication::clipboard()->setText("before");
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
    // The marker is put back before the second way of copying, otherwise the text left by Ctrl+C
    // would satisfy the check on the menu command.
    QGuiApplication::clipboard()->setText("before");
    view.copyAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
  }
  // The context menu offers the two commands.
  ASSERT_EQ(view.contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList captions;
  for (const QAction* a : view.actions()) captions << a->text();
  EXPECT_EQ(captions, QStringList({"&Copy", "Select All"}));
}

TEST_F(LogLinesViewTest, KeysMoveTheSelectionIntoSight) {
  Mouse(QEvent::MouseButtonPress, 0);
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageDown);
  // The exact line depends on how many fit on a page, so only its relations are checked: one line
  // is selected, it is past the start, and it is in sight.
  const int line = view.selectionFirst();
  EXPECT_GT(line, 0);
  EXPECT_EQ(view.selectionLast(), line);
  EXPECT_GE(line, view.firstVisibleLine());
  // PointOf counts from the first line in sight, so the scroll offset is subtracted before asking
  // for the line back.
  EXPECT_EQ(view.lineAt(PointOf(line - view.firstVisibleLine())), line);
  Key(Qt::Key_Home);
  EXPECT_EQ(view.firstVisibleLine(), 0);
  EXPECT_EQ(view.selectedText(), "line 0");
}

TEST_F(LogLinesViewTest, CopyWithoutASelectionLeavesTheClipboardAlone) {
  QGuiApplication::clipboard()->setText("kept");
  Key(Qt::Key_C, Qt::ControlModifier);
  view.copyAction->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(LogLinesViewTest, TheHorizontalRangeReachesTheEndOfTheWidestLine) {
  // In a proportional font 450 narrow letters take less width than 400 wide ones, so a range based
  // on the number of characters would stop short of the widest line.
  const QString wide(400, QLatin1Char('W'));
  const QString narrowButLonger = QString(450, QLatin1Char('i'));
  view.appendLines({narrowButLonger, wide});
  // Both long lines are at the end, so the view has to be scrolled down for them to be painted.
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  view.viewport()->repaint();  // the wide line is painted: the range follows it
  // Handles whatever events the repaint left queued before the scroll range is read.
  QCoreApplication::processEvents();
  const QScrollBar* h = view.horizontalScrollBar();
  // The scroll maximum plus the viewport width is the rightmost pixel that can be reached. It has
  // to cover the text and 4 pixels more.
  EXPECT_GE(h->maximum() + view.viewport()->width(),
            view.fontMetrics().horizontalAdvance(wide) + 4);
}

TEST_F(LogLinesViewTest, ClearingEmptiesTextAndSelection) {
  // With everything selected beforehand, the checks below show that clearing drops the selection
  // as well as the lines.
  view.selectAll();
  view.clear();
  EXPECT_EQ(view.lineCount(), 0);
  EXPECT_EQ(view.toPlainText(), "");
  EXPECT_FALSE(view.hasSelection());
  EXPECT_EQ(view.selectedText(), "");
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
  Key(Qt::Key_Down);  // nothing to move over
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(view.hasSelection());
  // The view stays usable after clearing, and the new line is its whole text, with nothing left
  // from before.
  view.appendLine("next");
  EXPECT_EQ(view.toPlainText(), "next\n");
}

}  // namespace
