// Tfv3921: the Form 3921 window (exercise of an incentive stock option under section 422(b)).
// It is the form-window mechanism (TFormWindow) read from the 3921 description: the table
// "T00N" + client id, the employee block, boxes 1 to 6 (grant and exercise dates, exercise
// price and fair market value per share, shares transferred, the four lines of the corporation
// whose stock is transferred), the new-return defaults with the grant date carried from the last
// return, the save checks, totals with the shares transferred, Verify, and the "Print Aggregate
// Forms 3921" command. The window exists at most once; the Forms menu opens it for the active
// client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 3921 description (shared by the window and the services that print, file and import it).
const fvform::TFormDescription& T3921Description();

// The box 6 lines of a 3921 return: the non-blank lines of Other1..Other4 (trimmed) closed up
// in order, then empty lines, so that lines 0..3 always exist.
QStringList Box6Lines(const fvdb::Dataset& row);

class Tfv3921 : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit Tfv3921(QWidget* parent = nullptr);
  ~Tfv3921() override;

  // Registers the form module of FormCatalog row 20: the window, its print layout and reports,
  // its file tables and its e-file map (see forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<Tfv3921> fv3921;
