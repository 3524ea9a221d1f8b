// The line control: angle rules, extent, auto-sizing and painting.
#include "controls/Line.h"

#include <QPainter>
#include <cmath>

TLine::TLine(QWidget* parent) : QWidget(parent) { resize(65, 65); }

int TLine::ComputedAngle() const {
  const int pw = std::max(1, pen_.width());
  if (pw == width()) return 90;
  if (pw == height()) return 0;
  const int a = int(std::lround(std::atan(double(height()) / std::max(1, width())) * 180.0 / M_PI));
  return Backwards() ? 180 - a : a;
}

void TLine::setAngle(int angle) {
  while (angle < 0) angle += 180;
  while (angle >= 180) angle -= 180;
  if (angle == angle_) return;
  angle_ = angle;
  if (angle_ != ComputedAngle()) autoAngle_ = false;
  if (autoSize_) adjustToExtent();
  update();
}

void TLine::setAutoAngle(bool on) {
  autoAngle_ = on;
  if (on) {
    autoSize_ = false;
    setAngle(ComputedAngle());
    autoAngle_ = true;
  }
}

void TLine::setBackwards(bool on) {
  if (on != Backwards()) setAngle(180 - angle_);
}

void TLine::setAlignment(Qt::Alignment a) {
  alignment_ = a;
  update();
}

void TLine::setLayout(TTextLayout l) {
  layout_ = l;
  update();
}

void TLine::setPen(const QPen& pen) {
  pen_ = pen;
  if (autoSize_) adjustToExtent();
  update();
}

void TLine::setAutoSize(bool on) {
  autoSize_ = on;
  if (on) {
    autoAngle_ = false;
    adjustToExtent();
  }
}

QSize TLine::Extent(int w, int h) const {
  const int pw = std::max(1, pen_.width());
  if (angle_ == 0) return QSize(w, pw);
  if (angle_ == 90) return QSize(pw, h);
  const double t = std::fabs(std::tan(angle_ * M_PI / 180.0));
  return QSize(std::min(int(std::lround(h / t)), w), std::min(int(std::lround(t * w)), h));
}

void TLine::adjustToExtent() { resize(Extent(width(), height())); }

void TLine::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (autoAngle_) {
    setAngle(ComputedAngle());
    autoAngle_ = true;
  }
}

void TLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(pen_);
  p.setBrush(Qt::NoBrush);
  const QSize e = Extent(width(), height());
  int left = 0, top = 0;
  if (alignment_ & Qt::AlignRight) {
    left = width() - e.width();
  } else if (alignment_ & Qt::AlignHCenter) {
    left = (width() - e.width()) / 2;
  }
  if (layout_ == tlCenter) {
    top = (height() - e.height()) / 2;
  } else if (layout_ == tlBottom) {
    top = height() - e.height();
  }
  const QRect r(left, top, e.width(), e.height());
  const int half = pen_.width() / 2;
  // Lines end one pixel before their end point.
  if (angle_ == 0) {
    p.drawLine(r.left(), r.top() + half, r.right(), r.top() + half);
  } else if (angle_ == 90) {
    p.drawLine(r.left() + half, r.top(), r.left() + half, r.bottom());
  } else if (angle_ < 90) {
    p.drawLine(r.left(), r.bottom(), r.right(), r.top());
  } else {
    p.drawLine(r.left(), r.top(), r.right(), r.bottom());
  }
}
