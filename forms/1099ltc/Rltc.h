// The 1099-LTC control report (TrptLTC, "1099-LTC Control Report"): every return with the
// policyholder's and the insured's blocks, TINs, marks and the two amounts, then the count of
// policyholders, the totals of boxes 1 and 2 over the non-void returns and the TIN hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptLTC : public TrptRegister {
  Q_OBJECT

 public:
  TrptLTC(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
