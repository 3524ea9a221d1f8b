// The "PDF Output Options" dialog.
#include "printing/PDFOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Prompter.h"
#include "printing/PrintHelp.h"

// Collects the choices for one PDF run in a dialog that can be reset for each form. The
// constructor creates the widgets and ends in Prepare, which puts back the defaults and then
// enables the naming buttons the form allows. User clicks go to NamingClicked or
// SingleFileClicked, which adjust the dependent widgets; both, like a password edit, end in
// UpdateOk, where the state of OK is worked out. Prepare has to run before the dialog is shown for
// another form, and the getters read the widgets directly.
TfmPDFOptions* fmPDFOptions = nullptr;

TfmPDFOptions::TfmPDFOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmPDFOptions"));
  setProperty("HelpContext", fvprint::kHelpPdfOptions);  // F1 anywhere in the dialog
  baseCaption_ = QStringLiteral("PDF Output Options");
  setWindowTitle(baseCaption_);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* layout = new QVBoxLayout(this);
  gbNaming = new QGroupBox(QStringLiteral(" Select a File Naming Convention "), this);
  auto* g = new QVBoxLayout(gbNaming);
  // The clicked signal comes from the user only, not from setChecked, so Prepare can change the
  // buttons without running NamingClicked.
  auto radio = [&](const QString& caption) {
    auto* rb = new QRadioButton(caption, gbNaming);
    g->addWidget(rb);
    connect(rb, &QRadioButton::clicked, this, [this] { NamingClicked(); });
    return rb;
  };
  rbTIN = radio(QStringLiteral("Taxpayer identification number"));
  rbAccount = radio(QStringLiteral("Recipient's Account number"));
  rbControl = radio(QStringLiteral("Recipient's Control number"));
  rbEncrypted = radio(QStringLiteral("Encrypted PDF"));
  rbKIOSK = radio(QStringLiteral("PDFS for KIOSK"));
  rbCustomer = radio(QStringLiteral("Customer naming convention"));
  // A TIN in a file name can be read by anyone who may list the folder: by default only its
  // last four digits name the file.
  chFullTIN = new QCheckBox(QStringLiteral("Use the &full number in file names"), gbNaming);
  chFullTIN->setObjectName(QStringLiteral("chFullTIN"));
  chFullTIN->setToolTip(QStringLiteral(
      "Full number|Name each file with the whole taxpayer identification number instead of "
      "its last four digits. Anyone who can list the folder can read the file names."));
  // Index 1 puts the box right below rbTIN, the first widget of the group; a button added above
  // rbTIN would need this index raised.
  g->insertWidget(1, chFullTIN);
  edPassword = new QLineEdit(gbNaming);
  edPassword->setEchoMode(QLineEdit::Password);
  edPassword->setPlaceholderText(QStringLiteral("Open password"));
  g->addWidget(edPassword);
  connect(edPassword, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
  layout->addWidget(gbNaming);
  chCombine =
      new QCheckBox(QStringLiteral("Write all of a recipient's returns to a single PDF"), this);
  chSingleFile = new QCheckBox(QStringLiteral("Write the entire file to a single PDF"), this);
  connect(chSingleFile, &QCheckBox::clicked, this, [this] { SingleFileClicked(); });
  layout->addWidget(chCombine);
  layout->addWidget(chSingleFile);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QPushButton* help = Buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("bHelp"));
  connect(help, &QPushButton::clicked, this,
          [] { fvprint::ShowPrintHelp(fvprint::kHelpPdfOptions); });
  layout->addWidget(Buttons);
  // Comes last because Prepare touches the widgets made above, and UpdateOk goes through the
  // Buttons pointer.
  Prepare(QString());
}

TfmPDFOptions::~TfmPDFOptions() {
  // Another instance may be the registered one; only the registered dialog empties the pointer.
  if (fmPDFOptions == this) fmPDFOptions = nullptr;
}

void TfmPDFOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  activateWindow();
  rbTIN->setFocus(Qt::OtherFocusReason);
  fvui::prompter().beep();
}

