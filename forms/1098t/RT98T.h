// The 1098-T control report (TrptT98T, "1098-T Control Report"): every return with its address
// block, TIN, marks and the six amount boxes, then the count of students, the TIN hash and the
// box totals over the non-void returns. It never totals a void return.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptT98T : public TrptRegister {
  Q_OBJECT

 public:
  TrptT98T(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
