// The application's current printer as the reports see it: a printer name (empty means the
// system's default printer), and the information on a printer that the preview shows in
// its status panes. Code that knows more about printers (the print spooler's attributes)
// installs its own information provider; reports never choose a printer on their own.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace fvreport {

QString applicationPrinterName();
void setApplicationPrinterName(const QString& name);

struct PrinterPanes {
  QString name;
  QString port;
  QString server;
  QString location;
};

// The names of the printers the system knows (replaceable, as the print system is).
QStringList printerNames();
void setPrinterNamesProvider(std::function<QStringList()> provider);  // empty: the system's
bool isKnownPrinter(const QString& name);

using PrinterInfoProvider = std::function<PrinterPanes(const QString& printerName)>;
// An empty provider restores the default one (name and location from the print system).
void setPrinterInfoProvider(PrinterInfoProvider provider);
PrinterPanes printerPanes(const QString& printerName);

}  // namespace fvreport
