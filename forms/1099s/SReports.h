// The 1099-S control report (TrptS, "1099-S Control Report": every return with its address
// block, TIN, marks, closing date, gross proceeds, buyer's tax, property-or-services mark and
// the four description lines, then the count of returns, the TIN hash and the two totals over
// the non-void returns) and the 1099-S register listing (TrptSRegister, "1099-S Register
// Listing", with its Missing TIN and TIN Matching Error variants of the shared register).
//
// What they must never do: change a return, or add a void return to a total or the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptS : public TrptRegister {
  Q_OBJECT

 public:
  TrptS(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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

class TrptSRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptSRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};
