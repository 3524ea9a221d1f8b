// The box of a paper form drawn on a form window: a white panel ruled in red (or black)
// with the box's printed label as its caption in small red Arial at the top left, shrunk
// and cut with "... " when the box is narrow, and the caption's size passed on to the
// labels inside. The data-aware edit of the box is a child of the panel. The panel only
// draws; it never touches the data of its edit. Its size hints ask for room for the whole
// caption (at the smallest size the fitting reaches), and it tells a layout how far down the
// caption line reaches, so that the entries of the box can be placed under it.
#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QStringList>
#include <QWidget>

enum TSide { sdLeft = 0x1, sdTop = 0x2, sdRight = 0x4, sdBottom = 0x8 };
Q_DECLARE_FLAGS(TSides, TSide)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSides)
constexpr TSides kAllSides = TSides(sdLeft | sdTop | sdRight | sdBottom);

enum TFillMethod { fmNormal, fmPattern };
enum TVerticalAlignment { vaTop, vaCenter, vaBottom };
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TTaxPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TTaxPanel(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  TSides BevelSides() const { return bevelSides_; }
  void setBevelSides(TSides sides);
  QColor BorderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);
  TSides BorderSides() const { return borderSides_; }
  void setBorderSides(TSides sides);
  TFillMethod FillMethod() const { return fillMethod_; }
  void setFillMethod(TFillMethod method);
  Qt::BrushStyle FillStyle() const { return fillStyle_; }
  void setFillStyle(Qt::BrushStyle style);
  TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
  void setVerticalAlignment(TVerticalAlignment a);
  int HorzTextOffset() const { return horzTextOffset_; }
  void setHorzTextOffset(int offset);
  int VertTextOffset() const { return vertTextOffset_; }
  void setVertTextOffset(int offset);
  bool BroadcastFontSize() const { return broadcastFontSize_; }
  void setBroadcastFontSize(bool on);
  // The caption stands on its own lines (split where it holds a line break), as the paper
  // form prints it, and the box is as tall as they need; off (the default), it is drawn on one
  // line and cut where the box is narrower.
  bool CaptionOnLines() const { return captionOnLines_; }
  void setCaptionOnLines(bool on);
  Qt::Alignment Alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment a);
  TPanelBevel BevelInner() const { return bevelInner_; }
  void setBevelInner(TPanelBevel b);
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void setBevelOuter(TPanelBevel b);
  int BevelWidth() const { return bevelWidth_; }
  void setBevelWidth(int w);
  int BorderWidth() const { return borderWidth_; }
  void setBorderWidth(int w);
  QColor Color() const { return color_; }
  void setColor(const QColor& color);
  QColor FontColor() const { return fontColor_; }
  void setFontColor(const QColor& color);
  // The panel's font (the caption's starting size; the panel's own font is never changed).
  void setCaptionFont(const QFont& font);
  QFont CaptionFont() const { return font_; }

  // The client rectangle: the panel less one pixel on each side in BorderSides.
  QRect ClientRect() const;

  // How far down from the panel's top the caption line reaches (the rules above it, the
  // vertical offset and one line of the caption font, or each of its lines when it stands on
  // its lines); 0 without a caption.
  int CaptionHeight() const;
  // The width a panel needs to show its whole caption at `points` (0: the caption font's own
  // size), rules and offset included (its longest line when it stands on its lines).
  int CaptionWidth(int points = 0) const;
  // The smallest size the fitting lowers a caption to (7 points from a font of 8 or more).
  int SmallestCaptionPoints() const;

  // The layout's hints, widened and heightened to hold the caption line: the preferred size
  // holds the caption at the caption font's size, the minimum at the smallest size. A caption
  // of several lines (the paper form's box is narrower than the caption) is drawn on one line
  // and cut where the box is narrower: the minimum then holds its longest line. A caption on
  // its lines asks for its longest line and the height of all of them.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // What the last paint drew: the caption's point size after fitting, its text and where the
  // text lies (the line box of the drawn text, in the panel's coordinates).
  int PaintedFontSize() const { return paintedFontSize_; }
  QString PaintedCaption() const { return paintedCaption_; }
  QRect PaintedCaptionRect() const { return paintedCaptionRect_; }

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void updateMargins();
  // The rectangle inside the black lines, the bevels and the coloured border.
  QRect insideRules() const;
  // The caption's lines as drawn: each line of a caption on its lines, else the
  // caption whole.
  QStringList captionLines() const;

  QString caption_;
  TSides bevelSides_ = kAllSides;
  QColor borderColor_ = Qt::red;
  TSides borderSides_;
  TFillMethod fillMethod_ = fmNormal;
  Qt::BrushStyle fillStyle_ = Qt::BDiagPattern;
  TVerticalAlignment verticalAlignment_ = vaTop;
  int horzTextOffset_ = 1;
  int vertTextOffset_ = 1;
  bool broadcastFontSize_ = true;
  bool captionOnLines_ = false;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  TPanelBevel bevelInner_ = bvNone;
  TPanelBevel bevelOuter_ = bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 1;
  QColor color_ = Qt::white;
  QColor fontColor_ = Qt::red;
  QFont font_;
  bool pressed_ = false;
  int paintedFontSize_ = 0;
  QString paintedCaption_;
  QRect paintedCaptionRect_;
};
