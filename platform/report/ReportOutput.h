// Output of laid-out pages: a PDF file, a printer, or an image of one page (the preview).
// Each goes through the one page-painting routine. Nothing is written or printed for an
// empty page list: the functions say so by returning false.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

#include "platform/report/ReportPage.h"

class QIODevice;
class QPrinter;

namespace fvreport {

// A PDF file: created under the installation's file access rule (platform/files/FileAccess.h),
// under a temporary name beside `path` until it is complete.
bool writePdf(const QString& path, const QVector<ReportPage>& pages, const QString& title = {});
// The same PDF into an open device.
bool writePdf(QIODevice& device, const QVector<ReportPage>& pages, const QString& title = {});

// Prints pages fromPage..toPage (1-based; toPage -1 = the last) as one printer document with
// the given job title. The printer's orientation and full-page mode are restored afterwards.
bool printPages(QPrinter& printer, const QVector<ReportPage>& pages, int fromPage = 1,
                int toPage = -1, const QString& title = {});

// A white image of the page at `dpi` dots per inch (the image carries that resolution).
QImage renderPageImage(const ReportPage& page, qreal dpi);

}  // namespace fvreport
