// The existing-transmittal dialog and the wait window.
#include "efile/AppendDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/PrintTListView.h"
#include "controls/TopMostDialogs.h"
#include "core/vexmo/Messages.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintPreferences.h"
#include "shell/Main.h"

TfrmAppend::TfrmAppend(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAppend");
  setProperty("HelpContext", 5210);  // F1 anywhere in the window
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  List = new QTreeWidget(this);
  List->setRootIsDecorated(false);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setHeaderLabels(
      {"Filer's Name", "Taxpayer Id", "CFSP", "Year", "Form", "Recipients", "CORR-G", "CORR-C"});
  const int widths[] = {260, 71, 43, 41, 72, 70, 60, 60};
  for (int i = 0; i < 8; ++i) {
    List->setColumnWidth(i, widths[i]);
    if (i > 0) List->headerItem()->setTextAlignment(i, Qt::AlignCenter);
  }
  CountLabel = new QLabel("Total Filers", this);
  Indicator = new QLabel("FILER ALREADY EXISTS IN THIS TRANSMITTAL", this);
  Indicator->hide();
  PrintButton = new QPushButton("&Print", this);
  PrintButton->setAutoDefault(false);
  fvui::setHint(PrintButton, "Print this list|");
  DeleteButton = new QPushButton("&Delete", this);
  DeleteButton->setToolTip("Delete a filer from this transmittal");
  DeleteButton->hide();
  AppendButton = new QPushButton("&Append", this);
  CancelButton = new QPushButton("&Cancel", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CountLabel);
  buttons->addStretch();
  buttons->addWidget(Indicator);
  buttons->addStretch();
  buttons->addWidget(PrintButton);
  buttons->addWidget(DeleteButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(AppendButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List);
  layout->addLayout(buttons);
  blink_ = new QTimer(this);
  blink_->setInterval(1000);
  connect(blink_, &QTimer::timeout, this,
          [this] { Indicator->setVisible(!Indicator->isVisible()); });
  connect(AppendButton, &QPushButton::clicked, this, [this] { done(AppendResult); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(CancelResult); });
  connect(DeleteButton, &QPushButton::clicked, this, &TfrmAppend::DeleteClicked);
  connect(PrintButton, &QPushButton::clicked, this, fvui::guarded([this] { PrintClicked(); }));
  ChoosePrinter = [](QPrinter& printer, QWidget* parent) {
    // The run starts on the report printer of the configured kind (when it is installed).
    const QString name = fvprint::ConfiguredPrinterName(fvprint::TPrinterRole::Report);
    if (fvreport::isKnownPrinter(name)) printer.setPrinterName(name);
    TTopMostPrinterSetupDialog dialog(&printer);
    dialog.PrinterName = printer.printerName();
    return dialog.Execute(parent);
  };
}

void TfrmAppend::PrintClicked() {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  QPrinter printer(QPrinter::HighResolution);
  if (!ChoosePrinter || !ChoosePrinter(printer, this)) return;
  PrintListView(printer, windowTitle() + " - " + CountLabel->text(), *List, true, true, 0, false);
  if (fvMain) fvMain->ShowNotification(windowTitle(), "Now printing on " + printer.printerName());
}

void TfrmAppend::done(int result) {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  QDialog::done(result);
}

void TfrmAppend::SetManageMode(bool on) {
  manageMode_ = on;
  DeleteButton->setVisible(on);
  CancelButton->setText(on ? "&Close" : "&Cancel");
  AppendButton->setVisible(!on);
  AppendButton->setEnabled(!on);
}

void TfrmAppend::SetFilers(const QList<TFilerListItem>& filers) {
  List->clear();
  bool marked = false;
  for (const TFilerListItem& f : filers) {
    auto* item = new QTreeWidgetItem(List);
    item->setText(0, f.FilerName);
    item->setText(1, f.TaxpayerId);
    item->setText(2, f.Cfsp ? "X" : "");
    item->setText(3, f.Year);
    item->setText(4, f.Form);
    item->setText(5, QString::number(f.Recipients));
    item->setText(6, f.CorrG > 0 ? "X" : "");
    item->setText(7, f.CorrC > 0 ? "X" : "");
    for (int i = 1; i < 8; ++i) item->setTextAlignment(i, Qt::AlignCenter);
    marked = marked || f.AlreadyExists;
  }
  CountLabel->setText("Total filers: " + QString::number(filers.size()));
  if (marked) MarkFilerOnFile();
}

void TfrmAppend::SetRows(const QStringList& headers, const QList<QStringList>& rows,
                         const QString& countText, bool marked) {
  List->clear();
  List->setColumnCount(int(headers.size()));
  List->setHeaderLabels(headers);
  for (int i = 1; i < headers.size(); ++i) List->headerItem()->setTextAlignment(i, Qt::AlignCenter);
  for (const QStringList& r : rows) {
    auto* item = new QTreeWidgetItem(List);
    for (int i = 0; i < r.size(); ++i) {
      item->setText(i, r[i]);
      if (i > 0) item->setTextAlignment(i, Qt::AlignCenter);
    }
  }
  CountLabel->setText(countText);
  if (marked) MarkFilerOnFile();
}

void TfrmAppend::MarkFilerOnFile() {
  Indicator->show();
  blink_->start();
}

void TfrmAppend::DeleteClicked() {
  deleteIndex_ = 0;
  QTreeWidgetItem* item = List->currentItem();
  if (!item || !item->isSelected()) {
    fvui::prompter().message(fvui::MessageKind::Information, "Delete from Transmittal",
                             "Click on the " + List->headerItem()->text(0) + " and try again!",
                             fvui::ButtonSet::Ok, 0, true);
    return;
  }
  const QString name = item->text(0);
  QString shown = name;
  if (!shown.startsWith("==> ")) shown = "==> " + shown;
  item->setText(0, shown);
  const bool yes = Vexmo::ConfirmDelete("\r\n" + name + "\r\n\r\nfrom this transmittal");
  item->setText(0, name);
  if (yes) {
    deleteIndex_ = List->indexOfTopLevelItem(item) + 1;
    done(CancelResult);
  }
}

TfrmFVWait::TfrmFVWait(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Loading...");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
  Bar = new QProgressBar(this);
  Bar->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Bar);
}

TMagBase::ExistingHandler ExistingTransmittalHandler() {
  return [](const QString& fileName, const QList<TFilerListItem>& filers, bool manageMode) {
    TfrmAppend dialog;
    dialog.setWindowTitle(fileName);
    dialog.SetManageMode(manageMode);
    dialog.SetFilers(filers);
    const int result = fvui::prompter().execDialog(dialog);
    TMagBase::ExistingChoice choice;
    if (result == TfrmAppend::AppendResult && !manageMode)
      choice.kind = TMagBase::ExistingChoice::Append;
    else if (dialog.DeleteIndex() > 0)
      choice = {TMagBase::ExistingChoice::Delete, dialog.DeleteIndex()};
    return choice;
  };
}
