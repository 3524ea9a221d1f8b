// Tmw508: the "Maryland MW508 Reconciliation" dialog, the Maryland reconciliation of the W-2 state
// wage file. One instance is created at start-up (owner: the application), kept in mw508 and
// shown modally by the wage file writer's Maryland step (MagW2Dialogs.h): it receives the
// file's figures (SetFigures), lets the user enter the withholding reported and paid, the
// credit and the representative, computes the amount due or the overpayment and refund, and
// hands the answers back (GetAnswers) for the RV record. While it shows, the main window's
// notice names the Maryland reconciliation.
#pragma once

#include <QDialog>
#include <QString>

#include "efile/MagW2.h"

class QDialogButtonBox;
class QDoubleSpinBox;
namespace fvui {
class DatePicker;
}
class QLabel;
class QLineEdit;
class QRadioButton;

class Tmw508 : public QDialog {
  Q_OBJECT

 public:
  explicit Tmw508(QWidget* parent = nullptr);
  ~Tmw508() override;  // empties mw508

  void SetFigures(const TMW508Figures& f);
  void GetAnswers(TMW508Figures& f) const;
  void Recalculate();

  QLabel *lbYear = nullptr, *lbFein = nullptr, *lbCrn = nullptr;
  QLabel *mw5081 = nullptr, *mw508GrossPayroll = nullptr, *mw5083 = nullptr;
  QDoubleSpinBox *mw5082 = nullptr, *mw5083A = nullptr, *mw5083B = nullptr, *mw5086 = nullptr;
  QLabel *mw5084 = nullptr, *mw5085 = nullptr, *mw5087 = nullptr;
  QLineEdit *mw508RepName = nullptr, *mw508RepTitle = nullptr, *mw508RepTelephone = nullptr;
  fvui::DatePicker* mw508ReportDate = nullptr;
  QRadioButton *mw508ReportCompleteYes = nullptr, *mw508ReportCompleteNo = nullptr;
  QDialogButtonBox* Buttons = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // the main window's notice

 private:
  TMW508Figures figures_;
  Currency due_, over_, refund_;
};

extern Tmw508* mw508;
