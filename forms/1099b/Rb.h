// The 1099-B control report (TrptB, "1099-B Control Report"): every return with its address
// block, TIN, marks, dates, amounts and box texts, the description of the property and the
// Form 8949 box, then the count of returns, the TIN hash and the total of each amount box over
// the returns that are not void.
//
// What it must never do: change a return or count a void return in a total or in the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptB : public TrptRegister {
  Q_OBJECT

 public:
  TrptB(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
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

// The text the control report gives a return's box 1f code ("W" gives "W: Wash Sales"; a code
// without a text of its own as stored).
QString BCodeText(const QString& code);
