// TfvQ: the Form 1099-Q window (payments from qualified education programs). It is the
// form-window mechanism (TFormWindow) read from the 1099-Q description: the table "T00Q" +
// client id, its boxes in tab order (gross distribution, earnings, basis, the trustee transfer,
// the kind of program of box 5 of which at most one is checked, the beneficiary box, the FMV of
// a Coverdell ESA and the distribution code), new-return defaults, save checks, totals and
// verify (box 2, earnings, may be negative). The window exists at most once; the Forms menu
// opens it for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

class QLabel;

// The 1099-Q description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& QDescription();

// The distribution codes a 1099-Q return may carry, as the code edit's picture lists them.
extern const char* const kQDistCodes;

class TfvQ : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvQ(QWidget* parent = nullptr);
  ~TfvQ() override;

  // Registers the form module of FormCatalog row 11: the window, its e-file map and file tables
  // (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

  // Double-click of the distribution-code box: the help topic that lists the codes.
  void edDistCodeDblClick();

  QLabel* lbPanelNotUsed = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvQ> fvQ;
