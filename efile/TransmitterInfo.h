// TfmTransmitterInformation ("Transmitter / Submitter Information"): the window over the single
// row of the Transmitter table - the IRS transmitter with its correspondence company and contact
// (the T record of the FIRE files), the SSA submitter of the wage files, and the logins the
// integrated browser fills in on the IRS FIRE and SSA BSO sites. It prints Form 4419 from the
// printer button next to the TCC (Form4419Options.h) and rolls the row forward from last year's
// database.
//
// What it must never do: keep a site password or PIN in the database or the settings. Those five
// values (TPSWD, TPIN, TTPSWD, TTPIN, SPSWD) live in the per-user credential file
// (CredentialStore.h); their columns are kept blank, and a value found in them (a row rolled
// forward or restored from elsewhere) is moved into the credential file. The fill-in password is
// kept only as its salted digest in FPSWD.
#pragma once

#include <QDialog>
#include <QMap>
#include <QString>
#include <functional>

#include "efile/CredentialStore.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace fvui {
class DataSource;
class DbCheckBox;
class DbEdit;
class DbRadioGroup;
}  // namespace fvui

// The columns of the transmitter row that hold site credentials (never stored there).
const QStringList& TransmitterSecretFields();

// Moves every credential found in the current transmitter row into the store and blanks its
// column, and keeps a fill-in password found in the clear as its digest (the row is posted when
// anything moved); true when anything moved.
bool MoveTransmitterSecretsOut(TCredentialStore& store);

class TfmTransmitterInformation : public QDialog {
  Q_OBJECT

 public:
  // credentialFolder: where the credential file lives (empty: the user's config folder).
  explicit TfmTransmitterInformation(QWidget* parent = nullptr,
                                     const QString& credentialFolder = QString());
  ~TfmTransmitterInformation() override;

  void SetStartAtTCC(bool on) { startAtTCC_ = on; }
  void SetStartAtCompany(bool on) { startAtCompany_ = on; }
  void SetStartAtSubmitter(bool on) { startAtSubmitter_ = on; }
  void SetStartAtSubmitterContact(bool on) { startAtSubmitterContact_ = on; }

  // OK: posts the row and the credentials, stores the browser choice, closes.
  void bOKClick();
  // "&Apply": the same without closing.
  void bApplyClick();
  // "&Roll Forward": last year's row into this one.
  void bRollForwardClick();
  // "Co&py name and address above".
  void bCopyAddressClick();
  // "Submit Password" of the fill-in security group.
  void bSubmitPasswordClick();
  // The printer button next to the TCC: Form 4419.
  void bPrint4419Click();
  // "IRS TEST": the FIRE edits show the test-site login when on.
  void SetIrsTest(bool on);

  // Whether closing may go on now (asks when there are unsaved changes; Yes cancels them).
  bool CanClose();
  // Roll Forward is offered only while every text column longer than one character is blank.
  bool RollForwardAllowed() const;
  // Anything typed and not yet posted or stored.
  bool HasChanges() const;

  QTabWidget* pcPages = nullptr;
  // Transmitter (IRS)
  fvui::DbEdit *edTIN = nullptr, *edTCC = nullptr;
  fvui::DbCheckBox* cbForeign = nullptr;
  fvui::DbEdit *edName1 = nullptr, *edName2 = nullptr, *edAddress = nullptr, *edCity = nullptr,
               *edState = nullptr, *edZip = nullptr;
  QGroupBox* gbCompany = nullptr;
  fvui::DbEdit *edCompanyName1 = nullptr, *edCompanyName2 = nullptr, *edCompanyAddress = nullptr,
               *edCompanyCity = nullptr, *edCompanyState = nullptr, *edCompanyZip = nullptr;
  QPushButton* bCopyAddress = nullptr;
  fvui::DbEdit *edContactName = nullptr, *edContactTelephone = nullptr, *edContactEmail = nullptr;
  QToolButton* bPrint4419 = nullptr;
  QLabel *lbTccHint1 = nullptr, *lbTccHint2 = nullptr, *lbTccHint3 = nullptr;
  // Submitter (SSA)
  fvui::DbEdit *edEIN = nullptr, *edPIN = nullptr;
  fvui::DbEdit *edSubmitterName = nullptr, *edSubmitterDeliveryAddress = nullptr,
               *edSubmitterLocationAddress = nullptr, *edSubmitterCity = nullptr,
               *edSubmitterState = nullptr, *edSubmitterZip = nullptr;
  fvui::DbEdit *edSubmitterContact = nullptr, *edSubmitterTelephone = nullptr,
               *edSubmitterFax = nullptr, *edSubmitterEmail = nullptr;
  fvui::DbRadioGroup *rgPreparerCode = nullptr, *rgPreferredMethod = nullptr;
  QLabel *lbFilingInstructions = nullptr, *lbApply = nullptr;
  // Integrated Browser
  QGroupBox* gbFire = nullptr;
  fvui::DbEdit* edFireUserId = nullptr;
  QLineEdit *edFirePassword = nullptr, *edFirePin = nullptr;
  QCheckBox* cbIrsTest = nullptr;
  QLabel* lbIrsTestNotice = nullptr;
  QLabel* lbCaseSensitive = nullptr;
  QLabel* lbBsoUserId = nullptr;
  QLineEdit* edBsoPassword = nullptr;
  QRadioButton *rbIntegrated = nullptr, *rbDefaultBrowser = nullptr;
  QGroupBox* gbFillIn = nullptr;
  QLineEdit *edCurrentPassword = nullptr, *edNewPassword = nullptr, *edVerifyPassword = nullptr;
  QPushButton* bSubmitPassword = nullptr;
  // Buttons
  QPushButton *bOK = nullptr, *bCancel = nullptr, *bApply = nullptr, *bPrior = nullptr,
              *bNext = nullptr, *bRollForward = nullptr, *bHelp = nullptr;
  QLabel* lbTableState = nullptr;

  // Form 4419: runs the options dialog (tests replace it to see what it is given).
  std::function<void(bool revision)> Run4419;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void BuildTransmitterPage(QWidget* page);
  void BuildSubmitterPage(QWidget* page);
  void BuildBrowserPage(QWidget* page);
  fvui::DbEdit* Edit(const QString& field, bool capitalise = false, bool upper = false);
  void ApplyChanges();
  void StoreSecrets();
  void LoadSecrets();
  void UpdateButtons();
  void UpdateBrowserChoice();
  void UpdateSubmitTabStop();
  void HelpClick();
  void OpenSetting(const QString& name, const QString& fallback);
  bool StoredBrowserChoice() const;
  QString FireField(const QString& production) const;

  fvui::DataSource* source_ = nullptr;
  std::function<void(fvui::DataSource&)> previousStateHandler_;
  TCredentialStore credentials_;
  // The site logins as typed (field name -> text), and which were changed since loaded.
  QMap<QString, QString> secrets_;
  QMap<QString, bool> secretsChanged_;
  bool loadingSecrets_ = false;
  bool irsTest_ = false;
  bool startAtTCC_ = false, startAtCompany_ = false, startAtSubmitter_ = false,
       startAtSubmitterContact_ = false;
  bool closingAllowed_ = false;
};

// The runner the main window calls for "Transmitter / Submitter Information...".
void RunTransmitterWindow(bool atTCC, bool atCompany, bool atSubmitter, bool atSubmitterContact);
