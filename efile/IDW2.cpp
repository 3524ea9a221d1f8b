// The "State of Idaho - Reconciliation" dialog. See IDW2.h.
#include "efile/IDW2.h"

#include "efile/SelDrive.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

// Serves as one reusable dialog that turns the file's Idaho figures and the user's payments into a
// balance. SetFigures stores the figures and puts the inputs back to their unchosen state,
// SelectCycle unlocks the inputs that belong to the chosen cycle, each later edit runs
// Recalculate, and GetAnswers copies the outcome out. SetFigures therefore has to come before the
// dialog is shown, and GetAnswers after it was accepted. The three computed amounts live in
// members, so the labels only display them and nothing is read back from their text.
TIDW2* IDW2 = nullptr;

namespace {
QString IdShown(Currency c) {
  const double v = c.toDouble();
  const QString t = QLocale(QLocale::English).toString(v < 0 ? -v : v, 'f', 2);
  return c < Currency() ? '(' + t + ')' : t;
}
// The conversion gives an optional result; an amount that cannot be converted counts as zero, so
// the sums in Recalculate have a value for each field.
Currency IdValue(const QDoubleSpinBox* box) {
  return Currency::fromDouble(box->value()).value_or(Currency());
}
// The range starts at zero, so a payment or penalty cannot be entered as a negative amount; an
// overpayment shows only in the computed labels.
QDoubleSpinBox* IdAmount(QWidget* parent, const char* name) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setDecimals(2);
  box->setRange(0, 999999999.99);
  box->setGroupSeparatorShown(true);
  return box;
}
}  // namespace

