// The 1099-K register listing (TrptKRegister, "1099-K Register Listing") on the shared
// 1099 register: the payee's name column, and the merchant category code in the last column.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptKRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptKRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
};
