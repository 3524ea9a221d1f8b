// The "PCL Print Options" dialog and the laser copy table (see LaserDlg.h).
#include "printing/LaserDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/vexmo/Messages.h"
#include "platform/ui/ContextHelp.h"
#include "printing/PrintError.h"
#include "printing/PrintHelp.h"
#include "printing/PrintPreferences.h"
#include "shell/Main.h"

using fvprint::CopyKey;

// Builds the option dialog for PCL printing and turns its checked boxes into print passes.
// SetupForForm loads a form's copy table into captions and tooltips, and the tooltips then hold
// the overlay paths that SelectNextCopy reads back. Clicks go through BoxClicked, which clears
// boxes that cannot be combined, then UpdateButtons. RunLaserDialogPasses takes the passes from
// PassList, sets the printing state and hands the runner a DialogLaserDriver, which unchecks a box
// when its pass ends. The boxes are the shared state of a run, so their order and the pass order
// must agree.
TLaserDlg* LaserDlg = nullptr;

namespace {

// The order in which copies are printed: SelectNextCopy takes the first checked box in it.
const CopyKey kLaserOrder[] = {CopyKey::A,   CopyKey::B,   CopyKey::C,      CopyKey::D,
                               CopyKey::One, CopyKey::Two, CopyKey::FourUp, CopyKey::Summary};
// The same order without Summary, which has no pass of its own in PassList. ClearCurrentCopy
// unchecks the first checked box of this list, so if the two orders differed, a finished pass
// could uncheck the wrong copy.
const CopyKey kLaserCopies[] = {CopyKey::A,   CopyKey::B,   CopyKey::C,     CopyKey::D,
                                CopyKey::One, CopyKey::Two, CopyKey::FourUp};

// One form whose copies follow the common pattern. The codes are overlay file names without folder
// or extension, and an empty code means that the copy has no overlay.
struct LaserRow {
  const char* form;
  const char* b;
  const char* bCode;
  // Overlay code of the copy with instructions. It replaces the overlay of the copy that carries
  // them, so MISBI is sent instead of MISB, not after it.
  const char* instr;
  const char* c;
  const char* cCode;
  const char* d;  // "N/A" or caption
  const char* dCode;
  const char* oneCode;  // "" = N/A
  const char* twoCode;
};

// The "&" marks the shortcut letter of the check box; the letters must stay distinct within one
// form.
const char* const kOne = "Copy &1 for State Tax Department";
const char* const kTwo = "Copy &2 for Recipient's State Return";

// The form names are matched exactly, case included. A new form with the common pattern needs just
// a row here; one with its own captions for 1 and 2, a 4-up copy or other flags needs a branch in
// LaserCopiesForForm.
const LaserRow kLaserRows[] = {
    {"1099-MISC", "Copy &B for Recipient", "MISB", "MISBI", "Copy &C for Payer", "MISC", "N/A", "",
     "MIS1", "MIS2"},
    {"1099-DIV", "Copy &B for Recipient", "DIVB", "DIVBI", "Copy &C for Payer", "DIVC", "N/A", "",
     "DIV1", "DIV2"},
    {"1099-INT", "Copy &B for Recipient", "INTB", "INTBI", "Copy &C for Payer", "INTC", "N/A", "",
     "INT1", "INT2"},
    {"1099-K", "Copy &B for Payee", "KB", "KBI", "Copy &C for Filer or State Copy", "KC", "N/A", "",
     "K1", "K2"},
    {"1099-OID", "Copy &B for Recipient", "OIDB", "OIDBI", "Copy &C for Payer", "OIDC", "N/A", "",
     "OID1", "OID2"},
    {"1099-B", "Copy &B for Recipient", "BB", "BBI", "Copy &C for Payer", "BC", "N/A", "", "B1",
     "B2"},
    {"1099-G", "Copy &B for Recipient", "GB", "GBI", "Copy &C for Payer", "GC", "N/A", "", "G1",
     "G2"},
    {"1099-PATR", "Copy &B for Recipient", "PATB", "PATBI", "Copy &C for Payer", "PATC", "N/A", "",
     "", ""},
    {"1099-A", "Copy &B for Borrower", "AB", "ABI", "Copy &C for Lender", "AC", "N/A", "", "", ""},
    {"1099-C", "Copy &B for Debtor", "CB", "CBI", "Copy &C for Creditor", "CC", "N/A", "", "", ""},
    {"1099-CAP", "Copy &B for Shareholder", "CAPB", "CAPBI", "Copy &C for Corporation", "CAPC",
     "N/A", "", "", ""},
    {"1099-LTC", "Copy &B for Policyholder", "LTCB", "LTCBI", "Copy &C for Insured", "LTCC",
     "Copy &D for Payer", "LTCD", "", ""},
    {"1099-SA", "Copy &B for Recipient", "SAB", "SABI", "Copy &C for Payer", "SAC", "N/A", "", "",
     ""},
    {"1099-Q", "Copy &B for Recipient", "QB", "QBI", "Copy &C for Payer", "QC", "N/A", "", "", ""},
    {"1099-S", "Copy &B for Transferor", "SB", "SBI", "Copy &C for Filer", "SC", "N/A", "", "", ""},
    {"1098", "Copy &B for Payer", "1098B", "1098BI", "Copy &C for Recipient", "1098C", "N/A", "",
     "", ""},
    {"1098-C", "Copy &B for Donor's Federal Return", "1098CB", "1098CCI", "Copy &C for Donor",
     "1098CC", "Copy &D for Donee", "1098CD", "", ""},
    {"1098-E", "Copy &B for Borrower", "1098EB", "1098EBI", "Copy &C for Recipient", "1098EC",
     "N/A", "", "", ""},
    {"1098-T", "Copy &B for Student", "1098TB", "1098TBI", "Copy &C for Filer", "1098TC", "N/A", "",
     "", ""},
    {"3921", "Copy &B for Employee", "3921B", "3921BI", "Copy &C for Corporation", "3921C",
     "Copy &D for Transferor", "3921D", "", ""},
    {"3922", "Copy &B for Employee", "3922B", "3922BI", "Copy &C for Corporation", "3922C", "N/A",
     "", "", ""},
    {"5498", "Copy &B for Participant", "5498B", "5498BI", "Copy &C for Trustee", "5498C", "N/A",
     "", "", ""},
    {"5498-ESA", "Copy &B for Beneficiary", "5498EB", "5498EBI", "Copy &C for Trustee", "5498EC",
     "N/A", "", "", ""},
    {"5498-SA", "Copy &B for Participant", "5498SB", "5498SBI", "Copy &C for Trustee", "5498SC",
     "N/A", "", "", ""},
};

TLaserCopy Copy(const QString& caption, const QString& code) { return TLaserCopy{caption, code}; }

}  // namespace

