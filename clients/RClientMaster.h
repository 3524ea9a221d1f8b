// Unit RClientMaster: the client master list TrptClientMaster ("Client Master List"). Every
// client of the database as a block of up to six lines: names and address, taxpayer id, tax
// year, telephone and e-mail, the client's flags, its contacts and up to four state
// identification numbers. It walks the data module's `Client` table in its current index order
// and reads the client's state ids through the data module's CSID filter; it changes no row.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/report/Report.h"

class TFVDM;
class TDatasetRecordSource;

// The six address lines of a client's block (after the close-up).
struct TClientMasterAddress {
  QString Line1, Line2, Line3, Line4, Line5;
  QString Country;
};

// The lines from the client's values (Name1, Name2, Street1, Street2, the city line and the
// country line; a foreign client's city line is built from Street3, the foreign state and the
// postal code).
TClientMasterAddress ClientMasterAddress(const QString& name1, const QString& name2,
                                         const QString& street1, const QString& street2,
                                         const QString& cityLine, const QString& country);

class TrptClientMaster : public QObject {
  Q_OBJECT

 public:
  explicit TrptClientMaster(TFVDM& dm, QObject* parent = nullptr);
  ~TrptClientMaster() override;

  fvreport::Report& Report() { return report_; }
  int InactiveCount() const { return inactive_; }
  // The sort subtitle of an index of table Client.
  static QString SortSubtitle(const QString& indexName);

 private:
  void BeforeGenerate();
  void Detail(fvreport::DetailContext& d);
  void Summary(fvreport::SummaryContext& s);
  QStringList StateIds(const QString& clientId);

  TFVDM& dm_;
  fvreport::Report report_;
  std::unique_ptr<TDatasetRecordSource> source_;
  int inactive_ = 0;
};
