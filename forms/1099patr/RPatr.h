// The 1099-PATR control report (TrptPATR, "1099-PATR Control Report"): every return with its
// name and address block, TIN, marks and the ten boxes, then the count of recipients, the total
// of each box over the non-void returns and the TIN hash.
//
// What it must never do: count a void return in a total or in the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptPATR : public TrptRegister {
  Q_OBJECT

 public:
  TrptPATR(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
