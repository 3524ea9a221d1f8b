// The one-password prompt: caption "Security", one masked edit, OK enabled only for a
// non-blank entry; the caption and group caption given for one showing are restored on close.
#include "core/fvdm/uGetPasswordDlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/fvdm/DialogParts.h"
#include "platform/ui/Prompter.h"

TfmGetPasswordDlg* fmGetPasswordDlg = nullptr;

TfmGetPasswordDlg::TfmGetPasswordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmGetPasswordDlg"));
  setWindowTitle(QStringLiteral("Security"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(233, 109);

  GroupBox1 = new QGroupBox(QStringLiteral(" Password required "), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 4, 217, 52);
  Password = new QLineEdit(GroupBox1);
  Password->setObjectName(QStringLiteral("Password"));
  fvdm::MakePasswordEdit(Password, 32);
  auto* box = new QVBoxLayout(GroupBox1);
  box->setContentsMargins(8, 4, 8, 6);
  box->addWidget(Password);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(fvdm::SecurityPicture());
  Image1->setGeometry(8, 69, 32, 32);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(70, 72, 75, 25);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(150, 72, 75, 25);
  Prompt = new QLabel(this);
  Prompt->setObjectName(QStringLiteral("Prompt"));
  Prompt->setWordWrap(true);
  Prompt->hide();
  setTabOrder(Password, OKBtn);
  setTabOrder(OKBtn, CancelBtn);

  connect(OKBtn, &QPushButton::clicked, this, [this] {
    if (OKBtn->isEnabled()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Password, &QLineEdit::textChanged, this, [this] { PasswordChange(); });

  // FormCreate: remember what the dialog says when no caller changed it.
  savedCaption_ = windowTitle();
  savedGroupCaption_ = GroupBox1->title();
  OKBtn->setEnabled(false);
}

void TfmGetPasswordDlg::SetPrompt(const QString& text) {
  prompt_ = text;
  PlaceControls();
}

// The controls below the prompt, when there is one (the dialog then wider to hold it).
void TfmGetPasswordDlg::PlaceControls() {
  const int w = prompt_.isEmpty() ? 233 : 353;
  int top = 4;
  Prompt->setVisible(!prompt_.isEmpty());
  if (!prompt_.isEmpty()) {
    Prompt->setText(prompt_);
    const int h = Prompt->heightForWidth(w - 16);
    Prompt->setGeometry(8, 4, w - 16, h);
    top += h + 6;
  }
  GroupBox1->setGeometry(8, top, w - 16, 52);
  Image1->setGeometry(8, top + 65, 32, 32);
  OKBtn->setGeometry(w - 163, top + 68, 75, 25);
  CancelBtn->setGeometry(w - 83, top + 68, 75, 25);
  setFixedSize(w, top + 105);
}

void TfmGetPasswordDlg::SetTitle(const QString& title) {
  lastTitle_ = title;
  setWindowTitle(title);
}

QString TfmGetPasswordDlg::EnteredPassword() const { return Password->text().trimmed(); }

void TfmGetPasswordDlg::FormShow() {
  fvui::prompter().beep();
  Password->clear();
  OKBtn->setEnabled(false);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  raise();
  activateWindow();
  Password->setFocus();
}

void TfmGetPasswordDlg::PasswordChange() {
  OKBtn->setEnabled(!Password->text().trimmed().isEmpty());
}

void TfmGetPasswordDlg::FormClose() {
  setWindowTitle(savedCaption_);
  GroupBox1->setTitle(savedGroupCaption_);
  if (!prompt_.isEmpty()) {
    prompt_.clear();
    PlaceControls();
  }
}

int TfmGetPasswordDlg::Execute() {
  FormShow();
  const int result = fvdm::RunModalDialog(*this);
  FormClose();
  // A dialog closed without OK leaves nothing typed behind.
  if (result != QDialog::Accepted) Password->clear();
  return result;
}

void TfmGetPasswordDlg::done(int result) {
  // Enter reaches the default button only while it is enabled.
  if (result == QDialog::Accepted && !OKBtn->isEnabled()) return;
  FormClose();
  QDialog::done(result);
}
