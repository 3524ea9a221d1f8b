// The "1099-LTC Addressee Option" dialog.
#include "printing/LTCOption.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmLTCOption* fmLTCOption = nullptr;

TfmLTCOption::TfmLTCOption(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmLTCOption"));
  setWindowTitle(QStringLiteral("1099-LTC Addressee Option"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmLTCOption::~TfmLTCOption() {
  if (fmLTCOption == this) fmLTCOption = nullptr;
}
