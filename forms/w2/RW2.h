// The W-2 control report (TrptW2, "W-2 Control Report") and register listing (TrptW2Register,
// "W-2 Register Listing", and its "W-2 Missing TIN Register" variant): every return of the
// window's table in its current order with the employee's name and address, SSN, marks and box
// amounts; the control report also keeps 41 totals over the non-void returns (box 12 by code,
// boxes 1 to 8, 10 and 11, and the hash of SSNs). Reports only read.
#pragma once

#include <QVector>

#include "taxchild/FormReports.h"
#include "taxchild/RegisterReport.h"

class TrptW2 : public TrptRegister {
  Q_OBJECT

 public:
  TrptW2(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
         QObject* parent = nullptr);
  // The slot of a box 12 code: A..Z 1..26 by letter, AA 27, BB 28, DD 29, EE 30; 0 for anything
  // else (a code that does not start with a letter).
  static int Box12Slot(const QString& code);
  // The totals of the last generation, slots 1 to 41 (index 0 unused), ten-thousandths (slot 41
  // the hash of SSNs as a whole number).
  const QVector<qint64>& Slots() const { return slots_; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
  // "TIN " and the client's TIN with the W-3's placeholders; "Client Information" when the
  // client is a third-party sick pay payer without a TIN (or dashes are suppressed and there
  // is no TIN).
  QString ClientTINSubtitle() const override;

 private:
  void AddBox12Total(const QString& code, qint64 amount);
  QVector<qint64> slots_ = QVector<qint64>(42, 0);
  bool started_ = false;
};

class TrptW2Register : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptW2Register(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};

// The employee's SSN as the W-2 reports show it (placeholders for a missing one); `fallback`
// gives "000-00-0000" when that is still empty.
QString W2ReportSsn(const fvdb::Dataset& t, bool suppressDashes, bool fallback);
// The city line of a W-2 return on the reports.
QString W2ReportCityLine(const fvdb::Dataset& t);
// An amount as the W-2 reports print it: the money text with its dollar sign blanked
// ("1,234.50", a negative one "( 25.50)").
QString W2ReportMoney(qint64 stored);
