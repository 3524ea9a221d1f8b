// The "GDI Print Options" dialog and its pass runner (see GDIDlg.h).
#include "printing/GDIDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
// The names of the installation setting only (the efile library is not linked here).
#include "efile/VendorInfo.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/Prompter.h"
#include "printing/Nudge.h"
#include "printing/OffsetWindow.h"
#include "printing/PDFOptions.h"
#include "printing/PageTargets.h"
#include "printing/PrintError.h"
#include "printing/PrintHelp.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"

using fvprint::CopyKey;

// Shows the copy check boxes of a tax form and turns what is checked into a run of print passes,
// one copy a pass. Set-up loads the form's copies into copies_ and dresses the boxes from it;
// clicks then apply the rules on which copies may share a run. During a run the boxes are the
// queue: SelectNextCopy reads them, the driver prints into a page target, and ClearCurrentCopy
// unchecks the finished one. Cancelled is the shared stop signal, set by the Cancel button or a
// refused sub-dialog and looked at between steps, so the waits must keep processing events.
// Preferences are read when the dialog is built and written back when it closes.
TGDIDlg* GDIDlg = nullptr;
// The family showEvent looks for among the installed fonts; while it is empty that check is
// skipped.
QString TGDIDlg::TaxFontFamily = QStringLiteral("VexmoTaxFont");

namespace {

// ClearCurrentCopy takes the first checked box in this order as the copy just printed, so the
// order has to agree with the one in which TCopySelection picks copies. Otherwise a copy that was
// not printed would lose its check mark.
const CopyKey kCopyOrder[] = {CopyKey::A,      CopyKey::B,   CopyKey::C,      CopyKey::D,
                              CopyKey::One,    CopyKey::Two, CopyKey::FourUp, CopyKey::PressureSeal,
                              CopyKey::Summary};
// The single copies that may be checked together. BoxClicked clears them as a group when a copy
// that cannot share a run with them is chosen; 4-up, pressure seal and summary have rules of their
// own.
const CopyKey kPlainCopies[] = {CopyKey::B, CopyKey::C, CopyKey::D, CopyKey::One, CopyKey::Two};

// Where the tax fonts are downloaded: the installation's setting ("Web" > "TaxFonts").
QString TaxFontsAddress() {
  if (fvMain) return TWebSites::Read(fvMain->SettingsKey()).TaxFonts;
  const fvsettings::IniFile none{QString()};
  return TWebSites::Read(none).TaxFonts;
}

// The last line of the "SSA Approved" hint: the SSA vendor code of the installation (its
// ADS.INI setting, which Module > "SSA Software Vendor Code..." enters).
QString SsaVendorCodeLine() {
  // Stays empty when there is no main window or the setting cannot be read. The hint then says
  // "not set", so a settings error never stops the form's set-up.
  QString code;
  if (fvMain) {
    try {
      const fvsettings::IniFile ads(fvMain->AdsIniPath());
      code = ads.readString(QLatin1String(fvvendor::kInstallationSection),
                            QLatin1String(fvvendor::kSsaSoftwareVendorCodeValue))
                 .trimmed()
                 .toUpper();
    } catch (const fvsettings::SettingsError&) {
      code.clear();
    }
  }
  return code.isEmpty() ? QStringLiteral("SSA vendor code: not set (Module > \"") +
                              QLatin1String(fvvendor::kSsaVendorCodeItem) + QStringLiteral("\")")
                        : QStringLiteral("SSA vendor code: ") + code;
}

const char* const kJobCanceled = "Job canceled";
const char* const kPdfArrowText = "Copies can be written to distinct PDFs";

// Handles events for at least ms milliseconds. The body runs once even for 0, so waiting clicks
// and repaints are still handled then; the time is tested before the sleep so that a wait already
// over does not sleep.
void LetMessagesRun(int ms) {
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (t.elapsed() < ms) QThread::msleep(5);
  } while (t.elapsed() < ms);
}

// The six frames of the countdown icon: a dial whose hand turns one sixth a frame.
QPixmap CountdownFrame(int frame) {
  // The hand is drawn pointing up from the centre (8, 8) and turned clockwise by frame * 60
  // degrees: frame 1 points to two o'clock, frame 5 stands at 300 degrees, and TimerTick then
  // wraps to frame 0.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::darkBlue);
  g.drawEllipse(1, 1, 14, 14);
  g.translate(8, 8);
  g.rotate(frame * 60.0);
  g.drawLine(0, 0, 0, -6);
  return p;
}

}  // namespace

TGDIDlg::TGDIDlg(QWidget* parent) : TFormPrintDlg(parent) {
  // The global points to the dialog built last. The destructor clears it only when it still points
  // to itself, so destroying an older dialog does not drop a newer one.
  GDIDlg = this;
  setObjectName(QStringLiteral("GDIDlg"));
  setWindowTitle(QStringLiteral("GDI Print Options"));
  // Read before the components are built and set, because the knob, the registration label and the
  // form set-up take their starting values from prefs_.
  prefs_ = fvprint::ReadPrintPreferences();
  ProgressShowsValue = true;
  BuildComponents();
  // FormCreate: message cleared, flags off, offsets 0, knob from TimeDelay, vertical
  // registration shown only when set.
  ClearStatus();
  RotaryKnob->setValue(prefs_.TimeDelay);
  // Set by hand because the spin box signals only a change: it already stands at 10, so a stored
  // delay of 10 would emit nothing and leave this label empty.
  lbTimeDelay->setText(QString::number(RotaryKnob->value()));
  // Pads to two digits, so a registration of 5 shows as "(05)".
  lbVReg->setText(QString("(%1)").arg(prefs_.VReg, 2, 10, QChar('0')));
  lbVReg->setVisible(prefs_.VReg > 0);
  SetCopyARowOffset(0);
  SetCopyAColOffset(0);
  SetSummaryRowOffset(0);
  SetSummaryColOffset(0);
  UpdateButtons();
}

TGDIDlg::~TGDIDlg() {
  // Writes over the characters before the string lets go of them; clear alone would release the
  // memory with the password still in it.
  pdfPassword_.fill(QChar(0));
  pdfPassword_.clear();
  if (Nudge) delete Nudge.data();
  if (GDIDlg == this) GDIDlg = nullptr;
}