// Looks for the form in kLaserRows first, then among the two forms written out below. For an
// unknown name the result holds just FormName, and SetupForForm shows the missing boxes as "N/A".
TLaserCopies LaserCopiesForForm(const QString& formName) {
  TLaserCopies t;
  t.FormName = formName;
  auto& bx = t.Boxes;
  for (const LaserRow& r : kLaserRows) {
    if (formName != r.form) continue;
    // Copy A has no code in any row, so its overlay path stays empty and BoxClicked treats it as
    // preprinted stock, which cannot be mixed with the overlay copies.
    bx[CopyKey::A] = Copy(QString("Preprinted %1").arg(formName), "");
    bx[CopyKey::B] = Copy(r.b, r.bCode);
    bx[CopyKey::C] = Copy(r.c, r.cCode);
    bx[CopyKey::D] = Copy(r.d, r.dCode);
    // Tests the first character, so "" gives "N/A". For example, 1099-MISC offers copy 1 with
    // MIS1, while 1099-PATR offers neither 1 nor 2.
    bx[CopyKey::One] = *r.oneCode ? Copy(kOne, r.oneCode) : Copy("N/A", "");
    bx[CopyKey::Two] = *r.twoCode ? Copy(kTwo, r.twoCode) : Copy("N/A", "");
    bx[CopyKey::FourUp] = Copy("N/A", "");
    bx[CopyKey::Summary] = Copy("&Summary 1096", "");
    t.InstructionsCode = r.instr;
    return t;
  }
  if (formName == "1099-R") {
    bx[CopyKey::A] = Copy("Preprinted 1099-R", "");
    bx[CopyKey::B] = Copy("Copy &B for Recipient's Federal Return", "RB");
    bx[CopyKey::C] = Copy("Copy &C for Recipient", "RC");
    bx[CopyKey::D] = Copy("Copy &D for Payer", "RD");
    bx[CopyKey::One] = Copy("Copy &1 for State, City, or Local Tax Department", "R1");
    bx[CopyKey::Two] = Copy("Copy &2 to be filed with State, City or Local Tax Department", "R2");
    bx[CopyKey::FourUp] = Copy("&4-UP (Copies B-C-2-2)", "R4UP");
    bx[CopyKey::Summary] = Copy("&Summary 1096", "");
    // This form has a 4-up copy, but PREPRINTED stays disabled beside it, so 4-up is meant to go
    // out with the R4UP overlay.
    t.PreprintedFourUpAllowed = false;
  } else if (formName == "W-2") {
    bx[CopyKey::A] = Copy("Copy &A W-2 for SSA", "");
    bx[CopyKey::B] = Copy("Copy &B for Employee's Federal Return", "W2B");
    bx[CopyKey::C] = Copy("Copy &C for Employee's records", "W2C");
    bx[CopyKey::D] = Copy("Copy &D for Employer's records", "W2D");
    bx[CopyKey::One] = Copy("Copy &1 for State, City, or Local Tax Department", "W21");
    bx[CopyKey::Two] = Copy("Copy &2 for Employee's State, City or Local Return", "W22");
    bx[CopyKey::FourUp] = Copy("&4-UP (Copies B-C-2-2)", "W24UP");
    bx[CopyKey::Summary] = Copy("&Summary W-3", "");
    // Hides the "Fed Copy A" box. UpdateButtons then leaves its enabled state alone, and showEvent
    // still checks it, so that copy A of a W-2 is named "A" and not "Preprinted".
    t.FedCopyAVisible = false;
    t.TruncateAllowed = false;
  }
  return t;
}

