// The 1099-CAP register listing (TrptCAPRegister, "1099-CAP Register Listing") on the shared
// 1099 register: the shareholder's name column and count, and its sort subtitles.
//
// What it must never do: change a return.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptCAPRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptCAPRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
