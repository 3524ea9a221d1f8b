// The 1099-INT control report (TrptINT, "1099-INT Control Report"): every return of the
// window's table with its name and address block, TIN, marks and the thirteen amount boxes,
// then the count of returns, the hash of the TINs and the total of every box over the returns
// that are not void. It only reads the returns.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptINT : public TrptRegister {
  Q_OBJECT

 public:
  TrptINT(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
          QObject* parent = nullptr);
  void SetTruncateTINs(bool on) { truncate_ = on; }
  // The running totals of the last generation (ten-thousandths) by field name.
  qint64 Total(const QString& field) const;

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
  QString ClientTINSubtitle() const override;

 private:
  bool truncate_ = false;
};
