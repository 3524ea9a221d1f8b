// The "Formvale Name Parsing Utility" dialog.
#include "forms/w2/Parse.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfmParse* fmParse = nullptr;

TfmParse::TfmParse(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmParse"));
  setWindowTitle(QStringLiteral("Formvale Name Parsing Utility"));
  auto* layout = new QVBoxLayout(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TfmParse::~TfmParse() {
  if (fmParse == this) fmParse = nullptr;
}
