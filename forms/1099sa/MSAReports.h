// The 1099-SA control report (TrptMSA, "1099-SA Control Report": every return with its address
// block, TIN, marks, boxes 1 to 4, the source of box 5, account and e-mail, then the count of
// returns, the TIN hash and the totals of boxes 1, 2 and 4 over the non-void returns) and the
// 1099-SA register listing (TrptMSARegister, "1099-SA Register Listing", with its Missing TIN
// and TIN Matching Error variants of the shared register).
//
// What they must never do: change a return, or add a void return to a total or the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptMSA : public TrptRegister {
  Q_OBJECT

 public:
  TrptMSA(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
          QObject* parent = nullptr);
  void SetTruncateTINs(bool on) { truncate_ = on; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
  QString ClientTINSubtitle() const override;

 private:
  bool truncate_ = false;
};

class TrptMSARegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptMSARegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QString SortSubtitle() const override;
};
