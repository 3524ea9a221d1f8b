// Painting of the tax-form box panel: rules, bevels, coloured border, hatch, and the
// caption fitted into the box.
#include "controls/TaxPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "controls/DrawHelpers.h"
#include "platform/ui/FontFaces.h"

namespace {

QColor firstBevelColour(TPanelBevel b) {
  switch (b) {
    case bvLowered:
      return clBtnShadow();
    case bvRaised:
      return clBtnHighlight();
    default:
      return clWindow();
  }
}

QColor secondBevelColour(TPanelBevel b) {
  switch (b) {
    case bvLowered:
      return clBtnHighlight();
    case bvRaised:
      return clBtnShadow();
    default:
      return clWindow();
  }
}

struct Edges {
  int l, t, r, b;
  void shrink() {
    ++l;
    ++t;
    --r;
    --b;
  }
};

// The line rule: left and top in the first colour, right and bottom in the second, one
// pixel wide, each line ending one pixel before its end point.
void drawSides(QPainter& p, TSides sides, const QColor& first, const QColor& second, const Edges& e,
               QColor& lastPen) {
  auto fill = [&](int x, int y, int w, int h, const QColor& c) {
    if (w > 0 && h > 0) p.fillRect(QRect(x, y, w, h), c);
  };
  lastPen = first;
  if (sides & sdLeft) fill(e.l, e.t, 1, e.b - e.t, first);
  if (sides & sdTop) fill(e.l, e.t, e.r - e.l, 1, first);
  lastPen = second;
  if (sides & sdRight) fill(e.r - 1, e.t, 1, e.b - e.t, second);
  if (sides & sdBottom) fill(e.l, e.b - 1, e.r - e.l, 1, second);
}

// How the caption is drawn: one line, "&" underlining the next character.
constexpr int kCaptionFlags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;

// The extent of `text` drawn in `font` (as the paint draws it): its width, and the height of
// its glyphs (ascent and descent; the line's leading below them stays empty).
QSize CaptionExtent(const QFont& font, const QWidget* on, const QString& text) {
  const QFontMetrics fm(font, on);
  const QRect r = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 10), kCaptionFlags, text);
  return QSize(text.isEmpty() ? 0 : r.width(), fm.height());
}

}  // namespace

TTaxPanel::TTaxPanel(QWidget* parent) : QWidget(parent) {
  font_ = QFont(fvui::FontFace(QStringLiteral("Arial")));
  font_.setPointSize(8);
  resize(185, 45);
  setAutoFillBackground(false);
}

#define FV_SETTER(name, member, type) \
  void TTaxPanel::name(type value) {  \
    if (member == value) return;      \
    member = value;                   \
    update();                         \
  }

FV_SETTER(setCaption, caption_, const QString&)
FV_SETTER(setBevelSides, bevelSides_, TSides)
FV_SETTER(setBorderColor, borderColor_, const QColor&)
FV_SETTER(setFillMethod, fillMethod_, TFillMethod)
FV_SETTER(setFillStyle, fillStyle_, Qt::BrushStyle)
FV_SETTER(setVerticalAlignment, verticalAlignment_, TVerticalAlignment)
FV_SETTER(setHorzTextOffset, horzTextOffset_, int)
FV_SETTER(setVertTextOffset, vertTextOffset_, int)
FV_SETTER(setBroadcastFontSize, broadcastFontSize_, bool)
FV_SETTER(setAlignment, alignment_, Qt::Alignment)
FV_SETTER(setBevelInner, bevelInner_, TPanelBevel)
FV_SETTER(setBevelOuter, bevelOuter_, TPanelBevel)
FV_SETTER(setBevelWidth, bevelWidth_, int)
FV_SETTER(setBorderWidth, borderWidth_, int)
FV_SETTER(setColor, color_, const QColor&)
FV_SETTER(setFontColor, fontColor_, const QColor&)
FV_SETTER(setCaptionFont, font_, const QFont&)
#undef FV_SETTER

void TTaxPanel::setBorderSides(TSides sides) {
  if (borderSides_ == sides) return;
  borderSides_ = sides;
  updateMargins();
  update();
}

void TTaxPanel::updateMargins() {
  setContentsMargins(borderSides_ & sdLeft ? 1 : 0, borderSides_ & sdTop ? 1 : 0,
                     borderSides_ & sdRight ? 1 : 0, borderSides_ & sdBottom ? 1 : 0);
}

