// The new-password dialog: two masked entries that must agree exactly before OK is enabled;
// a caps-lock notice while it shows.
#include "core/fvdm/uPasswordDlg.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/fvdm/DialogParts.h"
#include "core/fvdm/MainServices.h"
#include "core/vexmo/Keyboard.h"
#include "platform/ui/Prompter.h"

TfmPasswordDlg* fmPasswordDlg = nullptr;

TfmPasswordDlg::TfmPasswordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmPasswordDlg"));
  setWindowTitle(QStringLiteral("Password Dialog"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(220, 152);

  RzBorder1 = new QFrame(this);
  RzBorder1->setObjectName(QStringLiteral("RzBorder1"));
  RzBorder1->setFrameShape(QFrame::StyledPanel);
  RzBorder1->setGeometry(8, 8, 204, 98);

  Label1 = new QLabel(QStringLiteral("&Enter password:"), RzBorder1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(10, 6, 184, 16);
  Password = new QLineEdit(RzBorder1);
  Password->setObjectName(QStringLiteral("Password"));
  fvdm::MakePasswordEdit(Password, 15);
  Password->setGeometry(10, 22, 184, 22);
  Label1->setBuddy(Password);

  Label2 = new QLabel(QStringLiteral("&Verify password:"), RzBorder1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(10, 50, 184, 16);
  Verify = new QLineEdit(RzBorder1);
  Verify->setObjectName(QStringLiteral("Verify"));
  fvdm::MakePasswordEdit(Verify, 15);
  Verify->setGeometry(10, 66, 184, 22);
  Label2->setBuddy(Verify);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(fvdm::SecurityPicture());
  Image1->setGeometry(8, 114, 32, 32);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(56, 118, 75, 25);
  OKBtn->setDefault(true);
  OKBtn->setEnabled(false);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(137, 118, 75, 25);

  setTabOrder(Password, Verify);
  setTabOrder(Verify, OKBtn);
  setTabOrder(OKBtn, CancelBtn);

  connect(OKBtn, &QPushButton::clicked, this, [this] {
    if (OKBtn->isEnabled()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Password, &QLineEdit::textChanged, this, [this] { PasswordChange(); });
  connect(Verify, &QLineEdit::textChanged, this, [this] { VerifyChange(); });

  CapsLockIsOn = [] { return Vexmo::IsCapsLockOn(); };
}

void TfmPasswordDlg::FormShow() {
  closed_ = false;
  if (CapsLockIsOn && CapsLockIsOn() && services_) {
    services_->SetCapsLockWarningShown(true);
    services_->ShowNotification(QStringLiteral("Caps Lock is ON"),
                                QStringLiteral("Passwords are case sensitive"));
  }
  fvui::prompter().beep();
  Password->clear();
  Verify->clear();
  OKBtn->setEnabled(false);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  raise();
  activateWindow();
  Password->setFocus();
}

void TfmPasswordDlg::PasswordChange() {
  // Any change of the first entry asks for the second to be typed again.
  OKBtn->setEnabled(false);
}

void TfmPasswordDlg::VerifyChange() {
  OKBtn->setEnabled(Password->text() == Verify->text() && !Password->text().trimmed().isEmpty());
}

void TfmPasswordDlg::FormClose() {
  if (closed_) return;
  closed_ = true;
  if (services_) {
    services_->ShowNotification(QString(), QString());
    services_->SetCapsLockWarningShown(false);
  }
  QCoreApplication::processEvents();
}

int TfmPasswordDlg::Execute() {
  FormShow();
  const int result = fvdm::RunModalDialog(*this);
  FormClose();
  return result;
}

void TfmPasswordDlg::done(int result) {
  if (result == QDialog::Accepted && !OKBtn->isEnabled()) return;
  FormClose();
  QDialog::done(result);
}
