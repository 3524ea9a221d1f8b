// The 1099-A control report (TrptA, "1099-A Control Report"): every return of the window's
// table in its current order with its address block, TIN, status marks, acquisition date,
// balance, fair market value, whether the borrower is personally liable and the property's
// description, then the count of borrowers, the hash of the TINs and the totals of the returns
// that are not void.
//
// What it must never do: count a void return's amounts or TIN, fail on a return without an
// acquisition date (it prints a blank date), or change a return.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptA : public TrptRegister {
  Q_OBJECT

 public:
  TrptA(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
        QObject* parent = nullptr);
  void SetTruncateTINs(bool on) { truncate_ = on; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;

 private:
  bool truncate_ = false;
};
