// TfvMISC: the Form 1099-MISC window. It is the form-window mechanism (TFormWindow) read from
// the 1099-MISC description: the table "T00A" + client id, its boxes in tab order, new-return
// defaults, save checks, totals and verify rules. The window exists at most once; the Forms
// menu opens it for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-MISC description (shared by the window and by the services that print, file,
// import and export the form).
const fvform::TFormDescription& MiscDescription();

class TfvMISC : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvMISC(QWidget* parent = nullptr);
  ~TfvMISC() override;

  // Registers the form module of FormCatalog row 0: the window, its print layout and file
  // tables (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<TfvMISC> fvMISC;
