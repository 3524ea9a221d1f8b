// Tfv3922: the Form 3922 window (transfer of stock acquired through an employee stock purchase
// plan under section 423(c)). It is the Form 3921 window with the 3922 boxes: the table "T00Z" +
// client id, boxes 1 to 8 (grant and exercise dates, fair market values per share on both dates,
// the exercise price paid, shares transferred, the date legal title was transferred and the
// exercise price determined as if exercised on the grant date), the same new-return defaults,
// checks, orders, tools and commands, and "Print Aggregate Forms 3922".
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

const fvform::TFormDescription& T3922Description();

class Tfv3922 : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit Tfv3922(QWidget* parent = nullptr);
  ~Tfv3922() override;

  // Registers the form module of FormCatalog row 21 (see forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<Tfv3922> fv3922;
