// Tests of the banded report engine: layout of header, headings, detail, groups and summary,
// suppression, keep-together, totals, the empty report and the PDF output read back with
// pdftotext.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "tests/common/TestDir.h"
#include "tests/platform/report/PdfText.h"

using namespace fvreport;

namespace {

// A register-shaped report: one block of two lines per return, a hash total of the TINs of
// returns that are not void, and a count of the records walked.
class RegisterReport : public ::testing::Test {
 protected:
  void SetUp() override {
    source.setFields({"Name", "TIN", "City", "Void", "Amount"});
    report.setTitle("1099-MISC Register Listing (2015)");
    report.setSubtitles({"ACME SUPPLY (ABC)", "Sorted by Taxpayer ID"});
    report.setColumns(
        {{"Name", "Name", 150}, {"Taxpayer ID", "TIN", 90}, {"Amount", {}, 80, Qt::AlignRight}});
    report.setSource(&source);
    report.setPrintedAt(QDateTime(QDate(2015, 12, 31), QTime(14, 5, 9)));
    report.onBeforeGenerate = [this](Report&) { hash = 0; };
    report.onDetail = [this](DetailContext& d) {
      const bool isVoid = d.record.fieldValue("Void").toBool();
      const QString tin = d.record.fieldValue("TIN").toString();
      if (!isVoid) {
        bool ok = false;
        const qint64 n = tin.toLongLong(&ok);
        hash += ok ? n : 0;
      }
      d.lines[0].setAligned(2, formatMoney(d.record.fieldValue("Amount").toLongLong()),
                            Qt::AlignRight);
      ReportLine second;
      second.set(0, isVoid ? "VOID" : "").set(1, d.record.fieldValue("City").toString());
      second.visible = !d.record.fieldValue("City").toString().isEmpty();
      d.lines << second;
      d.add("amount", d.record.fieldValue("Amount").toLongLong());
    };
    report.onSummary = [this](SummaryContext& s) {
      ReportLine a;
      a.set(0, "Total recipients recorded: " + QString::number(s.recordsWalked), {}, 0);
      ReportLine b;
      b.set(0, "Hash of Taxpayer ID: " + QString::number(hash), {}, 0);
      ReportLine c;
      c.set(0, "Total amount:")
          .setAligned(2, formatMoney(s.totals.value("amount")), Qt::AlignRight);
      s.lines << a << b << c;
    };
  }

  void addReturn(const QString& name, const QString& tin, const QString& city, bool isVoid,
                 qint64 amount) {
    source.addRow({name, tin, city, isVoid, amount});
  }

  MemoryRecordSource source;
  Report report;
  qint64 hash = 0;
};

QString allText(const Report& r) {
  QStringList out;
  for (const ReportPage& p : r.pages()) out << p.texts().join('\n');
  return out.join("\n\f\n");
}

}  // namespace

