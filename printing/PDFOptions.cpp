// The "PDF Output Options" dialog.
#include "printing/PDFOptions.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmPDFOptions* fmPDFOptions = nullptr;

TfmPDFOptions::TfmPDFOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmPDFOptions"));
  setWindowTitle(QStringLiteral("PDF Output Options"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmPDFOptions::~TfmPDFOptions() {
  if (fmPDFOptions == this) fmPDFOptions = nullptr;
}
