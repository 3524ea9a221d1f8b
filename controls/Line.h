// A straight line at any angle drawn inside the control's rectangle with a pen. The form
// windows use it for horizontal red rules (angle 0, automatic angle off, left-aligned).
#pragma once

#include <QPen>
#include <QWidget>

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLine : public QWidget {
  Q_OBJECT

 public:
  explicit TLine(QWidget* parent = nullptr);

  int Angle() const { return angle_; }
  // Brought into [0, 180); an angle other than the computed one turns AutoAngle off.
  void setAngle(int angle);
  bool AutoAngle() const { return autoAngle_; }
  void setAutoAngle(bool on);
  bool Backwards() const { return angle_ > 90; }
  void setBackwards(bool on);
  Qt::Alignment Alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment a);
  TTextLayout Layout() const { return layout_; }
  void setLayout(TTextLayout l);
  QPen Pen() const { return pen_; }
  void setPen(const QPen& pen);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);

  // The angle the control's shape gives.
  int ComputedAngle() const;
  // The line's extent for a width and height at the current angle.
  QSize Extent(int w, int h) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void adjustToExtent();
  int angle_ = 0;
  bool autoAngle_ = true;
  Qt::Alignment alignment_ = Qt::AlignHCenter;
  TTextLayout layout_ = tlCenter;
  QPen pen_ = QPen(Qt::black, 1);
  bool autoSize_ = false;
};
