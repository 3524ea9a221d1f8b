// TfvT98T: the Form 1098-T window (tuition statement). It is the form-window mechanism
// (TFormWindow) read from the 1098-T description: the table "T008" + client id, one row per
// student, with the amounts of boxes 1, 2, 4, 5, 6 and 10, the reporting-method box 3, the
// next-year box 7 and the half-time and graduate marks. Box 3 and the two marks of the last
// return loaded or saved are carried into the next new return; payments received (box 1) and
// amounts billed (box 2) are never both saved. The window exists at most once; the Forms menu
// opens it for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express, or let a
// return with both box 1 and box 2 be saved by the user.
#pragma once

#include <QColor>
#include <QDate>
#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1098-T description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& T98TDescription();

class TfvT98T : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvT98T(QWidget* parent = nullptr);
  ~TfvT98T() override;

  // Registers the form module of FormCatalog row 19: the window, its file tables and e-file map
  // (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

  // Paints the box 1 and box 2 panels (yellow when a save refused both, white again when the
  // window moves to another return).
  void SetPaymentBoxColor(const QColor& colour);
  // The W-9 button: the date Form W-9S was printed for the student, in the main window's
  // notification and Messages pane.
  void sbW9SClick();
};

// "Form W-9S was printed on mm/dd/yyyy", or "Date W-9S was printed is unknown" for an invalid
// date.
QString T98TW9StatusText(const QDate& w9Date);

extern QPointer<TfvT98T> fvT98T;