// Does not check the code: an empty one would give a path ending in "/.OVR", so callers must test
// for it first, as SetupForForm does.
QString LaserOverlayPath(const QString& programFolder, const QString& code) {
  return programFolder + "/FORMS/2015/" + code + ".OVR";
}

// Creates the widgets before any signal is connected, and calls UpdateButtons last because it
// reads nearly all the boxes. The captions and overlay paths come later, from SetupForForm.
TLaserDlg::TLaserDlg(QWidget* parent) : TFormPrintDlg(parent) {
  LaserDlg = this;
  setObjectName(QStringLiteral("LaserDlg"));
  setWindowTitle(QStringLiteral("PCL Print Options"));
  auto* layout = new QVBoxLayout(this);

  gbPrinter = new QGroupBox(QStringLiteral(" Target Printer "), this);
  auto* pg = new QVBoxLayout(gbPrinter);
  lbPrinter = new QLabel(gbPrinter);
  lbServer = new QLabel(gbPrinter);
  lbPort = new QLabel(gbPrinter);
  lbLocation = new QLabel(gbPrinter);
  lbAutoRelease = new QLabel(QStringLiteral("AUTO OFF"), gbPrinter);
  lbAutoRelease->setVisible(false);
  for (QLabel* l : {lbPrinter, lbServer, lbPort, lbLocation, lbAutoRelease}) pg->addWidget(l);
  layout->addWidget(gbPrinter);

  gbClient = new QGroupBox(QStringLiteral(" Client Information "), this);
  auto* cg = new QVBoxLayout(gbClient);
  lbClientID = new QLabel(gbClient);
  lbClientName = new QLabel(gbClient);
  lbContact = new QLabel(gbClient);
  lbTelephone = new QLabel(gbClient);
  for (QLabel* l : {lbClientID, lbClientName, lbContact, lbTelephone}) cg->addWidget(l);
  layout->addWidget(gbClient);

  gbForms = new QGroupBox(QStringLiteral(" Designated Forms "), this);
  auto* fg = new QGridLayout(gbForms);
  NewCopyBoxes();
  chSummary = NewCopyBox(QStringLiteral("&Summary 1096"));
  chInstructions = NewCopyBox(QStringLiteral("INSTRUCTIONS"));
  chInstructions->setEnabled(false);
  chPrePrinted = new QCheckBox(QStringLiteral("PREPRINTED"), gbForms);
  chPrePrinted->setEnabled(false);
  chIRSCopy = new QCheckBox(QStringLiteral("Fed Copy A"), gbForms);
  // Lets eventFilter see the mouse enter this box, so that its hint can be brought up to date
  // before it is shown.
  chIRSCopy->installEventFilter(this);
  chMarkPrinted = new QCheckBox(QStringLiteral("&Mark as printed"), gbForms);
  chMarkPrinted->setEnabled(false);
  chSuppressTIN = new QCheckBox(QStringLiteral("&Truncate taxpayer id numbers"), gbForms);
  NewOffsetLabels();
  fg->addWidget(chA, 0, 0);
  fg->addWidget(chIRSCopy, 0, 1);
  fg->addWidget(lbCopyARowOffset, 0, 2);
  fg->addWidget(lbCopyAColOffset, 0, 3);
  fg->addWidget(chB, 1, 0);
  fg->addWidget(chInstructions, 1, 1);
  fg->addWidget(chC, 2, 0);
  fg->addWidget(chD, 3, 0);
  fg->addWidget(ch1, 4, 0);
  fg->addWidget(ch2, 5, 0);
  fg->addWidget(ch4, 6, 0);
  fg->addWidget(chPrePrinted, 6, 1);
  fg->addWidget(chSummary, 7, 0);
  fg->addWidget(lbSummaryRowOffset, 7, 2);
  fg->addWidget(lbSummaryColOffset, 7, 3);
  fg->addWidget(chMarkPrinted, 8, 0);
  fg->addWidget(chSuppressTIN, 8, 1, 1, 3);
  fg->addWidget(lbSingleRecord, 9, 0, 1, 4);
  layout->addWidget(gbForms);

  auto* messages = new QGroupBox(QStringLiteral(" Messages "), this);
  auto* mg = new QVBoxLayout(messages);
  lbMessage = new QLabel(messages);
  mg->addWidget(lbMessage);
  layout->addWidget(messages);
  Meter = new QProgressBar(this);
  // Shows the plain value in the bar instead of Qt's default percentage.
  Meter->setFormat(QStringLiteral("%v"));
  Meter->setValue(0);
  layout->addWidget(Meter);
  auto* buttons = new QHBoxLayout;
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  bPrint = new QPushButton(QStringLiteral("Print"), this);
  bCancel = new QPushButton(QStringLiteral("Close"), this);
  for (QPushButton* b : {bHelp, bPrint, bCancel}) {
    // Without this, Qt makes push buttons in a dialog auto-default, and the Enter key could start
    // a print or close the dialog.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  // F1: the dialog's topic, and that of its controls and boxes.
  setProperty("HelpContext", fvprint::kHelpLaserDialog);
  fvui::SetHelpContexts({{bPrint, fvprint::kHelpPrintButton},
                         {bCancel, fvprint::kHelpCloseButton},
                         {gbForms, fvprint::kHelpDesignatedForms},
                         {gbClient, fvprint::kHelpClientInformation},
                         {gbPrinter, fvprint::kHelpTargetPrinter},
                         {chPrePrinted, fvprint::kHelpPreprinted},
                         {chInstructions, fvprint::kHelpInstructions},
                         {chSuppressTIN, fvprint::kHelpTruncate}});
  Popup = new QMenu(this);
  FileSpec = Popup->addAction(QString());

  // Uses clicked and not toggled: setChecked does not emit clicked, so BoxClicked can uncheck
  // other boxes without being called again for each of them.
  for (CopyKey k : kLaserOrder) {
    QCheckBox* c = CopyBox(k);
    connect(c, &QCheckBox::clicked, this, [this, k](bool on) { BoxClicked(k, on); });
  }
  for (QCheckBox* c : {chA, chB, chC, chD, ch1, ch2, ch4, chSummary, chInstructions})
    ShowHintMenuOf(c);
  for (QCheckBox* c : {chInstructions, chPrePrinted, chMarkPrinted, chSuppressTIN}) {
    connect(c, &QCheckBox::clicked, this, [this] {
      UpdateButtons();
      ClearStatus();
    });
  }
  connect(chIRSCopy, &QCheckBox::clicked, this, [this] {
    UpdateButtons();
    ClearStatus();
  });
  connect(bPrint, &QPushButton::clicked, this, [this] {
    // A click during a run is ignored, so a second run cannot start inside the first while events
    // are being processed.
    if (OnPrint && !PrintingNow) OnPrint();
  });
  connect(bCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
  connect(bHelp, &QPushButton::clicked, this,
          [] { fvprint::ShowPrintHelp(fvprint::kHelpLaserDialog); });
  auto* blink = new QTimer(this);
  connect(blink, &QTimer::timeout, this, [this] {
    // Blinks "AUTO OFF" every 700 ms while automatic release is off. With release on, the label is
    // left as SetAutoRelease set it, which is hidden.
    if (!AutoRelease) lbAutoRelease->setVisible(!lbAutoRelease->isVisible());
  });
  blink->start(700);
  // FormCreate: message cleared, flags off, release on, offsets 0.
  SetCopyARowOffset(0);
  SetCopyAColOffset(0);
  SetSummaryRowOffset(0);
  SetSummaryColOffset(0);
  UpdateButtons();
}

TLaserDlg::~TLaserDlg() {
  // Clears the global pointer only if it still points here; a dialog created later has put its own
  // address there, and that must survive.
  if (LaserDlg == this) LaserDlg = nullptr;
}

QString TLaserDlg::OverlayHint(CopyKey key) const {
  QCheckBox* c = CopyBox(key);
  return c ? c->toolTip() : QString();
}

// Gives the overlay path from the box's tooltip, without the "|" that ends a hint. The tooltip is
// the only store of this path, so changing its text changes what is printed.
QString TLaserDlg::OverlayOf(CopyKey key) const {
  QString hint = OverlayHint(key);
  if (hint.endsWith('|')) hint.chop(1);
  return hint;
}

// Can be called again for another form: it replaces the captions, hints and flags, but does not
// itself uncheck the copies. The hints must be set before EnableCopyBoxes and UpdateInstructions,
// which depend on them.
void TLaserDlg::SetupForForm(const QString& formName, const QString& programFolder) {
  FormName = formName;
  copies_ = LaserCopiesForForm(formName);
  const QString folder = programFolder.isEmpty() ? ::ProgramFolder : programFolder;
  for (CopyKey k : kLaserOrder) {
    // The non-const lookup adds an empty entry for a key that the table lacks, so an unknown form
    // needs no special case here.
    const TLaserCopy& c = copies_.Boxes[k];
    QCheckBox* box = CopyBox(k);
    box->setText(c.Caption.isEmpty() ? QStringLiteral("N/A") : c.Caption);
    // For 1099-MISC copy B this gives "<folder>/FORMS/2015/MISB.OVR|". A copy that is not offered
    // or has no code gets an empty hint, which later reads as "no overlay".
    box->setToolTip(c.Code.isEmpty() || !c.Offered() ? QString()
                                                     : LaserOverlayPath(folder, c.Code) + "|");
  }
  instructionsOverlay_ = copies_.InstructionsCode.isEmpty()
                             ? QString()
                             : LaserOverlayPath(folder, copies_.InstructionsCode);
  chInstructions->setToolTip(instructionsOverlay_.isEmpty() ? QString()
                                                            : instructionsOverlay_ + "|");
  chIRSCopy->setVisible(copies_.FedCopyAVisible);
  if (!copies_.FedCopyAVisible) chIRSCopy->setChecked(false);
  // Starts from the user's saved choice. Where truncation is not allowed the box is forced off,
  // and done() takes care not to save that.
  if (copies_.TruncateAllowed) {
    chSuppressTIN->setChecked(fvprint::ReadPrintPreferences().TruncateSSN);
    chSuppressTIN->setEnabled(true);
  } else {
    chSuppressTIN->setChecked(false);
    chSuppressTIN->setEnabled(false);
  }
  EnableCopyBoxes(kLaserOrder);  // the others when they have an overlay
  UpdateInstructions();
  UpdateButtons();
}

void TLaserDlg::SetAutoRelease(bool on) {
  AutoRelease = on;
  lbAutoRelease->setVisible(!on);
}

void TLaserDlg::ShowPrinter(const QString& printerName) { ShowPrinterLabels(printerName); }

// Moves the INSTRUCTIONS box beside the copy that carries the page, grid row 2 for C and row 1 for
// B. The enabled state is worked out again, since it now depends on another box.
void TLaserDlg::SetInstructionsWithCopyC(bool on) {
  instructionsWithC_ = on;
  if (auto* grid = qobject_cast<QGridLayout*>(gbForms->layout())) {
    grid->removeWidget(chInstructions);
    grid->addWidget(chInstructions, on ? 2 : 1, 1);
  }
  UpdateInstructions();
}

QCheckBox* TLaserDlg::InstructionsCarrier() const { return instructionsWithC_ ? chC : chB; }

// Enables INSTRUCTIONS only while its carrier copy is checked and the form has an instructions
// overlay. The check mark is kept when the box is disabled, so readers must test both, as
// SelectNextCopy does.
void TLaserDlg::UpdateInstructions() {
  chInstructions->setEnabled(InstructionsCarrier()->isChecked() &&
                             !copies_.InstructionsCode.isEmpty() &&
                             !chInstructions->toolTip().isEmpty());
}

// Keeps the checked boxes to a set that can be printed together. Unchecking a box clears no
// others; it just refreshes the flags and buttons.
void TLaserDlg::BoxClicked(CopyKey key, bool on) {
  // True when copy A has no overlay and so needs other paper than the copies on plain paper. In
  // that case A excludes B, C, D, 1, 2 and 4-up, and checking any of them clears A.
  const bool aPlain = OverlayOf(CopyKey::A).isEmpty();
  if (on) {
    switch (key) {
      case CopyKey::A:
        if (aPlain)
          for (QCheckBox* c : {chB, chC, chD, ch1, ch2, ch4}) c->setChecked(false);
        chSummary->setChecked(false);
        break;
      case CopyKey::B:
      case CopyKey::C:
      case CopyKey::D:
      case CopyKey::One:
      case CopyKey::Two:
        // B, C, D, 1 and 2 may be combined with each other, but not with 4-up or the summary. With
        // B and C checked, a click on 4-up leaves 4-up alone.
        if (aPlain) chA->setChecked(false);
        ch4->setChecked(false);
        chSummary->setChecked(false);
        break;
      case CopyKey::FourUp:
        for (QCheckBox* c : {chA, chB, chC, chD, ch1, ch2, chSummary}) c->setChecked(false);
        break;
      case CopyKey::Summary:
        for (CopyKey k : kLaserCopies) CopyBox(k)->setChecked(false);
        break;
      case CopyKey::PressureSeal:
        break;
    }
  }
  if (!ch4->isChecked()) FourUp = false;
  UpdateInstructions();
  UpdateButtons();
  ClearStatus();
}

// Must be called after each change of the boxes made in code, since setChecked does not reach the
// click handlers. The summary alone enables Print but not "Mark as printed", which needs a real
// copy.
void TLaserDlg::UpdateButtons() {
  bool anyCopy = false;
  for (CopyKey k : kLaserCopies)
    if (CopyBox(k)->isChecked()) anyCopy = true;
  bPrint->setEnabled(!PrintingNow && (anyCopy || chSummary->isChecked()));
  chMarkPrinted->setEnabled(anyCopy && allowMark_);
  chPrePrinted->setEnabled(ch4->isChecked() && copies_.PreprintedFourUpAllowed);
  if (copies_.FedCopyAVisible) chIRSCopy->setEnabled(chA->isChecked());
  chIRSCopy->setStyleSheet(chIRSCopy->isChecked() ? QStringLiteral("color: red") : QString());
}

void TLaserDlg::ClearStatus() { lbMessage->clear(); }

int TLaserDlg::CheckedCopyCount() const {
  int n = 0;
  for (CopyKey k : kLaserCopies)
    if (CopyBox(k)->isChecked()) ++n;
  return n;
}

// Changes no box, so calling it twice gives the same copy; the caller must uncheck that copy
// through ClearCurrentCopy to move on. CopyName, FourUp and FullPage are set anew on each call
// that finds a copy.
bool TLaserDlg::SelectNextCopy(QString& overlayFile) {
  FullPage = false;
  overlayFile.clear();
  for (CopyKey k : kLaserOrder) {
    if (!CopyBox(k)->isChecked()) continue;
    FourUp = false;
    // isEnabledTo looks at the box's own state below gbForms, so the answer stays the same if the
    // whole group is disabled.
    const bool instr = chInstructions->isEnabledTo(gbForms) && chInstructions->isChecked() &&
                       !chInstructions->toolTip().isEmpty();
    switch (k) {
      case CopyKey::A:
        CopyName = chIRSCopy->isChecked() ? QStringLiteral("A") : QStringLiteral("Preprinted");
        overlayFile = OverlayOf(k);
        break;
      case CopyKey::B:
      case CopyKey::C:
        CopyName = k == CopyKey::B ? QStringLiteral("B") : QStringLiteral("C");
        overlayFile = OverlayOf(k);
        // Holds for exactly one of the two copies. With instructionsWithC_ false, B gives false ==
        // false and gets the instructions overlay, while C gives true == false and keeps its own.
        if (instr && (k == CopyKey::C) == instructionsWithC_) {
          overlayFile = instructionsOverlay_;
          SetFullPage(true);
        }
        break;
      case CopyKey::D:
        CopyName = QStringLiteral("D");
        overlayFile = OverlayOf(k);
        break;
      case CopyKey::One:
        CopyName = QStringLiteral("1");
        overlayFile = OverlayOf(k);
        break;
      case CopyKey::Two:
        CopyName = QStringLiteral("2");
        overlayFile = OverlayOf(k);
        break;
      case CopyKey::FourUp:
        CopyName = QStringLiteral("4UP");
        FourUp = true;
        // On preprinted 4-up stock the path is empty, and an empty path makes the printer send a
        // page set-up instead of an overlay.
        overlayFile = chPrePrinted->isChecked() ? QString() : OverlayOf(k);
        break;
      case CopyKey::Summary:
        CopyName = QStringLiteral("Summary");
        overlayFile = OverlayOf(k);
        break;
      case CopyKey::PressureSeal:
        break;
    }
    return true;
  }
  CopyName.clear();
  return false;
}

// Unchecks the copy that SelectNextCopy would give next and leaves the summary as it is. When the
// carrier goes, INSTRUCTIONS is disabled with it, so a later copy cannot pick it up.
void TLaserDlg::ClearCurrentCopy() {
  for (CopyKey k : kLaserCopies) {
    if (CopyBox(k)->isChecked()) {
      CopyBox(k)->setChecked(false);
      if (k == CopyKey::FourUp) FourUp = false;
      break;
    }
  }
  UpdateInstructions();
  UpdateButtons();
}

// Runs SelectNextCopy over the real boxes, unchecking one copy each time, and restores them before
// returning. For 1099-MISC with B, C and INSTRUCTIONS checked, it gives pass 0 for B with MISBI
// and FullPage, then pass 1 for C with MISC, marked LastPass. With just the summary checked, the
// list is empty.
QList<fvprint::PassInfo> TLaserDlg::PassList() const {
  QList<fvprint::PassInfo> passes;
  TLaserDlg& self = const_cast<TLaserDlg&>(*this);
  // Walk the boxes as the passes would, then put them back as they were.
  QList<QCheckBox*> checked;
  // Must be collected before the loop, which leaves all these boxes unchecked.
  for (CopyKey k : kLaserCopies)
    if (CopyBox(k)->isChecked()) checked << CopyBox(k);
  const QString name = CopyName;
  const bool fourUp = FourUp, fullPage = FullPage;
  const QSignalBlocker block(self.gbForms);
  while (self.CheckedCopyCount() > 0) {
    fvprint::PassInfo p;
    self.SelectNextCopy(p.OverlayFile);
    p.Copy = self.CopyName;
    p.FullPage = self.FullPage;
    p.Index = passes.size();
    passes << p;
    for (CopyKey k : kLaserCopies)
      if (CopyBox(k)->isChecked()) {
        // Unchecks the box directly, because ClearCurrentCopy would also refresh the buttons for a
        // state that is only temporary.
        CopyBox(k)->setChecked(false);
        break;
      }
  }
  for (QCheckBox* c : checked) c->setChecked(true);
  // Set after the loop, when the last pass is known; an empty list has none.
  if (!passes.isEmpty()) passes.last().LastPass = true;
  self.CopyName = name;
  self.FourUp = fourUp;
  self.FullPage = fullPage;
  self.UpdateInstructions();
  return passes;
}

// Closes the dialog when idle. During a run it only records the request, which the pass runner
// finds through DialogLaserDriver::CancelRequested, so printing does not stop inside this call.
void TLaserDlg::CancelClicked() {
  if (PrintingNow) {
    QCoreApplication::processEvents();
    if (Vexmo::ConfirmOperatorAbort()) {
      Cancelled = true;
      ShowStatus(QStringLiteral("Job aborted"));
    }
    return;
  }
  close();
}

// Each showing starts with "Fed Copy A" checked and copy A unchecked. These changes emit no
// clicked signal, so the two updates at the end are needed to match the other controls.
void TLaserDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  // Repeats the label's text as its hint, so the labels must be filled before the dialog is shown.
  for (QLabel* l : {lbPrinter, lbClientName}) l->setToolTip(l->text() + "|");
  chIRSCopy->setChecked(true);  // also where it is hidden
  chA->setChecked(false);
  UpdateInstructions();
  UpdateButtons();
}

void TLaserDlg::done(int result) {
  // close() and the Esc key also end up here in Qt, so returning early keeps the dialog open while
  // a run is still using it.
  if (PrintingNow) return;
  // The preference keeps what TruncateTIN says (never truncated while copy A and "Fed Copy A"
  // are both checked), not the box as it stands.
  if (FormName != "W-2") {
    fvprint::TPrintPreferences p = fvprint::ReadPrintPreferences();
    const bool truncate = TruncateTIN();
    // Saves only a real change. The preferences are read again just before, so the other settings
    // are written back with their current values.
    if (p.TruncateSSN != truncate) {
      p.TruncateSSN = truncate;
      fvprint::SavePrintPreferences(p);
    }
  }
  QDialog::done(result);
}

// Refreshes the hint on entry, then passes the event on, so the box still reacts to the mouse as
// usual.
bool TLaserDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == chIRSCopy && event->type() == QEvent::Enter) UpdateFedCopyAHint();
  return QDialog::eventFilter(watched, event);
}

