// TfvDIVI: the Form 1099-DIV window (dividends and distributions). It is the form-window
// mechanism (TFormWindow) read from the 1099-DIV description: the table "T001" + client id, its
// boxes in tab order, new-return defaults, the save checks (among them the four that keep a
// part of a dividend or gain from exceeding its total), totals, the 1096 figures and verify
// rules. The window exists at most once; the Forms menu opens it for the active client through
// the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-DIV description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& DIVIDescription();

class TfvDIVI : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvDIVI(QWidget* parent = nullptr);
  ~TfvDIVI() override;

  // Registers the form module of FormCatalog row 1: the window, its print layout and reports,
  // its file tables and e-file map (found by app/ through forms/CMakeLists.txt; see
  // forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<TfvDIVI> fvDIVI;
