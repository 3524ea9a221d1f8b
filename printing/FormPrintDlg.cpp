// The shared part of the form print dialogs (see FormPrintDlg.h).
#include "printing/FormPrintDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Printers.h"
#include "shell/Main.h"

using fvprint::CopyKey;

namespace {

// Holds the widgets and run state that the form print dialogs have in common. A derived dialog
// creates gbForms first, then asks for the copy boxes and offset labels, which become its
// children, and lays them out itself. During a run SetPrinting locks the group, ShowStatus lets
// pending events through, and the progress methods drive the dialog's meter and the main window's
// together. The choices are read from the check boxes at the time of the call, not from stored
// copies.
const char* const kOffsetMask = "##0.0000;(##0.0000);0.00";

void ShowOffset(float& value, QLabel* label, float v) {
  value = v;
  // The mask has sections for positive, negative and zero values: 1.5 shows as 1.5000, -1.5 as
  // (1.5000) and 0 as 0.00.
  label->setText(Vexmo::FormatFloat(kOffsetMask, v));
}

}  // namespace

namespace fvprint {

Vexmo::TPrinterInfo PrinterLabelInfo(const QString& printerName, bool lookUp) {
  Vexmo::TPrinterInfo info;
  // Set before the lookup, so a printer that is not looked up still has its name to show.
  info.PrinterName = printerName;
  if (lookUp && Vexmo::PrinterNames().contains(printerName)) {
    try {
      Vexmo::GetPrinterInfo(printerName, info);
    } catch (...) {
      info.PrinterName = printerName;  // labels of an unreadable printer: its name only
    }
  }
  return info;
}

void ShowPrinterLabels(const QString& printerName, bool lookUp, QLabel* name, QLabel* server,
                       QLabel* port, QLabel* location) {
  const Vexmo::TPrinterInfo info = PrinterLabelInfo(printerName, lookUp);
  name->setText(info.PrinterName);
  server->setText(info.ServerName);
  port->setText(info.PortName);
  location->setText(info.Location);
}

}  // namespace fvprint

TFormPrintDlg::TFormPrintDlg(QWidget* parent) : QDialog(parent) {}

TFormPrintDlg::~TFormPrintDlg() = default;

// The result can be null, for PressureSeal where the dialog has no such box and for any box not
// yet created.
QCheckBox* TFormPrintDlg::CopyBox(CopyKey key) const {
  switch (key) {
    case CopyKey::A:
      return chA;
    case CopyKey::B:
      return chB;
    case CopyKey::C:
      return chC;
    case CopyKey::D:
      return chD;
    case CopyKey::One:
      return ch1;
    case CopyKey::Two:
      return ch2;
    case CopyKey::FourUp:
      return ch4;
    case CopyKey::PressureSeal:
      return PressureSealBox();
    case CopyKey::Summary:
      return chSummary;
  }
  return nullptr;
}

QCheckBox* TFormPrintDlg::NewCopyBox(const QString& caption) {
  auto* c = new QCheckBox(caption, gbForms);
  // Without this policy Qt does not emit customContextMenuRequested, the signal ShowHintMenuOf
  // listens to.
  c->setContextMenuPolicy(Qt::CustomContextMenu);
  return c;
}

void TFormPrintDlg::NewCopyBoxes() {
  chA = NewCopyBox(QStringLiteral("Copy &A"));
  chB = NewCopyBox(QStringLiteral("Copy &B"));
  chC = NewCopyBox(QStringLiteral("Copy &C"));
  chD = NewCopyBox(QStringLiteral("Copy &D"));
  ch1 = NewCopyBox(QStringLiteral("Copy &1"));
  ch2 = NewCopyBox(QStringLiteral("Copy &2"));
  ch4 = NewCopyBox(QStringLiteral("N/A"));
}

void TFormPrintDlg::NewOffsetLabels() {
  lbCopyARowOffset = new QLabel(gbForms);
  lbCopyAColOffset = new QLabel(gbForms);
  lbSummaryRowOffset = new QLabel(gbForms);
  lbSummaryColOffset = new QLabel(gbForms);
  lbSingleRecord = new QLabel(QStringLiteral("[ SINGLE RECORD ]"), gbForms);
  lbSingleRecord->setVisible(false);
  // "[ SINGLE RECORD ]" blinks while it is shown.
  auto* blink = new QTimer(this);
  blink->setObjectName(QStringLiteral("SingleRecordBlink"));
  connect(blink, &QTimer::timeout, this, [this] {
    // isHidden reads the label's own flag, so the blink alternates even while the dialog itself is
    // not on screen; isVisible would be false all that time.
    if (singleRecord_ >= 1) lbSingleRecord->setVisible(lbSingleRecord->isHidden());
  });
  blink->start(kSingleRecordBlinkMs);
}

void TFormPrintDlg::ShowHintMenuOf(QCheckBox* box) {
  connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
    // The hint is read when the menu opens, so a tooltip changed after the connection still shows
    // correctly. Popup and FileSpec must exist by then.
    FileSpec->setText(box->toolTip());
    Popup->popup(box->mapToGlobal(at));
  });
}

