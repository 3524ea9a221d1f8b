// The 1099-C control report (TrptC, "1099-C Control Report"): every return with the debtor's
// block, TIN, event date and code, the three amounts, the description and the liability
// sentence, then the count of debtors, the totals of boxes 2, 3 and 7 over the non-void
// returns and the TIN hash.
//
// What it must never do: change a return, or stop on a return without an event date (one that
// reached the table by an import shows an empty date).
#pragma once

#include "taxchild/RegisterReport.h"

class TrptC : public TrptRegister {
  Q_OBJECT

 public:
  TrptC(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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
