// Painting of the shadow button.
#include "controls/Custbtn.h"

#include <QPainter>

#include "controls/DrawHelpers.h"

TButtonBase::TButtonBase(QWidget* parent) : QPushButton(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TButtonBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  Draw(p);
}

TShadowButton::TShadowButton(QWidget* parent) : TButtonBase(parent), shadowColor_(clBtnShadow()) {}

void TShadowButton::setBitmap(const QImage& bitmap) {
  bitmap_ = bitmap;
  update();
}

void TShadowButton::setBorderColor(const QColor& c) {
  if (c == borderColor_) return;
  borderColor_ = c;
  update();
}

void TShadowButton::setFaceColor(const QColor& c) {
  if (c == faceColor_) return;
  faceColor_ = c;
  update();
}

void TShadowButton::setShadowColor(const QColor& c) {
  if (c == shadowColor_) return;
  shadowColor_ = c;
  update();
}

void TShadowButton::setShadowOffset(int offset) {
  offset = std::max(0, offset);
  if (offset == shadowOffset_) return;
  shadowOffset_ = offset;
  update();
}

void TShadowButton::setTextAlignment(Qt::Alignment a) {
  if (a == textAlignment_) return;
  textAlignment_ = a;
  update();
}

void TShadowButton::Draw(QPainter& p) {
  const int w = width(), h = height(), s = shadowOffset_;
  // 1. Colours; a disabled button shows them half lighter.
  QColor border = borderColor_, face = faceColor_;
  QColor text = palette().color(QPalette::Active, QPalette::ButtonText);
  if (!isEnabled()) {
    border = ShadeColor(border, 50);
    face = ShadeColor(face, 50);
    text = ShadeColor(text, 50);
  }
  // 2. Background.
  p.fillRect(rect(), palette().color(QPalette::Button));
  // 3. Shadow, and the face up-left of it unless pressed.
  QRect r(QPoint(s, s), QPoint(w - 1, h - 1));
  if (!isDown()) {
    p.fillRect(r, shadowColor_);
    r.translate(-s, -s);
  }
  // 4. Face with its outline (a second one for the default button).
  p.fillRect(r, face);
  auto outline = [&](const QRect& rr) {
    p.fillRect(QRect(rr.left(), rr.top(), rr.width(), 1), border);
    p.fillRect(QRect(rr.left(), rr.bottom(), rr.width(), 1), border);
    p.fillRect(QRect(rr.left(), rr.top(), 1, rr.height()), border);
    p.fillRect(QRect(rr.right(), rr.top(), 1, rr.height()), border);
  };
  outline(r);
  r.adjust(1, 1, -1, -1);
  if (isDefault()) {
    outline(r);
    r.adjust(1, 1, -1, -1);
  }
  // 5. Bitmap tiled over the face.
  if (!bitmap_.isNull()) TileBitmap(p, bitmap_, r);
  // 6. Focus rectangle.
  if (hasFocus()) {
    r.adjust(2, 2, -2, -2);
    p.setPen(QPen(text, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(2, 2, -2, -2);
  } else {
    r.adjust(4, 4, -4, -4);
  }
  // 7. Caption, centred vertically and kept inside.
  const int flags =
      Qt::TextWordWrap | Qt::TextShowMnemonic | int(textAlignment_ & Qt::AlignHorizontal_Mask);
  const QRect measured = p.fontMetrics().boundingRect(r, flags, this->text());
  int top = r.top() + r.height() / 2 - measured.height() / 2;
  top = std::max(top, r.top());
  int bottom = std::min(top + measured.height(), r.bottom() + 1);
  p.setPen(text);
  p.drawText(QRect(r.left(), top, r.width(), std::max(0, bottom - top)), flags | Qt::AlignTop,
             this->text());
}

TShadowButton* NewArrowButton(QWidget* parent, bool next) {
  auto* b = new TShadowButton(parent);
  // The arrows the Wingdings captions showed, as characters every face has.
  b->setText(next ? QStringLiteral("\u25BA") : QStringLiteral("\u25C4"));
  b->setFixedSize(32, 26);
  b->setAutoDefault(false);
  return b;
}
