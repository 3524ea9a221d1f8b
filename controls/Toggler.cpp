// LED check box: toggling by mouse, Space and accelerator, and its painting.
#include "controls/Toggler.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include "controls/DrawHelpers.h"

namespace {

QChar acceleratorOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;  // "&&" shows one "&"
      continue;
    }
    return caption[i + 1];
  }
  return QChar();
}

}  // namespace

TTogglerBase::TTogglerBase(QWidget* parent) : QWidget(parent) {
  resize(113, 17);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTogglerBase::setCaption(const QString& caption) {
  caption_ = caption;
  accel_ = acceleratorOf(caption);
  if (shortcutId_) releaseShortcut(shortcutId_);
  shortcutId_ = accel_.isNull() ? 0 : grabShortcut(QKeySequence::mnemonic(caption));
  update();
}

bool TTogglerBase::event(QEvent* e) {
  if (e->type() == QEvent::Shortcut &&
      static_cast<QShortcutEvent*>(e)->shortcutId() == shortcutId_ && shortcutId_ != 0) {
    if (isEnabled()) {
      Toggle();
      if (focusPolicy() & Qt::TabFocus) setFocus(Qt::ShortcutFocusReason);
    }
    return true;
  }
  return QWidget::event(e);
}

void TTogglerBase::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(e);
    return;
  }
  if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
  pressed_ = rect().contains(e->position().toPoint());
  clicking_ = true;
  update();
}

void TTogglerBase::mouseMoveEvent(QMouseEvent* e) {
  if (clicking_ && hasFocus()) {
    const bool inside = rect().contains(e->position().toPoint());
    if (inside != pressed_) {
      pressed_ = inside;
      update();
    }
  }
  QWidget::mouseMoveEvent(e);
}

void TTogglerBase::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && clicking_) {
    clicking_ = false;
    if (rect().contains(e->position().toPoint())) Toggle();
  }
  pressed_ = false;
  update();
  QWidget::mouseReleaseEvent(e);
}

void TTogglerBase::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
    pressed_ = true;
    update();
    return;
  }
  if (pressed_) {
    pressed_ = false;
    update();
  }
  QWidget::keyPressEvent(e);
}

void TTogglerBase::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && pressed_) {
    pressed_ = false;
    Toggle();
    update();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void TTogglerBase::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void TTogglerBase::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void TCheckBoxBase::setState(TCheckBoxState state) {
  if (state == state_) return;
  state_ = state;
  update();
  emit clicked();
}

TLEDCheckBox::TLEDCheckBox(QWidget* parent) : TCheckBoxBase(parent) {}

void TLEDCheckBox::setIgnoreEnabled(bool on) {
  if (on == ignoreEnabled_) return;
  ignoreEnabled_ = on;
  if (!isEnabled()) update();
}

void TLEDCheckBox::setLitColor(const QColor& color) {
  if (color == litColor_) return;
  litColor_ = color;
  if (State() == cbChecked) update();
}

void TLEDCheckBox::setUnlitColor(const QColor& color) {
  if (color == unlitColor_) return;
  unlitColor_ = color;
  if (State() == cbUnchecked) update();
}

void TLEDCheckBox::setShape(TLEDShape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  update();
}

QColor TLEDCheckBox::LampColor() const {
  switch (State()) {
    case cbChecked:
      return litColor_;
    case cbGrayed:
      return GradientColor(unlitColor_, litColor_, 100, 50);
    default:
      return unlitColor_;
  }
}

QRect TLEDCheckBox::LampRect() const {
  const int top = height() / 2 - 6;
  return QRect(QPoint(1, top), QPoint(14, top + 13));
}

QRect TLEDCheckBox::CaptionRect() const {
  const QRect box(18, 0, std::max(0, width() - 18), height());
  const QRect measured = fontMetrics().boundingRect(
      QRect(box.left(), 0, box.width(), 10000), Qt::TextWordWrap | Qt::TextShowMnemonic, Caption());
  const int top = height() / 2 - measured.height() / 2;
  return QRect(box.left(), top, std::min(measured.width(), box.width()), measured.height());
}

void TLEDCheckBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int h = height();
  // 1. Background.
  p.fillRect(rect(), palette().color(backgroundRole()));
  // 2. Caption rectangle, centred vertically.
  const QRect cap = CaptionRect();
  // 3. Focus rectangle around the caption.
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(cap.left() - 1, cap.top()), QPoint(cap.right() + 1, cap.bottom() + 1)));
  }
  // 4. Caption, lighter when disabled (unless IgnoreEnabled).
  QColor textColor = palette().color(QPalette::Active, QPalette::WindowText);
  if (!isEnabled() && !ignoreEnabled_) textColor = ShadeColor(textColor, 50);
  p.setPen(textColor);
  p.drawText(QRect(cap.left(), cap.top(), width() - cap.left(), cap.height()),
             Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, Caption());
  // 5. Lamp.
  const QColor lamp = LampColor();
  const QColor light = ShadeColor(lamp, 50), dark = ShadeColor(lamp, -50);
  int l = 1, t = h / 2 - 6, r = 14, b = t + 13;
  if (shape_ == shCircle) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF arc(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dark, 2));
    p.drawArc(arc, 225 * 16, 180 * 16);
    p.setPen(QPen(light, 2));
    p.drawArc(arc, 45 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    p.drawEllipse(QRectF(l + 1, t + 1, r - l - 2, b - t - 2));
  } else {
    auto px = [&](int x, int y, int w, int hh, const QColor& c) {
      if (w > 0 && hh > 0) p.fillRect(QRect(x, y, w, hh), c);
    };
    for (int round = 0; round < 2; ++round) {
      px(r, t, 1, b - t, dark);       // right edge, top-right corner down
      px(l, b, r - l + 1, 1, dark);   // bottom edge, to one beyond the left edge
      px(l + 1, t, r - l, 1, light);  // top edge, from the top-right corner left
      px(l, t, 1, b - t + 1, light);  // left edge, down to one beyond the bottom
      ++l;
      ++t;
      --r;
      --b;
    }
    // The square one pixel right and down of the second round, filled.
    px(l, t, r - l + 2, b - t + 2, lamp);
  }
}
