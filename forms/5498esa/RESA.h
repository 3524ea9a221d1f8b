// The 5498-ESA control report (TrptESA, "5498-ESA Control Report"): every return with the
// beneficiary's block, TIN, marks and the two amounts, then the count of beneficiaries, the TIN
// hash and the totals of boxes 1 and 2 over the non-void returns.
//
// What it must never do: total or hash a void return.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptESA : public TrptRegister {
  Q_OBJECT

 public:
  TrptESA(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
