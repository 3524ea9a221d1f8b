// Tfv5498MSA: the Form 5498-SA window (HSA, Archer MSA or Medicare Advantage MSA information).
// It is the form-window mechanism (TFormWindow) read from the 5498-SA description: the table
// "T00K" + client id, its boxes in tab order (the five amounts and the three kinds of account
// of box 6), new-return defaults, save checks, totals and verify rules. The window exists at
// most once; the Forms menu opens it for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express, or judge
// the kinds of account of box 6 (any mix of them is kept as entered).
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 5498-SA description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& T5498SADescription();

class Tfv5498MSA : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit Tfv5498MSA(QWidget* parent = nullptr);
  ~Tfv5498MSA() override;

  // Registers the form module of FormCatalog row 24: the window, its print layout, file tables
  // and e-file map (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<Tfv5498MSA> fv5498MSA;
