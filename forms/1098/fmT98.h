// TfvT98: the Form 1098 window (mortgage interest statement). It is the form-window mechanism
// (TFormWindow) read from the 1098 description: the table "T003" + client id, its boxes in tab
// order (the payer of the interest, the cooperative-housing boxes, boxes 1 to 5), new-return
// defaults, save checks, totals and verify rules. A cooperative client (total shares above
// zero) also gets the apportionment of its yearly totals over the shareholders and the
// additional owner of an apartment. The window exists at most once; the Forms menu opens it for
// the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express, or change a
// return outside a save or the one transaction of an apportionment.
#pragma once

#include <QPointer>
#include <QStringList>

#include "taxchild/FormWindow.h"

class QToolButton;

// The 1098 description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& T98Description();

class TfvT98 : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvT98(QWidget* parent = nullptr);
  ~TfvT98() override;

  // Registers the form module of FormCatalog row 16 (see forms/FormModuleHowTo.h).
  static void Register();

  bool RefreshPayerHeader() override;
  // File > "Add An Additional Owner" (Ctrl+Ins) and the button beside the apartment: a new
  // return for another owner of the current return's apartment.
  void sbNewOwnerClick();
  // File > "Apportion..." (F7): the cooperative's yearly totals over every shareholder.
  void muMainFileApportionClick();
  // Whether "Apportion..." is offered now.
  bool ApportionEnabled() const;
  void SetAdditionalOwnerPending(bool value) { AdditionalOwnerPending = value; }

  // The kept values of an additional owner (18 lines) between the command and the insert.
  QStringList WorkList;
  bool AdditionalOwnerPending = false;
  bool AdditionalOwnerEntry = false;
  QToolButton* sbNewOwner = nullptr;
};

extern QPointer<TfvT98> fvT98;
