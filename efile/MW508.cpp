// The "Maryland MW508 Reconciliation" dialog. See MW508.h.
#include "efile/MW508.h"

#include "platform/ui/DatePicker.h"
#include "efile/SelDrive.h"
#include "shell/Main.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

// Compares the Maryland withholding of the wage file with what the user says was paid, and ends in
// either an amount due or an overpayment. SetFigures loads the figures and resets the inputs,
// Recalculate runs on each edit of the tax paid, the credit or the applied amount, and GetAnswers
// copies entries and results out. The dialog object is reused, so SetFigures has to run before
// each showing. Amount due, overpayment and refund are kept in members and the labels only show
// them.
Tmw508* mw508 = nullptr;

namespace {
// A negative amount is shown as its magnitude in parentheses, so -75 becomes (75.00). The English
// locale fixes the separators whatever the system's regional settings are.
QString Mw508Shown(Currency c) {
  const QString t = QLocale(QLocale::English).toString(c.toDouble() < 0 ? -c.toDouble() : c.toDouble(), 'f', 2);
  return c < Currency() ? '(' + t + ')' : t;
}
Currency Mw508Value(const QDoubleSpinBox* box) {
  return Currency::fromDouble(box->value()).value_or(Currency());
}
QDoubleSpinBox* Mw508Amount(QWidget* parent, const char* name) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setDecimals(2);
  box->setRange(0, 999999999.99);
  box->setGroupSeparatorShown(true);
  return box;
}
QLineEdit* Mw508Upper(QWidget* parent, const char* name, int length) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(length);
  // textEdited comes from typing and not from setText, so the handler does not call itself.
  // setText moves the cursor to the end, so its place is read before and set again after;
  // otherwise typing in the middle of a word would jump.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    const int at = edit->cursorPosition();
    edit->setText(t.toUpper());
    edit->setCursorPosition(at);
  });
  return edit;
}
}  // namespace

Tmw508::Tmw508(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("mw508"));
  setProperty("HelpContext", 5230);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Maryland MW508 Reconciliation"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  lbYear = new QLabel(this);
  lbFein = new QLabel(this);
  lbCrn = new QLabel(this);
  form->addRow(QStringLiteral("Year:"), lbYear);
  form->addRow(QStringLiteral("FEIN:"), lbFein);
  form->addRow(QStringLiteral("Central Registration Number:"), lbCrn);
  mw5081 = new QLabel(this);
  mw5081->setObjectName(QStringLiteral("mw5081"));
  mw508GrossPayroll = new QLabel(this);
  mw508GrossPayroll->setObjectName(QStringLiteral("mw508GrossPayroll"));
  mw5082 = Mw508Amount(this, "mw5082");
  mw5082->setToolTip(QStringLiteral("Enter the total withholding tax you reported on Forms MW506"));
  mw5083 = new QLabel(this);
  mw5083->setObjectName(QStringLiteral("mw5083"));
  mw5083A = Mw508Amount(this, "mw5083A");
  mw5083B = Mw508Amount(this, "mw5083B");
  mw5084 = new QLabel(this);
  mw5084->setObjectName(QStringLiteral("mw5084"));
  mw5084->setStyleSheet(QStringLiteral("background: yellow"));
  mw5085 = new QLabel(this);
  mw5085->setObjectName(QStringLiteral("mw5085"));
  mw5086 = Mw508Amount(this, "mw5086");
  mw5087 = new QLabel(this);
  mw5087->setObjectName(QStringLiteral("mw5087"));
  form->addRow(QStringLiteral("W-2 Forms Reported:"), mw5081);
  form->addRow(QStringLiteral("Total Gross Payroll:"), mw508GrossPayroll);
  form->addRow(QStringLiteral("Total Withholding Reported:"), mw5082);
  form->addRow(QStringLiteral("Total State & Local Withholding"), mw5083);
  form->addRow(QStringLiteral("Total Withhold Tax Paid:"), mw5083A);
  form->addRow(QStringLiteral("Total Tax-Exempt Credit:"), mw5083B);
  form->addRow(QStringLiteral("Amount Due:"), mw5084);
  form->addRow(QStringLiteral("Overpayment:"), mw5085);
  form->addRow(QStringLiteral("Amount to apply as credit:"), mw5086);
  form->addRow(QStringLiteral("Amount to be refunded:"), mw5087);
  mw508RepName = Mw508Upper(this, "mw508RepName", 28);
  mw508RepTitle = Mw508Upper(this, "mw508RepTitle", 15);
  mw508RepTelephone = Mw508Upper(this, "mw508RepTelephone", 10);
  mw508RepTelephone->setPlaceholderText(QStringLiteral("(digits only)"));
  form->addRow(QStringLiteral("Name:"), mw508RepName);
  form->addRow(QStringLiteral("Title:"), mw508RepTitle);
  form->addRow(QStringLiteral("Telephone:"), mw508RepTelephone);
  mw508ReportDate = new fvui::DatePicker(this);
  mw508ReportDate->setObjectName(QStringLiteral("mw508ReportDate"));
  mw508ReportDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  form->addRow(QStringLiteral("Date submitted:"), mw508ReportDate);
  auto* complete = new QHBoxLayout;
  mw508ReportCompleteYes = new QRadioButton(QStringLiteral("Yes"), this);
  mw508ReportCompleteNo = new QRadioButton(QStringLiteral("No"), this);
  complete->addWidget(mw508ReportCompleteYes);
  complete->addWidget(mw508ReportCompleteNo);
  form->addRow(QStringLiteral("Complete filing?"), complete);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
  // The reported withholding (mw5082) is not in this list: it is handed on as entered and takes no
  // part in the amount due.
  for (QDoubleSpinBox* b : {mw5083A, mw5083B, mw5086})
    connect(b, &QDoubleSpinBox::valueChanged, this, [this] { Recalculate(); });
  // Enter moves to the next control as the preferences ask; the pointer follows to the end of
  // the active edit.
  InstallEFileDialogKeys(this);
}

