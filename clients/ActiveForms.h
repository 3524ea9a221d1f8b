// Unit ActiveForms: how many returns of each form type a client has in this reporting year and
// the prior one. TfmActiveForms ("Active Forms List") is the small window for one client that
// lists the form types with returns and lets the user open a form window of that type when the
// client is the active one; TrptActiveForms ("Client Activity Report") prints the counts of every
// client, prepared by the client list into an in-memory table. Both only count rows.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/report/Report.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TFVDM;
class TDatasetRecordSource;

namespace fvdb {
class Database;
class Dataset;
}  // namespace fvdb

// The rows of the per-client table `tableName` in `db`; with excludeVoids only rows whose Void
// is false. A table that does not exist, or any failure, counts 0.
int CountFormReturns(fvdb::Database& db, const QString& tableName, bool excludeVoids);

class TfmActiveForms : public QDialog {
  Q_OBJECT

 public:
  explicit TfmActiveForms(TFVDM& dm, QWidget* parent = nullptr);
  ~TfmActiveForms() override;

  void SetClientName(const QString& name);
  void SetActiveClientId(const QString& id);
  void LoadActivity(const QString& clientId);
  // What the form windows open now count (the advice names them only when there are some).
  int OpenFormWindows = 0;

  // Selecting a row of the list (click or selection change).
  void SelectRow();
  void bOpenClick();
  void pnClientClick();

  QString ListedClientId;
  QString ActiveClientId;
  QString ClientName;
  QString SelectedForm;
  int SelectedFormIndex = -1;
  int ChosenFormIndex = -1;  // read by the caller after the window closed
  QString ErrorText;
  bool NoActivity = false;

  QTreeWidget* lvActivity;
  QPushButton* pnClient;
  QLabel* pnName;
  QPushButton* bOpen;
  QPushButton* bClose;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  TFVDM& dm_;
};

class TrptActiveForms : public QObject {
  Q_OBJECT

 public:
  // The report over `dataset` (the data module's work table on the activity table).
  TrptActiveForms(TFVDM& dm, fvdb::Dataset& dataset, QObject* parent = nullptr);
  ~TrptActiveForms() override;
  // Yes to "Do you want to exclude void returns?": void returns were not counted.
  void SetVoidMode(bool voidsExcluded) { voidsExcluded_ = voidsExcluded; }
  fvreport::Report& Report() { return report_; }
  static QString SortSubtitle(const QString& clientIndexName);

 private:
  TFVDM& dm_;
  bool voidsExcluded_ = false;
  fvreport::Report report_;
  std::unique_ptr<TDatasetRecordSource> source_;
};