TIDW2::TIDW2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("IDW2"));
  setProperty("HelpContext", 5230);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("State of Idaho - Reconciliation"));
  auto* layout = new QVBoxLayout(this);
  auto* cycleBox = new QGroupBox(QStringLiteral(" Filing Cycle "), this);
  auto* cl = new QVBoxLayout(cycleBox);
  Cycle = new QButtonGroup(this);
  int id = 0;
  for (const char* text : {"&Monthly", "&Split Monthly", "&Quarterly", "&Yearly"}) {
    auto* b = new QRadioButton(QLatin1String(text), cycleBox);
    // The ids run from 0 in the order of the list above. SelectCycle (1 is split monthly) and the
    // letters in GetAnswers rely on that order, so a new cycle has to be added in all three
    // places.
    Cycle->addButton(b, id++);
    cl->addWidget(b);
  }
  layout->addWidget(cycleBox);
  lbNotice = new QLabel(QStringLiteral("Select a Filing Cycle"), this);
  lbNotice->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  QSizePolicy keepPlace = lbNotice->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);  // the blinking moves nothing
  lbNotice->setSizePolicy(keepPlace);
  layout->addWidget(lbNotice);
  NoticeBlink = new QTimer(this);
  NoticeBlink->setInterval(500);
  connect(NoticeBlink, &QTimer::timeout, this,
          [this] { lbNotice->setVisible(!lbNotice->isVisible()); });
  auto* form = new QFormLayout;
  layout->addLayout(form);
  idW2s = new QLabel(this);
  idWages = new QLabel(this);
  idWithheld = new QLabel(this);
  form->addRow(QStringLiteral("W-2 Forms Reported:"), idW2s);
  form->addRow(QStringLiteral("Total Idaho Taxable Wages:"), idWages);
  form->addRow(QStringLiteral("Total Idaho Tax Withheld:"), idWithheld);
  idTotalPayments = IdAmount(this, "idTotalPayments");
  idSplitPayments = IdAmount(this, "idSplitPayments");
  idCalendarYearPayments = IdAmount(this, "idCalendarYearPayments");
  idPenaltyOnTaxDue = IdAmount(this, "idPenaltyOnTaxDue");
  idInterestOnTaxDue = IdAmount(this, "idInterestOnTaxDue");
  idPenaltyForLateFiling = IdAmount(this, "idPenaltyForLateFiling");
  lbSplit = new QLabel(this);
  form->addRow(QStringLiteral("Total Withholding Payments:"), idTotalPayments);
  form->addRow(lbSplit, idSplitPayments);
  form->addRow(QStringLiteral("Calendar Year Payments:"), idCalendarYearPayments);
  // The three "( ? )" labels: a click shows their hint in a box, the mouse over one underlines it.
  const struct {
    // A reference to the member pointer: the loop below creates each label and stores it in the
    // dialog through this field.
    QLabel*& label;
    const char* text;
    const char* hint;
    // Copied when the table is built, so the amount boxes must already exist at that point.
    QDoubleSpinBox* box;
  } hinted[] = {
      {lbPenaltyHint, "Penalty on Tax Due ( &? ):",
       "The minimum penalty is $10.  The maximum penalty is 25% of the tax due.|",
       idPenaltyOnTaxDue},
      {lbInterestHint, "Interest on Tax Due ( &? ):",
       "Multiply the tax due by the daily interest rate, then by the number of days late.~"
       "The daily interest rate of the year is published on the Idaho State Tax Commission's "
       "web site.|",
       idInterestOnTaxDue},
      {lbLateFilingHint, "Penalty for Late Filing ( &? ):",
       "Late filing penalty of $2 per W-2 per month filed after March 31.~"
       "The minimum penalty is $10; the maximum penalty is $2,000.|",
       idPenaltyForLateFiling},
  };
  for (const auto& h : hinted) {
    h.label = new QLabel(QLatin1String(h.text), this);
    // With the buddy set, the "&?" in the text works as a keyboard shortcut that moves the focus
    // to the amount box.
    h.label->setBuddy(h.box);
    fvui::setHint(h.label, QLatin1String(h.hint));
    h.label->setCursor(Qt::PointingHandCursor);
    // A plain QLabel has no clicked signal, so eventFilter watches the label's mouse events
    // instead.
    h.label->installEventFilter(this);
    form->addRow(h.label, h.box);
  }
  idRemainingTaxDue = new QLabel(this);
  idTotalAmountDue = new QLabel(this);
  idTotalDue = new QLabel(this);
  for (QLabel* l : {idRemainingTaxDue, idTotalAmountDue, idTotalDue})
    l->setStyleSheet(QStringLiteral("background: yellow"));
  form->addRow(QStringLiteral("Remaining Tax Due:"), idRemainingTaxDue);
  form->addRow(QStringLiteral("Total Amount Due:"), idTotalAmountDue);
  form->addRow(QStringLiteral("Total Due:"), idTotalDue);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  bOk = Buttons->button(QDialogButtonBox::Ok);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
  // idClicked comes from a user's click and not from setChecked, so SelectCycle can check the
  // button itself without being called again.
  connect(Cycle, &QButtonGroup::idClicked, this, [this](int i) { SelectCycle(i); });
  for (QDoubleSpinBox* b : {idTotalPayments, idSplitPayments, idCalendarYearPayments,
                            idPenaltyOnTaxDue, idInterestOnTaxDue, idPenaltyForLateFiling})
    connect(b, &QDoubleSpinBox::valueChanged, this, [this] { Recalculate(); });
  // Enter moves to the next control as the preferences ask; the pointer follows to the end of
  // the active edit.
  InstallEFileDialogKeys(this);
}

TIDW2::~TIDW2() {
  if (IDW2 == this) IDW2 = nullptr;
}

// Starts a new reconciliation in the reused dialog. Entries of an earlier run are zeroed and
// locked, no cycle is checked and OK is disabled until SelectCycle runs. The year replaces both
// placeholders in the split label: 2023 gives "Payments 1/1/2023 - 1/15/2023".
void TIDW2::SetFigures(const TIdahoFigures& f) {
  figures_ = f;
  idW2s->setText(QString::number(f.FormCount));
  idWages->setText(IdShown(f.Wages));
  idWithheld->setText(IdShown(f.Withheld));
  lbSplit->setText(QStringLiteral("Payments 1/1/YYYY - 1/15/YYYY").replace("YYYY", f.TaxYear));
  for (QDoubleSpinBox* b : {idTotalPayments, idSplitPayments, idCalendarYearPayments,
                            idPenaltyOnTaxDue, idInterestOnTaxDue, idPenaltyForLateFiling}) {
    // Without the blocker each reset would run Recalculate while the other boxes still hold old
    // entries; one call at the end covers them all.
    const QSignalBlocker block(b);
    b->setValue(0);
    b->setEnabled(false);
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while the buttons are cleared.
  Cycle->setExclusive(false);
  for (QAbstractButton* b : Cycle->buttons()) b->setChecked(false);
  Cycle->setExclusive(true);
  bOk->setEnabled(false);
  lbNotice->show();
  NoticeBlink->start();
  Recalculate();
}

void TIDW2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (fvMain)
    fvMain->ShowNotification(QStringLiteral("State of Idaho"),
                             QStringLiteral("Electronic Reporting Reconciliation"));
}

