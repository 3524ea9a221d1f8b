// TfvINT: the Form 1099-INT window (interest income). It is the form-window mechanism
// (TFormWindow) read from the 1099-INT description: the table "T006" + client id, its boxes in
// tab order (the recipient block, the interest boxes 1 to 14, two state lines and the payer's
// routing and transit number taken from the client), new-return defaults, save checks, totals
// with the 1096 figures and verify rules. The window exists at most once; the Forms menu opens
// it for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-INT description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& IntDescription();

class TfvINT : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvINT(QWidget* parent = nullptr);
  ~TfvINT() override;

  // Registers the form module of FormCatalog row 2: the window, its print layout and reports,
  // its file tables and its e-file map (found by app/ through forms/CMakeLists.txt; see
  // forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<TfvINT> fvINT;
