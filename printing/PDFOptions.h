// TfmPDFOptions: the "PDF Output Options" dialog, the options of the next per-recipient PDF run
// of the form printing code: how files are named, whether a recipient's returns share a file,
// whether the whole run is one file, and the open password of encrypted output. One instance is
// created at start-up (owner: the application), kept in fmPDFOptions and shown modally when it
// is needed; closing it only hides it. The password lives in the entry only (emptied by the next
// Prepare), never in a setting.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class TfmPDFOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TfmPDFOptions(QWidget* parent = nullptr);
  ~TfmPDFOptions() override;  // empties fmPDFOptions

  // Resets the dialog for a form: no naming chosen, "combine" checked, OK disabled, the naming
  // buttons enabled by form.
  void Prepare(const QString& formName);
  // "TIN" ("SSN" for W-2C), "Account", "Control", "RGuid" (encrypted), "Kiosk", "Customer";
  // empty when none is chosen.
  QString NamingField() const;
  bool Encrypted() const;
  // Files named by TIN carry the whole number ("full number" checked); else its last four
  // digits.
  bool FullTinNames() const;
  QString Password() const;  // the open password; empty unless encrypted

  QGroupBox* gbNaming = nullptr;
  QRadioButton *rbTIN = nullptr, *rbAccount = nullptr, *rbControl = nullptr, *rbEncrypted = nullptr,
               *rbKIOSK = nullptr, *rbCustomer = nullptr;
  QCheckBox *chCombine = nullptr, *chSingleFile = nullptr, *chFullTIN = nullptr;
  QLineEdit* edPassword = nullptr;
  QDialogButtonBox* Buttons = nullptr;

 protected:
  // Shown: brought to the front, the focus on the TIN button, a beep.
  void showEvent(QShowEvent* event) override;

 private:
  void NamingClicked();
  void SingleFileClicked();
  void UpdateOk();
  QString formName_;
  QString baseCaption_;
};

extern TfmPDFOptions* fmPDFOptions;
