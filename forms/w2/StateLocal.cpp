// The "State/Local Reporting Filter" dialog.
#include "forms/w2/StateLocal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmStateLocalDialog* fmStateLocalDialog = nullptr;

TfmStateLocalDialog::TfmStateLocalDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmStateLocalDialog"));
  setWindowTitle(QStringLiteral("State/Local Reporting Filter"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmStateLocalDialog::~TfmStateLocalDialog() {
  if (fmStateLocalDialog == this) fmStateLocalDialog = nullptr;
}
