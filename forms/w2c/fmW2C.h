// TfvW2C: the Form W-2c window. The form-window mechanism (TFormWindow) read from the W-2c
// description, with the rules that are the W-2c's own: every amount, code and check box of the
// W-2 twice (previously reported "P" and corrected "C"), the federal boxes and the state and
// local boxes in two containers swapped by F6, the employee's correct and previously reported
// SSN and name, the carried year, the one check of a save (the correct SSN), the employer's
// state ids offered in the state-ID boxes, the W-2 fetch while inserting and the W-3c totals.
//
// What it must never do: save a return without its correct SSN, or keep the totals return
// shown by Totals (it is dropped when the table is reopened).
#pragma once

#include <QPointer>
#include <QStringList>

#include "platform/db/Values.h"
#include "taxchild/FormWindow.h"

class QPushButton;
class TfmW3COptions;

// The W-2c description (shared by the window and the services that print, import and export).
const fvform::TFormDescription& W2CDescription();

// The box-12 codes the W-2c offers (" " first).
const QStringList& W2CBox12Codes();

// The W-3c totals of one run: 23 pairs, previously reported (P) and corrected (C).
struct TW3cTotals {
  enum Pair {
    Wages, Federal, SSWages, SSTax, MDWages, MDTax, SSTips, AllTips, DepCare, Nonqual,
    B12Amt1, B12Amt2, B12Amt3, B12Amt4, DeferredComp,
    State1Wages, State1Tax, Local1Wages, Local1Tax, State2Wages, State2Tax, Local2Wages,
    Local2Tax, PairCount
  };
  fvdb::Currency P[PairCount];
  fvdb::Currency C[PairCount];
};
// The column stem of a pair ("Wages" -> PWages/CWages); empty for DeferredComp.
QString W3cPairColumn(int pair);
// Amount when the trimmed code is a deferred-compensation code (D, E, F, G, H, S, Y, AA, BB,
// EE, compared exactly), else 0.
fvdb::Currency DeferredCompensationAmount(const QString& code, fvdb::Currency amount);

class TfvW2C : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvW2C(QWidget* parent = nullptr);
  ~TfvW2C() override;

  static void Register();

  // --- the two containers of boxes -------------------------------------------------------------
  enum class TContainer { Federal, State };
  TContainer Container = TContainer::Federal;
  void ShowContainer(TContainer container);
  void bContainerSwapClick();
  QPushButton* bContainerSwap = nullptr;

  // --- the window's own rules ----------------------------------------------------------------
  void FormShow() override;
  bool RefreshPayerHeader() override;
  void chForeignClick() override;
  void BindToolbarActions() override;
  void FillStateIDLists();
  // Box 15: a state entered fills the employer's state id of that side from the client's ids
  // when it is blank; a state cleared clears it (stateField "PState1" with "PState1ID" ...).
  void FillStateID(const QString& stateField, const QString& idField);
  int CarryYear = 0;
  void W2CLoadRecipientAddress();
  void W2CAfterInsert();
  void W2CBeforePost();
  void W2CAfterPost();
  void W2CCalcFields();
  // Where New, Save, Cancel and Kill This File leave the cursor: the first name when the table
  // holds returns, else the year.
  void W2CRecordFocus();

  // --- the W-2 fetch (W2CFetch.cpp) ---------------------------------------------------------
  // The client's W-2 table ("T0W2" + client id), opened only while it is read.
  QString FetchTableName() const;
  // A double-click on a name or address edit while inserting: the W-2 search; nothing
  // otherwise.
  void OpenFetchDialog();

  // --- the W-3c totals (W2CTotals.cpp) -------------------------------------------------------
  int W3cFormCount = 0;
  int W3cFirstYear = 0;
  bool W3cPass = false;  // set by the W-3c printing before its quiet run
  TW3cTotals W3cTotals;
  qint64 W3cTinHash = 0;
  // The totals run: File > Totals (F9, the Totals button) shows the sums in a totals return
  // that is never stored; a W-3c pass (W3cPass set first) only keeps them.
  void W3cTotalsRun();
  // The W-3c options dialog made with the window.
  TfmW3COptions* W3COptions = nullptr;
  // The states of the client's non-void returns, for the W-3c options' reporting-state list.
  QStringList LoadReportingStates() const;

  // --- commands filled by the printing and e-file modules -------------------------------------
  // Each is what its File-menu item runs (and its key and toolbar button). Until a module
  // fills it, the item says the command is not available in this version.
  void W2cEFileRun();             // "Electronic Reporting..." (Ctrl+E, the E-file button)
  void W2cPrintForms();           // "Print Forms..." (Ctrl+F, the Print Forms button)
  void W2cPrintSelectedRecord();  // "Print Forms for Selected Record..." (Ctrl+Alt+F)
  void W2cControlReport();        // "Control Report" (Ctrl+P, the Control Report button)
  void W2cRegisterListing();      // "Register Listing" (Ctrl+R)
  void W2cStateWageReport();      // "State && Local Wage Report" (Ctrl+S)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString ClientValue(const char* column) const;
  void NotAvailable(const QString& command);
  QString employeeCaption_, previousNameCaption_;
};

extern QPointer<TfvW2C> fvW2C;
