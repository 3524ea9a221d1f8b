// The "Receipt ID" dialog.
#include "forms/aca/ReceiptID.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmReceiptID* fmReceiptID = nullptr;

TfmReceiptID::TfmReceiptID(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmReceiptID"));
  setWindowTitle(QStringLiteral("Receipt ID"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmReceiptID::~TfmReceiptID() {
  if (fmReceiptID == this) fmReceiptID = nullptr;
}
