// The State and Local Wage Report of the W-2 window (File > "State && Local Wage Report",
// Ctrl+S): one row per state line of every non-void return, grouped by state and locality with
// locality and state footers and grand totals, or the totals alone when details are
// suppressed; and the rule of the state/local reporting filter (which returns a print run
// restricted to a state and/or a locality takes).
//
// What it must never do: count a void return or a blank state line, or change the returns.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

#include "platform/db/Values.h"
#include "platform/report/Report.h"
#include "platform/report/RecordSource.h"
#include "taxchild/RegisterReport.h"

namespace fvdb {
class Table;
}
class TfvW2;

struct TW2StateWageRow {
  QString State, LastName, FirstName, MiddleInitial, TIN, Local;
  fvdb::Currency StateWages, StateTax, LocalWages, LocalTax;
};

// The rows of the returns of `table` (a second cursor over it), ordered by state, locality and
// name as the report groups them.
QVector<TW2StateWageRow> W2StateWageRows(fvdb::Table& table);

// Whether a return passes the reporting filter (state S, locality L; empty: no restriction),
// everything compared trimmed and upper-cased.
bool W2StateLocalAccepts(const QString& s, const QString& l, const QString& state1,
                         const QString& state2, const QString& local1, const QString& local2);

class TrptW2StateWage : public QObject {
  Q_OBJECT

 public:
  TrptW2StateWage(const QVector<TW2StateWageRow>& rows, const TRegisterClient& client,
                  bool suppressDashes, QObject* parent = nullptr);
  void SetSuppressDetails(bool on) { suppress_ = on; }
  fvreport::Report* Report() const { return report_; }
  int Generate();
  bool WritePdf(const QString& path);

 private:
  void Define();
  fvreport::Report* report_;
  fvreport::MemoryRecordSource source_;
  TRegisterClient client_;
  bool dashes_ = false;
  bool suppress_ = false;
};

// The command: report options, the suppress question, the rows, then preview or print.
void W2StateWageReport(TfvW2& window);
