// The "Reports" group of the client list: the client master list, the recipient and employee
// master lists (after rebuilding the data module's `Recipient` or `Employee` table from the
// return tables of every client), the activity report (every client's returns per form type in
// this year's and last year's database, previewed and optionally written to a text file) and
// the entry to the extension-of-time window.
//
// The reports only read the return tables; the rebuild writes only the two lookup tables, in
// one transaction per return table. The activity report's scratch table lives in memory.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QWidget;
class TFVDM;

namespace fvdb {
class Table;
}
namespace fvreport {
class Report;
}

// One row of the activity table.
struct TActivityRow {
  QString Id, Name, TaxpayerID, Form;
  int CCount = 0, PCount = 0;
};

class TClientListReports {
 public:
  explicit TClientListReports(TFVDM& dm);

  QWidget* ListWindow = nullptr;
  fvdb::Table* ListTable = nullptr;  // the list's own cursor (its index is the list's order)
  // The client list's flags; they point at this object's own until the list hands its own.
  bool* AbortReport = &abortReport_;
  bool* ReportCancelRequested = &cancelRequested_;
  bool* ReportRunning = &running_;

  // The preview of a report (null: the preview window, until it is closed).
  std::function<void(fvreport::Report&)> Preview;
  // The printer check before every report (null: the description of ReportPrinterName(),
  // whose failure ends the command with its error).
  std::function<void()> PrinterCheck;
  // The report printer of the printer kind the preferences chose (laser, form image or dot
  // matrix); the selected printer when that kind names none.
  static QString ReportPrinterName();
  // Lets pending window messages run (null: QCoreApplication::processEvents).
  std::function<void()> ProcessEvents;
  // The extension-of-time window (modal) and the transmitter window (null: the main window's
  // Transmitter command).
  std::function<void()> RunExtensionOfTime;
  // The extension-of-time window every client list uses when RunExtensionOfTime is null,
  // registered by the e-file subsystem at start.
  static void SetExtensionOfTimeRunner(std::function<void()> runner);
  std::function<void()> OpenTransmitter;

  void ActionReportClientMasterExecute();
  void ActionReportRecipientMasterExecute();
  void ActionReportEmployeeMasterExecute();
  void ActionActivityReportExecute();
  void ActionExtensionOfTimeExecute();

  // The rows of the last activity computation (kept for the caller after the command).
  const QVector<TActivityRow>& ActivityRows() const { return activity_; }
  // The file the last activity report was written to (empty when none).
  QString ActivityFile() const { return activityFile_; }

  // The tables of `tableNames` that feed the recipient (false) or employee (true) list.
  static QStringList MasterSourceTables(const QStringList& tableNames, bool employees);
  // The lines of the activity text file: the header and one upper-cased line per row, the
  // name and TIN carried down from the row that last had a name.
  static QStringList ActivityFileLines(const QVector<TActivityRow>& rows);

 private:
  void RunPersonMaster(bool employees);
  void CheckPrinter();
  void ShowPreview(fvreport::Report& report);
  void Pump();

  TFVDM& dm_;
  bool abortReport_ = false, cancelRequested_ = false, running_ = false;
  bool clientMasterOpen_ = false, recipientMasterOpen_ = false, employeeMasterOpen_ = false;
  bool activityOpen_ = false;
  QVector<TActivityRow> activity_;
  QString activityFile_;
};
