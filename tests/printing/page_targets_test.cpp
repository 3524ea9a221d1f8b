// Page targets: device metrics of the image and printer targets, letter and legal pages, a
// printer document written to a file, and an aborted document that leaves nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>

#include "printing/PageTargets.h"
#include "tests/common/TestDir.h"

namespace {

TEST(PageTargets, ImagePagesHaveTheirPaperAndMetrics) {
  fvprint::TImagePageTarget t(100);
  EXPECT_EQ(t.Grid().PrinterPixelsPerInchX, 100);
  EXPECT_EQ(t.Grid().PrinterOffsetX, 0);
  EXPECT_EQ(t.Clip(), QRect(0, 0, 850, 1100));
  t.NewPage(true);
  EXPECT_EQ(t.Clip(), QRect(0, 0, 850, 1400));
  ASSERT_TRUE(t.Finish());
  ASSERT_EQ(t.Pages().size(), 2);
  EXPECT_EQ(t.Pages()[0].size(), QSize(850, 1100));
  EXPECT_EQ(t.Pages()[1].size(), QSize(850, 1400));
  fvprint::TImagePageTarget aborted(50);
  aborted.Abort();
  EXPECT_TRUE(aborted.Pages().isEmpty());
  EXPECT_TRUE(aborted.Aborted());
}

TEST(PageTargets, PrinterToFileGivesTheDeviceMetricsAndPaper) {
  fvtest::TestDir dir;
  const QString file = dir.file("job.pdf");
  {
    fvprint::TPrinterPageTarget t(QString(), "job", false, file);
    ASSERT_TRUE(t.IsOpen());
    const fvprint::PrintGrid g = t.Grid();
    EXPECT_EQ(g.PrinterPixelsPerInchX, t.Printer().resolution());
    EXPECT_GE(g.PrinterOffsetX, 0);
    // The printable area plus its offsets lies within a letter sheet.
    const QRect clip = t.Clip();
    EXPECT_LE(clip.width() + g.PrinterOffsetX, int(8.5 * g.PrinterPixelsPerInchX) + 1);
    EXPECT_LE(clip.height() + g.PrinterOffsetY, 11 * g.PrinterPixelsPerInchY + 1);
    EXPECT_GT(clip.height(), 10 * g.PrinterPixelsPerInchY - 2 * g.PrinterOffsetY - 2);
    t.Painter().drawText(100, 100, "Copy B");
    t.NewPage(true);
    EXPECT_GT(t.Clip().height() + g.PrinterOffsetY, 13 * g.PrinterPixelsPerInchY);
    ASSERT_TRUE(t.Finish());
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
  {
    fvprint::TPrinterPageTarget t(QString(), "job", false, dir.file("gone.pdf"));
    t.Painter().drawText(10, 10, "x");
    t.Abort();
  }
  EXPECT_FALSE(QFile::exists(dir.file("gone.pdf")));
}

TEST(PageTargets, ThePdfPrinterNameOpensAPdfDocument) {
  fvtest::TestDir dir;
  auto t = fvprint::OpenPrinterTarget(fvprint::kPdfPrinterName, "doc", false, dir.file("a.pdf"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Grid().PrinterOffsetX, 0);
  t->Painter().drawText(10, 10, "x");
  EXPECT_TRUE(t->Finish());
  EXPECT_TRUE(QFile::exists(dir.file("a.pdf")));
}

}  // namespace
