// Page items, the page-painting routine and device-independent text measures.
#include "platform/report/ReportPage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include "platform/ui/FontFaces.h"

namespace fvreport {

namespace {

constexpr qreal kPointsPerInch = 72.0;
// Text is measured at a fine resolution so that the layout does not depend on screen hinting.
constexpr int kMeasureDpi = 1200;

const QImage& measureDevice() {
  static const QImage image = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dpm = qRound(kMeasureDpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
  }();
  return image;
}

}  // namespace

QSizeF PageSetup::paperSizePt() const {
  const QSizeF s = QPageSize(paper).size(QPageSize::Point);
  return landscape ? s.transposed() : s;
}

QRectF PageSetup::contentRectPt() const {
  const QSizeF s = paperSizePt();
  const qreal l = leftInch * kPointsPerInch, t = topInch * kPointsPerInch;
  const qreal r = rightInch * kPointsPerInch, b = bottomInch * kPointsPerInch;
  return QRectF(l, t, s.width() - l - r, s.height() - t - b);
}

void ReportPage::addText(const QRectF& box, const QString& text, const QFont& font,
                         Qt::Alignment align, const QColor& color) {
  items.append(TextItem{box, text, font, align, color});
}

void ReportPage::addLine(const QLineF& line, qreal width, const QColor& color) {
  items.append(LineItem{line, width, color});
}

void ReportPage::addRect(const QRectF& rect, const QColor& pen, const QColor& brush,
                         qreal penWidth) {
  items.append(RectItem{rect, pen, brush, penWidth});
}

QStringList ReportPage::texts() const {
  QStringList out;
  for (const PageItem& item : items) {
    if (const auto* t = std::get_if<TextItem>(&item)) out << t->text;
  }
  return out;
}

void paintPage(QPainter& painter, const ReportPage& page) {
  QPaintDevice* dev = painter.device();
  const qreal sx = (dev ? dev->logicalDpiX() : 72) / kPointsPerInch;
  const qreal sy = (dev ? dev->logicalDpiY() : 72) / kPointsPerInch;
  auto mapRect = [&](const QRectF& r) {
    return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
  };
  auto mapPoint = [&](const QPointF& p) { return QPointF(p.x() * sx, p.y() * sy); };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const PageItem& item : page.items) {
    if (const auto* r = std::get_if<RectItem>(&item)) {
      painter.setPen(r->pen.isValid() ? QPen(r->pen, std::max<qreal>(1.0, r->penWidth * sx))
                                      : QPen(Qt::NoPen));
      painter.setBrush(r->brush.isValid() ? QBrush(r->brush) : QBrush(Qt::NoBrush));
      painter.drawRect(mapRect(r->rect));
    } else if (const auto* l = std::get_if<LineItem>(&item)) {
      painter.setPen(QPen(l->color, std::max<qreal>(1.0, l->width * sx)));
      painter.drawLine(QLineF(mapPoint(l->line.p1()), mapPoint(l->line.p2())));
    } else if (const auto* t = std::get_if<TextItem>(&item)) {
      painter.setFont(QFont(t->font, dev));
      painter.setPen(t->color);
      painter.setBrush(Qt::NoBrush);
      painter.drawText(mapRect(t->box), int(t->align) | Qt::TextDontClip | Qt::TextSingleLine,
                       t->text);
    }
  }
  painter.restore();
}

qreal TextMeasure::width(const QFont& font, const QString& text) {
  const QFontMetricsF fm(font, &measureDevice());
  return fm.horizontalAdvance(text) * kPointsPerInch / kMeasureDpi;
}

qreal TextMeasure::lineHeight(const QFont& font) {
  const QFontMetricsF fm(font, &measureDevice());
  return fm.height() * kPointsPerInch / kMeasureDpi;
}

qreal TextMeasure::averageCharWidth(const QFont& font) {
  const QFontMetricsF fm(font, &measureDevice());
  return fm.averageCharWidth() * kPointsPerInch / kMeasureDpi;
}

QFont reportFont(qreal pointSize, bool bold, const QString& family) {
  QFont f(fvui::FontFace(family));
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

}  // namespace fvreport
