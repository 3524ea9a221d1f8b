// The 1099-K control report (TrptK, "1099-K Control Report"): every return with its address
// block, TIN, marks, gross and withheld amounts, transaction count, monthly amounts and state
// tax, then the count of returns, the totals over the non-void returns and the TIN hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptK : public TrptRegister {
  Q_OBJECT

 public:
  TrptK(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
        QObject* parent = nullptr);
  void SetTruncateTINs(bool on) { truncate_ = on; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  // "TIN " and the client's TIN, then " (PSE)", " (EPF)", " (TPP)" for the filer's types.
  QString ClientTINSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;

 private:
  bool truncate_ = false;
};
