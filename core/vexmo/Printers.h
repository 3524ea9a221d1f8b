// Printer information for the print dialogs and printing paths: the program's printer
// object and its selection by name, the description of a printer (TPrinterInfo) read from
// the spooler (CUPS), the text of a failed printer call, and the legal/letter paper switch.
// With no printers installed the routines give their empty results; only GetPrinterInfo
// fails, through ErrorAbort. Credentials that a device address may carry are never copied
// into a description.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QPrinter;

namespace Vexmo {

struct TPrinterInfo {
  int PrinterIndex = -1;  // index in PrinterNames() after selection
  QString ServerName;     // print server; "LOCAL" when the printer is this machine's
  QString ShareName;
  QString Comment;
  QString Location;
  QString PrinterName;
  QString DriverName;  // make and model
  QString PortName;    // device address
  bool IsDefault = false;
  bool IsShared = false;
  bool IsQueued = false;
  bool IsDirect = false;  // prints without spooling
};

// One print queue as the spooler describes it: its name, whether it is the default, and
// its attributes ("printer-info", "printer-location", "printer-make-and-model",
// "device-uri", "printer-uri-supported", "printer-is-shared", "printer-type").
struct PrinterAttributes {
  QString name;
  bool isDefault = false;
  QMap<QString, QString> options;
};

// The program's printer object, which every print job goes to.
QPrinter& Printer();
// The printer list, in the spooler's order (empty when there are none).
QStringList PrinterNames();
// Selects a printer by name; an unknown name selects the default printer. Returns the
// index of the selected printer in PrinterNames(), -1 when there is none.
int SelectPrinter(const QString& name);

// Selects the printer (as SelectPrinter) and describes it. On failure: ErrorAbort with
// GetLastErrorText() and the failing step; the record is then partly filled.
void GetPrinterInfo(const QString& printerName, TPrinterInfo& info);
// The description of a queue from its spooler attributes.
void FillPrinterInfo(const PrinterAttributes& attributes, int index, TPrinterInfo& info);

// The last error of a printer or spooler call in this thread: "(Error <code>) <message>";
// code 87 (invalid parameter) adds the advice on printing direct.
QString GetLastErrorText();
void SetLastErrorInfo(int code, const QString& message);
int GetLastErrorCode();
QString ErrorCodeText(int code, const QString& message);

// The selected printer's name; empty when none is selected or there are no printers.
QString GetCurrentPrinterName();
// The same, among a printer list the caller already has (PrinterNames() asks the spooler).
QString GetCurrentPrinterName(const QStringList& names);
// Paper kind 0: legal, 1: letter, for the next print job; other kinds change nothing.
void SetPrinterPaperSize(int kind);

}  // namespace Vexmo
