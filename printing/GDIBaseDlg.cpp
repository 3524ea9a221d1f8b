// The base of the simple GDI print-option dialogs (see GDIBaseDlg.h).
#include "printing/GDIBaseDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vexmo/Messages.h"
#include "core/vexmo/Printers.h"
#include "printing/FormPrintDlg.h"
#include "printing/PrintHelp.h"
#include "shell/Main.h"

// Builds a print-options dialog with printer and transmitter details, the choice of what to print
// and a message line, and hands the Print click to the OnPrint callback. PrintingNow is the state
// the methods share: SetPrinting switches it, and while it is on, Print is disabled, the dialog
// refuses to close, and Cancel asks whether to abort the job. Showing a status also processes
// pending events, which lets clicks through during a job. The constructor ends by clearing the
// status and setting the Print button, which needs the widgets made before.
TGDIBaseDlg::TGDIBaseDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("GDI Print Options"));
  auto* layout = new QVBoxLayout(this);
  gbPrinter = new QGroupBox(QStringLiteral(" Target Printer "), this);
  auto* pg = new QGridLayout(gbPrinter);
  lbPrinter = new QLabel(gbPrinter);
  lbServer = new QLabel(gbPrinter);
  lbLocation = new QLabel(gbPrinter);
  lbPort = new QLabel(gbPrinter);
  int row = 0;
  for (auto [caption, label] : {std::pair{"Printer name", lbPrinter},
                                {"Server name", lbServer},
                                {"Location", lbLocation},
                                {"Port", lbPort}}) {
    pg->addWidget(new QLabel(QString::fromLatin1(caption), gbPrinter), row, 0);
    // The row advances only here, after both the caption and its value have used it.
    pg->addWidget(label, row++, 1);
  }
  layout->addWidget(gbPrinter);
  gbTransmitter = new QGroupBox(QStringLiteral(" Transmitter Information "), this);
  auto* tg = new QGridLayout(gbTransmitter);
  lbClientID = new QLabel(gbTransmitter);
  lbClientName = new QLabel(gbTransmitter);
  lbContact = new QLabel(gbTransmitter);
  lbTelephone = new QLabel(gbTransmitter);
  tg->addWidget(new QLabel(QStringLiteral("TIN:"), gbTransmitter), 0, 0);
  tg->addWidget(lbClientID, 0, 1);
  tg->addWidget(lbClientName, 1, 1);
  tg->addWidget(lbContact, 2, 1);
  tg->addWidget(lbTelephone, 3, 1);
  layout->addWidget(gbTransmitter);
  gbFormInfo = new QGroupBox(QStringLiteral(" Designated Forms "), this);
  auto* fg = new QVBoxLayout(gbFormInfo);
  chForm = new QCheckBox(QStringLiteral("Forms"), gbFormInfo);
  chInstructions = new QCheckBox(QStringLiteral("General &Instructions"), gbFormInfo);
  chGeneral = new QCheckBox(QStringLiteral("General Checkmark area"), gbFormInfo);
  chGeneral->setEnabled(false);
  for (QCheckBox* c : {chForm, chInstructions, chGeneral}) fg->addWidget(c);
  layout->addWidget(gbFormInfo);
  gbMessages = new QGroupBox(QStringLiteral(" Messages "), this);
  auto* mg = new QVBoxLayout(gbMessages);
  lbMessage = new QLabel(gbMessages);
  mg->addWidget(lbMessage);
  layout->addWidget(gbMessages);
  auto* buttons = new QHBoxLayout;
  bPrint = new QPushButton(QStringLiteral("Print"), this);
  bPrint->setDefault(true);
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton* b : {bPrint, bCancel, bHelp}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // Qt emits clicked for the user's clicks but not for setChecked, so code that ticks a box itself
  // must call UpdatePrintButton afterwards.
  connect(chForm, &QCheckBox::clicked, this, [this] {
    UpdatePrintButton();
    ClearStatus();
  });
  connect(chInstructions, &QCheckBox::clicked, this, [this] {
    UpdatePrintButton();
    ClearStatus();
  });
  connect(bPrint, &QPushButton::clicked, this, [this] {
    if (OnPrint && !PrintingNow) OnPrint();
  });
  connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });
  setProperty("HelpContext", HelpContext);  // F1 anywhere in the dialog
  // HelpContext is read at the click, so a value set after construction counts; zero or less opens
  // nothing.
  connect(bHelp, &QPushButton::clicked, this, [this] {
    if (HelpContext > 0) fvprint::ShowPrintHelp(HelpContext);
  });
  ClearStatus();
  UpdatePrintButton();
}

TGDIBaseDlg::~TGDIBaseDlg() = default;

void TGDIBaseDlg::ShowPrinter(const QString& printerName) {
  PrinterName = printerName;
  const Vexmo::TPrinterInfo info = fvprint::PrinterLabelInfo(printerName);
  lbPrinter->setText(info.PrinterName);
  lbServer->setText(info.ServerName);
  lbLocation->setText(info.Location);
  lbPort->setText(info.PortName);
}

void TGDIBaseDlg::SetTransmitterInfo(const QString& tin, const QString& name,
                                     const QString& contact, const QString& telephone) {
  lbClientID->setText(tin);
  lbClientName->setText(name);
  lbContact->setText(contact);
  lbTelephone->setText(telephone);
}

// Processing events lets the label repaint while a job keeps the thread busy. It can also run
// other handlers, such as bCancelClick, before this call returns, so callers must expect
// PrintingNow or Cancelled to have changed.
void TGDIBaseDlg::ShowStatus(const QString& text) {
  lbMessage->setText(text);
  QCoreApplication::processEvents();
}

void TGDIBaseDlg::ClearStatus() {
  lbMessage->clear();
  QCoreApplication::processEvents();
}

// Either the forms or the instructions must be ticked, and no job may be running; chGeneral does
// not count.
void TGDIBaseDlg::UpdatePrintButton() {
  const bool on = !PrintingNow && (chForm->isChecked() || chInstructions->isChecked());
  bPrint->setEnabled(on);
  bPrint->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

// Cancelled is reset when a job ends as well as when it starts, so it has to be read before
// SetPrinting(false).
void TGDIBaseDlg::SetPrinting(bool on) {
  PrintingNow = on;
  Cancelled = false;
  gbFormInfo->setEnabled(!on);
  UpdatePrintButton();
}

void TGDIBaseDlg::bCancelClick() {
  QCoreApplication::processEvents();
  if (PrintingNow) {
    // Declining the question leaves Cancelled false and the dialog in its printing state. Agreeing
    // only sets the flag and the message; PrintingNow stays on until SetPrinting(false).
    Cancelled = Vexmo::ConfirmOperatorAbort();
    if (Cancelled) ShowStatus(QStringLiteral("Job aborted"));
  } else {
    close();
  }
  QCoreApplication::processEvents();
}

// QDialog sends Escape here, so without this check the key would dismiss the dialog in the middle
// of a job.
void TGDIBaseDlg::reject() {
  if (PrintingNow) return;
  QDialog::reject();
}

// Closing from the window frame arrives as an event, and ignoring it keeps the window open until
// printing has ended.
void TGDIBaseDlg::closeEvent(QCloseEvent* event) {
  if (PrintingNow) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
