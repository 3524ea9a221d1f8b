// TfvG: the Form 1099-G window (certain government payments). It is the form-window mechanism
// (TFormWindow) read from the 1099-G description: the table "T00F" + client id, its boxes in
// tab order (unemployment compensation, refunds and the tax year they are for, the payments of
// boxes 4 to 9, the box for the filer's use, two state lines), new-return defaults, the box-3
// save check, the calculated text of the filer's-use box, totals and verify rules. The window
// exists at most once; the Forms menu opens it for the active client through the registration
// below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "platform/db/Values.h"
#include "taxchild/FormWindow.h"

// The 1099-G description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& GDescription();

// The years box 3 accepts: the reporting year less 11 and less 1 (2004 and 2014).
int GBox3FirstYear();
int GBox3LastYear();
// The hint of box 3: "Valid range: 2004 through 2014~(if applicable)|".
QString GBox3Hint();
// The printed text of the filer's-use box: "INTEREST " and the amount as "###.00" when it is
// above 0 and below 1000, else empty.
QString GInterestText(fvdb::Currency blankBox);

class TfvG : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvG(QWidget* parent = nullptr);
  ~TfvG() override;

  // Registers the form module of FormCatalog row 10: the window, its print layout and reports,
  // file tables and e-file map (found by app/ through forms/CMakeLists.txt; see
  // forms/FormModuleHowTo.h).
  static void Register();
};

extern QPointer<TfvG> fvG;
