// Unit RRecipientMaster: the recipient and employee master lists and their options dialog.
// TrptRecipientMaster lists the recipients of the information returns (table `Recipient`),
// TrptEmployeeMaster the employees of the wage statements (table `Employee`), each in the
// layout, order and TIN truncation chosen in TfmRecipientMasterOptions. The reports walk the
// data module's tables; they change no row.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/report/Report.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class TFVDM;
class TDatasetRecordSource;

class TfmRecipientMasterOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TfmRecipientMasterOptions(QWidget* parent = nullptr);
  ~TfmRecipientMasterOptions() override;

  // "R": recipients (layout Complete, order Taxpayer ID); "E": employees (Complete, Name).
  void SetReportKind(const QString& kind);
  QString ReportKind() const { return kind_; }
  QString GetIndexName() const;
  int GetLayout() const;
  int GetOrder() const;
  void SetLayout(int layout);
  void SetOrder(int order);
  // OK: refuses the orders the kind and layout cannot have (the dialog stays open).
  void accept() override;

  QGroupBox* rgLayout;
  QGroupBox* rgOrder;
  QButtonGroup* layoutGroup;
  QButtonGroup* orderGroup;
  QCheckBox* chTruncateTINs;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString kind_ = QStringLiteral("R");
};

// The dialog of the run (created once at start-up; created on first use when missing).
extern TfmRecipientMasterOptions* fmRecipientMasterOptions;

// The recipient's printed name and address lines (trimmed, upper case, empties dropped) for a
// layout: 0 the first line only, 1 the first three, 2 all.
QStringList RecipientMasterLines(int layout, const QString& name1, const QString& name2,
                                 const QString& street, const QString& street2,
                                 const QString& cityLine);
// The employee's lines: the name line always; street; street 2 (not in layout 1); the city
// line; the country line (not in layout 1). Layout 0 keeps the name line only.
QStringList EmployeeMasterLines(int layout, const QString& last, const QString& first,
                                const QString& middle, const QString& suffix, const QString& street,
                                const QString& street2, const QString& cityLine,
                                const QString& countryLine);

class TrptPersonMaster : public QObject {
  Q_OBJECT

 public:
  TrptPersonMaster(TFVDM& dm, bool employees, QObject* parent = nullptr);
  ~TrptPersonMaster() override;
  void SetLayout(int layout) { layout_ = layout; }
  void SetTruncateTINs(bool truncate) { truncate_ = truncate; }
  fvreport::Report& Report() { return report_; }
  static QString SortSubtitle(bool employees, const QString& indexName);

 private:
  void Detail(fvreport::DetailContext& d);

  TFVDM& dm_;
  bool employees_;
  int layout_ = 1;
  bool truncate_ = false;
  fvreport::Report report_;
  std::unique_ptr<TDatasetRecordSource> source_;
};

class TrptRecipientMaster : public TrptPersonMaster {
  Q_OBJECT

 public:
  explicit TrptRecipientMaster(TFVDM& dm, QObject* parent = nullptr)
      : TrptPersonMaster(dm, false, parent) {}
};

class TrptEmployeeMaster : public TrptPersonMaster {
  Q_OBJECT

 public:
  explicit TrptEmployeeMaster(TFVDM& dm, QObject* parent = nullptr)
      : TrptPersonMaster(dm, true, parent) {}
};
