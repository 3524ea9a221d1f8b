// The exit confirmation.
#include "shell/uOkayToExit.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardIcons.h"

// Asks whether to leave the program and notes whether to ask next time. Showing the window runs
// FormShow, which ticks the check box again. The two buttons, Escape and the title bar's close
// button all end in done, where FormClose copies the box into showWindow_ before QDialog closes.
// The caller reads the answer from the dialog result and the new setting from ShowWindow.
TfmOkayToExit* fmOkayToExit = nullptr;

TfmOkayToExit::TfmOkayToExit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmOkayToExit"));
  setProperty("HelpContext", 5237);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Confirm"));
  // setWindowFlags replaces the whole set, so the title bar, system menu and close button are
  // named along with the stay-on-top flag.
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(275, 112);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  Image1 = new QLabel(panel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(fvui::standardIcon(QStyle::SP_MessageBoxQuestion, this).pixmap(32, 32));
  Label1 = new QLabel(QStringLiteral("Okay to exit Formvale?"), panel);
  Label1->setObjectName(QStringLiteral("Label1"));
  btYes = new QPushButton(QStringLiteral("&Yes"), panel);
  btYes->setObjectName(QStringLiteral("btYes"));
  // Enter answers Yes, unless the focus is on btNo.
  btYes->setDefault(true);
  btNo = new QPushButton(QStringLiteral("&No"), panel);
  btNo->setObjectName(QStringLiteral("btNo"));
  cbShowWindow = new QCheckBox(QStringLiteral("&Always show this window"), panel);
  cbShowWindow->setObjectName(QStringLiteral("cbShowWindow"));
  cbShowWindow->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  cbShowWindow->setChecked(true);

  auto* top = new QHBoxLayout;
  top->addWidget(Image1);
  top->addWidget(Label1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btYes);
  buttons->addWidget(btNo);
  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(6, 6, 6, 6);
  inner->addLayout(top);
  inner->addLayout(buttons);
  inner->addWidget(cbShowWindow);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->addWidget(panel);

  // Yes gives 6 and No gives 7, while Escape gives 0. Callers must compare with Yes, since No is
  // nonzero too.
  connect(btYes, &QPushButton::clicked, this, [this] { done(int(fvui::DialogResult::Yes)); });
  connect(btNo, &QPushButton::clicked, this, [this] { done(int(fvui::DialogResult::No)); });
  fmOkayToExit = this;
}

TfmOkayToExit::~TfmOkayToExit() {
  // A newer instance may already have taken the pointer; only the instance it names may clear it.
  if (fmOkayToExit == this) fmOkayToExit = nullptr;
}

void TfmOkayToExit::FormShow() {
  cbShowWindow->setChecked(true);
  btYes->setFocus();
}

void TfmOkayToExit::FormClose() {
  showWindow_ = cbShowWindow->isChecked();
  if (!showWindow_) {
    fvui::prompter().message(
        fvui::MessageKind::Information, QStringLiteral("To restore this window..."),
        QStringLiteral("Select\r\n\r\nConfirm \"Okay to Exit\"\r\n\r\non the 'Preferences' menu."));
  }
}

void TfmOkayToExit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfmOkayToExit::done(int result) {
  // Runs for any result, so a cleared box counts even when the answer is No.
  fvui::runGuarded([this] { FormClose(); });
  QDialog::done(result);
}
