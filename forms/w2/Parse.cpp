// The "Formvale Name Parsing Utility" dialog.
#include "forms/w2/Parse.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/vexmo/Messages.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

// The constructor leaves this pointer alone, so the code that creates the dialog must store the
// instance here. The destructor clears it only when it still points at the dialog being destroyed,
// so deleting a second instance does not lose the first.
TfmParse* fmParse = nullptr;

TfmParse::TfmParse(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmParse"));
  setWindowTitle(QStringLiteral("Formvale Name Parsing Utility"));
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto edit = [this, form](const char* name, const QString& label) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    form->addRow(label, e);
    return e;
  };
  Fullname = edit("Fullname", QStringLiteral("Full name:"));
  Fullname->setToolTip(QStringLiteral("Name to be parsed..."));
  Firstname = edit("Firstname", QStringLiteral("First:"));
  Middlename = edit("Middlename", QStringLiteral("Middle:"));
  Lastname = edit("Lastname", QStringLiteral("Last:"));
  layout->addLayout(form);
  auto* group = NameFormat = new QGroupBox(QStringLiteral(" Name format "), this);
  group->setObjectName(QStringLiteral("NameFormat"));
  group->setAutoFillBackground(true);
  auto* g = new QVBoxLayout(group);
  rbFirstMiddleLast = new QRadioButton(QStringLiteral("First Middle Last"), group);
  rbLastFirstMiddle = new QRadioButton(QStringLiteral("Last First Middle"), group);
  g->addWidget(rbFirstMiddleLast);
  g->addWidget(rbLastFirstMiddle);
  layout->addWidget(group);
  Memo = new QPlainTextEdit(this);
  Memo->setReadOnly(true);
  Memo->setPlainText(QStringLiteral(
      "The full name may not have parsed properly. Verify and correct the First, Middle and Last "
      "names, then click Accept to accept them, or Abort to end this import."));
  layout->addWidget(Memo);
  auto* buttons = new QHBoxLayout;
  bReformat = new QPushButton(QStringLiteral("Reformat"), this);
  bAccept = new QPushButton(QStringLiteral("Accept"), this);
  bAbort = new QPushButton(QStringLiteral("Abort"), this);
  bAbort->setToolTip(QStringLiteral("Terminates this import session"));
  for (QPushButton* b : {bReformat, bAccept, bAbort}) buttons->addWidget(b);
  layout->addLayout(buttons);
  Buttons = new QDialogButtonBox(this);
  Buttons->hide();
  connect(bReformat, &QPushButton::clicked, this, fvui::guarded([this] { bReformatClick(); }));
  connect(bAccept, &QPushButton::clicked, this, fvui::guarded([this] { bAcceptClick(); }));
  connect(bAbort, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // Connected to clicked, which Qt emits for a user's click but not for setChecked. Reset can
  // therefore uncheck the buttons without starting a parse.
  for (QRadioButton* rb : {rbFirstMiddleLast, rbLastFirstMiddle})
    connect(rb, &QRadioButton::clicked, this, fvui::guarded([this] { NameFormatClick(); }));
  // Must stay last: Reset uses the edits, radio buttons, group and memo built above.
  Reset();
}

TfmParse::~TfmParse() {
  if (fmParse == this) fmParse = nullptr;
}

void TfmParse::Reset() {
  for (QLineEdit* e : {Fullname, Firstname, Middlename, Lastname}) e->clear();
  // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
  // around setChecked(false). Without this the format of the previous import would survive the
  // reset.
  for (QRadioButton* rb : {rbFirstMiddleLast, rbLastFirstMiddle}) {
    rb->setAutoExclusive(false);
    rb->setChecked(false);
    rb->setAutoExclusive(true);
  }
  Memo->hide();
  NameFormat->setBackgroundRole(QPalette::Window);
}

// The radio button is already checked when clicked arrives, so bReformatClick finds a format and
// parses the full name at once, replacing the parts on show.
void TfmParse::NameFormatClick() {
  NameFormat->setBackgroundRole(QPalette::Window);  // the button face again
  Memo->show();
  bReformatClick();
}

// The palette role itself is the state; no separate flag has to be kept in step with it.
bool TfmParse::NameFormatHighlighted() const {
  return NameFormat->backgroundRole() == QPalette::Base;
}

void TfmParse::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  activateWindow();
  fvui::prompter().beep();
  bAccept->setFocus();
}

TW2NameFormat TfmParse::Format() const {
  if (rbFirstMiddleLast->isChecked()) return TW2NameFormat::FirstMiddleLast;
  if (rbLastFirstMiddle->isChecked()) return TW2NameFormat::LastFirstMiddle;
  return TW2NameFormat::None;
}

// The parts are emptied before the format is tested. With no format the call goes on to
// bAcceptClick, which is then certain to take its warning branch and leave the dialog open.
void TfmParse::bReformatClick() {
  Firstname->clear();
  Middlename->clear();
  Lastname->clear();
  if (Format() == TW2NameFormat::None) {
    bAcceptClick();
    return;
  }
  // W2ParseName works on this local copy. Full is written back to its edit along with the parts,
  // so a change the parser makes to it is shown as well.
  TW2Name n{QString(), QString(), QString(), Fullname->text()};
  W2ParseName(Format(), n);
  Fullname->setText(n.Full);
  Firstname->setText(n.First);
  Middlename->setText(n.Middle);
  Lastname->setText(n.Last);
}

// A format is required even when the parts were typed by hand, because later names in the import
// rely on it. The early return keeps the dialog open.
void TfmParse::bAcceptClick() {
  if (Format() == TW2NameFormat::None) {
    fvui::prompter().beep();
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Specify the \"Name Format\" to be used during this session!"),
        windowTitle(), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
    NameFormat->setBackgroundRole(QPalette::Base);  // the window colour: look here
    return;
  }
  done(QDialog::Accepted);
}

// The parts are shown as the caller passes them; nothing is parsed here. The radio buttons are not
// touched either, so a format picked for one name is still set for the next, and the memo's
// visibility follows it.
bool TfmParse::Ask(TW2Name& name) {
  Fullname->setText(name.Full);
  Firstname->setText(name.First);
  Middlename->setText(name.Middle);
  Lastname->setText(name.Last);
  Memo->setVisible(Format() != TW2NameFormat::None);
  // Any result but Accepted returns before the assignments below, so an abort leaves the caller's
  // name unchanged, even if the edits were altered.
  if (fvui::prompter().execDialog(*this) != QDialog::Accepted) return false;
  name.Full = Fullname->text().trimmed();
  name.First = Firstname->text().trimmed();
  name.Middle = Middlename->text().trimmed();
  name.Last = Lastname->text().trimmed();
  return true;
}
