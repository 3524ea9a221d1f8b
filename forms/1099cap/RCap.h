// The 1099-CAP control report (TrptCAP, "1099-CAP Control Report"): every return with the
// shareholder's block, TIN, date of sale, the amount received (with its currency sign), the
// whole-number share count and the classes of stock, then the count of shareholders, the
// total received over the non-void returns and the TIN hash.
//
// What it must never do: change a return.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptCAP : public TrptRegister {
  Q_OBJECT

 public:
  TrptCAP(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
