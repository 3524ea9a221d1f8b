// The 1098-C control report (TrptT98C, "1098-C Control Report") over the returns of the chosen
// date range, with its date-range line under the client's name, and the register listing
// (TrptT98CRegister, "1098-C Register Listing") with the vehicle identification number.
//
// What it must never do: leave the window's table filtered once the report is gone.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptT98C : public TrptRegister {
  Q_OBJECT

 public:
  TrptT98C(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
           QObject* parent = nullptr);
  // Takes the date filter off the table.
  ~TrptT98C() override;
  void SetTruncateTINs(bool on) { truncate_ = on; }
  void SetContributionRange(const QString& text) { contributionRange_ = text; }
  void SetSaleRange(const QString& text) { saleRange_ = text; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  QString ClientTINSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;

 private:
  bool truncate_ = false;
  QString contributionRange_, saleRange_;
};

class TrptT98CRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptT98CRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};

// Takes a date filter off the table (when it is filtered).
void T98CRemoveDateFilter(fvdb::Table& table);
