// The 1098-E control report (TrptT98E, "1098-E Control Report"): every return with its address
// block, TIN, marks, student loan interest and the origination-fees box, then the count of
// returns, the TIN hash and the box 1 total over the non-void returns.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptT98E : public TrptRegister {
  Q_OBJECT

 public:
  TrptT98E(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
