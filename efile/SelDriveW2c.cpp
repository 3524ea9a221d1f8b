// The "W-2c Electronic Filing" dialog.
#include "efile/SelDriveW2c.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmSelectDriveW2c* fmSelectDriveW2c = nullptr;

TfmSelectDriveW2c::TfmSelectDriveW2c(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelectDriveW2c"));
  setWindowTitle(QStringLiteral("W-2c Electronic Filing"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
  pnOriginals = new QLabel(this);
  pnOriginals->setObjectName(QStringLiteral("pnOriginals"));
  layout->insertWidget(0, pnOriginals);
}

TfmSelectDriveW2c::~TfmSelectDriveW2c() {
  if (fmSelectDriveW2c == this) fmSelectDriveW2c = nullptr;
}
