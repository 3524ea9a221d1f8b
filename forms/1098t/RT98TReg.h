// The 1098-T register listing (TrptT98TRegister, "1098-T Register Listing") on the shared 1099
// register: the student's name column, the service provider / account heading and the
// students' total label.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptT98TRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptT98TRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
