// The 1099-LTC register listing (TrptLTCRegister, "1099-LTC Register Listing") on the shared
// 1099 register: the policyholder's name column and count.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptLTCRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptLTCRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
