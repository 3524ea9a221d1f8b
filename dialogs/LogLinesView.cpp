// The log's line view: only the lines in sight are measured and painted.
#include "dialogs/LogLinesView.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace log_lines_view_detail {

// The space left of the text and above the first line, as a plain text box leaves it.
constexpr int kMargin = 4;

}  // namespace log_lines_view_detail

// Both actions are added to the widget itself, which the ActionsContextMenu policy turns into the
// right-click menu. Their WidgetShortcut context makes Ctrl+C and Ctrl+A act only while this view
// has the focus, so another widget in the same window keeps its own use of those keys.
TLogLinesView::TLogLinesView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  copyAction = new QAction(QStringLiteral("&Copy"), this);
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setShortcutContext(Qt::WidgetShortcut);
  connect(copyAction, &QAction::triggered, this, [this] { copy(); });
  selectAllAction = new QAction(QStringLiteral("Select All"), this);
  selectAllAction->setShortcut(QKeySequence::SelectAll);
  selectAllAction->setShortcutContext(Qt::WidgetShortcut);
  connect(selectAllAction, &QAction::triggered, this, [this] { selectAll(); });
  addAction(copyAction);
  addAction(selectAllAction);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  updateScrollBars();
}

void TLogLinesView::appendLine(const QString& line) { appendLines(QStringList{line}); }

void TLogLinesView::appendLines(const QStringList& lines) {
  if (lines.isEmpty()) return;
  const int from = lineCount();
  for (const QString& line : lines) lines_.append(line);
  appended(from);
}

void TLogLinesView::appendLines(const TLogLines& lines) {
  if (lines.isEmpty()) return;
  const int from = lineCount();
  // Into an empty view this shares the other lines' storage instead of copying it; otherwise the
  // entries are added one by one.
  lines_.append(lines);
  appended(from);
}

