// PDF, printer and image output of laid-out pages.
#include "platform/report/ReportOutput.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/files/FileAccess.h"

namespace fvreport {

namespace {

QPageLayout layoutFor(const ReportPage& page) {
  const QSizeF portrait = page.landscape ? page.sizePt.transposed() : page.sizePt;
  return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                     page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

}  // namespace

bool writePdf(const QString& path, const QVector<ReportPage>& pages, const QString& title) {
  if (pages.isEmpty()) return false;
  // Reports list TINs and amounts: the file is created under the installation's file access
  // rule and takes its name only when complete.
  fvdb::RuledFileReplacement out(path);
  if (out.fd() < 0) return false;
  QFile device;
  if (!device.open(out.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
  if (!writePdf(device, pages, title)) return false;
  return device.flush() && out.commit();
}

bool writePdf(QIODevice& device, const QVector<ReportPage>& pages, const QString& title) {
  if (pages.isEmpty()) return false;
  QPdfWriter writer(&device);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("FV2015"));
  writer.setPageLayout(layoutFor(pages.first()));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  for (int i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      writer.setPageLayout(layoutFor(pages[i]));
      writer.newPage();
    }
    paintPage(painter, pages[i]);
  }
  return painter.end();
}

bool printPages(QPrinter& printer, const QVector<ReportPage>& pages, int fromPage, int toPage,
                const QString& title) {
  if (pages.isEmpty()) return false;
  const int first = std::max(1, fromPage);
  const int last = toPage < 0 ? int(pages.size()) : std::min(toPage, int(pages.size()));
  if (first > last) return false;

  const QPageLayout::Orientation savedOrientation = printer.pageLayout().orientation();
  const bool savedFullPage = printer.fullPage();
  printer.setFullPage(true);
  printer.setDocName(title);
  printer.setPageOrientation(pages[first - 1].landscape ? QPageLayout::Landscape
                                                        : QPageLayout::Portrait);
  QPainter painter;
  bool ok = painter.begin(&printer);
  if (ok) {
    for (int i = first; i <= last; ++i) {
      const ReportPage& page = pages[i - 1];
      if (i > first) {
        printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!printer.newPage()) {
          ok = false;
          break;
        }
      }
      paintPage(painter, page);
    }
    ok = painter.end() && ok;
  }
  printer.setPageOrientation(savedOrientation);
  printer.setFullPage(savedFullPage);
  return ok;
}

QImage renderPageImage(const ReportPage& page, qreal dpiWanted) {
  // The painter converts points with the image's whole-number resolution: size it alike.
  const int dpi = std::max(1, qRound(dpiWanted));
  const QSize px(std::max(1, qRound(page.sizePt.width() * dpi / 72.0)),
                 std::max(1, qRound(page.sizePt.height() * dpi / 72.0)));
  QImage image(px, QImage::Format_RGB32);
  const int dpm = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  QPainter painter(&image);
  paintPage(painter, page);
  painter.end();
  return image;
}

}  // namespace fvreport
