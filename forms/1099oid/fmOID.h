// TfvOID: the Form 1099-OID window (original issue discount). It is the form-window mechanism
// (TFormWindow) read from the 1099-OID description: the table "T00D" + client id, its boxes in
// tab order (the recipient block, boxes 1 to 9 with the three description lines of box 7, two
// state lines), new-return defaults, save checks, totals with the 1096 figures and verify
// rules. The window exists at most once; the Forms menu opens it for the active client through
// the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-OID description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& OidDescription();

class TfvOID : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvOID(QWidget* parent = nullptr);
  ~TfvOID() override;

  // Registers the form module of FormCatalog row 4: the window, its print layout, its file
  // tables and its e-file map (found by app/ through forms/CMakeLists.txt; see
  // forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<TfvOID> fvOID;
