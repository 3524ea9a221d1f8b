// The printer set-up that comes before a form window prints: the printer of the configured
// printer kind is selected, the top-most printer set-up dialog lets the user confirm or change
// it, and Cancel ends the request with a silent abort, before anything is printed or marked.
// The form printer's device metrics are kept in the window for the placement code.
//
// What it must never do: print, mark or change a return; keep a printer the user cancelled.
#pragma once

#include <QString>

class TTaxChild;

namespace fvform {

// The form printer of the configured kind ("L" laser, "D" dot matrix, else the form-image
// printer) through the set-up dialog; portrait; the window's pixels per inch and physical
// offsets. Returns the name to print on: the printer chosen in the dialog (the program's PDF
// output is always among them), or the configured name when the dialog left the selection as it
// was. Cancel: silent abort.
QString SetupFormPrinter(TTaxChild& window);

// The name of the form printer of the configured kind (the laser, dot-matrix or form-image
// printer setting), as every form run starts from it; empty when none is set.
QString ConfiguredFormPrinterName();

// The report printer of the configured kind (LaserReport, DotReport or GDIReport; the default
// printer when the name is not installed) through the set-up dialog; the printer chosen there
// becomes the printer the reports print on (the PDF output: reports become PDF files in the PDF
// output folder). Cancel: silent abort.
QString SetupReportPrinter(TTaxChild& window);

}  // namespace fvform
