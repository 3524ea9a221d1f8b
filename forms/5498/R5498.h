// The 5498 control report (Trpt5498, "5498 Control Report") and register listing
// (Trpt5498Register, "5498 Register Listing"). The control report lists every return with its
// address block, TIN, marks, boxes 1 to 15b (the kind of IRA, the RMD text, the RMD date, the
// postponed year and the CFSP state), then the count of participants, the TIN hash and the
// totals over the non-void returns; the register is the shared 1099 register with the
// participant's name column.
//
// What it must never do: count a void return in the totals or the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class Trpt5498 : public TrptRegister {
  Q_OBJECT

 public:
  Trpt5498(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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

class Trpt5498Register : public Trpt1099Register {
  Q_OBJECT

 public:
  Trpt5498Register(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};

// The kind of IRA the control report prints: the last of IRA, SEP, SIMPLE and Roth IRA that is
// set ("[TRADITIONAL IRA]" ... "[ROTH IRA]"), empty for none.
QString KindOfIra5498(bool ira, bool sep, bool simple, bool roth);
