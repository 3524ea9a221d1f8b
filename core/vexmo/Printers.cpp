// Printer selection and description through Qt's printer list and CUPS.
#include "core/vexmo/Printers.h"

#include <cups/cups.h>

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include "core/vexmo/Messages.h"

namespace Vexmo {

namespace {

constexpr int kErrorInvalidParameter = 87;
constexpr int kErrorInvalidPrinterName = 1801;

struct LastError {
  int code = 0;
  QString message;
};

LastError& Last() {
  thread_local LastError last;
  return last;
}

// The selected printer's name; empty means "the default printer".
QString& Selected() {
  static QString selected;
  return selected;
}

// A device or printer address without user name and password.
QString PublicAddress(const QString& address) {
  if (address.isEmpty()) return address;
  QUrl url(address);
  if (!url.isValid() || url.scheme().isEmpty()) return address;
  return url.toString(QUrl::RemoveUserInfo);
}

}  // namespace

QPrinter& Printer() {
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

QStringList PrinterNames() { return QPrinterInfo::availablePrinterNames(); }

int SelectPrinter(const QString& name) {
  const QStringList names = PrinterNames();
  QString chosen = names.contains(name) ? name : QPrinterInfo::defaultPrinterName();
  if (chosen.isEmpty() && !names.isEmpty()) chosen = names.first();
  Selected() = chosen;
  if (!chosen.isEmpty()) Printer().setPrinterName(chosen);
  return static_cast<int>(names.indexOf(chosen));
}

void FillPrinterInfo(const PrinterAttributes& a, int index, TPrinterInfo& info) {
  info.PrinterIndex = index;
  info.PrinterName = a.name;
  info.Comment = a.options.value("printer-info");
  info.Location = a.options.value("printer-location");
  info.DriverName = a.options.value("printer-make-and-model");
  info.PortName = PublicAddress(a.options.value("device-uri"));
  const unsigned type = a.options.value("printer-type").toUInt();
  info.ServerName.clear();
  if (type & CUPS_PRINTER_REMOTE) {
    QString uri = a.options.value("printer-uri-supported");
    if (uri.isEmpty()) uri = a.options.value("device-uri");
    info.ServerName = QUrl(uri).host();
  }
  if (info.ServerName.isEmpty()) info.ServerName = QStringLiteral("LOCAL");
  info.IsShared = a.options.value("printer-is-shared").compare("true", Qt::CaseInsensitive) == 0;
  info.ShareName = info.IsShared ? a.name : QString();
  info.IsDefault = a.isDefault;
  info.IsQueued = true;  // the spooler always queues
  info.IsDirect = false;
}

void GetPrinterInfo(const QString& printerName, TPrinterInfo& info) {
  info.PrinterIndex = SelectPrinter(printerName);
  const QString device = Selected();
  if (device.isEmpty()) {
    SetLastErrorInfo(kErrorInvalidPrinterName, QStringLiteral("The printer name is invalid."));
    ErrorAbort(GetLastErrorText() + " (Vexmo.GetPrinterInfo)");
  }
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  auto release = [&]() { cupsFreeDests(count, dests); };  // on every path, before any abort
  cups_dest_t* dest = cupsGetDest(device.toUtf8().constData(), nullptr, count, dests);
  if (!dest) {
    const QString cause = QString::fromUtf8(cupsLastErrorString());
    SetLastErrorInfo(static_cast<int>(cupsLastError()),
                     cause.isEmpty() ? QStringLiteral("The printer name is invalid.") : cause);
    release();
    ErrorAbort(GetLastErrorText() + " (GetPrinter)");
  }
  PrinterAttributes attributes;
  attributes.name = QString::fromUtf8(dest->name);
  attributes.isDefault = dest->is_default != 0;
  for (int i = 0; i < dest->num_options; ++i) {
    attributes.options.insert(QString::fromUtf8(dest->options[i].name),
                              QString::fromUtf8(dest->options[i].value));
  }
  release();
  FillPrinterInfo(attributes, info.PrinterIndex, info);
}

QString ErrorCodeText(int code, const QString& message) {
  QString text = message;
  const qsizetype nul = text.indexOf(QChar(0));
  if (nul >= 0) text.truncate(nul);
  text.truncate(200);
  QString result = "(Error " + QString::number(code) + ") " + text;
  if (code == kErrorInvalidParameter) {
    result += "\r\n";
    result +=
        "Your printer is probably configured to print direct.  Check the \"Spool Settings...\" "
        "on the \"Details\" tab of your printer properties.  Make sure that jobs are set to "
        "print after the last page has been spooled.";
    result += "\r\n\r\n";
  }
  return result;
}

void SetLastErrorInfo(int code, const QString& message) { Last() = LastError{code, message}; }
int GetLastErrorCode() { return Last().code; }
QString GetLastErrorText() { return ErrorCodeText(Last().code, Last().message); }

QString GetCurrentPrinterName() { return GetCurrentPrinterName(PrinterNames()); }

QString GetCurrentPrinterName(const QStringList& names) {
  if (names.isEmpty()) return QString();
  QString name = Selected();
  if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
  return names.contains(name) ? name : QString();
}

void SetPrinterPaperSize(int kind) {
  if (kind != 0 && kind != 1) return;
  if (GetCurrentPrinterName().isEmpty()) return;  // no printer, no device settings
  Printer().setPageSize(QPageSize(kind == 0 ? QPageSize::Legal : QPageSize::Letter));
}

}  // namespace Vexmo
