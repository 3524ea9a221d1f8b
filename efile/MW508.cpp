// The "Maryland MW508 Reconciliation" dialog.
#include "efile/MW508.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

Tmw508* mw508 = nullptr;

Tmw508::Tmw508(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("mw508"));
  setWindowTitle(QStringLiteral("Maryland MW508 Reconciliation"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

Tmw508::~Tmw508() {
  if (mw508 == this) mw508 = nullptr;
}
