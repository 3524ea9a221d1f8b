// The message window.
#include "shell/umsgwindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include "platform/ui/Guard.h"

// Shows a short text in a frameless window sized to fit it. ShowText drives everything: it stores
// the trimmed text, LineCount lays that text out again at the memo's width, and the height follows
// from LineHeight. A click on the memo arrives in eventFilter, which calls ShowText with an empty
// text to hide the window.
TfmMsgWindow* fmMsgWindow = nullptr;

TfmMsgWindow::TfmMsgWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("fmMsgWindow"));
  setWindowTitle(QStringLiteral("Message Window"));
  // Keeps the keyboard focus in the window the user is working in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Panel = new QFrame(this);
  Panel->setObjectName(QStringLiteral("Panel1"));
  QPalette frame = Panel->palette();
  frame.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
  Panel->setPalette(frame);
  Panel->setAutoFillBackground(true);
  auto* inner = new QVBoxLayout(Panel);
  inner->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  RzMemo1 = new QPlainTextEdit(Panel);
  RzMemo1->setObjectName(QStringLiteral("RzMemo1"));
  RzMemo1->setReadOnly(true);
  RzMemo1->setFrameShape(QFrame::NoFrame);
  RzMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  RzMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RzMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // LineCount measures with no margin at 360 - 2 * 5 = 350 pixels; a margin here would make the
  // memo wrap earlier than counted.
  RzMemo1->document()->setDocumentMargin(0);
  // Mouse events of a scroll area go to its viewport, so a filter on the memo itself would miss
  // the clicks.
  RzMemo1->viewport()->installEventFilter(this);
  inner->addWidget(RzMemo1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(Panel);
  resize(kWidth, 2 * kBorder + LineHeight());
  fmMsgWindow = this;
}

TfmMsgWindow::~TfmMsgWindow() {
  if (fmMsgWindow == this) fmMsgWindow = nullptr;
}

int TfmMsgWindow::LineHeight() const { return QFontMetrics(RzMemo1->font()).lineSpacing(); }

int TfmMsgWindow::LineCount() const {
  // The text laid out at the memo's width, as the memo wraps it.
  const int width = kWidth - 2 * kBorder;
  QTextDocument doc;
  doc.setDefaultFont(RzMemo1->font());
  doc.setDocumentMargin(0);
  doc.setPlainText(text_);
  int lines = 0;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextLayout layout(block.text(), RzMemo1->font());
    layout.beginLayout();
    int inBlock = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width decides how much text this line takes, so it must be set before the next
      // createLine.
      line.setLineWidth(width);
      ++inBlock;
    }
    layout.endLayout();
    // A blank paragraph still takes up a line: "a", blank, "b" counts 3.
    lines += std::max(1, inBlock);
  }
  return std::max(1, lines);
}

void TfmMsgWindow::ShowText(const QString& Text) {
  // 1.
  text_ = Text.trimmed();
  if (text_.isEmpty()) {
    hide();
    return;
  }
  // 2, 3. The window as high as the lines of the text.
  RzMemo1->setPlainText(text_);
  // With 15-pixel lines, three lines give 45 + 10 + 2 = 57. The scroll bars are off, so the height
  // must cover the whole text.
  const int height = LineHeight() * LineCount() + 2 * kBorder + 2;
  setFixedSize(kWidth, height);
  // 4. Bottom left of the screen, not modal.
  QRect screen(0, 0, 1024, 768);
  if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry();
  // On a 768-pixel screen a window 57 high gets its top at 636.
  move(25, screen.height() - height - 75);
  show();
  raise();
}

bool TfmMsgWindow::eventFilter(QObject* watched, QEvent* event) {
  // 5. A click in the memo closes the window.
  if (watched == RzMemo1->viewport() && event->type() == QEvent::MouseButtonRelease) {
    fvui::runGuarded([this] { ShowText(QString()); });
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
