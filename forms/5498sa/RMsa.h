// The 5498-SA control report (TrptMsa, "5498-SA Control Report") and register listing
// (TrptMsaRegister, "5498-SA Register Listing"): every return with its address block, TIN,
// boxes 1 to 5 and the kinds of account of box 6, then the count of participants, the TIN hash
// and the box totals over the non-void returns.
//
// What it must never do: count a void return in the totals or the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptMsa : public TrptRegister {
  Q_OBJECT

 public:
  TrptMsa(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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

class TrptMsaRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptMsaRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
