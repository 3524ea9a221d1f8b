// The 1099-MISC control report (TrptMISC, "1099-MISC Control Report") and register listing
// (TrptMiscRegister, "1099-MISC Register Listing"): every return of the window's table with its
// name and address block, TIN, marks and box amounts, then the count of returns, the totals of
// every amount box over the non-void returns and the hash of their TINs. Reports only read.
#pragma once

#include "taxchild/FormReports.h"
#include "taxchild/RegisterReport.h"

class TrptMISC : public TrptRegister {
  Q_OBJECT

 public:
  TrptMISC(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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

class TrptMiscRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptMiscRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr);

 protected:
  QString SortSubtitle() const override;
  QString SecondTINNoticeText() const override;
};
