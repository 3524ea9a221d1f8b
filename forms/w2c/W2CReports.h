// The W-2c control report (TrptW2c, "W-2c Control Report": every return of the window's table
// in its current order, sixteen lines each, with its previously reported and corrected boxes
// side by side, and at the end the count, the hash of the corrected SSNs and the 28 previous
// and corrected totals over the non-void returns) and the W-2c register listing
// (TrptW2CRegister, "W-2c Register Listing": name, SSN, year, address, the void mark and the
// previously reported name and SSN). Reports only read.
#pragma once

#include <QVector>

#include "taxchild/FormReports.h"
#include "taxchild/RegisterReport.h"

class TrptW2c : public TrptRegister {
  Q_OBJECT

 public:
  TrptW2c(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
          QObject* parent = nullptr);
  // The 28 totals of the last generation (ten-thousandths): previous then corrected for
  // wages, federal, SS wages, SS tax, MD wages, MD tax, SS tips, allocated tips, dependent
  // care, nonqualified plans and box 12 a to d.
  const QVector<qint64>& Totals() const { return totals_; }
  qint64 SsnHash() const { return ssnHash_; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;

 private:
  QVector<qint64> totals_ = QVector<qint64>(28, 0);
  qint64 ssnHash_ = 0;
  bool started_ = false;
};

class TrptW2CRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptW2CRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};

// An amount of the W-2c reports' detail lines: the money text with its dollar sign blanked
// ("1,234.50", a negative one "( 25.50)"); a total keeps its sign ("$1,234.50", "($25.50)").
QString W2CReportMoney(qint64 stored);
QString W2CReportTotal(qint64 stored);

// The sorting line of the W-2c reports by the window's index.
QString W2CSortSubtitle(const QString& indexName);
