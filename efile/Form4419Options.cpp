// Form 4419 options dialog, affidavit window and the printer button's run.
#include "efile/Form4419Options.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Tin.h"
#include "platform/report/Prompts.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "printing/FormTemplate.h"
#include "printing/FormsDbTemplates.h"
#include "printing/PageTargets.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"

namespace {
// Takes the user from the printer button to a finished Form 4419 print job. The run first shows
// the system print dialog, then opens the options dialog with the transmitter's values, the chosen
// printer and the fax numbers already set. Its print step requires the affidavit box, builds the
// tokens from the stored transmitter and the dialog's controls, and draws each part on a page
// target. The wait cursor and the printing state are set for the length of a job and must be
// undone on every way out of it.
constexpr int k4419ProgramYear = 2015;
const char* const kDocTitle = "Form 4419 Application for TCC";
}  // namespace

// --- the affidavit --------------------------------------------------------------------------

Tfm4419Affidavit::Tfm4419Affidavit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fm4419Affidavit"));
  setWindowTitle(QStringLiteral("Affidavit (Please Read)"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // shown modally from the stack of its caller
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(AffidavitText(), this);
  text->setWordWrap(true);
  text->setMinimumWidth(420);
  // The label covers most of the window, so its mouse presses are watched as well; a click on the
  // text then closes the window like a click beside it.
  text->installEventFilter(this);
  layout->addWidget(text);
}

QString Tfm4419Affidavit::AffidavitText() {
  return QStringLiteral(
      "Under penalties of perjury, the person signing Form 4419 declares that he or she has "
      "examined the application and that, to the best of his or her knowledge and belief, it is "
      "true, correct, and complete.\r\n\r\n"
      "The application must be signed by a person who may act for the transmitter or payer:\r\n"
      "  - a sole proprietorship: the sole proprietor;\r\n"
      "  - a partnership: a general partner or limited liability company member manager;\r\n"
      "  - a corporation: a corporate officer (president, vice-president, treasurer, or other "
      "principal officer);\r\n"
      "  - a limited liability company: a member or manager, as its classification requires;\r\n"
      "  - a trust or estate: the fiduciary;\r\n"
      "  - any other organisation: a person with authority to act for it.\r\n\r\n"
      "Click anywhere to close this window.");
}

void Tfm4419Affidavit::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  accept();
}

// Returning true ends the press at the label, so it does not travel on to the dialog and accept a
// second time.
bool Tfm4419Affidavit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// --- the options dialog ---------------------------------------------------------------------

