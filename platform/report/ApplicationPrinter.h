// The application's current printer as the reports see it: a printer name (empty means the
// system's default printer), and the information on a printer that the preview shows in
// its status panes. Code that knows more about printers (the print spooler's attributes)
// installs its own information provider; reports never choose a printer on their own.
//
// The program's own PDF output ("VexmoPDF") is a printer choice on every machine, whether or
// not the system has a queue of that name: printing on it writes a PDF file into the PDF
// output folder (the shell tells which) instead of spooling a job.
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

// The name of the program's own PDF output, and whether a name is it.
QString pdfPrinterName();
bool isPdfPrinter(const QString& name);
// What a printer choice offers: the system's printers, then the PDF output (once).
QStringList printerChoices();
// The folder the PDF output writes into (given by the shell from its settings).
void setPdfOutputFolderProvider(std::function<QString()> provider);
QString pdfOutputFolder();
// The file the PDF output writes a document of this title to: the title made a file name
// (characters a file name cannot hold become "_") with ".pdf", in the PDF output folder.
QString pdfOutputFile(const QString& title);

using PrinterInfoProvider = std::function<PrinterPanes(const QString& printerName)>;
// An empty provider restores the default one (name and location from the print system).
void setPrinterInfoProvider(PrinterInfoProvider provider);
PrinterPanes printerPanes(const QString& printerName);

}  // namespace fvreport
