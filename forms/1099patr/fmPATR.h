// TfvPATR: the Form 1099-PATR window (taxable distributions received from cooperatives). It is
// the form-window mechanism (TFormWindow) read from the 1099-PATR description: the table "T007" +
// client id, its boxes in tab order (patronage dividends to the other credits of box 10 with
// their type), new-return defaults, save checks, totals with "= TOTAL CREDITS" in the type box,
// and verify. The window exists at most once; the Forms menu opens it for the active client
// through the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

class QLabel;

// The 1099-PATR description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& PatrDescription();

class TfvPATR : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvPATR(QWidget* parent = nullptr);
  ~TfvPATR() override;

  // Registers the form module of FormCatalog row 5: the window, its e-file map and file tables
  // (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

  // A click on the "Type of credit" label puts the cursor into the type-of-credit edit.
  void Label3Click();

  QLabel* Label3 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvPATR> fvPATR;
