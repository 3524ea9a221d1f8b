// TfvC: the Form 1099-C window (cancellation of debt). It is the form-window mechanism
// (TFormWindow) read from the 1099-C description: the table "T005" + client id, the debtor's
// boxes, the date of the identifiable event, the amount of debt discharged, the interest, the
// three lines of the debt description, the personal-liability box, the event code and the fair
// market value, the new-return defaults, the date check of a save, totals and verify. The
// window exists at most once; the Forms menu opens it for the active client through the
// registration below.
//
// What it must never do: hold a rule of its own that the description can express, accept an
// event date after the last date the form allows, or offer an event code outside "A" to "I".
#pragma once

#include <QDate>
#include <QPointer>
#include <QStringList>

#include "taxchild/FormWindow.h"

// The 1099-C description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& CDescription();

// The year the forms report (2015).
int CReportingYear();
// The latest date of an identifiable event: December 31 of the year after the reporting year.
QDate CLatestEventDate();
// The event codes the window offers, the blank one first ("", "A" ... "I").
const QStringList& CEventCodes();

class TfvC : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvC(QWidget* parent = nullptr);
  ~TfvC() override;

  // Registers the form module of FormCatalog row 8: the window, its print layout, its file
  // tables and its e-file map (found by app/ through forms/CMakeLists.txt; see
  // forms/FormModuleHowTo.h).
  static void Register();

  // The payer header of the window; the corporate owner's hint names the panel as this form
  // captions it.
  bool RefreshPayerHeader() override;

  // The date typed into box 1 is refused when it lies after the latest date: the box shows
  // the return's date again. True when the text was refused.
  bool RefuseLateEventDate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvC> fvC;
