// The "W-2 Electronic Filing" dialog.
#include "efile/SelDriveW2.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmSelectDriveW2* fmSelectDriveW2 = nullptr;

TfmSelectDriveW2::TfmSelectDriveW2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelectDriveW2"));
  setWindowTitle(QStringLiteral("W-2 Electronic Filing"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
  pnOriginals = new QLabel(this);
  pnOriginals->setObjectName(QStringLiteral("pnOriginals"));
  layout->insertWidget(0, pnOriginals);
}

TfmSelectDriveW2::~TfmSelectDriveW2() {
  if (fmSelectDriveW2 == this) fmSelectDriveW2 = nullptr;
}
