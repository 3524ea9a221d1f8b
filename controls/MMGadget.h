// A round knob turned with the mouse: its position runs from Min to Max over 290 degrees of
// the dial (clockwise from the lower left over the top to the lower right), it shows a
// knurled shading that shifts a little on every repaint, and it can write its position into
// a linked control's text.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class TRangeControl : public QWidget {
  Q_OBJECT

 public:
  explicit TRangeControl(QWidget* parent = nullptr);

  int Min() const { return min_; }
  void setMin(int v);
  int Max() const { return max_; }
  void setMax(int v);
  int Position() const { return position_; }
  void setPosition(int v);
  // A control whose "text" property shows the position (a line edit, a label ...).
  QWidget* Control() const { return control_; }
  void setControl(QWidget* control);
  QColor Color() const { return color_; }
  void setColor(const QColor& c);

  virtual void SetPositionFromPoint(const QPoint& p) = 0;
  virtual bool HitTest(const QPoint& p) const = 0;

 signals:
  void changed();  // OnChange

 protected:
  virtual void Draw(QPainter& painter) = 0;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void validate(int positionBefore);
  int min_ = 0, max_ = 10, position_ = 5;
  QPointer<QWidget> control_;
  QColor color_;
  bool captured_ = false;
};

class TRotaryKnob : public TRangeControl {
  Q_OBJECT

 public:
  explicit TRotaryKnob(QWidget* parent = nullptr);

  QColor IndicatorColor() const { return indicatorColor_; }
  void setIndicatorColor(const QColor& c);

  void SetPositionFromPoint(const QPoint& p) override;
  bool HitTest(const QPoint& p) const override;

  // The knob's square, radius and centre.
  QRect KnobRect() const;
  int Radius() const;
  QPoint Centre() const;
  // The dial angle of a point (degrees clockwise from straight down).
  int DialAngle(const QPoint& p) const;
  // The indicator's centre for the current position.
  QPoint IndicatorCentre() const;
  int ShimmerOffset() const { return shimmerOffset_; }

 protected:
  void Draw(QPainter& painter) override;

 private:
  QColor indicatorColor_ = QColor(255, 0, 0);
  int shimmerOffset_ = 0;
  int shimmerStep_ = 2;
};
