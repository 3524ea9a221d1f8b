// TfvK: the Form 1099-K window (payment card and third party network transactions). It is the
// form-window mechanism (TFormWindow) read from the 1099-K description: the table "T0MC" +
// client id, its boxes in tab order (the payment settlement entity, the transaction type, the
// merchant category code, the twelve monthly amounts), new-return defaults and carry-over,
// save checks, totals and verify rules. The window exists at most once; the Forms menu opens it
// for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "platform/db/Values.h"
#include "taxchild/FormWindow.h"

class QLabel;

// The 1099-K description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& KDescription();

// The sum of the twelve monthly amounts (boxes 5a to 5l) of the current return.
fvdb::Currency KMonthsSum(const fvdb::Dataset& t);
// The return's gross amount and its monthly sum differ by more than half a cent.
bool KOutOfBalance(const fvdb::Dataset& t);
// The payment settlement entity's name (phone: its telephone) to print on the return: empty
// when the filer is itself the PSE, else the return's own value or the client's default.
QString KPSEToUse(const fvdb::Dataset& t, bool phone);
// " (PSE)", " (EPF)" or " (TPP)" after the filer's TIN (the last marked type wins), or empty.
QString KFilerTypeSuffix();

class TfvK : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvK(QWidget* parent = nullptr);
  ~TfvK() override;

  // Registers the form module of FormCatalog row 3: the window, its print layout and file
  // tables (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

  // True when the active client is marked as PSE, EPF or TPP; otherwise the error box names
  // the client and the menu item that fixes it, and false is returned. Printing, the control
  // report, print-and-mail and e-filing ask it first (the description's output guard).
  bool CheckFilerType();
  bool RefreshPayerHeader() override;
  // Opens the IRS page of the merchant category codes in the browser.
  void edMCCDblClick();
  // The January - December pane: the monthly sum, red when it is off the gross amount.
  void UpdateCheckSum();

  QLabel* pnCheckSum = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvK> fvK;
