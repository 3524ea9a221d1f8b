// The 1099-C register listing (TrptCRegister, "1099-C Register Listing") on the shared 1099
// register: the debtor's name column and count, and its sort subtitles.
//
// What it must never do: change a return.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptCRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptCRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
