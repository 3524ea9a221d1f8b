// TfvW2G: the Form W-2G window (certain gambling winnings, one winner a return). It is the
// form-window mechanism (TFormWindow) read from the W-2G description: the table "T00W" + client
// id, the winner's block, boxes 1 to 18, the new-return defaults (the type of wager carried from
// the last stored return), the save checks of the type of wager and the date won, the
// calculated box 3 text (WagerDescription) and the payer's state id of box 13 (PayerStateID),
// the verify lines, the Order By items and Locate columns. The window exists at most once; the
// Forms menu opens it for the active client through the registration below.
//
// The window's own handlers beyond the description: the type-of-wager list, which shows the
// names and stores the one-digit codes (Delete clears it, a double click drops it down), the
// account number that every store takes from box 11, and the date-range dialog of the control
// report, which it owns.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The W-2G description (shared by the window and by the services that file, import and export
// the form).
const fvform::TFormDescription& W2GDescription();

// The payer's state identification number for the state of box 13 of the current return: the
// active client's CSID row of that state; empty when there is none.
QString W2GPayerStateID(const fvdb::Dataset& t);

// The latest date won the window and the text import accept: December 31 of the year after the
// reporting year.
QDate W2GLatestDateWon();

class TfvW2G : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvW2G(QWidget* parent = nullptr);
  ~TfvW2G() override;

  // Registers the form module of FormCatalog row 27 (see forms/FormModuleHowTo.h).
  static void Register();

  // The nine codes of the type-of-wager list, "1" to "9" (the text import checks against them).
  QStringList WagerCodes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpWagerList();
  void LoadWagerType();
  void StoreWagerType();
};

extern QPointer<TfvW2G> fvW2G;
