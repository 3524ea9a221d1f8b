// The W-2c's "Corrected State and Local Wage Report" (File > "State && Local Wage Report",
// Ctrl+S): one line pair per filled state slot of every non-void return (the previously
// reported state, wages, tax, locality and local amounts above the corrected ones), sorted by
// employee (last, first name, initial, SSN), with grand totals of the eight amount columns.
// The rows are gathered in memory for the command and dropped at its end; nothing is changed.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include "platform/db/Values.h"
#include "platform/report/RecordSource.h"
#include "platform/report/Report.h"
#include "taxchild/RegisterReport.h"

namespace fvdb {
class Table;
}
namespace fvform {
class TFormWindow;
}

struct TW2CStateWageRow {
  QString LastName, FirstName, MiddleInitial, TIN;
  QString PState, PLocal, CState, CLocal;
  fvdb::Currency PStateWages, PStateTax, PLocalWages, PLocalTax;
  fvdb::Currency CStateWages, CStateTax, CLocalWages, CLocalTax;
};

// The rows of the returns of `table` (read through a cursor of its own), sorted by employee.
QVector<TW2CStateWageRow> W2CStateWageRows(fvdb::Table& table);
// An amount of a detail line: empty for zero, else with thousands separators.
QString W2CStateWageAmount(qint64 stored);
// A grand total: "#,##0.00", negative in parentheses.
QString W2CStateWageTotal(qint64 stored);

class TrptW2CStateWage : public QObject {
  Q_OBJECT

 public:
  TrptW2CStateWage(const QVector<TW2CStateWageRow>& rows, const TRegisterClient& client,
                   bool suppressDashes, QObject* parent = nullptr);
  fvreport::Report* Report() const { return report_; }
  int Generate();
  bool WritePdf(const QString& path);

 private:
  void Define();
  fvreport::Report* report_;
  fvreport::MemoryRecordSource source_;
  TRegisterClient client_;
  bool dashes_ = false;
};

// The command: report options, the rows, then preview or print ("No State or Local wages to
// report." when there are none).
void W2CStateWageReport(fvform::TFormWindow& window);