Tfm4419Options::Tfm4419Options(QWidget* parent) : TGDIBaseDlg(parent) {
  setObjectName(QStringLiteral("fm4419Options"));
  setWindowTitle(QStringLiteral("Form 4419 Print Options"));
  HelpContext = 612;
  setProperty("HelpContext", HelpContext);  // F1 anywhere in the dialog, as its Help button
  gbFormInfo->setTitle(QStringLiteral(" Designated Forms, etc.  "));
  chForm->setText(QStringLiteral("&Form 4419"));
  chInstructions->setText(QStringLiteral("&General Instructions"));
  chGeneral->hide();
  chIncludeTransmitter =
      new QCheckBox(QStringLiteral("&Include Transmitter Information"), gbFormInfo);
  gbFormInfo->layout()->addWidget(chIncludeTransmitter);
  chForm->setChecked(true);
  chIncludeTransmitter->setChecked(true);

  auto* extra = new QWidget(this);
  auto* el = new QHBoxLayout(extra);
  el->setContentsMargins(0, 0, 0, 0);
  auto* lbYear = new QLabel(QStringLiteral("Tax &year to begin filing:"), extra);
  seYear = new QSpinBox(extra);
  // The program year and the five years after it, 2015 to 2020; the tool tip below reads its
  // limits from the spin box, so it follows a change made here.
  seYear->setRange(k4419ProgramYear, k4419ProgramYear + 5);
  seYear->setValue(k4419ProgramYear);
  seYear->setToolTip(
      QStringLiteral("Valid range: %1 - %2").arg(seYear->minimum()).arg(seYear->maximum()));
  lbYear->setBuddy(seYear);
  auto* lbTitle = new QLabel(QStringLiteral("&Title:"), extra);
  edTitle = new QLineEdit(extra);
  edTitle->setMaxLength(30);
  lbTitle->setBuddy(edTitle);
  el->addWidget(lbYear);
  el->addWidget(seYear);
  el->addWidget(lbTitle);
  el->addWidget(edTitle, 1);
  auto* gbAffidavit = new QGroupBox(QStringLiteral(" Affidavit "), this);
  auto* al = new QVBoxLayout(gbAffidavit);
  chAffidavit = new QCheckBox(
      QStringLiteral("I am authorized to sign on behalf of the transmitter or payer."),
      gbAffidavit);
  al->addWidget(chAffidavit);
  // Below the designated forms, above the messages.
  auto* box = static_cast<QVBoxLayout*>(layout());
  // Both widgets go in at the place of the messages box: the year and title row takes its index,
  // the affidavit group the next one, and the messages move down by two. The cast above is
  // unchecked and relies on the base dialog having a vertical box layout.
  const int at = box->indexOf(gbMessages);
  box->insertWidget(at, extra);
  box->insertWidget(at + 1, gbAffidavit);

  // PrintClick rethrows failures after its cleanup, so it is run under the guard rather than
  // letting an exception pass into Qt's event handling.
  OnPrint = [this] { fvui::runGuarded([this] { PrintClick(); }); };
  connect(chForm, &QCheckBox::toggled, this, [this] { UpdateIncludeBox(); });
  // Only ticking the box shows the text; clearing it does nothing. ShowAffidavit, when set,
  // replaces the window. The result of the window is not used, so the box stays ticked however it
  // is closed.
  connect(chAffidavit, &QCheckBox::toggled, this, fvui::guarded([this](bool on) {
            if (!on) return;
            if (ShowAffidavit) {
              ShowAffidavit();
              return;
            }
            Tfm4419Affidavit affidavit(this);
            affidavit.move(pos() + QPoint(50, 50));
            fvui::prompter().execDialog(affidavit);
          }));
  // Drops the connections already made from this button's signals, so that a click runs only the
  // handler below.
  bHelp->disconnect();
  connect(bHelp, &QPushButton::clicked, this, [] {
    if (!fvMain) return;
    fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
    if (FVDM) FVDM->Main().ShowHelpContext(612);  // the Form 4419 topic
  });
  // The form box was ticked before its signal was connected, so the dependent state has to be set
  // once by hand.
  UpdateIncludeBox();
  UpdatePrintButton();
}

Tfm4419Options::~Tfm4419Options() = default;

// Disabling the box does not clear its tick, which is why PrintClick also requires the form to be
// chosen before it includes the transmitter.
void Tfm4419Options::UpdateIncludeBox() { chIncludeTransmitter->setEnabled(chForm->isChecked()); }

// Has to be called before the dialog is used: PrintClick builds its tokens from the values kept
// here, while the formatted ones are for display only.
void Tfm4419Options::SetTransmitter(const T4419Transmitter& transmitter, bool revision,
                                    bool suppressDashes) {
  Transmitter = transmitter;
  Revision = revision;
  SuppressDashes = suppressDashes;
  SetTransmitterInfo(Vexmo::FormatTIN(QStringLiteral("EIN"), transmitter.TIN, suppressDashes),
                     transmitter.Name1, transmitter.ContactName,
                     Vexmo::FormatPhone(transmitter.ContactTelephone));
}

