// The 1099-R control report (TrptR, "1099-R  Control Report": every return with its address
// block, TIN, marks, boxes 1 to 11, indicators and the two state and locality lines, then the
// count of returns, the TIN hash and the box totals over the non-void returns) and the 1099-R
// register listing (TrptRRegister, "1099-R Register Listing", with its Missing TIN, TIN Matching
// Error and CFSP Exception variants of the shared register).
//
// What they must never do: change a return, or add a void return to a total or the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptR : public TrptRegister {
  Q_OBJECT

 public:
  TrptR(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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

class TrptRRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptRRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                QObject* parent = nullptr);

 protected:
  QString SortSubtitle() const override;
};
