// The "W2REPORT (EFW2) Import Options" dialog. See W2REPORTOpt.h.
#include "forms/w2/W2REPORTOpt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the options dialog once in its constructor; after that the setters only replace the text
// of three labels. The caller fills them before each showing and reads the check box afterwards.
// Nothing here resets that box, so a kept instance opens with the last choice.
TfmW2REPORT* fmW2REPORT = nullptr;

TfmW2REPORT::TfmW2REPORT(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmW2REPORT"));
  setProperty("HelpContext", 2260);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("W2REPORT (EFW2) Import Options"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  // The three value labels start empty. They are created before the rows so that addRow can pair
  // each with its caption.
  lbFileName = new QLabel(this);
  lbPayerCount = new QLabel(this);
  lbPayeeCount = new QLabel(this);
  form->addRow(QStringLiteral("W2REPORT File Specification:"), lbFileName);
  form->addRow(QStringLiteral("Total \"RE\" Records:"), lbPayerCount);
  form->addRow(QStringLiteral("Total \"RW\" Records:"), lbPayeeCount);
  for (const char* line :
       {"General employee information (name, address, SSN, etc.) will be  ",
        "imported.  Wages and withholding will not be imported unless the",
        "\"Include wages and withholding\" indicator below is checked."})
    layout->addWidget(new QLabel(QLatin1String(line), this));
  chIncludePaymentInfo = new QCheckBox(QStringLiteral("Include wages and withholding "), this);
  chIncludePaymentInfo->setObjectName(QStringLiteral("chIncludePaymentInfo"));
  layout->addWidget(chIncludePaymentInfo);
  Buttons = new QDialogButtonBox(this);
  bBegin = Buttons->addButton(QStringLiteral("&Begin"), QDialogButtonBox::AcceptRole);
  Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  // Both buttons only end the dialog with a result code; the import itself is run by the caller
  // when that code is Accepted.
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmW2REPORT::~TfmW2REPORT() {
  // The global is emptied only when it points to this instance, so destroying a second dialog
  // would not lose the shared one.
  if (fmW2REPORT == this) fmW2REPORT = nullptr;
}

void TfmW2REPORT::SetFileName(const QString& fileName) { lbFileName->setText(fileName); }
void TfmW2REPORT::SetPayerCount(int count) { lbPayerCount->setText(QString::number(count)); }
void TfmW2REPORT::SetPayeeCount(int count) { lbPayeeCount->setText(QString::number(count)); }