TEST_F(RegisterReport, PdfShowsHeaderPagesSuppressedLinesAndTotals) {
  if (!fvtest::havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  for (int i = 0; i < 120; ++i) {
    addReturn(QString("RECIPIENT %1").arg(i, 3, 10, QChar('0')), QString("%1").arg(100000000 + i),
              i % 2 ? QString("CITY %1").arg(i) : QString(), i == 7, 12345678 + i * 10000);
  }
  addReturn("BAD TIN", "12-34X", "", false, 0);
  const int pages = report.generate();
  ASSERT_GE(pages, 3);

  fvtest::TestDir dir;
  const QString pdf = dir.file("register.pdf");
  ASSERT_TRUE(report.writePdf(pdf));
  const QString text = fvtest::pdfToText(pdf);
  ASSERT_FALSE(text.isEmpty());
  const QStringList pageTexts = text.split(QChar('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pageTexts.size(), pages);

  qint64 expectedHash = 0;
  for (int i = 0; i < 120; ++i) expectedHash += i == 7 ? 0 : 100000000 + i;
  for (int p = 0; p < pages; ++p) {
    SCOPED_TRACE(p);
    const QString& t = pageTexts[p];
    EXPECT_TRUE(
        t.contains(QRegularExpression(QString("Page %1\\s+12/31/15 2:05:09 PM").arg(p + 1))));
    EXPECT_TRUE(t.contains("1099-MISC Register Listing (2015)"));
    EXPECT_TRUE(t.contains("Sorted by Taxpayer ID"));
    EXPECT_TRUE(t.contains(QRegularExpression("Name\\s+Taxpayer ID\\s+Amount")));
  }
  // Void returns are listed and marked; suppressed continuation lines leave no "CITY 0".
  EXPECT_TRUE(text.contains(QRegularExpression("RECIPIENT 007\\s+100000007\\s+1,241.57")));
  EXPECT_TRUE(text.contains(QRegularExpression("VOID\\s+CITY 7")));
  EXPECT_TRUE(text.contains("CITY 119"));
  EXPECT_FALSE(text.contains("CITY 118"));
  const QString last = pageTexts.last();
  EXPECT_TRUE(last.contains("Total recipients recorded: 121"));
  EXPECT_TRUE(last.contains("Hash of Taxpayer ID: " + QString::number(expectedHash)));
  qint64 amount = 0;
  for (int i = 0; i < 120; ++i) amount += 12345678 + i * 10000;
  EXPECT_TRUE(last.contains(
      QRegularExpression("Total amount:\\s+" + QRegularExpression::escape(formatMoney(amount)))));
}

TEST_F(RegisterReport, EmptyReportMakesNoPagesAndNoFile) {
  QSignalSpy finished(&report, &Report::finished);
  EXPECT_EQ(report.generate(), 0);
  EXPECT_TRUE(report.isEmpty());
  EXPECT_TRUE(report.isFinished());
  EXPECT_EQ(finished.count(), 1);
  fvtest::TestDir dir;
  EXPECT_FALSE(report.writePdf(dir.file("empty.pdf")));
  EXPECT_FALSE(QFile::exists(dir.file("empty.pdf")));
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.file("empty-print.pdf"));
  EXPECT_FALSE(printPages(printer, report.pages()));
  EXPECT_FALSE(QFile::exists(dir.file("empty-print.pdf")));
}

TEST_F(RegisterReport, SkippedRecordsAreNotPrintedButTheReportIsNotEmpty) {
  addReturn("ONLY", "123456789", "", false, 0);
  report.onDetail = [](DetailContext& d) { d.printRecord = false; };
  EXPECT_EQ(report.generate(), 1);
  EXPECT_FALSE(report.isEmpty());
  EXPECT_EQ(report.totals().records, 0);
  const QString text = allText(report);
  EXPECT_FALSE(text.contains("ONLY"));
  EXPECT_TRUE(text.contains("Total recipients recorded: 1"));
}

TEST_F(RegisterReport, PageSetupKeepsEveryItemInsideTheMargins) {
  for (int i = 0; i < 200; ++i) addReturn(QString("R%1").arg(i), "1", "C", false, 1);
  for (bool landscape : {false, true}) {
    SCOPED_TRACE(landscape);
    report.pageSetup().landscape = landscape;
    ASSERT_GT(report.generate(), 1);
    const QSizeF paper = report.page(0).sizePt;
    EXPECT_EQ(paper, landscape ? QSizeF(792, 612) : QSizeF(612, 792));
    const QRectF allowed(36, 36, paper.width() - 72, paper.height() - 36 - 54);
    for (const ReportPage& page : report.pages()) {
      for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
          EXPECT_TRUE(allowed.adjusted(-0.01, -0.01, 0.01, 0.01).contains(t->box))
              << t->text.toStdString();
        }
      }
    }
    // The first line of every page starts at the top-left margin.
    const auto* first = std::get_if<TextItem>(&report.page(1).items.first());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "Page 2");
    EXPECT_DOUBLE_EQ(first->box.left(), 36.0);
    EXPECT_DOUBLE_EQ(first->box.top(), 36.0);
  }
}

TEST(ReportLayout, KeepTogetherNeverSplitsABlock) {
  MemoryRecordSource src({"Id"});
  for (int i = 0; i < 60; ++i) src.addRow({i});
  Report r;
  r.setSource(&src);
  r.setColumns({{"Id", {}, 100}, {"Line", {}, 200}});
  r.setKeepTogether(true);
  r.setRecordSpacing(0.5);
  r.onDetail = [](DetailContext& d) {
    const QString id = d.record.fieldValue("Id").toString();
    for (int k = 0; k < 6; ++k) {
      ReportLine line;
      line.set(0, "B" + id).set(1, QString("line %1").arg(k));
      d.lines << line;
    }
  };
  ASSERT_GT(r.generate(), 2);
  QHash<QString, int> pageOfBlock;
  for (int p = 0; p < r.pageCount(); ++p) {
    for (const QString& t : r.page(p).texts()) {
      if (!t.startsWith('B')) continue;
      if (pageOfBlock.contains(t)) {
        EXPECT_EQ(pageOfBlock[t], p) << "block " << t.toStdString() << " split";
      }
      pageOfBlock[t] = p;
    }
  }
  EXPECT_EQ(pageOfBlock.size(), 60);

  // Without keep-together the same report splits some block.
  r.setKeepTogether(false);
  r.generate();
  bool split = false;
  QHash<QString, int> seen;
  for (int p = 0; p < r.pageCount(); ++p) {
    for (const QString& t : r.page(p).texts()) {
      if (t.startsWith('B') && seen.contains(t) && seen[t] != p) split = true;
      if (t.startsWith('B')) seen[t] = p;
    }
  }
  EXPECT_TRUE(split);
}