void TLogLinesView::appendLines(
    const TLogLines& lines, const std::function<bool(const TLogLines& lines, qsizetype i)>& keep) {
  const int from = lineCount();
  // Room for the case that every line is kept, so the loop does not regrow the storage.
  lines_.reserve(from + lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (keep(lines, i)) lines_.append(lines, i);
  // When nothing was kept the view stays where the user scrolled it.
  if (lineCount() > from) appended(from);
}

// The order matters: the widest line feeds the horizontal range, and the vertical range must
// already count the new lines when maximum() is read, or the view would stop at the old end.
void TLogLinesView::appended(int from) {
  noteWidest(from);
  updateScrollBars();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  viewport()->update();
}

void TLogLinesView::clear() {
  lines_.clear();
  // The remembered width is keyed by the address of a text these lines held. A later text could be
  // allocated at the same address with the same length and would wrongly take over the old width.
  sharedWidth_ = {};
  widest_ = 0;
  anchor_ = current_ = -1;
  updateScrollBars();
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

QString TLogLinesView::toPlainText() const {
  // A first pass adds up the lengths so that the text is allocated once. Lines "ab" and "" need 2
  // + 0 characters and 2 line breaks, 4 in all.
  qsizetype size = 0;
  for (qsizetype i = 0; i < lines_.size(); ++i)
    lines_.forEachPiece(i, [&size](QStringView piece) { size += piece.size(); });
  size += lines_.size();
  QString text;
  text.reserve(size);
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    lines_.forEachPiece(i, [&text](QStringView piece) { text += piece; });
    text += QLatin1Char('\n');
  }
  return text;
}

int TLogLinesView::selectionFirst() const {
  return hasSelection() ? std::min(anchor_, current_) : -1;
}

int TLogLinesView::selectionLast() const {
  return hasSelection() ? std::max(anchor_, current_) : -1;
}

void TLogLinesView::setSelection(int anchor, int current) {
  if (lines_.isEmpty() || anchor < 0 || current < 0) {
    anchor_ = current_ = -1;
  } else {
    const int last = static_cast<int>(lines_.size()) - 1;
    anchor_ = std::clamp(anchor, 0, last);
    current_ = std::clamp(current, 0, last);
  }
  viewport()->update();
}

// With no lines the second argument is -1, which setSelection turns into no selection.
void TLogLinesView::selectAll() { setSelection(0, static_cast<int>(lines_.size()) - 1); }

QString TLogLinesView::selectedText() const {
  if (!hasSelection()) return QString();
  QString text;
  for (int i = selectionFirst(); i <= selectionLast(); ++i) {
    if (i > selectionFirst()) text += QLatin1Char('\n');
    text += lines_.at(i);
  }
  return text;
}

void TLogLinesView::copy() const {
  if (!hasSelection()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(selectedText());
}

// At least 1, because visibleLineCount and lineAt divide by it.
int TLogLinesView::lineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int TLogLinesView::visibleLineCount() const {
  return std::max(1, (viewport()->height() - log_lines_view_detail::kMargin) / lineHeight());
}

// The vertical scroll bar counts lines, not pixels, so its value is a line index.
int TLogLinesView::firstVisibleLine() const { return verticalScrollBar()->value(); }

int TLogLinesView::lineAt(const QPoint& viewportPoint) const {
  const int y = viewportPoint.y() - log_lines_view_detail::kMargin;
  const int line = firstVisibleLine() + (y < 0 ? -1 : y / lineHeight());
  return line < static_cast<int>(lines_.size()) ? line : -1;
}

void TLogLinesView::ensureLineVisible(int line) {
  QScrollBar* bar = verticalScrollBar();
  if (line < bar->value())
    bar->setValue(line);
  else if (line >= bar->value() + visibleLineCount())
    bar->setValue(line - visibleLineCount() + 1);
}

// Reads latin1_ by character code, so the table must already have its 256 entries; lineWidth sees
// to that before calling.
int TLogLinesView::textWidth(QStringView text) {
  int width = 0;
  for (const QChar c : text) {
    if (c.unicode() > 255) return -1;
    int& advance = latin1_[c.unicode()];
    if (advance < 0) advance = fontMetrics().horizontalAdvance(c);  // first met
    width += advance;
  }
  return width;
}

int TLogLinesView::lineWidth(qsizetype line) {
  // Summed from a table of the Latin-1 characters' advances: measuring every line through the
  // font would cost as much as laying it out. A line with other characters is measured whole.
  // A character is measured when first met (-1 until then): a log uses a few dozen of them.
  if (latin1_.isEmpty()) {
    // The table is empty on first use and after a font change. A remembered text width would then
    // belong to the old font, so it goes too.
    latin1_ = QVector<int>(256, -1);
    sharedWidth_ = {};
  }
  const bool numbered = lines_.isNumbered(line);
  // forEachPiece gives a numbered line as "ID # ", the digits, ": " and the text; counting down to
  // 0 finds the text.
  int pieces = numbered ? 4 : 1;  // the last is the text
  int width = 0;
  bool latin1 = true;
  lines_.forEachPiece(line, [&](QStringView piece) {
    if (!latin1) return;
    int w;
    if (--pieces == 0 && numbered) {
      // Compares address and length, not characters: lines sharing one text hit at once, and an
      // equal text stored elsewhere is merely measured again. A width of -1 is remembered as well,
      // so a shared text with other characters is scanned once for a run of such lines.
      if (piece.data() != sharedWidth_.data || piece.size() != sharedWidth_.size)
        sharedWidth_ = {piece.data(), piece.size(), textWidth(piece)};
      w = sharedWidth_.width;
    } else {
      w = textWidth(piece);
    }
    if (w < 0)
      latin1 = false;
    else
      width += w;
  });
  return latin1 ? width : fontMetrics().horizontalAdvance(lines_.at(line));
}

// widest_ only grows here; clear and a font change set it back to 0.
void TLogLinesView::noteWidest(int from) {
  for (qsizetype i = from; i < lines_.size(); ++i) widest_ = std::max(widest_, lineWidth(i));
}

void TLogLinesView::updateScrollBars() {
  const int visible = visibleLineCount();
  QScrollBar* v = verticalScrollBar();
  v->setSingleStep(1);
  v->setPageStep(visible);
  // The last value puts the final line at the bottom: 100 lines with 6 in sight give 0 to 94.
  // Setting a range also pulls the current value inside it.
  v->setRange(0, std::max(0, static_cast<int>(lines_.size()) - visible));
  QScrollBar* h = horizontalScrollBar();
  const int room = viewport()->width();
  h->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
  h->setPageStep(std::max(1, room));
  // In pixels, with a margin on both sides: a widest line of 500 in a viewport of 300 gives 500 +
  // 8 - 300 = 208.
  h->setRange(0, std::max(0, widest_ + 2 * log_lines_view_detail::kMargin - room));
}

void TLogLinesView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QFontMetrics metrics = fontMetrics();
  const int height = lineHeight();
  const int x = log_lines_view_detail::kMargin - horizontalScrollBar()->value();
  const int right = viewport()->width();
  const int first = selectionFirst();
  const int last = selectionLast();
  // The range change is queued rather than made here because it can show a scroll bar, which
  // resizes the viewport in the middle of its own painting.
  bool wider = false;
  int y = log_lines_view_detail::kMargin;
  // Goes on until y passes the bottom edge, so a last row that fits only partly is painted too,
  // though visibleLineCount leaves it out.
  for (int i = firstVisibleLine(); i < lines_.size() && y < viewport()->height(); ++i) {
    const bool selected = i >= first && i <= last && first >= 0;
    if (selected) {
      painter.fillRect(QRect(0, y, right, height), palette().brush(QPalette::Highlight));
      painter.setPen(palette().color(QPalette::HighlightedText));
    } else {
      painter.setPen(palette().color(QPalette::Text));
    }
    const QString line = lines_.at(i);
    if (!line.isEmpty()) {
      // drawText takes the baseline, hence the ascent added to the row's top.
      painter.drawText(x, y + metrics.ascent(), line);
      const int w = metrics.horizontalAdvance(line);
      if (w > widest_) {  // kerned or shaped wider than its characters' sum
        widest_ = w;
        wider = true;
      }
    }
    y += height;
  }
  // A line in sight may be wider than measured: widen the scroll range after this painting.
  if (wider)
    QMetaObject::invokeMethod(
        this, [this] { updateScrollBars(); }, Qt::QueuedConnection);
}

void TLogLinesView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void TLogLinesView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Must be emptied before noteWidest, which would otherwise sum the old font's advances.
    // widest_ restarts at 0 so that a smaller font can narrow the scroll range.
    latin1_.clear();
    widest_ = 0;
    noteWidest(0);
    updateScrollBars();
    viewport()->update();
  }
}

