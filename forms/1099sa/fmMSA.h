// TfvMSA: the Form 1099-SA window (distributions from an HSA, Archer MSA or Medicare Advantage
// MSA). It is the form-window mechanism (TFormWindow) read from the 1099-SA description: the
// table "T00M" + client id, its boxes in tab order (the recipient block, boxes 1 to 5), the
// new-return defaults, the distribution-code check (made for a corrections client too), totals
// with the 1096 figures and the verify rules of box 3 and of the three sources of box 5. The
// window exists at most once; the Forms menu opens it for the active client through the
// registration below, with its print layout, file tables and e-file map.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-SA description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& MSADescription();

class TfvMSA : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvMSA(QWidget* parent = nullptr);
  ~TfvMSA() override;

  // Registers the form module of FormCatalog row 15: the window, its print layout, file tables
  // and e-file map (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvMSA> fvMSA;