bool TIDW2::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  // The filter acts on the three hint labels alone; events of other watched objects go on to
  // QDialog unchanged.
  if (!label || (label != lbPenaltyHint && label != lbInterestHint && label != lbLateFilingHint))
    return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
    QFont f = label->font();
    f.setUnderline(event->type() == QEvent::Enter);
    label->setFont(f);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    ShowLabelHint(label);
    // The release is consumed here. Enter and Leave, in contrast, are passed on after the
    // underline was changed.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TIDW2::ShowLabelHint(QLabel* label) {
  QString caption = label->text();
  // Cuts the label at the parenthesis, so "Penalty on Tax Due ( &? ):" gives the caption "Penalty
  // on Tax Due" without the shortcut sign and the colon.
  caption = caption.left(caption.indexOf(QLatin1Char('('))).trimmed();
  fvui::prompter().message(fvui::MessageKind::Information, caption,
                           fvui::shortHint(fvui::hintOf(label)));
}

// Serves both the user's click and a call from code, which is why it checks the button itself. An
// index without a button checks nothing, yet OK and the common fields are still enabled, so
// callers have to pass 0 to 3.
void TIDW2::SelectCycle(int index) {
  if (QAbstractButton* b = Cycle->button(index)) b->setChecked(true);
  bOk->setEnabled(true);
  NoticeBlink->stop();
  lbNotice->hide();
  const bool split = index == 1;
  for (QDoubleSpinBox* b : {idTotalPayments, idPenaltyOnTaxDue, idInterestOnTaxDue,
                            idPenaltyForLateFiling})
    b->setEnabled(true);
  // The payments of early January and of the calendar year apply to the split monthly cycle only;
  // under the other cycles both boxes stay locked.
  idSplitPayments->setEnabled(split);
  lbSplit->setEnabled(split);
  idCalendarYearPayments->setEnabled(split);
  idTotalPayments->setFocus();
  // The cycle decides which payment box counts, so the amounts have to be computed again even when
  // no number changed.
  Recalculate();
}

// Each amount builds on the one before it. With 5,000.00 withheld, 4,200.00 paid, a penalty of
// 10.00, interest of 3.50 and a late filing penalty of 20.00, the results are 800.00, 813.50 and
// 833.50. Payments of 5,200.00 would make the first one -200.00, shown as (200.00), and the
// negative amount is carried into the totals.
void TIDW2::Recalculate() {
  const bool split = Cycle->checkedId() == 1;
  // Split monthly subtracts the calendar year payments, the other cycles the total payments. With
  // no cycle chosen checkedId is -1, which takes the second way with a box that SetFigures set to
  // zero.
  remaining_ = figures_.Withheld - (split ? IdValue(idCalendarYearPayments) : IdValue(idTotalPayments));
  amountDue_ = remaining_ + IdValue(idPenaltyOnTaxDue) + IdValue(idInterestOnTaxDue);
  totalDue_ = amountDue_ + IdValue(idPenaltyForLateFiling);
  idRemainingTaxDue->setText(IdShown(remaining_));
  idTotalAmountDue->setText(IdShown(amountDue_));
  idTotalDue->setText(IdShown(totalDue_));
}

// Writes only the answers into f and leaves the figures it came with alone. The computed amounts
// come from the members, which are current because each change of an input runs Recalculate.
void TIDW2::GetAnswers(TIdahoFigures& f) const {
  static const char kCycles[] = {'M', 'B', 'Q', 'Y'};
  const int c = Cycle->checkedId();
  // The letters stand in the order of the button ids, so id 1 gives 'B'. No checked button (-1)
  // gives a blank.
  f.Cycle = c >= 0 && c < 4 ? QChar(kCycles[c]) : QChar(' ');
  f.TotalPayments = IdValue(idTotalPayments);
  f.SplitPayments = IdValue(idSplitPayments);
  f.CalendarYearPayments = IdValue(idCalendarYearPayments);
  f.Penalty = IdValue(idPenaltyOnTaxDue);
  f.Interest = IdValue(idInterestOnTaxDue);
  f.LateFilingPenalty = IdValue(idPenaltyForLateFiling);
  f.RemainingTaxDue = remaining_;
  f.TotalAmountDue = amountDue_;
  f.TotalDue = totalDue_;
}
