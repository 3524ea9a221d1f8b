// Layout of a list as a ruled table in printer device units, and its printing.
#include "controls/PrintTListView.h"

#include <QPrinter>
#include <QTreeWidget>

#include "platform/report/ReportOutput.h"

namespace {

constexpr int kMargin = 200;  // device units

struct Column {
  int index;
  qreal x1, x2;
  Qt::Alignment align;
};

}  // namespace

QVector<fvreport::ReportPage> LayoutListView(const QTreeWidget& list,
                                             const TListViewPrintOptions& o, int dpi,
                                             const QSizeF& paperPortraitPt, bool landscape) {
  using fvreport::TextMeasure;
  // Device units from and to points.
  const qreal toDu = dpi / 72.0, toPt = 72.0 / dpi;
  auto textWidth = [&](const QFont& f, const QString& t) {
    return TextMeasure::width(f, t) * toDu;
  };

  const qreal g = textWidth(o.font, QString(o.gapCharacters + 1, QLatin1Char('W')));
  const qreal rh = qRound(TextMeasure::lineHeight(o.font) * toDu);
  const qreal rs = qFloor(rh / 5);

  // Columns: those with a width in the list, each as wide as its widest text plus the gap.
  QVector<Column> cols;
  const QTreeWidgetItem* header = list.headerItem();
  qreal x = kMargin;
  for (int c = 0; c < list.columnCount(); ++c) {
    if (list.isColumnHidden(c) || list.columnWidth(c) <= 0) continue;
    qreal w = textWidth(o.font, header ? header->text(c) : QString());
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
      w = std::max(w, textWidth(o.font, list.topLevelItem(i)->text(c)));
    }
    Qt::Alignment align = Qt::AlignLeft;
    if (header) {
      const int a = header->textAlignment(c);
      if (a & Qt::AlignRight) align = Qt::AlignRight;
      if (a & Qt::AlignHCenter) align = Qt::AlignHCenter;
    }
    if (cols.isEmpty() && o.centreFirstColumn) align = Qt::AlignHCenter;
    cols.append(Column{c, x, x + w + g, align});
    x += w + g;
  }
  qreal right = x;

  // Landscape when the table is too wide for portrait paper.
  QSizeF paper = landscape ? paperPortraitPt.transposed() : paperPortraitPt;
  if (right > paper.width() * toDu - kMargin && !landscape) {
    landscape = true;
    paper = paperPortraitPt.transposed();
  }
  const qreal pageW = paper.width() * toDu, pageH = paper.height() * toDu;
  const qreal free = pageW - kMargin - right;
  const qreal shift = free > 0 ? qFloor(free / 2) : 0;
  for (Column& c : cols) {
    c.x1 += shift;
    c.x2 += shift;
  }
  const qreal left = kMargin + shift;
  right += shift;

  QVector<fvreport::ReportPage> pages;
  fvreport::ReportPage* page = nullptr;
  qreal y = 0, t0 = 0;
  const QColor silver(192, 192, 192);
  const qreal hair = toPt;  // one device unit

  auto pt = [&](qreal du) { return du * toPt; };
  auto cell = [&](const Column& c, const QString& text) {
    if (text.isEmpty()) return;
    const qreal tw = textWidth(o.font, text);
    qreal at = c.x1 + g;
    if (c.align == Qt::AlignRight) {
      at = c.x2 - g - tw;
    } else if (c.align == Qt::AlignHCenter) {
      at = c.x1 + (c.x2 - c.x1 - tw) / 2;
    }
    page->addText(QRectF(pt(at), pt(y), pt(tw) + 1, pt(rh)), text, o.font,
                  Qt::AlignLeft | Qt::AlignTop);
  };
  auto pageHeader = [&] {
    pages.append(fvreport::ReportPage{});
    page = &pages.last();
    page->sizePt = paper;
    page->landscape = landscape;
    y = kMargin;
    if (!o.title.isEmpty()) {
      QFont bold = o.font;
      bold.setBold(true);
      bold.setPointSizeF(o.font.pointSizeF() + 1);
      const QString text = pages.size() == 1 ? o.title
                                             : o.title + QStringLiteral(" (") +
                                                   QString::number(pages.size()) + QLatin1Char(')');
      const qreal tw = textWidth(bold, text);
      page->addText(QRectF(pt(left + (right - left - tw) / 2), pt(y), pt(tw) + 1, pt(rh)), text,
                    bold, Qt::AlignLeft | Qt::AlignTop);
      y += rh + rs;
    }
    t0 = y;
    page->addRect(QRectF(pt(left), pt(t0), pt(right - left), pt(rh + 2 * rs)), Qt::black, silver,
                  hair);
    y = t0 + rs;
    for (const Column& c : cols) cell(c, header ? header->text(c.index) : QString());
    y = t0 + rh + 2 * rs;
  };
  auto closePage = [&] {
    y += rs;
    for (int i = 0; o.columnLines && i + 1 < cols.size(); ++i) {
      page->addLine(QLineF(pt(cols[i].x2), pt(t0), pt(cols[i].x2), pt(y)), hair, silver);
    }
    page->addRect(QRectF(pt(left), pt(t0), pt(right - left), pt(y - t0)), Qt::black, QColor(),
                  hair);
  };

  pageHeader();
  const int count = list.topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    const QTreeWidgetItem* item = list.topLevelItem(i);
    for (const Column& c : cols) cell(c, item->text(c.index));
    y += rh;
    if (o.rowLines && i + 1 < count) {
      page->addLine(QLineF(pt(left), pt(y), pt(right), pt(y)), hair, silver);
      y += rs;
    }
    if (y > pageH - kMargin && i + 1 < count) {
      closePage();
      pageHeader();
    }
  }
  closePage();
  return pages;
}

bool PrintListView(QPrinter& printer, const QString& title, const QTreeWidget& list, bool rowLines,
                   bool columnLines, int gapCharacters, bool centreFirstColumn, const QFont& font) {
  TListViewPrintOptions o;
  o.title = title;
  o.rowLines = rowLines;
  o.columnLines = columnLines;
  o.gapCharacters = gapCharacters;
  o.centreFirstColumn = centreFirstColumn;
  o.font = font;
  return fvreport::printPages(printer, LayoutListViewFor(printer, list, o), 1, -1, title);
}

QVector<fvreport::ReportPage> LayoutListViewFor(const QPrinter& printer, const QTreeWidget& list,
                                                const TListViewPrintOptions& options) {
  const QPageLayout layout = printer.pageLayout();
  const QSizeF portrait = layout.pageSize().size(QPageSize::Point);
  return LayoutListView(list, options, kListViewDeviceDpi, portrait,
                        layout.orientation() == QPageLayout::Landscape);
}
