// TIDW2: the "State of Idaho - Reconciliation" dialog, the Idaho reconciliation of the W-2 state
// wage file. One instance is created at start-up (owner: the application), kept in IDW2 and
// shown modally by the wage file writer's Idaho step (MagW2Dialogs.h): it receives the file's
// figures, asks for the filing cycle (OK and the fields stay disabled until one is chosen), the
// payments, penalty and interest, computes the remaining tax due and the totals, and hands the
// answers back for the RV record. While it shows, the main window's notice names the Idaho
// reconciliation; "Select a Filing Cycle" blinks until a cycle is chosen, and the three "( ? )"
// labels show their hints in a box when clicked.
#pragma once

#include <QDialog>
#include <QString>

#include "efile/MagW2.h"

class QButtonGroup;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTimer;

class TIDW2 : public QDialog {
  Q_OBJECT

 public:
  explicit TIDW2(QWidget* parent = nullptr);
  ~TIDW2() override;  // empties IDW2

  void SetFigures(const TIdahoFigures& f);
  void GetAnswers(TIdahoFigures& f) const;
  void SelectCycle(int index);  // 0 monthly, 1 split monthly, 2 quarterly, 3 yearly
  void Recalculate();

  QLabel *idW2s = nullptr, *idWages = nullptr, *idWithheld = nullptr, *lbSplit = nullptr,
         *lbNotice = nullptr;
  QDoubleSpinBox *idTotalPayments = nullptr, *idSplitPayments = nullptr,
                 *idCalendarYearPayments = nullptr, *idPenaltyOnTaxDue = nullptr,
                 *idInterestOnTaxDue = nullptr, *idPenaltyForLateFiling = nullptr;
  QLabel *idRemainingTaxDue = nullptr, *idTotalAmountDue = nullptr, *idTotalDue = nullptr;
  // The labels of the penalty, interest and late-filing penalty: a click shows their hint in a
  // box captioned with the label's text before "(".
  QLabel *lbPenaltyHint = nullptr, *lbInterestHint = nullptr, *lbLateFilingHint = nullptr;
  void ShowLabelHint(QLabel* label);
  QTimer* NoticeBlink = nullptr;  // "Select a Filing Cycle" blinks until a cycle is chosen
  QButtonGroup* Cycle = nullptr;
  QDialogButtonBox* Buttons = nullptr;
  QPushButton* bOk = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // the main window's notice
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TIdahoFigures figures_;
  Currency remaining_, amountDue_, totalDue_;
};

extern TIDW2* IDW2;
