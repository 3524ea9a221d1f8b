// TfvS: the Form 1099-S window (proceeds from real estate transactions). It is the form-window
// mechanism (TFormWindow) read from the 1099-S description: the table "T00S" + client id, the
// transferor's block, the date of closing, the gross proceeds, the four lines of the property's
// address or legal description, the property-or-services box and the buyer's part of the real
// estate tax; the new-return defaults with the carried closing date, the closing-date check of
// a save, totals and verify, and the button that adds another transferor of the same sale.
// The window exists at most once; the Forms menu opens it for the active client through the
// registration below.
//
// What it must never do: hold a rule of its own that the description can express, or accept a
// closing date after the last date the form allows.
#pragma once

#include <QDate>
#include <QPointer>
#include <QStringList>

#include "taxchild/FormWindow.h"

class QLabel;
class QToolButton;

// The 1099-S description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& SDescription();

// The closing date of a new return until one has been saved or loaded: January 1 of the
// reporting year.
QDate SFirstClosingDate();
// The latest closing date a 1099-S return may carry: December 31 of the year after the
// reporting year.
QDate SLatestClosingDate();

class TfvS : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvS(QWidget* parent = nullptr);
  ~TfvS() override;

  // Registers the form module of FormCatalog row 13: the window, its file tables and its e-file
  // map (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

  // The button that adds another transferor of the sale shown: refused (with its reason) unless
  // the window browses a return that is not void; else a new return takes the shown return's
  // closing date, description and account.
  void sbNewTransferorClick();

  // From the button's click to the end of the insert it starts.
  bool AdditionalTransferorPending = false;
  // The inserted return is another transferor of the sale shown before (until the next insert).
  bool AdditionalTransferorEntry = false;
  // The shared fields of an additional transferor: the closing date as text, the four
  // description lines and the account.
  QStringList WorkList;

  QToolButton* sbNewTransferor = nullptr;
  QLabel* lbBox4 = nullptr;  // box 4's second caption line

  // The closing date typed into box 1 is refused when it lies after the latest date: the box
  // shows the return's date again. True when the text was refused.
  bool RefuseLateClosing();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateNewTransferorButton();
};

extern QPointer<TfvS> fvS;
