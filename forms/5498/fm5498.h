// Tfv5498: the Form 5498 window (IRA contribution information). It is the form-window
// mechanism (TFormWindow) read from the 5498 description: the table "T00L" + client id, its
// boxes in tab order (the CFSP state, boxes 1 to 15b with the four kinds of IRA of box 7, the
// RMD mark, date and amount, the postponed contribution and the repayment), new-return
// defaults, the save check of a postponed contribution without its year, totals, the 1096
// figures (without the life insurance cost and box 15a) and verify rules. The window exists
// at most once; the Forms menu opens it for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QDate>
#include <QPointer>

#include "taxchild/FormWindow.h"

// The 5498 description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& Description5498();

// The message that refuses a return with a postponed contribution but no year.
extern const char* const kPostponedYearMessage5498;
// The latest RMD date the window accepts: 31 December of the reporting year plus two (the
// RMD date edit refuses a later date as it is typed).
QDate LatestRmdDate5498();

class Tfv5498 : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit Tfv5498(QWidget* parent = nullptr);
  ~Tfv5498() override;

  // Registers the form module of FormCatalog row 22: the window, its print layout, e-file map
  // and file tables (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

  // The box 7 check boxes' labels: underlined black while their box has the focus, back in the
  // box's colour without underline when it leaves.
  void HighlightBoxLabel(QWidget* label);
  void UnhighlightBoxLabel(QWidget* label);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<Tfv5498> fv5498;
