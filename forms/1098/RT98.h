// The 1098 control report (TrptT98, "1098 Control Report") and register listing
// (TrptT98Register, "1098 Register Listing"): every return with its address block, TIN,
// cooperative shares and period, boxes 1 to 4, the box 5 descriptions and the apportioned
// charges, then the count of returns, the TIN hash, the equivalent shares and the money totals
// over the non-void returns.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptT98 : public TrptRegister {
  Q_OBJECT

 public:
  TrptT98(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
          QObject* parent = nullptr);
  void SetTruncateTINs(bool on) { truncate_ = on; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;

 private:
  bool truncate_ = false;
};

class TrptT98Register : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptT98Register(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