void TfmPDFOptions::Prepare(const QString& formName) {
  formName_ = formName;
  setWindowTitle(formName.isEmpty() ? baseCaption_ : formName + " - " + baseCaption_);
  chCombine->setChecked(true);
  chCombine->setEnabled(true);
  chSingleFile->setChecked(false);
  gbNaming->setEnabled(true);
  for (QRadioButton* rb : {rbTIN, rbAccount, rbControl, rbEncrypted, rbKIOSK, rbCustomer}) {
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
    // while the mark is cleared.
    rb->setAutoExclusive(false);
    rb->setChecked(false);
    rb->setAutoExclusive(true);
  }
  rbTIN->setEnabled(true);
  rbAccount->setEnabled(true);
  rbEncrypted->setEnabled(true);
  // These three stay off unless a form below turns them on: W-2 ends with TIN, Control, Encrypted,
  // KIOSK and Customer, while W-2G keeps TIN and Encrypted alone.
  rbControl->setEnabled(false);
  rbKIOSK->setEnabled(false);
  rbCustomer->setEnabled(false);
  if (formName == "1098-C" || formName == "W-2G" || formName == "W-2C")
    rbAccount->setEnabled(false);
  if (formName == "1095-B") {
    rbAccount->setEnabled(false);
    rbControl->setEnabled(true);
  }
  if (formName == "W-2" || formName == "1095-C") {
    rbAccount->setEnabled(false);
    rbControl->setEnabled(true);
    rbKIOSK->setEnabled(true);
    rbCustomer->setEnabled(true);
  }
  edPassword->clear();
  edPassword->setVisible(false);
  chFullTIN->setChecked(false);
  chFullTIN->setEnabled(false);
  UpdateOk();
}

// A button chosen before chSingleFile was checked stays checked, so its name is still returned for
// a single-file run.
QString TfmPDFOptions::NamingField() const {
  if (rbTIN->isChecked()) return formName_ == "W-2C" ? "SSN" : "TIN";
  if (rbAccount->isChecked()) return "Account";
  if (rbControl->isChecked()) return "Control";
  if (rbEncrypted->isChecked()) return "RGuid";
  if (rbKIOSK->isChecked()) return "Kiosk";
  if (rbCustomer->isChecked()) return "Customer";
  return QString();
}

bool TfmPDFOptions::FullTinNames() const { return rbTIN->isChecked() && chFullTIN->isChecked(); }

bool TfmPDFOptions::Encrypted() const { return rbEncrypted->isChecked(); }

// Switching from Encrypted to another naming hides the entry without emptying it, so the typed
// text must not be returned then.
QString TfmPDFOptions::Password() const { return Encrypted() ? edPassword->text() : QString(); }

// Encrypted output excludes both ways of merging files; a click on another naming checks chCombine
// again, even if the user had cleared it.
void TfmPDFOptions::NamingClicked() {
  const bool enc = rbEncrypted->isChecked();
  chCombine->setEnabled(!enc);
  chSingleFile->setEnabled(!enc);
  if (enc) {
    chCombine->setChecked(false);
    chSingleFile->setChecked(false);
  } else {
    chCombine->setChecked(true);
  }
  edPassword->setVisible(enc);
  chFullTIN->setEnabled(rbTIN->isChecked());
  if (!rbTIN->isChecked()) chFullTIN->setChecked(false);
  UpdateOk();
}

void TfmPDFOptions::SingleFileClicked() {
  if (chSingleFile->isChecked()) {
    gbNaming->setEnabled(false);
    chCombine->setEnabled(false);
    UpdateOk();
  } else {
    // A whole Prepare runs here, so a naming picked earlier is lost and OK goes off until a new
    // choice is made.
    Prepare(formName_);
  }
}

void TfmPDFOptions::UpdateOk() {
  bool ok = !NamingField().isEmpty() || chSingleFile->isChecked();
  // An empty password blocks Encrypted; the text is not trimmed, so a single space passes.
  if (rbEncrypted->isChecked() && edPassword->text().isEmpty()) ok = false;
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
}
