// Tfv1095C: the Form 1095-C window (Employer-Provided Health Insurance Offer and Coverage). It
// is the form-window mechanism read from the 1095-C description: the table "T5CM" + client id
// with its covered individuals in "T5CD" + client id (the description's detail table), the
// employee's boxes, the 39 monthly boxes of lines 14 to 16, the plan start month and the
// self-insured box, the save checks (12-month conflicts, the offer code a share needs), and the
// window's own commands: copying the last employee's offer and coverage, the self-insured
// adjustment and the client pages of the ALE group and the designated government entity.
//
// What it must never do: keep a rule of its own that the description can express.
#pragma once

#include <QPointer>
#include <array>

#include "forms/aca/ACAShared.h"
#include "forms/aca/ACAWindow.h"

class QToolButton;
class Tfm1094COptions;

const fvform::TFormDescription& Form1095CDescription();

class Tfv1095C : public aca::TAcaWindow {
  Q_OBJECT

 public:
  explicit Tfv1095C(QWidget* parent = nullptr);
  ~Tfv1095C() override;

  // The last offer and coverage: the 13 codes, shares and safe-harbor codes and the self-insured
  // flag of the return last loaded (at opening the return entered last, then each return saved);
  // emptied when the table has no return.
  void SaveLastOfferAndCoverage();
  // Writes them into the current return (edit or insert only; nothing while there is no last
  // return to copy).
  void RepeatLastOfferAndCoverage();
  // An import that erased the returns: the last offer, coverage and self-insured flag are gone
  // with them.
  void RecordsErased() override;
  // "Copy last employee's Offer and Coverage information": asks first while editing.
  void sbRepeatLastEmployeeClick();
  // The 1094-C options dialog over the returns counted for the transmittal (the 1094
  // indicator, or the e-file indicator for the e-file run); true when closed with OK.
  // The count is the window's own (TTaxChild::TransmittalCount).
  bool ShowTransmittalOptions(bool byEFileIndicator);
  // Tools > "Adjust Self-Insured Indicators...".
  void muMainToolsAdjustSelfInsuredClick();
  QToolButton* sbRepeatLastEmployee = nullptr;

  static void Register();

 private:
  std::array<QString, aca::kMonthSlots> lastOffer_, lastHarbor_;
  std::array<fvdb::Currency, aca::kMonthSlots> lastShare_{};
  bool lastSelfInsured_ = false;
  bool haveLast_ = false;
  // The copy button follows the state, the returns and whether there is a last return.
  void EnableRepeatLastEmployee();
  void ForgetLastOfferAndCoverage();
  Tfm1094COptions* options_ = nullptr;  // made on first use, owned by the window
};

extern QPointer<Tfv1095C> fv1095C;
