// The "Dot Matrix Print Options" dialog (see DotMatrixDlg.h).
#include "printing/DotMatrixDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/vexmo/Messages.h"
#include "printing/FormPrintDlg.h"
#include "platform/ui/ContextHelp.h"
#include "printing/PrintHelp.h"

// Builds the dot-matrix print dialog and keeps its boxes, labels and buttons in step with the
// state of a run. Print calls OnPrint; SetPrinting(true) and SetPrinting(false) mark the two ends
// of a run, between which the forms group is locked, Close becomes a cancel request and the dialog
// refuses to close. ShowStatus handles pending events, which lets a click on Cancel reach
// CancelClicked while the driver is busy. Cancelled is only a flag, so a run stops when the driver
// reads it. DotMatrixDlg points to the dialog built last.
TDotMatrixDlg* DotMatrixDlg = nullptr;

TDotMatrixDlg::TDotMatrixDlg(QWidget* parent) : QDialog(parent) {
  DotMatrixDlg = this;
  setWindowTitle(QStringLiteral("Dot Matrix Print Options"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* layout = new QVBoxLayout(this);
  // The printer the job goes to and the client whose forms it prints.
  auto* printer = new QGroupBox(QStringLiteral(" Target Printer "), this);
  printer->setObjectName(QStringLiteral("gbPrinter"));
  auto* p = new QVBoxLayout(printer);
  lbPrinter = new QLabel(printer);
  lbServer = new QLabel(printer);
  lbPort = new QLabel(printer);
  lbLocation = new QLabel(printer);
  for (QLabel* l : {lbPrinter, lbServer, lbPort, lbLocation}) p->addWidget(l);
  layout->addWidget(printer);
  auto* client = new QGroupBox(QStringLiteral(" Client Information "), this);
  client->setObjectName(QStringLiteral("gbClient"));
  auto* c = new QVBoxLayout(client);
  lbClientID = new QLabel(client);
  lbClientName = new QLabel(client);
  lbContact = new QLabel(client);
  lbTelephone = new QLabel(client);
  for (QLabel* l : {lbClientID, lbClientName, lbContact, lbTelephone}) c->addWidget(l);
  layout->addWidget(client);
  auto* forms = new QGroupBox(QStringLiteral(" Designated Forms "), this);
  // SetPrinting looks the group up by this object name and uses the result unchecked, so the two
  // strings must stay equal.
  forms->setObjectName(QStringLiteral("gbForms"));
  auto* f = new QVBoxLayout(forms);
  chForm = new QCheckBox(QStringLiteral("Forms"), forms);
  chSummary = new QCheckBox(QStringLiteral("Summary"), forms);
  chMarkPrinted = new QCheckBox(QStringLiteral("&Mark as printed"), forms);
  chMarkPrinted->setEnabled(false);
  chAlign = new QCheckBox(QStringLiteral("&Alignment"), forms);
  pnAlignNotice = new QLabel(
      QStringLiteral("Always do enough alignments to begin printing at top of a new form"), forms);
  pnAlignNotice->setVisible(false);
  lbGeneral = new QLabel(forms);
  lbGeneral->setVisible(false);
  lbSingleRecord = new QLabel(QStringLiteral("[ SINGLE RECORD ]"), forms);
  lbSingleRecord->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{chForm, chSummary, chMarkPrinted, chAlign,
                                                    pnAlignNotice, lbGeneral, lbSingleRecord})
    f->addWidget(w);
  layout->addWidget(forms);
  auto* messages = new QGroupBox(QStringLiteral(" Messages "), this);
  auto* m = new QVBoxLayout(messages);
  lbMessage = new QLabel(messages);
  m->addWidget(lbMessage);
  layout->addWidget(messages);
  auto* buttons = new QHBoxLayout;
  bPrint = new QPushButton(QStringLiteral("Print"), this);
  bCancel = new QPushButton(QStringLiteral("Close"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  buttons->addWidget(bPrint);
  buttons->addWidget(bCancel);
  buttons->addWidget(bHelp);
  layout->addLayout(buttons);
  // F1: the dialog's topic, and that of its controls and boxes.
  setProperty("HelpContext", fvprint::kHelpDotMatrixDialog);
  fvui::SetHelpContexts({{bPrint, fvprint::kHelpPrintButton},
                         {bCancel, fvprint::kHelpCloseButton},
                         {forms, fvprint::kHelpDotDesignatedForms},
                         {lbGeneral, fvprint::kHelpDotGeneralInformation},
                         {client, fvprint::kHelpClientInformation},
                         {printer, fvprint::kHelpDotTargetPrinter}});
  // "[ SINGLE RECORD ]" blinks while it is shown.
  auto* blink = new QTimer(this);
  blink->setObjectName(QStringLiteral("SingleRecordBlink"));
  // The counter is tested on each tick, so SetSingleRecord(0) ends the blinking without stopping
  // the timer.
  connect(blink, &QTimer::timeout, this, [this] {
    if (singleRecord_ >= 1) lbSingleRecord->setVisible(!lbSingleRecord->isVisible());
  });
  blink->start(kSingleRecordBlinkMs);
  // Forms and Summary exclude each other, yet both may be off, which radio buttons would not
  // allow. The signal is clicked, not toggled, so unchecking the other box from here does not run
  // that box's handler. A setChecked from code skips this handler too, and the buttons then wait
  // for the next UpdateButtons.
  connect(chForm, &QCheckBox::clicked, this, [this](bool on) {
    if (on) chSummary->setChecked(false);
    ClearStatus();
    UpdateButtons();
  });
  connect(chSummary, &QCheckBox::clicked, this, [this](bool on) {
    if (on) chForm->setChecked(false);
    ClearStatus();
    UpdateButtons();
  });
  connect(chAlign, &QCheckBox::clicked, this, [this](bool on) {
    pnAlignNotice->setVisible(on);
    ClearStatus();
  });
  connect(bPrint, &QPushButton::clicked, this, [this] {
    // Calling an empty std::function throws, so Print does nothing until a driver is bound.
    if (OnPrint) OnPrint();
  });
  connect(bCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
  connect(bHelp, &QPushButton::clicked, this,
          [] { fvprint::ShowPrintHelp(fvprint::kHelpDotMatrixDialog); });
  UpdateButtons();
}

TDotMatrixDlg::~TDotMatrixDlg() {
  // If a newer dialog has taken over the pointer, destroying the older one must leave it alone.
  if (DotMatrixDlg == this) DotMatrixDlg = nullptr;
}

void TDotMatrixDlg::SetSingleRecord(int counter) {
  singleRecord_ = counter;
  lbSingleRecord->setVisible(counter >= 1);
}

void TDotMatrixDlg::ShowPrinter(const QString& printerName) {
  fvprint::ShowPrinterLabels(printerName, true, lbPrinter, lbServer, lbPort, lbLocation);
}

void TDotMatrixDlg::SetClientInfo(const QString& id, const QString& name, const QString& contact,
                                  const QString& telephone) {
  lbClientID->setText(id);
  lbClientName->setText(name);
  lbContact->setText(contact);
  lbTelephone->setText(telephone);
}

void TDotMatrixDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  // The hints copy the label texts at the moment of showing. ShowPrinter or SetClientInfo called
  // later changes the labels but not the hints until the next show.
  for (QLabel* l : {lbPrinter, lbClientName}) l->setToolTip(l->text() + "|");
}

// The summary follows the form: W-2 goes with W-3, W-2C with W-3c, and any other name with 1096.
// The comparison is exact, so "W-2c" would take the last branch.
void TDotMatrixDlg::SetupForForm(const QString& formName) {
  if (formName == "W-2") {
    chForm->setText(QStringLiteral("&Form W-2"));
    chSummary->setText(QStringLiteral("&Summary W-3"));
  } else if (formName == "W-2C") {
    chForm->setText(QStringLiteral("&Form W-2c"));
    chSummary->setText(QStringLiteral("&Summary W-3c"));
  } else {
    chForm->setText("&Form " + formName);
    chSummary->setText(QStringLiteral("&Summary 1096"));
  }
}

void TDotMatrixDlg::SetAllowMarkPrinted(bool allow) {
  allowMark_ = allow;
  UpdateButtons();
}

// Text is appended as given, with no separator: "a" and then "b" show "ab". An empty string does
// not append but clears what was collected and hides the label.
void TDotMatrixDlg::AddGeneralInfo(const QString& text) {
  if (text.isEmpty())
    GeneralInfo.clear();
  else
    GeneralInfo += text;
  lbGeneral->setText(GeneralInfo);
  lbGeneral->setVisible(!GeneralInfo.isEmpty());
}

void TDotMatrixDlg::SetPrinting(bool on) {
  PrintingNow = on;
  // Cleared at the end of a run as well as at its start, so the driver has to read Cancelled
  // before it calls SetPrinting(false).
  Cancelled = false;
  findChild<QGroupBox*>(QStringLiteral("gbForms"))->setEnabled(!on);
  bCancel->setText(on ? QStringLiteral("Cancel") : QStringLiteral("Close"));
  UpdateButtons();
}

void TDotMatrixDlg::ShowStatus(const QString& text) {
  lbMessage->setText(text);
  UpdateButtons();
  // Runs pending events so that the text is painted and a waiting Cancel click is handled in the
  // middle of a run. Other slots can run here too, so state may have changed when this returns.
  // UpdateButtons comes first, which keeps Print disabled during a run.
  QApplication::processEvents();
}

void TDotMatrixDlg::ClearStatus() { lbMessage->clear(); }

// With 0 every return is selected; with 3 only the return whose counter is 3.
bool TDotMatrixDlg::IsRecordSelected(int counter) const {
  return singleRecord_ < 1 || counter == singleRecord_;
}

void TDotMatrixDlg::AnnounceAlignment() {
  if (!chAlign->isChecked()) return;
  QApplication::beep();
  ShowStatus(QStringLiteral("The alignment you requested is now printing!"));
}

void TDotMatrixDlg::UpdateButtons() {
  bPrint->setEnabled(!PrintingNow && (chForm->isChecked() || chSummary->isChecked()));
  chMarkPrinted->setEnabled(chForm->isChecked() && allowMark_);
}

// During a run the button only records the operator's answer and leaves the dialog open, since the
// driver is still using it. Outside a run it closes the dialog.
void TDotMatrixDlg::CancelClicked() {
  if (PrintingNow) {
    Cancelled = Vexmo::ConfirmOperatorAbort();
    if (Cancelled) ShowStatus(QStringLiteral("Job aborted"));
    return;
  }
  close();
}

// Escape reaches a QDialog through reject, not closeEvent, so both need the check.
void TDotMatrixDlg::reject() {
  if (PrintingNow) return;
  QDialog::reject();
}

void TDotMatrixDlg::closeEvent(QCloseEvent* event) {
  if (PrintingNow) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