QRect TTaxPanel::ClientRect() const { return contentsRect(); }

void TTaxPanel::setCaptionOnLines(bool on) {
  if (captionOnLines_ == on) return;
  captionOnLines_ = on;
  updateGeometry();
  update();
}

QStringList TTaxPanel::captionLines() const {
  if (!captionOnLines_ || !caption_.contains(QLatin1Char('\n'))) return {caption_};
  return caption_.split(QLatin1Char('\n'));
}

QRect TTaxPanel::insideRules() const {
  int l = 0, t = 0, r = width(), b = height();
  if (borderSides_ & sdLeft) ++l;
  if (borderSides_ & sdTop) ++t;
  if (borderSides_ & sdRight) --r;
  if (borderSides_ & sdBottom) --b;
  const int rounds =
      borderWidth_ + (bevelOuter_ != bvNone ? bevelWidth_ : 0) + (bevelInner_ != bvNone ? bevelWidth_ : 0);
  return QRect(QPoint(l + rounds, t + rounds), QPoint(r - 1 - rounds, b - 1 - rounds));
}

int TTaxPanel::SmallestCaptionPoints() const {
  const int start = font_.pointSize();
  return start >= 8 ? 7 : start - 1;
}

int TTaxPanel::CaptionHeight() const {
  if (caption_.isEmpty() || fillMethod_ == fmPattern) return 0;
  const int lines = int(captionLines().size());
  return std::max(0, insideRules().top() + vertTextOffset_ +
                         lines * CaptionExtent(font_, this, caption_).height());
}

int TTaxPanel::CaptionWidth(int points) const {
  if (caption_.isEmpty() || fillMethod_ == fmPattern) return 0;
  QFont font = font_;
  if (points > 0) font.setPointSize(points);
  // The text starts after the left rules and the offset and must end inside the right ones.
  const QRect inner = insideRules();
  const int rules = inner.left() + (width() - 1 - inner.right());
  int widest = 0;
  for (const QString& line : captionLines())
    widest = std::max(widest, CaptionExtent(font, this, line).width());
  return rules + horzTextOffset_ + widest;
}

QSize TTaxPanel::sizeHint() const {
  const QSize base = QWidget::sizeHint();
  if (!layout()) return base;
  return base.expandedTo(QSize(CaptionWidth(), CaptionHeight()));
}

QSize TTaxPanel::minimumSizeHint() const {
  const QSize base = QWidget::minimumSizeHint();
  if (!layout()) return base;
  // A caption of several lines asks for its longest line only (and the dots of the cut).
  int width = CaptionWidth(SmallestCaptionPoints());
  if (caption_.contains(QLatin1Char('\n')) && !captionOnLines_) {
    QFont font = font_;
    font.setPointSize(SmallestCaptionPoints());
    int longest = 0;
    for (const QString& line : caption_.split(QLatin1Char('\n')))
      longest = std::max(longest, CaptionExtent(font, this, line.trimmed()).width());
    longest += CaptionExtent(font, this, QStringLiteral("... ")).width();  // the cut's dots
    width -= std::max(0, CaptionExtent(font, this, caption_).width() - longest);
  }
  return base.expandedTo(QSize(width, CaptionHeight()));
}

void TTaxPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  // The panel is not opaque: the background is erased with Color before each paint.
  p.fillRect(rect(), color_);

  Edges e{0, 0, w, h};
  QColor lastPen = Qt::black;
  // 1. Black border lines outside everything else.
  if (borderSides_) {
    drawSides(p, borderSides_, Qt::black, Qt::black, e, lastPen);
    if (borderSides_ & sdLeft) ++e.l;
    if (borderSides_ & sdTop) ++e.t;
    if (borderSides_ & sdRight) --e.r;
    if (borderSides_ & sdBottom) --e.b;
  }
  // 2. Outer bevel, 3. coloured border, 4. inner bevel.
  if (bevelOuter_ != bvNone) {
    for (int i = 0; i < bevelWidth_; ++i) {
      drawSides(p, bevelSides_, firstBevelColour(bevelOuter_), secondBevelColour(bevelOuter_), e,
                lastPen);
      e.shrink();
    }
  }
  for (int i = 0; i < borderWidth_; ++i) {
    drawSides(p, bevelSides_, borderColor_, borderColor_, e, lastPen);
    e.shrink();
  }
  if (bevelInner_ != bvNone) {
    for (int i = 0; i < bevelWidth_; ++i) {
      drawSides(p, bevelSides_, firstBevelColour(bevelInner_), secondBevelColour(bevelInner_), e,
                lastPen);
      e.shrink();
    }
  }
  const QRect inner(QPoint(e.l, e.t), QPoint(e.r - 1, e.b - 1));

  if (fillMethod_ == fmPattern) {
    // 5. A near-black hatch (each colour component keeps the lowest bit of each nibble).
    const QColor hatch(color_.red() & 0x11, color_.green() & 0x11, color_.blue() & 0x11);
    const QBrush brush(hatch, fillStyle_);
    p.fillRect(inner, brush);
    // The whole control's rectangle with that brush and the last pen colour.
    p.fillRect(QRect(0, 0, w, h), brush);
    p.fillRect(QRect(0, 0, w, 1), lastPen);
    p.fillRect(QRect(0, h - 1, w, 1), lastPen);
    p.fillRect(QRect(0, 0, 1, h), lastPen);
    p.fillRect(QRect(w - 1, 0, 1, h), lastPen);
    paintedFontSize_ = font_.pointSize();
    paintedCaption_.clear();
    paintedCaptionRect_ = QRect();
    return;
  }

  // 6. Solid fill.
  p.fillRect(inner, color_);
  QFont font = font_;
  // 7. Fit the caption into the room it has, right of its start and inside the rules, one
  // point at a time: a caption counted as fitting is drawn whole inside the box.
  // A caption on its lines is fitted and drawn line by line.
  QStringList lines = captionLines();
  const int room = e.r - (inner.left() + horzTextOffset_);
  auto textWidth = [&](const QString& t) { return CaptionExtent(font, this, t).width(); };
  auto widest = [&] {
    int w = 0;
    for (const QString& line : lines) w = std::max(w, textWidth(line));
    return w;
  };
  while (widest() > room) {
    font.setPointSize(font.pointSize() - 1);
    if (font.pointSize() < 8) break;
  }
  // 8. Cut it when it still does not fit and "... " does.
  const QString dots = QStringLiteral("... ");
  for (QString& caption : lines)
    if (textWidth(caption) > room && textWidth(dots) <= room) {
      while (!caption.isEmpty() && textWidth(caption) + textWidth(dots) > room) caption.chop(1);
      caption += dots;
    }
  // 9. Place it.
  const QFontMetrics fm(font, this);
  const int lineHeight = fm.height();
  const int textHeight = lineHeight * int(lines.size());
  int top = inner.top(), bottom = e.b, left = inner.left();
  if (verticalAlignment_ == vaCenter) {
    top = (e.b + e.t - textHeight) / 2;
    bottom = top + textHeight;
  } else if (verticalAlignment_ == vaBottom) {
    top = e.b - textHeight - 1;
  }
  top += vertTextOffset_;
  left += horzTextOffset_;
  // 10. Draw it, each line single, "&" making the next character underlined.
  p.setFont(font);
  p.setPen(fontColor_);
  const int flags =
      int(alignment_ & Qt::AlignHorizontal_Mask) | kCaptionFlags | Qt::TextDontClip;
  paintedCaptionRect_ = QRect();
  for (int i = 0; i < lines.size(); ++i) {
    const int lineTop = top + i * lineHeight;
    const int lineBottom = lines.size() == 1 ? bottom : lineTop + lineHeight;
    const QRect textRect(QPoint(left, lineTop), QPoint(e.r - 1, std::max(lineTop, lineBottom - 1)));
    p.drawText(textRect, flags, lines[i]);
    if (lines[i].isEmpty()) continue;
    QRect drawn = fm.boundingRect(textRect, flags, lines[i]);
    drawn.setHeight(std::min(drawn.height(), lineHeight));
    paintedCaptionRect_ = paintedCaptionRect_.united(drawn);
  }
  paintedFontSize_ = font.pointSize();
  paintedCaption_ = lines.join(QLatin1Char('\n'));
  // 11. Labels inside take the caption's size.
  if (broadcastFontSize_) {
    for (QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (label->font().pointSize() != font.pointSize()) {
        QFont lf = label->font();
        lf.setPointSize(font.pointSize());
        label->setFont(lf);
      }
    }
  }
}

void TTaxPanel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void TTaxPanel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
  pressed_ = false;
  QWidget::mouseReleaseEvent(event);
  if (click) emit clicked();
}

void TTaxPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  emit doubleClicked();
}