// Both numbers are filled in by a single arg call, so a percent sign within the first cannot be
// taken for the place of the second. Without the form there is nothing to sign, and the numbers
// are not used.
QString Form4419PrintedStatus(bool formPrinted, const QString& fax, const QString& intlFax) {
  if (!formPrinted) return QStringLiteral("General instructions are now printing");
  return QStringLiteral(
             "Sign Form 4419 and fax it to the IRS at %1 (from outside the United "
             "States: %2)")
      .arg(fax, intlFax);
}

void Tfm4419Options::PrintClick() {
  if (!chAffidavit->isChecked()) {
    chAffidavit->setFocus();
    Vexmo::ErrorAbort(QStringLiteral("In order to proceed, you must accept the Affidavit"));
  }
  const bool form = chForm->isChecked();
  const bool instructions = chInstructions->isChecked();
  // With neither part chosen the click ends here, before the cursor or the printing state is
  // touched.
  if (!form && !instructions) return;
  // When only the instructions are printed the transmitter flag is false, so the tokens are blank
  // even if the disabled box is still ticked.
  const QMap<QString, QString> tokens =
      Form4419Tokens(Transmitter, edTitle->text().trimmed(), seYear->value(), Revision,
                     chIncludeTransmitter->isChecked() && form, SuppressDashes);
  fvprint::TFormsDbTemplateStore formsDb;
  fvprint::ITemplateStore& store = TemplateStore ? *TemplateStore : formsDb;
  const QString status = Form4419PrintedStatus(form, FaxNumber, InternationalFaxNumber);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetPrinting(true);
  ShowStatus(QStringLiteral("Printing ") + QString::fromLatin1(kDocTitle));
  // Declared outside the try block so that the handlers can abort a job already begun; it is still
  // null when a template fails to load.
  std::unique_ptr<fvprint::TPageTarget> target;
  // Undoes the cursor and the printing state. Override cursors stack, so each path out of the job
  // calls this exactly once.
  auto finishRun = [&] {
    SetPrinting(false);
    ShowStatus(status);
    QApplication::restoreOverrideCursor();
  };
  try {
    // Both templates are read before the document begins: a missing one prints nothing.
    if (form) fvprint::LoadTemplate(store, QStringLiteral("F4419"));
    if (instructions) fvprint::LoadTemplate(store, QStringLiteral("F4419I"));
    if (MakeTarget) {
      target = MakeTarget();
    } else {
      auto printer = std::make_unique<fvprint::TPrinterPageTarget>(PrinterName,
                                                                   QString::fromLatin1(kDocTitle));
      // Checked before ownership moves to target, so a printer that did not open is reported by
      // name and leaves no target to abort.
      if (!printer->IsOpen())
        throw std::runtime_error(("Unable to start printing on " + PrinterName).toStdString());
      target = std::move(printer);
    }
    if (!target) throw std::runtime_error("Unable to start printing");
    const fvprint::PrintGrid grid = target->Grid();
    const QPoint offset(grid.PrinterOffsetX, grid.PrinterOffsetY);
    // A target may end a page's painter on NewPage and hand out another: each part is drawn
    // through the painter of its own page, never one kept from the page before.
    if (form)
      Print4419(target->Painter(), store, tokens, true, false, grid.PrinterPixelsPerInchX,
                grid.PrinterPixelsPerInchY, offset, {});
    if (instructions) {
      // The page is turned before Painter is asked for again, so the instructions get the painter
      // of the new page. Instructions alone stay on the first page.
      if (form) target->NewPage(false);
      Print4419(target->Painter(), store, tokens, false, true, grid.PrinterPixelsPerInchX,
                grid.PrinterPixelsPerInchY, offset, {});
    }
    // A job that fails to finish is turned into an exception, so it takes the same abort and
    // cleanup path as a failure while drawing.
    if (!target->Finish()) throw std::runtime_error("The print job could not be completed");
  } catch (const fvprint::ETemplateError& e) {
    // The job is aborted and the cursor restored before the message is raised, so the user does
    // not meet it under a wait cursor.
    if (target) target->Abort();
    finishRun();
    Vexmo::ErrorAbort(QString::fromStdString(e.what()));
  } catch (...) {
    // Other failures get the same cleanup and are then passed on unchanged to the guard around the
    // click.
    if (target) target->Abort();
    finishRun();
    throw;
  }
  finishRun();
  bCancel->setFocus();
  fvreport::beep();
}

