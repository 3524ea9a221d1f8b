// Unit WebMail: TfmWebMail ("Web Mail Interface"), the window that turns a support request or an
// order for one of the maker's outsourcing services (e-file, Bulk TIN matching, print and mail)
// into a web address on the maker's service site. The main window then opens that address in
// the system's default browser (its timer takes the pending address), where the site takes the
// request. One page per kind of request; only the chosen page is shown.
//
// Remembered values (settings key): section "WebMailDefault" values "EMail", "Name", "Phone",
// "Fax"; the order numbers under "WebMailDefault\EfileOrder", "\BulkTinOrder", "\PMailOrder",
// value "FV2015". The service hosts are settings too: section "Web", values "WebMailHost" (the
// primary server) and "WebMailAltHost" (the alternate SSL server); both are reached over https,
// since every request carries a name, an e-mail address or a telephone number; a host written
// with its own scheme keeps it.
//
// What it must never do: hand over a request with a required field empty or an invalid e-mail
// address, or put a value into the address without percent-encoding it.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QGroupBox;
struct TWebMailRequest;

class TfmWebMail : public QDialog {
  Q_OBJECT

 public:
  explicit TfmWebMail(QWidget* parent = nullptr);
  ~TfmWebMail() override;

  // Page setters: each shows only its page and makes it the one in use.
  void SetTechSupport(bool on);
  void SetEFileService(bool on);
  void SetBulkTinService(bool on);
  void SetPrintMailService(bool on);
  // The e-file page's service kind ("I", "W2", "W2C").
  void SetIrsFire(bool on);
  void SetSsaW2(bool on);
  void SetSsaW2c(bool on);
  // The transmittal of each service page.
  void SetEFileTransmittal(const QString& path);
  void SetBulkTinTransmittal(const QString& path);
  void SetPMailTransmittal(const QString& path);

  // Reads the remembered values and fills the page in use (run when shown).
  void FormShow();
  // "&Submit": checks the page, builds the address, hands it to the main window, remembers
  // the values and closes. Stops with a message (the window stays) on a missing or bad field.
  void bSubmitClick();

  // The address the last Submit handed over (empty before).
  QString SubmittedAddress() const { return submitted_; }
  QString PrimaryHost, AlternateHost;

  QGroupBox* pnTechSupport = nullptr;
  QGroupBox* pnEFile = nullptr;
  QGroupBox* pnBulkTin = nullptr;
  QGroupBox* pnPrintMail = nullptr;
  QLineEdit* edTSName = nullptr;
  QLineEdit* edTSEmail = nullptr;
  QLineEdit* edTSPhone = nullptr;
  QLineEdit* edEFOrderNo = nullptr;
  QLineEdit* edEFEmail = nullptr;
  QLabel* lbEFTransmittal = nullptr;
  QLabel* lbEFService = nullptr;
  QLineEdit* edBTOrderNo = nullptr;
  QLineEdit* edBTEmail = nullptr;
  QLabel* lbBTTransmittal = nullptr;
  QLabel* lbBTService = nullptr;
  QLineEdit* edPMOrderNo = nullptr;
  QLineEdit* edPMEmail = nullptr;
  QLineEdit* edPMFax = nullptr;
  QLabel* lbPMTransmittal = nullptr;
  QRadioButton* rbPrimary = nullptr;
  QRadioButton* rbAlternate = nullptr;
  QPushButton* bSubmit = nullptr;
  QPushButton* bCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Page { TechSupport, EFile, BulkTin, PrintMail };
  void ShowPage(Page page);
  void SetTransmittal(QLabel* label, const QString& path, QString* target);
  void ReadRemembered();
  void WriteRemembered() const;

  Page page_ = Page::TechSupport;
  QString kind_ = QStringLiteral("I");  // the e-file page's service kind
  QString efileTransmittal_, bulkTinTransmittal_, pmailTransmittal_;
  // The seven remembered values.
  QString email_, name_, phone_, fax_, efileOrder_, bulkTinOrder_, pmailOrder_;
  QString submitted_;
};

extern TfmWebMail* fmWebMail;  // the window while it is shown

// The request of a main-window command shown in the window, modally (the runner the
// assembled program registers with the service requests).
void RunWebMailRequest(const TWebMailRequest& request);
