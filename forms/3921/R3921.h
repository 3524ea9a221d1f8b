// The control reports and register listings of the stock forms: Trpt3921 ("3921 Control
// Report") and, on the same base, Trpt3922 (forms/3922/R3922.h): every return of the window's
// table in its current order with its address block, TIN, marks (VOID, CORR-G or CORR-C,
// Foreign, DP), dates, amounts per share and shares transferred, then the count of employees,
// the hash of the TINs and the shares total of the returns that are not void. The registers
// (Trpt3921Register, Trpt3922Register) are the shared 1099 register with the employee's
// captions.
//
// What it must never do: count a void return's shares or TIN, or change a return.
#pragma once

#include "taxchild/RegisterReport.h"

// The control report of a stock form; `esppForm` chooses the 3922 lines (boxes 3 to 8 of an
// employee stock purchase) over the 3921 lines (boxes 3 to 6 of an incentive stock option).
class TrptStockControl : public TrptRegister {
  Q_OBJECT

 public:
  TrptStockControl(bool esppForm, fvdb::Table& table, const TRegisterClient& client,
                   bool suppressDashes, QObject* parent = nullptr);
  void SetTruncateTINs(bool on) { truncate_ = on; }
  double SharesTotal() const { return shares_; }

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;

 private:
  bool espp_ = false;
  bool truncate_ = false;
  double shares_ = 0;
};

class Trpt3921 : public TrptStockControl {
  Q_OBJECT
 public:
  Trpt3921(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
           QObject* parent = nullptr)
      : TrptStockControl(false, table, client, suppressDashes, parent) {}
};

// The register listing of a stock form ("<form> Register Listing").
class TrptStockRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptStockRegister(const QString& formName, fvdb::Table& table, const TRegisterClient& client,
                    bool suppressDashes, QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
};

class Trpt3921Register : public TrptStockRegister {
  Q_OBJECT
 public:
  Trpt3921Register(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr)
      : TrptStockRegister(QStringLiteral("3921"), table, client, suppressDashes, parent) {}
};