void TFormPrintDlg::SetSingleRecord(int counter) {
  singleRecord_ = counter;
  lbSingleRecord->setVisible(counter >= 1);
}

void TFormPrintDlg::ShowPrinterLabels(const QString& printerName, bool lookUp) {
  fvprint::ShowPrinterLabels(printerName, lookUp, lbPrinter, lbServer, lbPort, lbLocation);
}

void TFormPrintDlg::SetClientInfo(const QString& id, const QString& name, const QString& contact,
                                  const QString& telephone) {
  lbClientID->setText(id);
  lbClientName->setText(name);
  lbContact->setText(contact);
  lbTelephone->setText(telephone);
}

void TFormPrintDlg::SetCopyARowOffset(float lines) {
  ShowOffset(copyARow_, lbCopyARowOffset, lines);
}
void TFormPrintDlg::SetCopyAColOffset(float columns) {
  ShowOffset(copyACol_, lbCopyAColOffset, columns);
}
void TFormPrintDlg::SetSummaryRowOffset(float lines) {
  ShowOffset(summaryRow_, lbSummaryRowOffset, lines);
}
void TFormPrintDlg::SetSummaryColOffset(float columns) {
  ShowOffset(summaryCol_, lbSummaryColOffset, columns);
}

void TFormPrintDlg::SetAllowMarkPrinted(bool allow) {
  allowMark_ = allow;
  UpdateButtons();
}

// Tooltips must be set before this runs, because an empty one means the copy has nothing to print.
// Each key needs an existing box, as the pointer from CopyBox is used unchecked. The print buttons
// are not refreshed here.
void TFormPrintDlg::EnableCopyBoxes(std::span<const CopyKey> keys) {
  for (CopyKey k : keys) {
    QCheckBox* c = CopyBox(k);
    const bool on = k == CopyKey::A || k == CopyKey::Summary || !c->toolTip().isEmpty();
    c->setEnabled(on);
    if (!on) c->setChecked(false);
  }
}

void TFormPrintDlg::ShowStatus(const QString& text) {
  lbMessage->setText(text);
  // Paints the text and lets a Cancel click in during a run. Other handlers may run as well, so
  // the caller should read Cancelled afterwards.
  QCoreApplication::processEvents();
}

void TFormPrintDlg::SetPrinting(bool on) {
  PrintingNow = on;
  // Reset at both ends of a run, so the driver must read the flag before it switches printing off.
  Cancelled = false;
  gbForms->setEnabled(!on);
  bCancel->setText(on ? QStringLiteral("Cancel") : QStringLiteral("Close"));
  UpdateButtons();
}

void TFormPrintDlg::SetProgressTotal(int total) {
  for (QProgressBar* m : {Meter, fvMain ? fvMain->Meter : nullptr}) {
    if (!m) continue;
    // A range of 0 to 0 would turn a QProgressBar into a busy indicator, so a total of 0 becomes
    // 1.
    m->setRange(0, qMax(total, 1));
    m->setValue(0);
    if (ProgressShowsValue) m->setFormat(QStringLiteral("%v"));
  }
}

void TFormPrintDlg::StepProgress() {
  // The value is held at the maximum: with a total of 5, a sixth step leaves the meter at 5.
  for (QProgressBar* m : {Meter, fvMain ? fvMain->Meter : nullptr})
    if (m) m->setValue(qMin(m->value() + 1, m->maximum()));
}

void TFormPrintDlg::ResetProgress() {
  for (QProgressBar* m : {Meter, fvMain ? fvMain->Meter : nullptr})
    if (m) m->setValue(0);
}

bool TFormPrintDlg::IsRecordSelected(int counter) const {
  return singleRecord_ < 1 || counter == singleRecord_;
}

bool TFormPrintDlg::IsFedCopyA() const { return chIRSCopy->isChecked(); }

bool TFormPrintDlg::TruncateTIN() const {
  // The fed-copy-A box alone does not count: if it is checked but Copy A is not, the truncate box
  // decides.
  if (chA->isChecked() && chIRSCopy->isChecked()) return false;
  return chSuppressTIN->isChecked();
}

// Copy A is tested first, because the federal choice has no bearing while Copy A is not selected.
void TFormPrintDlg::UpdateFedCopyAHint() {
  if (!chA->isChecked())
    chIRSCopy->setToolTip(QStringLiteral("Preprinted forms have NOT been selected|"));
  else if (chIRSCopy->isChecked())
    chIRSCopy->setToolTip(QStringLiteral("Preprinted Federal Copy A has been selected|"));
  else
    chIRSCopy->setToolTip(QStringLiteral("Preprinted non-Federal Copy A has been selected|"));
}

// Ignoring the event keeps the window open, so the driver does not lose the dialog it reports to.
void TFormPrintDlg::closeEvent(QCloseEvent* event) {
  if (PrintingNow) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
