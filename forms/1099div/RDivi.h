// The 1099-DIV control report (TrptDIVI, "1099-DIV Control Report"): every return of the
// window's table with its name and address block, TIN, marks and the sixteen amount boxes,
// then the count of returns, the hash of the TINs and the total of every box over the returns
// that are not void. It only reads the returns.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptDIVI : public TrptRegister {
  Q_OBJECT

 public:
  TrptDIVI(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
           QObject* parent = nullptr);
  void SetTruncateTINs(bool on) { truncate_ = on; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
  QString ClientTINSubtitle() const override;

 private:
  bool truncate_ = false;
};