Tmw508::~Tmw508() {
  if (mw508 == this) mw508 = nullptr;
}

// Stores the figures before any box is touched, because resetting a box that held an amount fires
// valueChanged and so runs Recalculate, which reads figures_. The title and the amounts start
// empty or at zero, while name and telephone are proposed from the figures.
void Tmw508::SetFigures(const TMW508Figures& f) {
  figures_ = f;
  lbYear->setText(f.TaxYear);
  lbFein->setText(f.Fein);
  lbCrn->setText(f.AccountNumber);
  mw5081->setText(QString::number(f.FormCount));
  mw508GrossPayroll->setText(Mw508Shown(f.GrossPayroll));
  mw5083->setText(Mw508Shown(f.StateLocalWithholding));
  // The upper limit is renewed at each showing, since the program may stay open for days; a
  // submission date up to one year ahead is accepted.
  mw508ReportDate->setMaximumDate(QDate::currentDate().addYears(1));
  mw508ReportDate->setDate(QDate::currentDate());
  mw508ReportCompleteYes->setChecked(true);
  mw508RepName->setText(f.RepName.left(28).toUpper());
  mw508RepTitle->clear();
  // Dashes are removed before the cut to ten characters. Cutting first would lose the last two
  // digits of a number written with two dashes.
  mw508RepTelephone->setText(QString(f.RepTelephone).remove('-').left(10));
  for (QDoubleSpinBox* b : {mw5082, mw5083A, mw5083B, mw5086}) b->setValue(0);
  // Needed even after the resets above: a box that was already zero sends no signal, so new
  // figures alone would leave old results on the screen.
  Recalculate();
  mw5082->setFocus();
}

void Tmw508::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (fvMain)
    fvMain->ShowNotification(QStringLiteral("Maryland State Reporting"),
                             QStringLiteral("Maryland Form MW508 Annual Reconciliation"));
}

// The sign of the difference picks the branch. With 10,000.00 withheld, 9,000.00 paid and a credit
// of 500.00, 500.00 is due. With 10,400.00 paid the difference is -900.00, an overpayment of
// 900.00; applying 300.00 of it leaves a refund of 600.00. A difference of exactly zero takes the
// first branch, with nothing due and nothing to refund.
void Tmw508::Recalculate() {
  const Currency difference =
      figures_.StateLocalWithholding - Mw508Value(mw5083A) - Mw508Value(mw5083B);
  if (difference >= Currency()) {
    due_ = difference;
    over_ = Currency();
    {
      // There is no overpayment to apply, so the entry is cleared. The blocker keeps this change
      // from starting a second Recalculate inside this one.
      const QSignalBlocker block(mw5086);
      mw5086->setValue(0);
    }
    refund_ = Currency();
    mw5086->setEnabled(false);
    mw5085->setEnabled(false);
  } else {
    due_ = Currency();
    over_ = -difference;
    mw5085->setEnabled(true);
    mw5086->setEnabled(true);
    // No more than the overpayment can be applied as credit. If the overpayment falls from 900.00
    // to 200.00 while 300.00 is entered, the box lowers itself to 200.00 and its signal runs
    // Recalculate once more inside this call. The refund is computed after this line so that it
    // uses the lowered entry.
    mw5086->setMaximum(over_.toDouble());
    refund_ = over_ - Mw508Value(mw5086);
  }
  mw5084->setText(Mw508Shown(due_));
  mw5085->setText(Mw508Shown(over_));
  mw5087->setText(Mw508Shown(refund_));
}

// Takes the entries from the controls and the three results from the members. The applied credit
// is zero whenever an amount is due, because Recalculate clears that box.
void Tmw508::GetAnswers(TMW508Figures& f) const {
  f.Mw506Withholding = Mw508Value(mw5082);
  f.TaxPaid = Mw508Value(mw5083A);
  f.Credit = Mw508Value(mw5083B);
  f.AmountDue = due_;
  f.Overpayment = over_;
  f.AppliedCredit = Mw508Value(mw5086);
  f.Refund = refund_;
  f.RepName = mw508RepName->text();
  f.RepTitle = mw508RepTitle->text();
  f.RepTelephone = mw508RepTelephone->text();
  f.ReportDate = mw508ReportDate->date();
  f.Complete = mw508ReportCompleteYes->isChecked();
}
