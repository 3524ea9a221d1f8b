// The 1099-A register listing (TrptARegister, "1099-A Register Listing") on the shared 1099
// register with its Missing TIN and TIN Matching Error variants (the form has no CFSP
// exception register): the borrower's name column, count and subtitles.
//
// What it must never do: leave its variant's filter on the window's table after it is freed
// (the shared base removes it).
#pragma once

#include "taxchild/RegisterReport.h"

class TrptARegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptARegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
