// The 1099-Q control report (TrptQ, "1099-Q Control Report"): every return with its name and
// address block, TIN, distribution code, the four amounts and the marks of boxes 4 to 6, then
// the count of recipients, the totals over the non-void returns, the TIN hash and the legend of
// the marks.
//
// What it must never do: count a void return in a total or in the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptQ : public TrptRegister {
  Q_OBJECT

 public:
  TrptQ(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
