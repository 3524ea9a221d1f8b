// Tests of list printing: columns sized by their texts, the title with page numbers, the
// header band, rules and frame, alignment, landscape for wide tables, and the printed PDF
// read back with pdftotext.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <QTreeWidget>

#include "controls/PrintTListView.h"
#include "tests/common/TestDir.h"
#include "tests/platform/report/PdfText.h"

using fvreport::LineItem;
using fvreport::RectItem;
using fvreport::ReportPage;
using fvreport::TextItem;

namespace {

constexpr int kDpi = 600;
const QSizeF kLetter(612, 792);

std::unique_ptr<QTreeWidget> makeList(int rows, int columns = 3) {
  auto list = std::make_unique<QTreeWidget>();
  list->setColumnCount(columns);
  QStringList captions{"Filer", "Form", "Amount"};
  for (int c = 3; c < columns; ++c) captions << QString("Extra column number %1").arg(c);
  list->setHeaderLabels(captions);
  list->headerItem()->setTextAlignment(2, Qt::AlignRight);
  for (int i = 0; i < rows; ++i) {
    QStringList texts{QString("FILER %1").arg(i), "1099-MISC", QString("%1.00").arg(i * 7)};
    for (int c = 3; c < columns; ++c) texts << QString("wide value %1 in column %2").arg(i).arg(c);
    list->addTopLevelItem(new QTreeWidgetItem(texts));
  }
  for (int c = 0; c < columns; ++c) list->setColumnWidth(c, 80);
  return list;
}

const TextItem* findText(const ReportPage& page, const QString& text) {
  for (const auto& item : page.items) {
    if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text) return t;
  }
  return nullptr;
}

int countLines(const ReportPage& page, const QColor& colour, bool horizontal) {
  int n = 0;
  for (const auto& item : page.items) {
    if (const auto* l = std::get_if<LineItem>(&item)) {
      const bool h = qFuzzyCompare(l->line.y1(), l->line.y2());
      if (l->color == colour && h == horizontal) ++n;
    }
  }
  return n;
}

}  // namespace

// The margin is M = 200 units of the layout's own device (600 dots per inch, a third of an
// inch) whatever mode the caller's printer object was made in; so is the width that turns a
// list landscape.
TEST(PrintListView, TheMarginDoesNotDependOnThePrintersMode) {
  const qreal marginPt = 200.0 * 72.0 / 600.0;  // 24 points
  for (const int columns : {3, 6}) {
    QList<qreal> lefts;
    QList<bool> landscapes;
    for (const QPrinter::PrinterMode mode : {QPrinter::ScreenResolution, QPrinter::HighResolution}) {
      QPrinter printer(mode);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      auto list = makeList(2, columns);
      TListViewPrintOptions o;
      const auto pages = LayoutListViewFor(printer, *list, o);
      ASSERT_FALSE(pages.isEmpty());
      qreal left = 1e9;
      for (const auto& item : pages[0].items)
        if (const auto* r = std::get_if<RectItem>(&item)) left = std::min(left, r->rect.left());
      lefts << left;
      landscapes << pages[0].landscape;
    }
    EXPECT_NEAR(lefts[0], lefts[1], 0.01) << columns;
    EXPECT_EQ(landscapes[0], landscapes[1]) << columns;
    // A narrow table is centred between the margins, a wide one starts at the margin.
    EXPECT_GE(lefts[0], marginPt - 0.01) << columns;
  }
}

TEST(PrintListView, TitleOnEveryPageWithThePageNumberFromPageTwo) {
  auto list = makeList(150);
  TListViewPrintOptions o;
  o.title = "Filers for 123-45-6789";
  const auto pages = LayoutListView(*list, o, kDpi, kLetter, false);
  ASSERT_EQ(pages.size(), 3);
  EXPECT_NE(findText(pages[0], "Filers for 123-45-6789"), nullptr);
  EXPECT_NE(findText(pages[1], "Filers for 123-45-6789 (2)"), nullptr);
  EXPECT_NE(findText(pages[2], "Filers for 123-45-6789 (3)"), nullptr);
  EXPECT_TRUE(findText(pages[0], "Filers for 123-45-6789")->font.bold());
  for (const ReportPage& p : pages) {
    EXPECT_FALSE(p.landscape);
    EXPECT_NE(findText(p, "Filer"), nullptr);  // the header band on every page
  }
  // Rows fill the pages in order; the last row of the list has no rule after it.
  EXPECT_NE(findText(pages[2], "FILER 149"), nullptr);
  int rowRules = 0;
  for (const ReportPage& p : pages) rowRules += countLines(p, QColor(192, 192, 192), true);
  EXPECT_EQ(rowRules, 149);
}

