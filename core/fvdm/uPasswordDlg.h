// The new-password dialog `TfmPasswordDlg`: takes a new password twice and accepts it only
// when both entries agree (client master passwords, form passwords). Created once at start-up
// and kept in the global `fmPasswordDlg`; callers set the caption, show it with Execute() and
// read `Password` after OK. It warns about Caps Lock through the main window's notice.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace fvdm {
class IMainServices;
}

class TfmPasswordDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfmPasswordDlg(QWidget* parent = nullptr);

  // The main window whose notice shows the caps-lock warning (null: no warning).
  void SetMainServices(fvdm::IMainServices* services) { services_ = services; }
  // Tells whether Caps Lock is on (the default asks the keyboard; false where the system
  // does not tell).
  std::function<bool()> CapsLockIsOn;

  // FormShow, the modal run through the prompter's hook, FormClose.
  int Execute();

  void FormShow();
  void PasswordChange();
  void VerifyChange();
  void FormClose();

  QLabel* Label1 = nullptr;
  QLineEdit* Password = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Verify = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QFrame* RzBorder1 = nullptr;
  QLabel* Image1 = nullptr;

 protected:
  void done(int result) override;

 private:
  fvdm::IMainServices* services_ = nullptr;
  bool closed_ = true;
};

extern TfmPasswordDlg* fmPasswordDlg;
