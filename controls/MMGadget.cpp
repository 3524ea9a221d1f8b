// Range control and rotary knob: values, mouse handling, geometry and painting.
#include "controls/MMGadget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariant>
#include <cmath>

#include "controls/DrawHelpers.h"

TRangeControl::TRangeControl(QWidget* parent) : QWidget(parent), color_(clBtnFace()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TRangeControl::validate(int before) {
  if (min_ >= max_) min_ = max_ - 1;
  position_ = std::clamp(position_, min_, max_);
  if (position_ != before) {
    emit changed();
    if (control_) control_->setProperty("text", QString::number(position_));
  }
  update();
}

void TRangeControl::setMin(int v) {
  if (v == min_) return;
  const int before = position_;
  min_ = v;
  validate(before);
}

void TRangeControl::setMax(int v) {
  if (v == max_) return;
  const int before = position_;
  max_ = v;
  validate(before);
}

void TRangeControl::setPosition(int v) {
  if (v == position_) return;
  const int before = position_;
  position_ = v;
  validate(before);
}

void TRangeControl::setControl(QWidget* control) {
  control_ = control;
  if (control_) control_->setProperty("text", QString::number(position_));
}

void TRangeControl::setColor(const QColor& c) {
  color_ = c;
  update();
}

void TRangeControl::paintEvent(QPaintEvent*) {
  QPixmap off(size());
  if (off.isNull()) {
    QPainter direct(this);
    Draw(direct);
    return;
  }
  {
    QPainter p(&off);
    Draw(p);
  }
  QPainter(this).drawPixmap(0, 0, off);
}

void TRangeControl::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && HitTest(e->position().toPoint())) {
    captured_ = true;
    SetPositionFromPoint(e->position().toPoint());
  }
  QWidget::mousePressEvent(e);
}

void TRangeControl::mouseMoveEvent(QMouseEvent* e) {
  if (captured_ && (e->buttons() & Qt::LeftButton)) SetPositionFromPoint(e->position().toPoint());
  QWidget::mouseMoveEvent(e);
}

void TRangeControl::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) captured_ = false;
  QWidget::mouseReleaseEvent(e);
}

TRotaryKnob::TRotaryKnob(QWidget* parent) : TRangeControl(parent) { resize(30, 30); }

void TRotaryKnob::setIndicatorColor(const QColor& c) {
  indicatorColor_ = c;
  update();
}

QRect TRotaryKnob::KnobRect() const {
  const int d = std::min(width() - 3, height() - 3);
  const int l = (width() - 3 - d) / 2, t = (height() - 3 - d) / 2;
  return QRect(l, t, d, d);  // (L, T, L + D, T + D)
}

int TRotaryKnob::Radius() const { return KnobRect().width() / 2; }

QPoint TRotaryKnob::Centre() const {
  const QRect k = KnobRect();
  return QPoint(k.left() + Radius(), k.top() + Radius());
}

bool TRotaryKnob::HitTest(const QPoint& p) const {
  const QPoint d = p - Centre();
  return qRound(std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y())) <= Radius();
}

int TRotaryKnob::DialAngle(const QPoint& p) const {
  const int dx = p.x() - Centre().x(), dy = p.y() - Centre().y();
  if (dx == 0) return dy < 0 ? 180 : 0;
  const int theta = std::abs(int(std::lround(std::atan(double(dy) / dx) * 57.3)));
  if (dx > 0) return dy > 0 ? 270 + theta : 270 - theta;
  return dy < 0 ? 90 + theta : 90 - theta;
}

void TRotaryKnob::SetPositionFromPoint(const QPoint& p) {
  const int a = DialAngle(p);
  const int pos = Min() + (Max() - Min()) * (a - 35) / 290;
  setPosition(std::clamp(pos, Min(), Max()));
}

QPoint TRotaryKnob::IndicatorCentre() const {
  const int g = (Position() - Min()) * 290 / (Max() - Min()) + 35;
  const double screen = (g > 270 ? g - 270 : g + 90) * M_PI / 180.0;
  const double r = Radius();
  return Centre() + QPoint(int(std::lround(std::cos(screen) * r * 0.7)),
                           int(std::lround(std::sin(screen) * r * 0.7)));
}

void TRotaryKnob::Draw(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  // 1. Background.
  p.fillRect(rect(), Color());
  const QRect knob = KnobRect();
  const int r = Radius();
  // 2. Shadow and face.
  p.setPen(Qt::NoPen);
  p.setBrush(ShadeColor(clBtnShadow(), -25));
  p.drawEllipse(knob.translated(3, 3));
  p.setBrush(clBtnFace());
  p.drawEllipse(knob);
  // 3. Knurl: four pie slices.
  const int phi = 45 - shimmerOffset_;
  auto pie = [&](int from, int to, const QColor& c) {
    p.setBrush(c);
    p.drawPie(knob, from * 16, (to - from) * 16);
  };
  pie(phi, 90, clBtnShadow());
  pie(180 + phi, 270, clBtnShadow());
  pie(180 - phi, 180, clBtnHighlight());
  pie(360 - phi, 360, clBtnHighlight());
  // 4. Outline.
  p.setBrush(Qt::NoBrush);
  p.setPen(ShadeColor(clBtnShadow(), -50));
  p.drawEllipse(knob);
  // 5. Indicator.
  const int ir = std::max(1, r / 6);
  p.setPen(Qt::NoPen);
  p.setBrush(indicatorColor_);
  p.drawEllipse(IndicatorCentre(), ir, ir);
  // 6. The shimmer moves on: 2, 4, 6, 8, 6, 4, 2, 0, 2 ...
  shimmerOffset_ += shimmerStep_;
  if (shimmerOffset_ > 9) {
    shimmerOffset_ = 6;
    shimmerStep_ = -2;
  } else if (shimmerOffset_ < 0) {
    shimmerOffset_ = 2;
    shimmerStep_ = 2;
  }
}
