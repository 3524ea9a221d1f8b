// The application printer name and the printer information used by the preview.
#include "platform/report/ApplicationPrinter.h"

#include <QDir>
#include <QPrinterInfo>

namespace fvreport {

namespace {

QString& printerName() {
  static QString name;
  return name;
}

PrinterInfoProvider& provider() {
  static PrinterInfoProvider p;
  return p;
}

std::function<QStringList()>& namesProvider() {
  static std::function<QStringList()> p;
  return p;
}

std::function<QString()>& folderProvider() {
  static std::function<QString()> p;
  return p;
}

PrinterPanes defaultPanes(const QString& name) {
  if (isPdfPrinter(name)) {
    PrinterPanes panes;
    panes.name = pdfPrinterName();
    panes.port = QStringLiteral("PDF");
    panes.server = QStringLiteral("LOCAL");
    panes.location = pdfOutputFolder();
    return panes;
  }
  const QPrinterInfo info =
      name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
  PrinterPanes panes;
  panes.name = info.isNull() ? name : info.printerName();
  if (!info.isNull()) panes.location = info.location();
  return panes;
}

}  // namespace

QString applicationPrinterName() { return printerName(); }

void setApplicationPrinterName(const QString& name) { printerName() = name; }

QStringList printerNames() {
  return namesProvider() ? namesProvider()() : QPrinterInfo::availablePrinterNames();
}

void setPrinterNamesProvider(std::function<QStringList()> provider) {
  namesProvider() = std::move(provider);
}

bool isKnownPrinter(const QString& name) {
  return printerNames().contains(name, Qt::CaseInsensitive);
}

QString pdfPrinterName() { return QStringLiteral("VexmoPDF"); }

bool isPdfPrinter(const QString& name) {
  return name.trimmed().compare(pdfPrinterName(), Qt::CaseInsensitive) == 0;
}

QStringList printerChoices() {
  QStringList names = printerNames();
  bool listed = false;
  for (const QString& n : names) listed = listed || isPdfPrinter(n);
  if (!listed) names << pdfPrinterName();
  return names;
}

void setPdfOutputFolderProvider(std::function<QString()> provider) {
  folderProvider() = std::move(provider);
}

QString pdfOutputFolder() {
  const QString folder = folderProvider() ? folderProvider()() : QString();
  return folder.isEmpty() ? QDir::homePath() : folder;
}

QString pdfOutputFile(const QString& title) {
  QString name = title.trimmed();
  for (QChar& c : name) {
    if (c < QLatin1Char(' ') || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
  }
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name.prepend(QStringLiteral("Report"));
  return QDir(pdfOutputFolder()).filePath(name + QStringLiteral(".pdf"));
}

void setPrinterInfoProvider(PrinterInfoProvider p) { provider() = std::move(p); }

PrinterPanes printerPanes(const QString& name) {
  if (isPdfPrinter(name)) return defaultPanes(name);
  return provider() ? provider()(name) : defaultPanes(name);
}

}  // namespace fvreport