void TLogLinesView::moveCurrent(int line, bool extend) {
  if (lines_.isEmpty()) return;
  const int last = static_cast<int>(lines_.size()) - 1;
  current_ = std::clamp(line, 0, last);
  if (!extend || anchor_ < 0) anchor_ = current_;
  ensureLineVisible(current_);
  viewport()->update();
}

void TLogLinesView::mousePressEvent(QMouseEvent* event) {
  // Other buttons leave the selection alone, so a right click can open the menu and copy what is
  // selected.
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const int line = lineAt(event->position().toPoint());
  const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
  if (line < 0 && !extend) {
    setSelection(-1, -1);  // a click below the last line selects nothing
    return;
  }
  moveCurrent(line < 0 ? static_cast<int>(lines_.size()) - 1 : line, extend);
}

void TLogLinesView::mouseMoveEvent(QMouseEvent* event) {
  // A drag that began with a click clearing the selection has no anchor to extend from and selects
  // nothing.
  if (!event->buttons().testFlag(Qt::LeftButton) || !hasSelection()) return;
  const QPoint at = event->position().toPoint();
  int line = lineAt(at);
  // Tested before the line's sign, since lineAt can also return -1 above the first line. Below the
  // viewport lineAt gives lines out of sight, and moveCurrent scrolls down to them.
  if (at.y() < log_lines_view_detail::kMargin)
    line = std::max(0, firstVisibleLine() - 1);  // dragged above: scroll up a line
  else if (line < 0)
    line = static_cast<int>(lines_.size()) - 1;
  moveCurrent(line, true);
}

void TLogLinesView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copy();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    return;
  }
  const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
  // Without a current line, Up and Down select the first line in sight instead of stepping away
  // from it.
  const int from = current_ >= 0 ? current_ : firstVisibleLine();
  const int page = visibleLineCount();
  switch (event->key()) {
    case Qt::Key_Up:
      moveCurrent(current_ >= 0 ? from - 1 : from, extend);
      return;
    case Qt::Key_Down:
      moveCurrent(current_ >= 0 ? from + 1 : from, extend);
      return;
    case Qt::Key_PageUp:
      moveCurrent(from - page, extend);
      return;
    case Qt::Key_PageDown:
      moveCurrent(from + page, extend);
      return;
    case Qt::Key_Home:
      moveCurrent(0, extend);
      return;
    case Qt::Key_End:
      moveCurrent(static_cast<int>(lines_.size()) - 1, extend);
      return;
    // Left and Right only scroll sideways; the selection consists of whole lines and stays as it
    // is.
    case Qt::Key_Left:
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return;
    case Qt::Key_Right:
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}
