// TfvLTC: the Form 1099-LTC window (long-term care and accelerated death benefits). It is the
// form-window mechanism (TFormWindow) read from the 1099-LTC description: the table "T00T" +
// client id, its boxes in tab order (the policyholder, the insured person with an address of
// his own, the type of payment, the status of illness and the date certified), new-return
// defaults, save checks, totals and verify rules. The window exists at most once; the Forms
// menu opens it for the active client through the registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-LTC description (shared by the window and by the services that print, file, import
// and export the form).
const fvform::TFormDescription& LTCDescription();

// The insured's address laid out for printing: six lines top to bottom (name 1, name 2,
// street, second street line, city line or foreign line), compacted upward.
struct TInsuredAddressRecord {
  QString Lines[6];
};
// The layout the print bodies read after TfvLTC::BuildInsuredAddress.
extern TInsuredAddressRecord InsuredAddress;

// The insured's address of the current return (see TInsuredAddressRecord).
TInsuredAddressRecord LTCInsuredAddress(const fvdb::Dataset& t);
// The insured's TIN formatted as an SSN (masked while print-and-mail truncates TINs).
QString LTCInsuredSSN(const fvdb::Dataset& t);
// "1" when `first` is set, "2" when `second` is (the later one wins), else empty: the type of
// payment (PerDiem, Reimbursed) and the type of illness (Chronic, Terminal).
QString LTCCode(const fvdb::Dataset& t, const QString& first, const QString& second);

class TfvLTC : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvLTC(QWidget* parent = nullptr);
  ~TfvLTC() override;

  // Registers the form module of FormCatalog row 14: the window, its print layout and file
  // tables (found by app/ through forms/CMakeLists.txt; see forms/FormModuleHowTo.h).
  static void Register();

  // Fills InsuredAddress from the current return (the print bodies call it).
  void BuildInsuredAddress();
  bool RefreshPayerHeader() override;
  // The policyholder's City box as on every form, and with it the insured's city box: the
  // foreign line, no state or ZIP boxes.
  void chForeignClick() override;
  // F6 in the insured's city: flips the foreign address.
  void edInsCityKeyDown();

  // The designed width of the insured's city edit and box, and the edit's left position.
  int InsCityEditWidth = 0, InsCityPanelWidth = 0, InsCityEditLeft = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvLTC> fvLTC;
