// The "XML Output Options" dialog.
#include "forms/aca/XMLOptions.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmXMLOptionsDlg* fmXMLOptionsDlg = nullptr;

TfmXMLOptionsDlg::TfmXMLOptionsDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmXMLOptionsDlg"));
  setWindowTitle(QStringLiteral("XML Output Options "));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmXMLOptionsDlg::~TfmXMLOptionsDlg() {
  if (fmXMLOptionsDlg == this) fmXMLOptionsDlg = nullptr;
}
