// A bevelled progress bar with a centred percentage (or caption) drawn in two colours: the
// part of the text over the filled part shows in the background colour, the rest in the bar
// colour. Values follow the meter rules: Completed never exceeds Total, Total is never 0,
// Percent never exceeds 100.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

enum TBevelType { btNone, btInset, btRaised };
enum TBitmapDrawStyle { dsStretch, dsTile, dsTileInvert };
enum TMeterDirection { mdLeftToRight, mdRightToLeft, mdTopToBottom, mdBottomToTop };
enum TMeterStyle { msStandard };
enum TMeterBorderStyle { bsNoBorder, bsSingleBorder };

class TMeterBase : public QWidget {
  Q_OBJECT

 public:
  explicit TMeterBase(QWidget* parent = nullptr);

  QColor BackColor() const { return backColor_; }
  void setBackColor(const QColor& c);
  TMeterBorderStyle BorderStyle() const { return borderStyle_; }
  void setBorderStyle(TMeterBorderStyle s);
  int Completed() const { return completed_; }
  void setCompleted(int value);
  QColor ForeColor() const { return foreColor_; }
  void setForeColor(const QColor& c);
  int Percent() const { return percent_; }
  void setPercent(int value);
  bool ShowPercent() const { return showPercent_; }
  void setShowPercent(bool on);
  int Total() const { return total_; }
  void setTotal(int value);
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);

 private:
  void recomputePercent();

 protected:
  QColor backColor_ = Qt::white;
  TMeterBorderStyle borderStyle_ = bsNoBorder;
  int completed_ = 50;
  QColor foreColor_ = QColor(0, 0, 255);
  int percent_ = 50;
  bool showPercent_ = true;
  int total_ = 100;
  QString caption_;
};

class TNeatoMeter : public TMeterBase {
  Q_OBJECT

 public:
  explicit TNeatoMeter(QWidget* parent = nullptr);

  int BevelDepth() const { return bevelDepth_; }
  void setBevelDepth(int depth);
  TBevelType BevelType() const { return bevelType_; }
  void setBevelType(TBevelType t);
  QImage Bitmap() const { return bitmap_; }
  void setBitmap(const QImage& bitmap);
  TBitmapDrawStyle BitmapDrawStyle() const { return drawStyle_; }
  void setBitmapDrawStyle(TBitmapDrawStyle s);
  TMeterDirection Direction() const { return direction_; }
  void setDirection(TMeterDirection d);
  TMeterStyle Style() const { return msStandard; }
  bool UseFontColor() const { return useFontColor_; }
  void setUseFontColor(bool on);
  // The text the meter shows (the caption, else the percentage, else none).
  QString ShownText() const;
  // The filled part of the bar for the current values.
  QRect FilledRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect barRect() const;
  int bevelDepth_ = 1;
  TBevelType bevelType_ = btInset;
  QImage bitmap_;
  TBitmapDrawStyle drawStyle_ = dsStretch;
  TMeterDirection direction_ = mdLeftToRight;
  bool useFontColor_ = false;
};