namespace fvprint {

namespace {

// The window's driver seen through the dialog: its cancel request joins the driver's.
class DialogLaserDriver : public ILaserDriver {
 public:
  DialogLaserDriver(TLaserDlg& dlg, ILaserDriver& inner) : dlg_(dlg), inner_(inner) {}
  // Copies the pass into the dialog before the window's driver prints, because PassList has put
  // the dialog's own values back. The text "4UP" must match the name given in SelectNextCopy.
  int PrintPass(TLaserPrinter& printer, const PassInfo& pass, QList<qint64>& printed) override {
    dlg_.CopyName = pass.Copy;
    dlg_.FullPage = pass.FullPage;
    dlg_.FourUp = pass.Copy == QLatin1String("4UP");
    return inner_.PrintPass(printer, pass, printed);
  }
  bool CancelRequested() override { return dlg_.Cancelled || inner_.CancelRequested(); }
  void MarkPrinted(const QList<qint64>& keys) override { inner_.MarkPrinted(keys); }
  // The copy just printed (or found with nothing to print) is unchecked at once: a run stopped
  // later leaves only the copies not yet printed checked.
  void PassEnded(const PassInfo& pass, int printed) override {
    // Unchecks the first checked copy, not the one named in the pass. This is right because passes
    // end in the order in which PassList took them from the boxes.
    dlg_.ClearCurrentCopy();
    inner_.PassEnded(pass, printed);
  }