// Enter in the title field moves to the next control and stops there; elsewhere it goes on to the
// base dialog's own key handling.
void Tfm4419Options::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      focusWidget() == edTitle) {
    focusNextChild();
    return;
  }
  TGDIBaseDlg::keyPressEvent(event);
}

// --- the printer button ---------------------------------------------------------------------

bool AskForm4419Revision(const QString& tcc) {
  // Without a recorded TCC the question is not shown, and the result is the same false as for an
  // answer other than Yes.
  if (!HasRecordedTCC(tcc)) return false;
  return Vexmo::MessageBoxTopMost(
             QStringLiteral(
                 "You are requesting to revise an existing Form 4419. A revised Form 4419 can "
                 "only be submitted if you are updating the legal name and address or contact "
                 "information for a previously submitted and approved Form 4419.\r\n\r\n"
                 "Correct?"),
             QStringLiteral("Currently Recorded TCC = ") + tcc.trimmed(), Vexmo::mbsYesNo,
             Vexmo::mdbFirst, Vexmo::miQuestion) == Vexmo::IDYES;
}

// Picks the printer by the first letter of the setting, in either case: "d" or "D" gives the
// dot-matrix form printer, "L" the laser one, and an empty setting or another letter the GDI one.
// Without a main window the name is empty.
QString FormPrinterOfConfiguredKind() {
  if (!fvMain) return {};
  const QChar kind = fvMain->Settings().ConfigLGD.isEmpty()
                         ? QChar('G')
                         : fvMain->Settings().ConfigLGD.at(0).toUpper();
  const int printerKind = kind == 'D' ? pkDotForm : kind == 'L' ? pkLaserForm : pkGDIForm;
  return fvMain->Settings().Printers[printerKind];
}

// Returns false only when the print dialog is cancelled, and then postRow has not run. True means
// that the options dialog was shown and closed, not that something was printed.
bool Run4419Options(QWidget* parent, const T4419Transmitter& transmitter, bool revision,
                    const std::function<void()>& postRow) {
  QPrinter printer(QPrinter::HighResolution);
  bool suppressDashes = false;
  QString fax = QStringLiteral("877-477-0572"), intlFax = QStringLiteral("304-579-4105");
  if (fvMain) {
    const QString name = FormPrinterOfConfiguredKind();
    // An empty name is not set, which leaves QPrinter on the system's default printer.
    if (!name.isEmpty()) printer.setPrinterName(name);
    suppressDashes = fvMain->Settings().SuppressDashes;
    fax = fvMain->SettingsKey().readString(QStringLiteral("Efile"), QStringLiteral("Fax4419"), fax);
    intlFax = fvMain->SettingsKey().readString(QStringLiteral("Efile"),
                                               QStringLiteral("Fax4419International"), intlFax);
  }
  TTopMostPrintDialog printDialog(&printer);
  if (!printDialog.Execute(parent)) return false;
  if (postRow) postRow();

  Tfm4419Options options(parent);
  options.SetTransmitter(transmitter, revision, suppressDashes);
  options.ShowPrinter(printer.printerName());
  options.FaxNumber = fax;
  options.InternationalFaxNumber = intlFax;
  // The size must be settled first, because the position below is worked out from the dialog's
  // height.
  options.adjustSize();
  if (QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Places the dialog near the lower left corner: with the area's bottom at 1039 and a frame 500
    // high, the top is 1039 - 500 - 100 = 439.
    options.move(area.left() + 100, area.bottom() - options.frameGeometry().height() - 100);
  }
  fvui::prompter().execDialog(options);
  return true;
}
