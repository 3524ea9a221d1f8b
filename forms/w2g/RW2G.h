// The W-2G control report (TrptW2G, "W-2G Control Report"): a six-line block per return with
// every box, over the returns the date-range dialog chose (the window's table carries its filter
// until the report is gone), its period line under the client's name, totals of the money boxes,
// the TIN hash of the returns that are not void and the single-winner mark; and the register
// listing (TrptW2GRegister, "W-2G Register Listing") with the transaction and the date won.
//
// What it must never do: leave the window's table filtered once the report is gone.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptW2G : public TrptRegister {
  Q_OBJECT

 public:
  TrptW2G(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
          QObject* parent = nullptr);
  // Takes the filter off the table.
  ~TrptW2G() override;
  void SetTruncateTINs(bool on) { truncate_ = on; }
  void SetPeriodTitle(const QString& text) { periodTitle_ = text; }
  void SetWinnerMark(const QString& text) { winnerMark_ = text; }

  // The address block of the current return: line 0 the TIN text ("MISSING TIN" when blank),
  // lines 1-5 the name, street and city lines with empty lines 2 to 4 closed up.
  QStringList AddressLines() const;

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  QString ClientTINSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
  // The period's filter comes off the window's table once the pages are made.
  void ReleaseTable() override;

 private:
  bool truncate_ = false;
  QString periodTitle_, winnerMark_;
};

class TrptW2GRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptW2GRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};

// Takes a filter off the table (when it has one).
void W2GRemoveFilter(fvdb::Table& table);
// The money of a control report's column: the currency display with a blank where the "$"
// would be (" 0.00", "( 25.50)" for a negative amount).
QString W2GReportMoney(qint64 stored);
// The sort line of the control report for an index.
QString W2GSortSubtitle(const QString& indexName);
