// A flat push button with a border, a face colour and a drop shadow that the face sinks
// onto while pressed. The client window and two option windows use it for their "Prior tab"
// and "Next tab" arrow buttons. It behaves as an ordinary push button; only its look is its own.
#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>

class TButtonBase : public QPushButton {
  Q_OBJECT

 public:
  explicit TButtonBase(QWidget* parent = nullptr);

 protected:
  virtual void Draw(QPainter& painter) = 0;
  void paintEvent(QPaintEvent* event) override;
};

class TShadowButton : public TButtonBase {
  Q_OBJECT

 public:
  explicit TShadowButton(QWidget* parent = nullptr);

  QImage Bitmap() const { return bitmap_; }
  void setBitmap(const QImage& bitmap);
  QColor BorderColor() const { return borderColor_; }
  void setBorderColor(const QColor& c);
  QColor FaceColor() const { return faceColor_; }
  void setFaceColor(const QColor& c);
  QColor ShadowColor() const { return shadowColor_; }
  void setShadowColor(const QColor& c);
  int ShadowOffset() const { return shadowOffset_; }
  void setShadowOffset(int offset);  // negative values are stored as 0
  Qt::Alignment TextAlignment() const { return textAlignment_; }
  void setTextAlignment(Qt::Alignment a);

 protected:
  void Draw(QPainter& painter) override;

 private:
  QImage bitmap_;
  QColor borderColor_ = Qt::black;
  QColor faceColor_ = Qt::white;
  QColor shadowColor_;
  int shadowOffset_ = 4;
  Qt::Alignment textAlignment_ = Qt::AlignHCenter;
};

// The "Prior tab" / "Next tab" arrow button of the client window and the option windows: a
// shadow button showing a left or right arrow.
TShadowButton* NewArrowButton(QWidget* parent, bool next);
