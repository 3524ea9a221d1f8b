// Printer set-up of the form windows before forms and reports print (see PrinterSetup.h).
#include "taxchild/PrinterSetup.h"

#include <QPrinter>

#include "controls/TopMostDialogs.h"
#include "core/vexmo/Printers.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/PrintGrid.h"
#include "printing/PrintPreferences.h"
#include "shell/Main.h"
#include "taxchild/TaxChild.h"

namespace fvform {

namespace {

// Selects `configured` (the default printer when it is neither installed nor the PDF output),
// runs the dialog and gives the name chosen; a selection left as it was keeps the configured
// name. Cancel raises the silent abort.
QString RunPrinterSetup(TTaxChild& window, const QString& configured) {
  if (!fvreport::isPdfPrinter(configured)) Vexmo::SelectPrinter(configured);
  QPrinter& printer = Vexmo::Printer();
  TTopMostPrinterSetupDialog dialog(&printer);
  dialog.HelpContext = 5216;  // how printing works
  dialog.PrinterName = configured;
  if (!dialog.Execute(&window)) throw fvui::SilentAbort();
  if (dialog.Changed || configured.trimmed().isEmpty()) return dialog.PrinterName;
  return fvreport::isPdfPrinter(configured) ? fvreport::pdfPrinterName() : configured;
}

}  // namespace

QString ConfiguredFormPrinterName() {
  return fvprint::ConfiguredPrinterName(fvprint::TPrinterRole::Form);
}

QString SetupFormPrinter(TTaxChild& window) {
  const QString name = RunPrinterSetup(window, ConfiguredFormPrinterName());
  QPrinter& printer = Vexmo::Printer();
  printer.setPageOrientation(QPageLayout::Portrait);
  window.PrinterPixelsPerInchX = printer.logicalDpiX();
  window.PrinterPixelsPerInchY = printer.logicalDpiY();
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  window.PrinterOffsetX = static_cast<int>(page.left() - paper.left());
  window.PrinterOffsetY = static_cast<int>(page.top() - paper.top());
  window.RowOffset = 0;
  window.ColumnOffset = 0;
  return name;
}

QString SetupReportPrinter(TTaxChild& window) {
  const QString name =
      RunPrinterSetup(window, fvprint::ConfiguredPrinterName(fvprint::TPrinterRole::Report));
  // The PDF output is no queue of the system: reports sent to it become PDF files.
  fvreport::setApplicationPrinterName(
      fvreport::isKnownPrinter(name) || fvreport::isPdfPrinter(name) ? name : QString());
  return name;
}

}  // namespace fvform
