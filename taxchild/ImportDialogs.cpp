// The import dialogs of the form windows. See ImportDialogs.h.
#include "taxchild/ImportDialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

// Builds the dialogs that ask for options before records are imported or rolled forward, and hands
// the answers back through small getters. The caller fills a dialog through its Set methods, shows
// it, and then reads the choices from the check boxes and radio buttons. Much of the final state
// is worked out in showEvent, so counts, form names and modes have to be set before the dialog is
// shown. Three of the dialogs share a base that supplies a content frame and the OK and Cancel
// buttons; the roll-forward dialog lays out its own. Long paths are shown shortened, with the
// whole text kept aside for a click.
TfmASCImportDialog* fmASCImportDialog = nullptr;
TfmTwoPass* fmTwoPass = nullptr;
TfmIRSTAX* fmIRSTAX = nullptr;

namespace {

// Name of the dynamic property that links SetPathText, which writes the whole path, with
// TPathLabelClick, which reads it. Both must use the same key, or the click shows an empty text.
constexpr char kFullText[] = "FullText";

// A label showing a path shortened to its width: underlined while the mouse is over it, and a
// click shows the whole path in a box with the label's own caption.
class TPathLabelClick : public QObject {
 public:
  // The label becomes the parent of this object, so the filter is freed with the label and callers
  // can create it with new and keep no pointer.
  TPathLabelClick(QLabel* label, QString caption)
      : QObject(label), label_(label), caption_(std::move(caption)) {
    label->installEventFilter(this);
    label->setCursor(Qt::PointingHandCursor);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != label_) return false;
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::Leave: {
        // Starts from the label's current font so that only the underline changes, on for Enter
        // and off for Leave. The event is not consumed, and the label still handles it.
        QFont font = label_->font();
        font.setUnderline(event->type() == QEvent::Enter);
        label_->setFont(font);
        break;
      }
      case QEvent::MouseButtonRelease:
        // Only the left button opens the box; the release of another button passes on to the
        // label. The path is read at the moment of the click, so a later SetPathText needs no new
        // filter.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          fvui::prompter().information(caption_, label_->property(kFullText).toString());
          return true;
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Not owned: it is this object's parent, so it outlives the filter.
  QLabel* label_;
  QString caption_;
};

// Shows Text shortened to the label's width and keeps the whole of it for the click.
void SetPathText(QLabel* label, const QString& Text) {
  const QFontMetrics fm(label->font());
  // A label that has not been laid out yet reports a width unrelated to its final one, so 240
  // pixels is the least used: a width of 100 gives 240, a width of 400 gives 400. Cutting in the
  // middle keeps both the start of the path and the file name end. The text is fitted once per
  // call and does not follow a later resize.
  label->setText(fm.elidedText(Text, Qt::ElideMiddle, qMax(label->width(), 240)));
  label->setProperty(kFullText, Text);
  label->setStatusTip(Text + QStringLiteral("|"));
}

}  // namespace

// Base of the dialogs with buttons at the right. Derived constructors put their controls and
// layout into Frame, which takes the spare width, and may reword or disable OKBtn. Both buttons
// end in QDialog::done through accept or reject, so a derived done sees either outcome.
TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Dialog"));
  Frame = new QWidget(this);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Frame, 1);
  layout->addLayout(buttons);
}

// --- TfmASCImportDialog ------------------------------------------------------------------------

