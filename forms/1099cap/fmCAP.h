// TfvCAP: the Form 1099-CAP window (changes in corporate control and capital structure). It is
// the form-window mechanism (TFormWindow) read from the 1099-CAP description: the table
// "T00P" + client id, the shareholder's boxes, the date of sale or exchange, the aggregate
// amount received, the number of shares exchanged (a whole number) and the classes of stock,
// the new-return defaults, the date check of a save, totals and verify. The window exists at
// most once; the Forms menu opens it for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express, accept a
// date of sale after the last date the form allows, or store a share count that is not a
// whole number.
#pragma once

#include <QDate>
#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-CAP description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& CAPDescription();

// The year the forms report (2015).
int CAPReportingYear();
// The latest date of sale or exchange: December 31 of the year after the reporting year.
QDate CAPLatestSaleDate();

class TfvCAP : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvCAP(QWidget* parent = nullptr);
  ~TfvCAP() override;

  // Registers the form module of FormCatalog row 9: the window, its print layout, its file
  // tables and its e-file map (found by app/ through forms/CMakeLists.txt; see
  // forms/FormModuleHowTo.h).
  static void Register();

  // The payer header of the window; the corporate owner's hint names the panel as this form
  // captions it.
  bool RefreshPayerHeader() override;

  // The date typed into box 1 is refused when it lies after the latest date: the box shows
  // the return's date again. True when the text was refused.
  bool RefuseLateSaleDate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvCAP> fvCAP;
