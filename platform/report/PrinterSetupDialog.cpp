// The printer set-up dialog of the program (see PrinterSetupDialog.h).
#include "platform/report/PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/report/ApplicationPrinter.h"
#include "platform/report/Prompts.h"

namespace fvreport {

TPrinterSetupDialog::TPrinterSetupDialog(QPrinter* printer, const QString& selected,
                                         QWidget* parent)
    : QDialog(parent), printer_(printer) {
  setObjectName(QStringLiteral("PrinterSetupDialog"));
  setWindowTitle(QStringLiteral("Printer Setup"));
  auto* root = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Printer"), this);
  auto* form = new QFormLayout(group);
  cbPrinterName = new QComboBox(group);
  cbPrinterName->setObjectName(QStringLiteral("cbPrinterName"));
  cbPrinterName->addItems(printerChoices());
  bProperties = new QPushButton(QStringLiteral("&Properties..."), group);
  bProperties->setObjectName(QStringLiteral("bProperties"));
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(cbPrinterName, 1);
  nameRow->addWidget(bProperties);
  auto* nameLabel = new QLabel(QStringLiteral("&Name:"), group);
  nameLabel->setBuddy(cbPrinterName);
  form->addRow(nameLabel, nameRow);
  lbStatus = new QLabel(group);
  lbWhere = new QLabel(group);
  lbComment = new QLabel(group);
  form->addRow(QStringLiteral("Status:"), lbStatus);
  form->addRow(QStringLiteral("Where:"), lbWhere);
  form->addRow(QStringLiteral("Comment:"), lbComment);
  root->addWidget(group);
  auto* buttons = new QDialogButtonBox(this);
  bOK = buttons->addButton(QDialogButtonBox::Ok);
  bCancel = buttons->addButton(QDialogButtonBox::Cancel);
  root->addWidget(buttons);
  connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bProperties, &QPushButton::clicked, this, [this] { PropertiesClick(); });
  connect(cbPrinterName, &QComboBox::currentIndexChanged, this, [this] { ShowPrinter(); });

  int at = cbPrinterName->findText(selected.trimmed(), Qt::MatchFixedString);
  if (at < 0 && printer_) at = cbPrinterName->findText(printer_->printerName());
  if (at < 0) at = cbPrinterName->findText(QPrinterInfo::defaultPrinterName());
  cbPrinterName->setCurrentIndex(std::max(0, at));
  initial_ = cbPrinterName->currentText();
  ShowPrinter();
}

QString TPrinterSetupDialog::PrinterName() const { return cbPrinterName->currentText(); }

void TPrinterSetupDialog::ShowPrinter() {
  const QString name = PrinterName();
  const bool pdf = isPdfPrinter(name);
  const PrinterPanes panes = printerPanes(name);
  lbStatus->setText(pdf ? QStringLiteral("PDF file in the PDF output folder")
                        : QStringLiteral("Ready"));
  lbWhere->setText(pdf ? pdfOutputFolder() : panes.location);
  lbComment->setText(pdf ? QString() : panes.port);
  bProperties->setEnabled(!pdf && !name.isEmpty());
}

void TPrinterSetupDialog::PropertiesClick() {
  const QString name = PrinterName();
  if (!printer_ || isPdfPrinter(name)) return;
  printer_->setPrinterName(name);
  QPageSetupDialog dialog(printer_, this);
  execModal(dialog);
}

void TPrinterSetupDialog::accept() {
  const QString name = PrinterName();
  if (printer_ && !name.isEmpty() && !isPdfPrinter(name) && printer_->printerName() != name)
    printer_->setPrinterName(name);
  QDialog::accept();
}

}  // namespace fvreport
