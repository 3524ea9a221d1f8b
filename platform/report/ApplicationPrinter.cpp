// The application printer name and the printer information used by the preview.
#include "platform/report/ApplicationPrinter.h"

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

PrinterPanes defaultPanes(const QString& name) {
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

void setPrinterInfoProvider(PrinterInfoProvider p) { provider() = std::move(p); }

PrinterPanes printerPanes(const QString& name) {
  return provider() ? provider()(name) : defaultPanes(name);
}

}  // namespace fvreport