// Columns placed one after the other that are wider, with their gaps, than the page's content
// are drawn closer so that the last ends at the right margin: the gaps shrink first; when the
// widths alone pass the margin they shrink too. Columns placed at their own left stay there.
TEST(ReportLayout, FlowingColumnsNeverPassTheRightMargin) {
  struct Case {
    const char* what;
    QVector<qreal> widths;  // points; the content of a Letter page is 540 wide
    qreal left;             // of the third column; < 0: flowing
    qreal lastRight;        // where the last column's right edge is expected, from the margin
  };
  const Case cases[] = {
      {"fits", {100, 100, 100}, -1, 312},
      {"gaps shrink", {180, 180, 176}, -1, 540},
      {"widths shrink", {300, 200, 100}, -1, 540},
      {"placed", {300, 200, 100}, 400, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryRecordSource src({"Id"});
    src.addRow({1});
    Report r;
    r.setSource(&src);
    QVector<ReportColumn> columns;
    for (qreal w : c.widths) columns.push_back({"C", {}, w, Qt::AlignRight});
    columns[2].left = c.left;
    r.setColumns(columns);
    r.onDetail = [](DetailContext& d) {
      ReportLine line;
      line.set(0, "A").set(1, "B").set(2, "Z");
      d.lines = {line};
    };
    ASSERT_EQ(r.generate(), 1);
    const qreal margin = r.pageSetup().contentRectPt().left();
    qreal right = -1;
    for (const PageItem& item : r.page(0).items)
      if (const auto* t = std::get_if<TextItem>(&item); t && t->text == "Z") right = t->box.right();
    EXPECT_NEAR(right - margin, c.lastRight, 0.01);
  }
}

TEST(ReportLayout, BlockLongerThanAPageIsSplit) {
  MemoryRecordSource src({"Id"});
  src.addRow({1});
  Report r;
  r.setSource(&src);
  r.setKeepTogether(true);
  r.onDetail = [](DetailContext& d) {
    for (int k = 0; k < 150; ++k) {
      ReportLine line;
      line.set(0, QString("long %1").arg(k));
      d.lines << line;
    }
  };
  EXPECT_GE(r.generate(), 2);
  EXPECT_TRUE(r.page(0).texts().contains("long 0"));
}

TEST(ReportLayout, GroupsPrintHeadersAndFootersWithTheirOwnTotals) {
  MemoryRecordSource src({"Id", "Form", "Count", "Rate"});
  src.addRow({"A", "1099-MISC", 3, 0.5});
  src.addRow({"A", "W-2", 2, 0.25});
  src.addRow({"B", "1099-INT", 5, 1.0});
  src.addRow({"C", "W-2C", 1, 0.125});
  Report r;
  r.setSource(&src);
  r.setColumns(
      {{"Client", "Id", 60}, {"Form", "Form", 80}, {"Count", "Count", 60, Qt::AlignRight}});
  r.sumField("count", "Count");
  r.sumField("rate", "Rate", SumKind::Real);
  ReportGroup g;
  g.keyField = "Id";
  g.header = [](GroupContext& c) {
    ReportLine l;
    l.set(0, "Client " + c.key + " from " + c.record->fieldValue("Form").toString(), {}, 0);
    c.lines << l;
  };
  g.footer = [](GroupContext& c) {
    ReportLine l;
    l.set(0,
          QString("Subtotal %1: %2 in %3 rows, rate %4")
              .arg(c.key)
              .arg(c.totals.value("count"))
              .arg(c.totals.records)
              .arg(c.totals.real("rate")),
          {}, 0);
    c.lines << l;
  };
  r.groups << g;
  r.onDetail = [](DetailContext& d) {
    const QString form = d.record.fieldValue("Form").toString().trimmed();
    d.add(form == "W-2" || form == "W-2C" ? "wage" : "info", d.record.fieldValue("Count").toInt());
  };
  r.onSummary = [](SummaryContext& s) {
    ReportLine l;
    l.set(0,
          QString("Grand %1 wage %2 info %3 rate %4")
              .arg(s.totals.value("count"))
              .arg(s.totals.value("wage"))
              .arg(s.totals.value("info"))
              .arg(s.totals.real("rate")),
          {}, 0);
    s.lines << l;
  };
  ASSERT_EQ(r.generate(), 1);
  const QStringList t = r.page(0).texts();
  const QStringList expectedOrder = {"Client A from 1099-MISC",
                                     "1099-MISC",
                                     "W-2",
                                     "Subtotal A: 5 in 2 rows, rate 0.75",
                                     "Client B from 1099-INT",
                                     "1099-INT",
                                     "Subtotal B: 5 in 1 rows, rate 1",
                                     "Client C from W-2C",
                                     "W-2C",
                                     "Subtotal C: 1 in 1 rows, rate 0.125",
                                     "Grand 11 wage 3 info 8 rate 1.875"};
  qsizetype at = 0;
  for (const QString& e : expectedOrder) {
    const qsizetype found = t.indexOf(e, at);
    EXPECT_GE(found, at) << "missing or out of order: " << e.toStdString();
    if (found >= 0) at = found + 1;
  }
}

TEST(ReportLayout, StepwiseGenerationReportsPagesProgressAndCanBeCancelled) {
  MemoryRecordSource src({"Id"});
  for (int i = 0; i < 400; ++i) src.addRow({i});
  Report r;
  r.setSource(&src);
  r.setColumns({{"Id", "Id", 60}});
  QSignalSpy pages(&r, &Report::pageAdded);
  QSignalSpy progress(&r, &Report::progress);
  QSignalSpy finished(&r, &Report::finished);
  r.start();
  int steps = 0;
  while (r.step(20)) ++steps;
  EXPECT_EQ(steps, 19);
  EXPECT_TRUE(r.isFinished());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(pages.count(), r.pageCount());
  EXPECT_EQ(pages.last().at(0).toInt(), r.pageCount());
  ASSERT_GE(progress.count(), 5);
  EXPECT_EQ(progress.last().at(0).toInt(), 100);
  for (int i = 1; i < progress.count(); ++i) {
    EXPECT_GT(progress[i].at(0).toInt(), progress[i - 1].at(0).toInt());
  }

  r.start();
  EXPECT_TRUE(r.step(150));
  const int before = r.pageCount();
  r.cancel();
  EXPECT_EQ(r.status(), Report::Status::Cancelled);
  EXPECT_FALSE(r.step(20));
  EXPECT_EQ(r.pageCount(), before);
}

TEST(ReportLayout, StyledCellsCarryTheirFont) {
  MemoryRecordSource src({"Id"});
  src.addRow({"X1"});
  Report r;
  r.setSource(&src);
  r.setColumns({{"Client ID", "Id", 60}});
  r.onDetail = [](DetailContext& d) {
    d.lines[0].set(0, d.lines[0].text(0), CellStyle{false, true, true, false});
  };
  r.generate();
  bool found = false;
  for (const PageItem& item : r.page(0).items) {
    const auto* t = std::get_if<TextItem>(&item);
    if (t && t->text == "X1") {
      found = true;
      EXPECT_TRUE(t->font.italic());
      EXPECT_TRUE(t->font.strikeOut());
    }
  }
  EXPECT_TRUE(found);
}

TEST(ReportOutput, MoneyIsFormattedExactly) {
  struct Case {
    qint64 v;
    int decimals;
    const char* text;
  } cases[] = {{0, 2, "0.00"},
               {12345678, 2, "1,234.57"},
               {-12345678, 2, "-1,234.57"},
               {-49, 2, "0.00"},
               {10000000000000LL, 2, "1,000,000,000.00"},
               {std::numeric_limits<qint64>::min(), 4, "-922,337,203,685,477.5808"},
               {15000, 0, "2"}};
  for (const Case& c : cases) EXPECT_EQ(formatMoney(c.v, c.decimals), c.text) << c.v;
}

TEST(ReportOutput, PageImageAndPrinterUseTheSamePainting) {
  ReportPage page;
  page.sizePt = QSizeF(612, 792);
  page.addRect(QRectF(36, 36, 72, 72), Qt::black, Qt::black);
  const QImage img = renderPageImage(page, 72);
  ASSERT_EQ(img.size(), QSize(612, 792));
  EXPECT_EQ(img.pixelColor(70, 70), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::white));
  const QImage big = renderPageImage(page, 144);
  EXPECT_EQ(big.size(), QSize(1224, 1584));
  EXPECT_EQ(big.pixelColor(140, 140), QColor(Qt::black));
  EXPECT_EQ(big.pixelColor(220, 220), QColor(Qt::white));

  fvtest::TestDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.file("printed.pdf"));
  printer.setPageOrientation(QPageLayout::Portrait);
  QVector<ReportPage> pages{page, page};
  pages[1].landscape = true;
  pages[1].sizePt = QSizeF(792, 612);
  EXPECT_TRUE(printPages(printer, pages, 1, -1, "job"));
  EXPECT_TRUE(QFile::exists(dir.file("printed.pdf")));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}
