// The 1098-E register listing (TrptT98ERegister, "1098-E Register Listing") on the shared 1099
// register: the borrower's name column, the account heading and the borrowers' total label.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptT98ERegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptT98ERegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
