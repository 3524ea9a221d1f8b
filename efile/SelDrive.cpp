// The e-file options dialog of the IRS forms.
#include "efile/SelDrive.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TfmSelectDrive* fmSelectDrive = nullptr;

TfmSelectDrive::TfmSelectDrive(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelectDrive"));
  setWindowTitle(QStringLiteral("Electronic Filing"));
  auto* layout = new QVBoxLayout(this);
  lbOriginals = new QLabel(this);
  lbCorrectedG = new QLabel(this);
  lbCorrectedC = new QLabel(this);
  lbOriginals->setObjectName(QStringLiteral("lbOriginals"));
  lbCorrectedG->setObjectName(QStringLiteral("lbCorrectedG"));
  lbCorrectedC->setObjectName(QStringLiteral("lbCorrectedC"));
  rgPayerFileIndicator = new QGroupBox(QStringLiteral("Type of File"), this);
  rgPayerFileIndicator->setObjectName(QStringLiteral("rgPayerFileIndicator"));
  PayerFileIndicator = new QButtonGroup(this);
  auto* items = new QVBoxLayout(rgPayerFileIndicator);
  int id = 0;
  for (const char* text : {"Originals", "CORR(G)", "CORR(C)"}) {
    auto* button = new QRadioButton(QLatin1String(text), rgPayerFileIndicator);
    PayerFileIndicator->addButton(button, id++);
    items->addWidget(button);
  }
  layout->addWidget(lbOriginals);
  layout->addWidget(lbCorrectedG);
  layout->addWidget(lbCorrectedC);
  layout->addWidget(rgPayerFileIndicator);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmSelectDrive::~TfmSelectDrive() {
  if (fmSelectDrive == this) fmSelectDrive = nullptr;
}

void TfmSelectDrive::SetItemEnabled(int item, bool enabled) {
  if (QAbstractButton* b = PayerFileIndicator->button(item)) b->setEnabled(enabled);
}

void TfmSelectDrive::SetItemIndex(int item) {
  PayerFileIndicator->setExclusive(false);
  for (QAbstractButton* b : PayerFileIndicator->buttons()) b->setChecked(false);
  PayerFileIndicator->setExclusive(true);
  if (QAbstractButton* b = PayerFileIndicator->button(item)) b->setChecked(true);
}

int TfmSelectDrive::ItemIndex() const { return PayerFileIndicator->checkedId(); }
