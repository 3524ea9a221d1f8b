// The "W2REPORT (EFW2) Import Options" dialog.
#include "forms/w2/W2REPORTOpt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmW2REPORT* fmW2REPORT = nullptr;

TfmW2REPORT::TfmW2REPORT(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmW2REPORT"));
  setWindowTitle(QStringLiteral("W2REPORT (EFW2) Import Options"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmW2REPORT::~TfmW2REPORT() {
  if (fmW2REPORT == this) fmW2REPORT = nullptr;
}
