// The report options dialog.
#include "dialogs/CtrlRptDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/Prompter.h"

TfmControlReportDlg* fmControlReportDlg = nullptr;

TfmControlReportDlg::TfmControlReportDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Control Report"));
  setObjectName(QStringLiteral("fmControlReportDlg"));
  setProperty("HelpContext", 5221);  // F1 anywhere in the window
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral(" &Preference "), this);
  auto* g = new QVBoxLayout(group);
  rbPreview = new QRadioButton(QStringLiteral("Preview (print optional)"), group);
  rbPrintNow = new QRadioButton(QStringLiteral("Print now (no preview)"), group);
  rbPreview->setChecked(true);
  g->addWidget(rbPreview);
  g->addWidget(rbPrintNow);
  layout->addWidget(group);
  cbTruncate = new QCheckBox(QStringLiteral("&Truncate Taxpayer ID Numbers"), this);
  layout->addWidget(cbTruncate);
  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

int TfmControlReportDlg::Preference() const { return rbPrintNow->isChecked() ? 1 : 0; }

bool TfmControlReportDlg::Truncate() const { return cbTruncate->isChecked(); }

void TfmControlReportDlg::FormShow() {
  // 1.
  cbTruncate->setEnabled(windowTitle().toUpper() == QStringLiteral("CONTROL REPORT") &&
                         !noTruncate_);
  noTruncate_ = false;
  // 2.
  raise();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize s = screen->size();
    move((s.width() - width()) / 2, (s.height() - height()) / 2);
  }
  fvui::prompter().beep();
  OKBtn->setFocus();
}

int TfmControlReportDlg::Execute() {
  FormShow();
  return fvui::prompter().execDialog(*this);
}
