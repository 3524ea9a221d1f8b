// Page targets: device metrics of the image and printer targets, letter and legal pages, a
// printer document written to a file, and an aborted document that leaves nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include "printing/PageTargets.h"
#include "printing/RecipientPdf.h"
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

// The page sizes of a PDF in points, page by page, from each page object's /MediaBox (the
// PDF reference's page dictionary; the writer puts the page objects in page order).
QList<QSizeF> MediaBoxes(const QByteArray& pdf) {
  QList<QSizeF> out;
  static const QRegularExpression box(
      QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
  auto it = box.globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    const auto m = it.next();
    out << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                  m.captured(4).toDouble() - m.captured(2).toDouble());
  }
  return out;
}
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A landscape document's pages are wider than high in the file itself (letter 792 x 612 points,
// legal 1008 x 612), on the PDF writer, a printer printing to a file and the per-recipient
// documents; the orientation holds for every new page until it is turned back.
TEST(PageTargets, LandscapePagesAreTurnedInTheDocument) {
  fvtest::TestDir dir;
  const QString pdfPath = dir.file("irs.pdf");
  {
    fvprint::TPdfDocument pdf(pdfPath, false, 300, true);
    ASSERT_TRUE(pdf.IsOpen());
    EXPECT_TRUE(pdf.Landscape());
    EXPECT_EQ(pdf.Clip(), QRect(0, 0, 3300, 2550));
    pdf.Painter().drawText(100, 100, "IRS copy");
    pdf.NewPage(true);
    EXPECT_EQ(pdf.Clip(), QRect(0, 0, 4200, 2550));
    pdf.Painter().drawText(100, 100, "legal");
    pdf.SetLandscape(false);
    pdf.NewPage(false);
    EXPECT_EQ(pdf.Clip(), QRect(0, 0, 2550, 3300));
    pdf.Painter().drawText(100, 100, "portrait again");
    ASSERT_TRUE(pdf.Finish());
  }
  EXPECT_EQ(MediaBoxes(FileBytes(pdfPath)),
            QList<QSizeF>({QSizeF(792, 612), QSizeF(1008, 612), QSizeF(612, 792)}));

  const QString printed = dir.file("printed.pdf");
  {
    auto t = fvprint::OpenPrinterTarget("", "irs", false, QString(), printed, true);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Landscape());
    EXPECT_GT(t->Clip().width(), t->Clip().height());
    t->Painter().drawText(100, 100, "IRS copy");
    t->NewPage(false);
    t->Painter().drawText(100, 100, "page 2");
    ASSERT_TRUE(t->Finish());
  }
  EXPECT_EQ(MediaBoxes(FileBytes(printed)), QList<QSizeF>({QSizeF(792, 612), QSizeF(792, 612)}));

  fvprint::TImagePageTarget image(100, false, true);
  EXPECT_EQ(image.Clip(), QRect(0, 0, 1100, 850));

  const QString out = dir.file("each");
  QDir().mkpath(out);
  {
    fvprint::TRecipientPdfTarget each(out, "Control", false, false, QString());
    each.SetLandscape(true);
    each.StartRecipient("A1", "r1", {}, false);
    EXPECT_TRUE(each.Landscape());
    EXPECT_EQ(each.Clip(), QRect(0, 0, 3300, 2550));
    each.Painter().drawText(100, 100, "A1");
    ASSERT_TRUE(each.Finish()) << each.ErrorText().toStdString();
  }
  EXPECT_EQ(MediaBoxes(FileBytes(out + "/A1.pdf")), QList<QSizeF>({QSizeF(792, 612)}));
}

}  // namespace
