// TfvW2: the Form W-2 window. The form-window mechanism (TFormWindow) read from the W-2
// description, with the rules that are the W-2's own: the employee's name in parts, the
// defaults of a new W-2 (state 1 from the client, local types "D", the W-3 indicator), its save
// checks (duplicate box 12 codes, the name and street unless the client pays third-party sick
// pay, the duplicate SSN), its calculated fields (SSN placeholder, full name, PDF file-name
// stems, New Jersey's FLI plan pseudo-state "99"), the kind of payer in box b, the field
// handlers of boxes 1, 12, 14 and the state lines, FICA for one return or all, control numbers
// and the W-3 figures of a Totals run.
//
// What it must never do: compute FICA unasked (typing, posting and importing leave boxes 3 to
// 6 alone), or save a return that failed a check.
#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "platform/db/Values.h"
#include "taxchild/FormWindow.h"

class QPushButton;
class QToolButton;

// The W-2 description (shared by the window and the services that print, import and export).
const fvform::TFormDescription& W2Description();

// The W-3 figures of one Totals run over the returns.
struct TW3Totals {
  int TalliedCount = 0;
  fvdb::Currency TotalWages, TotalFederal, TotalSSWages, TotalSSTax, TotalMDWages, TotalMDTax,
      TotalSSTips, TotalAllTips, TotalDepCare, TotalNonqualPlans, TotalDeferredComp,
      TotalStateWages, TotalStateTax, TotalLocalWages, TotalLocalTax;
  fvdb::Currency Box12Lines[4];  // by line position, whatever the codes
  fvdb::Currency Box14Lines[3];  // lines A to C read as amounts
  fvdb::Currency Nonqual, NonqualNot457, State1Wages, State1Tax, Local1Wages, Local1Tax,
      State2Wages, State2Tax, Local2Wages, Local2Tax;
  qint64 TinHash = 0;
  QStringList StateList;
  QString W3State, W3StateId;
  QString W3Box13Text;  // emptied by every run
};

// The kind-of-payer text of the client's employment code ("R" -> "( 941 )"; empty for others).
QString W2KindOfPayerText(const QString& employerType);
// The control number drawn for a return without one: the last name's first letter and nine
// digits.
QString W2ControlNumber(const QString& lastName, quint32 number);
// A box 14 line read as an amount ("SDI 123.45" -> 123.45, "(10.00)" -> 10.00); nullopt when
// the line holds no number.
std::optional<fvdb::Currency> W2Box14Amount(const QString& line);

// What a new W-2 takes from its client: box 13's third-party sick pay and state 1 (the client's
// own state when the client is taxable there).
struct TW2InsertDefaults {
  bool ThirdPartySickPay = false;
  QString State1;
};

class TfvW2 : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvW2(QWidget* parent = nullptr);
  ~TfvW2() override;

  static void Register();

  QPushButton* bUpdateFICA = nullptr;
  // Box 11's two kinds share one place: the button of each shows the other.
  QToolButton* sbNonqual = nullptr;
  QToolButton* sbNonqualNot457 = nullptr;
  void sbNonqualClick();        // "Not Sec 457" in front, with the focus
  void sbNonqualNot457Click();  // "Sec 457" in front, with the focus
  // The state ID entry of the FLI private plan of the return shown ("99"), empty otherwise.
  QString FLIPlanNumber;
  bool BlankLocalTypes = false;
  void SetBlankLocalTypes(bool b) { BlankLocalTypes = b; }

  bool RefreshPayerHeader() override;
  void chForeignClick() override;

  // FICA (the current return, and every non-void return in one transaction).
  void bUpdateFICAClick();
  void muMainToolsComputeFICAClick();
  // The client computes FICA and is not a railroad or MQGE employer (the active client's row:
  // asked while the window is still being made, too).
  static bool FicaAllowed();
  // Boxes 3 and 5, then the two taxes, of the return in edit or insert state.
  void ComputeFICAWages();
  void ComputeSocialSecurityTax();
  void ComputeMedicareTax();

  // Control numbers for the non-void returns without one.
  void muMainToolsAssignControlNumbersClick();

  // The W-3 figures: every non-void return, or (w3Only) only those with the W-3 indicator.
  TW3Totals W3Totals(bool w3Only);
  // The W-3 figures of the last Totals run (File > Totals: every non-void return).
  TW3Totals W3;
  // The quiet Totals run of the W-3: only the returns with the W-3 indicator; its figures.
  TW3Totals RunW3Totals();

  // The amount of the last box 12 entry holding exactly this code (0 when none).
  fvdb::Currency Box12Amount(const QString& code) const;
  // The client has at least one state ID entry.
  bool HasStateIds() const;

  // The W-2 dataset events (they take the place of the common ones).
  TW2InsertDefaults ClientInsertDefaults() const;
  // Set by a run that inserts many returns: the client's defaults asked once for all of them.
  const TW2InsertDefaults* ImportDefaults = nullptr;
  void W2AfterInsert();
  void W2BeforePost();
  void W2AfterPost();
  void W2CalcFields();
  void W2LoadRecipientAddress();

  // Field handlers.
  void edWagesChange();
  void coStateExit();
  void coStateLineExit(int line);
  void co12Exit(int line);
  void ed12Exit(int line);
  // Entering the locality of a line whose state is Indiana: the county-code notice.
  void edLocalEnter(int line);
  // The mouse over a line's state box: that line's "ST" box hints the employer's state ID
  // ("State ID: " and the ID on the status line; nothing when the line has none).
  void coStateLineMouseMove(int line);
  // The mouse over a foreign-address control: while a foreign return is browsed, its city,
  // province and postal code line over its country's name; otherwise the hint of its box.
  void ShowForeignAddressHint(QWidget* control);
  // The mouse over box b: its hint only while the employer's id label is not blank.
  void ShowPayerTinHint();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowNonqualBox(bool not457);
  static QString ClientValue(const char* column);
  static bool ClientBool(const char* column);
  void WarnTipsOverBase(int counter);
  bool yellowWages_ = false;
};

extern QPointer<TfvW2> fvW2;
