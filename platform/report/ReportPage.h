// A laid-out report page as a list of drawing items in points (1/72 in) from the paper's
// top-left corner, the page set-up it was laid out for, and the one routine that paints a
// page on any device: the preview's images, a printer or a PDF writer. Layout code measures
// text with TextMeasure so that pages look the same on every device.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <variant>

class QPainter;

namespace fvreport {

// Paper, orientation and margins of a report. The defaults are those of every report of
// the system: US Letter portrait, margins top 0.5 in, bottom 0.75 in, left and right 0.5 in.
struct PageSetup {
  QPageSize::PageSizeId paper = QPageSize::Letter;
  bool landscape = false;
  qreal leftInch = 0.5;
  qreal topInch = 0.5;
  qreal rightInch = 0.5;
  qreal bottomInch = 0.75;

  QSizeF paperSizePt() const;    // orientation applied
  QRectF contentRectPt() const;  // paper less margins
};

struct TextItem {
  QRectF box;  // the text is aligned inside this box (it is not clipped to it)
  QString text;
  QFont font;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
  QColor color = Qt::black;
};

struct LineItem {
  QLineF line;
  qreal width = 0.5;
  QColor color = Qt::black;
};

struct RectItem {
  QRectF rect;
  QColor pen = Qt::black;  // invalid colour: no outline
  QColor brush;            // invalid colour: no fill
  qreal penWidth = 0.5;
};

using PageItem = std::variant<TextItem, LineItem, RectItem>;

struct ReportPage {
  QSizeF sizePt;  // paper size as laid out (orientation applied)
  bool landscape = false;
  QVector<PageItem> items;

  void addText(const QRectF& box, const QString& text, const QFont& font,
               Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop, const QColor& color = Qt::black);
  void addLine(const QLineF& line, qreal width = 0.5, const QColor& color = Qt::black);
  void addRect(const QRectF& rect, const QColor& pen, const QColor& brush, qreal penWidth = 0.5);
  // Every text of the page in drawing order (for checks and searches).
  QStringList texts() const;
};

// Paints a page on a painter whose origin is the paper's top-left corner; the device's
// logical resolution converts points to device units.
void paintPage(QPainter& painter, const ReportPage& page);

// Device-independent text measures in points.
class TextMeasure {
 public:
  static qreal width(const QFont& font, const QString& text);
  static qreal lineHeight(const QFont& font);
  static qreal averageCharWidth(const QFont& font);
};

// A font of the given family and size in points; the reports use Arial.
QFont reportFont(qreal pointSize, bool bold = false,
                 const QString& family = QStringLiteral("Arial"));

}  // namespace fvreport
