// TfvA: the Form 1099-A window (acquisition or abandonment of secured property). It is the
// form-window mechanism (TFormWindow) read from the 1099-A description: the table "T004" +
// client id, the borrower's boxes, the date of the lender's acquisition, the balance of
// principal, the fair market value, the personal-liability box and the description of the
// property, the new-return defaults, the acquisition-date check of a save, totals and verify.
// The window exists at most once; the Forms menu opens it for the active client through the
// registration below.
//
// What it must never do: hold a rule of its own that the description can express, or accept
// an acquisition date after the last date the form allows.
#pragma once

#include <QDate>
#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-A description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& ADescription();

// The year the forms report (2015).
int AReportingYear();
// The latest acquisition date a 1099-A return may carry: December 31 of the year after the
// reporting year.
QDate ALatestAcquisitionDate();

class TfvA : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvA(QWidget* parent = nullptr);
  ~TfvA() override;

  // Registers the form module of FormCatalog row 6: the window, its print layout and reports,
  // its file tables and its e-file map (found by app/ through forms/CMakeLists.txt; see
  // forms/FormModuleHowTo.h).
  static void Register();

  // The acquisition date typed into box 1 is refused when it lies after the latest date: the
  // box shows the return's date again. True when the text was refused.
  bool RefuseLateAcquisition();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvA> fvA;
