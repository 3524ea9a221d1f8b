// TfmW3COptions: the "W-3c Additional Information" dialog, the parts of Form W-3c that no W-2c
// holds, kept per client in the shared table TW3C (one row per client, made on the first
// showing): the employer's incorrect EIN and establishment number, the income tax withheld by
// a third-party sick-pay payer (previously reported and corrected), the explanation of
// decreases, the adjustment and its filing date, and the reporting state of the W-3c. The
// W-2c window makes one with itself; the W-3c printing fills the state list and shows it.
//
// What it must never do: touch another client's row, or post what Cancel discarded.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "platform/db/Values.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
namespace fvdb {
class Table;
class Dataset;
class DbError;
enum class ErrorAction;
}  // namespace fvdb
namespace fvui {
class DataSource;
class DbEdit;
class DbMoneyEdit;
class DbDateEdit;
class DbCheckBox;
}  // namespace fvui

class TfmW3COptions : public QDialog {
  Q_OBJECT

 public:
  explicit TfmW3COptions(QWidget* parent = nullptr);
  ~TfmW3COptions() override;

  // The client whose row is shown (the W-2c window's client).
  QString ClientId;
  // The showing: the client's row found (or made), the state list left as filled, then the
  // dialog modal. QDialog::Accepted only after OK; a row still being edited is posted however
  // the dialog closes, except by Cancel.
  int Execute();
  // The showing's first steps without the modal loop (the row found or made, the labels).
  void PrepareShowing();

  // The reporting-state list: an empty entry and the states given, sorted; entry 0 chosen.
  void SetReportingStates(const QStringList& states);
  QString ReportingState() const;
  QString ReportingStateID() const;
  void UpdateStateIDLabel();
  fvdb::Currency PreviousSickPayWithheld() const;
  fvdb::Currency CorrectedSickPayWithheld() const;

  std::unique_ptr<fvdb::Table> txFormW3c;
  fvui::DataSource* dsW3c = nullptr;
  QLabel* lbEIN = nullptr;
  QLabel* lbEstablishment = nullptr;
  QComboBox* coReportingStates = nullptr;
  fvui::DbEdit* edIncorrectEIN = nullptr;
  fvui::DbEdit* edEstablishment = nullptr;
  fvui::DbMoneyEdit* edPSickPay = nullptr;
  fvui::DbMoneyEdit* edCSickPay = nullptr;
  fvui::DbEdit* edDecreases1 = nullptr;
  fvui::DbEdit* edDecreases2 = nullptr;
  fvui::DbCheckBox* chAdjustment = nullptr;
  fvui::DbDateEdit* edDateFiled = nullptr;
  QLabel* gsClientOnLine = nullptr;
  QLabel* lbStateID = nullptr;

 protected:
  void done(int result) override;

 private:
  void EditError(fvdb::Dataset& ds, fvdb::DbError& e, fvdb::ErrorAction& action);
  bool cancelled_ = false;
};
