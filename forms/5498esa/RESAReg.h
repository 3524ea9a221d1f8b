// The 5498-ESA register listing (TrptESARegister, "5498-ESA Register Listing") on the shared
// 1099 register: the beneficiary's name heading, subtitle and count.
//
// What it must never do: list another form's returns.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptESARegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptESARegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
