// TfmXMLOptionsDlg: the "XML Output Options " dialog of the health-coverage e-file run: the
// filer, its taxpayer id, tax year and ACA contact, the destination folder (kept in the setting
// AIRTAXDIR of "Efile\FV2015", the AIR work folder by default), the jurat signer's PIN and title
// and the box "&Sign/Date this Transmittal". One instance is created at start-up (owner: the
// application), kept in fmXMLOptionsDlg and shown modally by the runs; closing it only hides it.
//
// The signer's PIN is a secret: it is never stored in the client row. It is kept in the user's
// private credential file beside the settings (one per client and form family); a PIN found in
// the client row (older data) is taken as it stands and moved out of the row at the next save.
//
// What it must never do: keep a folder that does not exist as the destination, or show the PIN.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfmXMLOptionsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfmXMLOptionsDlg(QWidget* parent = nullptr);
  ~TfmXMLOptionsDlg() override;  // empties fmXMLOptionsDlg

  // Form name "1095-B" or "1095-C" and the number of returns; reads the client row, the folder
  // and the signer of that family.
  void Prepare(const QString& formName, int returns);
  QString GetDestination() const;
  void SetDestination(const QString& folder);
  void LoadDestination();
  void SaveDestination(const QString& folder);
  // The signer's clear PIN and title as entered.
  QString JuratPIN() const;
  QString JuratTitle() const;
  bool SignRequested() const;
  // The folder button: a folder chosen in the folder dialog becomes the destination.
  void btFolderClick();
  void btExploreClick();
  // The state button: Edit puts the signer into edit; Save stores it.
  void btStateClick();
  bool SignerEditing() const { return signerEditing_; }
  void btHelpClick();

  // The stored PIN of a client and family ("B" or "C"), in the clear: the client row's (a PIN
  // found there in the clear taken as it stands), else one an earlier release kept in the
  // user's credential file.
  static QString StoredJuratPIN(const QString& clientId, const QString& family);

  QLabel* lbName = nullptr;
  QLabel* lbTIN = nullptr;
  QLabel* pnTaxYear = nullptr;
  QLabel* lbContact = nullptr;
  QLabel* lbTelephone = nullptr;
  QLabel* pnClient = nullptr;
  QLabel* pnForm = nullptr;
  QLabel* pnReturns = nullptr;
  QLineEdit* edFolder = nullptr;
  QToolButton* btFolder = nullptr;
  QToolButton* btExplore = nullptr;  // the destination folder in the file manager
  QPushButton* btState = nullptr;    // "Edit" while the client row is browsed, "Save" in edit
  QPushButton* btHelp = nullptr;
  QLineEdit* edPIN = nullptr;
  QLineEdit* edTitle = nullptr;
  QCheckBox* chSign = nullptr;
  QDialogButtonBox* Buttons = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void StoreSigner();
  void ShowState();
  QString family_;  // "B" or "C"
  bool signerEditing_ = false;
};

// The jurat PIN as the client row keeps it: never in the clear, each digit a letter from A to J
// (the column's ten places hold a PIN of ten digits). Recover takes a value of digits, found in
// the clear, as it stands; anything else gives no PIN.
QString ProtectJuratPin(const QString& pin);
QString RecoverJuratPin(const QString& stored);

extern TfmXMLOptionsDlg* fmXMLOptionsDlg;