TfmASCImportDialog::TfmASCImportDialog(QWidget* parent) : TOKRightDlg(parent) {
  setObjectName(QStringLiteral("fmASCImportDialog"));
  setWindowTitle(QStringLiteral("Filtering Option"));
  setProperty("HelpContext", 1980);  // F1: the dialog's topic; its check box and buttons below
  OKBtn->setProperty("HelpContext", 865);
  CancelBtn->setProperty("HelpContext", 865);
  lbTaxForm = new QLabel(Frame);
  lbImportPath = new QLabel(Frame);
  lbImportFile = new QLabel(Frame);
  lbTotalCount = new QLabel(Frame);
  // Kept as a member, unlike the other captions, because the timer blinks it when no record
  // matches the filter.
  lbFilteredCaption = new QLabel(QStringLiteral("Filtered:"), Frame);
  lbFilteredCount = new QLabel(Frame);
  pnAllRecords = new QLabel(QStringLiteral("All records selected"), Frame);
  pnAllRecords->hide();
  cbFilter = new QCheckBox(Frame);
  cbFilter->setProperty("HelpContext", 864);
  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(500);
  // Each tick flips the caption, so a full blink takes two intervals, one second. The timer is not
  // started here; SetFilteredCount decides that.
  connect(BlinkTimer, &QTimer::timeout, this,
          [this] { lbFilteredCaption->setVisible(!lbFilteredCaption->isVisible()); });
  // Clearing the check box by hand shows the "All records selected" note, and checking it hides
  // the note again.
  connect(cbFilter, &QCheckBox::toggled, this, [this](bool on) { pnAllRecords->setVisible(!on); });
  auto* g = new QGridLayout(Frame);
  g->addWidget(new QLabel(QStringLiteral("Tax Form:"), Frame), 0, 0);
  g->addWidget(lbTaxForm, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Folder:"), Frame), 1, 0);
  g->addWidget(lbImportPath, 1, 1);
  new TPathLabelClick(lbImportPath, QStringLiteral("Folder"));
  g->addWidget(new QLabel(QStringLiteral("File:"), Frame), 2, 0);
  g->addWidget(lbImportFile, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Total:"), Frame), 3, 0);
  g->addWidget(lbTotalCount, 3, 1);
  g->addWidget(lbFilteredCaption, 4, 0);
  g->addWidget(lbFilteredCount, 4, 1);
  g->addWidget(cbFilter, 5, 0, 1, 2);
  g->addWidget(pnAllRecords, 6, 0, 1, 2);
}

void TfmASCImportDialog::SetTaxForm(const QString& Text) { lbTaxForm->setText(Text); }

void TfmASCImportDialog::SetImportPath(const QString& Text) {
  SetPathText(lbImportPath, Text);
}

void TfmASCImportDialog::SetImportFile(const QString& Text) {
  lbImportFile->setText(Text);
  lbImportFile->setStatusTip(QStringLiteral("Import File:~") + Text + QStringLiteral("|"));
}

void TfmASCImportDialog::SetClientId(const QString& Id) {
  cbFilter->setText(QStringLiteral("Enable filtering for selected client \"") + Id +
                    QStringLiteral("\""));
}

void TfmASCImportDialog::SetTotalCount(int N) { lbTotalCount->setText(QString::number(N)); }

// Sets the whole filter state from the number of matching records. With 12 matches the box is
// checked and enabled, the note is hidden and the caption steady; with 0 the box is cleared and
// disabled, the note is shown and the caption blinks. Call it again whenever the count changes.
void TfmASCImportDialog::SetFilteredCount(int N) {
  lbFilteredCount->setText(QString::number(N));
  cbFilter->setChecked(N > 0);
  cbFilter->setEnabled(N > 0);
  // Set directly as well, because the toggled signal is not sent when the box already had the
  // wanted state: a first call with 0 finds it unchecked, and the note would stay hidden.
  pnAllRecords->setVisible(N == 0);
  if (N == 0) {
    BlinkTimer->start();
  } else {
    BlinkTimer->stop();
    // The timer may have stopped in the hidden half of a blink, so the caption is brought back
    // explicitly.
    lbFilteredCaption->setVisible(true);
  }
}

bool TfmASCImportDialog::FilterChecked() const { return cbFilter->isChecked(); }

void TfmASCImportDialog::showEvent(QShowEvent* event) {
  TOKRightDlg::showEvent(event);
  fvui::prompter().beep();
  OKBtn->setFocus();
  // The check box takes the focus when there is something to filter. A disabled one is passed
  // over, and the focus stays on OK.
  if (cbFilter->isEnabled()) cbFilter->setFocus();
}

// --- TfmTwoPass --------------------------------------------------------------------------------

TfmTwoPass::TfmTwoPass(QWidget* parent) : TOKRightDlg(parent) {
  setObjectName(QStringLiteral("fmTwoPass"));
  setProperty("HelpContext", 1990);  // F1 anywhere in the dialog
  setWindowTitle(QStringLiteral("Rollup Option"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  rbAppend = new QRadioButton(QStringLiteral("&Append"), Frame);
  rbRollup = new QRadioButton(QStringLiteral("&Rollup (or Append)"), Frame);
  cbErase = new QCheckBox(QStringLiteral("&Erase existing records"), Frame);
  // The normal captions are remembered before SetVINMode can replace them, so that done can put
  // them back.
  appendCaption_ = rbAppend->text();
  rollupCaption_ = rbRollup->text();
  auto* v = new QVBoxLayout(Frame);
  v->addWidget(new QLabel(QStringLiteral(" Select Rollup Option "), Frame));
  v->addWidget(rbAppend);
  v->addWidget(rbRollup);
  v->addWidget(cbErase);
  connect(cbErase, &QCheckBox::toggled, this, [this] { UpdateEraseHint(); });
  // OK follows the choice: it is enabled only while Choice gives 0 or 1. Both radio buttons call
  // this, whichever way the selection moves.
  auto enableOk = [this] { OKBtn->setEnabled(Choice() >= 0); };
  connect(rbAppend, &QRadioButton::toggled, this, enableOk);
  connect(rbRollup, &QRadioButton::toggled, this, enableOk);
}

bool TfmTwoPass::GetEraseExisting() const { return cbErase->isChecked(); }

// Gives 0 for the first button, 1 for the second and -1 for no usable choice. A second button that
// is checked but disabled counts as -1, which keeps OK disabled. In VIN mode the same numbers
// stand for all VINs (0) and unique VINs (1).
int TfmTwoPass::Choice() const {
  if (rbAppend->isChecked()) return 0;
  if (rbRollup->isChecked() && rbRollup->isEnabled()) return 1;
  return -1;
}

// Lasts for one showing: call it before the dialog is shown, since showEvent picks the starting
// button from vinMode_ and done clears it.
void TfmTwoPass::SetVINMode() {
  vinMode_ = true;
  rbAppend->setText(QStringLiteral("Append &ALL VINS"));
  rbRollup->setText(QStringLiteral("Append &UNIQUE VINS"));
}

// Also lasts for one showing, as done enables the button again. The selection is not moved here;
// showEvent sets it.
void TfmTwoPass::DisableRollupChoice() { rbRollup->setEnabled(false); }

void TfmTwoPass::SetRollupAllowed(bool allowed) {
  rbRollup->setEnabled(allowed);
  // Disabling a radio button neither unchecks it nor sends toggled, so a selected rollup is moved
  // to append by hand. That change sends toggled and brings OK up to date.
  if (!allowed && rbRollup->isChecked()) rbAppend->setChecked(true);
}

void TfmTwoPass::UpdateEraseHint() {
  cbErase->setStatusTip(
      cbErase->isChecked()
          ? QStringLiteral("Existing records will be erased prior to importing|")
          : QStringLiteral("Existing records will NOT be erased prior to importing|"));
}

// Every showing starts afresh: append selected, or the second button in VIN mode, and erasing off,
// so an earlier decision to erase is never carried over.
void TfmTwoPass::showEvent(QShowEvent* event) {
  TOKRightDlg::showEvent(event);
  (vinMode_ ? rbRollup : rbAppend)->setChecked(true);
  cbErase->setChecked(false);
  // Called directly because clearing a box that is already clear sends no toggled signal, and the
  // hint would still be unset at the first showing.
  UpdateEraseHint();
  // Needed for the same reason when the wanted radio button was already checked. In VIN mode with
  // the second button disabled, Choice is -1 and OK stays disabled until the first button is
  // picked.
  OKBtn->setEnabled(Choice() >= 0);
  fvui::prompter().beep();
  (vinMode_ ? rbRollup : rbAppend)->setFocus();
}

// Reached from OK, Cancel and Escape alike, so the mode, captions and disabled button are reset
// and the import settings saved even after a cancel. The check marks are left alone, so the caller
// can still read Choice and GetEraseExisting once the dialog has closed.
void TfmTwoPass::done(int result) {
  TOKRightDlg::done(result);
  rbRollup->setEnabled(true);
  rbAppend->setText(appendCaption_);
  rbRollup->setText(rollupCaption_);
  vinMode_ = false;
  // The import folders chosen so far are kept at once, whatever the import does next.
  if (fvMain) fvMain->SaveSettings(QStringLiteral("Import"));
}

// --- TfmIRSTAX ---------------------------------------------------------------------------------

TfmIRSTAX::TfmIRSTAX(QWidget* parent) : TOKRightDlg(parent) {
  setObjectName(QStringLiteral("fmIRSTAX"));
  setProperty("HelpContext", 1800);  // the IRSTAX import's topic
  setWindowTitle(QStringLiteral("IRSTAX Import Options"));
  OKBtn->setText(QStringLiteral("Begin"));
  lbPayerCount = new QLabel(Frame);
  lbPayeeCount = new QLabel(Frame);
  lbFileName = new QLabel(Frame);
  cbAmounts = new QCheckBox(QStringLiteral("Include payment amount information"), Frame);
  auto* g = new QGridLayout(Frame);
  g->addWidget(new QLabel(QStringLiteral("Total \"A\" Records:"), Frame), 0, 0);
  g->addWidget(lbPayerCount, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Total \"B\" Records:"), Frame), 1, 0);
  g->addWidget(lbPayeeCount, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("IRSTAX File Specification:"), Frame), 2, 0);
  g->addWidget(lbFileName, 2, 1);
  // Clicking the shortened file name shows the whole one, which SetFileName stores on the label.
  new TPathLabelClick(lbFileName, QStringLiteral("IRSTAX File Specification:"));
  g->addWidget(
      new QLabel(QStringLiteral("General recipient information (name, address, taxpayer id) will "
                                "be \nimported. Payment amount information will not be imported "
                                "unless\nthe \"Include payment amount information\" indicator is "
                                "checked."),
                 Frame),
      3, 0, 1, 2);
  g->addWidget(cbAmounts, 4, 0, 1, 2);
}

void TfmIRSTAX::SetPayerCount(int N) { lbPayerCount->setText(QString::number(N)); }
void TfmIRSTAX::SetPayeeCount(int N) { lbPayeeCount->setText(QString::number(N)); }

void TfmIRSTAX::SetFileName(const QString& Text) {
  SetPathText(lbFileName, Text);
}

bool TfmIRSTAX::IncludeAmounts() const { return cbAmounts->isChecked(); }

void TfmIRSTAX::showEvent(QShowEvent* event) {
  TOKRightDlg::showEvent(event);
  raise();
  // Amounts are included by default at every showing; a box cleared last time does not stay
  // cleared.
  cbAmounts->setChecked(true);
  cbAmounts->setFocus();
}

// --- TfvRollForwardDlg -------------------------------------------------------------------------

bool RollForwardKeepsNumerics(const QString& formName) {
  // Built once, at the first call. The match is exact and case-sensitive: "1099-B" is found, while
  // "1099-b" or "Form 1099-B" is not, so callers must pass the bare form name.
  static const QStringList forms = {"1098-C",    "1099-A", "1099-B", "1099-C", "1099-CAP",
                                    "1099-MISC", "1099-S", "3921",   "3922",   "W-2G"};
  return forms.contains(formName);
}

TfvRollForwardDlg::TfvRollForwardDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fvRollForwardDlg"));
  setProperty("HelpContext", kRollForwardHelpContext);  // F1 where a box has none of its own
  setWindowTitle(QStringLiteral("Roll Forward"));
  lbTaxForm = new QLabel(this);
  lbDatabase = new QLabel(this);
  lbRecords = new QLabel(this);
  lbNoReturns = new QLabel(
      QStringLiteral("There are no returns on file for %1").arg(QStringLiteral("2014")), this);
  lbNoReturns->hide();
  chExcludeVoids = new QCheckBox(QStringLiteral("Exclude returns marked VOID."), this);
  chExcludeVoids->setChecked(true);
  chZeroNumerics = new QCheckBox(QStringLiteral("Initialize for a new calendar year."), this);
  // The starting state only. showEvent may clear this box for some forms, but it does not check it
  // again.
  chZeroNumerics->setChecked(true);
  chZeroNumerics->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  chErase1098Box4 = new QCheckBox(
      QStringLiteral("1098 ONLY - Do not roll forward data in the \"Description\" box."), this);
  chErase1098Box4->setEnabled(false);
  chEraseNotes = new QCheckBox(QStringLiteral("Erase each recipient's note register."), this);
  chExcludeVoids->setProperty("HelpContext", 437);
  chZeroNumerics->setProperty("HelpContext", 439);
  chErase1098Box4->setProperty("HelpContext", 460);
  chEraseNotes->setProperty("HelpContext", 3740);
  bBegin = new QPushButton(QStringLiteral("&Begin"), this);
  bBegin->setDefault(true);
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  connect(bHelp, &QPushButton::clicked, this, [] {
    // Opens the same topic as F1 on the dialog itself; without FVDM the button does nothing.
    if (FVDM) FVDM->Main().ShowHelpTopic(kRollForwardHelpContext);
  });
  // The database label shows the path shortened to fit; a click shows it whole.
  lbDatabase->setCursor(Qt::PointingHandCursor);
  lbDatabase->setAttribute(Qt::WA_Hover);
  lbDatabase->installEventFilter(this);
  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(1500);
  // Blinks the record count, a full blink taking three seconds. showEvent runs the timer only when
  // there are no records.
  connect(BlinkTimer, &QTimer::timeout, this,
          [this] { lbRecords->setVisible(!lbRecords->isVisible()); });
  connect(bBegin, &QPushButton::clicked, this, &QDialog::accept);
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Tax Form:"), this), 0, 0);
  g->addWidget(lbTaxForm, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Database: "), this), 1, 0);
  g->addWidget(lbDatabase, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Records:"), this), 2, 0);
  g->addWidget(lbRecords, 2, 1);
  g->addWidget(lbNoReturns, 3, 0, 1, 2);
  g->addWidget(chExcludeVoids, 4, 0, 1, 2);
  g->addWidget(chZeroNumerics, 5, 0, 1, 2);
  g->addWidget(chErase1098Box4, 6, 0, 1, 2);
  g->addWidget(chEraseNotes, 7, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bBegin);
  buttons->addWidget(bCancel);
  buttons->addWidget(bHelp);
  g->addLayout(buttons, 8, 0, 1, 2);
}

// Watches the database label alone: underlines it while the mouse is over it and shows the whole
// path when a mouse button is released. That release is consumed; everything else goes on to
// QDialog.
bool TfvRollForwardDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbDatabase) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
      QFont f = lbDatabase->font();
      f.setUnderline(event->type() == QEvent::Enter);
      lbDatabase->setFont(f);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      ShowDatabasePath();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfvRollForwardDlg::ShowDatabasePath() {
  fvui::prompter().beep();
  // Uses the stored path, since the label's own text may have its middle cut out.
  fvui::prompter().information(QStringLiteral("Prior Year Database"), databasePath_);
}

void TfvRollForwardDlg::SetCaption(const QString& Text) { setWindowTitle(Text); }
void TfvRollForwardDlg::SetTaxForm(const QString& FormName) { lbTaxForm->setText(FormName); }
void TfvRollForwardDlg::SetDatabase(const QString& Path) {
  databasePath_ = Path;
  const QFontMetrics fm(lbDatabase->font());
  // Fitted to a fixed width instead of the label's current one, so the result is the same before
  // and after the dialog is laid out.
  lbDatabase->setText(fm.elidedText(Path, Qt::ElideMiddle, kDatabaseLabelWidth));
  lbDatabase->setToolTip(Path);
}
void TfvRollForwardDlg::SetRecordCount(int N) {
  // Kept as a number for showEvent, which enables Begin by it; set the count before showing the
  // dialog.
  records_ = N;
  lbRecords->setText(QString::number(N));
}

void TfvRollForwardDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  // Without records only Cancel and Help remain of use: Begin is disabled, the "no returns" line
  // appears, the count blinks, and the calendar-year box loses its red bold emphasis.
  bBegin->setEnabled(records_ > 0);
  if (records_ > 0) {
    lbNoReturns->hide();
    BlinkTimer->stop();
  } else {
    lbNoReturns->show();
    BlinkTimer->start();
    chZeroNumerics->setStyleSheet(QStringLiteral("color: black; font-weight: normal"));
  }
  // Reads the form name back from the label, so SetTaxForm must come before the showing. For
  // "1099-S" the box opens unchecked; for a form outside the list it keeps the state it had. The
  // user can still change it.
  if (RollForwardKeepsNumerics(lbTaxForm->text())) chZeroNumerics->setChecked(false);
}

void TfvRollForwardDlg::done(int result) {
  // Stopped first, so the count does not go on blinking in a closed dialog or behind the note
  // below.
  BlinkTimer->stop();
  QDialog::done(result);
  // The note appears only when the user backs out, and after QDialog::done has hidden the dialog.
  // It names the form, so the user can find the menu command again.
  if (result != QDialog::Accepted)
    fvui::prompter().information(
        QStringLiteral("Just a Note..."),
        QStringLiteral("To access this dialog later, select\r\n\r\nImport -> Roll Forward Prior "
                       "Year\r\n\r\nfrom the 'File' menu of Form ") +
            lbTaxForm->text() + QStringLiteral("."));
}
