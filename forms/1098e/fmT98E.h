// TfvT98E: the Form 1098-E window (student loan interest statement). It is the form-window
// mechanism (TFormWindow) read from the 1098-E description: the table "T002" + client id, the
// lender's header, the borrower's boxes, box 1 (interest received) and box 2 (origination fees
// or capitalized interest not included), new-return defaults, save checks, totals and verify
// rules. The window exists at most once; the Forms menu opens it for the active client through
// the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1098-E description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& T98EDescription();

class TfvT98E : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvT98E(QWidget* parent = nullptr);
  ~TfvT98E() override;

  // Registers the form module of FormCatalog row 18: the window, its print layout, file tables
  // and e-file map (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<TfvT98E> fvT98E;
