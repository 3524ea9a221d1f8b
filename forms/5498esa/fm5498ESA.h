// Tfv5498ESA: the Form 5498-ESA window (Coverdell education savings account contribution
// information). It is the form-window mechanism (TFormWindow) read from the 5498-ESA
// description: the table "T00V" + client id, the beneficiary's block and the two amount boxes,
// new-return defaults, save checks, totals and verify rules. The window exists at most once;
// the Forms menu opens it for the active client through the registration below.
//
// What it must never do: judge the amounts when a return is saved (verification does that).
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 5498-ESA description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& ESADescription();

class Tfv5498ESA : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit Tfv5498ESA(QWidget* parent = nullptr);
  ~Tfv5498ESA() override;

  // Registers the form module of FormCatalog row 23: the window, its print layout, file
  // tables and e-file map (found by app/ through forms/CMakeLists.txt).
  static void Register();
};

extern QPointer<Tfv5498ESA> fv5498ESA;
