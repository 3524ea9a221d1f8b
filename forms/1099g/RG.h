// The 1099-G control report (TrptG, "1099-G Control Report"): every return of the window's
// table in its current order with its address block, TIN, status marks and the amounts of its
// boxes in four columns, then the count of returns, the hash of the TINs and the totals of the
// returns that are not void.
//
// What it must never do: count a void return's amounts or TIN, or change a return.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptG : public TrptRegister {
  Q_OBJECT

 public:
  TrptG(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