// Creates the widgets first and connects them afterwards, since the loops at the end reach the
// boxes through CopyBox and InstructionsBox. The constructor calls it before anything that touches
// a widget.
void TGDIDlg::BuildComponents() {
  auto* layout = new QVBoxLayout(this);

  gbPrinter = new QGroupBox(QStringLiteral(" Target Printer "), this);
  auto* pg = new QGridLayout(gbPrinter);
  lbPrinter = new QLabel(gbPrinter);
  lbServer = new QLabel(gbPrinter);
  lbPort = new QLabel(gbPrinter);
  lbLocation = new QLabel(gbPrinter);
  lbNewJobPerPage = new QLabel(QStringLiteral("NOT BATCHED"), gbPrinter);
  lbClipping = new QLabel(QStringLiteral(" (NO CLIPPING)"), gbPrinter);
  RotaryKnob = new QSpinBox(gbPrinter);
  // The spin box pulls a stored delay into this range: 5 becomes 10 and 90 becomes 60.
  // SavePreferences compares the knob with the stored value, so closing the dialog writes the
  // adjusted delay back.
  RotaryKnob->setRange(10, 60);
  RotaryKnob->setValue(10);
  lbTimeDelay = new QLabel(gbPrinter);
  lbSec = new QLabel(QStringLiteral("Sec"), gbPrinter);
  lbVReg = new QLabel(gbPrinter);
  lbVReg->setToolTip(QStringLiteral("Vertical registration to be used with preprinted forms|"));
  pg->addWidget(lbPrinter, 0, 0, 1, 3);
  pg->addWidget(lbServer, 1, 0, 1, 3);
  pg->addWidget(lbPort, 2, 0, 1, 3);
  pg->addWidget(lbLocation, 3, 0, 1, 3);
  pg->addWidget(lbNewJobPerPage, 4, 0);
  pg->addWidget(lbClipping, 4, 1);
  pg->addWidget(lbVReg, 4, 2);
  pg->addWidget(RotaryKnob, 5, 0);
  pg->addWidget(lbTimeDelay, 5, 1);
  pg->addWidget(lbSec, 5, 2);
  connect(RotaryKnob, &QSpinBox::valueChanged, this, [this](int v) {
    lbTimeDelay->setText(QString::number(v));
    RotaryKnob->setToolTip(QString());  // the knob hides its hint once it is turned
  });
  layout->addWidget(gbPrinter);

  gbClient = new QGroupBox(QStringLiteral(" Client Information "), this);
  auto* cg = new QGridLayout(gbClient);
  lbClientID = new QLabel(gbClient);
  lbClientName = new QLabel(gbClient);
  lbContact = new QLabel(gbClient);
  lbTelephone = new QLabel(gbClient);
  Image1 = new QLabel(gbClient);
  Image1->setVisible(false);
  lbTimeOut = new QLabel(gbClient);
  lbTimeOut->setVisible(false);
  cg->addWidget(lbClientID, 0, 0);
  cg->addWidget(lbClientName, 1, 0);
  cg->addWidget(lbContact, 2, 0);
  cg->addWidget(lbTelephone, 3, 0);
  cg->addWidget(Image1, 0, 1);
  cg->addWidget(lbTimeOut, 1, 1);
  Image1->installEventFilter(this);
  layout->addWidget(gbClient);

  gbForms = new QGroupBox(QStringLiteral(" Designated Forms "), this);
  auto* fg = new QGridLayout(gbForms);
  auto box = [this](const QString& caption) { return NewCopyBox(caption); };
  NewCopyBoxes();
  chPressureSeal = box(QStringLiteral("Pressure Seal"));
  chSummary = box(QStringLiteral("&Summary 1096"));
  chBInstructions = box(QStringLiteral("INSTRUCTIONS"));
  chCInstructions = box(QStringLiteral("INSTRUCTIONS"));
  ch2Instructions = box(QStringLiteral("INSTRUCTIONS"));
  chIRSCopy = new QCheckBox(QStringLiteral("Fed Copy A"), gbForms);
  chIRSCopy->setToolTip(QStringLiteral("Indicates preprinted Federal Copy A, when checked|"));
  chIRSCopy->installEventFilter(this);
  chInfoCopy = new QCheckBox(QStringLiteral("Info Copy"), gbForms);
  // Starts disabled; BoxClicked enables it while the summary is checked for a form other than the
  // W-2 and W-2C.
  chInfoCopy->setEnabled(false);
  chApproved = new QCheckBox(QStringLiteral("SSA Approved"), gbForms);
  chApproved->setEnabled(false);
  chMarkPrinted = new QCheckBox(QStringLiteral("&Mark as printed"), gbForms);
  chMarkPrinted->setEnabled(false);
  chSuppressTIN = new QCheckBox(QStringLiteral("&Truncate Taxpayer ID Numbers"), gbForms);
  NewOffsetLabels();
  lbCopyARowOffset->setToolTip(QStringLiteral("Row offset for preprinted forms|"));
  lbCopyAColOffset->setToolTip(QStringLiteral("Column offset for preprinted forms|"));
  lbSummaryRowOffset->setToolTip(QStringLiteral("Row offset for preprinted transmittals|"));
  lbSummaryColOffset->setToolTip(QStringLiteral("Column offset for preprinted transmittals|"));
  fg->addWidget(chA, 0, 0);
  fg->addWidget(chIRSCopy, 0, 1);
  fg->addWidget(lbCopyARowOffset, 0, 2);
  fg->addWidget(lbCopyAColOffset, 0, 3);
  fg->addWidget(chB, 1, 0);
  fg->addWidget(chBInstructions, 1, 1);
  fg->addWidget(chC, 2, 0);
  fg->addWidget(chCInstructions, 2, 1);
  fg->addWidget(chD, 3, 0);
  fg->addWidget(ch1, 4, 0);
  fg->addWidget(ch2, 5, 0);
  fg->addWidget(ch2Instructions, 5, 1);
  fg->addWidget(ch4, 6, 0);
  fg->addWidget(chPressureSeal, 7, 0);
  fg->addWidget(chSummary, 8, 0);
  fg->addWidget(chInfoCopy, 8, 1);
  fg->addWidget(lbSummaryRowOffset, 8, 2);
  fg->addWidget(lbSummaryColOffset, 8, 3);
  fg->addWidget(chApproved, 9, 0);
  fg->addWidget(chMarkPrinted, 10, 0);
  fg->addWidget(chSuppressTIN, 10, 1, 1, 3);
  fg->addWidget(lbSingleRecord, 11, 0, 1, 4);
  layout->addWidget(gbForms);

  gbMessages = new QGroupBox(QStringLiteral(" Messages "), this);
  auto* mg = new QHBoxLayout(gbMessages);
  imRedArrow = new QLabel(QStringLiteral("\u27A4"), gbMessages);
  imRedArrow->setStyleSheet(QStringLiteral("color: red"));
  imRedArrow->setVisible(false);
  lbMessage = new QLabel(gbMessages);
  lbMessage->setWordWrap(true);  // a long folder of the PDF files breaks onto another line
  mg->addWidget(imRedArrow);
  mg->addWidget(lbMessage, 1);
  layout->addWidget(gbMessages);

  Meter = new QProgressBar(this);
  Meter->setFormat(QStringLiteral("%v"));
  Meter->setValue(0);
  layout->addWidget(Meter);

  auto* buttons = new QHBoxLayout;
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  btNudge = new QPushButton(QStringLiteral("Nudge..."), this);
  btNudge->setToolTip(QStringLiteral("Nudge...|"));
  bPrint = new QPushButton(QStringLiteral("Print"), this);
  bPrint->installEventFilter(this);
  bCancel = new QPushButton(QStringLiteral("Close"), this);
  for (QPushButton* b : {bHelp, btNudge, bPrint, bCancel}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the delay box
    // would then press one of them, perhaps starting a print.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  // F1 on the controls and boxes (the dialog's own topic follows its printer, showEvent).
  using namespace fvprint;
  fvui::SetHelpContexts({{bPrint, kHelpPrintButton},
                         {bCancel, kHelpCloseButton},
                         {gbForms, kHelpDesignatedForms},
                         {gbClient, kHelpClientInformation},
                         {gbPrinter, kHelpTargetPrinter},
                         {chApproved, kHelpSsaApproved},
                         {chBInstructions, kHelpInstructions},
                         {chCInstructions, kHelpInstructions},
                         {ch2Instructions, kHelpInstructions},
                         {chPressureSeal, kHelpPressureSeal},
                         {chSuppressTIN, kHelpTruncate},
                         {RotaryKnob, kHelpTimeDelay}});

  Popup = new QMenu(this);
  FileSpec = Popup->addAction(QString());
  Timer1 = new QTimer(this);
  connect(Timer1, &QTimer::timeout, this, [this] { TimerTick(); });

  for (CopyKey k : kCopyOrder) {
    QCheckBox* c = CopyBox(k);
    // Uses clicked, not toggled: setChecked does not emit clicked, so the boxes that BoxClicked
    // and ClearCurrentCopy change do not call BoxClicked again. Code that checks a box itself and
    // wants the rules applied must call BoxClicked.
    connect(c, &QCheckBox::clicked, this, [this, k](bool on) { BoxClicked(k, on); });
    ShowHintMenuOf(c);
    c->installEventFilter(this);
  }
  for (QCheckBox* c : {chBInstructions, chCInstructions, ch2Instructions}) {
    connect(c, &QCheckBox::clicked, this, [this] {
      UpdateButtons();
      ClearStatus();
    });
    ShowHintMenuOf(c);
  }
  connect(chIRSCopy, &QCheckBox::clicked, this, [this](bool on) {
    // A check mark set by code does not come through here, which is why showEvent sets the colour
    // again itself.
    chIRSCopy->setStyleSheet(on ? QStringLiteral("color: red") : QString());
    UpdateButtons();
    ClearStatus();
  });
  connect(chApproved, &QCheckBox::clicked, this, [this] {
    // W-2: the SSA-approved copy A and W-3 are drawn from templates only when checked.
    const bool a = chA->isChecked(), s = chSummary->isChecked();
    const bool fedCopyA = chIRSCopy->isChecked(), conceal = chSuppressTIN->isChecked();
    // Chooses the copies anew, since CopiesForForm depends on this box. The set-up also unchecks
    // the conceal box for a W-2 and may uncheck "Fed Copy A", so the marks are saved before it and
    // put back after it.
    SetupForForm(FormName);
    chA->setChecked(a);
    chSummary->setChecked(s);
    chIRSCopy->setChecked(fedCopyA);  // the user's choices stand
    chSuppressTIN->setChecked(conceal);
    // Whether copy A has templates may just have changed, and with it whether A may share a run
    // with the other copies. Running its click again clears those that no longer fit.
    if (a) BoxClicked(CopyKey::A, true);
    UpdateButtons();
    ClearStatus();
  });
  connect(chMarkPrinted, &QCheckBox::clicked, this, [this] { ClearStatus(); });
  connect(chSuppressTIN, &QCheckBox::clicked, this, [this] { ClearStatus(); });
  connect(bPrint, &QPushButton::clicked, this, [this] {
    // A run processes events while it works, so a click can arrive in the middle of it; the test
    // keeps a second run from starting inside the first.
    if (OnPrint && !PrintingNow) OnPrint();
  });
  connect(bCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
  connect(btNudge, &QPushButton::clicked, this, [this] {
    if (!Nudge) return;
    Nudge->show();
    Nudge->raise();
    Nudge->activateWindow();
    Nudge->setFocus();
  });
  connect(bHelp, &QPushButton::clicked, this, [this] { fvprint::ShowPrintHelp(DialogHelp()); });
}

// Returns null for a copy without an instructions box. SetupForForm tests for that; the other
// callers ask only for B, C and Two and use the pointer directly.
QCheckBox* TGDIDlg::InstructionsBox(CopyKey key) const {
  if (key == CopyKey::B) return chBInstructions;
  if (key == CopyKey::C) return chCInstructions;
  if (key == CopyKey::Two) return ch2Instructions;
  return nullptr;
}

QString TGDIDlg::TemplateHint(CopyKey key) const { return CopyBox(key)->toolTip(); }

bool TGDIDlg::HasTemplates(CopyKey key) const {
  // A copy the form does not list yields a default entry with no templates, so the answer is false
  // and not an error.
  return !copies_.Boxes.value(key).Templates.isEmpty();
}

// --- set-up ------------------------------------------------------------------------------------

void TGDIDlg::SetTagOnCopy2(bool on) { tagOnCopy2_ = on; }
void TGDIDlg::SetW2TagC(bool on) { w2TagC_ = on; }

// May be called again for the same form: a click on "SSA Approved" does so, and so does a change
// of printer on the 1095 forms. The flags of SetTagOnCopy2 and SetW2TagC are only stored by their
// setters and take effect at the next call here.
void TGDIDlg::SetupForForm(const QString& formName) {
  FormName = formName;
  const bool w2 = formName == "W-2", w2c = formName == "W-2C";
  const bool f1095 = formName == "1095-B" || formName == "1095-C";
  // The box is enabled further down for a W-2, so the preference is applied only on coming from a
  // state where it was disabled. On a repeated W-2 set-up the box is already enabled and the
  // user's click stands. This must precede the next line, which reads the box.
  if (w2 && !chApproved->isEnabled()) chApproved->setChecked(prefs_.SSAApproved);
  copies_ = fvprint::CopiesForForm(formName, tagOnCopy2_, !w2 || chApproved->isChecked(), w2TagC_);
  // With the PDF printer, copy D of a 1095 form becomes a "Save to PDF" box, replacing whatever
  // CopiesForForm gave for D. The "*" entries keep its template list from being empty, so
  // HasTemplates counts it as a copy that has templates.
  if (f1095 && IsPDFPrinter()) {
    fvprint::CopyBox d;
    d.Caption = QStringLiteral("Save to PDF");
    d.Templates = QStringList{"*", "*", "*", "*"};
    d.PerRecipientPdf = true;
    copies_.Boxes[CopyKey::D] = d;
  }
  for (CopyKey k : kCopyOrder) {
    // Indexing adds an empty entry for a copy the form lacks; its box is then captioned "N/A" and
    // has no hint.
    const fvprint::CopyBox& b = copies_.Boxes[k];
    QCheckBox* c = CopyBox(k);
    c->setText(b.Caption.isEmpty() ? QStringLiteral("N/A") : b.Caption);
    c->setToolTip(b.Templates.isEmpty() ? QString() : b.Templates.join(',') + "|");
    if (QCheckBox* i = InstructionsBox(k)) {
      i->setText(b.InstrCaption.isEmpty() || b.InstrCaption == "Instructions"
                     ? QStringLiteral("INSTRUCTIONS")
                     : b.InstrCaption);
      i->setProperty("HelpContext", b.InstrHelp > 0 ? b.InstrHelp : fvprint::kHelpInstructions);
      // The hint doubles as a flag: UpdateInstructionBoxes keeps the box disabled while the hint
      // is empty. Leaving it empty when templates or caption are missing is therefore what blocks
      // the choice.
      i->setToolTip(b.InstrTemplates.isEmpty() || b.InstrCaption.isEmpty()
                        ? QString()
                        : b.InstrTemplates.join(',') + "|");
    }
  }
  chIRSCopy->setVisible(copies_.FedCopyAVisible);
  // SelectionFromBoxes reads the check mark without asking whether the box is visible, so a hidden
  // box must not stay checked.
  if (!copies_.FedCopyAVisible) chIRSCopy->setChecked(false);
  if (w2 || w2c) {
    chSuppressTIN->setText(QStringLiteral("Conceal Social Security Numbers"));
    // Concealing on a W-2 or W-2C starts off at each set-up and is not remembered; on the other
    // forms the same box starts from the TruncateSSN preference. SavePreferences makes the same
    // distinction.
    chSuppressTIN->setChecked(false);
    chInfoCopy->setEnabled(false);
  } else {
    chSuppressTIN->setText(QStringLiteral("&Truncate Taxpayer ID Numbers"));
    chSuppressTIN->setChecked(prefs_.TruncateSSN);
  }
  chApproved->setEnabled(w2);
  chApproved->setToolTip(w2 ? QStringLiteral("Check to draw Copy A and the W-3 on blank paper (a "
                                             "laser printer is required)~") +
                                  SsaVendorCodeLine() + QLatin1Char('|')
                            : QString());
  if (w2) {
    // Red marks copy A and the summary of a W-2 while they are not drawn as SSA-approved forms. A
    // click on "SSA Approved" comes back through this set-up, so the colour follows it.
    const QString colour = chApproved->isChecked() ? QString() : QStringLiteral("color: red");
    chA->setStyleSheet(colour);
    chSummary->setStyleSheet(colour);
  } else {
    chA->setStyleSheet(QString());
    chSummary->setStyleSheet(QString());
  }
  EnableCopyBoxes(kCopyOrder);  // the others when they have templates
  UpdateInstructionBoxes();
  UpdateButtons();
}

void TGDIDlg::ShowPrinter(const QString& printerName) {
  // The labels come first because IsPDFPrinter reads the printer label, and the set-up below uses
  // it to decide on the "Save to PDF" box. For a 1095 form that set-up also returns the truncate
  // box to its preference.
  ShowPrinterLabels(printerName, printerName.trimmed() != QLatin1String(fvprint::kPdfPrinterName));
  if (FormName == "1095-B" || FormName == "1095-C") SetupForForm(FormName);
}

void TGDIDlg::HideOffsetLabels() {
  for (QLabel* l : {lbCopyARowOffset, lbCopyAColOffset, lbSummaryRowOffset, lbSummaryColOffset})
    l->setVisible(false);
}

// Belongs after SetupForForm, which shows "Fed Copy A" again for a form that has it. Once hidden
// here, the box is also left unchecked by showEvent.
void TGDIDlg::HideFederalOptions() {
  chIRSCopy->setVisible(false);
  chIRSCopy->setChecked(false);
  chInfoCopy->setVisible(false);
  chApproved->setVisible(false);
}

void TGDIDlg::SetIRSCopyPage2(bool on) { irsCopyPage2_ = on; }

// --- box interplay -----------------------------------------------------------------------------

void TGDIDlg::BoxClicked(CopyKey key, bool on) {
  const bool f1095 = FormName == "1095-B" || FormName == "1095-C";
  // True when copy A cannot share a run with B, C, D, 1 and 2: it has no templates, or the form is
  // a 1095. Then checking B clears A and checking A clears B; otherwise A and B may both stay
  // checked and print as two passes.
  const bool aPlain = !HasTemplates(CopyKey::A) || f1095;
  if (on) {
    switch (key) {
      case CopyKey::A:
        if (aPlain) {
          // The copies listed here do not exclude one another: checking C leaves B and D as they
          // are. Only a plain copy A clears them from this case.
          for (CopyKey k : kPlainCopies) CopyBox(k)->setChecked(false);
          ch4->setChecked(false);
        }
        chSummary->setChecked(false);
        chPressureSeal->setChecked(false);
        break;
      case CopyKey::B:
      case CopyKey::C:
      case CopyKey::D:
      case CopyKey::One:
      case CopyKey::Two:
        if (aPlain) chA->setChecked(false);
        ch4->setChecked(false);
        chSummary->setChecked(false);
        chPressureSeal->setChecked(false);
        break;
      case CopyKey::FourUp:
        chA->setChecked(false);
        for (CopyKey k : kPlainCopies) CopyBox(k)->setChecked(false);
        chSummary->setChecked(false);
        // A form that offers a 4-up set prints it or its mailer, never both in one run.
        chPressureSeal->setChecked(false);
        break;
      case CopyKey::PressureSeal:
        // On a W-2C the pressure seal box leaves the copies already checked alone, and
        // CheckedCopyCount does not count it, so there it adds no pass to the run.
        if (FormName != "W-2C") {
          for (CopyKey k : kCopyOrder)
            if (k != CopyKey::PressureSeal) CopyBox(k)->setChecked(false);
        }
        break;
      case CopyKey::Summary:
        for (CopyKey k : kCopyOrder)
          if (k != CopyKey::Summary) CopyBox(k)->setChecked(false);
        break;
    }
  }
  if (key == CopyKey::Summary) {
    const bool info = on && FormName != "W-2" && FormName != "W-2C";
    // Changes only whether the box can be used, not its check mark. Checking another copy disables
    // it, while unchecking one leaves it as it was.
    chInfoCopy->setEnabled(info);
    chInfoCopy->setToolTip(info ? QStringLiteral("Prints an Information Copy for your records, "
                                                 "when checked.~(Do NOT file this copy with IRS)|")
                                : QString());
  } else if (on) {
    chInfoCopy->setEnabled(false);
  }
  UpdateInstructionBoxes();
  UpdateButtons();
  ClearStatus();
}

void TGDIDlg::UpdateInstructionBoxes() {
  // An instructions box needs its copy checked, a caption and a hint. Only its enabled state
  // changes: uncheck copy B and its box turns grey but keeps its mark, which counts again once B
  // is checked.
  for (CopyKey k : {CopyKey::B, CopyKey::C, CopyKey::Two}) {
    QCheckBox* i = InstructionsBox(k);
    const bool allowed = !copies_.Boxes.value(k).InstrCaption.isEmpty();
    i->setEnabled(CopyBox(k)->isChecked() && allowed && !i->toolTip().isEmpty());
  }
}

// Call it after any change of check marks made by code, since setChecked alone does not refresh
// these states. Print accepts the summary by itself; "Mark as printed" needs another copy as well
// as allowMark_.
void TGDIDlg::UpdateButtons() {
  bool anyCopy = false;
  for (CopyKey k : kCopyOrder)
    if (k != CopyKey::Summary && CopyBox(k)->isChecked()) anyCopy = true;
  bPrint->setEnabled(!PrintingNow && (anyCopy || chSummary->isChecked()));
  chMarkPrinted->setEnabled(anyCopy && allowMark_);
  // isVisible is false until the dialog is on the screen, so the form's own flag covers set-up
  // done before the first show.
  if (chIRSCopy->isVisible() || copies_.FedCopyAVisible) chIRSCopy->setEnabled(chA->isChecked());
}

// --- the run -----------------------------------------------------------------------------------

void TGDIDlg::ClearStatus() {
  lbMessage->clear();
  imRedArrow->setVisible(false);
}

// The number of passes still to print: A, B and C checked give 3, then 2 once ClearCurrentCopy has
// unchecked A. The summary is not counted, so with it alone checked RunGdiDialogPasses makes no
// pass.
int TGDIDlg::CheckedCopyCount() const {
  int n = 0;
  for (CopyKey k : {CopyKey::A, CopyKey::B, CopyKey::C, CopyKey::D, CopyKey::One, CopyKey::Two,
                    CopyKey::FourUp})
    if (CopyBox(k)->isChecked()) ++n;
  if (chPressureSeal->isChecked() && FormName != "W-2C") ++n;
  return n;
}

fvprint::TCopySelection TGDIDlg::SelectionFromBoxes() const {
  // Built anew from the boxes at each call, so the boxes stay the one record of what is left to
  // print.
  fvprint::TCopySelection s(copies_);
  for (CopyKey k : kCopyOrder) s.Check(k, CopyBox(k)->isChecked());
  for (CopyKey k : {CopyKey::B, CopyKey::C, CopyKey::Two}) {
    QCheckBox* i = InstructionsBox(k);
    // isEnabledTo looks at the box below its group, so a greyed group does not make a chosen box
    // count as off. A box that is itself disabled may still carry an old mark and is left out.
    s.CheckInstructions(k, i->isEnabledTo(gbForms) && i->isChecked());
  }
  s.SetFedCopyA(chIRSCopy->isChecked());
  return s;
}

// Returns false both when nothing is left and when the operator cancelled; the caller tells them
// apart by Cancelled. A true result leaves the copy's name, templates and flags in the dialog's
// fields and in current_.
bool TGDIDlg::SelectNextCopy() {
  // Lets waiting clicks and repaints through before the boxes are read, so a Cancel pressed after
  // the last pass is seen before this one starts.
  LetMessagesRun(SelectWaitMs);
  Templates.clear();
  InstructionsInCopy = false;
  DistinctPDFs = false;
  current_ = SelectionFromBoxes();
  if (!current_.SelectNextCopy()) {
    CopyName.clear();
    FourUp = PressureSeal = false;
    return false;
  }
  CopyName = current_.CopyName;
  Templates = current_.Templates;
  FourUp = current_.FourUp;
  PressureSeal = current_.PressureSeal;
  InstructionsInCopy = current_.InstructionsInCopy;
  // The template choice comes before the PDF questions, so cancelling it ends the run without
  // asking for a folder.
  if (PressureSeal && PressureSealChoice && !ChoosePressureSealTemplates()) return false;
  // The copy's flag only says that separate PDFs can be offered; the operator's answer comes back
  // in DistinctPDFs and is copied into current_, which would otherwise still hold the offer. A
  // cancelled dialog shows only in Cancelled, hence the return value below.
  PreparePDFOutput(current_.DistinctPDFs);
  current_.DistinctPDFs = DistinctPDFs;
  return !Cancelled;
}

bool TGDIDlg::ChoosePressureSealTemplates() {
  const std::optional<QStringList> chosen = PressureSealChoice();
  if (!chosen) {
    CancelRun(QString::fromLatin1(kJobCanceled));
    return false;
  }
  // The choice has to reach both the dialog's field and current_, because the two were filled from
  // the same selection before the operator was asked.
  Templates = *chosen;
  current_.Templates = Templates;
  chPressureSeal->setToolTip(Templates.join(',') + "|");
  return true;
}

// Moves the run on by one copy. It has to be called once after each finished pass: without it the
// next SelectNextCopy would find the same copy again.
void TGDIDlg::ClearCurrentCopy() {
  for (CopyKey k : kCopyOrder) {
    if (CopyBox(k)->isChecked()) {
      CopyBox(k)->setChecked(false);
      // Stops at the first checked box; with A and B checked only A is cleared, and B is left for
      // the next pass.
      break;
    }
  }
  Meter->resetFormat();
  Meter->setFormat(QString());
  if (fvMain && fvMain->Meter) fvMain->Meter->setFormat(QString());
  // With false this only resets DistinctPDFs and returns before any dialog is made.
  PreparePDFOutput(false);
  FourUp = PressureSeal = false;
  current_.ClearCurrentCopy();
  UpdateInstructionBoxes();
  UpdateButtons();
}

float TGDIDlg::NudgeHorizontal() const {
  // An open nudge window wins, so a value being tried there counts at once. Without one the
  // preferences are read again instead of taken from prefs_, which may be older.
  if (Nudge) return Nudge->HorizontalInches();
  return fvprint::NudgeInches(fvprint::ReadPrintPreferences().OHOffset);
}

float TGDIDlg::NudgeVertical() const {
  if (Nudge) return Nudge->VerticalInches();
  return fvprint::NudgeInches(fvprint::ReadPrintPreferences().OVOffset);
}

int TGDIDlg::TimeDelay() const {
  const int v = RotaryKnob->value();
  // The knob's range already keeps the value within 10 to 60; this holds the wait to 1 to 60
  // seconds, with 10 as the fallback, should that range be changed.
  return v >= 1 && v <= 60 ? v : 10;
}

void TGDIDlg::StartDelay() {
  SecondsLeft = TimeDelay();
  frame_ = 0;
  // No number shows until the first tick: a delay of 10 appears first as "9 Sec". The hint of the
  // countdown icon uses the empty label to tell that no seconds are shown yet.
  lbTimeOut->clear();
  Image1->setPixmap(CountdownFrame(0));
  Image1->setVisible(true);
  lbTimeOut->setVisible(true);
  Timer1->start(TickMs);
}

// Ends the display only and leaves SecondsLeft alone, so whoever cancels must set that to 0 as
// well.
void TGDIDlg::StopDelay() {
  Timer1->stop();
  Image1->setVisible(false);
  Image1->setToolTip(QString());
  lbTimeOut->setVisible(false);
}

void TGDIDlg::TimerTick() {
  // WaitBetweenJobs watches this counter: a delay of 10 reaches 0 on the tenth tick, which hides
  // the countdown and lets the waiting loop end.
  --SecondsLeft;
  frame_ = (frame_ + 1) % 6;
  Image1->setPixmap(CountdownFrame(frame_));
  if (SecondsLeft > 0)
    lbTimeOut->setText(QString::number(SecondsLeft) + " Sec");
  else
    StopDelay();
}

void TGDIDlg::WaitBetweenJobs() {
  StartDelay();
  // The timer ticks only while events are processed, so this loop is what makes the countdown move
  // and what lets a click on Cancel in. The short sleep keeps it from using the processor all the
  // time.
  while (SecondsLeft > 0 && !Cancelled) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  // CancelClicked sets the flags but does not stop the timer, so the countdown is taken down here.
  if (Cancelled) StopDelay();
}

// Ends the run without asking, for places where the operator has already cancelled a sub-dialog.
// The runner finds Cancelled set and stops before the next document is opened.
void TGDIDlg::CancelRun(const QString& message) {
  Cancelled = true;
  SecondsLeft = 0;
  StopDelay();
  ShowStatus(message);
  UpdateButtons();
}

void TGDIDlg::CancelClicked() {
  if (PrintingNow) {
    QCoreApplication::processEvents();
    // Confirming only records the request. The pass in progress ends when the code that is running
    // looks at Cancelled, so the dialog stays open here.
    if (Vexmo::ConfirmOperatorAbort()) {
      Cancelled = true;
      SecondsLeft = 0;
      ShowStatus(QStringLiteral("Job aborted"));
    }
    QCoreApplication::processEvents();
    return;
  }
  close();
}

// --- PDF ---------------------------------------------------------------------------------------

bool TGDIDlg::IsPDFPrinter() const {
  // Decided by the label's text, so the answer is right only after ShowPrinter has filled it in.
  return lbPrinter->text().trimmed() == QLatin1String(fvprint::kPdfPrinterName);
}

QString TGDIDlg::PdfOutputFolder() const {
  // The preference comes first, then the program's PDF folder, then the home folder, so the result
  // has a fallback when neither is set.
  if (!prefs_.PdfOutputFolder.isEmpty()) return prefs_.PdfOutputFolder;
  if (!::PdfFolder.isEmpty()) return ::PdfFolder;
  return QDir::homePath();
}

void TGDIDlg::PreparePDFOutput(bool offer) {
  // DistinctPDFs is the answer of this method: true at the end means one file for each recipient
  // in PdfJobFolder. False means one document or, when Cancelled is set too, no printing at all.
  DistinctPDFs = offer && IsPDFPrinter();
  if (!DistinctPDFs) return;
  std::unique_ptr<TfmPDFOptions> own;
  // The shared options dialog is used when it exists; otherwise a temporary one is made, which own
  // deletes on every way out of the method.
  TfmPDFOptions* options = fmPDFOptions;
  if (!options) {
    own = std::make_unique<TfmPDFOptions>(this);
    options = own.get();
  }
  options->Prepare(FormName);
  const int result = fvui::prompter().execDialog(*options);
  QCoreApplication::processEvents();
  auto cancelled = [this] {
    // The folder goes back to the default, so a cancelled run does not leave the folder of an
    // earlier job as the current one.
    PdfJobFolder = PdfOutputFolder();
    if (fvMain) fvMain->SetExploreFolder(PdfJobFolder);
    DistinctPDFs = false;
    CancelRun(QString::fromLatin1(kJobCanceled));
  };
  if (result != QDialog::Accepted) {
    options->Prepare(FormName);  // the entry forgets any password typed
    cancelled();
    return;
  }
  PDFNaming = options->NamingField();
  PDFCombine = options->chCombine->isChecked();
  PDFEncrypted = options->Encrypted();
  PDFFullTIN = options->FullTinNames();
  // Writes over the password of the previous copy before the new one, or none, takes its place.
  pdfPassword_.fill(QChar(0));
  pdfPassword_ = PDFEncrypted ? options->Password() : QString();
  // Read before the next line, because Prepare sets the options dialog up afresh and the choices
  // must be taken out first.
  const bool singleFile = options->chSingleFile->isChecked();
  options->Prepare(FormName);  // the password now lives in this dialog only
  if (singleFile) {
    // A single file is no cancellation: the pass goes on and prints the copy as one document, and
    // no folder is asked for.
    DistinctPDFs = false;
    return;
  }
  const QString proposed = PdfOutputFolder() + "/" + lbClientID->text().trimmed() + "_" + FormName;
  // The proposal is named after client and form, so client 123 with form 1095-B gets "123_1095-B"
  // under the output folder. It is made first because the folder dialog opens on it.
  Vexmo::MakePrivateFolder(proposed);
  QFileDialog folder(this, QStringLiteral("Select the Folder for PDF Files"), proposed);
  folder.setObjectName(QStringLiteral("SelectPDFFolderDialog"));
  folder.setFileMode(QFileDialog::Directory);
  folder.setOption(QFileDialog::ShowDirsOnly, true);
  folder.setOption(QFileDialog::DontUseNativeDialog, true);
  if (fvui::prompter().execDialog(folder) != QDialog::Accepted ||
      folder.selectedFiles().isEmpty()) {
    // Cancelling the folder ends the whole run, even though the PDF options were accepted.
    cancelled();
    return;
  }
  PdfJobFolder = folder.selectedFiles().first();
  if (fvMain) fvMain->SetExploreFolder(PdfJobFolder);
}

// --- show and close ----------------------------------------------------------------------------

int TGDIDlg::DialogHelp() const {
  return IsPDFPrinter() ? fvprint::kHelpGdiPdfDialog : fvprint::kHelpGdiDialog;
}

void TGDIDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setProperty("HelpContext", DialogHelp());  // F1 where no control has a topic of its own
  if (!TaxFontFamily.isEmpty() && !QFontDatabase::hasFamily(TaxFontFamily)) {
    fvui::MessageRequest r;
    r.kind = fvui::MessageKind::Error;
    r.caption = QStringLiteral("Error");
    // The fonts ship in the program's RESOURCES folder and load at start; FVCS2015 installs
    // them on a workstation of a shared installation.
    r.text = "Vexmo Tax Fonts (" + TaxFontFamily +
             ") are not installed!\r\n"
             "The program was not installed correctly on this computer.\r\n"
             "Run the concurrent-user setup (FVCS2015) on this computer,\r\n"
             "or download the fonts from " +
             TaxFontsAddress() + ".";
    fvui::prompter().beep(fvui::BeepKind::Error);
    fvui::prompter().message(r);
  }
  raise();
  PDFNaming.clear();
  if (FVDM && FVDM->Indicia.active()) FVDM->LoadIndicia();  // the postal indicia of the mailers
  // Set again at each show because turning the knob removes its hint.
  RotaryKnob->setToolTip(
      QStringLiteral("Time Delay Control:~Number of seconds to wait between batches.~~In order to "
                     "increase (decrease) the time delay,~spin the dial clockwise "
                     "(counterclockwise)|"));
  for (QLabel* l : {lbPrinter, lbClientName}) l->setToolTip(l->text() + "|");
  // Checked where it is offered; a form whose copy A is drawn from templates and has no "Fed Copy
  // A" box (W-2G, the W-2's SSA-approved copy) keeps it unchecked, so that its truncate or conceal
  // box holds for every copy of the run as that form prints them.
  chIRSCopy->setChecked(copies_.FedCopyAVisible && !chIRSCopy->isHidden());
  chIRSCopy->setStyleSheet(chIRSCopy->isChecked() ? QStringLiteral("color: red") : QString());
  chA->setChecked(false);
  const QString prefsLine = QStringLiteral("~~See Printer Preferences on the Preferences menu.");
  if (prefs_.AdjustClipping) {
    lbClipping->setText(QStringLiteral(" (NO CLIPPING)"));
    lbClipping->setToolTip("Clipped data will be best fit to form." + prefsLine + "|");
  } else {
    lbClipping->setText(QStringLiteral("( CLIPPING )"));
    lbClipping->setToolTip("Clipped data will be lost." + prefsLine + "|");
  }
  if (prefs_.NewJobPerPage) {
    lbNewJobPerPage->setText("BATCH = " + QString::number(prefs_.BatchSize) + " pg");
    lbNewJobPerPage->setToolTip("Indicates the number of pages comprising a single batch." +
                                prefsLine + "|");
  } else {
    lbNewJobPerPage->setText(QStringLiteral("NOT BATCHED"));
    lbNewJobPerPage->setToolTip("All pages (per form) will be spooled as a single job." +
                                prefsLine + "|");
  }
  // The delay applies between batches only, so its controls are hidden when a form goes out as a
  // single job.
  RotaryKnob->setVisible(prefs_.NewJobPerPage);
  lbTimeDelay->setVisible(prefs_.NewJobPerPage);
  lbSec->setVisible(prefs_.NewJobPerPage);
  // Has to follow the changes to the boxes above: they were made by code, so no click handler has
  // refreshed the buttons.
  UpdateButtons();
  if (!Nudge) {
    Nudge = new TfmOffset(this);
    Nudge->SetFormName(FormName);
    if (QScreen* screen = QApplication::primaryScreen()) {
      // Its own height is known once it is laid out; its caption bar (not yet drawn by the
      // window manager) comes on top of it, so the window is kept whole on the screen.
      Nudge->adjustSize();
      const QRect area = screen->availableGeometry();
      const int h = Nudge->height();
      const int caption = Nudge->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
      // With a work area from 0 to 1039, a window 200 high and a caption allowance of 38, the top
      // is 1039 - 380 = 659, below the limit of 801. On a screen ending at 299 the sum gives -81
      // and the top edge, 0, is used. The inner max keeps the upper limit from falling below the
      // lower one, which std::clamp requires.
      const int top = std::clamp(area.bottom() - int(1.9 * h), area.top(),
                                 std::max(area.top(), area.bottom() - h - caption));
      Nudge->move(area.left() + 25, top);
    }
    Nudge->show();
  }
}

void TGDIDlg::done(int result) {
  // Qt's accept and reject both end in done, so this one test keeps the dialog open while printing
  // and the preferences are saved on either way out.
  if (PrintingNow) return;
  SavePreferences();
  QDialog::done(result);
}

void TGDIDlg::SavePreferences() {
  // FormClose: the Messages pane and notice cleared, the changed preferences saved, the PDF
  // output values reset, the nudge window closed.
  if (Nudge) {
    Nudge->close();
    // Nothing resets Nudge by hand: the code counts on it turning null when its window is deleted,
    // and showEvent then makes a new one.
    delete Nudge.data();
  }
  // Starts from the stored preferences, not from prefs_, so settings changed elsewhere while the
  // dialog was open are not overwritten with old values.
  fvprint::TPrintPreferences p = fvprint::ReadPrintPreferences();
  bool changed = false;
  // On the W-2 and W-2C the box means concealing for this run, so its state must not replace the
  // truncate preference of the other forms.
  if (FormName != "W-2" && FormName != "W-2C" && p.TruncateSSN != TruncateTIN()) {
    p.TruncateSSN = TruncateTIN();
    changed = true;
  }
  if (p.TimeDelay != TimeDelay()) {
    p.TimeDelay = TimeDelay();
    changed = true;
  }
  // The box is enabled for the W-2 only; on another form its mark is not a choice of the user and
  // is not saved.
  if (chApproved->isEnabled() && p.SSAApproved != chApproved->isChecked()) {
    p.SSAApproved = chApproved->isChecked();
    changed = true;
  }
  if (changed) fvprint::SavePrintPreferences(p);
  prefs_ = p;
  if (fvMain) {
    fvMain->ShowStatusText(QString());
    fvMain->ResetPdfDriverSettings();
  }
}

bool TGDIDlg::eventFilter(QObject* watched, QEvent* event) {
  // Hints that depend on the current state are written when the pointer enters. The event is
  // passed on to the base class, so the widgets still react to it.
  if (event->type() == QEvent::Enter) {
    if (watched == chIRSCopy) {
      UpdateFedCopyAHint();
    } else if (watched == Image1) {
      QString hint = QStringLiteral("Printing each page as a new job.");
      if (!lbTimeOut->text().isEmpty())
        hint += QStringLiteral("~Next job will begin in the number of seconds shown below.");
      Image1->setToolTip(hint + "|");
    } else if (watched == bPrint) {
      // Removes only the note about distinct PDFs, so that a result such as "Job aborted" stays
      // readable when the pointer moves over Print.
      if (lbMessage->text() == QLatin1String(kPdfArrowText)) ClearStatus();
    } else if (IsPDFPrinter()) {
      for (CopyKey k : kCopyOrder) {
        if (watched != CopyBox(k)) continue;
        // Asks what a run with just this copy would do, using a separate selection. Neither the
        // boxes nor current_ change, so moving the pointer does not affect what prints.
        fvprint::TCopySelection probe(copies_);
        probe.Check(k, true);
        for (CopyKey i : {CopyKey::B, CopyKey::C, CopyKey::Two})
          probe.CheckInstructions(
              i, InstructionsBox(i)->isEnabledTo(gbForms) && InstructionsBox(i)->isChecked());
        probe.SelectNextCopy();
        if (probe.DistinctPDFs) {
          lbMessage->setText(QString::fromLatin1(kPdfArrowText));
          imRedArrow->setVisible(true);
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// --- the pass runner ---------------------------------------------------------------------------

namespace fvprint {

// Prints the checked copies one after another and stops at the first cancel, error or empty pass.
// Passes counts the documents that were finished; copies not reached keep their check marks. The
// target is either finished or aborted before the next one is opened.
GdiRunResult RunGdiDialogPasses(TGDIDlg& dlg, IGdiDriver& driver, ITemplateStore& store,
                                const OpenPageTarget& open) {
  GdiRunResult result;
  // Read before the run, because unchecking the last copy makes UpdateButtons disable this box and
  // the wish would be lost.
  const bool markWanted =
      dlg.chMarkPrinted->isChecked() && dlg.chMarkPrinted->isEnabledTo(dlg.gbForms);
  dlg.SetPrinting(true);
  // A stop can come from the dialog or from the driver, so both are asked wherever the run can
  // still be ended.
  auto cancelled = [&] { return dlg.Cancelled || driver.CancelRequested(); };
  QList<qint64> lastPassKeys;
  bool lastPassWritten = false;
  int passes = dlg.CheckedCopyCount();
  while (passes > 0) {
    const bool lastPass = passes == 1;
    if (!dlg.SelectNextCopy()) {
      // False without Cancelled means there was nothing more to select, and the run ends quietly.
      result.Cancelled = dlg.Cancelled;
      break;
    }
    if (cancelled()) {
      result.Cancelled = true;
      break;
    }
    std::unique_ptr<TPageTarget> target;
    if (dlg.NewJobPerPage() && !dlg.DistinctPDFs && !dlg.IsPDFPrinter()) {
      // Batches: a new job every BatchSize pages, with the countdown between them, whether the
      // pages are form images or values on the preprinted forms. A PDF file is one document:
      // batches there would overwrite each other.
      const QString copy = dlg.CopyName;
      // The copy's name is captured by value for the jobs opened later; open, the dialog and the
      // driver are held by reference and outlive the target. The second callback runs the
      // countdown, and its false tells the target not to go on.
      auto batched = std::make_unique<TBatchedPageTarget>(
          [&open, copy](bool) { return open(copy); }, dlg.BatchSize(),
          [&dlg, &driver] {
            dlg.WaitBetweenJobs();
            return !dlg.Cancelled && !driver.CancelRequested();
          });
      // A batched target that did not open leaves target null, so the test below reports it as an
      // error.
      if (batched->IsOpen()) target = std::move(batched);
    } else {
      target = open(dlg.CopyName);
    }
    if (!target || !target->ErrorText().isEmpty()) {
      result.Error =
          target ? target->ErrorText() : "Unable to open the document for copy " + dlg.CopyName;
      if (target) target->Abort();
      break;
    }
    QList<qint64> printed;
    int count = 0;
    // Each template of the pass is read and parsed once, not once for every return.
    TTemplateCache passTemplates(store);
    try {
      count = driver.PrintPass(*target, dlg.CurrentCopy(), passTemplates, printed);
    } catch (const ETemplateError& e) {
      target->Abort();
      result.Error = e.Message;
      break;
    }
    // Asked before the count is looked at, since a pass stopped by the operator may have printed
    // nothing and must still be reported as cancelled.
    if (cancelled()) {
      target->Abort();
      result.Cancelled = true;
      break;
    }
    if (count <= 0) {  // a pass that prints nothing ends the run; no empty document is kept
      target->Abort();
      break;
    }
    if (!target->Finish()) {
      result.Error = target->ErrorText().isEmpty()
                         ? "Unable to write the document for copy " + dlg.CopyName
                         : target->ErrorText();
      break;
    }
    ++result.Passes;
    // Only the final pass hands on its record keys; lastPass was worked out before printing, while
    // the copy was still checked.
    if (lastPass) {
      lastPassKeys = printed;
      lastPassWritten = true;
    }
    dlg.ClearCurrentCopy();
    // Counted again from the boxes rather than reduced by one, so the loop follows what is really
    // still checked.
    passes = dlg.CheckedCopyCount();
  }
  // Records are marked only after the whole run succeeds: if A and B print but C fails, none are
  // marked, although two documents were finished.
  if (markWanted && lastPassWritten && !result.Cancelled && result.Error.isEmpty() &&
      !lastPassKeys.isEmpty())
    driver.MarkPrinted(lastPassKeys);
  dlg.SetPrinting(false);
  // A failed job is told in the error box, once the dialog can be closed again.
  if (!result.Error.isEmpty())
    ShowPrintError(result.Error);
  else if (result.Cancelled && dlg.lbMessage->text().isEmpty())
    dlg.ShowStatus(QString::fromLatin1(kJobCanceled));  // an abort already said "Job aborted"
  return result;
}

}  // namespace fvprint
