// The 1099-OID control report (TrptOID, "1099-OID Control Report"): every return of the
// window's table with its name and address block, TIN, marks, the box 7 description and every
// amount box, then the count of recipients, the totals of the amount boxes over the non-void
// returns and the hash of their TINs.
//
// What it must never do: change a return (a report only reads the table).
#pragma once

#include "taxchild/FormReports.h"
#include "taxchild/RegisterReport.h"

class TrptOID : public TrptRegister {
  Q_OBJECT

 public:
  TrptOID(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
          QObject* parent = nullptr);
  void SetTruncateTINs(bool on) { truncate_ = on; }
  // The running totals of the last generation (money in ten-thousandths) by field name.
  qint64 Total(const QString& field) const;

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;

 private:
  bool truncate_ = false;
};