 private:
  TLaserDlg& dlg_;
  ILaserDriver& inner_;
};

}  // namespace

PassRunResult RunLaserDialogPasses(TLaserDlg& dlg, TLaserPrinter& printer, ILaserDriver& driver,
                                   const QString& docName) {
  // Read before the run: once the last copy is unchecked, UpdateButtons disables "Mark as printed"
  // and the user's choice could no longer be seen.
  const bool markWanted =
      dlg.chMarkPrinted->isChecked() && dlg.chMarkPrinted->isEnabledTo(dlg.gbForms);
  // The list is taken once, so unchecking boxes as passes end does not change which passes are
  // run.
  const QList<PassInfo> passes = dlg.PassList();
  dlg.SetPrinting(true);
  DialogLaserDriver through(dlg, driver);
  PassRunResult result;
  try {
    result = RunLaserPasses(printer, through, passes, docName, markWanted, dlg.AutoRelease);
  } catch (...) {
    dlg.SetPrinting(false);  // the dialog can be closed again before the error is shown
    throw;
  }
  dlg.SetPrinting(false);
  // An error is shown ahead of a cancel. A message already there, such as "Job aborted" from
  // CancelClicked, is not replaced by the general one.
  if (!result.Error.isEmpty())
    ShowPrintError(result.Error);  // the remaining copies stay checked
  else if (result.Cancelled && dlg.lbMessage->text().isEmpty())
    dlg.ShowStatus(QStringLiteral("Job canceled"));
  return result;
}

}  // namespace fvprint
