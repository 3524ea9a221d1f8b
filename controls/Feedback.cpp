// Meter values and the painting of the two-coloured progress bar.
#include "controls/Feedback.h"

#include <QPainter>

#include "controls/DrawHelpers.h"

TMeterBase::TMeterBase(QWidget* parent) : QWidget(parent) {}

void TMeterBase::recomputePercent() {
  const int p = int(qint64(completed_) * 100 / total_);
  if (p != percent_) {
    percent_ = p;
    update();
  }
}

void TMeterBase::setCompleted(int value) {
  if (value == completed_) return;
  completed_ = std::min(value, total_);
  recomputePercent();
}

void TMeterBase::setTotal(int value) {
  if (value == total_) return;
  total_ = value == 0 ? 1 : value;
  completed_ = std::min(completed_, total_);
  recomputePercent();
  update();
}

void TMeterBase::setPercent(int value) {
  if (value == percent_) return;
  percent_ = std::min(value, 100);
  completed_ = int(qint64(percent_) * total_ / 100);
  update();
}

void TMeterBase::setBackColor(const QColor& c) {
  backColor_ = c;
  update();
}

void TMeterBase::setBorderStyle(TMeterBorderStyle s) {
  borderStyle_ = s;
  update();
}

void TMeterBase::setForeColor(const QColor& c) {
  foreColor_ = c;
  update();
}

void TMeterBase::setShowPercent(bool on) {
  showPercent_ = on;
  update();
}

void TMeterBase::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

TNeatoMeter::TNeatoMeter(QWidget* parent) : TMeterBase(parent) {
  resize(180, 25);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNeatoMeter::setBevelDepth(int depth) {
  bevelDepth_ = std::clamp(depth, 0, 255);
  update();
}

void TNeatoMeter::setBevelType(TBevelType t) {
  bevelType_ = t;
  update();
}

void TNeatoMeter::setBitmap(const QImage& bitmap) {
  bitmap_ = bitmap;
  update();
}

void TNeatoMeter::setBitmapDrawStyle(TBitmapDrawStyle s) {
  drawStyle_ = s;
  update();
}

void TNeatoMeter::setDirection(TMeterDirection d) {
  direction_ = d;
  update();
}

void TNeatoMeter::setUseFontColor(bool on) {
  useFontColor_ = on;
  update();
}

QString TNeatoMeter::ShownText() const {
  if (!caption_.isEmpty()) return caption_;
  if (showPercent_) return QString::number(percent_) + QLatin1Char('%');
  return {};
}

QRect TNeatoMeter::barRect() const {
  QRect r = rect();
  if (borderStyle_ != bsNoBorder) r.adjust(1, 1, -1, -1);
  if (bevelType_ != btNone) {
    for (int i = 0; i < bevelDepth_; ++i) r.adjust(1, 1, -1, -1);
  }
  return r;
}

QRect TNeatoMeter::FilledRect() const {
  const QRect r = barRect();
  const int fw = int(qint64(r.width()) * completed_ / total_);
  const int fh = int(qint64(r.height()) * completed_ / total_);
  switch (direction_) {
    case mdLeftToRight:
      return QRect(r.left(), r.top(), fw, r.height());
    case mdRightToLeft:
      return QRect(r.right() + 1 - fw, r.top(), fw, r.height());
    case mdTopToBottom:
      return QRect(r.left(), r.top(), r.width(), fh);
    case mdBottomToTop:
      return QRect(r.left(), r.bottom() + 1 - fh, r.width(), fh);
  }
  return {};
}

void TNeatoMeter::paintEvent(QPaintEvent*) {
  QImage canvas(size(), QImage::Format_RGB32);
  canvas.fill(backColor_);
  QPainter p(&canvas);
  p.setFont(font());
  QRect r = rect();
  // 1. Border.
  if (borderStyle_ != bsNoBorder) {
    p.setPen(clWindowFrame());
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  // 2. Bevel rounds.
  if (bevelDepth_ > 0 && bevelType_ != btNone) {
    const QColor first = bevelType_ == btInset ? clBtnHighlight() : clBtnShadow();
    const QColor second = bevelType_ == btInset ? clBtnShadow() : clBtnHighlight();
    for (int i = 0; i < bevelDepth_; ++i) {
      p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), first);     // bottom
      p.fillRect(QRect(r.right(), r.top(), 1, r.height()), first);      // right
      p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), second);   // top
      p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), second);  // left
      r.adjust(1, 1, -1, -1);
    }
  }
  // 3-5. Text and its place; the filled part and the rest.
  const QString text = ShownText();
  const QFontMetrics fm(font());
  const QPoint textAt(width() / 2 - fm.horizontalAdvance(text) / 2, (height() - fm.height()) / 2);
  const QRect filled = FilledRect();
  const QRegion rest = QRegion(r).subtracted(QRegion(filled));
  const QColor fontColour = palette().color(QPalette::WindowText);
  auto drawText = [&](const QColor& c) {
    p.setPen(c);
    p.drawText(QRect(textAt, QSize(fm.horizontalAdvance(text) + 1, fm.height())),
               Qt::AlignLeft | Qt::AlignTop, text);
  };
  if (bitmap_.isNull()) {
    // 6. Two colours: background colour over the filled part, bar colour over the rest.
    p.setClipRect(filled);
    p.fillRect(filled, foreColor_);
    drawText(useFontColor_ ? fontColour : backColor_);
    if (percent_ < 100) {
      p.setClipRegion(rest);
      p.fillRect(r, backColor_);
      drawText(useFontColor_ ? fontColour : foreColor_);
    }
    p.setClipping(false);
  } else {
    // 7. Bitmap over the filled part (or the whole bar), then the text over everything.
    switch (drawStyle_) {
      case dsStretch:
        p.drawImage(filled, bitmap_);
        p.setClipRegion(rest);
        p.fillRect(r, backColor_);
        break;
      case dsTile:
        TileBitmap(p, bitmap_, filled);
        p.setClipRegion(rest);
        p.fillRect(r, backColor_);
        break;
      case dsTileInvert:
        TileBitmap(p, bitmap_, r);
        p.setClipRegion(rest);
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(r, Qt::black);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
    p.setClipping(false);
    drawText(fontColour);
  }
  p.end();
  QPainter(this).drawImage(0, 0, canvas);
}
