// TfvR: the Form 1099-R window (distributions from pensions, annuities, retirement plans, IRAs
// and insurance contracts). It is the form-window mechanism (TFormWindow) read from the 1099-R
// description: the table "T009" + client id, its boxes in tab order (the recipient block, boxes 1
// to 11, two state and locality lines), new-return defaults, the save checks between boxes 1, 2a
// and 2b, totals with the 1096 figures, verify rules and the "Print Recipient Instructions..."
// command. The window exists at most once; the Forms menu opens it for the active client through
// the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

class QLabel;

// The 1099-R description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& RDescription();

// Whether a zero taxable amount (box 2a) is printed as 0.00 for a return of this distribution
// code: the code, trimmed, holds any of 6, G, H, N, R or W.
bool RPrintZeroTaxable(const QString& distCode);

// The recipient instructions document opened by "Print Recipient Instructions...".
QString RInstructionsPath();

class TfvR : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvR(QWidget* parent = nullptr);
  ~TfvR() override;

  // Registers the form module of FormCatalog row 12: the window, its print layout, file tables
  // and e-file map (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

  // "Print Recipient Instructions...": opens the instructions document with its viewer.
  void muMainFilePrintInstructionsClick();
  // Box 10: the IRS notice on amounts allocable to an in-plan Roth rollover, in the browser.
  void pn10DblClick();

  // Set by the calculated fields from the current return's distribution code.
  bool PrintZeroTaxable = false;
  // Between the two box-2b check boxes: an arrow towards the one that has the focus.
  QLabel* lb2bDirection = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvR> fvR;