TEST(PrintListView, ColumnsAlignmentAndRules) {
  auto list = makeList(3);
  TListViewPrintOptions o;
  o.gapCharacters = 0;
  const auto pages = LayoutListView(*list, o, kDpi, kLetter, false);
  ASSERT_EQ(pages.size(), 1);
  const ReportPage& p = pages[0];
  // Column rules between columns only: two for three columns, none with columnLines off.
  EXPECT_EQ(countLines(p, QColor(192, 192, 192), false), 2);
  EXPECT_EQ(countLines(p, QColor(192, 192, 192), true), 2);  // rows 1-2 and 2-3
  // The header band (silver fill, black outline) and the black frame.
  int bands = 0, frames = 0;
  for (const auto& item : p.items) {
    if (const auto* r = std::get_if<RectItem>(&item)) {
      if (r->brush == QColor(192, 192, 192)) ++bands;
      if (!r->brush.isValid() && r->pen == QColor(Qt::black)) ++frames;
    }
  }
  EXPECT_EQ(bands, 1);
  EXPECT_EQ(frames, 1);
  // Right-aligned amounts end one gap before the column's right edge, on the same edge.
  const TextItem* a = findText(p, "0.00");
  const TextItem* b = findText(p, "14.00");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(a->box.left() + fvreport::TextMeasure::width(o.font, "0.00"),
              b->box.left() + fvreport::TextMeasure::width(o.font, "14.00"), 0.01);
  // Centred first column: caption and texts share a centre.
  o.centreFirstColumn = true;
  o.columnLines = false;
  const auto centred = LayoutListView(*list, o, kDpi, kLetter, false);
  const TextItem* cap = findText(centred[0], "Filer");
  const TextItem* row = findText(centred[0], "FILER 1");
  ASSERT_NE(cap, nullptr);
  ASSERT_NE(row, nullptr);
  auto centre = [&](const TextItem* t) {
    return t->box.left() + fvreport::TextMeasure::width(o.font, t->text) / 2;
  };
  EXPECT_NEAR(centre(cap), centre(row), 0.01);
  EXPECT_EQ(countLines(centred[0], QColor(192, 192, 192), false), 0);
}

TEST(PrintListView, AllColumnsWithoutWidthPrintTitleBandAndFrameOnly) {
  auto list = makeList(5);
  for (int c = 0; c < 3; ++c) list->setColumnHidden(c, true);  // no width on the screen
  TListViewPrintOptions o;
  o.title = "Empty";
  const auto pages = LayoutListView(*list, o, kDpi, kLetter, false);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0].texts(), QStringList{"Empty"});
}

TEST(PrintListView, WideTablesPrintInLandscapeAndThePrinterIsRestored) {
  if (!fvtest::havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  auto list = makeList(4, 9);
  TListViewPrintOptions o;
  const auto laid = LayoutListView(*list, o, kDpi, kLetter, false);
  ASSERT_EQ(laid.size(), 1);
  EXPECT_TRUE(laid[0].landscape);
  EXPECT_EQ(laid[0].sizePt, QSizeF(792, 612));

  fvtest::TestDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.file("list.pdf"));
  printer.setPageOrientation(QPageLayout::Portrait);
  ASSERT_TRUE(PrintListView(printer, "Wide list", *list, true, true, 0, false));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  const QString text = fvtest::pdfToText(dir.file("list.pdf"));
  EXPECT_TRUE(text.contains("Wide list"));
  EXPECT_TRUE(text.contains(QRegularExpression("Filer\\s+Form\\s+Amount")));
  EXPECT_TRUE(text.contains(QRegularExpression("FILER 3\\s+1099-MISC\\s+21.00")));
}
