// The "State of Idaho - Reconciliation" dialog.
#include "efile/IDW2.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TIDW2* IDW2 = nullptr;

TIDW2::TIDW2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("IDW2"));
  setWindowTitle(QStringLiteral("State of Idaho - Reconciliation"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TIDW2::~TIDW2() {
  if (IDW2 == this) IDW2 = nullptr;
}
